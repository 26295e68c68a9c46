#include "tests/e2e/RawClient.h"

#include <QRegularExpression>
#include <QString>

namespace voxen::testing {

RawClient::RawClient(EventPump& pump) : m_pump(pump), m_client(pump) {
    m_client.onBytes = [this](QByteArrayView bytes) { m_received.append(bytes); };
}

bool RawClient::waitFor(const QByteArray& needle, int limitMs) {
    return m_pump.runUntil([&] { return m_received.contains(needle); }, limitMs);
}

bool RawClient::waitForDisconnect(int limitMs) {
    return m_pump.runUntil([this] { return m_client.ended(); }, limitMs);
}

QByteArray RawClient::receivedWithoutStamps() const {
    static const QRegularExpression stamp(QStringLiteral("(\r\n|syst;|pri;)\\d\\d:\\d\\d "));
    QString text = QString::fromLatin1(m_received);
    text.replace(stamp, QStringLiteral("\\1HH:MM "));
    return text.toLatin1();
}

}  // namespace voxen::testing
