#include "controls.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScopedValueRollback>
#include <QScrollBar>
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

// The object in which Qt's plain text edit keeps its editing state, its caret among it; none
// where the edit has no child of that class (Qt's own name for it is private and may change).
QObject* TextControlOf(QPlainTextEdit& area, const char* className) {
    for (QObject* child : area.children())
        if (child->inherits(className)) return child;
    return nullptr;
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

// Each blink repaints the lines under the caret, and laying out a report line of a megabyte
// takes a tenth of a second: a blinking caret would keep the process busy for as long as the
// report is open. Qt's text control, a child object of the area, blinks with a timer of its own
// at the application's flash time; that time is the desktop's for every other field, so it is
// left alone. This filter swallows the blink timer's events: the caret keeps the "on" that each
// start of the timer gives it, and nothing repaints. The control's other timer, the triple
// click's, passes. The blink is known by its registration (id, interval and kind), since an id
// the control frees goes to the next timer started.
class TextArea::SteadyCaret : public QObject {
  public:
    explicit SteadyCaret(QObject& control) : QObject(&control), control_(control) {
        control_.installEventFilter(this);
    }

    // The timer restarts as the focus comes in and, while the area has the focus, whenever the
    // flash time changes (or the area turns editable again, which it never does). Slots run in
    // the order of their connections, and the control connects to that change as the focus
    // comes in: a slot connected before it sees the timers before the restart, one connected
    // after sees them after.
    void BeforeFocusIn() {
        timersBefore_ = Timers();
        if (!beforeRestart_)
            beforeRestart_ =
                connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this,
                        [this] { timersBefore_ = Timers(); });
    }
    void AfterFocusIn() {
        LearnBlinkTimer();
        if (!afterRestart_)
            afterRestart_ =
                connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this,
                        [this] { LearnBlinkTimer(); });
    }
    // The timer has stopped, and its id may go to the triple-click timer.
    void AfterFocusOut() {
        disconnect(beforeRestart_);
        disconnect(afterRestart_);
        beforeRestart_ = afterRestart_ = {};
        blinkTimer_ = 0;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Timer || blinkTimer_ == 0 ||
            static_cast<QTimerEvent*>(event)->timerId() != blinkTimer_)
            return false;
        if (Parked(Timers(), blinkTimer_)) return true;
        // The control stopped the blink while the area kept the focus, and the id went on.
        blinkTimer_ = 0;
        return false;
    }

  private:
    using Timer = QAbstractEventDispatcher::TimerInfo;
    static constexpr int kDay = 24 * 60 * 60 * 1000;

    static bool Same(const Timer& a, const Timer& b) {
        return a.timerId == b.timerId && a.interval == b.interval && a.timerType == b.timerType;
    }
    static bool Contains(const QList<Timer>& timers, const Timer& timer) {
        return std::any_of(timers.begin(), timers.end(),
                           [&](const Timer& t) { return Same(t, timer); });
    }
    static bool Parked(const QList<Timer>& timers, int id) {
        return Contains(timers, Timer(id, kDay, Qt::VeryCoarseTimer));
    }

    QList<Timer> Timers() const {
        return QAbstractEventDispatcher::instance()->registeredTimers(&control_);
    }

    // A restart may give the timer back the id it had, at the flash time again; a timer
    // stopped leaves its id free for the triple click's. That timer does not start or stop
    // meanwhile.
    void LearnBlinkTimer() {
        const QList<Timer> timers = Timers();
        if (!Parked(timers, blinkTimer_)) blinkTimer_ = 0;
        for (const Timer& timer : timers)
            if (!Contains(timersBefore_, timer)) blinkTimer_ = timer.timerId;
        if (blinkTimer_ != 0) Park(blinkTimer_);
    }

    // Even swallowed, its events would wake the process twice a second; now once a day.
    // Registered again under the same id, it stays the control's to stop.
    void Park(int timer) {
        QAbstractEventDispatcher& dispatcher = *QAbstractEventDispatcher::instance();
        dispatcher.unregisterTimer(timer);
        dispatcher.registerTimer(timer, kDay, Qt::VeryCoarseTimer, &control_);
    }

    QObject& control_;
    QList<Timer> timersBefore_;
    int blinkTimer_ = 0;
    QMetaObject::Connection beforeRestart_;
    QMetaObject::Connection afterRestart_;
};

TextArea::TextArea(QWidget& parent) : TextArea(parent, "QWidgetTextControl") {}

// Without Qt's text control the caret blinks as in any other field, and the area works on.
TextArea::TextArea(QWidget& parent, const char* textControlClass)
    : ControlOf(parent), revision_(NextRevision()) {
    if (QObject* control = TextControlOf(*this, textControlClass))
        steadyCaret_ = new SteadyCaret(*control);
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

void TextArea::focusInEvent(QFocusEvent* event) {
    if (steadyCaret_) steadyCaret_->BeforeFocusIn();
    QPlainTextEdit::focusInEvent(event);
    if (steadyCaret_) steadyCaret_->AfterFocusIn();
}

void TextArea::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (steadyCaret_) steadyCaret_->AfterFocusOut();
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
