#pragma once
// The application object, its menu handlers, the event loop with Quit, and the report of
// unhandled exceptions.
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QMainWindow;

namespace platform {

class Application {
  public:
    Application() = default;
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // After this, choosing the menu item of that name calls the handler.
    void AddMenuHandler(std::string itemName, std::function<bool()> handler);
    bool HasMenuHandler(std::string_view itemName) const;
    // What choosing a menu item does: its handler's result, false when it has none.
    bool ChooseMenuItem(std::string_view itemName);

  private:
    std::map<std::string, std::function<bool()>, std::less<>> menuHandlers_;
};

// The one application object; nullptr until one is registered.
void RegisterApplication(Application* app);
Application* App();

// Gives a window the menu bar: File > Quit (item "FileQuit") and Help > About ("AboutMenu").
void AttachMenuBar(QMainWindow& window);

// Ends the event loop once the current handler returns; later calls change nothing.
void Quit(int code = 0);
bool Quitting();

// Runs one handler of a control, window or menu item. Exceptions cannot cross Qt's event
// dispatch, so one that escapes is kept, the event loop ends, and RunEventLoop rethrows it.
// After that no further handler runs.
void RunHandler(const std::function<void()>& handler);

// Runs the event loop until Quit (not at all when Quit came first); rethrows the exception
// that ended it, if any. Returns the code given to Quit.
int RunEventLoop();

// One message box with the exception's text.
void ReportUnhandledException(const std::exception_ptr& exception);

// Destroys every window and returns the process's exit status: the code given to Quit, or 1
// after an unhandled exception was reported. The next run starts afresh.
int ShutDownRuntime();

}  // namespace platform
