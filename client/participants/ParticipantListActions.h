#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace voxen {

class DesktopEdges;
class InputBoxes;

// What the user does with the rows of the participant list: row i (from 0) is slot i + 1, and
// a free slot's row holds "( Listen )".
class ParticipantListActions {
public:
    ParticipantListActions(InputBoxes& boxes, DesktopEdges& desktop);

    // Double-click or Enter: the row's target prefix replaces any prefix in the box in use,
    // which gets the focus with the caret after the prefix. row is -1 when none is chosen;
    // false when nothing happened.
    bool insertPrefix(int row, const QString& rowText);

    // A mouse button went down on the list. Shift with the left button alone copies the row's
    // address when it is a dotted IPv4 address; anything else brings the list's own title back.
    // Gives the list window's new title, or nothing when it stays.
    std::optional<QString> pressed(int row, const QString& rowText, bool shiftLeftAlone,
                                   const QString& title);

private:
    InputBoxes& m_boxes;
    DesktopEdges& m_desktop;
};

// The address of an occupied slot's row: the text between its last "(" and its final ")", so
// that parentheses in a handle name do not matter.
std::optional<QString> rowAddress(QStringView row);

enum class MainWindowState { Normal, Minimised, Maximised };
enum class ListFollowing { Show, Hide, Leave };

// While the list is to be shown (ListVisible 0) it follows the main window: hidden with it
// minimised, shown again in its normal state while the connection is not closed.
ListFollowing followMainWindow(MainWindowState state, bool listWanted, bool closed);

}  // namespace voxen
