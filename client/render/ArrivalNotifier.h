#pragma once

#include "client/settings/ClientSettings.h"

#include <QObject>

namespace voxen {

class Conversation;
class DesktopEdges;
class RichTextView;
struct ComposedLine;

// While another program is in front and the user has switched flashing on, flashes the main
// window at every change of the conversation view and raises a desktop notification for every
// private line shown.
class ArrivalNotifier final : public QObject {
public:
    ArrivalNotifier(RichTextView& view, Conversation& conversation, DesktopEdges& desktop,
                    ClientSettings settings);
    ~ArrivalNotifier() override;

private:
    bool userIsElsewhere() const;
    void flash();
    void lineShown(const ComposedLine& line);

    Conversation& m_conversation;
    DesktopEdges& m_desktop;
    ClientSettings m_settings;
};

}  // namespace voxen
