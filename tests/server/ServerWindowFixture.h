#pragma once

#include "common/ProfileFile.h"
#include "platform/QtSocketEndpoint.h"
#include "platform/discovery/FakeServiceAnnouncer.h"
#include "platform/time/Clock.h"
#include "platform/time/QtTimer.h"
#include "platform/ui/FakeTrayIcon.h"
#include "server/ChatServer.h"
#include "server/window/ServerWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace voxen::testing {

// A server over real loopback endpoints and timers, the system clock and a fake announcer.
class LoopbackServerFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QtSocketEndpointFactory endpoints;
    QtTimerFactory timers;
    SystemClock clock;
    FakeServiceAnnouncer announcer;
    ChatServer server{endpoints, timers, clock, announcer, dir.path()};
};

// The main window over the server of ServerBase (which holds `server` and `dir`), with its
// settings file in that private directory and a notification area the test clicks.
template <typename ServerBase>
class ServerWindowOver : public ServerBase {
protected:
    void open(const QByteArray& ini = {}, bool trayAvailable = true) {
        if (!ini.isEmpty()) {
            QFile file(iniPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        tray = std::make_unique<FakeTrayIcon>(trayAvailable);
        form = std::make_unique<ServerWindow>(this->server, ProfileFile(iniPath()), *tray,
                                              [this] { ++programEnds; });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QString iniPath() const { return this->dir.filePath(QStringLiteral("Vxs.ini")); }

    template <typename T>
    T* find(const char* name) {
        T* widget = form->template findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Replaces a box's text by typing, as an operator would.
    void retype(const char* name, const char* keys) {
        auto* box = find<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QLatin1String(keys));
    }

    void pressStart() { QTest::mouseClick(find<QPushButton>("cmdStart"), Qt::LeftButton); }

    bool settingsEditable() {
        for (const char* name :
             {"txtPort", "txtConnect", "txtObserve", "txtClientMax", "txtstrMax"}) {
            if (find<QLineEdit>(name)->isReadOnly()) {
                return false;
            }
        }
        return find<QCheckBox>("chkObserve")->isEnabled() &&
               find<QCheckBox>("chkErrorLog")->isEnabled() &&
               find<QPushButton>("cmdStart")->isEnabled();
    }

    std::unique_ptr<FakeTrayIcon> tray;
    int programEnds = 0;
    std::unique_ptr<ServerWindow> form;
};

// The main window over real loopback endpoints and timers.
using ServerWindowFixture = ServerWindowOver<LoopbackServerFixture>;

}  // namespace voxen::testing
