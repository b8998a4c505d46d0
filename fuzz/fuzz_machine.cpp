// The whole machine running any program for a few short frames with any
// keys.
//
// Input: byte 0 chooses the board (bit 0: mapper 2, bit 1: vertical
// mirroring, bits 2-4: the bank count) and the sound (bit 5: on, its
// samples written as a WAV file; bit 6: into a pipe, which cannot seek;
// bit 7: the header mended after the first frame as a signal that ends
// the program mends it), byte 1 the number of keys (0 to 2), then the
// keys, one per frame; the rest is program ROM, repeated to fill every
// bank. The frame after the last key takes the quit key. After the frames
// the test verdict is read as -test reads it, and the WAV file must hold
// a header that counts its samples (in the pipe: the streaming sizes).
//
// A frame here is the machine's frame at a smaller scale: 240 line periods
// of a few steps, each after a sprite-0 tick, so that the hit can come on
// every line; the vertical blank with its NMI over 20 periods; the picture;
// one key. That reaches every register, the DMA, the joypad and
// the renderer in 1,040 steps instead of a real frame's 29,380.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "cart/cart.h"
#include "driver/sound_run.h"
#include "driver/test_result.h"
#include "fuzz/fuzz_support.h"
#include "machine/frame.h"
#include "platform/joypad.h"
#include "platform/wav_file.h"
#include "ppu/ppu.h"
#include "sound/sound.h"

namespace {

constexpr int MAX_KEYS = 2;
constexpr int MAX_BANKS = 16;
// Bank counts: mapper 2 also with counts that are no power of two.
constexpr int BANKS[8] = {1, 2, 3, 4, 6, 8, 16, 1};
constexpr int STEPS_PER_LINE = 4;

// Room for the largest board, made once. An input's image lies at the end,
// so that a read past it meets the sanitizer's guard.
std::vector<uint8_t> rom;

// One short frame, with its sound when sound is running; returns 1 when
// its key is the quit key.
int short_frame(int key)
{
    run_frame_steps([](int) { sprite0_tick(); }, STEPS_PER_LINE);
    if (sound_running())
        sound_run_frame_end();
    render_background();
    render_sprites();
    return key_to_button(key);
}

// The WAV file: a regular file in memory, or a pipe this harness reads.
std::string wav_path;
int pipe_ends[2] = {-1, -1};

void to_wav(const int16_t *samples, int n) { wav_write(samples, n); }

uint32_t le32(const uint8_t *at) { return at[0] | at[1] << 8 | at[2] << 16 | uint32_t{at[3]} << 24; }

// Starts the sound into a WAV file; 1 when it cannot be opened.
int begin_sound(bool into_pipe)
{
    std::string path = wav_path;
    if (into_pipe) {
        if (pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0)
            abort();
        path = "/proc/self/fd/" + std::to_string(pipe_ends[1]);
    }
    if (wav_open(path.c_str(), SOUND_RATE))
        return 1;
    sound_run_begin(to_wav);
    return 0;
}

// The regular file's header counts the samples it holds.
void check_file_header()
{
    std::vector<uint8_t> bytes(1 << 16);
    int fd = open(wav_path.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t n = fd < 0 ? -1 : read(fd, bytes.data(), bytes.size());
    if (fd >= 0)
        close(fd);
    if (n < 44 || le32(&bytes[40]) != static_cast<uint32_t>(n - 44) ||
        le32(&bytes[4]) != static_cast<uint32_t>(n - 8))
        abort();
}

// Ends the sound and checks the header the file was left with.
void end_sound(bool into_pipe)
{
    sound_run_end();
    if (wav_close())
        abort();
    std::vector<uint8_t> bytes(1 << 16);
    ssize_t n = 0;
    if (into_pipe) {
        n = read(pipe_ends[0], bytes.data(), bytes.size());
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        pipe_ends[0] = pipe_ends[1] = -1;
        if (n < 44 || le32(&bytes[4]) != 0xFFFFFFFFu || le32(&bytes[40]) != 0xFFFFFFFFu)
            abort();
        return;
    }
    check_file_header();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_stdout();
    rom.assign(static_cast<size_t>(MAX_BANKS) * PRG_BANK_SIZE + 1, 0);
    char name[] = "/dev/shm/tindrel-fuzz-wav-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0)
        abort();
    close(fd);
    wav_path = name;
    static const std::string remove_at_exit = wav_path;
    atexit([] { unlink(remove_at_exit.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return -1;
    bool unrom = data[0] & 1;
    bool vertical = data[0] & 2;
    int banks = BANKS[(data[0] >> 2) & 7];
    if (!unrom && banks > 2)
        banks = 2;
    size_t keys = data[1] % (MAX_KEYS + 1);
    if (keys > size - 2)
        keys = size - 2;
    const uint8_t *prg = data + 2 + keys;
    size_t prg_size = size - 2 - keys;

    // The image as the loader leaves it: the banks, then one zero byte.
    size_t image_size = static_cast<size_t>(banks) * PRG_BANK_SIZE + 1;
    uint8_t *image = rom.data() + rom.size() - image_size;
    fuzz_fill_repeated(image, image_size - 1, prg, prg_size);
    image[image_size - 1] = 0;
    std::array<uint8_t, 16> header =
        fuzz_ines_header(unrom ? 2 : 0, banks, vertical);

    const bool sound_on = data[0] & 0x20;
    const bool into_pipe = data[0] & 0x40;
    const bool signal_mend = data[0] & 0x80;
    if (fuzz_machine_start(header, image) == 0) {
        const bool sounding = sound_on && begin_sound(into_pipe) == 0;
        int64_t frames = 0;
        for (size_t k = 0; k <= keys; k++) {
            frames++;
            const bool quit = short_frame(k < keys ? data[2 + k] : 'q');
            if (sounding && signal_mend && k == 0) {
                wav_finish_sizes();
                if (!into_pipe)
                    check_file_header();
            }
            if (quit)
                break;
        }
        test_result_report(frames);
        if (sounding)
            end_sound(into_pipe);
    }
    fuzz_machine_stop();
    return 0;
}
