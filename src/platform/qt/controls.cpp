#include "controls.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <limits>
#include <stdexcept>

#include "application.h"
#include "segmented_control.h"

namespace platform {

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

void TextField::SetText(std::string_view text) {
    setText(ToQString(text));
}

TextArea::TextArea(QWidget& parent) : ControlOf(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
}

void TextArea::SetText(std::string_view text) {
    setPlainText(ToQString(text));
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
}

QListWidgetItem& Listbox::Row(int row) const {
    if (row < 0 || row >= count())
        throw std::out_of_range("list row " + std::to_string(row) + " does not exist");
    return *item(row);
}

std::string Listbox::RowText(int row) const {
    return Row(row).text().toStdString();
}

void Listbox::AddRow(std::string_view text) {
    addItem(ToQString(text));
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

void Listbox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QListWidget::selectionChanged(selected, deselected);
    if (!requiresSelection_ || changingByCode_ || deselected.isEmpty() ||
        selectionModel()->hasSelection())
        return;
    QScopedValueRollback guard(changingByCode_, true);
    selectionModel()->select(deselected, QItemSelectionModel::Select);
}

}  // namespace platform
