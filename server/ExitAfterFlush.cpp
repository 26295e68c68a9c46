#include "server/ExitAfterFlush.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace voxen {

void exitAfterFlush(std::function<int()> pending, int boundMs, int exitCode) {
    constexpr int kPollMs = 10;
    auto* poll = new QTimer(QCoreApplication::instance());
    QElapsedTimer elapsed;
    elapsed.start();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        if (pending() == 0 || elapsed.elapsed() >= boundMs) {
            poll->stop();
            QCoreApplication::exit(exitCode);
        }
    });
    poll->start(kPollMs);
}

}  // namespace voxen
