#include "client/title/TitleRules.h"

#include "client/ClientTexts.h"
#include "client/title/TitleTexts.h"

namespace voxen {

namespace texts = title_texts;

namespace {

std::optional<QString> changedTo(const QString& wanted, const QString& title) {
    return wanted == title ? std::nullopt : std::optional<QString>(wanted);
}

}  // namespace

bool isOverLength(qsizetype length, int limit) {
    return limit > 0 && length > limit;
}

std::optional<QString> TitleRules::showHint(const TitleFacts& facts, const QString& title,
                                            QStringView hint) {
    if (facts.closed) {
        return changedTo(client_texts::kConnectPromptTitle.toString(), title);
    }
    if (facts.hintsOn && m_free) {
        return changedTo(texts::hint(hint), title);
    }
    return std::nullopt;
}

std::optional<QString> TitleRules::showStatus(const TitleFacts& facts, const QString& title) {
    if (facts.closed) {
        return std::nullopt;
    }
    if (facts.fixedSlot != 0) {
        m_free = false;
        return changedTo(texts::fixedStatus(facts.fixedSlot), title);
    }
    if (isOverLength(facts.multiLineLength, facts.limit)) {
        m_free = false;
        return changedTo(texts::overLength(facts.limit), title);
    }
    if (m_free) {
        return changedTo(client_texts::kTitle.toString(), title);
    }
    return std::nullopt;
}

// The fixed target's status outranks the length warning.
std::optional<QString> TitleRules::multiLineChanged(const TitleFacts& facts, const QString& title) {
    if (facts.closed) {
        return std::nullopt;
    }
    if (facts.fixedSlot == 0 && isOverLength(facts.multiLineLength, facts.limit)) {
        m_free = false;
        return changedTo(texts::overLength(facts.limit), title);
    }
    if (!facts.hintsOn || !m_free) {
        if (title == client_texts::kTitle) {
            return std::nullopt;
        }
        m_free = true;
        return showStatus(facts, title);
    }
    return changedTo(texts::kMultiLineTyping.toString(), title);
}

}  // namespace voxen
