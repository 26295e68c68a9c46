#include "client/render/Conversation.h"

#include "client/ClientTexts.h"
#include "client/log/DailyLog.h"
#include "client/render/LineComposer.h"
#include "platform/richtext/RichTextView.h"

#include <vector>

namespace voxen {

Conversation::Conversation(RichTextView& view, const DailyLog& log, const ColourScheme& colours)
    : m_view(view), m_log(log), m_colours(colours) {}

void Conversation::showLines(std::span<const QStringView> tagged) {
    std::vector<QString> logged;
    m_view.beginUpdate();
    for (const QStringView line : tagged) {
        ComposedLine composed = composeLine(line, m_colours, m_hideTime);
        const qint64 lineStart = m_view.length();
        for (const FoundLink& link : composed.links) {
            m_links.add(lineStart + link.position, link.url);
        }
        m_view.appendLine(composed.runs);
        // The caret at the end keeps the newest line in sight.
        m_view.setCaret(m_view.length());
        if (m_lineShown) {
            m_lineShown(composed);
        }
        if (composed.logText) {
            logged.push_back(std::move(*composed.logText));
        }
    }
    m_view.endUpdate();
    m_log.append(logged);
}

void Conversation::showNotice(QStringView text) {
    const QString tagged = client_texts::kNoticeTag + text;
    showLine(tagged);
}

void Conversation::clear() {
    m_links.clear();
    m_view.setText(u"\r\n");
    m_view.setCaret(m_view.length());
}

}  // namespace voxen
