#include "client/title/TitleRules.h"

#include "client/title/TitleTexts.h"

namespace voxen {

namespace texts = title_texts;

bool isOverLength(qsizetype length, int limit) {
    return limit > 0 && length > limit;
}

TitleRules::TitleRules() : m_shown(freeTitleText(FreeTitle::ConnectPrompt)) {}

std::optional<QString> TitleRules::changeTo(const QString& wanted, bool plain) {
    m_plainShown = plain;
    if (wanted == m_shown) {
        return std::nullopt;
    }
    m_shown = wanted;
    return wanted;
}

std::optional<QString> TitleRules::showFree(FreeTitle title) {
    m_free = true;
    return changeTo(freeTitleText(title), title == FreeTitle::Plain);
}

std::optional<QString> TitleRules::showHint(const TitleFacts& facts, QStringView hint) {
    if (facts.closed) {
        return changeTo(freeTitleText(FreeTitle::ConnectPrompt));
    }
    if (facts.hintsOn && m_free) {
        return changeTo(texts::hint(hint));
    }
    return std::nullopt;
}

std::optional<QString> TitleRules::showStatus(const TitleFacts& facts) {
    if (facts.closed) {
        return std::nullopt;
    }
    if (facts.fixedSlot != 0) {
        m_free = false;
        return changeTo(texts::fixedStatus(facts.fixedSlot));
    }
    if (isOverLength(facts.multiLineLength, facts.limit)) {
        m_free = false;
        return changeTo(texts::overLength(facts.limit));
    }
    if (m_free) {
        return changeTo(freeTitleText(FreeTitle::Plain), true);
    }
    return std::nullopt;
}

// The fixed target's status outranks the length warning.
std::optional<QString> TitleRules::multiLineChanged(const TitleFacts& facts) {
    if (facts.closed) {
        return std::nullopt;
    }
    if (facts.fixedSlot == 0 && isOverLength(facts.multiLineLength, facts.limit)) {
        m_free = false;
        return changeTo(texts::overLength(facts.limit));
    }
    if (!facts.hintsOn || !m_free) {
        if (m_plainShown) {
            return std::nullopt;
        }
        m_free = true;
        return showStatus(facts);
    }
    return changeTo(texts::kMultiLineTyping.toString());
}

}  // namespace voxen
