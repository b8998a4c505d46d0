// The loader and the machine's set-up on any file: the bytes become the
// cartridge file, and start-up builds the machine from it as far as it
// accepts it, then shutdown frees everything.
#include <cstddef>
#include <cstdint>

#include "cart/bus.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_stdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (fuzz_machine_build(fuzz_file_with(data, size)) == 0) {
        // Every window leads into the image, before and after a bank
        // switch by the file's last byte.
        for (int pass = 0; pass < 2; pass++) {
            for (uint32_t a = 0x8000; a <= 0xFFFF; a += 0x1000) {
                (void)cpu_read(static_cast<uint16_t>(a));
                (void)cpu_read(static_cast<uint16_t>(a + 0x0FFF));
            }
            cpu_write(0x8000, data[size - 1]);
        }
    }
    fuzz_machine_free();
    return 0;
}
