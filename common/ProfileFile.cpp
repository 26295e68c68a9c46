#include "common/ProfileFile.h"

#include <climits>
#include <optional>
#include <utility>

#include "common/ShiftJis.h"

namespace voxen {

namespace {

// Space, tab, '=', ';', '"', CR and LF are below 0x40, so none of them can be the second byte of
// a double-byte character and the scanner finds them in the raw bytes. A line's first non-blank
// byte starts a character, so a '[' there is safe too; ']' can be a second byte, so section
// names are split only after decoding.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringView trimmed(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front())) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && isBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

qsizetype skipBlanks(const QByteArray& bytes, qsizetype from, qsizetype to) {
    while (from < to && isBlank(bytes[from])) {
        ++from;
    }
    return from;
}

qsizetype chopBlanks(const QByteArray& bytes, qsizetype from, qsizetype to) {
    while (to > from && isBlank(bytes[to - 1])) {
        --to;
    }
    return to;
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a section and key sit in the raw bytes of a file.
struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    qsizetype valueBegin = 0;        // first byte after '=' and the blanks that follow it
    qsizetype valueEnd = 0;          // end of the key line's text, before the line ending
    qsizetype insertAt = 0;          // after the section's last key line, or its header
    bool insertAtLineStart = false;  // false when that line is the last and has no line ending
};

// Editors that save UTF-8 put these three bytes first; they are not part of the first line.
qsizetype byteOrderMarkLength(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

Location locate(const QByteArray& bytes, QStringView section, QStringView key) {
    Location found;
    bool inSection = false;
    qsizetype pos = byteOrderMarkLength(bytes);
    while (pos < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', pos);
        const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
        qsizetype textEnd = newline < 0 ? bytes.size() : newline;
        while (textEnd > pos && bytes[textEnd - 1] == '\r') {
            --textEnd;
        }
        const qsizetype start = skipBlanks(bytes, pos, textEnd);
        pos = end;
        if (start == textEnd || bytes[start] == ';') {
            continue;
        }
        if (bytes[start] == '[') {
            const QString text =
                fromShiftJis(QByteArrayView(bytes).sliced(start + 1, textEnd - start - 1));
            const qsizetype close = text.indexOf(u']');
            if (close < 0) {
                continue;
            }
            if (inSection) {
                break;  // only the first matching section counts
            }
            if (sameName(trimmed(QStringView(text).first(close)), section)) {
                inSection = true;
                found.sectionFound = true;
                found.insertAt = end;
                found.insertAtLineStart = bytes[end - 1] == '\n';
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        const qsizetype equalsInText =
            QByteArrayView(bytes).sliced(start, textEnd - start).indexOf('=');
        if (equalsInText < 0) {
            continue;
        }
        const qsizetype equals = start + equalsInText;
        const qsizetype nameEnd = chopBlanks(bytes, start, equals);
        if (nameEnd == start) {
            continue;
        }
        found.insertAt = end;
        found.insertAtLineStart = bytes[end - 1] == '\n';
        if (sameName(fromShiftJis(QByteArrayView(bytes).sliced(start, nameEnd - start)), key)) {
            found.keyFound = true;
            found.valueBegin = skipBlanks(bytes, equals + 1, textEnd);
            found.valueEnd = textEnd;
            return found;
        }
    }
    return found;
}

// The value as the Windows functions return it: blanks trimmed, one pair of enclosing double
// quotes removed. Nothing when the file, section or key is missing.
std::optional<QByteArray> readValue(const FileStore::Contents& file, QStringView section,
                                    QStringView key) {
    if (file.presence != FileStore::Presence::Read) {
        return std::nullopt;
    }
    const QByteArray& bytes = file.bytes;
    const Location found = locate(bytes, trimmed(section), trimmed(key));
    if (!found.keyFound) {
        return std::nullopt;
    }
    qsizetype begin = found.valueBegin;
    qsizetype end = chopBlanks(bytes, begin, found.valueEnd);
    if (end - begin >= 2 && bytes.at(begin) == '"' && bytes.at(end - 1) == '"') {
        ++begin;
        --end;
    }
    return bytes.sliced(begin, end - begin);
}

// Longest prefix of at most maxBytes that does not split a double-byte character.
QByteArrayView cutBytes(QByteArrayView bytes, qsizetype maxBytes) {
    if (bytes.size() <= maxBytes) {
        return bytes;
    }
    qsizetype kept = 0;
    while (kept < bytes.size()) {
        const qsizetype step = isShiftJisLeadByte(bytes[kept]) ? 2 : 1;
        if (kept + step > maxBytes) {
            break;
        }
        kept += step;
    }
    return bytes.first(kept);
}

// Cuts whole characters, so a default with characters code page 932 lacks keeps them.
QString cutText(QStringView text, qsizetype maxBytes) {
    if (shiftJisLength(text) <= maxBytes) {
        return text.toString();
    }
    qsizetype bytes = 0;
    qsizetype kept = 0;
    while (kept < text.size()) {
        const qsizetype units = text[kept].isHighSurrogate() && kept + 1 < text.size() ? 2 : 1;
        const qsizetype length = shiftJisLength(text.sliced(kept, units));
        if (bytes + length > maxBytes) {
            break;
        }
        bytes += length;
        kept += units;
    }
    return text.first(kept).toString();
}

QByteArray lineEndingOf(const QByteArray& bytes) {
    const qsizetype newline = bytes.indexOf('\n');
    const bool lfOnly = newline == 0 || (newline > 0 && bytes[newline - 1] != '\r');
    return lfOnly ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
}

bool hasLineBreak(QStringView text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

}  // namespace

ProfileFile::ProfileFile(QString path, FileStore& files)
    : m_path(std::move(path)), m_files(&files), m_lastRead(std::make_shared<LastRead>()) {}

FileStore::Contents ProfileFile::contents() const {
    // Stamped before reading, so that a change during the read shows at the next call.
    std::optional<FileStore::Stamp> stamp = m_files->stamp(m_path);
    if (!stamp || stamp != m_lastRead->stamp) {
        m_lastRead->contents = m_files->read(m_path);
        m_lastRead->stamp = stamp;
    }
    return m_lastRead->contents;
}

int ProfileFile::readInt(QStringView section, QStringView key, int defaultValue) const {
    const std::optional<QByteArray> value = readValue(contents(), section, key);
    if (!value || value->isEmpty()) {
        return defaultValue;
    }
    qsizetype pos = skipBlanks(*value, 0, value->size());
    const bool negative = pos < value->size() && value->at(pos) == '-';
    if (negative) {
        ++pos;
    }
    // Kept one past INT_MAX so that INT_MIN stays reachable; anything larger saturates.
    constexpr qint64 limit = qint64(INT_MAX) + 1;
    qint64 magnitude = 0;
    for (; pos < value->size() && value->at(pos) >= '0' && value->at(pos) <= '9'; ++pos) {
        magnitude = qMin(limit, magnitude * 10 + (value->at(pos) - '0'));
    }
    if (negative) {
        return int(-magnitude);
    }
    return int(qMin(magnitude, qint64(INT_MAX)));
}

QString ProfileFile::readString(QStringView section, QStringView key, QStringView defaultValue,
                                int bufferSize) const {
    if (bufferSize <= 1) {
        return QString();
    }
    const qsizetype maxBytes = bufferSize - 1;
    const std::optional<QByteArray> value = readValue(contents(), section, key);
    if (!value) {
        return cutText(defaultValue, maxBytes);
    }
    return fromShiftJis(cutBytes(*value, maxBytes));
}

// Written by hand: QSettings would re-encode, escape and reorder a file other programs edit.
bool ProfileFile::writeString(QStringView section, QStringView key, QStringView value) const {
    const QStringView sectionName = trimmed(section);
    const QStringView keyName = trimmed(key);
    if (hasLineBreak(sectionName) || hasLineBreak(keyName) || hasLineBreak(value)) {
        return false;
    }
    // Names the reader could never find again are refused rather than written.
    if (sectionName.isEmpty() || sectionName.contains(u']') || keyName.isEmpty() ||
        keyName.contains(u'=') || keyName.front() == u';' || keyName.front() == u'[') {
        return false;
    }
    // A character code page 932 lacks is written as '?', which the name no longer matches.
    if (fromShiftJis(toShiftJis(sectionName)) != sectionName ||
        fromShiftJis(toShiftJis(keyName)) != keyName) {
        return false;
    }

    FileStore::Contents file = contents();
    // An existing file that cannot be read must not be replaced by one holding only this key.
    if (file.presence == FileStore::Presence::Unreadable) {
        return false;
    }
    QByteArray bytes = std::move(file.bytes);

    const QByteArray lineEnding = lineEndingOf(bytes);
    const QByteArray keyLine = toShiftJis(keyName) + '=' + toShiftJis(value) + lineEnding;
    const Location found = locate(bytes, sectionName, keyName);
    if (found.keyFound) {
        bytes.replace(found.valueBegin, found.valueEnd - found.valueBegin, toShiftJis(value));
    } else if (found.sectionFound) {
        bytes.insert(found.insertAt,
                     found.insertAtLineStart ? keyLine : QByteArray(lineEnding + keyLine));
    } else {
        // A file holding only the mark is empty: the section goes right behind it.
        if (bytes.size() > byteOrderMarkLength(bytes) && !bytes.endsWith('\n')) {
            bytes += lineEnding;
        }
        bytes += '[' + toShiftJis(sectionName) + ']' + lineEnding + keyLine;
    }

    return m_files->replace(m_path, bytes);
}

}  // namespace voxen
