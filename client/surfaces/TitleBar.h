#pragma once

#include "client/ClientTexts.h"

#include <QString>

namespace voxen {

// The titles that leave the title free for hints: the plain title while connected, the connect
// prompt while not.
enum class FreeTitle { Plain, ConnectPrompt };

inline QString freeTitleText(FreeTitle title) {
    return (title == FreeTitle::Plain ? client_texts::kTitle : client_texts::kConnectPromptTitle)
        .toString();
}

// The main window's title bar.
class TitleBar {
public:
    virtual ~TitleBar() = default;

    virtual void setTitle(const QString& title) = 0;
};

}  // namespace voxen
