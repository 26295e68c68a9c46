#pragma once

#include <QString>

namespace voxen {

// The main window's title bar.
class TitleBar {
public:
    virtual ~TitleBar() = default;

    virtual void setTitle(const QString& title) = 0;
};

}  // namespace voxen
