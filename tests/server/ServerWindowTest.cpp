#include "common/ProfileFile.h"
#include "platform/QtSocketEndpoint.h"
#include "platform/time/Clock.h"
#include "platform/time/QtTimer.h"
#include "platform/ui/FakeTrayIcon.h"
#include "platform/ui/Twips.h"
#include "server/ChatServer.h"
#include "server/window/MessageBox.h"
#include "server/window/ServerWindow.h"
#include "tests/server/ServerWindowFixture.h"
#include "tests/support/ModalWatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace voxen {
using namespace Qt::StringLiterals;
using testing::clickButton;
using testing::clickOk;
using testing::messageText;
using testing::ModalWatcher;

namespace {

const QString kInvalidShown = u"設定値が不正です。\n設定できる数値の範囲を確認してください。"_s;

class ServerWindowTest : public testing::ServerWindowFixture {};

TEST_F(ServerWindowTest, StartsCentredWithDefaultsWhenThereIsNoSettingsFile) {
    open();
    EXPECT_EQ(find<QLineEdit>("txtPort")->text(), u"1103"_s);
    EXPECT_EQ(find<QLineEdit>("txtConnect")->text(), u"1200"_s);
    EXPECT_EQ(find<QLineEdit>("txtObserve")->text(), u"3"_s);
    EXPECT_EQ(find<QLineEdit>("txtClientMax")->text(), u"10"_s);
    EXPECT_EQ(find<QLineEdit>("txtstrMax")->text(), u"150"_s);
    EXPECT_TRUE(find<QCheckBox>("chkObserve")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("chkErrorLog")->isChecked());
    EXPECT_EQ(find<QLineEdit>("txtUser")->text(), u"Shift+左クリックでクライアントの状態表示"_s);
    EXPECT_EQ(find<QLineEdit>("txtIP")->text(), server.localIP());
    EXPECT_EQ(form->windowTitle(), u"Voxen - Server"_s);
    EXPECT_FALSE(QFile::exists(iniPath()));

    // Centred with the size the window had before its width was fitted to the frames.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(form->x(), (screen.width() - twipsToPixels(8355)) / 2, 2);
    EXPECT_NEAR(form->y(), (screen.height() - twipsToPixels(6330)) / 2, 2);
}

TEST_F(ServerWindowTest, StoredSettingsFillTheWindowAndPlaceItInTwips) {
    open(
        "[Settings]\r\nMainLeft=1500\r\nMainTop=3000\r\nPort=0600abc\r\nConnection=900\r\n"
        "Observe=12\r\nClientMax=4\r\nstrMax=321\r\nchkObserve=0\r\nchkErrorLog=1\r\n");
    EXPECT_EQ(form->pos(), QPoint(twipsToPixels(1500), twipsToPixels(3000)));
    EXPECT_EQ(find<QLineEdit>("txtPort")->text(), u"600"_s);
    EXPECT_EQ(find<QLineEdit>("txtConnect")->text(), u"900"_s);
    EXPECT_EQ(find<QLineEdit>("txtObserve")->text(), u"12"_s);
    EXPECT_EQ(find<QLineEdit>("txtClientMax")->text(), u"4"_s);
    EXPECT_EQ(find<QLineEdit>("txtstrMax")->text(), u"321"_s);
    EXPECT_FALSE(find<QCheckBox>("chkObserve")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("chkErrorLog")->isChecked());
}

TEST_F(ServerWindowTest, LayoutLinesUpLabelsAndFrames) {
    open();
    const int ipRight = find<QLabel>("lblIP")->geometry().right();
    EXPECT_EQ(find<QLabel>("lblPort")->geometry().right(), ipRight);
    EXPECT_EQ(find<QLabel>("lblClientMax")->geometry().right(), ipRight);
    const QRect setting = find<QGroupBox>("framSetting")->geometry();
    const QRect user = find<QGroupBox>("framUser")->geometry();
    const QRect error = find<QGroupBox>("framError")->geometry();
    EXPECT_EQ(setting.x(), twipsToPixels(60));
    EXPECT_EQ(error.x(), setting.x());
    EXPECT_EQ(user.right(), error.right() - twipsToPixels(15));
    EXPECT_EQ(form->width(), error.x() + error.width() + twipsToPixels(120));
    EXPECT_GT(user.x(), setting.right());
}

TEST_F(ServerWindowTest, SettingsBoxesTakeOnlyDigitsUpToTheirTypingLimit) {
    open();
    struct Case {
        const char* box;
        const char* keys;
        const char* shown;
    };
    const Case cases[] = {
        {"txtPort", "1a-2 3x45", "1234"}, {"txtConnect", "0600", "0600"},
        {"txtConnect", "98765", "9876"},  {"txtObserve", "+123", "12"},
        {"txtClientMax", "2.0.1", "20"},  {"txtstrMax", "1234567", "1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        retype(c.box, c.keys);
        EXPECT_EQ(find<QLineEdit>(c.box)->text(), QLatin1String(c.shown));
    }
    auto* connect = find<QLineEdit>("txtConnect");
    QTest::keyClick(connect, Qt::Key_Backspace);
    EXPECT_EQ(connect->text(), u"987"_s);
    QGuiApplication::clipboard()->setText(u"a56"_s);
    QTest::keyClick(connect, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(connect->text(), u"9875"_s);
}

TEST_F(ServerWindowTest, FocusSelectsTheWholeBox) {
    open();
    auto* observe = find<QLineEdit>("txtObserve");
    QTest::mouseClick(observe, Qt::LeftButton, {}, QPoint(2, observe->height() / 2));
    QTest::qWait(1);
    ASSERT_TRUE(observe->hasFocus());
    EXPECT_EQ(observe->selectedText(), u"3"_s);
}

TEST_F(ServerWindowTest, EachElementShowsItsHintInTheTitle) {
    open();
    const std::pair<const char*, const char16_t*> cases[] = {
        {"lblIP", u"現在のIPアドレス この値はクライアントに通知する必要があります"},
        {"txtIP", u"現在のIPアドレス この値はクライアントに通知する必要があります"},
        {"lblPort", u"使用するPort この値はクライアントに通知する必要があります"},
        {"txtPort", u"使用するPort この値はクライアントに通知する必要があります"},
        {"lblClientMax", u"クライアントの最大接続数 2～20以内で設定"},
        {"txtClientMax", u"クライアントの最大接続数 2～20以内で設定"},
        {"lblstrMax", u"最大発言文字数 150～500以内で設定 \"文字数\"であることに注意"},
        {"txtstrMax", u"最大発言文字数 150～500以内で設定 \"文字数\"であることに注意"},
        {"Label1", u"クライアント情報を受信するまでの待機時間を設定"},
        {"txtConnect", u"クライアント情報を受信するまでの待機時間を設定"},
        {"chkObserve", u"不正アクセス監視間隔 チェックをはずすと監視しない"},
        {"txtObserve", u"不正アクセス監視間隔 チェックをはずすと監視しない"},
        {"cmdStart", u"サーバ開始!"},
        {"lstEntry", u"ダブルクリックで強制切断 Shift+Clickでクライアントの状態確認"},
        {"txtUser", u"クライアントの状態を表示"},
        {"txtError", u"接続エラーを表示"},
        {"framSetting", u"接続エラーを表示"},  // no hint of its own: the last one stays
        {"chkErrorLog", u"接続エラーを表示"},  // its hint comes with a click, not the mouse
    };
    for (const auto& [name, hint] : cases) {
        SCOPED_TRACE(name);
        QWidget* element = find<QWidget>(name);
        QTest::mouseMove(element, QPoint(3, 3));
        QTest::mouseMove(element, QPoint(4, 4));
        const QString expected = u"Voxen - Server ("_s + QString::fromUtf16(hint) + u")"_s;
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->windowTitle() == expected; }, 1000))
            << form->windowTitle().toStdString();
    }
}

