// The CPU bus: every processor access goes through cpu_read and cpu_write;
// cpu_ptr is the same map without side effects.
#include "cart/bus.h"

#include "platform/joypad.h"
#include "ppu/ppu.h"

uint8_t *nes_ram = nullptr;
std::array<uint8_t *, 8> prg_page{};
std::array<uint8_t, 8> prg_latch{};
uint16_t last_read_addr = 0;
uint16_t last_write_addr = 0;
void (*mapper_write_hook)() = nullptr;

// Registers and I/O, the side-effect paths of a read and a write, are kept
// out of line so that the work RAM and program ROM paths stay small; marked
// cold, they leave the processor's registers in machine registers on the
// paths that do not call them.
[[gnu::noinline]] static uint8_t read_registers_and_io(uint16_t addr)
{
    if (addr <= 0x3FFF) {
        // The handler runs first: the byte it leaves in the window is returned.
        ppu_read_register();
        return nes_ram[0x2000 + (addr & 7)];
    }
    if (addr == 0x4016)
        joypad_read();
    return nes_ram[addr];
}

[[gnu::noinline, gnu::cold]] static void write_registers_and_io(uint16_t addr, uint8_t value)
{
    if (addr <= 0x3FFF) {
        // The byte is stored first; the handler reads it back through cpu_ptr.
        nes_ram[0x2000 + (addr & 7)] = value;
        ppu_write_register();
        return;
    }
    nes_ram[addr] = value;
    if (addr == 0x4016)
        joypad_reset();
    else if (addr == 0x4014)
        ppu_sprite_dma();
}

// Program ROM is tested first: every opcode and most operands come from it.
// The map's other ranges follow in its order.
// Program ROM cannot be written: only the region's latch changes.
[[gnu::noinline, gnu::cold]] static void write_program_rom(uint16_t addr, uint8_t value)
{
    prg_latch[(addr >> 12) & 7] = value;
    mapper_write_hook();
}

uint8_t cpu_read(uint16_t addr)
{
    last_read_addr = addr;
    if (addr & 0x8000) [[likely]]
        return prg_page[(addr >> 12) & 7][addr & 0x1FFF];
    if (addr <= 0x1FFF)
        return nes_ram[addr & 0x07FF];
    return read_registers_and_io(addr);
}

void cpu_write(uint16_t addr, uint8_t value)
{
    last_write_addr = addr;
    if (addr <= 0x1FFF) {
        nes_ram[addr & 0x07FF] = value;
    } else if (addr <= 0x7FFF) {
        write_registers_and_io(addr, value);
    } else {
        write_program_rom(addr, value);
    }
}

uint8_t *cpu_ptr(uint16_t addr)
{
    if (addr <= 0x1FFF)
        return nes_ram + (addr & 0x07FF);
    if (addr <= 0x3FFF)
        return nes_ram + 0x2000 + (addr & 7);
    if (addr <= 0x7FFF)
        return nes_ram + addr;
    if (addr <= 0x9FFF)
        return prg_page[0] + (addr - 0x8000);
    if (addr <= 0xBFFF)
        return prg_page[2] + (addr - 0xA000);
    if (addr <= 0xDFFF)
        return prg_page[4] + (addr - 0xC000);
    return prg_page[6] + (addr - 0xE000);
}
