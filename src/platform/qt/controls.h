#pragma once
// Thin control classes over Qt widgets, and the design record from which a window makes them.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

enum class ControlKind {
    PushButton,
    Label,
    TextField,
    TextArea,
    Listbox,
    CheckBox,
    SegmentedControl
};

enum ControlStyle : unsigned {
    kPlain = 0,
    kBold = 1u << 0,
    kCentred = 1u << 1,
    kMultiline = 1u << 2,
    kTransparent = 1u << 3,
    kRequiresSelection = 1u << 4,  // a click cannot leave a list without highlighted rows
};

// One control as a window's design gives it. Positions and sizes are in points (one point is
// one device-independent pixel), relative to the window's content area at its design size.
struct ControlDesign {
    std::string name;
    ControlKind kind;
    std::string text;  // caption or initial text
    QRect bounds;
    int textSize = 12;  // 0: the platform's default size
    unsigned style = kPlain;
    std::string font = "System";  // "System": the platform's own font
};

// Makes the control as a child of parent, named and looking as designed.
QWidget& CreateControl(const ControlDesign& design, QWidget& parent);

// A font by design name and size. Font sizes are in points like positions, so text keeps its
// proportion to the controls whatever the screen's resolution.
QFont DesignFont(std::string_view family, int size, bool bold = false);

template <class QtWidget>
class ControlOf : public QtWidget {
  public:
    explicit ControlOf(QWidget& parent) : QtWidget(&parent) {}
    std::string Name() const { return this->objectName().toStdString(); }
    // The control's own flag: it stays true while the window is hidden.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible) { this->setVisible(visible); }
    // Takes the keyboard focus now, or when its window next becomes active.
    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }
};

class PushButton : public ControlOf<QPushButton> {
  public:
    explicit PushButton(QWidget& parent);
    std::string Caption() const { return text().toStdString(); }
    void SetAction(std::function<void()> action) { action_ = std::move(action); }

  private:
    std::function<void()> action_;
};

class Label : public ControlOf<QLabel> {
  public:
    explicit Label(QWidget& parent);
    std::string Text() const { return text().toStdString(); }
    void SetText(std::string_view text);
};

// Text given to SetText comes back byte for byte from Text(), even when it is not UTF-8 and is
// shown with replacement characters, until the user changes what is shown.
class TextField : public ControlOf<QLineEdit> {
  public:
    explicit TextField(QWidget& parent);
    std::string Text() const;
    void SetText(std::string_view text);

  private:
    std::string bytes_;
    QString shown_;
};

// Its caret does not blink: it shows steadily while the area has the focus (where Qt's text
// control inside it can be found; elsewhere it blinks as in any other field).
class TextArea : public ControlOf<QPlainTextEdit> {
  public:
    explicit TextArea(QWidget& parent);
    std::string Text() const { return toPlainText().toStdString(); }
    void SetText(std::string_view text);
    // Changes with every change of the text, by code or by the user; no two text areas of the
    // process ever share a value.
    std::uint64_t Revision() const { return revision_; }
    // Back to the start of the text, as SetText leaves it, without setting it again.
    void ShowFromStart();
    const std::string& TextFont() const { return textFont_; }
    void SetTextFont(std::string_view family);
    int TextSize() const { return textSize_; }
    void SetTextSize(int size);

  protected:
    // An area that looks for Qt's text control under this class name; its caret blinks
    // when it finds none.
    TextArea(QWidget& parent, const char* textControlClass);
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    class SteadyCaret;

    SteadyCaret* steadyCaret_ = nullptr;  // owned by Qt's text control inside the area, if found
    std::string textFont_ = "System";
    int textSize_ = 0;
    std::uint64_t revision_ = 0;
};

class CheckBox : public ControlOf<QCheckBox> {
  public:
    explicit CheckBox(QWidget& parent) : ControlOf(parent) {}
    std::string Caption() const { return text().toStdString(); }
    bool Value() const { return isChecked(); }
    void SetValue(bool value) { setChecked(value); }
};

// Rows count from 0; several rows can be highlighted at once. A row's text comes back byte for
// byte from RowText, even when it is not UTF-8 and is shown with replacement characters.
class Listbox : public ControlOf<QListWidget> {
  public:
    explicit Listbox(QWidget& parent);
    ~Listbox() override;
    Listbox(const Listbox&) = delete;
    Listbox& operator=(const Listbox&) = delete;
    int RowCount() const { return count(); }
    std::string RowText(int row) const;
    // Whether some row's text is exactly this.
    bool HasRow(std::string_view text) const;
    void AddRow(std::string_view text);
    void RemoveRow(int row);
    void DeleteAllRows();
    bool Selected(int row) const;
    void SetSelected(int row, bool selected);
    // Highlights or clears rows first to last, both included, at once.
    void SetRangeSelected(int first, int last, bool selected);
    // The highlighted rows in ascending order.
    std::vector<int> SelectedRows() const;
    bool RequiresSelection() const { return requiresSelection_; }
    void SetRequiresSelection(bool on) { requiresSelection_ = on; }

  protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

  private:
    QListWidgetItem& Row(int row) const;
    void CountRows(int first, int last, int change);
    void RecountRows();

    bool requiresSelection_ = false;
    bool changingByCode_ = false;
    // How many rows hold each text, kept in step with the model however rows change.
    std::unordered_map<std::string, int> rowTexts_;
};

}  // namespace platform
