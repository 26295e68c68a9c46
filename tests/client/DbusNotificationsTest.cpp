// The D-Bus notifications against a stand-in notification server on a bus of the test's own, so
// the exact call a desktop's server receives is read back, and nothing reaches the user's desktop.
#include "platform/desktop/DbusNotifications.h"
#include "tests/support/Printers.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace voxen {
namespace {

constexpr int kWaitMs = 5000;

// No service directories, so no notification daemon installed on the machine is started for a
// name nobody owns.
constexpr char kBusConfig[] = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// A session bus daemon of the test's own, ended with the test.
class PrivateBus {
public:
    // Empty when the daemon cannot be started.
    QString start() {
        QFile config(m_directory.filePath(u"bus.conf"_qs));
        if (!config.open(QIODevice::WriteOnly) ||
            config.write(QString::fromLatin1(kBusConfig).arg(m_directory.path()).toUtf8()) < 0) {
            return {};
        }
        config.close();
        m_daemon.start(u"dbus-daemon"_qs, {u"--config-file="_qs + config.fileName(), u"--nofork"_qs,
                                           u"--print-address"_qs});
        QByteArray printed;
        QElapsedTimer waited;
        waited.start();
        while (!printed.contains('\n') && waited.elapsed() < kWaitMs &&
               m_daemon.state() != QProcess::NotRunning) {
            m_daemon.waitForReadyRead(100);
            printed += m_daemon.readAllStandardOutput();
        }
        return QString::fromUtf8(printed).trimmed();
    }

    ~PrivateBus() {
        m_daemon.kill();
        m_daemon.waitForFinished(kWaitMs);
    }

private:
    QTemporaryDir m_directory;
    QProcess m_daemon;
};

struct ReceivedCall {
    QString member;
    QString signature;
    QVariantList arguments;
};

// Answers as a desktop's notification server would and keeps every call it received.
class FakeNotificationServer final : public QDBusVirtualObject {
public:
    explicit FakeNotificationServer(QStringList capabilities)
        : m_capabilities(std::move(capabilities)) {}

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls.push_back({message.member(), message.signature(), message.arguments()});
        if (message.member() == u"GetCapabilities") {
            connection.send(message.createReply(QVariant(m_capabilities)));
        } else {
            connection.send(message.createReply(QVariant(static_cast<uint>(calls.size()))));
        }
        return true;
    }

    std::vector<ReceivedCall> calls;

private:
    QStringList m_capabilities;
};

// Warnings and errors Qt reports while it lives.
class ReportedProblems {
public:
    ReportedProblems() {
        all().clear();
        s_previous = qInstallMessageHandler(&ReportedProblems::record);
    }
    ~ReportedProblems() { qInstallMessageHandler(s_previous); }
    static QStringList& all() {
        static QStringList problems;
        return problems;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            all().append(text);
        }
        if (s_previous != nullptr) {
            s_previous(type, context, text);
        }
    }
    static inline QtMessageHandler s_previous = nullptr;
};

const NotificationSender kSender{u"Vxc"_qs, u"voxen-client"_qs, u"voxen-client"_qs};

class DbusNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(u"dbus-daemon"_qs).isEmpty()) {
            GTEST_SKIP() << "dbus-daemon is not installed: the notifications are not tried";
        }
        const QString address = m_bus.start();
        ASSERT_FALSE(address.isEmpty()) << "dbus-daemon gave no address";
        m_client = QDBusConnection::connectToBus(address, u"notify-client"_qs);
        m_serverSide = QDBusConnection::connectToBus(address, u"notify-server"_qs);
        ASSERT_TRUE(m_client.isConnected());
        ASSERT_TRUE(m_serverSide.isConnected());
    }

    void TearDown() override {
        QDBusConnection::disconnectFromBus(u"notify-client"_qs);
        QDBusConnection::disconnectFromBus(u"notify-server"_qs);
    }

    void runServer(FakeNotificationServer& server) {
        ASSERT_TRUE(
            m_serverSide.registerVirtualObject(u"/org/freedesktop/Notifications"_qs, &server));
        ASSERT_TRUE(m_serverSide.registerService(u"org.freedesktop.Notifications"_qs));
    }

    static bool waitForCalls(const FakeNotificationServer& server, std::size_t count) {
        return QTest::qWaitFor([&] { return server.calls.size() >= count; }, kWaitMs);
    }

    PrivateBus m_bus;
    QDBusConnection m_client{u"none"_qs};
    QDBusConnection m_serverSide{u"none"_qs};
};

