// Whole programs run to their end: an 8 x 8 bit multiply by shift and add,
// and a four-digit decimal counter.
#include <gtest/gtest.h>

#include "flat_memory.h"

namespace {

// Runs from $8000 until PC rests on the closing JMP-to-itself.
void run_to_halt(m6502 &cpu, uint16_t halt, int max_steps)
{
    int steps = 0;
    while (cpu.pc != halt && steps < max_steps) {
        m6502_step(cpu);
        steps++;
    }
    ASSERT_EQ(cpu.pc, halt) << "still running after " << steps << " steps";
}

TEST(Program, Multiply)
{
    // $10 x $11: product high byte in $12, low byte left in $10.
    const std::initializer_list<uint8_t> code = {
        0xA9, 0x00,        // 8000        LDA #0
        0xA2, 0x08,        // 8002        LDX #8
        0x46, 0x10,        // 8004        LSR $10
        0x90, 0x03,        // 8006 loop:  BCC skip
        0x18,              // 8008        CLC
        0x65, 0x11,        // 8009        ADC $11
        0x6A,              // 800B skip:  ROR A
        0x66, 0x10,        // 800C        ROR $10
        0xCA,              // 800E        DEX
        0xD0, 0xF5,        // 800F        BNE loop
        0x85, 0x12,        // 8011        STA $12
        0x4C, 0x13, 0x80,  // 8013 halt:  JMP halt
    };
    struct product {
        uint8_t a, b;
    };
    for (product t : {product{0, 0}, product{1, 1}, product{12, 34}, product{200, 3}, product{255, 255}, product{0x80, 2}}) {
        memory_clear();
        memory_load(0x8000, code);
        test_memory.bytes[0x10] = t.a;
        test_memory.bytes[0x11] = t.b;
        m6502 cpu = make_cpu({});
        run_to_halt(cpu, 0x8013, 200);
        unsigned got = test_memory.bytes[0x10] | (test_memory.bytes[0x12] << 8);
        EXPECT_EQ(got, unsigned(t.a) * t.b) << int(t.a) << " x " << int(t.b);
    }
}

TEST(Program, DecimalCounter)
{
    // Adds 1 in decimal mode to the BCD word at $20 (low) / $21 (high), as
    // many times as the binary word at $22 / $23 says.
    const std::initializer_list<uint8_t> code = {
        0xF8,              // 8000        SED
        0x18,              // 8001 loop:  CLC
        0xA5, 0x20,        // 8002        LDA $20
        0x69, 0x01,        // 8004        ADC #1
        0x85, 0x20,        // 8006        STA $20
        0xA5, 0x21,        // 8008        LDA $21
        0x69, 0x00,        // 800A        ADC #0
        0x85, 0x21,        // 800C        STA $21
        0xA5, 0x22,        // 800E        LDA $22
        0xD0, 0x02,        // 8010        BNE nodec
        0xC6, 0x23,        // 8012        DEC $23
        0xC6, 0x22,        // 8014 nodec: DEC $22
        0xA5, 0x22,        // 8016        LDA $22
        0x05, 0x23,        // 8018        ORA $23
        0xD0, 0xE5,        // 801A        BNE loop
        0xD8,              // 801C        CLD
        0x4C, 0x1D, 0x80,  // 801D halt:  JMP halt
    };
    struct count {
        uint16_t times, bcd;
    };
    for (count t : {count{1, 0x0001}, count{1234, 0x1234}, count{9999, 0x9999}, count{10001, 0x0001}}) {
        memory_clear();
        memory_load(0x8000, code);
        test_memory.bytes[0x22] = static_cast<uint8_t>(t.times);
        test_memory.bytes[0x23] = static_cast<uint8_t>(t.times >> 8);
        m6502 cpu = make_cpu({});
        run_to_halt(cpu, 0x801D, 15 * 10001 + 10);
        EXPECT_EQ(test_memory.bytes[0x20] | (test_memory.bytes[0x21] << 8), t.bcd) << t.times << " times";
        EXPECT_EQ(cpu.p & FLAG_D, 0);
    }
}

}  // namespace
