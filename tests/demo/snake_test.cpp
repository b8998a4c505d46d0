// The bundled snake cartridge, played in-process: start-up on demo/snake.nes,
// keys from a script (one per frame at most, as the console gives them),
// pictures taken after chosen frames and compared with golden PNGs in
// tests/demo/golden/ (rows 0-223, the part that is shown, in colour).
// TINDREL_UPDATE_GOLDEN=1 rewrites the goldens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/frame_loop.h"
#include "driver/startup.h"
#include "platform/platform.h"
#include "ppu/ppu.h"
#include "tests/support/png_image.h"

namespace {

const std::string CART = TINDREL_SOURCE_DIR "/demo/snake.nes";

struct key_at {
    int frame;  // the key is read at the end of this frame (1 = the first)
    char key;
};

struct picture_at {
    int frame;  // taken after this frame is drawn
    const char *golden;
};

// The script being played. The frame loop asks for a waiting key once per
// frame, after the picture is drawn, so the question counts the frames.
struct script_run {
    std::vector<key_at> keys;
    std::vector<picture_at> pictures;
    int frame = 0;
    size_t next_key = 0;
    std::vector<std::pair<std::string, png_picture>> taken;
};
script_run *run = nullptr;

int scripted_key_waiting()
{
    run->frame++;
    for (const picture_at &p : run->pictures)
        if (p.frame == run->frame)
            run->taken.emplace_back(p.golden, frame_picture_rgb(frame_buffer.data(), FRAME_WIDTH,
                                                                DISPLAY_HEIGHT));
    // A script that has run out quits.
    if (run->next_key == run->keys.size())
        return 1;
    return run->keys[run->next_key].frame == run->frame;
}

int scripted_read_key()
{
    if (run->next_key == run->keys.size())
        return 'q';
    return run->keys[run->next_key++].key;
}

// Plays the script to its end and compares every picture taken.
void play(script_run &script)
{
    std::string arg0 = "tindrel", arg1 = CART;
    char *argv[] = {arg0.data(), arg1.data(), nullptr};
    int debug_flag = 0;
    int32_t frame_skip = 0;
    ASSERT_EQ(startup(2, argv, &debug_flag, &frame_skip), startup_result::ready);
    run = &script;
    int (*saved_waiting)() = console_key_waiting;
    int (*saved_read)() = console_read_key;
    console_key_waiting = scripted_key_waiting;
    console_read_key = scripted_read_key;
    run_frames(frame_skip);
    console_key_waiting = saved_waiting;
    console_read_key = saved_read;
    run = nullptr;
    shutdown(0);
    fflush(stdout);

    ASSERT_EQ(script.taken.size(), script.pictures.size()) << "the script quit early";
    for (const auto &[name, got] : script.taken) {
        std::string message;
        EXPECT_TRUE(match_golden(TINDREL_SOURCE_DIR "/tests/demo/golden/" + name + ".png", got,
                                 TINDREL_TEST_OUTPUT_DIR, message))
            << message;
    }
}

}  // namespace

// From the title into a game of twelve foods (the score and the growth),
// into the right-hand wall (game over, the best score), and Start again: a
// fresh field that keeps the best score. The held direction steers, so a
// key is typed only to turn.
TEST(Snake, PlayEatGameOverRestart)
{
    script_run script;
    script.keys = {{12, 'a'},   {14, '2'},   {86, '4'},   {118, '8'},  {238, '6'},
                   {366, '8'},  {406, '4'},  {550, '2'},  {649, '6'},  {670, '2'},
                   {705, '6'},  {712, '8'},  {824, '6'},  {887, '2'},  {992, '4'},
                   {1041, '8'}, {1150, '6'}, {1180, '2'}, {1264, '6'}, {1300, '8'},
                   {1354, '6'}, {1378, '2'}, {1438, '6'}, {1543, 'a'}, {1554, 'q'}};
    script.pictures = {{10, "title"},      {30, "start"},    {100, "turn"},
                       {130, "first_food"}, {1400, "in_play"}, {1480, "game_over"},
                       {1550, "restart"}};
    play(script);
}

// The committed cartridge and its label file are exactly what the source
// assembles to.
TEST(Snake, CartridgeMatchesItsSource)
{
    if (std::system("command -v ca65 >/dev/null 2>&1 && command -v ld65 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ca65 and ld65 (cc65) are not installed";
    std::string rebuilt = TINDREL_TEST_OUTPUT_DIR "/snake_rebuilt.nes";
    std::string command = "sh '" TINDREL_SOURCE_DIR "/demo/build.sh' '" + rebuilt + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    auto bytes = [](const std::string &path) {
        std::vector<char> data;
        if (FILE *f = fopen(path.c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = fread(buf, 1, sizeof buf, f)) > 0)
                data.insert(data.end(), buf, buf + n);
            fclose(f);
        }
        return data;
    };
    std::vector<char> want = bytes(CART), got = bytes(rebuilt);
    ASSERT_FALSE(want.empty()) << CART;
    EXPECT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want) << "demo/snake.nes differs from what demo/build.sh assembles; "
                                "run demo/build.sh and commit the result";
    const std::string labels = TINDREL_SOURCE_DIR "/demo/snake.lbl";
    std::vector<char> want_labels = bytes(labels);
    ASSERT_FALSE(want_labels.empty()) << labels;
    EXPECT_TRUE(bytes(TINDREL_TEST_OUTPUT_DIR "/snake_rebuilt.lbl") == want_labels)
        << "demo/snake.lbl differs from what demo/build.sh writes; "
           "run demo/build.sh and commit the result";
}
