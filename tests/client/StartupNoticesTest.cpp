#include "client/startup/StartupNotices.h"

#include <gtest/gtest.h>

#include <optional>

namespace voxen {
namespace {

TEST(Banner, IsFiftyNineColumnsWithTheVersionInside) {
    const QStringList lines = bannerLines(1, 2);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QString(59, u'/'));
    EXPECT_EQ(lines[1], u"/                 Voxen Ver.1.2                      /");
    EXPECT_EQ(lines[1], u"/"_qs + QString(17, u' ') + u"Voxen Ver.1.2" + QString(22, u' ') + u"/");
    EXPECT_EQ(lines[2], lines[0]);
}

TEST(ClipboardOffer, TakesTwentySixCharactersOfATextThatStartsLikeAnAddress) {
    const QString forty = u":"_qs + QString(39, u'7');
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"192.168.0.5:2000:Taro"_qs, u"192.168.0.5:2000:Taro"_qs},
        {forty, forty.first(26)},
        {u"9"_qs, u"9"_qs},
        {u":"_qs, u":"_qs},
        {u"hello"_qs, std::nullopt},
        {u" 192.168.0.5"_qs, std::nullopt},
        {u"１２"_qs, std::nullopt},  // full-width digits are not digits here
        {u""_qs, std::nullopt},
    };
    for (const auto& [clipboard, offered] : cases) {
        EXPECT_EQ(connectCommandFromClipboard(clipboard), offered) << clipboard.toStdString();
    }
}

}  // namespace
}  // namespace voxen
