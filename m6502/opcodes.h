// The 6502 opcode map: one row per opcode value, read both by the
// processor's dispatch and by the disassembler, so the two always agree.
#pragma once
#include <array>
#include <cstdint>

namespace m6502_isa {

enum class mode : uint8_t {
    none,  // undefined opcode
    imp, acc, imm, zp, zpx, zpy, rel, izx, izy, abs, abx, aby, ind
};

enum class op : uint8_t {
    ___,
    ADC, AND, ASL, BCC, BCS, BEQ, BIT, BMI, BNE, BPL, BRK, BVC, BVS, CLC,
    CLD, CLI, CLV, CMP, CPX, CPY, DEC, DEX, DEY, EOR, INC, INX, INY, JMP,
    JSR, LDA, LDX, LDY, LSR, NOP, ORA, PHA, PHP, PLA, PLP, ROL, ROR, RTI,
    RTS, SBC, SEC, SED, SEI, STA, STX, STY, TAX, TAY, TSX, TXA, TXS, TYA
};

inline constexpr const char *op_names[] = {
    "???",
    "ADC", "AND", "ASL", "BCC", "BCS", "BEQ", "BIT", "BMI", "BNE", "BPL", "BRK", "BVC", "BVS", "CLC",
    "CLD", "CLI", "CLV", "CMP", "CPX", "CPY", "DEC", "DEX", "DEY", "EOR", "INC", "INX", "INY", "JMP",
    "JSR", "LDA", "LDX", "LDY", "LSR", "NOP", "ORA", "PHA", "PHP", "PLA", "PLP", "ROL", "ROR", "RTI",
    "RTS", "SBC", "SEC", "SED", "SEI", "STA", "STX", "STY", "TAX", "TAY", "TSX", "TXA", "TXS", "TYA"};

struct opcode_info {
    op mnemonic;
    mode addressing;
};

constexpr const char *op_name(op o) { return op_names[static_cast<int>(o)]; }

// Bytes an instruction of the mode occupies, opcode included.
constexpr int mode_length(mode m)
{
    switch (m) {
    case mode::none: case mode::imp: case mode::acc: return 1;
    case mode::abs: case mode::abx: case mode::aby: case mode::ind: return 3;
    default: return 2;
    }
}

#define OPC(m, md) opcode_info{op::m, mode::md}
#define ____ opcode_info{op::___, mode::none}
// clang-format off
inline constexpr std::array<opcode_info, 256> opcode_map = {{
/*        x0            x1            x2            x3    x4            x5            x6            x7    x8            x9            xA            xB    xC            xD            xE            xF  */
/* 0x */ OPC(BRK,imp), OPC(ORA,izx), ____,        ____, ____,        OPC(ORA,zp),  OPC(ASL,zp),  ____, OPC(PHP,imp), OPC(ORA,imm), OPC(ASL,acc), ____, ____,        OPC(ORA,abs), OPC(ASL,abs), ____,
/* 1x */ OPC(BPL,rel), OPC(ORA,izy), ____,        ____, ____,        OPC(ORA,zpx), OPC(ASL,zpx), ____, OPC(CLC,imp), OPC(ORA,aby), ____,        ____, ____,        OPC(ORA,abx), OPC(ASL,abx), ____,
/* 2x */ OPC(JSR,abs), OPC(AND,izx), ____,        ____, OPC(BIT,zp),  OPC(AND,zp),  OPC(ROL,zp),  ____, OPC(PLP,imp), OPC(AND,imm), OPC(ROL,acc), ____, OPC(BIT,abs), OPC(AND,abs), OPC(ROL,abs), ____,
/* 3x */ OPC(BMI,rel), OPC(AND,izy), ____,        ____, ____,        OPC(AND,zpx), OPC(ROL,zpx), ____, OPC(SEC,imp), OPC(AND,aby), ____,        ____, ____,        OPC(AND,abx), OPC(ROL,abx), ____,
/* 4x */ OPC(RTI,imp), OPC(EOR,izx), ____,        ____, ____,        OPC(EOR,zp),  OPC(LSR,zp),  ____, OPC(PHA,imp), OPC(EOR,imm), OPC(LSR,acc), ____, OPC(JMP,abs), OPC(EOR,abs), OPC(LSR,abs), ____,
/* 5x */ OPC(BVC,rel), OPC(EOR,izy), ____,        ____, ____,        OPC(EOR,zpx), OPC(LSR,zpx), ____, OPC(CLI,imp), OPC(EOR,aby), ____,        ____, ____,        OPC(EOR,abx), OPC(LSR,abx), ____,
/* 6x */ OPC(RTS,imp), OPC(ADC,izx), ____,        ____, ____,        OPC(ADC,zp),  OPC(ROR,zp),  ____, OPC(PLA,imp), OPC(ADC,imm), OPC(ROR,acc), ____, OPC(JMP,ind), OPC(ADC,abs), OPC(ROR,abs), ____,
/* 7x */ OPC(BVS,rel), OPC(ADC,izy), ____,        ____, ____,        OPC(ADC,zpx), OPC(ROR,zpx), ____, OPC(SEI,imp), OPC(ADC,aby), ____,        ____, ____,        OPC(ADC,abx), OPC(ROR,abx), ____,
/* 8x */ ____,        OPC(STA,izx), ____,        ____, OPC(STY,zp),  OPC(STA,zp),  OPC(STX,zp),  ____, OPC(DEY,imp), ____,        OPC(TXA,imp), ____, OPC(STY,abs), OPC(STA,abs), OPC(STX,abs), ____,
/* 9x */ OPC(BCC,rel), OPC(STA,izy), ____,        ____, OPC(STY,zpx), OPC(STA,zpx), OPC(STX,zpy), ____, OPC(TYA,imp), OPC(STA,aby), OPC(TXS,imp), ____, ____,        OPC(STA,abx), ____,        ____,
/* Ax */ OPC(LDY,imm), OPC(LDA,izx), OPC(LDX,imm), ____, OPC(LDY,zp),  OPC(LDA,zp),  OPC(LDX,zp),  ____, OPC(TAY,imp), OPC(LDA,imm), OPC(TAX,imp), ____, OPC(LDY,abs), OPC(LDA,abs), OPC(LDX,abs), ____,
/* Bx */ OPC(BCS,rel), OPC(LDA,izy), ____,        ____, OPC(LDY,zpx), OPC(LDA,zpx), OPC(LDX,zpy), ____, OPC(CLV,imp), OPC(LDA,aby), OPC(TSX,imp), ____, OPC(LDY,abx), OPC(LDA,abx), OPC(LDX,aby), ____,
/* Cx */ OPC(CPY,imm), OPC(CMP,izx), ____,        ____, OPC(CPY,zp),  OPC(CMP,zp),  OPC(DEC,zp),  ____, OPC(INY,imp), OPC(CMP,imm), OPC(DEX,imp), ____, OPC(CPY,abs), OPC(CMP,abs), OPC(DEC,abs), ____,
/* Dx */ OPC(BNE,rel), OPC(CMP,izy), ____,        ____, ____,        OPC(CMP,zpx), OPC(DEC,zpx), ____, OPC(CLD,imp), OPC(CMP,aby), ____,        ____, ____,        OPC(CMP,abx), OPC(DEC,abx), ____,
/* Ex */ OPC(CPX,imm), OPC(SBC,izx), ____,        ____, OPC(CPX,zp),  OPC(SBC,zp),  OPC(INC,zp),  ____, OPC(INX,imp), OPC(SBC,imm), OPC(NOP,imp), ____, OPC(CPX,abs), OPC(SBC,abs), OPC(INC,abs), ____,
/* Fx */ OPC(BEQ,rel), OPC(SBC,izy), ____,        ____, ____,        OPC(SBC,zpx), OPC(INC,zpx), ____, OPC(SED,imp), OPC(SBC,aby), ____,        ____, ____,        OPC(SBC,abx), OPC(INC,abx), ____,
}};
// clang-format on
#undef OPC
#undef ____

constexpr int defined_opcode_count()
{
    int n = 0;
    for (const auto &e : opcode_map)
        n += e.addressing != mode::none;
    return n;
}
static_assert(defined_opcode_count() == 151, "the documented 6502 has 151 opcodes");

}  // namespace m6502_isa
