#include "windows.h"

#include <QCloseEvent>
#include <QMenuBar>

#include <algorithm>

#include "application.h"

namespace platform {

namespace {
// Every window made and not yet destroyed, in order of making.
std::vector<Window*>& AllWindows() {
    static std::vector<Window*> windows;
    return windows;
}
}  // namespace

Window::Window(std::string fullClassName)
    : fullClassName_(std::move(fullClassName)), content_(new QWidget(this)) {
    setCentralWidget(content_);
    AttachMenuBar(*this);
    AllWindows().push_back(this);
}

Window::~Window() {
    auto& all = AllWindows();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Window::Constructor() {
    open_ = true;
    Layout();
    CreateControls();
    Event_Open();
    // Shown only now, so that a full-screen request that Open withdraws never shows.
    if (shownWhenOpened_) ShowInMode();
}

void Window::ApplyProperties(const WindowProperties& p) {
    setWindowTitle(QString::fromStdString(p.title));
    // The menu bar sits above the content area, so the frame grows by its height.
    const int bar = menuBar()->sizeHint().height();
    content_->setMinimumSize(p.minWidth, p.minHeight);
    content_->setMaximumSize(p.maxWidth, p.maxHeight);
    setMinimumSize(p.minWidth, p.minHeight + bar);
    setMaximumSize(p.maxWidth, std::min(p.maxHeight, QWIDGETSIZE_MAX - bar) + bar);
    resize(p.width, p.height + bar);
    content_->resize(p.width, p.height);
    fullScreen_ = p.fullScreen;
    shownWhenOpened_ = p.visible;
}

QWidget& Window::AddControl(const ControlDesign& design) {
    if (FindControl(design.name)) throw std::logic_error("two controls named " + design.name);
    QWidget& control = CreateControl(design, *content_);
    controls_.emplace_back(design.name, &control);
    return control;
}

QWidget* Window::FindControl(std::string_view name) const {
    for (const auto& [controlName, control] : controls_)
        if (controlName == name) return control;
    return nullptr;
}

std::vector<std::string> Window::ControlNames() const {
    std::vector<std::string> names;
    for (const auto& entry : controls_) names.push_back(entry.first);
    return names;
}

void Window::Show() {
    ShowInMode();
    raise();
    activateWindow();
}

void Window::Hide() {
    hide();
}

void Window::SetLeft(int left) {
    move(left, y());
}

void Window::SetFullScreen(bool on) {
    fullScreen_ = on;
    if (isVisible()) ShowInMode();
}

void Window::ShowInMode() {
    if (fullScreen_)
        showFullScreen();
    else if (isFullScreen())
        showNormal();
    else
        show();  // keeps a maximised window maximised
}

bool Window::event(QEvent* e) {
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate && IsActiveNow())
        RunHandler([this] { Event_Activate(); });
    return handled;
}

// An activation can arrive after the window was hidden (a click that activates it also hides
// it); a hidden window is never the active one, so that activation is stale.
bool Window::IsActiveNow() const {
    return open_ && isVisible() && isActiveWindow();
}

void Window::closeEvent(QCloseEvent* e) {
    bool keepOpen = false;
    RunHandler([&] { keepOpen = Event_CancelClose(Quitting()); });
    if (keepOpen) {
        e->ignore();
        return;
    }
    e->accept();
    open_ = false;  // a later lookup makes a new window; this one stays until shut-down
}

Window* FindWindow(std::string_view fullClassName) {
    for (Window* w : AllWindows())
        if (w->IsOpen() && w->FullClassName() == fullClassName) return w;
    return nullptr;
}

void DestroyAllWindows() {
    const std::vector<Window*> all = AllWindows();
    for (Window* w : all) delete w;
}

}  // namespace platform
