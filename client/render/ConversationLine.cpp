#include "client/render/ConversationLine.h"

#include "common/ShiftJis.h"

namespace voxen {

std::optional<ConversationLine> serverLine(const wire::ServerBody& body) {
    const auto line = [](LineKind kind, QByteArrayView text) {
        return ConversationLine{kind, fromShiftJis(text)};
    };
    if (const auto* shown = std::get_if<wire::PublicLineText>(&body)) {
        return line(LineKind::Public, shown->text);
    }
    if (const auto* shown = std::get_if<wire::PrivateLineText>(&body)) {
        return line(LineKind::Private, shown->text);
    }
    if (const auto* shown = std::get_if<wire::SystemNoticeText>(&body)) {
        return line(LineKind::ServerNotice, shown->text);
    }
    return std::nullopt;
}

}  // namespace voxen
