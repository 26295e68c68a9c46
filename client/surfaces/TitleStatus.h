#pragma once

namespace voxen {

// The main window's title as the commands and the targeting change it.
class TitleStatus {
public:
    virtual ~TitleStatus() = default;

    // The title after a change of the hint setting or the fixed target; a free title may show
    // hints again.
    virtual void setTitleFree(bool free) = 0;
    // False while the title shows a status, such as the fixed target.
    virtual bool isTitleFree() const = 0;
    virtual void showTitleStatus() = 0;
};

}  // namespace voxen
