#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace voxen {

class ClientConnection;
class ClientSettings;
class Conversation;
class InputBoxes;
class ServiceBrowser;
struct FoundService;

// The chat servers of the local network, looked for while the client is not connected. Each
// server (an address and port, whatever the interfaces it is seen on) is told as it comes and as
// it goes; the first one of the run is offered in the empty input as a connect command when the
// stored settings connect nowhere.
class ServerDiscovery final : public QObject {
    Q_OBJECT
public:
    ServerDiscovery(ServiceBrowser& browser, const ClientConnection& connection,
                    const ClientSettings& settings, Conversation& conversation, InputBoxes& boxes);

    // The run's first look. inputOffered: the start-up has put a connect command of its own in
    // the input, which leaves the choice to the user for the whole run.
    void start(bool inputOffered);
    // Starts a period of looking, in which what is there is told anew; nothing while looking.
    void look();
    // Stops looking and forgets what was found, without telling anything.
    void stop();

private:
    void found(const FoundService& service);
    void lost(const QString& id);
    // Still seen through some id of this period.
    bool isTold(const QString& server) const;
    void tellIfGone(const QString& server);
    void offer(const QString& server);
    bool isInputFree() const;

    ServiceBrowser& m_browser;
    const ClientConnection& m_connection;
    const ClientSettings& m_settings;
    Conversation& m_conversation;
    InputBoxes& m_boxes;
    bool m_looking = false;
    // Until the run's first server is found; one offer at most, so that a box once left alone
    // by it is never filled behind the user's back later.
    bool m_offerOpen = true;
    QHash<QString, QString> m_serverOf;  // id -> "address:port", each told in this period
};

}  // namespace voxen
