// The display: the NES colours, the choice of form, and the frame clock.
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/forms.h"
#include "platform/platform.h"

// The 64 NES colours as 0x00RRGGBB.
constexpr std::array<uint32_t, 64> nes_palette{
    0x7F7F7F, 0x0000FF, 0x0000BF, 0x472BBF, 0x970087, 0xAB0023, 0xAB1300, 0x8B1700,
    0x533000, 0x007800, 0x006B00, 0x005B00, 0x004358, 0x000000, 0x000000, 0x000000,
    0xBFBFBF, 0x0078F8, 0x0058F8, 0x6B47FF, 0xDB00CD, 0xE7005B, 0xF83800, 0xE75F13,
    0xAF7F00, 0x00B800, 0x00AB00, 0x00AB47, 0x008B8B, 0x000000, 0x000000, 0x000000,
    0xF8F8F8, 0x3FBFFF, 0x6B88FF, 0x9878F8, 0xF878F8, 0xF85898, 0xF87858, 0xFFA347,
    0xF8B800, 0xB8F818, 0x5BDB57, 0x58F898, 0x00EBDB, 0x787878, 0x000000, 0x000000,
    0xFFFFFF, 0xA7E7FF, 0xB8B8F8, 0xD8B8F8, 0xF8B8F8, 0xFBA7C3, 0xF0D0B0, 0xFFE3AB,
    0xFBDB7B, 0xD8F878, 0xB8F8B8, 0xB8F8D8, 0x00FFFF, 0xF8D8F8, 0x000000, 0x000000,
};

namespace {

enum class display_form { none, window, terminal, headless };
display_form form = display_form::none;
// The console keys in place before display_enter, put back by display_leave.
console_keys saved_keys{};

// 10^9 / 60.0988 nanoseconds.
constexpr int64_t FRAME_NS = 16639261;

int64_t now_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

}  // namespace

void frame_wait(frame_clock &clock)
{
    int64_t now = now_ns();
    if (clock.deadline_ns == 0 || now > clock.deadline_ns + FRAME_NS) {
        clock.deadline_ns = now + FRAME_NS;
        return;
    }
    if (now < clock.deadline_ns) {
        timespec t{static_cast<time_t>(clock.deadline_ns / 1000000000),
                   static_cast<long>(clock.deadline_ns % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
        }
    }
    clock.deadline_ns += FRAME_NS;
}

// Window when a display server takes one, terminal when both standard input
// and standard output are terminals, headless otherwise. Nothing is printed.
// The chosen form's keys serve the console until display_leave; the
// headless form keeps the keys in place (standard input, or a test's).
void display_enter()
{
    if (form != display_form::none)
        return;
    saved_keys = {console_key_waiting, console_read_key};
    console_keys keys = saved_keys;
    if (window_enter(keys) == 0) {
        form = display_form::window;
    } else if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && terminal_enter(keys) == 0) {
        form = display_form::terminal;
    } else {
        headless_enter();
        form = display_form::headless;
    }
    console_key_waiting = keys.waiting;
    console_read_key = keys.read;
}

void display_present(const uint8_t *picture)
{
    switch (form) {
    case display_form::window: window_present(picture); break;
    case display_form::terminal: terminal_present(picture); break;
    case display_form::headless:
    case display_form::none: break;
    }
}

void display_leave()
{
    switch (form) {
    case display_form::window: window_leave(); break;
    case display_form::terminal: terminal_leave(); break;
    case display_form::headless: headless_leave(); break;
    case display_form::none: return;
    }
    console_key_waiting = saved_keys.waiting;
    console_read_key = saved_keys.read;
    form = display_form::none;
}
