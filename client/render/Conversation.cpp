#include "client/render/Conversation.h"

#include "client/log/DailyLog.h"
#include "client/render/LineComposer.h"
#include "platform/richtext/RichTextView.h"

#include <vector>

namespace voxen {

namespace {

// Once the view is full, a twentieth of its lines go at a time: a removal at the top repaints the
// whole view and gives the heap's free pages back, which one line at a time would pay at every
// arrival.
constexpr qint64 kDropSteps = 20;

}  // namespace

Conversation::Conversation(RichTextView& view, DailyLog& log, const ColourScheme& colours,
                           std::optional<ClientSettings> settings)
    : m_view(view), m_log(log), m_colours(colours), m_settings(std::move(settings)) {}

void Conversation::showLines(std::span<const ConversationLine> lines) {
    std::vector<QString> logged;
    m_view.beginUpdate();
    for (const ConversationLine& line : lines) {
        ComposedLine composed = composeLine(line, m_colours, m_hideTime);
        const qint64 lineStart = m_view.length();
        for (const FoundLink& link : composed.links) {
            m_links.add(lineStart + link.position, link.length);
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
    dropOldestLines();
    m_log.append(logged);
}

void Conversation::dropOldestLines() {
    if (!m_settings) {
        return;
    }
    const qint64 most = m_settings->readCount(client_settings::kMaxLines);
    // Every paragraph but the last, empty one holds a line.
    const qint64 lines = m_view.paragraphCount() - 1;
    if (most == 0 || lines <= most) {
        return;
    }
    m_links.dropFront(m_view.removeFirstParagraphs(lines - most + most / kDropSteps));
}

void Conversation::clear() {
    m_links.clear();
    m_view.setText(u"\r\n");
    m_view.setCaret(m_view.length());
}

}  // namespace voxen
