// The main window's title: the hints of its elements and the multi-line box's changes.
#include "client/core/ChatClient.h"
#include "client/title/TitleTexts.h"
#include "client/window/ClientWindow.h"
#include "client/window/HintFilter.h"
#include "client/window/ParticipantListWindow.h"
#include "platform/richtext/QtRichTextView.h"

#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>

namespace voxen {

namespace texts = title_texts;

void ClientWindow::wireTitle() {
    // The editor tells of every text set, also of the same text again; only a change counts.
    connect(m_multiLineInput, &QPlainTextEdit::textChanged, this, [this] {
        QString now = m_multiLineInput->toPlainText();
        if (now != m_multiLineSeen) {
            m_multiLineSeen = std::move(now);
            m_client->multiLineChanged();
        }
    });
    auto* hints = new HintFilter(this, [this](QStringView hint) { showHint(hint); });
    hints->watch(m_input, texts::kOneLineHint);
    hints->watch(m_multiLineInput, texts::kMultiLineHint);
    hints->watch(m_view->widget(), texts::kConversationHint);
    hints->watch(m_listWindow.get(), texts::kListHint);
    hints->watch(m_listWindow->list(), texts::kListHint);
}

}  // namespace voxen
