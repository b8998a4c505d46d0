// The 6502 disassembler: one line per instruction, the operand bytes in
// memory order, then the mnemonic and the operand with a 16-bit address
// written high byte first. Mnemonics and modes come from the opcode map the
// processor dispatches on, so the listing never disagrees with the machine.
#include <cstdio>

#include "cart/bus.h"
#include "debugger/debugger.h"
#include "debugger/labels.h"
#include "m6502/opcodes.h"

namespace {

// One pattern per addressing mode, "MMM" standing for the mnemonic. After
// the opcode's two digits come the operand bytes: b1 twice for a two-byte
// instruction; b1, b2, b2, b1 for a three-byte one. A branch shows its raw
// offset byte, not the target.
constexpr std::array<const char *, 14> mode_patterns = {
    " .DB $%02X",               // none: a data byte, printed with the opcode
    " MMM",                     // imp
    " MMM A",                   // acc
    "%02X MMM #$%02X",          // imm
    "%02X MMM $%02X",           // zp
    "%02X MMM $%02X,X",         // zpx
    "%02X MMM $%02X,Y",         // zpy
    "%02X MMM $%02X",           // rel
    "%02X MMM ($%02X,X)",       // izx
    "%02X MMM ($%02X),Y",       // izy
    "%02X%02X MMM $%02X%02X",   // abs
    "%02X%02X MMM $%02X%02X,X", // abx
    "%02X%02X MMM $%02X%02X,Y", // aby
    "%02X%02X MMM ($%02X%02X)", // ind
};

static_assert(static_cast<int>(mode::ind) == 13, "one pattern per mode, in the map's order");

constexpr int FORMAT_SIZE = 28;
using format_text = std::array<char, FORMAT_SIZE>;

// The pattern of the opcode's mode with its mnemonic in place of MMM.
constexpr format_text make_format(const opcode_info &e)
{
    format_text f{};
    const char *pattern = mode_patterns[static_cast<int>(e.mode)];
    const char *name = op_name(e.mnemonic);
    int n = 0;
    for (int i = 0; pattern[i] != '\0'; i++) {
        if (pattern[i] == 'M' && pattern[i + 1] == 'M' && pattern[i + 2] == 'M') {
            for (int k = 0; k < 3; k++)
                f[n++] = name[k];
            i += 2;
        } else {
            f[n++] = pattern[i];
        }
    }
    return f;
}

constexpr std::array<format_text, 256> make_formats()
{
    std::array<format_text, 256> table{};
    for (int i = 0; i < 256; i++)
        table[i] = make_format(opcode_map[i]);
    return table;
}

constexpr std::array<format_text, 256> formats = make_formats();

constexpr bool same_text(const format_text &f, const char *s)
{
    int i = 0;
    for (; s[i] != '\0'; i++)
        if (f[i] != s[i])
            return false;
    return f[i] == '\0';
}
static_assert(same_text(formats[0xBD], "%02X%02X LDA $%02X%02X,X"));
static_assert(same_text(formats[0x0A], " ASL A"));
static_assert(same_text(formats[0x6C], "%02X%02X JMP ($%02X%02X)"));
static_assert(same_text(formats[0xFF], " .DB $%02X"));

// The operand of an instruction by the name of the address it names: the
// zero-page and absolute forms, the indirect ones, and a branch's target.
// Prints the line and returns true when that address has a label.
bool print_named(uint16_t addr, uint8_t opcode, const opcode_info &e, uint8_t b1, uint8_t b2)
{
    const auto word = static_cast<uint16_t>(b2 << 8 | b1);
    const char *before = "";
    const char *after = "";
    uint16_t target = b1;
    switch (e.mode) {
    case mode::zp: break;
    case mode::zpx: after = ",X"; break;
    case mode::zpy: after = ",Y"; break;
    case mode::izx: before = "("; after = ",X)"; break;
    case mode::izy: before = "("; after = "),Y"; break;
    case mode::rel: target = static_cast<uint16_t>(addr + 2 + static_cast<int8_t>(b1)); break;
    case mode::abs: target = word; break;
    case mode::abx: target = word; after = ",X"; break;
    case mode::aby: target = word; after = ",Y"; break;
    case mode::ind: target = word; before = "("; after = ")"; break;
    default: return false;
    }
    const char *name = label_name(target);
    if (!name)
        return false;
    if (mode_length(e.mode) == 2)
        printf("%02X%02X", opcode, b1);
    else
        printf("%02X%02X%02X", opcode, b1, b2);
    printf(" %s %s%s%s\n", op_name(e.mnemonic), before, name, after);
    return true;
}

}  // namespace

int disassemble(uint16_t addr)
{
    uint8_t opcode = *cpu_ptr(addr);
    const opcode_info &e = opcode_map[opcode];
    const char *format = formats[opcode].data();
    int length = mode_length(e.mode);
    if (!labels.by_address.empty() && length > 1) {
        uint8_t b1 = *cpu_ptr(static_cast<uint16_t>(addr + 1));
        uint8_t b2 = length == 3 ? *cpu_ptr(static_cast<uint16_t>(addr + 2)) : 0;
        if (print_named(addr, opcode, e, b1, b2))
            return length;
    }
    printf("%02X", opcode);
    // Operand bytes follow modulo 64 K: after $FFFF comes $0000. Only the
    // bytes the instruction has are read.
    if (length == 1) {
        printf(format, opcode);  // a data byte shows the opcode; imp and acc use nothing
    } else {
        uint8_t b1 = *cpu_ptr(static_cast<uint16_t>(addr + 1));
        if (length == 2) {
            printf(format, b1, b1);
        } else {
            uint8_t b2 = *cpu_ptr(static_cast<uint16_t>(addr + 2));
            printf(format, b1, b2, b2, b1);
        }
    }
    printf("\n");
    return length;
}
