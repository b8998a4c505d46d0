#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cart/cart.h"
#include "machine/machine.h"
#include "tests/support/ines.h"

namespace {

int cart_fd = -1;
int saved_stdin = -1;

// Writes the whole buffer at the start of fd, which then holds exactly it.
void replace_content(int fd, const uint8_t *data, size_t size)
{
    if (ftruncate(fd, 0) != 0)
        abort();
    size_t done = 0;
    while (done < size) {
        ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0)
            abort();
        done += static_cast<size_t>(n);
    }
}

int new_memfd(const char *name)
{
    int fd = memfd_create(name, 0);
    if (fd < 0) {
        perror("memfd_create");
        abort();
    }
    return fd;
}

}  // namespace

void fuzz_quiet_stdout()
{
    if (getenv("TINDREL_FUZZ_VERBOSE"))
        return;
    fflush(stdout);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
}

std::string fuzz_file_with(const uint8_t *data, size_t size)
{
    if (cart_fd < 0)
        cart_fd = new_memfd("cartridge");
    replace_content(cart_fd, data, size);
    return "/proc/self/fd/" + std::to_string(cart_fd);
}

std::array<uint8_t, 16> fuzz_ines_header(int mapper, int banks, bool vertical)
{
    return ines_header_of({.mapper = mapper, .prg_banks = banks, .vertical = vertical});
}

std::vector<uint8_t> fuzz_ines_image(int mapper, int banks, bool vertical,
                                     const uint8_t *prg, size_t prg_size)
{
    std::vector<uint8_t> image(16 + static_cast<size_t>(banks) * PRG_BANK_SIZE, 0);
    std::array<uint8_t, 16> header = fuzz_ines_header(mapper, banks, vertical);
    memcpy(image.data(), header.data(), header.size());
    if (prg_size)
        for (size_t i = 16; i < image.size(); i++)
            image[i] = prg[(i - 16) % prg_size];
    return image;
}

// By doubling: each copy takes the bytes already in place.
void fuzz_fill_repeated(uint8_t *out, size_t size, const uint8_t *prg, size_t prg_size)
{
    if (prg_size == 0) {
        memset(out, 0, size);
        return;
    }
    size_t n = std::min(prg_size, size);
    memcpy(out, prg, n);
    while (n < size) {
        size_t copy = std::min(n, size - n);
        memcpy(out + n, out, copy);
        n += copy;
    }
}

int fuzz_machine_build(const std::string &path) { return machine_build(path.c_str()); }

void fuzz_machine_free() { machine_free(); }

int fuzz_machine_start(const std::array<uint8_t, 16> &header, uint8_t *image)
{
    ines_header = header;
    cart_image = image;
    return machine_start();
}

void fuzz_machine_stop()
{
    cart_image = nullptr;
    machine_free();
}

void fuzz_stdin_from(const uint8_t *data, size_t size)
{
    // With standard input closed the pipe would take descriptor 0.
    if (fcntl(STDIN_FILENO, F_GETFD) < 0)
        open("/dev/null", O_RDONLY);
    if (saved_stdin < 0)
        saved_stdin = dup(STDIN_FILENO);
    // A pipe that holds the whole input and then its end: the cheapest
    // source for a reader that takes one byte a call.
    int fds[2];
    if (pipe(fds) != 0)
        abort();
    if (size > 65536 && fcntl(fds[1], F_SETPIPE_SZ, static_cast<int>(size)) < 0)
        abort();
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fds[1], data + done, size - done);
        if (n <= 0)
            abort();
        done += static_cast<size_t>(n);
    }
    close(fds[1]);
    if (dup2(fds[0], STDIN_FILENO) < 0)
        abort();
    close(fds[0]);
}

void fuzz_stdin_restore()
{
    if (saved_stdin >= 0)
        dup2(saved_stdin, STDIN_FILENO);
}