QVariantMap hintsOf(const ReceivedCall& call) {
    return qdbus_cast<QVariantMap>(call.arguments.at(6).value<QDBusArgument>());
}

struct MarkupCase {
    QStringList capabilities;
    QString body;
};

TEST_F(DbusNotificationsTest, TheServerReceivesOneNotifyWithTheBodyAsItsMarkupNeeds) {
    const QString line = u"10:18   Hanako >>> a<b> & c >>> Taro"_qs;
    const MarkupCase cases[] = {
        {{u"body"_qs, u"body-markup"_qs},
         u"10:18   Hanako &gt;&gt;&gt; a&lt;b&gt; &amp; c &gt;&gt;&gt; Taro"_qs},
        {{u"body"_qs, u"actions"_qs}, line},
    };
    for (const MarkupCase& c : cases) {
        FakeNotificationServer server(c.capabilities);
        runServer(server);
        DbusNotifications notifications([this] { return m_client; }, kSender);
        QElapsedTimer returned;
        returned.start();
        ASSERT_TRUE(notifications.show(u"Voxen - Client"_qs, line, NotificationPlace::New));
        // The server answers on this thread, so a call that waited for it would hang here until
        // D-Bus gave up after 25 s.
        EXPECT_LT(returned.elapsed(), 2000);
        ASSERT_TRUE(waitForCalls(server, 2)) << c.capabilities.join(u' ').toStdString();
        ASSERT_EQ(server.calls.size(), 2u);
        EXPECT_EQ(server.calls[0].member, u"GetCapabilities");
        const ReceivedCall& notify = server.calls[1];
        EXPECT_EQ(notify.member, u"Notify");
        ASSERT_EQ(notify.signature, u"susssasa{sv}i");
        EXPECT_EQ(notify.arguments.at(0).toString(), u"Vxc");
        EXPECT_EQ(notify.arguments.at(1).toUInt(), 0u);
        EXPECT_EQ(notify.arguments.at(2).toString(), u"voxen-client");
        EXPECT_EQ(notify.arguments.at(3).toString(), u"Voxen - Client");
        EXPECT_EQ(notify.arguments.at(4).toString(), c.body);
        EXPECT_EQ(notify.arguments.at(5).toStringList(), QStringList());
        EXPECT_EQ(hintsOf(notify), (QVariantMap{{u"desktop-entry"_qs, u"voxen-client"_qs},
                                                {u"category"_qs, u"im.received"_qs}}));
        EXPECT_EQ(notify.arguments.at(7).toInt(), -1);
        m_serverSide.unregisterService(u"org.freedesktop.Notifications"_qs);
        m_serverSide.unregisterObject(u"/org/freedesktop/Notifications"_qs);
    }
}

TEST_F(DbusNotificationsTest, WithoutAServerNothingIsShownNorReportedAndALaterServerGetsTheNext) {
    const ReportedProblems problems;
    DbusNotifications notifications([this] { return m_client; }, kSender);
    EXPECT_TRUE(notifications.show(u"Voxen - Client"_qs, u"unseen"_qs, NotificationPlace::New));
    // The bus answers in order, so once this returns the unanswerable question has been refused.
    const QDBusMessage ping = m_client.call(
        QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_qs, u"/org/freedesktop/DBus"_qs,
                                       u"org.freedesktop.DBus.Peer"_qs, u"Ping"_qs));
    ASSERT_EQ(ping.type(), QDBusMessage::ReplyMessage) << ping.errorMessage().toStdString();
    QCoreApplication::processEvents();

    FakeNotificationServer server({u"body"_qs});
    runServer(server);
    EXPECT_TRUE(notifications.show(u"Voxen - Client"_qs, u"seen"_qs, NotificationPlace::New));
    ASSERT_TRUE(waitForCalls(server, 2));
    ASSERT_EQ(server.calls.size(), 2u);
    EXPECT_EQ(server.calls[1].arguments.at(4).toString(), u"seen");
    EXPECT_EQ(ReportedProblems::all(), QStringList());
}

