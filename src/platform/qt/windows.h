#pragma once
// Top-level windows: one instance per window class, found by the class's full name from the
// moment it starts opening until it is closed, also while hidden.
#include <QMainWindow>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls.h"

namespace platform {

// Sizes are those of the content area below the menu bar, in points (one point is one
// device-independent pixel).
struct WindowProperties {
    int width = 0;
    int height = 0;
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = QWIDGETSIZE_MAX;
    int maxHeight = QWIDGETSIZE_MAX;
    std::string title;
    bool fullScreen = false;
    bool visible = true;
};

class Window : public QMainWindow {
  public:
    explicit Window(std::string fullClassName);
    ~Window() override;

    const std::string& FullClassName() const { return fullClassName_; }
    // From the start of Constructor until the window is closed.
    bool IsOpen() const { return open_; }

    // Makes and opens the window: Layout, CreateControls, then the Open event; a visible
    // window is shown afterwards. The window can be found from the start of this call on.
    void Constructor();

    void Show();
    void Hide();
    bool Visible() const { return isVisible(); }
    int Left() const { return x(); }
    void SetLeft(int left);
    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool on);
    std::string Title() const { return windowTitle().toStdString(); }
    // The content area's size and limits.
    int Width() const { return content_->width(); }
    int Height() const { return content_->height(); }
    QSize MinimumSize() const { return content_->minimumSize(); }
    QSize MaximumSize() const { return content_->maximumSize(); }

    // The control registered under a name, as its kind; throws when there is none of that kind.
    template <class C>
    C& ControlByName(std::string_view name) const {
        if (auto* control = dynamic_cast<C*>(FindControl(name))) return *control;
        throw std::logic_error("no control " + std::string(name) + " of that kind");
    }
    // In order of creation.
    std::vector<std::string> ControlNames() const;
    QWidget& Content() { return *content_; }

  protected:
    virtual void Layout() = 0;
    virtual void CreateControls() = 0;
    virtual void Event_Open() {}
    // Runs only while the window is open, visible and the active window.
    virtual void Event_Activate() {}
    // True keeps the window open; the argument tells whether the application is quitting.
    virtual bool Event_CancelClose(bool /*appQuitting*/) { return false; }

    void ApplyProperties(const WindowProperties& properties);
    // Makes a control on the content area, registers it under its name and applies its design.
    QWidget& AddControl(const ControlDesign& design);

    // Attaches each push button's Action event to a handler of the window.
    template <class W>
    void ConnectActions(
        std::initializer_list<std::pair<const char*, void (W::*)(PushButton&)>> handlers) {
        for (const auto& [name, handler] : handlers) {
            PushButton& button = ControlByName<PushButton>(name);
            button.SetAction([this, &button, h = handler] { (static_cast<W*>(this)->*h)(button); });
        }
    }

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* FindControl(std::string_view name) const;
    bool IsActiveNow() const;
    void ShowInMode();

    std::string fullClassName_;
    QWidget* content_;
    std::vector<std::pair<std::string, QWidget*>> controls_;
    bool open_ = false;
    bool fullScreen_ = false;
    bool shownWhenOpened_ = true;
};

// The open window of that full class name, or nullptr.
Window* FindWindow(std::string_view fullClassName);
// Destroys every window made so far, open or closed.
void DestroyAllWindows();

// The open window of class W, made and opened on first use.
template <class W>
W& WindowInstance(std::string_view fullClassName) {
    if (Window* open = FindWindow(fullClassName)) return dynamic_cast<W&>(*open);
    auto window = std::make_unique<W>();
    window->Constructor();
    return *window.release();  // DestroyAllWindows deletes it
}

}  // namespace platform
