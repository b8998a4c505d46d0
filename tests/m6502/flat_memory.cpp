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

m6502 make_cpu(const regs &r)
{
    m6502 c{};
    c.a = r.a, c.x = r.x, c.y = r.y, c.p = r.p, c.sp = r.sp, c.pc = r.pc;
    return c;
}

std::ostream &operator<<(std::ostream &os, const m6502 &c)
{
    char text[64];
    snprintf(text, sizeof text, "PC=$%04X A=$%02X X=$%02X Y=$%02X P=$%02X SP=$%02X", c.pc, c.a, c.x, c.y, c.p, c.sp);
    return os << text;
}

bool same_registers(const m6502 &l, const m6502 &r)
{
    return l.pc == r.pc && l.a == r.a && l.x == r.x && l.y == r.y && l.p == r.p && l.sp == r.sp &&
           l.bad_op_message == r.bad_op_message;
}

void step_logged(m6502 &cpu)
{
    test_memory.log.clear();
    m6502_step(cpu);
}