TEST_F(ServerWindowTest, HintsGoIntoTheTitleAndStayThere) {
    open();
    QTest::mouseMove(find<QLineEdit>("txtPort"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return form->windowTitle() ==
                   u"Voxen - Server (使用するPort この値はクライアントに通知する必要があります)"_s;
        },
        2000));
    QTest::mouseClick(find<QCheckBox>("chkErrorLog"), Qt::LeftButton);
    EXPECT_TRUE(find<QCheckBox>("chkErrorLog")->isChecked());
    EXPECT_EQ(form->windowTitle(),
              u"Voxen - Server (接続エラーのログをファイルに書き出したい場合はチェック)"_s);
}

TEST_F(ServerWindowTest, RejectedStartShowsTheMessageAndAsksNothing) {
    open();
    const std::pair<const char*, const char*> cases[] = {
        {"txtConnect", "499"}, {"txtObserve", "31"}, {"txtClientMax", "1"},
        {"txtstrMax", "501"},  {"txtstrMax", ""},    {"txtPort", ""},
    };
    for (const auto& [box, keys] : cases) {
        SCOPED_TRACE(box);
        const QString before = find<QLineEdit>(box)->text();
        retype(box, keys);
        {
            ModalWatcher modals;
            QString shown;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            modals.answer([&](QWidget* w) {
                shown = messageText(w);
                icon = qobject_cast<QMessageBox*>(w)->icon();
                EXPECT_EQ(w->windowTitle(), u"Voxen - Server"_s);
                clickOk(w);
            });
            pressStart();
            EXPECT_EQ(shown, kInvalidShown);
            EXPECT_EQ(icon, QMessageBox::Information);
        }
        EXPECT_TRUE(settingsEditable());
        EXPECT_NE(server.listener().state(), SocketState::Listening);
        retype(box, before.toLatin1().constData());
    }
}

