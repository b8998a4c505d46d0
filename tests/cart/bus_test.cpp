// The CPU bus, in the order of its memory map: work RAM, register windows,
// I/O and cartridge RAM, program ROM.
#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/support/test_machine.h"

namespace {

class Bus : public testing::Test {
protected:
    void SetUp() override
    {
        std::vector<uint8_t> rom(TEST_ROM_SIZE);
        for (size_t i = 0; i < rom.size(); i++)
            rom[i] = static_cast<uint8_t>(i * 7 + 3);
        ASSERT_EQ(test_machine_up(rom, false), 0);
    }
    void TearDown() override { test_machine_down(); }
};

TEST_F(Bus, WorkRamIsSeenFourTimes)
{
    cpu_write(0x0801, 0x5A);
    for (uint16_t a : std::initializer_list<uint16_t>{0x0001, 0x0801, 0x1001, 0x1801})
        EXPECT_EQ(cpu_read(a), 0x5A) << std::hex << a;
    EXPECT_EQ(cpu_ptr(0x1801), nes_ram + 1);
}

TEST_F(Bus, RegisterReadRunsTheHandlerOfItsMirrorFirst)
{
    // $200A is register 2: the status handler stores the status, which is returned.
    ppu_regs.status = 0x80;
    nes_ram[0x2002] = 0x11;
    EXPECT_EQ(cpu_read(0x200A), 0x80);
    EXPECT_EQ(last_read_addr, 0x200A);
    EXPECT_EQ(ppu_regs.status, 0x00);
    EXPECT_EQ(cpu_read(0x3FFA), 0x00);
}

TEST_F(Bus, RegisterWriteStoresTheByteBeforeItsHandler)
{
    // $3FFF is register 7: the data handler reads the stored byte back.
    cpu_write(0x2006, 0x21);
    cpu_write(0x2006, 0x08);
    cpu_write(0x3FFF, 0x9C);
    EXPECT_EQ(last_write_addr, 0x3FFF);
    EXPECT_EQ(nes_ram[0x2007], 0x9C);
    EXPECT_EQ(*ppu_ptr(0x2108), 0x9C);
}

TEST_F(Bus, RegistersWithoutReadHandlerReturnTheLastByteWritten)
{
    cpu_write(0x2000, 0x12);
    cpu_write(0x2004, 0x34);
    EXPECT_EQ(cpu_read(0x2000), 0x12);
    EXPECT_EQ(cpu_read(0x3FF8), 0x12);
    EXPECT_EQ(cpu_read(0x2C0C), 0x34);
}

TEST_F(Bus, IoAndCartridgeRamArePlainMemory)
{
    for (uint16_t a : std::initializer_list<uint16_t>{0x4000, 0x4015, 0x4017, 0x5000, 0x6000, 0x7FFF}) {
        EXPECT_EQ(cpu_read(a), 0) << std::hex << a;
        cpu_write(a, static_cast<uint8_t>(a >> 4));
        EXPECT_EQ(cpu_read(a), static_cast<uint8_t>(a >> 4)) << std::hex << a;
        EXPECT_EQ(cpu_ptr(a), nes_ram + a);
    }
}

TEST_F(Bus, JoypadPortReadsAdvanceTheReportAndWritesRestartIt)
{
    cpu_read(0x4016);
    cpu_read(0x4016);
    EXPECT_EQ(joypad_index, 2);
    EXPECT_EQ(*cpu_ptr(0x4016), nes_ram[0x4016]);  // no side effect
    EXPECT_EQ(joypad_index, 2);
    cpu_write(0x4016, 0x01);
    EXPECT_EQ(joypad_index, 0);
    EXPECT_EQ(nes_ram[0x4016], 0x01);
}

TEST_F(Bus, SpriteDmaCopiesThePageWritten)
{
    for (int i = 0; i < 256; i++)
        cpu_write(static_cast<uint16_t>(0x0A00 + i), static_cast<uint8_t>(255 - i));
    ppu_regs.oam_address = 0x40;
    cpu_write(0x4014, 0x0A);
    for (int i = 0; i < 256; i++)
        ASSERT_EQ(sprite_ram[i], 255 - i) << i;
    EXPECT_EQ(ppu_regs.oam_address, 0x40);
    // A page of program ROM, and page $1A, a mirror of $0A.
    cpu_write(0x4014, 0xC1);
    EXPECT_EQ(sprite_ram[0x10], cpu_read(0xC110));
    cpu_write(0x4014, 0x1A);
    EXPECT_EQ(sprite_ram[0], 255);
}

TEST_F(Bus, RomWritesOnlySetTheLatchAndRunTheHook)
{
    static int hook_calls;
    hook_calls = 0;
    mapper_write_hook = [] { hook_calls++; };
    uint8_t before = cpu_read(0xC123);
    cpu_write(0xC123, 0x77);
    EXPECT_EQ(prg_latch[4], 0x77);
    EXPECT_EQ(hook_calls, 1);
    EXPECT_EQ(last_write_addr, 0xC123);
    EXPECT_EQ(cpu_read(0xC123), before);
    cpu_write(0xFFFF, 0x01);
    EXPECT_EQ(prg_latch[7], 0x01);
    EXPECT_EQ(hook_calls, 2);
}

TEST_F(Bus, PointerAndReadAgreeOnEveryAddressWithoutSideEffects)
{
    for (int a = 0; a <= 0xFFFF; a++) {
        if ((a >= 0x2000 && a <= 0x3FFF) || a == 0x4016)
            continue;
        uint8_t via_ptr = *cpu_ptr(static_cast<uint16_t>(a));
        ASSERT_EQ(cpu_read(static_cast<uint16_t>(a)), via_ptr) << std::hex << a;
    }
    EXPECT_EQ(cpu_ptr(0x8000), cart_image);
    EXPECT_EQ(cpu_ptr(0xFFFF), cart_image + TEST_ROM_SIZE - 1);
}

}  // namespace
