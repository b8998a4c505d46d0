// The console's number conversion and tokenizer: the rules of a 32-bit
// unsigned hexadecimal conversion, and blank-only splitting into six slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "debugger/debugger.h"

namespace {

TEST(DebuggerNumber, ReadsAs32BitHexadecimal)
{
    struct row {
        const char *text;
        uint32_t value;
    };
    const row rows[] = {
        {"c000", 0xC000},       {"C0de", 0xC0DE},      {"0x1F", 0x1F},
        {"0X1f", 0x1F},         {"  +ff", 0xFF},       {"\t10", 0x10},
        {"12g4", 0x12},         {"$C000", 0},          {"", 0},
        {"0xg", 0},             {"x5", 0},             {"- 5", 0},
        {"+-5", 0},             {"-1", 0xFFFFFFFF},    {"-0x10", 0xFFFFFFF0},
        {"ffffffff", 0xFFFFFFFF}, {"100000000", 0xFFFFFFFF},
        {"-100000000", 0xFFFFFFFF}, {"123456789ABCDEF0123", 0xFFFFFFFF},
        {"80000000", 0x80000000}, {"\xC3" "1", 0},
    };
    for (const row &r : rows)
        EXPECT_EQ(dbg_number(r.text), r.value) << '"' << r.text << '"';
}

TEST(DebuggerTokens, SplitAtBlanksIntoSixSlots)
{
    struct row {
        const char *line;
        std::vector<std::string> tokens;
    };
    const row rows[] = {
        {"", {}},
        {"    ", {}},
        {"d 8000", {"d", "8000"}},
        {"  m  w   C000 1F  ", {"m", "w", "C000", "1F"}},
        {"r\ta 10", {"r\ta", "10"}},
        {"1 2 3 4 5 6 7 8", {"1", "2", "3", "4", "5", "6"}},
    };
    for (const row &r : rows) {
        char line[DBG_LINE_SIZE];
        strcpy(line, r.line);
        dbg_tokens t;
        t.fill("stale");
        int n = dbg_tokenize(line, t);
        ASSERT_EQ(n, static_cast<int>(r.tokens.size())) << '"' << r.line << '"';
        for (int i = 0; i < DBG_TOKEN_SLOTS; i++) {
            if (i < n)
                EXPECT_EQ(t[i], r.tokens[i]) << '"' << r.line << "\" slot " << i;
            else
                EXPECT_EQ(t[i], nullptr) << '"' << r.line << "\" slot " << i;
        }
    }
}

}  // namespace
