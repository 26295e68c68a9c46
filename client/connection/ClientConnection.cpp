#include "client/connection/ClientConnection.h"

#include "client/ClientTexts.h"
#include "client/connection/ConnectCommand.h"
#include "client/connection/ConnectionTexts.h"
#include "client/render/Conversation.h"
#include "client/settings/ClientSettings.h"
#include "client/surfaces/InputBoxes.h"
#include "client/surfaces/ListWindowSurface.h"
#include "client/targeting/FixedTargeting.h"
#include "common/ShiftJis.h"
#include "platform/SocketEndpoint.h"
#include "protocol/ClientMessages.h"
#include "protocol/ServerBody.h"

namespace voxen {

namespace texts = connection_texts;
using namespace client_settings;

namespace {

constexpr QChar kQuote = u'"';
constexpr qsizetype kRegisteredNameCharacters = 8;
// A fast peer's burst is read a part at a time: the view lays out and lets go of an arrival as a
// whole, so one as large as the burst would hold all of it at once, and the heap would keep the
// high-water mark long after the view let the lines go. A few thousand lines an arrival cost
// nothing in layout.
constexpr qint64 kArrivalCap = 256 * 1024;

QString quoted(const QString& value) {
    return kQuote + value + kQuote;
}

}  // namespace

ClientConnection::ClientConnection(SocketEndpoint& endpoint, const ClientSettings& settings,
                                   Conversation& conversation, InputBoxes& boxes,
                                   ListWindowSurface& list)
    : m_endpoint(endpoint),
      m_settings(settings),
      m_conversation(conversation),
      m_boxes(boxes),
      m_list(list) {
    m_endpoint.setReadBufferCap(kArrivalCap);
    connect(&m_endpoint, &SocketEndpoint::connected, this, &ClientConnection::registerOnConnect);
    connect(&m_endpoint, &SocketEndpoint::dataArrival, this, &ClientConnection::readArrival);
    connect(&m_endpoint, &SocketEndpoint::errorOccurred, this, &ClientConnection::reportError);
    connect(&m_endpoint, &SocketEndpoint::closed, this, &ClientConnection::ended);
}

bool ClientConnection::isClosed() const {
    return m_endpoint.state() == SocketState::Closed;
}

void ClientConnection::runConnectCommand(const QString& text) {
    const ConnectCommandCheck check = checkConnectCommand(
        text, {m_settings.read(kRemoteHost), m_settings.read(kPort), m_settings.read(kHandleName)});
    if (!check.target) {
        m_conversation.showNotice(check.refusal);
        // A line handed over from the multi-line box goes back there, so no draft is lost.
        if (m_boxes.boxInUse() == InputBox::MultiLine) {
            m_boxes.setText(InputBox::MultiLine, text);
            m_boxes.setText(InputBox::OneLine, QString());
        }
        return;
    }
    const ConnectTarget& target = *check.target;
    bool stored = m_settings.write(kRemoteHost, quoted(target.host));
    if (!target.port.isEmpty()) {
        stored = m_settings.write(kPort, target.port) && stored;
    }
    if (!target.handleName.isEmpty()) {
        stored = m_settings.write(kHandleName, quoted(target.handleName)) && stored;
    }
    // Registering with the stored name would register someone else once the write failed.
    m_unstoredName.reset();
    if (!stored) {
        m_conversation.showNotice(client_texts::kSaveFailed);
        if (!target.handleName.isEmpty()) {
            m_unstoredName = target.handleName;
        }
    }
    connectToServer(target.host, target.port, target.handleName);
}

void ClientConnection::connectToServer(const QString& host, const QString& port,
                                       const QString& handleName) {
    m_endpoint.setLocalPort(0);
    m_frames.reset();
    if (!isClosed()) {
        m_endpoint.close();
    }
    const QString usedPort =
        port.isEmpty() ? m_settings.read({kPort.key, texts::kPortPlaceholder}) : port;
    const QString usedName = handleName.isEmpty()
                                 ? m_settings.read({kHandleName.key, texts::kHandleNamePlaceholder})
                                 : handleName;
    m_conversation.showNotice(QString(texts::kHostLabel + host));
    m_conversation.showNotice(QString(texts::kPortLabel + usedPort));
    m_conversation.showNotice(QString(texts::kHandleNameLabel + usedName));

    const std::optional<quint16> remotePort = connectablePort(usedPort);
    if (!remotePort) {
        failConnection();
        return;
    }
    m_endpoint.setRemoteHost(host);
    m_endpoint.setRemotePort(*remotePort);
    m_endpoint.connectToRemote();
    if (isClosed()) {
        failConnection();
        return;
    }
    m_conversation.showNotice(texts::kConnecting);
    if (m_settings.read(kListVisible) == 0) {
        m_list.showList();
    } else {
        m_list.hideList();
    }
    m_roster.clear();
    emit titleRequested(FreeTitle::Plain);
    m_boxes.setText(InputBox::OneLine, QString());
    m_boxes.setText(InputBox::MultiLine, QString());
    m_boxes.focus(m_boxes.boxInUse());
}

void ClientConnection::failConnection() {
    m_conversation.showNotice(texts::kConnectionError);
    showNowSettings();
    m_list.hideList();
    m_endpoint.close();
}

void ClientConnection::registerOnConnect() {
    const QString name = m_unstoredName.value_or(m_settings.read({kHandleName.key, u""}))
                             .left(kRegisteredNameCharacters);
    if (!send(wire::registration(toShiftJis(m_endpoint.localIP()), toShiftJis(name)))) {
        // The server's watchdog ends a connection that never registers.
        m_conversation.showNotice(texts::kConnectionError);
    }
}

void ClientConnection::reportError(int number, const QString& description) {
    m_frames.reset();
    const QString notice = texts::kErrorBefore + QString::number(number) + texts::kErrorBetween +
                           description + texts::kErrorAfter;
    m_conversation.showNotice(notice);
    m_list.hideList();
    m_endpoint.close();
    showNowSettings();
    // The next line entered is a connect command; say so now, not at the next hint.
    emit titleRequested(FreeTitle::ConnectPrompt);
    emit ended();
}

void ClientConnection::disconnect() {
    const bool targetCleared = clearFixedTarget(m_settings);
    m_endpoint.close();
    m_frames.reset();
    m_list.hideList();
    m_roster.clear();
    m_conversation.showNotice(texts::kDisconnected);
    // The stored target stays in force for the next connection, whoever holds the slot then.
    if (!targetCleared) {
        m_conversation.showNotice(client_texts::kSaveFailed);
    }
    showNowSettings();
    emit titleRequested(FreeTitle::ConnectPrompt);
    emit ended();
}

bool ClientConnection::send(QByteArrayView message) {
    return m_endpoint.sendData(message);
}

void ClientConnection::showNowSettings() {
    for (const QString& notice : nowSettingsNotices(m_settings)) {
        m_conversation.showNotice(notice);
    }
}

void ClientConnection::readArrival() {
    const QByteArray data = m_endpoint.getData();
    if (data.isEmpty()) {
        return;
    }
    std::vector<ConversationLine> shown;
    for (const QByteArray& body : m_frames.take(data)) {
        handleBody(body, shown);
    }
    if (!shown.empty()) {
        m_conversation.showLines(shown);
    }
}

void ClientConnection::handleBody(QByteArrayView body, std::vector<ConversationLine>& shown) {
    const wire::ServerBody read = wire::readServerBody(body);
    if (std::optional<ConversationLine> line = serverLine(read)) {
        shown.push_back(std::move(*line));
    } else if (const auto* entry = std::get_if<wire::RosterEntry>(&read)) {
        m_roster.place(*entry);
    } else if (const auto* free = std::get_if<wire::FreeEntry>(&read)) {
        m_roster.place(*free);
    } else if (const auto* limit = std::get_if<wire::LengthLimit>(&read)) {
        m_lengthLimit = limit->strMax;
        emit lengthLimitChanged(m_lengthLimit);
    }
}

}  // namespace voxen
