// Flag arithmetic of the 6502 core: the N/Z table and the operations whose
// flags take more than a look-up. Every flag lives in the status byte P; an
// operation clears the bits it owns with a mask and ORs in their new values.
#pragma once
#include <array>
#include <cstdint>

#include "m6502/m6502.h"

namespace m6502_alu {

// N and Z of a byte: bit 7 of the byte, and 0x02 when it is zero.
inline constexpr std::array<uint8_t, 256> nz_table = [] {
    std::array<uint8_t, 256> t{};
    for (int w = 0; w < 256; w++)
        t[w] = static_cast<uint8_t>((w & 0x80) | (w == 0 ? 0x02 : 0x00));
    return t;
}();

// Masks keeping every bit but the ones an operation replaces.
inline constexpr uint8_t KEEP_NOT_NZ = 0x7D;     // loads, transfers, INC, DEC
inline constexpr uint8_t KEEP_NOT_NZC = 0x7C;    // compares, shifts, rotates
inline constexpr uint8_t KEEP_NOT_NVZC = 0x3C;   // binary ADC and SBC
inline constexpr uint8_t KEEP_NOT_NVZ = 0x3D;    // BIT

inline void set_nz(m6502 &c, uint8_t w) { c.p = static_cast<uint8_t>((c.p & KEEP_NOT_NZ) | nz_table[w]); }

inline void adc(m6502 &c, uint8_t m)
{
    unsigned carry = c.p & FLAG_C;
    if (c.p & FLAG_D) {
        // Two decimal digits; N, V and Z stay as they are.
        unsigned lo = (c.a & 0x0F) + (m & 0x0F) + carry;
        unsigned hi = (c.a >> 4) + (m >> 4);
        if (lo > 9) {
            lo += 6;
            hi += 1;
        }
        if (hi > 9)
            hi += 6;
        c.a = static_cast<uint8_t>((lo & 0x0F) | ((hi << 4) & 0xFF));
        c.p = static_cast<uint8_t>((c.p & ~FLAG_C) | (hi > 0x0F ? FLAG_C : 0));
        return;
    }
    unsigned t = c.a + m + carry;
    // Overflow: A and M share a sign that the result does not.
    unsigned v = ((c.a ^ t) & ~(c.a ^ m) & 0x80) >> 1;
    c.a = static_cast<uint8_t>(t);
    c.p = static_cast<uint8_t>((c.p & KEEP_NOT_NVZC) | nz_table[c.a] | v | (t >> 8));
}

inline void sbc(m6502 &c, uint8_t m)
{
    // The carry is the inverted borrow.
    unsigned borrow = (c.p & FLAG_C) ^ 1;
    if (c.p & FLAG_D) {
        // Two decimal digits; N, V and Z stay as they are.
        unsigned lo = ((c.a & 0x0F) - (m & 0x0F) - borrow) & 0xFF;
        if (lo & 0x10)
            lo = (lo - 6) & 0xFF;
        unsigned hi = ((c.a >> 4) - (m >> 4) - ((lo & 0x10) ? 1 : 0)) & 0xFF;
        if (hi & 0x10)
            hi = (hi - 6) & 0xFF;
        c.a = static_cast<uint8_t>((lo & 0x0F) | ((hi << 4) & 0xFF));
        c.p = static_cast<uint8_t>((c.p & ~FLAG_C) | (hi <= 0x0F ? FLAG_C : 0));
        return;
    }
    int t = c.a - m - static_cast<int>(borrow);
    // Overflow: A and M differ in sign and the result's sign differs from A's.
    unsigned v = ((c.a ^ m) & (c.a ^ static_cast<unsigned>(t)) & 0x80) >> 1;
    c.a = static_cast<uint8_t>(t);
    c.p = static_cast<uint8_t>((c.p & KEEP_NOT_NVZC) | nz_table[c.a] | v | (t >= 0 ? FLAG_C : 0));
}

// CMP, CPX, CPY: C when reg >= m, N and Z from the difference, V kept.
inline void compare(m6502 &c, uint8_t reg, uint8_t m)
{
    c.p = static_cast<uint8_t>((c.p & KEEP_NOT_NZC) | nz_table[static_cast<uint8_t>(reg - m)] |
                               (reg >= m ? FLAG_C : 0));
}

// BIT: N and V copied from M, Z from A AND M; A unchanged.
inline void bit(m6502 &c, uint8_t m)
{
    c.p = static_cast<uint8_t>((c.p & KEEP_NOT_NVZ) | (m & 0xC0) | ((c.a & m) ? 0 : FLAG_Z));
}

// Shifts and rotates return the new value and set N, Z and C.
inline uint8_t shift_result(m6502 &c, unsigned result, unsigned carry)
{
    uint8_t w = static_cast<uint8_t>(result);
    c.p = static_cast<uint8_t>((c.p & KEEP_NOT_NZC) | nz_table[w] | carry);
    return w;
}
inline uint8_t asl(m6502 &c, uint8_t v) { return shift_result(c, v << 1, v >> 7); }
inline uint8_t lsr(m6502 &c, uint8_t v) { return shift_result(c, v >> 1, v & 1); }
inline uint8_t rol(m6502 &c, uint8_t v) { return shift_result(c, (v << 1) | (c.p & FLAG_C), v >> 7); }
inline uint8_t ror(m6502 &c, uint8_t v) { return shift_result(c, (v >> 1) | ((c.p & FLAG_C) << 7), v & 1); }

}  // namespace m6502_alu
