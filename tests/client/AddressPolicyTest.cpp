// What a click may hand to the desktop's handler, address by address.
#include "client/links/AddressPolicy.h"

#include <gtest/gtest.h>

namespace voxen {
namespace {

using Verdict = AddressDecision::Verdict;

struct AddressCase {
    QString address;
    Verdict verdict;
    QByteArray opened;  // the URL as it goes out; empty unless opened
};

QString longAddress(qsizetype length) {
    const QString start = u"http://example.jp/"_qs;
    return start + QString(length - start.size(), u'a');
}

TEST(AddressPolicyTest, EachAddressIsOpenedAsItIsCleanedOrNotAtAll) {
    const AddressCase cases[] = {
        {u"http://example.jp/x"_qs, Verdict::Open, "http://example.jp/x"},
        {u"http://a/$(touch${IFS}x)"_qs, Verdict::Open, "http://a/$(touch$%7BIFS%7Dx)"},
        {longAddress(2048), Verdict::Open, longAddress(2048).toLatin1()},
        {longAddress(2049), Verdict::TooLong, {}},
        {longAddress(60 * 1024), Verdict::TooLong, {}},
        // a handler would take what follows "//" for its options
        {u"telnet://-lroot@h"_qs, Verdict::Refused, {}},
        {u"telnet://%2Dlroot@h"_qs, Verdict::Refused, {}},
        {u"telnet://-h:23"_qs, Verdict::Refused, {}},
        {u"http://-x.example/"_qs, Verdict::Refused, {}},
        {u"telnet://root@h"_qs, Verdict::Open, "telnet://root@h"},
        {u"telnet://h/-x"_qs, Verdict::Open, "telnet://h/-x"},
        {u"news://srv/x"_qs, Verdict::Open, "news://srv/x"},
        {u"file:///etc/passwd"_qs, Verdict::Refused, {}},
        {u"http://a b/"_qs, Verdict::Refused, {}},
        // attachments go, whatever their case or encoding; the rest stays in its order
        {u"mailto:taro@example.jp?Attach=/etc/passwd&subject=x%26y&ATTACHMENT=~/.ssh/id_rsa"
         u"&body=z&attachment=q"_qs,
         Verdict::Open, "mailto:taro@example.jp?subject=x%26y&body=z"},
        {u"mailto:a@b?%61ttach=x&cc=c@d"_qs, Verdict::Open, "mailto:a@b?cc=c@d"},
        {u"mailto:a@b?attach"_qs, Verdict::Open, "mailto:a@b"},
        {u"MAILTO:a@b?aTTach=x"_qs, Verdict::Open, "mailto:a@b"},
        {u"mailto:a@b?attached=x&attachments=y"_qs, Verdict::Open,
         "mailto:a@b?attached=x&attachments=y"},
        {u"mailto:taro@example.jp"_qs, Verdict::Open, "mailto:taro@example.jp"},
        {u"http://a/?attach=x"_qs, Verdict::Open, "http://a/?attach=x"},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.address.left(80).toStdString());
        const AddressDecision decision = decideAddress(c.address);
        EXPECT_EQ(decision.verdict, c.verdict);
        EXPECT_EQ(decision.url.toEncoded(), c.opened);
        EXPECT_FALSE(decision.url.isLocalFile());
    }
}

}  // namespace
}  // namespace voxen
