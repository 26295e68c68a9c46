#pragma once

#include "client/log/DailyLog.h"
#include "client/settings/ClientSettings.h"
#include "client/settings/ColourScheme.h"

#include <QRect>
#include <QWidget>

#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace voxen {

class ArrivalNotifier;
class Clock;
class Conversation;
class DesktopEdges;
class ParticipantListWindow;
class QtRichTextView;
class SocketEndpoint;

// The client's main window: the conversation view over the input line. Building it runs the
// whole start-up: colours, banner, clipboard offer, settings report and placement.
class ClientWindow final : public QWidget {
    Q_OBJECT
public:
    ClientWindow(SocketEndpoint& endpoint, DesktopEdges& desktop, const Clock& clock,
                 const QString& programDirectory);
    ~ClientWindow() override;

    Conversation& conversation() const { return *m_conversation; }
    QtRichTextView& view() const { return *m_view; }
    ParticipantListWindow* listWindow() const { return m_listWindow.get(); }
    QLineEdit* input() const { return m_input; }
    QPlainTextEdit* multiLineInput() const { return m_multiLineInput; }
    int colourSchemeNumber() const { return m_schemeNumber; }
    // True while the title shows the plain title or a hint rather than a status.
    bool titleFree() const { return m_titleFree; }

    void showHelp();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWidgets();
    void layOut();
    void offerConnectCommand(const QString& command);

    SocketEndpoint& m_endpoint;
    DesktopEdges& m_desktop;
    ClientSettings m_settings;
    DailyLog m_log;
    int m_schemeNumber = 0;
    ColourScheme m_colours;
    QRect m_placement;
    bool m_closed = false;
    bool m_titleFree = true;

    QtRichTextView* m_view = nullptr;
    QLineEdit* m_input = nullptr;
    QPlainTextEdit* m_multiLineInput = nullptr;
    std::unique_ptr<Conversation> m_conversation;
    std::unique_ptr<ArrivalNotifier> m_arrivals;
    std::unique_ptr<ParticipantListWindow> m_listWindow;
};

}  // namespace voxen
