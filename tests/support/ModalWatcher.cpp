#include "tests/support/ModalWatcher.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace voxen::testing {

namespace {
constexpr int kPollMs = 5;
}

ModalWatcher::ModalWatcher(int timeLimitMs) : m_timeLimitMs(timeLimitMs) {
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
    m_timer.start();
}

ModalWatcher::~ModalWatcher() {
    EXPECT_EQ(pending(), 0) << "a modal window that was expected never opened";
    EXPECT_EQ(unanswered(), 0) << "a modal window opened that no answer was queued for";
}

void ModalWatcher::answer(std::function<void(QWidget*)> handler) {
    m_answers.push_back(std::move(handler));
}

void ModalWatcher::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == m_lastModal) {
        m_waitedMs = 0;
        return;
    }
    if (m_answers.empty()) {
        m_waitedMs += kPollMs;
        if (m_waitedMs >= m_timeLimitMs) {
            ++m_unanswered;
            m_lastModal = modal;
            modal->close();
        }
        return;
    }
    m_lastModal = modal;
    auto handler = std::move(m_answers.front());
    m_answers.pop_front();
    handler(modal);
}

void clickButton(QWidget* window, const char* objectName) {
    auto* button = window->findChild<QPushButton*>(QLatin1String(objectName));
    ASSERT_NE(button, nullptr) << objectName;
    button->click();
}

void clickOk(QWidget* messageBox) {
    auto* box = qobject_cast<QMessageBox*>(messageBox);
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Ok)->click();
}

QString messageText(QWidget* messageBox) {
    auto* box = qobject_cast<QMessageBox*>(messageBox);
    return box != nullptr ? box->text() : QString();
}

}  // namespace voxen::testing
