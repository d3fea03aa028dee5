#pragma once
// A row of segments of which one is selected at a time; a click on a segment selects it and
// raises the Action event with its index.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls.h"

class QButtonGroup;
class QToolButton;

namespace platform {

// The segmented control belongs to this layer: start-up's step that loads its library loads
// nothing and cannot fail.
inline void LoadSegmentedControlLibrary() {}

class SegmentedControlItem {
  public:
    SegmentedControlItem() = default;
    SegmentedControlItem(std::string title, int width, bool selected = false)
        : title_(std::move(title)), width_(width), selected_(selected) {}

    const std::string& Title() const { return title_; }
    int Width() const { return width_; }
    bool Selected() const;
    void SetSelected(bool selected);

  private:
    friend class SegmentedControl;
    std::string title_;
    int width_ = 0;
    bool selected_ = false;
    QToolButton* button_ = nullptr;  // once the item belongs to a control
    QButtonGroup* group_ = nullptr;
};

class SegmentedControl : public ControlOf<QWidget> {
  public:
    explicit SegmentedControl(QWidget& parent);
    ~SegmentedControl() override;

    void AppendItem(SegmentedControlItem item);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    SegmentedControlItem& Item(int index) { return *items_.at(static_cast<std::size_t>(index)); }
    // Makes the control as wide as its segments and its frame.
    void SizeToFit();
    void SetAction(std::function<void(std::int32_t)> action) { action_ = std::move(action); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlaceSegments();

    std::vector<std::unique_ptr<SegmentedControlItem>> items_;
    QButtonGroup* group_;
    std::function<void(std::int32_t)> action_;
};

}  // namespace platform