TEST_F(ServerWindowTest, StartAsksToCopyTheAddressListensAndFreezes) {
    open();
    QGuiApplication::clipboard()->setText(u"before"_s);
    retype("txtPort", "0");
    {
        ModalWatcher modals;
        modals.answer([&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), u"Voxen - Server"_s);
            EXPECT_EQ(dialog->findChild<QLabel*>(u"lblCaption"_s)->text(),
                      u"クリップボードにIPをコピーしますか？"_s);
            EXPECT_NEAR(dialog->frameGeometry().center().x(), form->frameGeometry().center().x(),
                        2);
            clickButton(dialog, "cmdYes");
        });
        pressStart();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), find<QLineEdit>("txtIP")->text());
    ASSERT_EQ(server.listener().state(), SocketState::Listening);
    const auto port = static_cast<quint16>(server.listener().localPort());
    EXPECT_GT(port, 0);
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(peer.waitForConnected(3000));

    for (const char* name : {"txtPort", "txtConnect", "txtObserve", "txtClientMax", "txtstrMax"}) {
        EXPECT_TRUE(find<QLineEdit>(name)->isReadOnly()) << name;
    }
    EXPECT_FALSE(find<QCheckBox>("chkObserve")->isEnabled());
    EXPECT_FALSE(find<QCheckBox>("chkErrorLog")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("cmdStart")->isEnabled());
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(ServerWindowTest, MessageBoxesAreWideEnoughForTheirTitle) {
    open();
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    // The title's text, and room for a title bar's icon and its three buttons.
    const int needed =
        QFontMetrics(titleFont).horizontalAdvance(u"Voxen - Server"_s) + twipsToPixels(1500);
    const std::pair<QStringView, QMessageBox::Icon> cases[] = {
        {u"ポートが使用中です", QMessageBox::NoIcon},
        {u"すでに起動されています。", QMessageBox::Information},
    };
    for (const auto& [text, icon] : cases) {
        SCOPED_TRACE(text.toString().toStdString());
        ModalWatcher modals;
        int width = 0;
        modals.answer([&](QWidget* box) {
            width = box->width();
            clickOk(box);
        });
        showMessage(form.get(), text, icon);
        EXPECT_GE(width, needed);
    }
}

// Where a line edit draws its text: the contents less the frame, the margins and Qt's own
// two pixels on each side.
int textRoom(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    return contents.marginsRemoved(box->textMargins()).width() - 2 * 2;
}

