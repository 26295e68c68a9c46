#include "client/links/AddressPolicy.h"

#include <QStringList>

namespace voxen {

namespace {

constexpr QStringView kMailScheme = u"mailto";
constexpr QChar kQuerySeparator = u'&';

bool isAttachmentParameter(const QString& parameter) {
    const QString decoded =
        QUrl::fromPercentEncoding(parameter.left(parameter.indexOf(u'=')).toUtf8()).trimmed();
    return decoded.compare(u"attach", Qt::CaseInsensitive) == 0 ||
           decoded.compare(u"attachment", Qt::CaseInsensitive) == 0;
}

// Taken apart by hand rather than by QUrlQuery, so that the kept parameters go out with their
// encoding untouched.
void dropAttachments(QUrl& mail) {
    QStringList parameters = mail.query(QUrl::FullyEncoded).split(kQuerySeparator);
    if (parameters.removeIf(isAttachmentParameter) > 0) {
        mail.setQuery(parameters.isEmpty() ? QString() : parameters.join(kQuerySeparator));
    }
}

}  // namespace

AddressDecision decideAddress(const QString& text) {
    using enum AddressDecision::Verdict;
    if (text.size() > kLongestAddress) {
        return {TooLong, {}};
    }
    QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || url.isLocalFile() || url.authority().startsWith(u'-')) {
        return {Refused, {}};
    }
    if (url.scheme() == kMailScheme) {
        dropAttachments(url);
    }
    return {Open, url};
}

}  // namespace voxen
