#include "tests/client_fault/FaultClient.h"

#include "client/connection/ClientConnection.h"
#include "platform/richtext/QtRichTextView.h"

#include <QLineEdit>
#include <QTest>

namespace voxen::testing {

bool waitUntil(const std::function<bool()>& done, int limitMs) {
    return QTest::qWaitFor(done, limitMs);
}

FaultClient::FaultClient(const QString& directory, DesktopEdges& desktop, const QString& address)
    : m_directory(directory), m_endpoint(m_endpoints.createEndpoint()) {
    qobject_cast<QtSocketEndpoint*>(m_endpoint.get())->setLocalAddress(address);
    m_window = std::make_unique<ClientWindow>(*m_endpoint, desktop, m_browser, m_clock, directory);
    QObject::connect(m_endpoint.get(), &SocketEndpoint::dataArrival,
                     [this](qint64 pending) { m_bytesArrived += pending; });
    m_window->show();
}

FaultClient::~FaultClient() = default;

void FaultClient::type(const QString& line) {
    m_window->input()->setText(line);
    QTest::keyClick(m_window->input(), Qt::Key_Return);
}

QStringList FaultClient::lines() const {
    const QStringList all = m_window->view().text().split(QStringLiteral("\r\n"));
    return all.mid(1, all.size() - 2);
}

QStringList FaultClient::rows() const {
    return m_window->connection().roster().rows();
}

}  // namespace voxen::testing
