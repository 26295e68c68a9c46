#include "platform/discovery/AvahiServiceResolvers.h"

#include "platform/discovery/AvahiDbus.h"
#include "platform/discovery/AvahiTxt.h"

#include <QDBusArgument>

#include <algorithm>
#include <utility>

namespace voxen {

namespace {

const QString kFound = QStringLiteral("Found");
const QString kFailure = QStringLiteral("Failure");
// interface, protocol, name, type, domain, host, address protocol, address, port, txt, flags
const QString kFoundSignature = QStringLiteral("iissssisqaayu");

QDBusMessage resolverCall(const QString& path, const QString& method) {
    return avahi::methodCall(path, avahi::kServiceResolverInterface, method);
}

FoundService foundService(const QString& id, const QVariantList& found) {
    auto entries = qdbus_cast<QByteArrayList>(found.at(9));
    // The daemon hands a resolved record over from its last entry to its first.
    std::reverse(entries.begin(), entries.end());
    return {id, found.at(2).toString(), found.at(7).toString(), found.at(8).value<quint16>(),
            avahi::txtFromDbus(entries)};
}

}  // namespace

AvahiServiceResolvers::~AvahiServiceResolvers() {
    freeAll();
}

void AvahiServiceResolvers::resolve(QDBusConnection& bus, const BrowsedInstance& instance,
                                    const QString& id) {
    if (!m_bus) {
        m_bus = bus;
        // For every path, before the first resolver is made: the daemon sends a result it has in
        // its cache right after the path, before Start.
        for (const QString& member : {kFound, kFailure}) {
            m_bus->connect(QString(), QString(), avahi::kServiceResolverInterface, member, this,
                           SLOT(onSignal(QDBusMessage)));
        }
    }
    const quint64 request = ++m_requests;
    m_byId[id] = Resolver{request, QString()};
    ++m_preparing;
    avahi::callAsync(
        *m_bus,
        avahi::methodCall(avahi::kServerPath, avahi::kServer2Interface,
                          QStringLiteral("ServiceResolverPrepare"),
                          {instance.interface, instance.protocol, instance.name, instance.type,
                           instance.domain, avahi::kProtocolInet, avahi::kNoFlags}),
        this, [this, id, request](const QDBusMessage& reply) { claim(id, request, reply); });
}

void AvahiServiceResolvers::claim(const QString& id, quint64 request, const QDBusMessage& reply) {
    --m_preparing;
    const QString path = avahi::objectPath(reply);
    std::vector<QDBusMessage> early;
    if (const auto waiting = m_early.find(path); waiting != m_early.end()) {
        early = std::move(waiting->second);
        m_early.erase(waiting);
    }
    if (m_preparing == 0) {
        m_early.clear();
    }
    const auto resolver = m_byId.find(id);
    if (resolver == m_byId.end() || resolver->second.request != request) {
        if (!path.isEmpty()) {
            freePath(path);
        }
        return;
    }
    if (path.isEmpty()) {
        m_byId.erase(resolver);
        Q_EMIT failed(id);
        return;
    }
    resolver->second.path = path;
    m_idAt[path] = id;
    avahi::callAndForget(*m_bus, resolverCall(path, QStringLiteral("Start")));
    for (const QDBusMessage& message : early) {
        onSignal(message);
    }
}

void AvahiServiceResolvers::onSignal(const QDBusMessage& message) {
    const auto at = m_idAt.find(message.path());
    if (at != m_idAt.end()) {
        deliver(at->second, message);
    } else if (m_preparing > 0) {
        m_early[message.path()].push_back(message);
    }
}

void AvahiServiceResolvers::deliver(const QString& id, const QDBusMessage& message) {
    if (message.member() == kFound && message.signature() == kFoundSignature) {
        Q_EMIT resolved(foundService(id, message.arguments()));
    } else if (message.member() == kFailure) {
        free(id);
        Q_EMIT failed(id);
    }
}

void AvahiServiceResolvers::free(const QString& id) {
    const auto resolver = m_byId.find(id);
    if (resolver == m_byId.end()) {
        return;
    }
    // One still being made is freed when its path comes.
    if (!resolver->second.path.isEmpty()) {
        m_idAt.erase(resolver->second.path);
        freePath(resolver->second.path);
    }
    m_byId.erase(resolver);
}

void AvahiServiceResolvers::freeAll() {
    while (!m_byId.empty()) {
        free(m_byId.begin()->first);
    }
}

void AvahiServiceResolvers::forgetAll() {
    m_byId.clear();
    m_idAt.clear();
    m_early.clear();
}

void AvahiServiceResolvers::freePath(const QString& path) {
    avahi::callAndForget(*m_bus, resolverCall(path, QStringLiteral("Free")));
}

}  // namespace voxen
