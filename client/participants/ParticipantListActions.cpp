#include "client/participants/ParticipantListActions.h"

#include "client/ClientTexts.h"
#include "client/connection/RosterModel.h"
#include "client/surfaces/InputBoxes.h"
#include "client/targeting/TargetPrefix.h"
#include "platform/desktop/DesktopEdges.h"
#include "protocol/ClientMessages.h"

namespace voxen {

namespace {

constexpr QStringView kCopiedBefore = u"ソケット";
constexpr QStringView kCopiedAfter = u"のIPをコピーしました";

}  // namespace

ParticipantListActions::ParticipantListActions(const RosterModel& roster, InputBoxes& boxes,
                                               DesktopEdges& desktop)
    : m_roster(roster), m_boxes(boxes), m_desktop(desktop) {}

bool ParticipantListActions::insertPrefix(int slot) {
    if (!m_roster.isOpen(slot)) {
        return false;
    }
    const InputBox box = m_boxes.boxInUse();
    const QString prefix = target_prefix::of(slot);
    const QString rest = target_prefix::strip({m_boxes.text(box), 0}).text;
    m_boxes.setText(box, prefix + rest);
    m_boxes.focus(box);
    m_boxes.setCaret(box, static_cast<int>(prefix.size()));
    return true;
}

std::optional<QString> ParticipantListActions::pressed(int slot, bool shiftLeftAlone) {
    if (!shiftLeftAlone) {
        if (!m_titleTellsOfCopy) {
            return std::nullopt;
        }
        m_titleTellsOfCopy = false;
        return client_texts::kListTitle.toString();
    }
    const std::optional<Participant> participant = m_roster.participant(slot);
    // Anything else on the clipboard would be offered as a connect command at the next start.
    // A character beyond Latin-1 becomes "?", which no address holds.
    if (!participant || !wire::isDottedIpv4(participant->address.toLatin1())) {
        return std::nullopt;
    }
    m_desktop.putOnClipboard(participant->address);
    m_titleTellsOfCopy = true;
    return kCopiedBefore + QString::number(slot) + kCopiedAfter;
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
