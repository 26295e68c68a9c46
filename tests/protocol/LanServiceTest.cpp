// The TXT record a server announces, written and read back, and what a client makes of records
// it did not write.
#include "protocol/LanService.h"

#include <gtest/gtest.h>

#include <optional>

namespace voxen::lan {
namespace {

TEST(LanServiceTxt, IsVersionOneWithTheServersFigures) {
    const TxtRecord expected{{"txtvers", "1"}, {"users", "3"}, {"max", "10"}, {"strmax", "500"}};
    EXPECT_EQ(serviceTxt({3, 10, 500}), expected);
    EXPECT_EQ(readServiceTxt(expected), (ServerOccupancy{3, 10, 500}));
}

TEST(LanServiceTxt, ReadsOnlyWholeRecordsOfVersionOne) {
    const struct {
        const char* what;
        TxtRecord txt;
        std::optional<ServerOccupancy> read;
    } cases[] = {
        {"keys in another order and case",
         {{"MAX", "20"}, {"strMax", "150"}, {"Users", "0"}, {"TXTVERS", "1"}},
         ServerOccupancy{0, 20, 150}},
        {"an unknown key besides",
         {{"txtvers", "1"}, {"users", "1"}, {"max", "2"}, {"strmax", "150"}, {"motd", "hi"}},
         ServerOccupancy{1, 2, 150}},
        {"leading zeros",
         {{"txtvers", "1"}, {"users", "01"}, {"max", "010"}, {"strmax", "150"}},
         ServerOccupancy{1, 10, 150}},
        {"the first of a repeated key",
         {{"txtvers", "1"}, {"users", "1"}, {"users", "9"}, {"max", "2"}, {"strmax", "150"}},
         ServerOccupancy{1, 2, 150}},
        {"another version",
         {{"txtvers", "2"}, {"users", "1"}, {"max", "2"}, {"strmax", "150"}},
         std::nullopt},
        {"no version", {{"users", "1"}, {"max", "2"}, {"strmax", "150"}}, std::nullopt},
        {"no users", {{"txtvers", "1"}, {"max", "2"}, {"strmax", "150"}}, std::nullopt},
        {"empty max",
         {{"txtvers", "1"}, {"users", "1"}, {"max", ""}, {"strmax", "150"}},
         std::nullopt},
        {"negative users",
         {{"txtvers", "1"}, {"users", "-1"}, {"max", "2"}, {"strmax", "150"}},
         std::nullopt},
        {"a sign",
         {{"txtvers", "1"}, {"users", "+1"}, {"max", "2"}, {"strmax", "150"}},
         std::nullopt},
        {"spaces",
         {{"txtvers", "1"}, {"users", " 1"}, {"max", "2"}, {"strmax", "150"}},
         std::nullopt},
        {"a figure no server has",
         {{"txtvers", "1"}, {"users", "99999999999999999999"}, {"max", "2"}, {"strmax", "150"}},
         std::nullopt},
        {"empty record", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readServiceTxt(c.txt), c.read) << c.what;
    }
}

}  // namespace
}  // namespace voxen::lan
