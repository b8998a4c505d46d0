// The whole machine running any program for a few frames with any keys.
//
// Input: byte 0 chooses the board (bit 0: mapper 2, bit 1: vertical
// mirroring, bits 2-4: the bank count), byte 1 the number of keys (0 to 2),
// then the keys, one per frame; the rest is program ROM, repeated to fill
// every bank. The frame after the last key takes the quit key.
#include <cstddef>
#include <cstdint>

#include "driver/frame_loop.h"
#include "fuzz/fuzz_support.h"
#include "platform/platform.h"

namespace {

constexpr int MAX_KEYS = 2;
// Bank counts: mapper 2 also with counts that are no power of two.
constexpr int BANKS[8] = {1, 2, 3, 4, 6, 8, 16, 1};

struct key_script {
    const uint8_t *keys;
    int count;
    int next;
};
key_script script{};

int scripted_key_waiting() { return 1; }

int scripted_read_key()
{
    if (script.next < script.count)
        return script.keys[script.next++];
    return 'q';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_stdout();
    console_key_waiting = scripted_key_waiting;
    console_read_key = scripted_read_key;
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
    script = key_script{data + 2, static_cast<int>(keys), 0};
    const uint8_t *prg = data + 2 + keys;
    size_t prg_size = size - 2 - keys;

    auto image = fuzz_ines_image(unrom ? 2 : 0, banks, vertical, prg, prg_size);
    fuzz_machine_clear();
    if (fuzz_machine_build(fuzz_file_with(image.data(), image.size())) == 0)
        run_frames(0);
    fuzz_machine_free();
    return 0;
}
