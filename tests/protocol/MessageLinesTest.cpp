#include "protocol/MessageLines.h"

#include "tests/support/Printers.h"

#include <QList>

#include <gtest/gtest.h>

namespace voxen::wire {
namespace {

QList<QByteArray> linesOf(QByteArrayView text) {
    QList<QByteArray> lines;
    forEachLine(text, [&lines](QByteArrayView line) { lines.append(line.toByteArray()); });
    return lines;
}

TEST(WireMessageLines, SplitsAtEveryLineBreakAndBlanksStrayOnes) {
    const std::pair<QByteArray, QList<QByteArray>> cases[] = {
        {"one", {"one"}},           {"", {""}},
        {"a\r\nb", {"a", "b"}},     {"line1\r\nline2\r\n", {"line1", "line2", ""}},
        {"\r\n\r\n", {"", "", ""}}, {"a\rb\nc", {"a b c"}},
        {"a\r\r\nb", {"a ", "b"}},  {"\x83\x5c\r\n", {"\x83\x5c", ""}},
        {"\n\r", {"  "}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(linesOf(text), lines) << text.toHex().constData();
    }
}

}  // namespace
}  // namespace voxen::wire
