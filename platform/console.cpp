// Standard input as the console: unbuffered bytes, so that what one reader
// leaves (the debugger's last line end) is exactly where the next begins.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

int stdin_byte()
{
    unsigned char c;
    for (;;) {
        ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1)
            return c;
        if (n < 0 && errno == EINTR)
            continue;
        return -1;
    }
}

// Headless keys: a byte of standard input per key; the end of input is the
// quit key. Never blocks: an idle pipe or terminal has no key waiting.
static bool stdin_ended = false;

static int headless_key_waiting()
{
    if (stdin_ended)
        return 1;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    return poll(&fd, 1, 0) > 0;
}

static int headless_read_key()
{
    int c = stdin_ended ? -1 : stdin_byte();
    if (c < 0) {
        stdin_ended = true;
        return 'q';
    }
    return c;
}

int (*console_key_waiting)() = headless_key_waiting;
int (*console_read_key)() = headless_read_key;
