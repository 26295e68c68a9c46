#pragma once

#include "client/settings/ClientSettings.h"

#include <QObject>

namespace voxen {

class Clock;
class Conversation;
class DesktopEdges;
class RichTextView;
struct ComposedLine;

// The longest body of a notification, the cut mark and the count of lines included: a bubble
// shows a few lines at most, and a body of tens of kilobytes only burdens the desktop.
inline constexpr qsizetype kLongestNotificationBody = 200;

// While another program is in front and the user has switched flashing on, flashes the main
// window at every change of the conversation view and raises a desktop notification for private
// lines shown: at most one new one a second; the later lines of that second replace it, with
// the newest line and how many arrived.
class ArrivalNotifier final : public QObject {
public:
    ArrivalNotifier(RichTextView& view, Conversation& conversation, DesktopEdges& desktop,
                    ClientSettings settings, const Clock& clock);
    ~ArrivalNotifier() override;

private:
    bool userIsElsewhere() const;
    void flash();
    void lineShown(const ComposedLine& line);

    Conversation& m_conversation;
    DesktopEdges& m_desktop;
    ClientSettings m_settings;
    const Clock& m_clock;
    // The second in which the last new notification was raised and the lines it has told of
    // since; none was raised while m_lines is 0.
    qint64 m_second = 0;
    int m_lines = 0;
};

}  // namespace voxen
