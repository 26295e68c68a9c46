// The program directory turned read-only in the middle of a session: every command that would
// store a setting says that it could not and changes nothing, the conversation log fails
// silently, and the client goes on working.
#include "client/window/ParticipantListWindow.h"
#include "tests/client_fault/ScriptedSession.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace voxen::testing {
namespace {

const QString kSaveFailed = u"*** 設定を保存できませんでした ***"_qs;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Root writes into a read-only directory; a file size limit of 0 stops root as well.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(const QString& path) : m_path(path) {
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnlyDirectory() {
        QFile::setPermissions(
            m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

    bool ok() const { return m_limit.ok(); }

private:
    QString m_path;
    FileSizeLimit m_limit{0};
};

// What a command could change that the user sees or finds in the directory.
struct Sides {
    QStringList files;
    QByteArray settings;
    QByteArray log;
    QString title;
    bool listVisible = false;
    bool listOnTop = false;
    bool operator==(const Sides&) const = default;
};

class UnwritableDirectory : public ScriptedSession {
protected:
    Sides sides() const {
        const QDir directory(dir.path());
        const ParticipantListWindow& list = *client->window().listWindow();
        return {directory.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                bytesOf(directory.filePath(u"vxc.ini"_qs)),
                bytesOf(directory.filePath(u"2026.12.24.txt"_qs)),
                client->window().windowTitle(),
                list.isVisible(),
                list.windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
    }
    void ctrl(Qt::Key key) { QTest::keyClick(client->window().input(), key, Qt::ControlModifier); }
};

TEST_F(UnwritableDirectory, EveryStoringCommandSaysItCouldNotAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(
        sendAndWait("\r\ncom;2;127.0.0.3;Hanako\r\n\r\ncom;3;127.0.0.4;Jiro\r\n"));
    client->type(u"/fixed 2"_qs);
    ASSERT_EQ(client->lastLine(), u"プライベートメッセージをソケット2で固定しました"_qs);

    const struct {
        const char* what;
        std::function<void()> act;
    } commands[] = {
        {"/flash", [&] { client->type(u"/flash"_qs); }},
        {"/hint", [&] { client->type(u"/hint"_qs); }},
        {"/timeshow", [&] { client->type(u"/timeshow"_qs); }},
        {"/front", [&] { client->type(u"/front"_qs); }},
        {"/list", [&] { client->type(u"/list"_qs); }},
        {"/color", [&] { client->type(u"/color 3"_qs); }},
        {"/fixed 3", [&] { client->type(u"/fixed 3"_qs); }},
        {"/fixed", [&] { client->type(u"/fixed"_qs); }},
        {"Ctrl+3", [&] { ctrl(Qt::Key_3); }},
        {"Ctrl+N", [&] { ctrl(Qt::Key_N); }},
    };
    ReadOnlyDirectory readOnly(dir.path());
    ASSERT_TRUE(readOnly.ok());
    for (const auto& command : commands) {
        SCOPED_TRACE(command.what);
        const Sides before = sides();
        const qsizetype shown = client->lines().size();
        command.act();
        EXPECT_EQ(client->lines().mid(shown), QStringList{kSaveFailed});
        EXPECT_EQ(sides(), before);
    }

    // Time stamps are still shown and the line is not logged.
    const Sides before = sides();
    ASSERT_NO_FATAL_FAILURE(sendAndWait("\r\n12:05     Hanako > still here\r\n"));
    EXPECT_EQ(client->lastLine(), u"12:05     Hanako > still here"_qs);
    EXPECT_EQ(sides(), before);

    // The connection ends all the same; the stored target could not be cleared and is told so.
    qsizetype shown = client->lines().size();
    client->type(u"/disconnect"_qs);
    EXPECT_EQ(client->state(), SocketState::Closed);
    EXPECT_EQ(client->lines().mid(shown, 2),
              (QStringList{u"*** 切断しました ***"_qs, kSaveFailed}));
    EXPECT_EQ(sides().settings, before.settings);

    // The connect command still connects, with the name entered.
    shown = client->lines().size();
    client->type(server.connectLine(u"Jiro"_qs));
    EXPECT_EQ(client->lines().value(shown), kSaveFailed);
    ASSERT_TRUE(waitUntil([&] {
        return server.connections() == 2 && server.received() == "com;127.0.0.2;Jiro";
    })) << server.received().toStdString();
    client->window().close();
    EXPECT_EQ(sides().settings, before.settings);
    EXPECT_EQ(sides().files, before.files);
}

}  // namespace
}  // namespace voxen::testing
