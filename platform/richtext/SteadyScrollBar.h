#pragma once

#include <QRect>
#include <QScrollBar>

#include <array>
#include <optional>

namespace voxen {

// A scroll bar that repaints after a change of its range, steps or value only when the change
// shows: a view that grows by a line at every arrival moves the range and the value each time,
// yet once the slider has shrunk to its least length and sits at the end it draws the same
// pixels, which a style with gradients pays dearly for. The look is compared once the changes of
// an arrival are done: on the way the slider may stand a pixel off for a moment.
class SteadyScrollBar final : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the style draws from the range and the value: where each part is, and whether the
    // range is empty and the slider or the value at an end.
    struct Look {
        std::array<QRect, 8> parts;
        bool empty = false;
        bool sliderAtMinimum = false;
        bool sliderAtMaximum = false;
        bool valueAtMinimum = false;
        bool valueAtMaximum = false;

        friend bool operator==(const Look&, const Look&) = default;
    };
    Look look() const;

    void repaintIfChanged();

    // As last painted; nothing before the first paint.
    std::optional<Look> m_painted;
    bool m_checkPosted = false;
};

}  // namespace voxen
