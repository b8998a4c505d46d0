// The game-like loop the core benchmarks run: loads, stores, compares,
// branches, ADC and SBC, indexed and indirect modes, with the code at $C000
// and the data in work RAM.
#pragma once
#include <array>
#include <cstdint>

// Assembled at $C000; the reset vector points at it.
inline constexpr std::array<uint8_t, 0x2D> mix_code = {
    0xA2, 0x00,        // C000 start: LDX #$00
    0xBD, 0x00, 0x02,  // C002 loop:  LDA $0200,X
    0x18,              // C005        CLC
    0x65, 0x10,        // C006        ADC $10
    0x9D, 0x00, 0x03,  // C008        STA $0300,X
    0xA0, 0x04,        // C00B        LDY #$04
    0xB1, 0x20,        // C00D        LDA ($20),Y
    0x49, 0x5A,        // C00F        EOR #$5A
    0x91, 0x22,        // C011        STA ($22),Y
    0xC9, 0x80,        // C013        CMP #$80
    0x90, 0x02,        // C015        BCC skip
    0xE6, 0x11,        // C017        INC $11
    0x86, 0x12,        // C019 skip:  STX $12
    0xA2, 0x04,        // C01B        LDX #$04
    0xA1, 0x24,        // C01D        LDA ($24,X)
    0xA6, 0x12,        // C01F        LDX $12
    0x24, 0x11,        // C021        BIT $11
    0xE9, 0x01,        // C023        SBC #$01
    0x85, 0x13,        // C025        STA $13
    0xE8,              // C027        INX
    0xD0, 0xD8,        // C028        BNE loop
    0x4C, 0x00, 0xC0,  // C02A        JMP start
};
inline constexpr uint16_t MIX_START = 0xC000;
inline constexpr int MIX_STEPS = 1000;  // steps per benchmark iteration

// Stores the loop, its reset vector and its data through at(address), a
// pointer to the byte that holds the address.
template <typename Memory>
void load_mix(Memory at)
{
    for (size_t i = 0; i < mix_code.size(); i++)
        *at(static_cast<uint16_t>(MIX_START + i)) = mix_code[i];
    *at(0xFFFC) = MIX_START & 0xFF;
    *at(0xFFFD) = MIX_START >> 8;
    for (int i = 0; i < 256; i++)
        *at(static_cast<uint16_t>(0x0200 + i)) = static_cast<uint8_t>(i * 7);
    *at(0x10) = 0x33;
    *at(0x20) = 0x00, *at(0x21) = 0x02;  // ($20) = $0200
    *at(0x22) = 0x00, *at(0x23) = 0x04;  // ($22) = $0400
    *at(0x28) = 0x80, *at(0x29) = 0x02;  // ($24,X) with X = 4: $0280
}

inline bool in_mix(uint16_t pc) { return pc >= MIX_START && pc < MIX_START + mix_code.size(); }
