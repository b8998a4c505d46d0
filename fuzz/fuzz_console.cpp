// The console machine running any program on any of its boards for a few
// frames, with buttons held, a reset press, the test verdict and the
// debugger's reads of every address after the frames.
//
// Input: byte 0 chooses the board (from the boards the console machine
// has), byte 1 the program banks (bits 0-2) and character banks (bits
// 3-5; 0 is character RAM), vertical mirroring (bit 6) and four screens
// (bit 7); byte 2 makes the header NES 2.0 (bit 7) with the submapper in
// bits 0-3, and presses reset during the second frame (bit 6); bytes 3
// and 4 are the NES 2.0 RAM sizes (header bytes 10 and 11); byte 5 holds
// the controller's buttons for every frame. The rest is the program,
// repeated to fill every program and character bank, so the vectors, the
// code and the board writes all come from it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cart/cart.h"
#include "driver/test_result.h"
#include "fuzz/fuzz_support.h"
#include "machine/console.h"
#include "machine/machine.h"

namespace {

constexpr int BOARDS[] = {0, 1, 2, 3, 4, 7, 11, 28, 34, 66, 71, 206};
constexpr int PRG_BANKS[8] = {1, 2, 4, 8, 16, 32, 3, 6};
constexpr int CHR_BANKS[8] = {0, 1, 2, 4, 8, 16, 32, 3};
constexpr int FRAMES = 3;
constexpr size_t SETTINGS = 6;

// The image as the loader leaves it, sized to this input, so that a read
// past its end meets the sanitizer's guard.
std::vector<uint8_t> image;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_stdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < SETTINGS)
        return -1;
    const int mapper = BOARDS[data[0] % std::size(BOARDS)];
    const int prg_banks = PRG_BANKS[data[1] & 7];
    const int chr_banks = CHR_BANKS[(data[1] >> 3) & 7];
    const bool nes2 = data[2] & 0x80;
    const bool reset = data[2] & 0x40;

    std::array<uint8_t, 16> header{'N', 'E', 'S', 0x1A};
    header[4] = static_cast<uint8_t>(prg_banks);
    header[5] = static_cast<uint8_t>(chr_banks);
    header[6] = static_cast<uint8_t>((mapper & 0x0F) << 4 | (data[1] & 0x40 ? 1 : 0) | (data[1] & 0x80 ? 8 : 0));
    header[7] = static_cast<uint8_t>((mapper & 0xF0) | (nes2 ? 0x08 : 0));
    if (nes2) {
        header[8] = static_cast<uint8_t>((data[2] & 0x0F) << 4);
        header[10] = data[3];
        header[11] = data[4];
    }

    const size_t prg = static_cast<size_t>(prg_banks) * PRG_BANK_SIZE;
    const size_t chr = static_cast<size_t>(chr_banks) * CHR_BANK_SIZE;
    image.assign(prg + chr + 1, 0);
    image.shrink_to_fit();
    fuzz_fill_repeated(image.data(), prg + chr, data + SETTINGS, size - SETTINGS);
    cart_size = static_cast<int32_t>(1 + 16 + prg + chr);

    machine_console = true;
    if (fuzz_machine_start(header, image.data()) == 0) {
        test_result_start();
        console_buttons = data[5];
        for (int frame = 0; frame < FRAMES; frame++) {
            console_run_frame();
            if (reset && frame == 1)
                console_press_reset();
            if (test_run_over())
                break;
        }
        test_result_report(FRAMES);
        // The debugger reads every address without changing the machine.
        uint8_t sum = 0;
        for (unsigned addr = 0; addr < 0x10000; addr++)
            sum = static_cast<uint8_t>(sum + console_peek(static_cast<uint16_t>(addr)));
        asm volatile("" : : "r"(sum));
    }
    fuzz_machine_stop();
    machine_console = false;
    return 0;
}
