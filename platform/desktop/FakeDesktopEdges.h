#pragma once

#include "platform/desktop/DesktopEdges.h"

#include <vector>

namespace voxen {

// A desktop the test sets up and reads back.
class FakeDesktopEdges final : public DesktopEdges {
public:
    struct Notification {
        QString summary;
        QString body;
        NotificationPlace place = NotificationPlace::New;
        friend bool operator==(const Notification&, const Notification&) = default;
    };

    QString clipboardText() const override { return clipboard; }
    void putOnClipboard(const QString& text) override { clipboard = text; }
    FrontWindow frontWindow() const override { return front; }
    void flashMainWindow() override { ++flashes; }
    void notifyMessage(const QString& summary, const QString& body,
                       NotificationPlace place) override {
        notifications.push_back({summary, body, place});
    }
    bool open(const QUrl& target) override {
        opened.push_back(target);
        return openSucceeds;
    }
    void showHelp(const QUrl& page) override { helpPages.push_back(page); }
    void closeHelp() override { ++helpClosed; }

    QString clipboard;
    FrontWindow front = FrontWindow::Main;
    int flashes = 0;
    std::vector<Notification> notifications;
    bool openSucceeds = true;
    std::vector<QUrl> opened;
    std::vector<QUrl> helpPages;
    int helpClosed = 0;
};

}  // namespace voxen
