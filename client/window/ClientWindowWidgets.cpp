// Building the main window's elements and laying them out in twips.
#include "client/ClientTexts.h"
#include "client/core/ChatClient.h"
#include "client/window/ClientWindow.h"
#include "client/window/Palette.h"
#include "client/window/TypingLimit.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/Twips.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>

namespace voxen {

namespace texts = client_texts;

namespace {
constexpr int kMargin = 10;          // twips between the view, the input and the edges
constexpr int kInputHeight = 330;    // twips
constexpr int kMultiLineFactor = 3;  // the multi-line box is three inputs high
constexpr int kFontPixels = 14;      // even, so a double-byte character is two columns
}  // namespace

void ClientWindow::buildWidgets() {
    setObjectName(QStringLiteral("Form1"));
    const QFont font = fixedPitchFont(kFontPixels);
    const ColourScheme& colours = m_client->colours();

    QPlainTextEdit* view = m_view->widget();
    view->setObjectName(QStringLiteral("rtbMessageShow"));
    view->setAccessibleName(texts::kConversationName.toString());
    view->setFont(font);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_view->setColours(colours.text, colours.background);

    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("txtMessageEnter"));
    m_input->setAccessibleName(texts::kInputName.toString());
    m_input->setFont(font);
    m_typingLimit = new TypingLimit(m_input);
    applyColours(m_input, colours);

    m_multiLineInput = new QPlainTextEdit(this);
    m_multiLineInput->setObjectName(QStringLiteral("txtMessageEnterML"));
    m_multiLineInput->setAccessibleName(texts::kMultiLineInputName.toString());
    m_multiLineInput->setFont(font);
    m_multiLineInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    applyColours(m_multiLineInput, colours);
    m_multiLineInput->hide();

    setFocusProxy(m_input);
    m_input->setFocus();
    // Shortcuts see the key before the focused box does.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &ClientWindow::showHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
}

void ClientWindow::layOut() {
    const int margin = twipsToPixels(kMargin);
    QWidget* inUse = !m_multiLineInput->isHidden() ? static_cast<QWidget*>(m_multiLineInput)
                                                   : static_cast<QWidget*>(m_input);
    const int inputHeight =
        twipsToPixels(kInputHeight) * (inUse == m_multiLineInput ? kMultiLineFactor : 1);
    const int viewWidth = std::max(0, width() - margin);
    const int viewHeight = std::max(0, height() - inputHeight - margin);
    m_view->widget()->setGeometry(margin, margin, viewWidth, viewHeight);
    inUse->setGeometry(margin, margin + viewHeight + margin, viewWidth, inputHeight);
}

}  // namespace voxen
