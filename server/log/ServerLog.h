#pragma once

#include "server/log/ErrorFile.h"

#include <QString>

#include <functional>

namespace voxen {

// Where the server records connection events: always on screen, and in the daily error file
// when the operator asked for it.
class ServerLog {
public:
    using OnScreen = std::function<void(const QString& line)>;

    ServerLog(const Clock& clock, QString directory, OnScreen onScreen);

    void setErrorFileEnabled(bool enabled) { m_errorFileEnabled = enabled; }

    // To the error file first (when enabled), then on screen.
    void write(const QString& line);
    // On screen only.
    void writeOnScreen(const QString& line);

private:
    ErrorFile m_file;
    OnScreen m_onScreen;
    bool m_errorFileEnabled = false;
};

}  // namespace voxen
