#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace voxen {

// The confirmation dialog: one question, Yes and No.
class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    // onYes runs the action of the question and returns whether the dialog is done; onNo runs
    // for No, the close box and Esc.
    ConfirmDialog(QWidget* owner, const QString& question, std::function<bool()> onYes,
                  std::function<void()> onNo);

    void answerYes();
    void answerNo();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QLabel* m_question;
    std::function<bool()> m_onYes;
    std::function<void()> m_onNo;
};

}  // namespace voxen
