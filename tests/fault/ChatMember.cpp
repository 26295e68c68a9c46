#include "tests/fault/ChatMember.h"

namespace voxen::fault {

using namespace Qt::StringLiterals;

namespace {

constexpr int kNumberDigits = 7;

// The number in a line of this sender's form, -1 when the text is not one.
qint64 lineNumber(QByteArrayView name, QByteArrayView text) {
    if (text.size() != name.size() + 1 + kNumberDigits || !text.startsWith(name) ||
        text[name.size()] != '#') {
        return -1;
    }
    bool ok = false;
    const qint64 n = text.sliced(name.size() + 1).toLongLong(&ok);
    return ok ? n : -1;
}

QString show(QByteArrayView bytes) {
    return QString::fromLatin1(bytes.toByteArray().toPercentEncoding(" #:;>"));
}

}  // namespace

QByteArray chatLine(QByteArrayView name, qint64 number) {
    return name.toByteArray() + '#' + QByteArray::number(number).rightJustified(kNumberDigits, '0');
}

ChatMember::ChatMember(EventPump& pump, QByteArray address, QByteArray name)
    : m_pump(pump), m_client(pump), m_address(std::move(address)), m_name(std::move(name)) {
    m_client.onFrame = [this](const QByteArray& body) { take(body); };
}

bool ChatMember::join(quint16 port, int limitMs) {
    return joinWithoutReading(port, limitMs) &&
           m_pump.runUntil([this] { return m_slot != 0 || m_client.ended(); }, limitMs) &&
           m_slot != 0;
}

bool ChatMember::joinWithoutReading(quint16 port, int limitMs) {
    if (!m_client.connectTo(port, limitMs)) {
        return false;
    }
    m_client.send(QByteArray("com;" + m_address + ';' + m_name));
    return true;
}

void ChatMember::chat(int messages, int lines, int privateTo, int publicEvery) {
    m_remaining = messages;
    m_lines = lines;
    m_privateTo = privateTo;
    m_publicEvery = qMax(1, publicEvery);
    if (!m_inFlight) {
        sendNext();
    }
}

void ChatMember::sendNext() {
    if (m_remaining <= 0 || m_client.ended()) {
        return;
    }
    const bool isPrivate = m_privateTo > 0 && m_messagesSent % m_publicEvery != 0;
    qint64& counter = isPrivate ? m_privateSent : m_publicSent;
    QByteArray message =
        isPrivate ? QByteArray("pri;" + QByteArray::number(m_privateTo) + ';') : "mes;";
    for (int i = 0; i < m_lines; ++i) {
        if (i > 0) {
            message += "\r\n";
        }
        message += chatLine(m_name, counter++);
    }
    m_awaited = counter - 1;
    m_inFlight = true;
    m_inFlightPrivate = isPrivate;
    --m_remaining;
    ++m_messagesSent;
    m_client.send(message);
}

void ChatMember::fault(const QString& what) {
    m_faults.append(what);
}

void ChatMember::take(const QByteArray& body) {
    if (body.startsWith("syst;")) {
        if (const auto notice = parseNotice(body)) {
            m_notices.append(*notice);
        } else {
            fault(u"not a notice: "_s + show(body));
        }
    } else if (body.startsWith("com;")) {
        if (const auto entry = parseRoster(body)) {
            m_roster.append(*entry);
            if (m_slot == 0 && entry->address == m_address && entry->name == m_name) {
                m_slot = entry->slot;
            }
        } else {
            fault(u"not a roster entry: "_s + show(body));
        }
    } else if (body.startsWith("max;")) {
        // The length limit comes with the roster.
    } else if (body.startsWith("pri;")) {
        if (const auto line = parsePrivate(body)) {
            takePrivate(*line);
        } else {
            fault(u"not a private line: "_s + show(body));
        }
    } else if (const auto line = parsePublic(body)) {
        takePublic(*line);
    } else {
        fault(u"not a server frame: "_s + show(body));
    }
    if (onFrame) {
        onFrame(body);
    }
}

void ChatMember::takePublic(const PublicLine& line) {
    qint64& next = m_nextPublic[line.sender];
    const qint64 got = lineNumber(line.sender, line.text);
    if (got != next) {
        fault(u"public from "_s + show(line.sender) + u": expected "_s +
              show(chatLine(line.sender, next)) + u", got "_s + show(line.text));
    }
    next = qMax(next, got) + 1;
    if (line.sender == m_name && m_inFlight && !m_inFlightPrivate && got == m_awaited) {
        m_inFlight = false;
        sendNext();
    }
}

void ChatMember::takePrivate(const PrivateLine& line) {
    const bool echo = line.sender == m_name;
    qint64& next = echo ? m_nextEcho : m_nextPrivate[line.sender];
    const qint64 got = lineNumber(line.sender, line.text);
    if (got != next) {
        fault(u"private from "_s + show(line.sender) + u": expected "_s +
              show(chatLine(line.sender, next)) + u", got "_s + show(line.text));
    }
    next = qMax(next, got) + 1;
    if (echo && m_inFlight && m_inFlightPrivate && got == m_awaited) {
        m_inFlight = false;
        sendNext();
    }
}

QString faultsOf(const QList<ChatMember*>& members, int limit) {
    QStringList out;
    int total = 0;
    for (const ChatMember* m : members) {
        for (const QString& f : m->faults()) {
            if (++total <= limit) {
                out.append(QString::fromLatin1(m->name()) + u": "_s + f);
            }
        }
    }
    if (total > limit) {
        out.append(QString::number(total - limit) + u" more"_s);
    }
    return out.join(u'\n');
}

}  // namespace voxen::fault
