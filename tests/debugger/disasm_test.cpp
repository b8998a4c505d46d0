// The disassembler: every opcode value's line and length, the wrap of the
// operand bytes past $FFFF, and reads without side effects.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "debugger/debugger.h"
#include "tests/support/test_machine.h"

namespace {

struct listed {
    int opcode;
    const char *text;  // the line after the caller's prefix, operand bytes 34 12
    int length;
};

// clang-format off
const listed all_opcodes[256] = {
    // 0x
    {0x00, "00 BRK", 1},
    {0x01, "0134 ORA ($34,X)", 2},
    {0x02, "02 .DB $02", 1},
    {0x03, "03 .DB $03", 1},
    {0x04, "04 .DB $04", 1},
    {0x05, "0534 ORA $34", 2},
    {0x06, "0634 ASL $34", 2},
    {0x07, "07 .DB $07", 1},
    {0x08, "08 PHP", 1},
    {0x09, "0934 ORA #$34", 2},
    {0x0A, "0A ASL A", 1},
    {0x0B, "0B .DB $0B", 1},
    {0x0C, "0C .DB $0C", 1},
    {0x0D, "0D3412 ORA $1234", 3},
    {0x0E, "0E3412 ASL $1234", 3},
    {0x0F, "0F .DB $0F", 1},
    // 1x
    {0x10, "1034 BPL $34", 2},
    {0x11, "1134 ORA ($34),Y", 2},
    {0x12, "12 .DB $12", 1},
    {0x13, "13 .DB $13", 1},
    {0x14, "14 .DB $14", 1},
    {0x15, "1534 ORA $34,X", 2},
    {0x16, "1634 ASL $34,X", 2},
    {0x17, "17 .DB $17", 1},
    {0x18, "18 CLC", 1},
    {0x19, "193412 ORA $1234,Y", 3},
    {0x1A, "1A .DB $1A", 1},
    {0x1B, "1B .DB $1B", 1},
    {0x1C, "1C .DB $1C", 1},
    {0x1D, "1D3412 ORA $1234,X", 3},
    {0x1E, "1E3412 ASL $1234,X", 3},
    {0x1F, "1F .DB $1F", 1},
    // 2x
    {0x20, "203412 JSR $1234", 3},
    {0x21, "2134 AND ($34,X)", 2},
    {0x22, "22 .DB $22", 1},
    {0x23, "23 .DB $23", 1},
    {0x24, "2434 BIT $34", 2},
    {0x25, "2534 AND $34", 2},
    {0x26, "2634 ROL $34", 2},
    {0x27, "27 .DB $27", 1},
    {0x28, "28 PLP", 1},
    {0x29, "2934 AND #$34", 2},
    {0x2A, "2A ROL A", 1},
    {0x2B, "2B .DB $2B", 1},
    {0x2C, "2C3412 BIT $1234", 3},
    {0x2D, "2D3412 AND $1234", 3},
    {0x2E, "2E3412 ROL $1234", 3},
    {0x2F, "2F .DB $2F", 1},
    // 3x
    {0x30, "3034 BMI $34", 2},
    {0x31, "3134 AND ($34),Y", 2},
    {0x32, "32 .DB $32", 1},
    {0x33, "33 .DB $33", 1},
    {0x34, "34 .DB $34", 1},
    {0x35, "3534 AND $34,X", 2},
    {0x36, "3634 ROL $34,X", 2},
    {0x37, "37 .DB $37", 1},
    {0x38, "38 SEC", 1},
    {0x39, "393412 AND $1234,Y", 3},
    {0x3A, "3A .DB $3A", 1},
    {0x3B, "3B .DB $3B", 1},
    {0x3C, "3C .DB $3C", 1},
    {0x3D, "3D3412 AND $1234,X", 3},
    {0x3E, "3E3412 ROL $1234,X", 3},
    {0x3F, "3F .DB $3F", 1},
    // 4x
    {0x40, "40 RTI", 1},
    {0x41, "4134 EOR ($34,X)", 2},
    {0x42, "42 .DB $42", 1},
    {0x43, "43 .DB $43", 1},
    {0x44, "44 .DB $44", 1},
    {0x45, "4534 EOR $34", 2},
    {0x46, "4634 LSR $34", 2},
    {0x47, "47 .DB $47", 1},
    {0x48, "48 PHA", 1},
    {0x49, "4934 EOR #$34", 2},
    {0x4A, "4A LSR A", 1},
    {0x4B, "4B .DB $4B", 1},
    {0x4C, "4C3412 JMP $1234", 3},
    {0x4D, "4D3412 EOR $1234", 3},
    {0x4E, "4E3412 LSR $1234", 3},
    {0x4F, "4F .DB $4F", 1},
    // 5x
    {0x50, "5034 BVC $34", 2},
    {0x51, "5134 EOR ($34),Y", 2},
    {0x52, "52 .DB $52", 1},
    {0x53, "53 .DB $53", 1},
    {0x54, "54 .DB $54", 1},
    {0x55, "5534 EOR $34,X", 2},
    {0x56, "5634 LSR $34,X", 2},
    {0x57, "57 .DB $57", 1},
    {0x58, "58 CLI", 1},
    {0x59, "593412 EOR $1234,Y", 3},
    {0x5A, "5A .DB $5A", 1},
    {0x5B, "5B .DB $5B", 1},
    {0x5C, "5C .DB $5C", 1},
    {0x5D, "5D3412 EOR $1234,X", 3},
    {0x5E, "5E3412 LSR $1234,X", 3},
    {0x5F, "5F .DB $5F", 1},
    // 6x
    {0x60, "60 RTS", 1},
    {0x61, "6134 ADC ($34,X)", 2},
    {0x62, "62 .DB $62", 1},
    {0x63, "63 .DB $63", 1},
    {0x64, "64 .DB $64", 1},
    {0x65, "6534 ADC $34", 2},
    {0x66, "6634 ROR $34", 2},
    {0x67, "67 .DB $67", 1},
    {0x68, "68 PLA", 1},
    {0x69, "6934 ADC #$34", 2},
    {0x6A, "6A ROR A", 1},
    {0x6B, "6B .DB $6B", 1},
    {0x6C, "6C3412 JMP ($1234)", 3},
    {0x6D, "6D3412 ADC $1234", 3},
    {0x6E, "6E3412 ROR $1234", 3},
    {0x6F, "6F .DB $6F", 1},
    // 7x
    {0x70, "7034 BVS $34", 2},
    {0x71, "7134 ADC ($34),Y", 2},
    {0x72, "72 .DB $72", 1},
    {0x73, "73 .DB $73", 1},
    {0x74, "74 .DB $74", 1},
    {0x75, "7534 ADC $34,X", 2},
    {0x76, "7634 ROR $34,X", 2},
    {0x77, "77 .DB $77", 1},
    {0x78, "78 SEI", 1},
    {0x79, "793412 ADC $1234,Y", 3},
    {0x7A, "7A .DB $7A", 1},
    {0x7B, "7B .DB $7B", 1},
    {0x7C, "7C .DB $7C", 1},
    {0x7D, "7D3412 ADC $1234,X", 3},
    {0x7E, "7E3412 ROR $1234,X", 3},
    {0x7F, "7F .DB $7F", 1},
    // 8x
    {0x80, "80 .DB $80", 1},
    {0x81, "8134 STA ($34,X)", 2},
    {0x82, "82 .DB $82", 1},
    {0x83, "83 .DB $83", 1},
    {0x84, "8434 STY $34", 2},
    {0x85, "8534 STA $34", 2},
    {0x86, "8634 STX $34", 2},
    {0x87, "87 .DB $87", 1},
    {0x88, "88 DEY", 1},
    {0x89, "89 .DB $89", 1},
    {0x8A, "8A TXA", 1},
    {0x8B, "8B .DB $8B", 1},
    {0x8C, "8C3412 STY $1234", 3},
    {0x8D, "8D3412 STA $1234", 3},
    {0x8E, "8E3412 STX $1234", 3},
    {0x8F, "8F .DB $8F", 1},
    // 9x
    {0x90, "9034 BCC $34", 2},
    {0x91, "9134 STA ($34),Y", 2},
    {0x92, "92 .DB $92", 1},
    {0x93, "93 .DB $93", 1},
    {0x94, "9434 STY $34,X", 2},
    {0x95, "9534 STA $34,X", 2},
    {0x96, "9634 STX $34,Y", 2},
    {0x97, "97 .DB $97", 1},
    {0x98, "98 TYA", 1},
    {0x99, "993412 STA $1234,Y", 3},
    {0x9A, "9A TXS", 1},
    {0x9B, "9B .DB $9B", 1},
    {0x9C, "9C .DB $9C", 1},
    {0x9D, "9D3412 STA $1234,X", 3},
    {0x9E, "9E .DB $9E", 1},
    {0x9F, "9F .DB $9F", 1},
    // Ax
    {0xA0, "A034 LDY #$34", 2},
    {0xA1, "A134 LDA ($34,X)", 2},
    {0xA2, "A234 LDX #$34", 2},
    {0xA3, "A3 .DB $A3", 1},
    {0xA4, "A434 LDY $34", 2},
    {0xA5, "A534 LDA $34", 2},
    {0xA6, "A634 LDX $34", 2},
    {0xA7, "A7 .DB $A7", 1},
    {0xA8, "A8 TAY", 1},
    {0xA9, "A934 LDA #$34", 2},
    {0xAA, "AA TAX", 1},
    {0xAB, "AB .DB $AB", 1},
    {0xAC, "AC3412 LDY $1234", 3},
    {0xAD, "AD3412 LDA $1234", 3},
    {0xAE, "AE3412 LDX $1234", 3},
    {0xAF, "AF .DB $AF", 1},
    // Bx
    {0xB0, "B034 BCS $34", 2},
    {0xB1, "B134 LDA ($34),Y", 2},
    {0xB2, "B2 .DB $B2", 1},
    {0xB3, "B3 .DB $B3", 1},
    {0xB4, "B434 LDY $34,X", 2},
    {0xB5, "B534 LDA $34,X", 2},
    {0xB6, "B634 LDX $34,Y", 2},
    {0xB7, "B7 .DB $B7", 1},
    {0xB8, "B8 CLV", 1},
    {0xB9, "B93412 LDA $1234,Y", 3},
    {0xBA, "BA TSX", 1},
    {0xBB, "BB .DB $BB", 1},
    {0xBC, "BC3412 LDY $1234,X", 3},
    {0xBD, "BD3412 LDA $1234,X", 3},
    {0xBE, "BE3412 LDX $1234,Y", 3},
    {0xBF, "BF .DB $BF", 1},
    // Cx
    {0xC0, "C034 CPY #$34", 2},
    {0xC1, "C134 CMP ($34,X)", 2},
    {0xC2, "C2 .DB $C2", 1},
    {0xC3, "C3 .DB $C3", 1},
    {0xC4, "C434 CPY $34", 2},
    {0xC5, "C534 CMP $34", 2},
    {0xC6, "C634 DEC $34", 2},
    {0xC7, "C7 .DB $C7", 1},
    {0xC8, "C8 INY", 1},
    {0xC9, "C934 CMP #$34", 2},
    {0xCA, "CA DEX", 1},
    {0xCB, "CB .DB $CB", 1},
    {0xCC, "CC3412 CPY $1234", 3},
    {0xCD, "CD3412 CMP $1234", 3},
    {0xCE, "CE3412 DEC $1234", 3},
    {0xCF, "CF .DB $CF", 1},
    // Dx
    {0xD0, "D034 BNE $34", 2},
    {0xD1, "D134 CMP ($34),Y", 2},
    {0xD2, "D2 .DB $D2", 1},
    {0xD3, "D3 .DB $D3", 1},
    {0xD4, "D4 .DB $D4", 1},
    {0xD5, "D534 CMP $34,X", 2},
    {0xD6, "D634 DEC $34,X", 2},
    {0xD7, "D7 .DB $D7", 1},
    {0xD8, "D8 CLD", 1},
    {0xD9, "D93412 CMP $1234,Y", 3},
    {0xDA, "DA .DB $DA", 1},
    {0xDB, "DB .DB $DB", 1},
    {0xDC, "DC .DB $DC", 1},
    {0xDD, "DD3412 CMP $1234,X", 3},
    {0xDE, "DE3412 DEC $1234,X", 3},
    {0xDF, "DF .DB $DF", 1},
    // Ex
    {0xE0, "E034 CPX #$34", 2},
    {0xE1, "E134 SBC ($34,X)", 2},
    {0xE2, "E2 .DB $E2", 1},
    {0xE3, "E3 .DB $E3", 1},
    {0xE4, "E434 CPX $34", 2},
    {0xE5, "E534 SBC $34", 2},
    {0xE6, "E634 INC $34", 2},
    {0xE7, "E7 .DB $E7", 1},
    {0xE8, "E8 INX", 1},
    {0xE9, "E934 SBC #$34", 2},
    {0xEA, "EA NOP", 1},
    {0xEB, "EB .DB $EB", 1},
    {0xEC, "EC3412 CPX $1234", 3},
    {0xED, "ED3412 SBC $1234", 3},
    {0xEE, "EE3412 INC $1234", 3},
    {0xEF, "EF .DB $EF", 1},
    // Fx
    {0xF0, "F034 BEQ $34", 2},
    {0xF1, "F134 SBC ($34),Y", 2},
    {0xF2, "F2 .DB $F2", 1},
    {0xF3, "F3 .DB $F3", 1},
    {0xF4, "F4 .DB $F4", 1},
    {0xF5, "F534 SBC $34,X", 2},
    {0xF6, "F634 INC $34,X", 2},
    {0xF7, "F7 .DB $F7", 1},
    {0xF8, "F8 SED", 1},
    {0xF9, "F93412 SBC $1234,Y", 3},
    {0xFA, "FA .DB $FA", 1},
    {0xFB, "FB .DB $FB", 1},
    {0xFC, "FC .DB $FC", 1},
    {0xFD, "FD3412 SBC $1234,X", 3},
    {0xFE, "FE3412 INC $1234,X", 3},
    {0xFF, "FF .DB $FF", 1},
};
// clang-format on

// The line disassemble prints for addr, and its result.
std::string listing(uint16_t addr, int &length)
{
    testing::internal::CaptureStdout();
    length = disassemble(addr);
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

class Disassembler : public testing::Test {
protected:
    void SetUp() override
    {
        // $FFFE: LDA absolute, whose operand runs from $FFFF into $0000.
        std::vector<uint8_t> rom(TEST_ROM_SIZE, 0);
        rom[0x7FFE] = 0xAD;
        rom[0x7FFF] = 0xA5;
        ASSERT_EQ(test_machine_up(rom, false), 0);
    }
    void TearDown() override { test_machine_down(); }
};

TEST_F(Disassembler, EveryOpcodeValue)
{
    for (const listed &row : all_opcodes) {
        uint8_t *at = cpu_ptr(0x0300);
        at[0] = static_cast<uint8_t>(row.opcode);
        at[1] = 0x34;
        at[2] = 0x12;
        int length = 0;
        EXPECT_EQ(listing(0x0300, length), std::string(row.text) + "\n") << "opcode " << row.opcode;
        EXPECT_EQ(length, row.length) << "opcode " << row.opcode;
    }
}

TEST_F(Disassembler, OperandBytesWrapPastFFFF)
{
    *cpu_ptr(0x0000) = 0x12;
    int length = 0;
    EXPECT_EQ(listing(0xFFFE, length), "ADA512 LDA $12A5\n");
    EXPECT_EQ(length, 3);
    EXPECT_EQ(listing(0xFFFF, length), "A512 LDA $12\n");
    EXPECT_EQ(length, 2);
}

TEST_F(Disassembler, ReadsRegistersWithoutSideEffects)
{
    // $2002 holds the status window byte 0x80 (BCC); a bus read would
    // clear the vertical blank and the address toggle.
    *cpu_ptr(0x2002) = 0x90;
    *cpu_ptr(0x2003) = 0x80;
    ppu_regs.status = 0x80;
    ppu_regs.write_toggle = 1;
    last_read_addr = 0x1234;
    int length = 0;
    EXPECT_EQ(listing(0x2002, length), "9080 BCC $80\n");
    EXPECT_EQ(ppu_regs.status, 0x80);
    EXPECT_EQ(ppu_regs.write_toggle, 1);
    EXPECT_EQ(last_read_addr, 0x1234);
}

}  // namespace
