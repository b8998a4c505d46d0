// A flat 64 KB memory standing in for the CPU bus: every address is plain
// RAM, and each access the processor makes is recorded in order.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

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
