#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace voxen {

// The last lines the user sent or ran, oldest first, walked with Ctrl+Up and Ctrl+Down.
class InputHistory {
public:
    static constexpr int kCapacity = 10;

    // A full history drops its oldest line first.
    void record(const QString& line);

    // Only when there are lines: the text the box shows after the step, empty past the newest.
    std::optional<QString> stepBack();
    std::optional<QString> stepForward();

    // Releasing Ctrl: the next step starts after the newest line again.
    void restart() { m_restart = true; }

    const QStringList& lines() const { return m_lines; }
    int cursor() const { return m_cursor; }

private:
    std::optional<QString> step(int delta);

    QStringList m_lines;
    int m_cursor = 0;
    bool m_restart = true;
};

}  // namespace voxen
