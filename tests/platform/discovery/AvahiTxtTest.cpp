#include "platform/discovery/AvahiTxt.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace voxen {
namespace {

struct ReadCase {
    const char* what;
    QByteArrayList entries;
    TxtRecord txt;
};

class AvahiTxtReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AvahiTxtReadTest, SplitsEachEntryAtItsFirstEquals) {
    EXPECT_EQ(avahi::txtFromDbus(GetParam().entries), GetParam().txt);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AvahiTxtReadTest,
    ::testing::Values(
        ReadCase{"in order", {"txtvers=1", "users=3"}, {{"txtvers", "1"}, {"users", "3"}}},
        ReadCase{"an equals sign in the value", {"motd=a=b"}, {{"motd", "a=b"}}},
        ReadCase{"an empty value", {"users="}, {{"users", ""}}},
        ReadCase{"a key alone", {"flag", "max=10"}, {{"flag", ""}, {"max", "10"}}},
        ReadCase{"no key", {"=5", "", "max=10"}, {{"max", "10"}}},
        ReadCase{"bytes that are no text",
                 {QByteArray("k=\xff\x00\x01", 5)},
                 {{"k", QByteArray("\xff\x00\x01", 3)}}},
        ReadCase{"none", {}, {}}),
    [](const ::testing::TestParamInfo<ReadCase>& param) {
        std::string name;
        for (const char c : std::string(param.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(AvahiTxtWriteTest, WritesKeyEqualsValueInOrderAndReadsItBack) {
    const TxtRecord txt{{"txtvers", "1"}, {"users", ""}, {"motd", "a=b"}};
    EXPECT_EQ(avahi::txtToDbus(txt), (QByteArrayList{"txtvers=1", "users=", "motd=a=b"}));
    EXPECT_EQ(avahi::txtFromDbus(avahi::txtToDbus(txt)), txt);
}

}  // namespace
}  // namespace voxen
