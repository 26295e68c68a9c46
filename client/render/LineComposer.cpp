#include "client/render/LineComposer.h"

#include <algorithm>

namespace voxen {

namespace {

constexpr qsizetype kTimeStampLength = 6;  // "hh:mm "
constexpr qsizetype kTimeLength = 5;       // "hh:mm"

// Colours and underlines painted over the characters of a line, then merged into runs.
class LinePainter {
public:
    LinePainter(QString text, BgrColour colour)
        : m_text(std::move(text)),
          m_cells(static_cast<std::size_t>(m_text.size()), {colour, false}) {}

    // Clipped to the line, so a short line never fails.
    void paint(qsizetype from, qsizetype count, BgrColour colour, bool underline = false) {
        const qsizetype end = std::min(m_text.size(), from + count);
        for (qsizetype i = std::max<qsizetype>(from, 0); i < end; ++i) {
            m_cells[static_cast<std::size_t>(i)] = {colour, underline};
        }
    }
    void paintFrom(qsizetype from, BgrColour colour) { paint(from, m_text.size(), colour); }

    std::vector<TextRun> runs() const {
        std::vector<TextRun> result;
        qsizetype start = 0;
        for (qsizetype i = 1; i <= m_text.size(); ++i) {
            if (i == m_text.size() ||
                m_cells[static_cast<std::size_t>(i)] != m_cells[static_cast<std::size_t>(start)]) {
                const Cell& cell = m_cells[static_cast<std::size_t>(start)];
                result.push_back({m_text.sliced(start, i - start), cell.colour, cell.underline});
                start = i;
            }
        }
        return result;
    }

    const QString& text() const { return m_text; }

private:
    struct Cell {
        BgrColour colour;
        bool underline;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    QString m_text;
    std::vector<Cell> m_cells;
};

// A CR or LF becomes a space, so one body is one line. Any other control but TAB becomes "?",
// like a character code page 932 cannot hold: raw escapes would reach whoever reads the log in a
// terminal, and a NUL would cut the view's text short for a screen reader.
QString flattened(QStringView text) {
    QString flat = text.toString();
    for (QChar& c : flat) {
        const char16_t unit = c.unicode();
        if (unit == u'\r' || unit == u'\n') {
            c = u' ';
        } else if ((unit < u' ' && unit != u'\t') || unit == 0x7F) {
            c = u'?';
        }
    }
    return flat;
}

QStringView shownText(QStringView body, bool hideTime) {
    return hideTime ? stripTime(body) : body;
}

ComposedLine wholeLine(LineKind kind, QStringView body, BgrColour colour) {
    ComposedLine line;
    line.kind = kind;
    if (!body.isEmpty()) {
        line.runs.push_back({body.toString(), colour, false});
    }
    return line;
}

ComposedLine withLinks(QStringView body, const ColourScheme& colours, bool hideTime,
                       bool privateLine) {
    LinePainter painter(shownText(body, hideTime).toString(), colours.text);
    if (!hideTime) {
        painter.paint(0, kTimeLength, colours.time);
    }
    if (privateLine) {
        painter.paintFrom(hideTime ? 0 : kTimeLength, colours.privateLine);
    }
    ComposedLine line;
    line.links = findLinks(painter.text());
    // Links come in the order of their starts; one nested in another ends where it ends, so only
    // what no earlier link covered is painted, once.
    qsizetype painted = 0;
    for (const FoundLink& link : line.links) {
        const qsizetype from = std::max(link.position, painted);
        painter.paint(from, link.position + link.length - from, colours.link, true);
        painted = std::max(painted, link.position + link.length);
    }
    line.runs = painter.runs();
    return line;
}

ComposedLine serverNotice(QStringView body, const ColourScheme& colours, bool hideTime) {
    LinePainter painter(shownText(body, hideTime).toString(), colours.system);
    if (!hideTime) {
        painter.paint(0, kTimeLength, colours.time);
    }
    ComposedLine line;
    line.runs = painter.runs();
    return line;
}

ComposedLine publicLine(QStringView body, const ColourScheme& colours, bool hideTime) {
    if (containsLinkScheme(body)) {
        return withLinks(body, colours, hideTime, false);
    }
    LinePainter painter(shownText(body, hideTime).toString(), colours.text);
    if (!hideTime) {
        painter.paint(0, kTimeLength, colours.time);
    }
    ComposedLine line;
    line.runs = painter.runs();
    return line;
}

}  // namespace

QString plainText(const ComposedLine& line) {
    QString text;
    for (const TextRun& run : line.runs) {
        text += run.text;
    }
    return text;
}

QStringView stripTime(QStringView line) {
    if (line.size() < kTimeStampLength) {
        return line;
    }
    QStringView rest = line.sliced(kTimeStampLength);
    while (rest.startsWith(u' ')) {
        rest = rest.sliced(1);
    }
    return rest;
}

ComposedLine composeLine(const ConversationLine& line, const ColourScheme& colours, bool hideTime) {
    const QString text = flattened(line.text);
    ComposedLine composed;
    switch (line.kind) {
        case LineKind::Notice:
            return wholeLine(LineKind::Notice, text, colours.system);
        case LineKind::Banner:
            return wholeLine(LineKind::Banner, text, colours.start);
        case LineKind::Private:
            composed = withLinks(text, colours, hideTime, true);
            break;
        case LineKind::ServerNotice:
            composed = serverNotice(text, colours, hideTime);
            break;
        case LineKind::Public:
            composed = publicLine(text, colours, hideTime);
            break;
    }
    composed.kind = line.kind;
    // A copy of its own, and the flattened text goes here: kept alive to the end of the arrival
    // between the view's new blocks, its freed space stays resident, about 1 KB a long line.
    composed.logText = QStringView(text).toString();
    return composed;
}

}  // namespace voxen
