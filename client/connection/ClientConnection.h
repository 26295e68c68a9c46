#pragma once

#include "client/connection/InboundFrames.h"
#include "client/connection/RosterModel.h"
#include "client/surfaces/TitleBar.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace voxen {

class ClientSettings;
class Conversation;
class InputBoxes;
class ListWindowSurface;
class SocketEndpoint;
struct ConversationLine;

// The client's one connection: the connect command, opening and registering, what arrives, the
// endpoint's errors and the disconnect. Whether the client is connected is only ever the
// endpoint's state. Listens to the endpoint's events itself; the window reacts to the signals.
class ClientConnection final : public QObject {
    Q_OBJECT
public:
    ClientConnection(SocketEndpoint& endpoint, const ClientSettings& settings,
                     Conversation& conversation, InputBoxes& boxes, ListWindowSurface& list);

    // While closed, a plain line entered is a connect command.
    bool isClosed() const;

    // Parses and checks the line; on success stores the values and connects. Every outcome is
    // told as notices; a line break moves the text back into the multi-line box when shown.
    void runConnectCommand(const QString& text);

    // Clears the fixed target, closes, hides and empties the list, says so, reports the stored
    // values and asks for the connect prompt as title.
    void disconnect();

    // One send; false when the endpoint refuses it (not connected).
    bool send(QByteArrayView message);

    // The three stored connection values as notices.
    void showNowSettings();

    // Row i is slot i + 1.
    const RosterModel& roster() const { return m_roster; }
    RosterModel& roster() { return m_roster; }

    // 0 until the first length limit of the run arrives; kept across connections. A received 0
    // means no limit.
    int lengthLimit() const { return m_lengthLimit; }

Q_SIGNALS:
    void lengthLimitChanged(int limit);
    // The window title to show: the plain title on connecting, the connect prompt after a
    // disconnect or an error of the endpoint.
    void titleRequested(FreeTitle title);
    // The connection, or the attempt at one, is over: the peer closed it, an error ended it, or
    // the client disconnected.
    void ended();

private:
    void connectToServer(const QString& host, const QString& port, const QString& handleName);
    void failConnection();
    void registerOnConnect();
    void readArrival();
    void reportError(int number, const QString& description);
    void handleBody(QByteArrayView body, std::vector<ConversationLine>& shown);

    SocketEndpoint& m_endpoint;
    const ClientSettings& m_settings;
    Conversation& m_conversation;
    InputBoxes& m_boxes;
    ListWindowSurface& m_list;
    RosterModel m_roster;
    InboundFrames m_frames;
    int m_lengthLimit = 0;
    std::optional<QString> m_unstoredName;  // entered, but not in the settings file
};

}  // namespace voxen
