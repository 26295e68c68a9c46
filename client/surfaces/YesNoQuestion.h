#pragma once

#include <QString>

namespace voxen {

// A modal question with Yes and No; the window asks through a message box, tests answer
// themselves.
class YesNoQuestion {
public:
    virtual ~YesNoQuestion() = default;

    // True for Yes.
    virtual bool ask(const QString& title, const QString& text) = 0;
};

}  // namespace voxen
