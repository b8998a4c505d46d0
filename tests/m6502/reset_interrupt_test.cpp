// Reset and interrupt entry: registers, the stack frame and the exact bus
// traffic.
#include <gtest/gtest.h>

#include "flat_memory.h"

namespace {

TEST(Reset, SetsRegistersAndReadsOnlyTheVector)
{
    memory_clear();
    memory_load(0xFFFC, {0x34, 0x12});
    m6502 cpu = make_cpu({.a = 0x11, .x = 0x22, .y = 0x33, .p = 0xDD, .sp = 0x44, .pc = 0x5555});
    cpu.bad_op_message = 1;
    m6502_reset(cpu);
    EXPECT_TRUE(same_registers(cpu, [] {
        m6502 want = make_cpu({.a = 0, .x = 0, .y = 0, .p = 0x22, .sp = 0xFF, .pc = 0x1234});
        want.bad_op_message = 1;  // reset leaves the switch alone
        return want;
    }())) << cpu;
    EXPECT_EQ(test_memory.log, (std::vector<bus_access>{rd(0xFFFC, 0x34), rd(0xFFFD, 0x12)}));
}

struct entry_case {
    const char *what;
    uint8_t kind;
    uint8_t p, sp;
    uint8_t pushed_p, p_after;
    uint16_t vector;
};

void PrintTo(const entry_case &t, std::ostream *os) { *os << t.what; }

class InterruptFrame : public testing::TestWithParam<entry_case> {};

TEST_P(InterruptFrame, PushesPcAndPThenLoadsVector)
{
    const entry_case &t = GetParam();
    memory_clear();
    memory_load(0xFFFA, {0x0A, 0x90, 0x00, 0x80, 0x0E, 0xA0});  // NMI $900A, IRQ $A00E
    uint16_t target = t.vector == 0xFFFA ? 0x900A : 0xA00E;
    m6502 cpu = make_cpu({.a = 1, .x = 2, .y = 3, .p = t.p, .sp = t.sp, .pc = 0xC123});
    m6502_interrupt(cpu, t.kind);

    auto stack = [&](int depth) { return static_cast<uint16_t>(0x0100 + static_cast<uint8_t>(t.sp - depth)); };
    EXPECT_EQ(test_memory.log, (std::vector<bus_access>{
                                   wr(stack(0), 0xC1), wr(stack(1), 0x23), wr(stack(2), t.pushed_p),
                                   rd(t.vector, static_cast<uint8_t>(target)),
                                   rd(static_cast<uint16_t>(t.vector + 1), static_cast<uint8_t>(target >> 8))}))
        << t.what;
    m6502 want = make_cpu({.a = 1, .x = 2, .y = 3, .p = t.p_after, .sp = static_cast<uint8_t>(t.sp - 3), .pc = target});
    EXPECT_TRUE(same_registers(cpu, want)) << t.what << ": " << cpu;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InterruptFrame,
    testing::Values(
        // what                                   kind       P     SP    pushed P after  vector
        entry_case{"NMI wraps the stack at SP $00", M6502_NMI, 0x20, 0x00, 0x20, 0x20, 0xFFFA},
        entry_case{"NMI with I set keeps I", M6502_NMI, 0x24, 0xFD, 0x24, 0x24, 0xFFFA},
        entry_case{"NMI pushes D, then clears it", M6502_NMI, 0xE9, 0xFD, 0xE9, 0xE1, 0xFFFA},
        entry_case{"NMI pushes B clear, keeps it in P", M6502_NMI, 0x30, 0xFD, 0x20, 0x30, 0xFFFA},
        entry_case{"IRQ sets I and clears D", M6502_IRQ, 0x2B, 0x80, 0x2B, 0x27, 0xFFFE},
        entry_case{"IRQ with B set", M6502_IRQ, 0xF3, 0x10, 0xE3, 0xF7, 0xFFFE}));

TEST(InterruptEntry, RefusedRequestsTouchNothing)
{
    struct refused {
        uint8_t kind, p;
    };
    for (refused t : {refused{M6502_IRQ, 0x24}, refused{0, 0x20}, refused{3, 0x20}, refused{0xFF, 0x20}}) {
        memory_clear();
        m6502 cpu = make_cpu({.a = 1, .x = 2, .y = 3, .p = t.p, .sp = 0xFD, .pc = 0xC123});
        m6502 before = cpu;
        m6502_interrupt(cpu, t.kind);
        EXPECT_TRUE(test_memory.log.empty()) << "kind " << int(t.kind);
        EXPECT_TRUE(same_registers(cpu, before)) << "kind " << int(t.kind);
    }
}

TEST(InterruptEntry, RefusedIrqIsNotRemembered)
{
    memory_clear();
    memory_load(0x8000, {0x58, 0xEA});  // CLI; NOP
    m6502 cpu = make_cpu({.p = 0x24});
    m6502_interrupt(cpu, M6502_IRQ);
    m6502_step(cpu);
    m6502_step(cpu);
    EXPECT_EQ(cpu.pc, 0x8002);
    EXPECT_EQ(cpu.sp, 0xFD);
}

TEST(InterruptEntry, TwoNmisStackTwoFrames)
{
    memory_clear();
    memory_load(0xFFFA, {0x0A, 0x90});
    m6502 cpu = make_cpu({.p = 0x20, .sp = 0xFF, .pc = 0x8765});
    m6502_interrupt(cpu, M6502_NMI);
    m6502_interrupt(cpu, M6502_NMI);
    EXPECT_EQ(cpu.sp, 0xF9);
    EXPECT_EQ(cpu.pc, 0x900A);
    const auto &m = test_memory.bytes;
    EXPECT_EQ((std::array{m[0x1FF], m[0x1FE], m[0x1FD], m[0x1FC], m[0x1FB], m[0x1FA]}),
              (std::array<uint8_t, 6>{0x87, 0x65, 0x20, 0x90, 0x0A, 0x20}));
}

TEST(InterruptEntry, HandlerRunsNextAndRtiReturns)
{
    memory_clear();
    memory_load(0xFFFA, {0x00, 0x90});
    memory_load(0x9000, {0x40});  // RTI
    memory_load(0x8000, {0xE8});  // INX
    m6502 cpu = make_cpu({.p = 0x28});
    m6502_interrupt(cpu, M6502_NMI);
    m6502_step(cpu);
    EXPECT_TRUE(same_registers(cpu, make_cpu({.p = 0x28, .sp = 0xFD, .pc = 0x8000}))) << cpu;
    m6502_step(cpu);
    EXPECT_EQ(cpu.x, 1);
}

}  // namespace
