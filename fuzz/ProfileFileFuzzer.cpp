// The profile file reader and writer on arbitrary files, names and values.
//
// Input: a flag byte (bit 0: the file exists), the read buffer size as two bytes (little endian,
// minus 2, so that 0, 1 and negative sizes occur), then section, key and value in UTF-8, each
// ended by a NUL byte, then the file's bytes.
#include "common/ProfileFile.h"
#include "common/ShiftJis.h"
#include "fuzz/FuzzCheck.h"
#include "platform/files/MemoryFileStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// Absent from code page 932, so no file can hold it: a read that returns it took the default.
const QString kMissing = QStringLiteral(u"\uFFFF");
const QString kDefault = QStringLiteral(u"既定値 default ソ");
// What editors that save UTF-8 put first; the reader and writer pass over it.
const QByteArray kMark = QByteArrayLiteral("\xEF\xBB\xBF");
constexpr int kWholeValue = 1 << 20;

struct Input {
    bool fileExists = false;
    int bufferSize = 0;
    QString section;
    QString key;
    QString value;
    QByteArray file;
};

std::optional<Input> parse(const uint8_t* data, size_t size) {
    if (size < 3) {
        return std::nullopt;
    }
    Input in;
    in.fileExists = (data[0] & 1) != 0;
    in.bufferSize = (data[1] | data[2] << 8) - 2;
    QByteArrayView rest(reinterpret_cast<const char*>(data) + 3, static_cast<qsizetype>(size - 3));
    QString* fields[] = {&in.section, &in.key, &in.value};
    for (QString* field : fields) {
        const qsizetype end = rest.indexOf('\0');
        if (end < 0) {
            return std::nullopt;
        }
        *field = QString::fromUtf8(rest.first(end));
        rest = rest.sliced(end + 1);
    }
    in.file = rest.toByteArray();
    return in;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QString trimmedBlanks(QString text) {
    while (!text.isEmpty() && isBlank(text.front())) {
        text.remove(0, 1);
    }
    while (!text.isEmpty() && isBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

// What a reader returns for a stored value: blanks trimmed, then one pair of enclosing quotes.
QString asRead(const QString& stored) {
    QString text = trimmedBlanks(stored);
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') {
        text = text.sliced(1, text.size() - 2);
    }
    return text;
}

// The integer rule on the value as read: blanks, an optional minus, digits, saturating.
int asInt(const QString& value) {
    qsizetype pos = 0;
    while (pos < value.size() && isBlank(value[pos])) {
        ++pos;
    }
    const bool negative = pos < value.size() && value[pos] == u'-';
    pos += negative ? 1 : 0;
    long long magnitude = 0;
    for (; pos < value.size() && value[pos] >= u'0' && value[pos] <= u'9'; ++pos) {
        magnitude = std::min<long long>(magnitude * 10 + (value[pos].unicode() - u'0'),
                                        (long long)INT_MAX + 1);
    }
    if (negative) {
        return static_cast<int>(-magnitude);
    }
    return static_cast<int>(std::min<long long>(magnitude, INT_MAX));
}

bool onlyBlanks(QByteArrayView text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t') {
            return false;
        }
    }
    return true;
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// The longest prefix, in whole characters, of at most maxBytes in code page 932.
QString longestPrefix(const QString& text, qsizetype maxBytes) {
    qsizetype kept = 0;
    qsizetype bytes = 0;
    while (kept < text.size()) {
        const qsizetype units = text[kept].isHighSurrogate() && kept + 1 < text.size() ? 2 : 1;
        const qsizetype length = voxen::shiftJisLength(text.sliced(kept, units));
        if (bytes + length > maxBytes) {
            break;
        }
        bytes += length;
        kept += units;
    }
    return text.first(kept);
}

// Reads the key every way and checks the results against each other; returns the whole value,
// or nothing when the key is missing.
std::optional<QString> checkReads(const voxen::ProfileFile& profile, const Input& in) {
    const QString whole = profile.readString(in.section, in.key, kMissing, kWholeValue);
    const bool missing = whole == kMissing;
    const int low = profile.readInt(in.section, in.key, INT_MIN + 7);
    const int high = profile.readInt(in.section, in.key, 7);
    if (missing || whole.isEmpty()) {
        FUZZ_CHECK(low == INT_MIN + 7 && high == 7);
    } else {
        FUZZ_CHECK(low == asInt(whole) && high == low);
    }

    const QString cut = profile.readString(in.section, in.key, kDefault, in.bufferSize);
    if (in.bufferSize <= 1) {
        FUZZ_CHECK(cut.isEmpty());
    } else if (missing) {
        FUZZ_CHECK(cut == longestPrefix(kDefault, in.bufferSize - 1));
    } else if (whole.contains(QChar(0xFFFD))) {
        // Each character read came from at least as many bytes as it encodes to again.
        FUZZ_CHECK(voxen::shiftJisLength(cut) <= in.bufferSize - 1);
    } else {
        // A well-formed value is cut between characters, as far as the buffer allows.
        FUZZ_CHECK(cut == longestPrefix(whole, in.bufferSize - 1));
    }
    if (missing) {
        return std::nullopt;
    }
    return whole;
}

QByteArray readBytes(const QString& path, bool* exists) {
    QFile file(path);
    *exists = file.open(QIODevice::ReadOnly);
    return *exists ? file.readAll() : QByteArray();
}

QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', pos);
        const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
        lines.append(bytes.sliced(pos, end - pos));
        pos = end;
    }
    return lines;
}

