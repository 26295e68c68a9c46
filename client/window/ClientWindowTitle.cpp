// The main window's title bar and the multi-line box's send.
#include "client/connection/ClientConnection.h"
#include "client/links/YesNoQuestion.h"
#include "client/title/MultiLineSend.h"
#include "client/title/TitleTexts.h"
#include "client/window/ClientWindow.h"
#include "client/window/HintFilter.h"
#include "client/window/ParticipantListWindow.h"
#include "platform/richtext/QtRichTextView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace voxen {

namespace texts = title_texts;

void ClientWindow::wireTitle() {
    // The editor tells of every text set, also of the same text again; only a change counts.
    connect(m_multiLineInput, &QPlainTextEdit::textChanged, this, [this] {
        QString now = m_multiLineInput->toPlainText();
        if (now != m_multiLineSeen) {
            m_multiLineSeen = std::move(now);
            applyTitle(m_title.multiLineChanged(titleFacts()));
        }
    });
    auto* hints = new HintFilter(this, [this](QStringView hint) { showHint(hint); });
    hints->watch(m_input, texts::kOneLineHint);
    hints->watch(m_multiLineInput, texts::kMultiLineHint);
    hints->watch(m_view->widget(), texts::kConversationHint);
    hints->watch(m_listWindow.get(), texts::kListHint);
    hints->watch(m_listWindow->list(), texts::kListHint);
}

TitleFacts ClientWindow::titleFacts() const {
    return {m_connection->isClosed(), m_settings.isOn(client_settings::kHint),
            m_settings.read(client_settings::kFixedTarget), text(InputBox::MultiLine).size(),
            m_connection->lengthLimit()};
}

void ClientWindow::applyTitle(const std::optional<QString>& title) {
    if (title) {
        setWindowTitle(*title);
    }
}

void ClientWindow::showHint(QStringView hint) {
    applyTitle(m_title.showHint(titleFacts(), hint));
}

// The one-line box's Enter runs once this key press is over, as a typed Enter would.
void ClientWindow::handOverMultiLine() {
    const std::optional<QString> handed = handOverText(
        {text(InputBox::MultiLine), m_connection->isClosed(), m_connection->lengthLimit()},
        *m_question);
    if (!handed) {
        return;
    }
    setText(InputBox::OneLine, *handed);
    QCoreApplication::postEvent(m_input,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    m_multiLineInput->clear();
}

}  // namespace voxen
