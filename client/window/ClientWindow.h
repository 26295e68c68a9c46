#pragma once

#include "client/input/InputSurface.h"
#include "client/log/DailyLog.h"
#include "client/settings/ClientSettings.h"
#include "client/settings/ColourScheme.h"
#include "client/title/TitleRules.h"

#include <QRect>
#include <QWidget>

#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace voxen {

class ArrivalNotifier;
class ClientConnection;
class Clock;
class Conversation;
class DesktopEdges;
class EnterDispatcher;
class InputKeys;
class ParticipantListActions;
class ParticipantListWindow;
class QtRichTextView;
class SocketEndpoint;
class TypingLimit;
class YesNoQuestion;
struct InputContext;

// The client's main window: the conversation view over the input line. Building it runs the
// whole start-up: colours, banner, clipboard offer, settings report and placement.
class ClientWindow final : public QWidget, private InputSurface {
    Q_OBJECT
public:
    ClientWindow(SocketEndpoint& endpoint, DesktopEdges& desktop, const Clock& clock,
                 const QString& programDirectory);
    ~ClientWindow() override;

    Conversation& conversation() const { return *m_conversation; }
    ClientConnection& connection() const { return *m_connection; }
    QtRichTextView& view() const { return *m_view; }
    ParticipantListWindow* listWindow() const { return m_listWindow.get(); }
    QLineEdit* input() const { return m_input; }
    QPlainTextEdit* multiLineInput() const { return m_multiLineInput; }
    int colourSchemeNumber() const { return m_schemeNumber; }
    // True while the title shows the plain title or a hint rather than a status.
    bool titleFree() const { return m_title.isFree(); }
    // The hint in the title, where the title rules allow one.
    void showHint(QStringView hint);

    void showHelp();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWidgets();
    void layOut();
    void offerConnectCommand(const QString& command);

    // The connection's rows, title and length limit (ClientWindowConnection.cpp).
    void wireConnection();

    // The title bar and the multi-line box's send (ClientWindowTitle.cpp).
    void wireTitle();
    TitleFacts titleFacts() const;
    void applyTitle(const std::optional<QString>& title);
    void handOverMultiLine() override;

    // The list window's rows and its following the main window (ClientWindowList.cpp).
    void wireList();
    void followWithList();

    // The input line (ClientWindowInput.cpp).
    void buildInput();
    InputBox boxInUse() const override;
    bool isOneLineEnabled() const override;
    QString text(InputBox box) const override;
    void setText(InputBox box, const QString& text) override;
    int caret(InputBox box) const override;
    void setCaret(InputBox box, int caret) override;
    void selectAll(InputBox box) override;
    void focus(InputBox box) override;
    void switchInputMode(InputBox from) override;
    bool isListVisible() const override;
    void showList() override;
    void hideList() override;
    void setListOnTop(bool onTop) override;
    void focusList() override;
    void setTitleFree(bool free) override;
    bool isTitleFree() const override { return m_title.isFree(); }
    void showTitleStatus() override;
    void exitProgram() override;

    SocketEndpoint& m_endpoint;
    DesktopEdges& m_desktop;
    QString m_programDirectory;
    ClientSettings m_settings;
    DailyLog m_log;
    int m_schemeNumber = 0;
    ColourScheme m_colours;
    QRect m_placement;
    bool m_closed = false;
    TitleRules m_title;
    QString m_multiLineSeen;  // the multi-line text at its last change

    QtRichTextView* m_view = nullptr;
    QLineEdit* m_input = nullptr;
    TypingLimit* m_typingLimit = nullptr;  // the one holder of the one-line box's limit
    QPlainTextEdit* m_multiLineInput = nullptr;
    std::unique_ptr<Conversation> m_conversation;
    std::unique_ptr<ArrivalNotifier> m_arrivals;
    std::unique_ptr<ParticipantListWindow> m_listWindow;
    std::unique_ptr<ParticipantListActions> m_listActions;
    std::unique_ptr<YesNoQuestion> m_question;
    std::unique_ptr<ClientConnection> m_connection;
    std::unique_ptr<InputContext> m_inputContext;
    std::unique_ptr<EnterDispatcher> m_dispatcher;
    std::unique_ptr<InputKeys> m_keys;
};

}  // namespace voxen
