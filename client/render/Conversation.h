#pragma once

#include "client/render/LinkTable.h"
#include "client/settings/ColourScheme.h"

#include <QString>
#include <QStringView>

#include <span>

namespace voxen {

class DailyLog;
class RichTextView;

// The conversation view's only way in: every line, the client's own notices included, is
// composed, drawn as the new last line, its addresses recorded and, for a server line, logged.
class Conversation {
public:
    Conversation(RichTextView& view, const DailyLog& log, const ColourScheme& colours);

    void setHideTime(bool hide) { m_hideTime = hide; }
    bool hideTime() const { return m_hideTime; }
    const LinkTable& links() const { return m_links; }

    void showLine(QStringView tagged) { showLines(std::span(&tagged, 1)); }
    // The lines of one arrival, laid out together.
    void showLines(std::span<const QStringView> tagged);
    void showNotice(QStringView text);

    // An empty view (a single line break) and an empty link table.
    void clear();

private:
    RichTextView& m_view;
    const DailyLog& m_log;
    ColourScheme m_colours;
    bool m_hideTime = false;
    LinkTable m_links;
};

}  // namespace voxen
