#pragma once

#include <QObject>

class QSocketNotifier;

namespace voxen {

// Turns SIGTERM and SIGINT into a Qt signal on the main thread (the handler only writes a byte
// to a socket pair, the one thing a signal handler may safely do). One instance per process.
class TerminationSignal : public QObject {
    Q_OBJECT
public:
    TerminationSignal();
    ~TerminationSignal() override;

Q_SIGNALS:
    void received();

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace voxen
