#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace voxen::testing {

// Answers modal windows as they open, in order: each new modal window is handed to the next
// queued answer. A modal window left unanswered past the time limit is closed and counted, so a
// test never hangs in a nested event loop.
class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(int timeLimitMs = 5000);
    ~ModalWatcher() override;

    void answer(std::function<void(QWidget*)> handler);

    int pending() const { return static_cast<int>(m_answers.size()); }
    int unanswered() const { return m_unanswered; }

private:
    void poll();

    QTimer m_timer;
    int m_timeLimitMs;
    int m_waitedMs = 0;
    int m_unanswered = 0;
    QPointer<QWidget> m_lastModal;
    std::deque<std::function<void(QWidget*)>> m_answers;
};

// Clicks the child button with that object name, or the message box's OK button.
void clickButton(QWidget* window, const char* objectName);
void clickOk(QWidget* messageBox);

// The text of a message box.
QString messageText(QWidget* messageBox);

}  // namespace voxen::testing
