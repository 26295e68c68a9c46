#pragma once

#include <QString>

#include <optional>

namespace voxen {

class DesktopEdges;
class InputBoxes;
class RosterModel;

// What the user does with the rows of the participant list, each named by its slot; 0 names
// no row.
class ParticipantListActions {
public:
    ParticipantListActions(const RosterModel& roster, InputBoxes& boxes, DesktopEdges& desktop);

    // Double-click or Enter: an open slot's target prefix replaces any prefix in the box in
    // use, which gets the focus with the caret after the prefix. False when nothing happened.
    bool insertPrefix(int slot);

    // A mouse button went down on the list. Shift with the left button alone copies the slot's
    // address when it is a dotted IPv4 address; anything else brings the list's own title back.
    // Gives the list window's new title, or nothing when it stays.
    std::optional<QString> pressed(int slot, bool shiftLeftAlone);

private:
    const RosterModel& m_roster;
    InputBoxes& m_boxes;
    DesktopEdges& m_desktop;
    bool m_titleTellsOfCopy = false;  // else the list window shows its own title
};

enum class MainWindowState { Normal, Minimised, Maximised };
enum class ListFollowing { Show, Hide, Leave };

// While the list is to be shown (ListVisible 0) it follows the main window: hidden with it
// minimised, shown again in its normal state while the connection is not closed.
ListFollowing followMainWindow(MainWindowState state, bool listWanted, bool closed);

}  // namespace voxen
