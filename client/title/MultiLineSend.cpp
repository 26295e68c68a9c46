#include "client/title/MultiLineSend.h"

#include "client/ClientTexts.h"
#include "client/surfaces/YesNoQuestion.h"
#include "client/title/TitleRules.h"
#include "client/title/TitleTexts.h"

namespace voxen {

std::optional<QString> handOverText(const MultiLineText& from, YesNoQuestion& question) {
    if (!from.closed && isOverLength(from.text.size(), from.limit)) {
        if (!question.ask(client_texts::kTitle.toString(),
                          title_texts::overLengthQuestion(from.limit))) {
            return std::nullopt;
        }
        return cutToLength(from.text, from.limit);
    }
    // Uncut: the server refuses what is too long, and a connect line keeps its line breaks
    // for the check that hands it back to the multi-line box.
    if (from.text.isEmpty()) {
        return std::nullopt;
    }
    return from.text;
}

QString cutToLength(const QString& text, int length) {
    if (length < 0 || text.size() <= length) {
        return text;
    }
    qsizetype end = length;
    if (end > 0) {
        const QChar last = text.at(end - 1);
        if ((last == u'\r' && text.at(end) == u'\n') || last.isHighSurrogate()) {
            --end;
        }
    }
    return text.first(end);
}

}  // namespace voxen
