// The option pass: what each argument does to debug_flag and frame_skip.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "driver/startup.h"

namespace {

struct Parsed {
    startup_result rc;
    int debug_flag;
    int32_t frame_skip;
    std::string out;
};

// Runs start-up on the arguments; no cartridge is named, so it stops with
// the abort line after the option pass.
Parsed run(std::vector<std::string> args)
{
    args.insert(args.begin(), "tindrel");
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    Parsed p{startup_result::ready, 0, 0, {}};
    testing::internal::CaptureStdout();
    p.rc = startup(static_cast<int>(argv.size()), argv.data(), &p.debug_flag, &p.frame_skip);
    shutdown(1);
    p.out = testing::internal::GetCapturedStdout();
    return p;
}

TEST(Options, FrameSkipNumbersConvertSilently)
{
    const struct {
        const char *text;
        int32_t value;
    } cases[] = {
        {"", 0}, {"+", 0}, {"-", 0}, {"12abc", 12}, {"  -7", -7}, {"+3", 3}, {"0x10", 0},
        {"99999999999", INT32_MAX}, {"-2147483649", INT32_MIN}, {"2147483647", INT32_MAX},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (auto &c : cases) {
        Parsed p = run({"-fskip", c.text});
        EXPECT_EQ(p.frame_skip, c.value) << '"' << c.text << '"';
        EXPECT_EQ(p.out, "Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator\n\n"
                         "- Abort: A cartridge must be specified to load\n");
    }
}

TEST(Options, RepeatedOptionsActOneByOne)
{
    Parsed p = run({"-debug", "-fskip", "2", "-debug", "-fskip", "5"});
    EXPECT_EQ(p.rc, startup_result::aborted);
    EXPECT_EQ(p.debug_flag, 1);
    EXPECT_EQ(p.frame_skip, 5);
}

TEST(Options, NumberAfterFskipIsNeverAnOption)
{
    Parsed p = run({"-fskip", "-debug"});
    EXPECT_EQ(p.debug_flag, 0);
    EXPECT_EQ(p.frame_skip, 0);
    p = run({"-fskip", "4", "-fskip"});
    EXPECT_EQ(p.frame_skip, 0);
}

}  // namespace
