// "/log" and "/log " + name over a temporary program folder and a desktop that only records.
#include "client/links/LogOpener.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "tests/client/FakeYesNoQuestion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace voxen::testing {
namespace {

QString question(const char* code, const char16_t* message) {
    return u"Error("_qs + QLatin1String(code) + u"):"_qs + QString::fromUtf16(message) +
           u"\r\nカレントフォルダを開きますか？"_qs;
}

// root/prog is the program's folder; root/up.txt lies beside it.
class LogOpenerTest : public ::testing::Test {
protected:
    LogOpenerTest() {
        QDir(m_root.path()).mkpath(u"prog/sub"_qs);
        for (const QString& name : {u"prog/2000.03.07.txt"_qs, u"prog/a#b?c%d.txt"_qs,
                                    u"prog/sub/x.txt"_qs, u"prog/abs.txt"_qs, u"up.txt"_qs}) {
            QFile file(m_root.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
    }

    QString program() const { return m_root.filePath(u"prog"_qs); }
    QString inRoot(const QString& name) const {
        return QFileInfo(m_root.filePath(name)).canonicalFilePath();
    }
    // The file a recorded URL names, resolved.
    static QString named(const QUrl& url) {
        EXPECT_TRUE(url.isLocalFile()) << url.toString().toStdString();
        return QFileInfo(url.toLocalFile()).canonicalFilePath();
    }

    QTemporaryDir m_root;
    FakeDesktopEdges desktop;
    FakeYesNoQuestion asked;
    LogOpener opener{program(), desktop, asked};
};

TEST_F(LogOpenerTest, ANamedLogOpensAsALocalFileWithItsNameTakenLiterally) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"2000.03.07", u"prog/2000.03.07.txt"},
        {u"a#b?c%d", u"prog/a#b?c%d.txt"},
        {u"sub/x", u"prog/sub/x.txt"},
        {u"sub/../2000.03.07", u"prog/2000.03.07.txt"},
        {u"/abs", u"prog/abs.txt"},  // stays inside the folder
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        desktop.opened.clear();
        opener.openNamed(QString::fromUtf16(name));
        ASSERT_EQ(desktop.opened.size(), 1U);
        EXPECT_EQ(named(desktop.opened.front()), inRoot(QString::fromUtf16(file)));
        EXPECT_TRUE(asked.texts.isEmpty());
    }
    opener.openNamed(u"a#b?c%d");
    EXPECT_EQ(desktop.opened.back().toLocalFile(), program() + u"/a#b?c%d.txt"_qs)
        << "no fragment, no query, no percent decoding";
}

struct FailureCase {
    const char16_t* name;
    const char16_t* refused;  // the file the desktop is given but does not take; null for none
    bool answer;
    QString question;
};

TEST_F(LogOpenerTest, AFailureAsksWhetherToOpenTheFolderInstead) {
    const FailureCase cases[] = {
        {u"nosuchday", nullptr, true, question("2", u"ファイルが見つかりません")},
        {u"nosuchday", nullptr, false, question("2", u"ファイルが見つかりません")},
        {u"up", nullptr, true, question("2", u"ファイルが見つかりません")},
        {u"../up", nullptr, true, question("2", u"ファイルが見つかりません")},
        {u"nosuchdir/x", nullptr, true, question("3", u"パスが見つかりません")},
        {u"2000.03.07.txt/x", nullptr, false, question("3", u"パスが見つかりません")},
        {u"", nullptr, true, question("-1", u"ファイルが指定されてません")},
        {u"2000.03.07", u"/2000.03.07.txt", true, question("31", u"原因不明のエラーです。")},
        {u"2000.03.07", u"/2000.03.07.txt", false, question("31", u"原因不明のエラーです。")},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString() + (c.answer ? " yes" : " no"));
        FakeDesktopEdges refusing;
        refusing.openSucceeds = c.refused == nullptr;
        FakeYesNoQuestion answering;
        answering.answer = c.answer;
        LogOpener(program(), refusing, answering).openNamed(QString::fromUtf16(c.name));
        EXPECT_EQ(answering.titles, QStringList{u"/log Command"_qs});
        EXPECT_EQ(answering.texts, QStringList{c.question});
        std::vector<QUrl> expected;
        if (c.refused != nullptr) {
            expected.push_back(QUrl::fromLocalFile(program() + QString::fromUtf16(c.refused)));
        }
        if (c.answer) {
            expected.push_back(QUrl::fromLocalFile(program()));
        }
        EXPECT_EQ(refusing.opened, expected);
    }
}

TEST_F(LogOpenerTest, OnlyARegularFileThatReallyLiesInsideTheFolderOpens) {
    const QDir prog(program());
    ASSERT_TRUE(QFile::link(m_root.filePath(u"up.txt"_qs), prog.filePath(u"out.txt"_qs)));
    ASSERT_TRUE(QFile::link(u"/dev/null"_qs, prog.filePath(u"null.txt"_qs)));
    ASSERT_TRUE(QFile::link(u"../prog/2000.03.07.txt"_qs, prog.filePath(u"in.txt"_qs)));
    ASSERT_TRUE(prog.mkdir(u"folder.txt"_qs));
    ASSERT_EQ(mkfifo(QFile::encodeName(prog.filePath(u"pipe.txt"_qs)).constData(), 0600), 0);
    for (const char16_t* name : {u"out", u"null", u"folder", u"pipe", u"sub/../../up"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        FakeDesktopEdges refusing;
        FakeYesNoQuestion answering;
        LogOpener(program(), refusing, answering).openNamed(QString::fromUtf16(name));
        EXPECT_EQ(answering.texts, QStringList{question("2", u"ファイルが見つかりません")});
        EXPECT_EQ(refusing.opened, std::vector<QUrl>{});
    }

    opener.openNamed(u"in");
    ASSERT_EQ(desktop.opened.size(), 1U) << "a link that stays inside is followed";
    EXPECT_EQ(named(desktop.opened.front()), inRoot(u"prog/2000.03.07.txt"_qs));
    // The folder itself may be reached through a link.
    ASSERT_TRUE(QFile::link(program(), m_root.filePath(u"linked"_qs)));
    LogOpener(m_root.filePath(u"linked"_qs), desktop, asked).openNamed(u"2000.03.07");
    ASSERT_EQ(desktop.opened.size(), 2U);
    EXPECT_EQ(named(desktop.opened.back()), inRoot(u"prog/2000.03.07.txt"_qs));
    EXPECT_TRUE(asked.texts.isEmpty());
}

TEST_F(LogOpenerTest, TheFolderOpensWithoutAnyQuestion) {
    desktop.openSucceeds = false;
    opener.openFolder();
    ASSERT_EQ(desktop.opened.size(), 1U);
    EXPECT_EQ(desktop.opened.front(), QUrl::fromLocalFile(program()));
    EXPECT_TRUE(asked.texts.isEmpty());
}

}  // namespace
}  // namespace voxen::testing
