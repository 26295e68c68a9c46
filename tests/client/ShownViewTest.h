#pragma once

// A conversation view shown in a window of its own, 360 x 240, white on navy, holding the empty
// paragraph a cleared conversation starts with.
#include "platform/richtext/QtRichTextView.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace voxen {

inline constexpr BgrColour kShownText = 0xFFFFFF;
inline constexpr BgrColour kShownBackground = 0x800000;

class ShownViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(360, 240);
        m_view = new QtRichTextView(&m_window);
        edit().setGeometry(0, 0, 360, 240);
        edit().setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_view->setColours(kShownText, kShownBackground);
        m_view->setText(u"\r\n");
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QtRichTextView& view() const { return *m_view; }
    QPlainTextEdit& edit() const { return *m_view->widget(); }
    QWidget& window() { return m_window; }
    const QWidget& window() const { return m_window; }

private:
    QWidget m_window;
    QtRichTextView* m_view = nullptr;
};

}  // namespace voxen
