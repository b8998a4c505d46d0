// Controller 1: the key table and the 24-read report at $4016.
#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

namespace {

struct Joypad : ::testing::Test {
    void SetUp() override
    {
        ::testing::internal::CaptureStdout();
        ASSERT_EQ(test_machine_up({}, false), 0);
        ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override { test_machine_down(); }

    // A write to $4016, then n reads.
    static std::vector<int> report(int n)
    {
        cpu_write(0x4016, 1);
        std::vector<int> bits;
        for (int i = 0; i < n; i++)
            bits.push_back(cpu_read(0x4016));
        return bits;
    }
};

TEST_F(Joypad, EachKeyPressesItsOneButtonAndQReportsQuit)
{
    // Button positions: A, B, Select, Start, Up, Down, Left, Right; -1 none.
    struct { int key; int button; int quit; } cases[] = {
        {'x', 0, 0}, {'X', 0, 0}, {'z', 1, 0}, {'Z', 1, 0},
        {'s', 2, 0}, {'S', 2, 0}, {'a', 3, 0}, {'A', 3, 0},
        {'8', 4, 0}, {'2', 5, 0}, {'4', 6, 0}, {'6', 7, 0},
        {'q', -1, 1}, {'Q', -1, 1}, {' ', -1, 0}, {'w', -1, 0},
        {0x178, 0, 0}, {0x151, -1, 1},  // only the low 8 bits count: 'x', 'Q'
        // The console's prefix for a key without a character, then scan
        // codes: PgDn is 0x51 ("Q") and quits; the arrows press nothing.
        {0x00, -1, 0}, {0x51, -1, 1}, {0x48, -1, 0}, {0x50, -1, 0},
        {0x4B, -1, 0}, {0x4D, -1, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(::testing::Message() << "key 0x" << std::hex << c.key);
        joypad_state.fill(1);  // every key releases what it does not press
        EXPECT_EQ(key_to_button(c.key), c.quit);
        std::array<int, 8> want{};
        if (c.button >= 0)
            want[c.button] = 1;
        EXPECT_EQ(joypad_state, want);
    }
}

TEST_F(Joypad, ReportIsButtonsElevenZerosAOneFourZerosAndRepeats)
{
    key_to_button('x');
    std::vector<int> want = {1, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, 0, 1, 0, 0,  0, 0, 1, 0, 0};
    EXPECT_EQ(report(27), want);

    key_to_button('6');
    std::vector<int> right(8, 0);
    right[7] = 1;
    EXPECT_EQ(report(8), right);

    // A later key replaces the button of the earlier one.
    key_to_button('8');
    key_to_button('z');
    EXPECT_EQ(report(8), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Joypad, EveryWriteRestartsTheReportAndPointerReadsLeaveItAlone)
{
    key_to_button('a');
    report(5);
    cpu_write(0x4016, 0x00);  // a 0 restarts it as well as a 1
    EXPECT_EQ(joypad_index, 0);
    EXPECT_EQ(*cpu_ptr(0x4016), 0x00);  // the written byte stays until a read
    for (int i = 0; i < 3; i++)
        cpu_read(0x4016);
    EXPECT_EQ(cpu_read(0x4016), 1);  // Start
    uint8_t seen = *cpu_ptr(0x4016);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(joypad_index, 4);
    // After the 20th read without a write: the signature bit, whatever the
    // buttons; the index wraps from 23 to 0.
    joypad_index = 19;
    EXPECT_EQ(cpu_read(0x4016), 1);
    joypad_index = 23;
    EXPECT_EQ(cpu_read(0x4016), 0);
    EXPECT_EQ(joypad_index, 0);
}

}  // namespace
