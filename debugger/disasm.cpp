// The 6502 disassembler: one line per instruction. Mnemonics and modes come
// from the opcode map the processor dispatches on, so the listing never
// disagrees with the machine.
#include <cstdio>

#include "cart/bus.h"
#include "debugger/debugger.h"
#include "m6502/opcodes.h"

using namespace m6502_isa;

namespace {

// What surrounds an operand, per addressing mode: the text before its
// number and the text after it. A branch shows its raw offset byte, not
// the target.
struct operand_text {
    const char *before;
    const char *after;
};
constexpr std::array<operand_text, 14> operand_texts = {{
    {"", ""},       // none: a data byte, shown with .DB
    {"", ""},       // imp
    {"", ""},       // acc: the letter A
    {"#$", ""},     // imm
    {"$", ""},      // zp
    {"$", ",X"},    // zpx
    {"$", ",Y"},    // zpy
    {"$", ""},      // rel
    {"($", ",X)"},  // izx
    {"($", "),Y"},  // izy
    {"$", ""},      // abs
    {"$", ",X"},    // abx
    {"$", ",Y"},    // aby
    {"($", ")"},    // ind
}};

static_assert(static_cast<int>(mode::ind) == 13, "one operand text per mode, in the map's order");

}  // namespace

// After the opcode's two digits come the operand bytes in memory order,
// then the mnemonic and the operand, a 16-bit one written high byte first.
int disassemble(uint16_t addr)
{
    uint8_t opcode = *cpu_ptr(addr);
    const opcode_info &e = opcode_map[opcode];
    const char *name = op_name(e.mnemonic);
    const operand_text &t = operand_texts[static_cast<int>(e.addressing)];
    int length = mode_length(e.addressing);
    printf("%02X", opcode);
    // Operand bytes follow modulo 64 K: after $FFFF comes $0000. Only the
    // bytes the instruction has are read.
    if (e.addressing == mode::none) {
        printf(" .DB $%02X", opcode);
    } else if (e.addressing == mode::acc) {
        printf(" %s A", name);
    } else if (length == 1) {
        printf(" %s", name);
    } else {
        uint8_t b1 = *cpu_ptr(static_cast<uint16_t>(addr + 1));
        if (length == 2) {
            printf("%02X %s %s%02X%s", b1, name, t.before, b1, t.after);
        } else {
            uint8_t b2 = *cpu_ptr(static_cast<uint16_t>(addr + 2));
            printf("%02X%02X %s %s%02X%02X%s", b1, b2, name, t.before, b2, b1, t.after);
        }
    }
    printf("\n");
    return length;
}
