// Raw mode and its undoing. The signal handlers use async-signal-safe calls
// only: write() of the precomputed sequence, tcsetattr(), _exit(), raise().
#include "platform/tty.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

struct tty_state {
    termios saved;
    bool mode_saved;
    const char *restore;
    size_t restore_len;
    volatile sig_atomic_t active;
};
tty_state tty{};

// Signals that end the run: the terminal comes back, then the program ends
// with status 128 + signal.
constexpr std::array<int, 4> quit_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Faults: the terminal comes back, then the signal's default action.
constexpr std::array<int, 5> fatal_signals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::array<struct sigaction, quit_signals.size()> old_quit{};
std::array<struct sigaction, fatal_signals.size()> old_fatal{};

void restore_now()
{
    if (!tty.active)
        return;
    tty.active = 0;
    if (tty.restore_len)
        tty_write(tty.restore, tty.restore_len);
    if (tty.mode_saved)
        tcsetattr(STDIN_FILENO, TCSANOW, &tty.saved);
}

void on_quit_signal(int sig)
{
    restore_now();
    _exit(128 + sig);
}

void on_fatal_signal(int sig)
{
    restore_now();
    signal(sig, SIG_DFL);
    raise(sig);
}

template <size_t N>
void install(const std::array<int, N> &sigs, std::array<struct sigaction, N> &old,
             void (*handler)(int), int flags)
{
    struct sigaction sa{};
    sa.sa_handler = handler;
    sa.sa_flags = flags;
    sigfillset(&sa.sa_mask);
    for (size_t i = 0; i < N; i++)
        sigaction(sigs[i], &sa, &old[i]);
}

template <size_t N>
void uninstall(const std::array<int, N> &sigs, const std::array<struct sigaction, N> &old)
{
    for (size_t i = 0; i < N; i++)
        sigaction(sigs[i], &old[i], nullptr);
}

}  // namespace

void tty_write(const char *bytes, size_t n)
{
    while (n > 0) {
        ssize_t w = write(STDOUT_FILENO, bytes, n);
        if (w > 0) {
            bytes += w;
            n -= static_cast<size_t>(w);
        } else if (w < 0 && errno == EAGAIN) {
            pollfd fd{STDOUT_FILENO, POLLOUT, 0};
            poll(&fd, 1, 100);
        } else if (!(w < 0 && errno == EINTR)) {
            return;  // the terminal is gone
        }
    }
}

void tty_enter(const char *restore, size_t restore_len)
{
    if (tty.active)
        return;
    tty.restore = restore;
    tty.restore_len = restore_len;
    tty.mode_saved = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &tty.saved) == 0;
    tty.active = 1;
    install(quit_signals, old_quit, on_quit_signal, 0);
    install(fatal_signals, old_fatal, on_fatal_signal, SA_NODEFER);
    if (tty.mode_saved) {
        termios raw = tty.saved;
        raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        // Suspending would leave the terminal raw: Ctrl-Z is a plain key.
        raw.c_cc[VSUSP] = _POSIX_VDISABLE;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
}

void tty_leave()
{
    if (!tty.active)
        return;
    restore_now();
    uninstall(quit_signals, old_quit);
    uninstall(fatal_signals, old_fatal);
}
