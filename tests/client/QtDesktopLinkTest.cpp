// Links through the real desktop path of an X session: Qt hands the address to the desktop's
// opener as one argument and no shell ever reads it. A stand-in xdg-open on PATH records what it
// was given. Runs under xvfb-run on the xcb platform.
#include "platform/desktop/QtDesktopEdges.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace voxen {
namespace {

constexpr int kWaitMs = 10000;

class QtDesktopLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != u"xcb") {
            GTEST_SKIP() << "needs an X display (xcb); runs under xvfb-run through ctest";
        }
        ASSERT_TRUE(m_bin.isValid() && m_work.isValid());
        const QString opener = m_bin.filePath(u"xdg-open"_qs);
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Each argument on a line of its own, never evaluated.
        script.write(
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$VOXEN_OPENED\".part\n"
            "mv \"$VOXEN_OPENED\".part \"$VOXEN_OPENED\"\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_oldPath);
        qputenv("VOXEN_OPENED", QFile::encodeName(record()));
        m_oldDirectory = QDir::currentPath();
        QDir::setCurrent(m_work.path());
    }
    void TearDown() override {
        if (!m_oldDirectory.isEmpty()) {
            QDir::setCurrent(m_oldDirectory);
            qputenv("PATH", m_oldPath);
        }
    }

    QString record() const { return m_bin.filePath(u"opened"_qs); }
    // The opener's arguments, once it has run.
    QStringList openedWith() const {
        if (!QTest::qWaitFor([this] { return QFile::exists(record()); }, kWaitMs)) {
            return {};
        }
        QFile file(record());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        lines.removeLast();
        QFile::remove(record());
        return lines;
    }

    QTemporaryDir m_bin;
    QTemporaryDir m_work;  // the current directory: a shell would leave its files here
    QByteArray m_oldPath;
    QString m_oldDirectory;
    QtDesktopEdges m_edges;
};

TEST_F(QtDesktopLinkTest, AnAddressThatLooksLikeShellCodeOpensAsOneUrlAndRunsNothing) {
    for (const QString& text : {u"http://a/$(touch${IFS}x)"_qs, u"http://a/;touch$IFS'y';"_qs}) {
        SCOPED_TRACE(text.toStdString());
        const QUrl url(text, QUrl::TolerantMode);
        ASSERT_FALSE(url.isLocalFile());
        EXPECT_TRUE(m_edges.open(url));
        EXPECT_EQ(openedWith(), (QStringList{u"1"_qs, QString::fromLatin1(url.toEncoded())}));
    }
    // Give a stray shell its time before looking for what it would have made.
    QTest::qWait(200);
    EXPECT_EQ(QDir(m_work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{});
}

}  // namespace
}  // namespace voxen
