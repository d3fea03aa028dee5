#include "controls.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleHints>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "application.h"
#include "segmented_control.h"

namespace platform {

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::uint64_t NextRevision() {
    static std::uint64_t last = 0;
    return ++last;
}

// The item role that keeps a row's text as given, byte for byte.
constexpr int kBytesRole = Qt::UserRole;

QListWidgetItem* MakeRow(std::string_view text) {
    auto* item = new QListWidgetItem(ToQString(text));
    item->setData(kBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return item;
}

// The typewriter families must come out fixed-pitch even where no font of that name exists.
bool IsTypewriterFamily(std::string_view family) {
    return family.rfind("Courier", 0) == 0;
}

QWidget* MakeControl(const ControlDesign& d, QWidget& parent) {
    switch (d.kind) {
        case ControlKind::PushButton: {
            auto* button = new PushButton(parent);
            button->setText(ToQString(d.text));
            return button;
        }
        case ControlKind::Label: {
            auto* label = new Label(parent);
            label->SetText(d.text);
            label->setAlignment(((d.style & kCentred) ? Qt::AlignHCenter : Qt::AlignLeft) |
                                Qt::AlignTop);
            label->setWordWrap(d.style & kMultiline);
            label->setAutoFillBackground(!(d.style & kTransparent));
            return label;
        }
        case ControlKind::TextField: {
            auto* field = new TextField(parent);
            field->SetText(d.text);
            return field;
        }
        case ControlKind::TextArea: {
            auto* area = new TextArea(parent);
            area->SetText(d.text);
            area->SetTextFont(d.font);
            area->SetTextSize(d.textSize);
            return area;
        }
        case ControlKind::Listbox: {
            auto* list = new Listbox(parent);
            list->SetRequiresSelection(d.style & kRequiresSelection);
            return list;
        }
        case ControlKind::CheckBox: {
            auto* box = new CheckBox(parent);
            box->setText(ToQString(d.text));
            return box;
        }
        case ControlKind::SegmentedControl:
            return new SegmentedControl(parent);
    }
    throw std::logic_error("unknown control kind");
}

}  // namespace

QFont DesignFont(std::string_view family, int size, bool bold) {
    QFont font = QApplication::font();
    if (family == "System") {
        // The designs were measured in a system font of Helvetica's widths; wider desktop
        // fonts would not fit the captions into their controls.
        font.setFamily(QStringLiteral("Liberation Sans"));
        font.setStyleHint(QFont::SansSerif);
    } else {
        font.setFamily(ToQString(family));
        if (IsTypewriterFamily(family)) font.setStyleHint(QFont::TypeWriter);
    }
    if (size > 0) font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

QWidget& CreateControl(const ControlDesign& design, QWidget& parent) {
    QWidget* control = MakeControl(design, parent);
    control->setObjectName(ToQString(design.name));
    control->setGeometry(design.bounds);
    control->setFont(DesignFont(design.font, design.textSize, design.style & kBold));
    return *control;
}

PushButton::PushButton(QWidget& parent) : ControlOf(parent) {
    // Return and Escape press no button.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (action_) RunHandler(action_);
    });
}

Label::Label(QWidget& parent) : ControlOf(parent) {
    setTextFormat(Qt::PlainText);
}

void Label::SetText(std::string_view text) {
    setText(ToQString(text));
}

TextField::TextField(QWidget& parent) : ControlOf(parent) {
    // No length limit: Qt's default would cut text at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
}

std::string TextField::Text() const {
    const QString shown = text();
    return shown == shown_ ? bytes_ : shown.toStdString();
}

void TextField::SetText(std::string_view text) {
    bytes_ = std::string(text);
    shown_ = ToQString(text);
    setText(shown_);
}

TextArea::TextArea(QWidget& parent) : ControlOf(parent), revision_(NextRevision()) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChanged, this,
            [this] { revision_ = NextRevision(); });
}

void TextArea::SetText(std::string_view text) {
    setPlainText(ToQString(text));
}