// The Notify calls the server received, as (replaces_id, body).
std::vector<std::pair<uint, QString>> notifiesOf(const FakeNotificationServer& server) {
    std::vector<std::pair<uint, QString>> notifies;
    for (const ReceivedCall& call : server.calls) {
        if (call.member == u"Notify") {
            notifies.emplace_back(call.arguments.at(1).toUInt(), call.arguments.at(4).toString());
        }
    }
    return notifies;
}

TEST_F(DbusNotificationsTest, AReplacementCarriesTheNumberTheServerGaveTheLastNotification) {
    FakeNotificationServer server({u"body"_qs});
    runServer(server);
    DbusNotifications notifications([this] { return m_client; }, kSender);
    using enum NotificationPlace;
    // The server numbers each answer by the calls it has received: the first Notify is 2.
    ASSERT_TRUE(notifications.show(u"Voxen - Client"_qs, u"a"_qs, New));
    ASSERT_TRUE(waitForCalls(server, 2));
    ASSERT_TRUE(notifications.show(u"Voxen - Client"_qs, u"b"_qs, ReplacesLast));
    ASSERT_TRUE(waitForCalls(server, 4));
    ASSERT_TRUE(notifications.show(u"Voxen - Client"_qs, u"c"_qs, ReplacesLast));
    ASSERT_TRUE(waitForCalls(server, 6));
    ASSERT_TRUE(notifications.show(u"Voxen - Client"_qs, u"d"_qs, New));
    ASSERT_TRUE(waitForCalls(server, 8));
    EXPECT_EQ(notifiesOf(server), (std::vector<std::pair<uint, QString>>{
                                      {0, u"a"_qs}, {2, u"b"_qs}, {4, u"c"_qs}, {0, u"d"_qs}}));
}

TEST_F(DbusNotificationsTest, ABurstSendsOneCallAtATimeWithTheNewestTextOfWhatWaited) {
    FakeNotificationServer server({u"body"_qs});
    runServer(server);
    DbusNotifications notifications([this] { return m_client; }, kSender);
    using enum NotificationPlace;
    // All before the first answer: "a" goes out at once, "b" to "y" wait and only "z" is sent,
    // still as the replacement of "a", once the server has numbered it.
    ASSERT_TRUE(notifications.show(u"Voxen - Client"_qs, u"a"_qs, New));
    for (char16_t c = u'b'; c <= u'z'; ++c) {
        ASSERT_TRUE(notifications.show(u"Voxen - Client"_qs, QString(QChar(c)), ReplacesLast));
    }
    ASSERT_TRUE(waitForCalls(server, 4));
    // A later new one shows that nothing else was sent in between.
    ASSERT_TRUE(notifications.show(u"Voxen - Client"_qs, u"next"_qs, New));
    ASSERT_TRUE(waitForCalls(server, 6));
    EXPECT_EQ(notifiesOf(server),
              (std::vector<std::pair<uint, QString>>{{0, u"a"_qs}, {2, u"z"_qs}, {0, u"next"_qs}}));
}

TEST(DbusNotifications, WithoutABusNothingIsTried) {
    const QDBusConnection none =
        QDBusConnection::connectToBus(u"unix:path=/nonexistent/voxen-bus"_qs, u"notify-none"_qs);
    ASSERT_FALSE(none.isConnected());
    DbusNotifications notifications([&none] { return none; }, kSender);
    EXPECT_FALSE(notifications.show(u"Voxen - Client"_qs, u"10:18 x"_qs, NotificationPlace::New));
    QDBusConnection::disconnectFromBus(u"notify-none"_qs);
}

}  // namespace
}  // namespace voxen
