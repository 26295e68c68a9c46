#include "server/window/Form2.h"

#include "platform/ui/Twips.h"
#include "server/ServerTexts.h"

#include <QLabel>
#include <QPushButton>

namespace voxen {

namespace {
constexpr QRect kDialogTwips{0, 0, 4200, 1500};
constexpr QRect kYesTwips{600, 840, 1320, 375};
constexpr QRect kNoTwips{2280, 840, 1320, 375};
constexpr int kCaptionTopTwips = 300;
}  // namespace

Form2::Form2(QWidget* owner, const QString& question, std::function<bool(const QString&)> onYes,
             std::function<void(const QString&)> onNo)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_lblCaption(new QLabel(question, this)),
      m_onYes(std::move(onYes)),
      m_onNo(std::move(onNo)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(server_texts::kTitle.toString());
    setModal(true);
    setFixedSize(twipsToPixels(kDialogTwips).size());

    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    m_lblCaption->adjustSize();
    m_lblCaption->move(width() / 2 - m_lblCaption->width() / 2, twipsToPixels(kCaptionTopTwips));

    auto* cmdYes = new QPushButton(server_texts::kYes.toString(), this);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdYes->setGeometry(twipsToPixels(kYesTwips));
    cmdYes->setDefault(true);
    auto* command2 = new QPushButton(server_texts::kNo.toString(), this);
    command2->setObjectName(QStringLiteral("Command2"));
    command2->setGeometry(twipsToPixels(kNoTwips));
    setTabOrder(cmdYes, command2);
    cmdYes->setFocus();

    connect(cmdYes, &QPushButton::clicked, this, &Form2::cmdYes_Click);
    connect(command2, &QPushButton::clicked, this, &Form2::Command2_Click);
}

QString Form2::question() const {
    return m_lblCaption->text();
}

void Form2::cmdYes_Click() {
    if (m_onYes(question())) {
        accept();
    }
}

void Form2::Command2_Click() {
    m_onNo(question());
    done(QDialog::Rejected);
}

// The close box and Esc answer No.
void Form2::reject() {
    Command2_Click();
}

void Form2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (parentWidget() != nullptr) {
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - rect().center());
    }
    raise();
    activateWindow();
}

}  // namespace voxen
