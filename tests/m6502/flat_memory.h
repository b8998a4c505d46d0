// A flat 64 KB memory standing in for the CPU bus: every address is plain
// RAM, and each access the processor makes is recorded in order.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "m6502/m6502.h"

struct bus_access {
    uint16_t addr;
    bool write;
    uint8_t value;
    bool operator==(const bus_access &) const = default;
};

inline bus_access rd(uint16_t addr, uint8_t value) { return {addr, false, value}; }
inline bus_access wr(uint16_t addr, uint8_t value) { return {addr, true, value}; }

std::ostream &operator<<(std::ostream &os, const bus_access &a);

struct flat_memory {
    std::array<uint8_t, 0x10000> bytes;
    std::vector<bus_access> log;
};

extern flat_memory test_memory;

// Zeroes every byte and forgets the recorded accesses.
void memory_clear();
// Stores bytes from addr on, wrapping past $FFFF, without recording them.
void memory_load(uint16_t addr, std::initializer_list<uint8_t> bytes);

// A processor record with the given registers; bad_op_message off.
struct regs {
    uint8_t a = 0, x = 0, y = 0, p = 0x20, sp = 0xFD;
    uint16_t pc = 0x8000;
};
m6502 make_cpu(const regs &r);
std::ostream &operator<<(std::ostream &os, const m6502 &c);
bool same_registers(const m6502 &l, const m6502 &r);

// Clears the record of accesses, then executes one instruction.
void step_logged(m6502 &cpu);
