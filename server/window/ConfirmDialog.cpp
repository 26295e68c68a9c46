#include "server/window/ConfirmDialog.h"

#include "platform/ui/Twips.h"
#include "server/ServerTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace voxen {

namespace {
constexpr QRect kDialogTwips{0, 0, 4200, 1500};
constexpr QRect kYesTwips{600, 840, 1320, 375};
constexpr QRect kNoTwips{2280, 840, 1320, 375};
constexpr int kCaptionTopTwips = 300;
}  // namespace

ConfirmDialog::ConfirmDialog(QWidget* owner, const QString& question, std::function<bool()> onYes,
                             std::function<void()> onNo)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_question(new QLabel(question, this)),
      m_onYes(std::move(onYes)),
      m_onNo(std::move(onNo)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(server_texts::kTitle.toString());
    setModal(true);
    setFixedSize(twipsToPixels(kDialogTwips).size());

    m_question->setObjectName(QStringLiteral("lblCaption"));
    m_question->adjustSize();
    m_question->move(width() / 2 - m_question->width() / 2, twipsToPixels(kCaptionTopTwips));

    auto* yesButton = new QPushButton(server_texts::kYes.toString(), this);
    yesButton->setObjectName(QStringLiteral("cmdYes"));
    yesButton->setGeometry(twipsToPixels(kYesTwips));
    yesButton->setDefault(true);
    auto* noButton = new QPushButton(server_texts::kNo.toString(), this);
    noButton->setObjectName(QStringLiteral("Command2"));
    noButton->setGeometry(twipsToPixels(kNoTwips));
    setTabOrder(yesButton, noButton);
    yesButton->setFocus();

    connect(yesButton, &QPushButton::clicked, this, &ConfirmDialog::answerYes);
    connect(noButton, &QPushButton::clicked, this, &ConfirmDialog::answerNo);
}

void ConfirmDialog::answerYes() {
    if (m_onYes()) {
        accept();
    }
}

void ConfirmDialog::answerNo() {
    m_onNo();
    done(QDialog::Rejected);
}

// The close box and Esc answer No.
void ConfirmDialog::reject() {
    answerNo();
}

// As in the desktop's own dialogs, a button's underlined letter answers without Alt too; the
// focused button passes on keys it has no use for.
void ConfirmDialog::keyPressEvent(QKeyEvent* event) {
    if ((event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) == 0) {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            const QKeySequence mnemonic = button->shortcut();
            if (!mnemonic.isEmpty() && mnemonic[0].key() == event->key()) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void ConfirmDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (parentWidget() != nullptr) {
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - rect().center());
    }
    raise();
    activateWindow();
}

}  // namespace voxen
