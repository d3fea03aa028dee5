/*
 * Runs the program's life in a fixed order. RunProgram sets up the file-type and module state,
 * runs the application, then releases both and shuts the runtime down. RunApplication binds a
 * window-backed engine host around start-up, the main window and the event loop. Start-up
 * registers the QuorvelLog document type and the application object, each held in a function-local
 * static.
 */
#include "startup.h"

#include <memory>
#include <stdexcept>

#include "consolidation/engine_host.h"
#include "consolidation/module_state.h"
#include "main_window.h"
#include "platform/qt/application.h"
#include "platform/qt/segmented_control.h"
#include "window_engine_host.h"

namespace app {

namespace {
std::unique_ptr<platform::FileType>& FileTypeSlot() {
    static std::unique_ptr<platform::FileType> type;
    return type;
}

// Made once and kept until the process ends.
std::unique_ptr<QuorvelConsolidator>& AppObject() {
    static std::unique_ptr<QuorvelConsolidator> app;
    return app;
}
}  // namespace

int RunProgram() {
    FileTypesModuleInit();
    consolidation::CreateModuleState();
    RunApplication();
    FileTypesModuleRelease();
    consolidation::ReleaseModuleState();
    return platform::ShutDownRuntime();
}

void RunApplication() {
    WindowEngineHost host;
    // The previous host is bound again once the loop ends or an exception is reported, so the
    // engine is not left pointing at this host, which lives on this function's stack.
    consolidation::EngineHost* previous = consolidation::BindEngineHost(&host);
    try {
        StartApplication();
        OpenMainWindowCallback();
        platform::RunEventLoop();
    } catch (...) {
        platform::ReportUnhandledException(std::current_exception());
    }
    consolidation::BindEngineHost(previous);
}

void StartApplication() {
    platform::LoadSegmentedControlLibrary();
    RegisterFileTypes();
    CreateAppObject();
    // Must come after CreateAppObject: GetAppObject finds the object through platform::App() and
    // throws std::logic_error when none is registered.
    InstallMenuHandlers();
}

void FileTypesModuleInit() {}

void RegisterFileTypes() {
    auto& type = FileTypeSlot();
    type = std::make_unique<platform::FileType>();
    type->SetName("QuorvelLog");
    type->SetExtensions(".qdx");
    type->SetMacType("TEXT");
    type->SetMacCreator("Qrvl");
    type->SetMimeType("");
    type->SetImported(true);
    type->SetConformsTo("");
    type->ToText();
}

void FileTypesModuleRelease() {
    FileTypeSlot().reset();
}

const platform::FileType* QuorvelLogFileType() {
    return FileTypeSlot().get();
}

void CreateAppObject() {
    auto app = std::make_unique<QuorvelConsolidator>();
    app->Constructor();
    // Registered before ownership moves into the static slot; moving the unique_ptr leaves the
    // object where it is, so the registered pointer stays valid.
    platform::RegisterApplication(app.get());
    AppObject() = std::move(app);
}

QuorvelConsolidator& GetAppObject() {
    auto* app = dynamic_cast<QuorvelConsolidator*>(platform::App());
    if (!app) throw std::logic_error("no application object");
    return *app;
}

void InstallMenuHandlers() {
    QuorvelConsolidator& app = GetAppObject();
    // The lambdas hold the object by reference, which lasts because AppObject() keeps it until the
    // process ends.
    app.AddMenuHandler("FileQuit", [&app] { return app._FileQuit_Action(); });
    app.AddMenuHandler("AboutMenu", [&app] { return app._AboutMenu_Action(); });
}

void OpenMainWindowCallback() {
    OpenMainWindow();
}

void OpenMainWindow() {
    QLConsolidatorFormInstance();
}

}  // namespace app
