#include "client/participants/ParticipantListActions.h"

#include "client/ClientTexts.h"
#include "client/surfaces/InputBoxes.h"
#include "client/targeting/TargetPrefix.h"
#include "platform/desktop/DesktopEdges.h"
#include "protocol/ClientMessages.h"
#include "protocol/ServerMessages.h"

namespace voxen {

namespace {

constexpr QStringView kCopiedBefore = u"ソケット";
constexpr QStringView kCopiedAfter = u"のIPをコピーしました";

bool isOccupied(int row, QStringView rowText) {
    return row >= 0 && !rowText.isEmpty() && rowText != wire::freeRosterRow(row + 1);
}

}  // namespace

ParticipantListActions::ParticipantListActions(InputBoxes& boxes, DesktopEdges& desktop)
    : m_boxes(boxes), m_desktop(desktop) {}

bool ParticipantListActions::insertPrefix(int row, const QString& rowText) {
    if (!isOccupied(row, rowText)) {
        return false;
    }
    const InputBox box = m_boxes.boxInUse();
    const QString prefix = target_prefix::of(row + 1);
    const QString rest = target_prefix::strip({m_boxes.text(box), 0}).text;
    m_boxes.setText(box, prefix + rest);
    m_boxes.focus(box);
    m_boxes.setCaret(box, static_cast<int>(prefix.size()));
    return true;
}

std::optional<QString> ParticipantListActions::pressed(int row, const QString& rowText,
                                                       bool shiftLeftAlone, const QString& title) {
    if (!shiftLeftAlone) {
        if (title == client_texts::kListTitle) {
            return std::nullopt;
        }
        return client_texts::kListTitle.toString();
    }
    const std::optional<QString> address =
        isOccupied(row, rowText) ? rowAddress(rowText) : std::nullopt;
    // Anything else on the clipboard would be offered as a connect command at the next start.
    // A character beyond Latin-1 becomes "?", which no address holds.
    if (!address || !wire::isDottedIpv4(address->toLatin1())) {
        return std::nullopt;
    }
    m_desktop.putOnClipboard(*address);
    return kCopiedBefore + QString::number(row + 1) + kCopiedAfter;
}

std::optional<QString> rowAddress(QStringView row) {
    const qsizetype close = row.lastIndexOf(u')');
    const qsizetype open = close < 0 ? -1 : row.first(close).lastIndexOf(u'(');
    if (open < 0) {
        return std::nullopt;
    }
    return row.sliced(open + 1, close - open - 1).toString();
}

ListFollowing followMainWindow(MainWindowState state, bool listWanted, bool closed) {
    if (!listWanted || state == MainWindowState::Maximised) {
        return ListFollowing::Leave;
    }
    if (state == MainWindowState::Minimised) {
        return ListFollowing::Hide;
    }
    return closed ? ListFollowing::Leave : ListFollowing::Show;
}

}  // namespace voxen