QByteArray lineEndingOf(const QByteArray& bytes) {
    const qsizetype newline = bytes.indexOf('\n');
    if (newline < 0) {
        return "\r\n";
    }
    return newline > 0 && bytes[newline - 1] == '\r' ? "\r\n" : "\n";
}

// The text of a line without its CRs and LF.
QByteArray textOf(QByteArray line) {
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r')) {
        line.chop(1);
    }
    return line;
}

// One value replaced in place, or the key line (after its section header when the section is
// new) inserted; every other line as it was, but the last line may have gained its ending. A
// leading byte order mark stays in front and is no part of the first line.
void checkOtherLinesKept(QByteArray before, QByteArray after, const Input& in) {
    FUZZ_CHECK(after.startsWith(kMark) == before.startsWith(kMark));
    if (before.startsWith(kMark)) {
        before.remove(0, kMark.size());
        after.remove(0, kMark.size());
    }
    const QList<QByteArray> old = linesOf(before);
    const QList<QByteArray> now = linesOf(after);
    const QByteArray value = voxen::toShiftJis(in.value);
    const QByteArray ending = lineEndingOf(before);
    const QByteArray keyLine = voxen::toShiftJis(trimmedBlanks(in.key)) + '=' + value + ending;
    const QByteArray header = '[' + voxen::toShiftJis(trimmedBlanks(in.section)) + ']' + ending;

    qsizetype same = 0;
    while (same < old.size() && same < now.size() && old[same] == now[same]) {
        ++same;
    }
    if (now.size() == old.size()) {
        for (qsizetype i = same + 1; i < old.size(); ++i) {
            FUZZ_CHECK(old[i] == now[i]);
        }
        if (same == old.size()) {
            return;
        }
        const QByteArray oldText = textOf(old[same]);
        const QByteArray newText = textOf(now[same]);
        FUZZ_CHECK(old[same].sliced(oldText.size()) == now[same].sliced(newText.size()));
        FUZZ_CHECK(newText.endsWith(value));
        const QByteArray kept = newText.first(newText.size() - value.size());
        FUZZ_CHECK(oldText.startsWith(kept));
        QByteArray keyPart = kept;
        while (!keyPart.isEmpty() && (keyPart.back() == ' ' || keyPart.back() == '\t')) {
            keyPart.chop(1);
        }
        FUZZ_CHECK(keyPart.endsWith('=') && keyPart.count('=') == 1);
        return;
    }

    qsizetype at = same;
    if (at == old.size() - 1 && !old[at].endsWith('\n') && now[at] == old[at] + ending) {
        ++at;
    }
    const qsizetype inserted = now.size() - old.size();
    FUZZ_CHECK(inserted == 1 || inserted == 2);
    if (inserted == 2) {
        FUZZ_CHECK(now[at] == header);
    }
    FUZZ_CHECK(now[at + inserted - 1] == keyLine);
    for (qsizetype i = at; i < old.size(); ++i) {
        FUZZ_CHECK(old[i] == now[i + inserted]);
    }
    // A key joins its section after the last key there: none follows before the next header.
    for (qsizetype i = at + inserted; inserted == 1 && i < now.size(); ++i) {
        QByteArray text = textOf(now[i]);
        while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t')) {
            text.remove(0, 1);
        }
        if (text.startsWith('[')) {
            if (voxen::fromShiftJis(QByteArrayView(text).sliced(1)).contains(u']')) {
                break;
            }
            continue;
        }
        const qsizetype equals = text.indexOf('=');
        FUZZ_CHECK(text.startsWith(';') || equals < 0 || onlyBlanks(text.first(equals)));
    }
}

