/*
 * Builds the segmented control from checkable tool buttons in one button group, laid side by side
 * inside a one-pixel frame; each button's id is its item's index. An item keeps its own selection
 * until it is appended, after which Selected and SetSelected go through its button. A click runs
 * the action through RunHandler with the clicked index.
 */
#include "segmented_control.h"

#include <QButtonGroup>
#include <QToolButton>

#include "application.h"

namespace platform {

namespace {
constexpr int kFrame = 1;
}

bool SegmentedControlItem::Selected() const {
    return button_ ? button_->isChecked() : selected_;
}

void SegmentedControlItem::SetSelected(bool selected) {
    selected_ = selected;
    if (!button_) return;
    // An exclusive group refuses to uncheck its checked button; none selected is allowed here.
    group_->setExclusive(false);
    button_->setChecked(selected);
    group_->setExclusive(true);
}

SegmentedControl::SegmentedControl(QWidget& parent)
    : ControlOf(parent), group_(new QButtonGroup(this)) {
    connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
        if (action_) RunHandler([this, index] { action_(index); });
    });
}

SegmentedControl::~SegmentedControl() = default;

void SegmentedControl::AppendItem(SegmentedControlItem item) {
    auto* button = new QToolButton(this);
    button->setText(QString::fromStdString(item.title_));
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);  // the control has no place in the focus order
    // The id is the index the item will have in items_, and idClicked passes it to the action.
    group_->addButton(button, ItemCount());
    item.button_ = button;
    item.group_ = group_;
    items_.push_back(std::make_unique<SegmentedControlItem>(std::move(item)));
    // Puts the selection the item carried in onto its new button.
    items_.back()->SetSelected(items_.back()->selected_);
    PlaceSegments();
    button->show();
}

void SegmentedControl::SizeToFit() {
    int width = 2 * kFrame;
    for (const auto& item : items_) width += item->Width();
    resize(width, height());
}

void SegmentedControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceSegments();
}

void SegmentedControl::PlaceSegments() {
    int left = kFrame;
    for (const auto& item : items_) {
        // Each button keeps its item's width whatever the control's width; only its height follows
        // the control, less the frame above and below.
        item->button_->setGeometry(left, kFrame, item->Width(), height() - 2 * kFrame);
        left += item->Width();
    }
}

}  // namespace platform
