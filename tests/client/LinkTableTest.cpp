#include "client/render/LinkTable.h"
#include "tests/client/ClientTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <vector>

namespace voxen {

void PrintTo(const LinkEntry& entry, std::ostream* out) {
    *out << "{" << entry.start << ", " << entry.length << "}";
}

namespace {

constexpr qint64 kBlock = static_cast<qint64>(LinkTable::kBlockEntries);
constexpr qint64 k16 = qint64{1} << 16;
constexpr qint64 kGiB = qint64{1} << 30;

// Every call goes to the table and to a list that keeps each entry whole and moves every one on
// a drop; after each call the table must read as the list.
class Both {
public:
    void add(qint64 start, qint64 length) {
        m_table.add(start, length);
        m_list.push_back({start, length});
        check("add");
    }
    // `count` addresses `step` apart from `start`, each `length` long.
    void addRun(qint64 start, qint64 step, qint64 length, qint64 count) {
        for (qint64 i = 0; i < count; ++i) {
            add(start + i * step, length);
        }
    }
    void dropFront(qint64 count) {
        m_table.dropFront(count);
        while (!m_list.empty() && m_list.front().start < count) {
            m_list.erase(m_list.begin());
        }
        for (LinkEntry& entry : m_list) {
            entry.start -= count;
        }
        check("dropFront");
    }
    void clear() {
        m_table.clear();
        m_list.clear();
        check("clear");
    }

private:
    void check(const char* call) {
        ++m_calls;
        if (::testing::Test::HasFailure()) {
            return;  // the first difference says the most
        }
        EXPECT_EQ(testing::linkEntries(m_table), m_list)
            << "after call " << m_calls << ", " << call;
        EXPECT_EQ(m_table.empty(), m_list.empty()) << "after call " << m_calls;
        if (!m_list.empty()) {
            EXPECT_EQ(m_table.newest(), m_list.back()) << "after call " << m_calls;
        }
    }

    LinkTable m_table;
    std::vector<LinkEntry> m_list;
    int m_calls = 0;
};

struct TableCase {
    const char* name;
    void (*calls)(Both&);
};

void PrintTo(const TableCase& tableCase, std::ostream* out) {
    *out << tableCase.name;
}

class LinkTableEdges : public ::testing::TestWithParam<TableCase> {};

TEST_P(LinkTableEdges, ReadsAsEveryAddressKeptWhole) {
    Both both;
    GetParam().calls(both);
}

const TableCase kTableCases[] = {
    {"StartsAroundSixteenBitsFromTheBlocksFirst",
     [](Both& t) {
         for (const qint64 offset : {qint64{0}, k16 - 2, k16 - 1, k16, 2 * k16 - 1, kGiB,
                                     4 * kGiB + 1, qint64{1} << 40}) {
             t.add(5 + offset, 3);
         }
     }},
    {"LengthsAroundSixteenBits",
     [](Both& t) {
         const qint64 lengths[] = {1, k16 - 2, k16 - 1, k16, k16 + 1, 4 * kGiB + 3, 2};
         for (qint64 i = 0; i < qint64{std::size(lengths)}; ++i) {
             t.add(i * 10, lengths[i]);
         }
     }},
    {"ABlockFullThenTheNext",
     [](Both& t) {
         t.addRun(100, 7, 6, kBlock - 1);
         t.add(100 + 7 * kBlock + k16, k16);      // the block's last, kept aside
         t.add(200 + 7 * kBlock + k16, 2 * k16);  // the next block's first, kept aside
         t.addRun(300 + 7 * kBlock + k16, 7, 6, kBlock + 1);
     }},
    {"EntriesKeptAsideInEveryBlockOutliveTheDropOfOthers",
     [](Both& t) {
         for (qint64 i = 0; i < 4 * kBlock; ++i) {
             t.add(i * 20, i % 2 == 0 ? 5 : k16 + i);
         }
         t.dropFront(kBlock * 20 + 30);  // into the second block, under half of all
         t.dropFront(kBlock * 20);       // into the third: over half, so blocks go
         t.addRun(3 * kBlock * 20, 3 * k16, k16 + 7, kBlock + 2);
         t.dropFront(kBlock * 20 + 10);
         t.add(20 * k16 * kBlock, 9);
     }},
    {"DropsOfEverythingOnAndOffABlocksEnd",
     [](Both& t) {
         t.addRun(0, 10, 3, kBlock);
         t.dropFront(10 * kBlock);
         t.add(0, 3);
         t.addRun(10, 10, k16, kBlock / 2);
         t.dropFront(10 * kBlock);
         t.addRun(4, 10, 3, 2 * kBlock);
     }},
    {"ADropUpToAnAddressKeepsIt",
     [](Both& t) {
         t.addRun(50, 50, 4, 3 * kBlock);
         t.dropFront(50 * kBlock);      // the first of the second block stays
         t.dropFront(50 * kBlock + 1);  // and then goes
         t.dropFront(49);
     }},
    {"DropsPastThirtyTwoBitsOfCharacters",
     [](Both& t) {
         t.add(10, 5);
         t.add(3 * kGiB, 7);
         for (int i = 0; i < 12; ++i) {
             t.addRun(3 * kGiB, 9, 8, kBlock / 2 + i);
             t.dropFront(kGiB + 1);
         }
         t.add(5 * kGiB, 2 * k16);
         t.dropFront(10 * kGiB);
         t.add(0, 1);
     }},
    {"AClearForgetsEntriesDropsAndEntriesKeptAside",
     [](Both& t) {
         for (qint64 i = 0; i < 3 * kBlock; ++i) {
             t.add(i * 9, i % 3 == 0 ? k16 : 4);
         }
         t.dropFront(2 * kBlock * 9 + 1);
         t.clear();
         t.add(0, k16);
         t.addRun(3, 9, 4, kBlock);
         t.add(9 * kBlock + k16, k16 + 1);
         t.dropFront(1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Calls, LinkTableEdges, ::testing::ValuesIn(kTableCases),
                         [](const ::testing::TestParamInfo<TableCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace voxen
