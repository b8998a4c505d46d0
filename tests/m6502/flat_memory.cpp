#include "flat_memory.h"

#include <cstdio>

#include "cart/bus.h"

flat_memory test_memory;

std::ostream &operator<<(std::ostream &os, const bus_access &a)
{
    char text[32];
    snprintf(text, sizeof text, "%s $%04X = $%02X", a.write ? "write" : "read", a.addr, a.value);
    return os << text;
}

void memory_clear()
{
    test_memory.bytes.fill(0);
    test_memory.log.clear();
}

void memory_load(uint16_t addr, std::initializer_list<uint8_t> bytes)
{
    for (uint8_t b : bytes)
        test_memory.bytes[addr++] = b;
}

uint8_t cpu_read(uint16_t addr)
{
    uint8_t v = test_memory.bytes[addr];
    test_memory.log.push_back(rd(addr, v));
    return v;
}

void cpu_write(uint16_t addr, uint8_t value)
{
    test_memory.bytes[addr] = value;
    test_memory.log.push_back(wr(addr, value));
}
