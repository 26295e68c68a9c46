#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace voxen {

// The confirmation dialog: one question, Yes and No. The question text decides what Yes does.
class Form2 : public QDialog {
    Q_OBJECT
public:
    // onYes runs the action of the question and returns whether the dialog is done; onNo runs
    // for No, the close box and Esc.
    Form2(QWidget* owner, const QString& question, std::function<bool(const QString&)> onYes,
          std::function<void(const QString&)> onNo);

    QString question() const;

    void cmdYes_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QLabel* m_lblCaption;
    std::function<bool(const QString&)> m_onYes;
    std::function<void(const QString&)> m_onNo;
};

}  // namespace voxen
