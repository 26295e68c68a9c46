#include "tests/platform/discovery/AvahiTools.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace voxen::avahi_tools {

namespace {

constexpr int kToolBoundMs = 15000;

// Runs a program to its end without the event loop, so that nothing the code under test has
// left to it is done meanwhile.
std::optional<QByteArray> run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kToolBoundMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// avahi-browse -p writes a name's spaces and other such bytes as \DDD, and a dot or a backslash
// with a backslash before it.
QString unescaped(const QString& field) {
    static const QRegularExpression escape(QStringLiteral(R"(\\(\d{3}|.))"));
    QString text;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : escape.globalMatch(field)) {
        text += field.mid(from, match.capturedStart() - from);
        const QString escaped = match.captured(1);
        text += escaped.size() == 3 ? QString(QChar(escaped.toUShort())) : escaped;
        from = match.capturedEnd();
    }
    return text + field.mid(from);
}

TxtRecord parsedTxt(const QString& field) {
    TxtRecord txt;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    for (const QRegularExpressionMatch& entry : quoted.globalMatch(field)) {
        const QByteArray bytes = entry.captured(1).toUtf8();
        const qsizetype equals = bytes.indexOf('=');
        txt.emplace_back(bytes.left(equals), equals < 0 ? QByteArray() : bytes.mid(equals + 1));
    }
    return txt;
}

QString sandbox() {
    return QStringLiteral(VOXEN_AVAHI_SANDBOX);
}

}  // namespace

std::optional<std::vector<Browsed>> browse(const QString& type) {
    const auto output = run(QStringLiteral("avahi-browse"), {QStringLiteral("-rtp"), type});
    if (!output) {
        return std::nullopt;
    }
    // +;interface;protocol;name;type;domain               (seen)
    // =;interface;protocol;name;type;domain;host;address;port;txt   (resolved)
    // -;interface;protocol;name;type;domain               (gone, a goodbye heard)
    std::vector<Browsed> seen;
    for (const QByteArray& line : output->split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u';');
        if (fields.size() < 6) {
            continue;
        }
        const QString name = unescaped(fields[3]);
        std::erase_if(seen, [&](const Browsed& b) { return b.name == name; });
        if (fields[0] == u"=" && fields.size() >= 10) {
            seen.push_back({name, fields[6], fields[7], fields[8].toUShort(),
                            parsedTxt(fields.mid(9).join(u';'))});
        }
    }
    return seen;
}

std::optional<Browsed> findBrowsed(const std::vector<Browsed>& seen, const QString& name) {
    const auto it =
        std::find_if(seen.begin(), seen.end(), [&](const Browsed& b) { return b.name == name; });
    return it == seen.end() ? std::nullopt : std::optional<Browsed>(*it);
}

TxtRecord sortedTxt(TxtRecord txt) {
    std::sort(txt.begin(), txt.end());
    return txt;
}

Publisher::Publisher(const QString& name, const QString& type, quint16 port, const QStringList& txt)
    : m_process(std::make_unique<QProcess>()) {
    m_process->start(QStringLiteral("avahi-publish"),
                     QStringList{QStringLiteral("-s"), name, type, QString::number(port)} + txt);
}

Publisher::~Publisher() {
    kill();
}

bool Publisher::waitEstablished() {
    QByteArray said;
    return QTest::qWaitFor(
        [&] {
            said += m_process->readAllStandardError();
            return said.contains("Established under name");
        },
        kToolBoundMs);
}

void Publisher::kill() {
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        m_process->waitForFinished(kToolBoundMs);
    }
}

bool renameHost(const QString& hostName) {
    return run(QStringLiteral("dbus-send"),
               {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.freedesktop.Avahi"), QStringLiteral("/"),
                QStringLiteral("org.freedesktop.Avahi.Server.SetHostName"),
                QStringLiteral("string:") + hostName})
        .has_value();
}

bool stopDaemon() {
    return run(sandbox(), {QStringLiteral("stop")}).has_value();
}

bool startDaemon() {
    return run(sandbox(), {QStringLiteral("start")}).has_value();
}

std::optional<qint64> daemonPid() {
    QFile file(QStringLiteral("/run/avahi-daemon/pid"));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 pid = file.readAll().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(pid) : std::nullopt;
}

}  // namespace voxen::avahi_tools
