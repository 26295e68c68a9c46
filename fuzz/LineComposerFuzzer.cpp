// The line composer and the link scanner through the conversation: lines of any kind and text,
// time stamps shown or hidden, each checked as composed and as drawn in a fake view.
//
// Input: lines until the input ends, each a flag byte and a text (FuzzReader's text).
//   flag: bit 0 time stamps hidden; (flag >> 1) % 5 picks the kind: a public line, a client
//         notice, the banner, a private line or a system notice.
#include "client/log/DailyLog.h"
#include "client/render/Conversation.h"
#include "client/render/LineComposer.h"
#include "common/ShiftJis.h"
#include "fuzz/DrawnText.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzReader.h"
#include "platform/richtext/FakeRichTextView.h"
#include "platform/time/FakeClock.h"
#include "tests/client/DistinctColours.h"

#include <QDir>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using voxen::BgrColour;
using voxen::ConversationLine;
using voxen::LineKind;
using voxen::TextRun;

constexpr int kMaxLines = 64;
constexpr std::array<QStringView, 9> kSchemes = {u"http://", u"ftp://",   u"news://",
                                                 u"mailto:", u"https://", u"gopher://",
                                                 u"nntp://", u"snews://", u"telnet://"};
constexpr std::array<LineKind, 5> kKinds = {LineKind::Public, LineKind::Notice, LineKind::Banner,
                                            LineKind::Private, LineKind::ServerNotice};

bool startsWithScheme(QStringView text) {
    for (const QStringView scheme : kSchemes) {
        if (text.startsWith(scheme)) {
            return true;
        }
    }
    return false;
}

bool holdsScheme(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (startsWithScheme(text.sliced(i))) {
            return true;
        }
    }
    return false;
}

// Printable ASCII, or a character code page 932 writes as one byte from 33 to 159.
bool continuesLink(QChar c) {
    if (c.unicode() < 0x7F) {
        return c.unicode() > 32;
    }
    const QByteArray bytes = voxen::toShiftJis(QStringView(&c, 1));
    const int code = bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : -1;
    return code > 32 && code < 160;
}

// The text a line is drawn with: the time stamp of a server line, and the spaces after it,
// dropped while time stamps are hidden.
QString expectedText(const ConversationLine& line, bool hideTime) {
    QString text = drawnText(line.text);
    const bool serverLine = line.kind != LineKind::Notice && line.kind != LineKind::Banner;
    if (serverLine && hideTime && text.size() >= 6) {
        text.remove(0, 6);
        while (text.startsWith(u' ')) {
            text.remove(0, 1);
        }
    }
    return text;
}

struct Cell {
    BgrColour colour;
    bool underline;
};

std::vector<Cell> cellsOf(const std::vector<TextRun>& runs, QString* text) {
    std::vector<Cell> cells;
    for (const TextRun& run : runs) {
        FUZZ_CHECK(!run.text.contains(u'\r') && !run.text.contains(u'\n'));
        *text += run.text;
        cells.insert(cells.end(), static_cast<size_t>(run.text.size()),
                     {run.colour, run.underline});
    }
    return cells;
}

class Session {
public:
    explicit Session(const QString& directory) : m_log(m_clock, directory) {
        m_conversation.clear();
    }

    void show(const ConversationLine& shown, bool hideTime) {
        const QString expected = expectedText(shown, hideTime);
        const voxen::ComposedLine line = voxen::composeLine(shown, m_colours, hideTime);
        QString text;
        const std::vector<Cell> cells = cellsOf(line.runs, &text);
        FUZZ_CHECK(text == expected);
        const bool linking = shown.kind == LineKind::Public || shown.kind == LineKind::Private;
        FUZZ_CHECK(line.links.empty() == (!linking || !holdsScheme(text)));
        qsizetype previous = -1;
        std::vector<bool> inLink(cells.size(), false);
        for (const voxen::FoundLink& link : line.links) {
            FUZZ_CHECK(link.position > previous);
            previous = link.position;
            FUZZ_CHECK(link.length > 0 && link.position + link.length <= text.size());
            const QStringView url = QStringView(text).sliced(link.position, link.length);
            FUZZ_CHECK(startsWithScheme(url));
            for (const QChar c : url) {
                FUZZ_CHECK(continuesLink(c));
            }
            const qsizetype end = link.position + link.length;
            FUZZ_CHECK(end == text.size() || !continuesLink(text[end]));
            for (qsizetype i = link.position; i < end; ++i) {
                inLink[static_cast<size_t>(i)] = true;
            }
        }
        // Exactly the characters of links are underlined, in the link colour.
        for (size_t i = 0; i < cells.size(); ++i) {
            FUZZ_CHECK(cells[i].underline == inLink[i]);
            FUZZ_CHECK(!inLink[i] || cells[i].colour == m_colours.link);
        }
        checkDrawn(shown, hideTime, text, line.links.size());
    }

private:
    // Drawn as the new last line, its links recorded where the view holds their characters.
    void checkDrawn(const ConversationLine& shown, bool hideTime, const QString& text,
                    size_t links) {
        const qint64 lineStart = m_view.length();
        const qsizetype linksBefore = m_conversation.links().size();
        m_conversation.setHideTime(hideTime);
        m_conversation.showLine(shown);
        const QString all = m_view.text();
        FUZZ_CHECK(all.size() == lineStart + text.size() + 2);
        FUZZ_CHECK(QStringView(all).sliced(lineStart) == QString(text + u"\r\n"));
        const voxen::LinkTable& entries = m_conversation.links();
        FUZZ_CHECK(entries.size() == linksBefore + qsizetype(links));
        for (qsizetype i = linksBefore; i < entries.size(); ++i) {
            const voxen::LinkEntry entry = entries.at(i);
            FUZZ_CHECK(entry.start <= entry.end());
            FUZZ_CHECK(entry.start >= lineStart && entry.end() < lineStart + text.size());
            const QString url = m_view.textSlice(entry.start, entry.length);
            FUZZ_CHECK(url.size() == entry.length);
            FUZZ_CHECK(startsWithScheme(url));
            FUZZ_CHECK(QStringView(all).sliced(entry.start, entry.length) == url);
        }
    }

    voxen::ColourScheme m_colours = voxen::testing::distinctColours();
    voxen::FakeRichTextView m_view;
    voxen::FakeClock m_clock{QDateTime(QDate(2026, 12, 24), QTime(12, 0))};
    voxen::DailyLog m_log;
    voxen::Conversation m_conversation{m_view, m_log, m_colours};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The log's folder does not exist, so logging fails silently and writes nothing.
    static const QString noFolder = QDir::temp().filePath(QStringLiteral("voxen-fuzz-no-folder/x"));
    Session session(noFolder);
    voxen::fuzz::Reader in(data, size);
    for (int lines = 0; lines < kMaxLines && !in.atEnd(); ++lines) {
        const uint8_t flag = *in.byte();
        const LineKind kind = kKinds[static_cast<size_t>(flag >> 1) % kKinds.size()];
        session.show({kind, in.text()}, (flag & 1) != 0);
    }
    return 0;
}
