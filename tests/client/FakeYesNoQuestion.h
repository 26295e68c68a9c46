#pragma once

#include "client/surfaces/YesNoQuestion.h"

#include <QStringList>

namespace voxen::testing {

// Answers every question the same way and keeps what was asked.
class FakeYesNoQuestion final : public YesNoQuestion {
public:
    bool ask(const QString& title, const QString& text) override {
        titles.append(title);
        texts.append(text);
        return answer;
    }

    bool answer = false;
    QStringList titles;
    QStringList texts;
};

}  // namespace voxen::testing
