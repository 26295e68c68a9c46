#pragma once

namespace voxen {

// The participant list window as the client's logic sees it.
class ListWindowSurface {
public:
    virtual ~ListWindowSurface() = default;

    virtual bool isListVisible() const = 0;
    virtual void showList() = 0;
    virtual void hideList() = 0;
    // Shows the list window too, where it is, at its size.
    virtual void setListOnTop(bool onTop) = 0;
    virtual void focusList() = 0;
};

}  // namespace voxen
