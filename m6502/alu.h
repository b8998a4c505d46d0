// The registers of a run and the flag arithmetic of the 6502 core. For the
// length of a run the status byte P is kept apart: N and Z as the byte they
// were last taken from, C as 0 or 1, and V, R, B, D and I in their places in
// P. V, R, B, D and I change seldom, and SP is seldom used: they wait in
// run_seldom, at a fixed address, for the length of the run. The status
// byte is put together again only when it is pushed or the run ends.
// N and Z share one word: Z is set when its low byte is zero, N when bit 7
// or bit 15 is; bit 15 serves BIT and PLP, which set N apart from Z.
#pragma once
#include <cstdint>

#include "m6502/m6502.h"

namespace m6502_alu {

#define M6502_INLINE [[gnu::always_inline]] inline

// Status bits kept in place in run_regs::vbdi.
inline constexpr uint8_t KEPT_BITS = FLAG_V | FLAG_R | FLAG_B | FLAG_D | FLAG_I;

struct seldom_regs {
    uint8_t sp;
    uint8_t vbdi;  // V, R, B, D and I at their places in P, the rest zero
};
inline seldom_regs run_seldom{};

struct run_regs {
    uint16_t pc;
    uint8_t a, x, y;
    uint8_t &sp;    // run_seldom.sp
    uint16_t nz;   // N and Z, as above
    uint8_t c;     // C, 0 or 1
    uint8_t &vbdi;  // run_seldom.vbdi
};

M6502_INLINE uint8_t status_of(const run_regs &r)
{
    return static_cast<uint8_t>(((r.nz | r.nz >> 8) & FLAG_N) | r.vbdi |
                                ((r.nz & 0xFF) ? 0 : FLAG_Z) | r.c);
}

M6502_INLINE void set_status(run_regs &r, uint8_t p)
{
    r.nz = static_cast<uint16_t>((p & FLAG_N) << 8 | (~p & FLAG_Z));
    r.c = p & FLAG_C;
    r.vbdi = p & KEPT_BITS;
}

M6502_INLINE run_regs regs_of(m6502 &cpu)
{
    run_seldom.sp = cpu.sp;
    run_regs r{cpu.pc, cpu.a, cpu.x, cpu.y, run_seldom.sp, 0, 0, run_seldom.vbdi};
    set_status(r, cpu.p);
    return r;
}

M6502_INLINE void store_regs(m6502 &cpu, const run_regs &r)
{
    cpu.pc = r.pc;
    cpu.a = r.a;
    cpu.x = r.x;
    cpu.y = r.y;
    cpu.sp = r.sp;
    cpu.p = status_of(r);
}

// Loads, transfers, INC, DEC and the logic operations: N and Z from the byte.
M6502_INLINE void set_nz(run_regs &r, uint8_t w) { r.nz = w; }

M6502_INLINE void set_v(run_regs &r, unsigned v)
{
    r.vbdi = static_cast<uint8_t>((r.vbdi & ~FLAG_V) | (v & FLAG_V));
}

M6502_INLINE void adc(run_regs &r, uint8_t m)
{
    unsigned carry = r.c;
    if (r.vbdi & FLAG_D) {
        // Two decimal digits; N, V and Z stay as they are.
        unsigned lo = (r.a & 0x0Fu) + (m & 0x0Fu) + carry;
        unsigned hi = (r.a >> 4u) + (m >> 4u);
        if (lo > 9) {
            lo += 6;
            hi += 1;
        }
        if (hi > 9)
            hi += 6;
        r.a = static_cast<uint8_t>((lo & 0x0F) | ((hi << 4) & 0xFF));
        r.c = hi > 0x0F ? 1 : 0;
        return;
    }
    unsigned t = r.a + m + carry;
    // Overflow: A and M share a sign that the result does not.
    set_v(r, ((r.a ^ t) & ~(r.a ^ m) & 0x80u) >> 1);
    r.a = static_cast<uint8_t>(t);
    set_nz(r, r.a);
    r.c = static_cast<uint8_t>(t >> 8);
}

M6502_INLINE void sbc(run_regs &r, uint8_t m)
{
    // The carry is the inverted borrow.
    unsigned borrow = r.c ^ 1u;
    if (r.vbdi & FLAG_D) {
        // Two decimal digits; N, V and Z stay as they are.
        unsigned lo = ((r.a & 0x0Fu) - (m & 0x0Fu) - borrow) & 0xFF;
        if (lo & 0x10)
            lo = (lo - 6) & 0xFF;
        unsigned hi = ((r.a >> 4u) - (m >> 4u) - ((lo & 0x10) ? 1u : 0u)) & 0xFF;
        if (hi & 0x10)
            hi = (hi - 6) & 0xFF;
        r.a = static_cast<uint8_t>((lo & 0x0F) | ((hi << 4) & 0xFF));
        r.c = hi <= 0x0F ? 1 : 0;
        return;
    }
    int t = r.a - m - static_cast<int>(borrow);
    // Overflow: A and M differ in sign and the result's sign differs from A's.
    set_v(r, ((r.a ^ m) & (r.a ^ static_cast<unsigned>(t)) & 0x80u) >> 1);
    r.a = static_cast<uint8_t>(t);
    set_nz(r, r.a);
    r.c = t >= 0 ? 1 : 0;
}

// CMP, CPX, CPY: C when reg >= m, N and Z from the difference, V kept.
M6502_INLINE void compare(run_regs &r, uint8_t reg, uint8_t m)
{
    set_nz(r, static_cast<uint8_t>(reg - m));
    r.c = reg >= m ? 1 : 0;
}

// BIT: N and V copied from M, Z from A AND M; A unchanged.
M6502_INLINE void bit(run_regs &r, uint8_t m)
{
    r.nz = static_cast<uint16_t>((m & FLAG_N) << 8 | (r.a & m));
    set_v(r, m);
}

// Shifts and rotates return the new value and set N, Z and C.
M6502_INLINE uint8_t shift_result(run_regs &r, unsigned result, unsigned carry)
{
    uint8_t w = static_cast<uint8_t>(result);
    set_nz(r, w);
    r.c = static_cast<uint8_t>(carry);
    return w;
}
M6502_INLINE uint8_t asl(run_regs &r, unsigned v) { return shift_result(r, v << 1, v >> 7); }
M6502_INLINE uint8_t lsr(run_regs &r, unsigned v) { return shift_result(r, v >> 1, v & 1); }
M6502_INLINE uint8_t rol(run_regs &r, unsigned v) { return shift_result(r, (v << 1) | r.c, v >> 7); }
M6502_INLINE uint8_t ror(run_regs &r, unsigned v) { return shift_result(r, (v >> 1) | (unsigned{r.c} << 7), v & 1); }

}  // namespace m6502_alu