void TextArea::ShowFromStart() {
    moveCursor(QTextCursor::Start);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

// Each blink repaints the lines under the caret, and laying out a report line of a megabyte
// takes a tenth of a second: a blinking caret would keep the process busy for as long as the
// report is open. Qt's text control has no blink setting of its own: it starts its blink timer
// when the focus comes in, at the application's flash time of that moment, and a flash time of
// 0 gives a steady caret. Only the area sees 0: the change is undone at once and never
// announced, so other fields blink as ever.
void TextArea::focusInEvent(QFocusEvent* event) {
    QStyleHints& hints = *QGuiApplication::styleHints();
    const QSignalBlocker quiet(&hints);
    const int flashTime = hints.cursorFlashTime();
    hints.setCursorFlashTime(0);
    QPlainTextEdit::focusInEvent(event);
    hints.setCursorFlashTime(flashTime);
}

void TextArea::SetTextFont(std::string_view family) {
    textFont_ = std::string(family);
    setFont(DesignFont(textFont_, textSize_, font().bold()));
}

void TextArea::SetTextSize(int size) {
    textSize_ = size;
    setFont(DesignFont(textFont_, textSize_, font().bold()));
}

Listbox::Listbox(QWidget& parent) : ControlOf(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QAbstractItemModel* rows = model();
    connect(rows, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { CountRows(first, last, +1); });
    connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { CountRows(first, last, -1); });
    connect(rows, &QAbstractItemModel::modelReset, this, [this] { RecountRows(); });
    connect(rows, &QAbstractItemModel::dataChanged, this, [this] { RecountRows(); });
}

// The base class empties its model after this class's members are gone.
Listbox::~Listbox() {
    model()->disconnect(this);
}

QListWidgetItem& Listbox::Row(int row) const {
    if (row < 0 || row >= count())
        throw std::out_of_range("list row " + std::to_string(row) + " does not exist");
    return *item(row);
}

void Listbox::CountRows(int first, int last, int change) {
    for (int row = first; row <= last; ++row) {
        auto counted = rowTexts_.try_emplace(RowText(row), 0).first;
        counted->second += change;
        if (counted->second <= 0) rowTexts_.erase(counted);
    }
}

void Listbox::RecountRows() {
    rowTexts_.clear();
    CountRows(0, count() - 1, +1);
}

// A row added by Qt's own calls has no bytes of its own: its shown text is its text.
std::string Listbox::RowText(int row) const {
    const QListWidgetItem& item = Row(row);
    const QVariant bytes = item.data(kBytesRole);
    return bytes.isValid() ? bytes.toByteArray().toStdString() : item.text().toStdString();
}

bool Listbox::HasRow(std::string_view text) const {
    return rowTexts_.count(std::string(text)) != 0;
}

void Listbox::AddRow(std::string_view text) {
    addItem(MakeRow(text));
}

void Listbox::RemoveRow(int row) {
    Row(row);  // checks the index
    QScopedValueRollback guard(changingByCode_, true);
    delete takeItem(row);
}

void Listbox::DeleteAllRows() {
    QScopedValueRollback guard(changingByCode_, true);
    clear();
}

bool Listbox::Selected(int row) const {
    return Row(row).isSelected();
}

void Listbox::SetSelected(int row, bool selected) {
    QScopedValueRollback guard(changingByCode_, true);
    Row(row).setSelected(selected);
}

void Listbox::SetRangeSelected(int first, int last, bool selected) {
    if (first > last) return;
    Row(first);  // checks both indexes
    Row(last);
    QScopedValueRollback guard(changingByCode_, true);
    const QItemSelection range(indexFromItem(item(first)), indexFromItem(item(last)));
    selectionModel()->select(
        range, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

std::vector<int> Listbox::SelectedRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void Listbox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QListWidget::selectionChanged(selected, deselected);
    if (!requiresSelection_ || changingByCode_ || deselected.isEmpty() ||
        selectionModel()->hasSelection())
        return;
    QScopedValueRollback guard(changingByCode_, true);
    selectionModel()->select(deselected, QItemSelectionModel::Select);
}

}  // namespace platform
