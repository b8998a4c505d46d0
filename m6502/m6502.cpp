// The 6502 core. Each of the 256 opcodes has its own handler, generated from
// the opcode map: the handler of an opcode is its bus pattern (read, store,
// read-modify-write, branch, implied, stack and jumps) with its addressing
// mode and its operation inlined. Every access goes through the bus.
#include "m6502/m6502.h"

#include <cstdio>
#include <utility>

#include "cart/bus.h"
#include "m6502/alu.h"
#include "m6502/opcodes.h"

using namespace m6502_alu;
using namespace m6502_isa;

namespace {

constexpr uint16_t STACK_PAGE = 0x0100;
constexpr uint16_t NMI_VECTOR = 0xFFFA, RESET_VECTOR = 0xFFFC, IRQ_VECTOR = 0xFFFE;

// ---- Bus helpers ----------------------------------------------------------

// The step keeps PC in a local and stores it in the record once, at its end.
uint8_t fetch(uint16_t &pc)
{
    uint8_t v = cpu_read(pc);
    pc = static_cast<uint16_t>(pc + 1);
    return v;
}

uint16_t fetch_word(uint16_t &pc)
{
    uint16_t lo = fetch(pc);
    uint16_t hi = fetch(pc);
    return static_cast<uint16_t>(lo | (hi << 8));
}

// Low byte at addr, high byte at addr + 1 with a full 16-bit carry.
uint16_t read_word(uint16_t addr)
{
    uint16_t lo = cpu_read(addr);
    uint16_t hi = cpu_read(static_cast<uint16_t>(addr + 1));
    return static_cast<uint16_t>(lo | (hi << 8));
}

void push(m6502 &c, uint8_t v)
{
    cpu_write(STACK_PAGE + c.sp, v);
    c.sp = static_cast<uint8_t>(c.sp - 1);
}

uint8_t pull(m6502 &c)
{
    c.sp = static_cast<uint8_t>(c.sp + 1);
    return cpu_read(STACK_PAGE + c.sp);
}

void push_word(m6502 &c, uint16_t w)
{
    push(c, static_cast<uint8_t>(w >> 8));
    push(c, static_cast<uint8_t>(w));
}

// ---- Addressing modes -----------------------------------------------------

// The effective address of a memory mode, after its operand and pointer bytes.
template <mode M>
uint16_t address(const m6502 &c, uint16_t &pc)
{
    if constexpr (M == mode::zp)
        return fetch(pc);
    else if constexpr (M == mode::zpx)
        return static_cast<uint8_t>(fetch(pc) + c.x);
    else if constexpr (M == mode::zpy)
        return static_cast<uint8_t>(fetch(pc) + c.y);
    else if constexpr (M == mode::abs)
        return fetch_word(pc);
    else if constexpr (M == mode::abx)
        return static_cast<uint16_t>(fetch_word(pc) + c.x);
    else if constexpr (M == mode::aby)
        return static_cast<uint16_t>(fetch_word(pc) + c.y);
    // The pointer's high byte comes from z + 1: no wrap in page zero.
    else if constexpr (M == mode::izx)
        return read_word(static_cast<uint8_t>(fetch(pc) + c.x));
    else if constexpr (M == mode::izy)
        return static_cast<uint16_t>(read_word(fetch(pc)) + c.y);
    // JMP's pointer: the high byte from P + 1 with a full carry.
    else if constexpr (M == mode::ind)
        return read_word(fetch_word(pc));
    else
        static_assert(M == mode::zp, "not a memory mode");
}

template <mode M>
uint8_t operand(const m6502 &c, uint16_t &pc)
{
    if constexpr (M == mode::imm)
        return fetch(pc);
    else
        return cpu_read(address<M>(c, pc));
}

// ---- Operations -----------------------------------------------------------

enum class pattern { read, store, modify, branch, implied, other };

constexpr pattern pattern_of(op o, mode m)
{
    switch (o) {
    case op::LDA: case op::LDX: case op::LDY: case op::ORA: case op::AND: case op::EOR:
    case op::ADC: case op::SBC: case op::CMP: case op::CPX: case op::CPY: case op::BIT:
        return pattern::read;
    case op::STA: case op::STX: case op::STY:
        return pattern::store;
    case op::ASL: case op::LSR: case op::ROL: case op::ROR:
        return m == mode::acc ? pattern::implied : pattern::modify;
    case op::INC: case op::DEC:
        return pattern::modify;
    case op::BPL: case op::BMI: case op::BVC: case op::BVS:
    case op::BCC: case op::BCS: case op::BNE: case op::BEQ:
        return pattern::branch;
    case op::JMP: case op::JSR: case op::RTS: case op::RTI: case op::BRK:
    case op::PHA: case op::PHP: case op::PLA: case op::PLP: case op::___:
        return pattern::other;
    default:
        return pattern::implied;
    }
}

template <op O>
void read_op(m6502 &c, uint8_t m)
{
    if constexpr (O == op::LDA) { c.a = m; set_nz(c, m); }
    else if constexpr (O == op::LDX) { c.x = m; set_nz(c, m); }
    else if constexpr (O == op::LDY) { c.y = m; set_nz(c, m); }
    else if constexpr (O == op::ORA) { c.a |= m; set_nz(c, c.a); }
    else if constexpr (O == op::AND) { c.a &= m; set_nz(c, c.a); }
    else if constexpr (O == op::EOR) { c.a ^= m; set_nz(c, c.a); }
    else if constexpr (O == op::ADC) adc(c, m);
    else if constexpr (O == op::SBC) sbc(c, m);
    else if constexpr (O == op::CMP) compare(c, c.a, m);
    else if constexpr (O == op::CPX) compare(c, c.x, m);
    else if constexpr (O == op::CPY) compare(c, c.y, m);
    else if constexpr (O == op::BIT) bit(c, m);
}

template <op O>
uint8_t stored(const m6502 &c)
{
    if constexpr (O == op::STA) return c.a;
    else if constexpr (O == op::STX) return c.x;
    else return c.y;
}

template <op O>
uint8_t modify_op(m6502 &c, uint8_t v)
{
    if constexpr (O == op::ASL) return asl(c, v);
    else if constexpr (O == op::LSR) return lsr(c, v);
    else if constexpr (O == op::ROL) return rol(c, v);
    else if constexpr (O == op::ROR) return ror(c, v);
    else if constexpr (O == op::INC) { v = static_cast<uint8_t>(v + 1); set_nz(c, v); return v; }
    else { v = static_cast<uint8_t>(v - 1); set_nz(c, v); return v; }
}

// Branches: the flag each tests, and the value that takes it.
template <op O>
constexpr uint8_t branch_flag = (O == op::BPL || O == op::BMI) ? FLAG_N
                              : (O == op::BVC || O == op::BVS) ? FLAG_V
                              : (O == op::BCC || O == op::BCS) ? FLAG_C : FLAG_Z;
template <op O>
constexpr bool branch_when_set = O == op::BMI || O == op::BVS || O == op::BCS || O == op::BEQ;

uint8_t set_bit(uint8_t p, uint8_t flag, bool on) { return static_cast<uint8_t>(on ? p | flag : p & ~flag); }

// Transfers, flag instructions, register steps and the shifts of A.
template <op O>
void implied_op(m6502 &c)
{
    if constexpr (O == op::TAX) { c.x = c.a; set_nz(c, c.x); }
    else if constexpr (O == op::TAY) { c.y = c.a; set_nz(c, c.y); }
    else if constexpr (O == op::TXA) { c.a = c.x; set_nz(c, c.a); }
    else if constexpr (O == op::TYA) { c.a = c.y; set_nz(c, c.a); }
    else if constexpr (O == op::TSX) { c.x = c.sp; set_nz(c, c.x); }
    else if constexpr (O == op::TXS) c.sp = c.x;
    else if constexpr (O == op::INX) { c.x++; set_nz(c, c.x); }
    else if constexpr (O == op::INY) { c.y++; set_nz(c, c.y); }
    else if constexpr (O == op::DEX) { c.x--; set_nz(c, c.x); }
    else if constexpr (O == op::DEY) { c.y--; set_nz(c, c.y); }
    else if constexpr (O == op::ASL || O == op::LSR || O == op::ROL || O == op::ROR)
        c.a = modify_op<O>(c, c.a);
    else if constexpr (O == op::CLC) c.p = set_bit(c.p, FLAG_C, false);
    else if constexpr (O == op::SEC) c.p = set_bit(c.p, FLAG_C, true);
    else if constexpr (O == op::CLI) c.p = set_bit(c.p, FLAG_I, false);
    else if constexpr (O == op::SEI) c.p = set_bit(c.p, FLAG_I, true);
    else if constexpr (O == op::CLD) c.p = set_bit(c.p, FLAG_D, false);
    else if constexpr (O == op::SED) c.p = set_bit(c.p, FLAG_D, true);
    else if constexpr (O == op::CLV) c.p = set_bit(c.p, FLAG_V, false);
    else static_assert(O == op::NOP, "not an implied instruction");
}

// Stack instructions, jumps, returns, BRK and the undefined opcodes.
template <op O, mode M>
void other_op(m6502 &c, uint16_t &pc)
{
    if constexpr (O == op::PHA) push(c, c.a);
    else if constexpr (O == op::PHP) push(c, c.p);  // as held: B and R not forced
    else if constexpr (O == op::PLA) { c.a = pull(c); set_nz(c, c.a); }
    else if constexpr (O == op::PLP) c.p = pull(c) | FLAG_R;
    else if constexpr (O == op::JMP) pc = address<M>(c, pc);
    else if constexpr (O == op::JSR) {
        // The high byte is read in place: the pushed PC is the JSR's last byte.
        uint16_t lo = fetch(pc);
        uint16_t hi = cpu_read(pc);
        push_word(c, pc);
        pc = static_cast<uint16_t>(lo | (hi << 8));
    } else if constexpr (O == op::RTS) {
        uint16_t lo = pull(c);
        uint16_t hi = pull(c);
        pc = static_cast<uint16_t>((lo | (hi << 8)) + 1);
    } else if constexpr (O == op::RTI) {
        c.p = pull(c) | FLAG_R;
        uint16_t lo = pull(c);
        uint16_t hi = pull(c);
        pc = static_cast<uint16_t>(lo | (hi << 8));
    } else if constexpr (O == op::BRK) {
        // The byte after the opcode is skipped unread; B is set in the pushed copy only.
        push_word(c, static_cast<uint16_t>(pc + 1));
        push(c, c.p | FLAG_B);
        c.p = static_cast<uint8_t>((c.p | FLAG_I) & ~FLAG_D);
        pc = read_word(IRQ_VECTOR);
    } else {
        // Undefined: a one-byte instruction that changes nothing.
        if (c.bad_op_message)
            printf("m6502: Bad instruction!\n");
    }
}

// One opcode's handler: takes PC past the opcode, returns the next PC.
template <uint8_t OPCODE>
uint16_t execute(m6502 &c, uint16_t pc)
{
    constexpr op O = opcode_map[OPCODE].mnemonic;
    constexpr mode M = opcode_map[OPCODE].addressing;
    constexpr pattern K = pattern_of(O, M);
    if constexpr (K == pattern::read) {
        read_op<O>(c, operand<M>(c, pc));
    } else if constexpr (K == pattern::store) {
        cpu_write(address<M>(c, pc), stored<O>(c));
    } else if constexpr (K == pattern::modify) {
        uint16_t ea = address<M>(c, pc);
        cpu_write(ea, modify_op<O>(c, cpu_read(ea)));
    } else if constexpr (K == pattern::branch) {
        // The offset is read only when the branch is taken.
        if (((c.p & branch_flag<O>) != 0) == branch_when_set<O>) {
            int8_t offset = static_cast<int8_t>(cpu_read(pc));
            return static_cast<uint16_t>(pc + 1 + offset);
        }
        return static_cast<uint16_t>(pc + 1);
    } else if constexpr (K == pattern::implied) {
        implied_op<O>(c);
    } else {
        other_op<O, M>(c, pc);
    }
    return pc;
}

using handler = uint16_t (*)(m6502 &, uint16_t);

template <size_t... I>
constexpr std::array<handler, 256> make_dispatch(std::index_sequence<I...>)
{
    return {{&execute<static_cast<uint8_t>(I)>...}};
}

constexpr std::array<handler, 256> dispatch = make_dispatch(std::make_index_sequence<256>{});

}  // namespace

void m6502_reset(m6502 &cpu)
{
    cpu.y = cpu.x = cpu.a = 0;
    cpu.p = FLAG_R | FLAG_Z;
    cpu.sp = 0xFF;
    cpu.pc = read_word(RESET_VECTOR);
}

void m6502_interrupt(m6502 &cpu, uint8_t kind)
{
    if (kind != M6502_NMI && (kind != M6502_IRQ || (cpu.p & FLAG_I)))
        return;
    push_word(cpu, cpu.pc);
    push(cpu, cpu.p & ~FLAG_B);
    cpu.p = static_cast<uint8_t>(cpu.p & ~FLAG_D);
    // An NMI leaves I as it was; an IRQ sets it.
    if (kind == M6502_IRQ)
        cpu.p |= FLAG_I;
    cpu.pc = read_word(kind == M6502_NMI ? NMI_VECTOR : IRQ_VECTOR);
}

void m6502_step(m6502 &cpu)
{
    uint16_t pc = cpu.pc;
    uint8_t opcode = fetch(pc);
    cpu.pc = dispatch[opcode](cpu, pc);
}
