/*
 * Keeps one process-wide runtime state that links the registered application, the Qt event loop
 * and the handlers of controls and menu items. A menu item from AttachMenuBar goes through
 * RunHandler to App()->ChooseMenuItem, which finds the handler by the item's name. RunHandler
 * keeps any exception that escapes and ends the loop, and RunEventLoop rethrows it once exec
 * returns. ShutDownRuntime blocks handlers while it destroys the windows, then resets the state
 * but keeps the application.
 */
#include "application.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/core/messages.h"
#include "windows.h"

namespace platform {

namespace {

struct RuntimeState {
    Application* app = nullptr;
    bool loopRunning = false;
    bool quitting = false;
    int exitCode = 0;
    bool exceptionReported = false;
    bool destroyingWindows = false;
    std::exception_ptr pending;  // the exception that ends the event loop
};

RuntimeState& State() {
    static RuntimeState state;
    return state;
}

void EndLoop(int code) {
    if (State().loopRunning) QCoreApplication::exit(code);
}

void AddMenuItem(QMenu& menu, const QString& caption, const char* itemName,
                 QKeySequence shortcut = {}) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(itemName);
    action->setShortcut(shortcut);
    // App() is looked up when the item is chosen, so a bar attached before RegisterApplication
    // still reaches the later object; with none registered, the choice does nothing.
    QObject::connect(action, &QAction::triggered, action, [itemName] {
        RunHandler([itemName] {
            if (Application* app = App()) app->ChooseMenuItem(itemName);
        });
    });
}

}  // namespace

void Application::AddMenuHandler(std::string itemName, std::function<bool()> handler) {
    menuHandlers_[std::move(itemName)] = std::move(handler);
}

bool Application::HasMenuHandler(std::string_view itemName) const {
    return menuHandlers_.find(itemName) != menuHandlers_.end();
}

bool Application::ChooseMenuItem(std::string_view itemName) {
    auto it = menuHandlers_.find(itemName);
    // A name without a handler gives false and calls nothing.
    return it != menuHandlers_.end() && it->second();
}

void RegisterApplication(Application* app) {
    State().app = app;
}

Application* App() {
    return State().app;
}

void AttachMenuBar(QMainWindow& window) {
    auto* bar = new QMenuBar(&window);
    AddMenuItem(*bar->addMenu(QObject::tr("&File")), QObject::tr("&Quit"), "FileQuit",
                QKeySequence::Quit);
    AddMenuItem(*bar->addMenu(QObject::tr("&Help")), QObject::tr("&About"), "AboutMenu");
    window.setMenuBar(bar);
}

void Quit(int code) {
    RuntimeState& s = State();
    // Only the first code counts: Quit(2) then Quit(0) exits with 2.
    if (s.quitting) return;
    s.quitting = true;
    s.exitCode = code;
    EndLoop(code);
}

bool Quitting() {
    return State().quitting;
}

void RunHandler(const std::function<void()>& handler) {
    RuntimeState& s = State();
    // The first kept exception is the one rethrown; later handlers are dropped until it is.
    if (s.pending || s.destroyingWindows) return;
    try {
        handler();
    } catch (...) {
        s.pending = std::current_exception();
        EndLoop(1);
    }
}

int RunEventLoop() {
    RuntimeState& s = State();
    // QCoreApplication::exit does nothing while no loop runs, so a Quit or an exception that came
    // first is honoured by skipping exec.
    if (!s.quitting && !s.pending) {
        // Only Quit ends the loop: a message box closed while every window is hidden must not.
        QApplication::setQuitOnLastWindowClosed(false);
        s.loopRunning = true;
        QApplication::exec();
        s.loopRunning = false;
    }
    // Clearing pending lets a later run start without the old exception.
    if (s.pending) std::rethrow_exception(std::exchange(s.pending, nullptr));
    return s.exitCode;
}

void ReportUnhandledException(const std::exception_ptr& exception) {
    State().exceptionReported = true;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        MsgBox(e.what());
    } catch (...) {
        MsgBox("An unknown exception occurred.");
    }
}

int ShutDownRuntime() {
    RuntimeState& s = State();
    s.destroyingWindows = true;  // a window going away may activate another: no handler runs
    DestroyAllWindows();
    // A reported exception overrides the code: Quit(0) then a report gives 1.
    const int status = s.exceptionReported ? 1 : s.exitCode;
    Application* app = s.app;
    s = RuntimeState{};
    s.app = app;
    return status;
}

}  // namespace platform
