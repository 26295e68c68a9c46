#include "tests/e2e/VxsdProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace voxen::testing {

VxsdProcess::VxsdProcess(const QByteArray& ini) {
    QFile file(m_dir.filePath(QStringLiteral("Vxs.ini")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(ini);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VOXEN_HOME"), m_dir.path());
    m_process.setProcessEnvironment(env);
    m_process.setProgram(QStringLiteral(VXSD_PATH));
}

VxsdProcess::~VxsdProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool VxsdProcess::start() {
    m_process.start();
    if (!m_process.waitForStarted(5000) || !waitForOutput(QStringLiteral("\n"))) {
        return false;
    }
    m_firstLine = m_output.section(u'\n', 0, 0);
    m_port = static_cast<quint16>(m_firstLine.section(u':', -1).toUInt());
    return m_port != 0;
}

bool VxsdProcess::waitForOutput(const QString& text, int timeoutMs) {
    return QTest::qWaitFor(
               [&] {
                   m_output += QString::fromUtf8(m_process.readAllStandardOutput());
                   return m_output.contains(text) || m_process.state() == QProcess::NotRunning;
               },
               timeoutMs) &&
           m_output.contains(text);
}

void VxsdProcess::terminate() {
    m_process.terminate();
}

int VxsdProcess::waitForExit(int timeoutMs) {
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs)) {
        return -1;
    }
    m_output += QString::fromUtf8(m_process.readAllStandardOutput());
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

bool RawClient::connectTo(quint16 port, int timeoutMs) {
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    return m_socket.waitForConnected(timeoutMs);
}

void RawClient::send(const QByteArray& bytes) {
    m_socket.write(bytes);
    m_socket.flush();
}

bool RawClient::waitFor(const QByteArray& needle, int timeoutMs) {
    return QTest::qWaitFor(
        [&] {
            m_received += m_socket.readAll();
            return m_received.contains(needle);
        },
        timeoutMs);
}

bool RawClient::waitForDisconnect(int timeoutMs) {
    return QTest::qWaitFor(
        [&] {
            m_received += m_socket.readAll();
            return m_socket.state() == QAbstractSocket::UnconnectedState;
        },
        timeoutMs);
}

QByteArray RawClient::receivedWithoutStamps() const {
    static const QRegularExpression stamp(QStringLiteral("(\r\n|syst;|pri;)\\d\\d:\\d\\d "));
    QString text = QString::fromLatin1(m_received);
    text.replace(stamp, QStringLiteral("\\1HH:MM "));
    return text.toLatin1();
}

}  // namespace voxen::testing
