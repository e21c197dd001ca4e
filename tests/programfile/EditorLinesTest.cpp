#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "programfile/EditorLines.h"

namespace turing::testing {
namespace {

// Each text is fed whole and split in two at every place, so a CR LF cut
// between two feeds still counts as one line end.
TEST(EditorLinesTest, LineEndsAsAnEditorShowsThem) {
    struct Case {
        std::string text;
        std::vector<uint64_t> lineStarts;
        TextPosition end;  // of the byte after the text
    };
    const std::vector<Case> cases = {
        {"", {0}, {1, 1}},
        {"ab", {0}, {1, 3}},
        {"ab\r\ncd", {0, 4}, {2, 3}},
        {"ab\rcd\ne", {0, 3, 6}, {3, 2}},
        {"\n\r\r\n\n", {0, 1, 2, 4, 5}, {5, 1}},
        {"a\tb\r\n", {0, 5}, {2, 1}},
    };
    for (const Case& c : cases) {
        for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
            SCOPED_TRACE(::testing::PrintToString(c.text) + " cut at " + std::to_string(cut));
            EditorLines lines;
            std::vector<uint64_t> starts{0};
            lines.feed(std::string_view(c.text).substr(0, cut), &starts);
            lines.feed(std::string_view(c.text).substr(cut), &starts);
            EXPECT_EQ(starts, c.lineStarts);
            EXPECT_EQ(lines.next().line, c.end.line);
            EXPECT_EQ(lines.next().column, c.end.column);
        }
    }
}

TEST(EditorLinesTest, PositionOfAnOffset) {
    const std::vector<uint64_t> starts{0, 4, 9};
    for (const auto& [offset, line, column] :
         {std::tuple<uint64_t, uint64_t, uint64_t>{0, 1, 1}, {3, 1, 4}, {4, 2, 1}, {8, 2, 5}, {9, 3, 1}, {20, 3, 12}}) {
        const TextPosition at = PositionAt(starts, offset);
        EXPECT_EQ(at.line, line) << offset;
        EXPECT_EQ(at.column, column) << offset;
    }
}

}  // namespace
}  // namespace turing::testing