TEST_F(ServerWindowTest, TheStatusLineHoldsItsLongestTexts) {
    open();
    auto* status = find<QLineEdit>("txtUser");
    for (const QString& text : {u"Shift+左クリックでクライアントの状態表示"_s,
                                u"ソケット20は接続がペンディング状態です"_s,
                                u"ソケット20はホストの解決が完了しました"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_LE(status->fontMetrics().horizontalAdvance(text), textRoom(status));
    }
}

// A box scrolls text that does not fit to keep the caret in view, so text that fits looks the
// same whatever the caret's place.
TEST_F(ServerWindowTest, TheAddressBoxShowsEveryAddressWhole) {
    open();
    auto* box = find<QLineEdit>("txtIP");
    QStringList addresses{u"255.255.255.255"_s, u"192.168.100.200"_s, u"000.000.000.000"_s};
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString octet = u'1' + QString(2, QLatin1Char(digit));
        addresses.append(QStringList(4, octet).join(u'.'));
    }
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        box->setText(address);
        box->setCursorPosition(int(address.size()));
        const QImage atEnd = box->grab().toImage();
        box->setCursorPosition(0);
        EXPECT_EQ(box->grab().toImage(), atEnd);
    }
    // Wider to the right only, and still inside its frame.
    EXPECT_EQ(box->x(), find<QLineEdit>("txtPort")->x());
    EXPECT_LE(box->geometry().right(), find<QGroupBox>("framSetting")->contentsRect().right());
}

TEST_F(ServerWindowTest, FailedListenLeavesTheWindowEditableAndStartAsksAgain) {
    QTcpServer holder;
    quint16 busy = 0;
    for (quint16 candidate = 4000; candidate < 9999 && busy == 0; candidate += 37) {
        if (holder.listen(QHostAddress::AnyIPv4, candidate)) {
            busy = candidate;
        }
    }
    ASSERT_NE(busy, 0);
    open();
    QGuiApplication::clipboard()->setText(u"before"_s);
    retype("txtPort", QByteArray::number(busy).constData());
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ModalWatcher modals;
        QString shown;
        QMessageBox::Icon icon = QMessageBox::Information;
        modals.answer([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        modals.answer([&](QWidget* box) {
            shown = messageText(box);
            icon = qobject_cast<QMessageBox*>(box)->icon();
            clickOk(box);
        });
        pressStart();
        EXPECT_EQ(shown, u"ポートが使用中です"_s);
        EXPECT_EQ(icon, QMessageBox::NoIcon);
        EXPECT_TRUE(settingsEditable());
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before"_s);  // Esc answered No
}

TEST_F(ServerWindowTest, HandEditedPortBeyondTheRangeFailsToListen) {
    open("[Settings]\r\nPort=70000\r\n");
    EXPECT_EQ(find<QLineEdit>("txtPort")->text(), u"70000"_s);
    ModalWatcher modals;
    QString shown;
    modals.answer([](QWidget* dialog) { clickButton(dialog, "Command2"); });
    modals.answer([&](QWidget* box) {
        shown = messageText(box);
        clickOk(box);
    });
    pressStart();
    EXPECT_EQ(shown, u"ポートが使用中です"_s);
    EXPECT_TRUE(settingsEditable());
}

TEST_F(ServerWindowTest, NoToTheShutdownQuestionSetsCancelExitAndSoDoEscAndTheCloseBox) {
    open();
    const std::function<void(QWidget*)> answers[] = {
        [](QWidget* dialog) { clickButton(dialog, "Command2"); },
        [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
        [](QWidget* dialog) { dialog->close(); },
    };
    for (const auto& answer : answers) {
        ServerWindow fresh(server, ProfileFile(iniPath()), *tray, [] {});
        ModalWatcher modals;
        modals.answer(answer);
        fresh.askOperator(ServerWindow::Question::Shutdown);
        EXPECT_TRUE(fresh.cancelExit());
    }
}

TEST_F(ServerWindowTest, OnlyTheShutdownQuestionSetsCancelExit) {
    open();
    ModalWatcher modals;
    for (const auto question :
         {ServerWindow::Question::CopyIp, ServerWindow::Question::ForcedDisconnect}) {
        modals.answer([](QWidget* dialog) { clickButton(dialog, "Command2"); });
        form->askOperator(question);
    }
    EXPECT_FALSE(form->cancelExit());
}

}  // namespace
}  // namespace voxen
