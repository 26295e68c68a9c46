#include "platform/richtext/SteadyScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace voxen {

namespace {

constexpr std::array kParts{QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine,
                            QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage,
                            QStyle::SC_ScrollBarFirst,   QStyle::SC_ScrollBarLast,
                            QStyle::SC_ScrollBarSlider,  QStyle::SC_ScrollBarGroove};

}  // namespace

void SteadyScrollBar::sliderChange(SliderChange) {
    if (!m_checkPosted) {
        m_checkPosted = true;
        QMetaObject::invokeMethod(this, &SteadyScrollBar::repaintIfChanged, Qt::QueuedConnection);
    }
}

void SteadyScrollBar::repaintIfChanged() {
    m_checkPosted = false;
    if (!m_painted || look() != *m_painted) {
        update();
    }
}

void SteadyScrollBar::paintEvent(QPaintEvent* event) {
    m_painted = look();
    QScrollBar::paintEvent(event);
}

SteadyScrollBar::Look SteadyScrollBar::look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    Look look;
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        look.parts[i] = style()->subControlRect(QStyle::CC_ScrollBar, &option, kParts[i], this);
    }
    look.empty = option.minimum == option.maximum;
    look.sliderAtMinimum = option.sliderPosition == option.minimum;
    look.sliderAtMaximum = option.sliderPosition == option.maximum;
    look.valueAtMinimum = option.sliderValue == option.minimum;
    look.valueAtMaximum = option.sliderValue == option.maximum;
    return look;
}

}  // namespace voxen
