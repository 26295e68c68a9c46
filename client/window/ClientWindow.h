#pragma once

#include "client/surfaces/InputBoxes.h"
#include "client/surfaces/ListWindowSurface.h"
#include "client/surfaces/TitleBar.h"

#include <QRect>
#include <QWidget>

#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace voxen {

class ChatClient;
class ClientConnection;
class Clock;
class Conversation;
class DesktopEdges;
class ParticipantListWindow;
class QtRichTextView;
class ServiceBrowser;
class SocketEndpoint;
class TypingLimit;
class YesNoQuestion;

// The client's main window: the conversation view over the input boxes, around one ChatClient,
// whose start-up runs once the window is built.
class ClientWindow final : public QWidget,
                           private InputBoxes,
                           private ListWindowSurface,
                           private TitleBar {
    Q_OBJECT
public:
    ClientWindow(SocketEndpoint& endpoint, DesktopEdges& desktop, ServiceBrowser& browser,
                 const Clock& clock, const QString& programDirectory);
    ~ClientWindow() override;

    ChatClient& client() const { return *m_client; }
    InputBoxes& inputBoxes() { return *this; }
    Conversation& conversation() const;
    ClientConnection& connection() const;
    QtRichTextView& view() const { return *m_view; }
    ParticipantListWindow* listWindow() const { return m_listWindow.get(); }
    QLineEdit* input() const { return m_input; }
    QPlainTextEdit* multiLineInput() const { return m_multiLineInput; }
    int colourSchemeNumber() const;
    // True while the title shows the plain title or a hint rather than a status.
    bool titleFree() const;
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

    // The title's hints and the multi-line box's changes (ClientWindowTitle.cpp).
    void wireTitle();

    // The list window's rows and its following the main window (ClientWindowList.cpp).
    void wireList();
    void followWithList();

    // The input boxes (ClientWindowInput.cpp).
    void wireInput();
    InputBox boxInUse() const override;
    bool isOneLineEnabled() const override;
    QString text(InputBox box) const override;
    void setText(InputBox box, const QString& text) override;
    int caret(InputBox box) const override;
    void setCaret(InputBox box, int caret) override;
    void selectAll(InputBox box) override;
    void focus(InputBox box) override;
    void switchInputMode(InputBox from) override;
    void pressEnterLater() override;

    bool isListVisible() const override;
    void showList() override;
    void hideList() override;
    void setListOnTop(bool onTop) override;
    void focusList() override;

    void setTitle(const QString& title) override { setWindowTitle(title); }

    bool m_closed = false;
    QString m_multiLineSeen;  // the multi-line text at its last change

    QtRichTextView* m_view = nullptr;
    QLineEdit* m_input = nullptr;
    TypingLimit* m_typingLimit = nullptr;  // the one holder of the one-line box's limit
    QPlainTextEdit* m_multiLineInput = nullptr;
    std::unique_ptr<YesNoQuestion> m_question;
    std::unique_ptr<ParticipantListWindow> m_listWindow;
    std::unique_ptr<ChatClient> m_client;
};

}  // namespace voxen
