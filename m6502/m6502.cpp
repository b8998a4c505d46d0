// Placeholder until the processor core lands.
#include "m6502/m6502.h"

#include "cart/bus.h"

void m6502_reset(m6502 &cpu)
{
    cpu.a = cpu.x = cpu.y = 0;
    cpu.p = 0x22;
    cpu.sp = 0xFF;
    uint8_t lo = cpu_read(0xFFFC);
    cpu.pc = lo | (cpu_read(0xFFFD) << 8);
}
void m6502_interrupt(m6502 &, uint8_t) {}
void m6502_step(m6502 &cpu) { cpu.pc++; }
