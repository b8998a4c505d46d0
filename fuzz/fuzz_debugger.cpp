// The debugger on any command lines against a loaded cartridge: the bytes
// are standard input, read to q or to their end.
//
// e N runs N whole frames, and a count typed with a minus sign is nearly
// 2^32 of them: inputs whose e commands add up to more than a few frames
// are passed over, judged line by line as the debugger itself reads them.
#include <cstddef>
#include <cstdint>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "debugger/debugger.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr uint32_t MAX_FRAMES = 3;

std::vector<uint8_t> cartridge;

// Mapper 2, four banks, vertical mirroring. Banks 0-2 hold the bytes 00-FF
// over and over, so that listings meet every opcode. The last bank's
// program enables the NMI and loops over $2002, $2006, $2007 and a bank
// switch; the NMI handler counts in $10.
void build_cartridge()
{
    uint8_t pattern[256];
    for (int i = 0; i < 256; i++)
        pattern[i] = static_cast<uint8_t>(i);
    cartridge = fuzz_ines_image(2, 4, true, pattern, sizeof pattern);
    static const uint8_t program[] = {
        0xA9, 0x80, 0x8D, 0x00, 0x20,  // C000: LDA #$80, STA $2000
        0xAD, 0x02, 0x20,              // C005: LDA $2002
        0x8D, 0x06, 0x20,              //       STA $2006
        0xE8,                          //       INX
        0x8E, 0x07, 0x20,              //       STX $2007
        0x8E, 0x00, 0x80,              //       STX $8000
        0x4C, 0x05, 0xC0,              //       JMP $C005
        0xE6, 0x10, 0x40,              // C015: INC $10, RTI
    };
    uint8_t *last = cartridge.data() + 16 + 3 * 16384;
    memcpy(last, program, sizeof program);
    static const uint8_t vectors[] = {0x15, 0xC0, 0x00, 0xC0, 0x15, 0xC0};
    memcpy(last + 0x3FFA, vectors, sizeof vectors);
}

// The frames that the input's e commands ask for, counting each line as
// the debugger reads it: its first 255 characters, a CR before the line
// end dropped, split at blanks. Stops counting past the limit.
uint64_t frames_asked(const uint8_t *data, size_t size)
{
    uint64_t frames = 0;
    size_t i = 0;
    while (i < size && frames <= MAX_FRAMES) {
        std::array<char, DBG_LINE_SIZE> line{};
        int length = 0;
        for (; i < size && data[i] != '\n'; i++)
            if (length < DBG_LINE_SIZE - 1)
                line[length++] = static_cast<char>(data[i]);
        if (i < size && length > 0 && line[length - 1] == '\r')
            length--;
        line[length] = '\0';
        i++;
        dbg_tokens tokens;
        if (dbg_tokenize(line.data(), tokens) == 0)
            continue;
        if (tokens[0][0] == 'q')
            break;
        if (tokens[0][0] == 'e' && tokens[1])
            frames += dbg_number(tokens[1]);
    }
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_stdout();
    build_cartridge();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (frames_asked(data, size) > MAX_FRAMES)
        return -1;
    fuzz_machine_clear();
    if (fuzz_machine_build(fuzz_file_with(cartridge.data(), cartridge.size())) == 0) {
        fuzz_stdin_from(data, size);
        debugger_main();
        fuzz_stdin_restore();
    }
    fuzz_machine_free();
    return 0;
}
