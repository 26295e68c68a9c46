#pragma once

#include "client/surfaces/YesNoQuestion.h"

class QWidget;

namespace voxen {

// The question as a modal message box with the information icon, Yes and No, over its owner.
class MessageBoxQuestion final : public YesNoQuestion {
public:
    explicit MessageBoxQuestion(QWidget* owner) : m_owner(owner) {}

    bool ask(const QString& title, const QString& text) override;

private:
    QWidget* m_owner;
};

}  // namespace voxen