// The file behind a byte order mark reads as the file alone, and a write puts into it what it
// puts into the file alone, the mark kept in front.
void checkMarkChangesNothing(const Input& in) {
    QByteArrayView plain = in.file;
    if (plain.startsWith(kMark)) {
        plain = plain.sliced(kMark.size());
    }
    if (plain.startsWith(kMark)) {
        return;  // a second mark is text of the first line
    }
    voxen::MemoryFileStore files;
    const QString plainPath = QStringLiteral("plain.ini");
    const QString markedPath = QStringLiteral("marked.ini");
    files.replace(plainPath, plain);
    files.replace(markedPath, QByteArray(kMark + plain));
    const voxen::ProfileFile alone(plainPath, files);
    const voxen::ProfileFile marked(markedPath, files);
    FUZZ_CHECK(marked.readString(in.section, in.key, kMissing, kWholeValue) ==
               alone.readString(in.section, in.key, kMissing, kWholeValue));
    FUZZ_CHECK(marked.readInt(in.section, in.key, 7) == alone.readInt(in.section, in.key, 7));
    FUZZ_CHECK(marked.writeString(in.section, in.key, in.value) ==
               alone.writeString(in.section, in.key, in.value));
    FUZZ_CHECK(files.read(markedPath).bytes == kMark + files.read(plainPath).bytes);
}

bool writeShouldSucceed(const Input& in) {
    const QString section = trimmedBlanks(in.section);
    const QString key = trimmedBlanks(in.key);
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(in.value)) {
        return false;
    }
    // Names are found again only when code page 932 holds every character.
    const auto representable = [](const QString& name) {
        return voxen::fromShiftJis(voxen::toShiftJis(name)) == name;
    };
    return !section.isEmpty() && !section.contains(u']') && !key.isEmpty() && !key.contains(u'=') &&
           key.front() != u';' && key.front() != u'[' && representable(section) &&
           representable(key);
}

QTemporaryDir& directory() {
    static QTemporaryDir dir;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FUZZ_CHECK(directory().isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<Input> in = parse(data, size);
    if (!in) {
        return -1;  // not worth keeping in the corpus
    }
    const QString path = directory().filePath(QStringLiteral("p.ini"));
    QFile::remove(path);
    if (in->fileExists) {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        FUZZ_CHECK(file.write(in->file) == in->file.size());
    }
    const voxen::ProfileFile profile(path);
    checkReads(profile, *in);
    checkMarkChangesNothing(*in);

    bool existed = false;
    const QByteArray before = readBytes(path, &existed);
    const bool written = profile.writeString(in->section, in->key, in->value);
    FUZZ_CHECK(written == writeShouldSucceed(*in));
    bool exists = false;
    const QByteArray after = readBytes(path, &exists);
    if (!written) {
        FUZZ_CHECK(exists == existed && after == before);
        return 0;
    }
    FUZZ_CHECK(exists);
    checkOtherLinesKept(before, after, *in);
    const std::optional<QString> value = checkReads(profile, *in);
    FUZZ_CHECK(value.has_value());
    FUZZ_CHECK(*value == asRead(voxen::fromShiftJis(voxen::toShiftJis(in->value))));
    FUZZ_CHECK(QDir(directory().path()).entryList(QDir::Files) == QStringList{"p.ini"});
    return 0;
}
