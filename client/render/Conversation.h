#pragma once

#include "client/render/ConversationLine.h"
#include "client/render/LinkTable.h"
#include "client/settings/ClientSettings.h"
#include "client/settings/ColourScheme.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <span>

namespace voxen {

class DailyLog;
class RichTextView;
struct ComposedLine;

// The conversation view's only way in: every line, the client's own notices included, is
// composed, drawn as the new last line, its addresses recorded and, for a server line, logged.
// With settings, the view holds at most MaxLines lines and lets the oldest go; the log keeps all.
class Conversation {
public:
    Conversation(RichTextView& view, DailyLog& log, const ColourScheme& colours,
                 std::optional<ClientSettings> settings = std::nullopt);

    // Told of every line once the view shows it; an empty function tells no one.
    using LineShown = std::function<void(const ComposedLine&)>;
    void setLineShown(LineShown lineShown) { m_lineShown = std::move(lineShown); }

    void setHideTime(bool hide) { m_hideTime = hide; }
    bool hideTime() const { return m_hideTime; }
    const LinkTable& links() const { return m_links; }

    void showLine(const ConversationLine& line) { showLines(std::span(&line, 1)); }
    // The lines of one arrival, laid out together.
    void showLines(std::span<const ConversationLine> lines);
    // One of the client's own notices.
    void showNotice(QStringView text) { showLine({LineKind::Notice, text.toString()}); }

    // An empty view (a single line break) and an empty link table.
    void clear();

private:
    void dropOldestLines();

    RichTextView& m_view;
    DailyLog& m_log;
    ColourScheme m_colours;
    std::optional<ClientSettings> m_settings;
    bool m_hideTime = false;
    LinkTable m_links;
    LineShown m_lineShown;
};

}  // namespace voxen
