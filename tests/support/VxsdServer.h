#pragma once

#include "tests/support/EventPump.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

namespace voxen::testing {

// A Vxsd process in a directory of its own with a given "Vxs.ini". Its standard output is read
// by the pump, so a burst of log lines never blocks it; its standard error goes to a file.
// Unless the file sets Announce, the server stays off the local network (Announce=0), so that
// a test neither shows on a desktop's network nor depends on what the machine's bus holds.
class VxsdServer final : public Pollable {
public:
    VxsdServer(EventPump& pump, const QByteArray& ini);
    ~VxsdServer();
    VxsdServer(const VxsdServer&) = delete;
    VxsdServer& operator=(const VxsdServer&) = delete;

    // Starts it and waits for "Voxen - Server <ip>:<port>"; false when that does not come.
    bool start(int limitMs = 5000);
    quint16 port() const { return m_port; }
    pid_t pid() const { return m_pid; }
    QString directory() const { return m_dir.path(); }
    QString firstLine() const { return m_firstLine; }

    // Still running; once it is not, exitDescription() says how it ended.
    bool isRunning();
    QString exitDescription() const { return m_exit; }
    // SIGTERM, as an operator or a service manager would stop it.
    void terminate();
    // Its exit status once it has ended; -1 when it does not end within the bound or was killed.
    int waitForExit(int limitMs = 5000);
    QByteArray standardError() const;

    // Its output lines after the first, as UTF-8 text.
    const QStringList& logLines() const { return m_lines; }
    // Lines containing the text.
    int countLines(const QString& text) const;
    bool waitForLines(const QString& text, int count, int limitMs);
    // Everything it printed, for failure messages.
    QString output() const;

    // From /proc: VmRSS in KiB and the number of open descriptors; -1 when unreadable.
    qint64 residentKiB() const;
    int openDescriptors() const;

    int pollFd() const override { return m_stdout; }
    short pollEvents() const override;
    void onPollReady(short revents) override;

private:
    void readOutput();

    EventPump& m_pump;
    QTemporaryDir m_dir;
    pid_t m_pid = -1;
    int m_stdout = -1;
    QByteArray m_partialLine;
    QStringList m_lines;
    QString m_firstLine;
    quint16 m_port = 0;
    QString m_exit;
    int m_exitStatus = -1;
};

}  // namespace voxen::testing
