# Listing code (u) and the next instruction of the status display.
# $8000: LDA #$10, STA $0300, LDA $0300,X, BNE $FE, JMP ($FFFC), ASL A, a
# data byte $02, BNE $80. The vectors are $9000, $8000 and $7A61.
$ mkcart cart.nes --at 8000 A9108D0003BD0003D0FE6CFCFF0A02D080 --reset 8000 --nmi 9000 --irq 7A61

=== listing_lines_and_lengths
# One line without a count; each line advances by its length, and a
# listing begun on an operand byte decodes it as an opcode.
> tindrel cart.nes -debug
--- stdin
u 8000
unasm 8000 9
u 8001 3
u 8000 0
u 8000 -1
u 10000
u
q
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

Started debugger:
-8000:A910 LDA #$10
-8000:A910 LDA #$10
8002:8D0003 STA $0300
8005:BD0003 LDA $0300,X
8008:D0FE BNE $FE
800A:6CFCFF JMP ($FFFC)
800D:0A ASL A
800E:02 .DB $02
800F:D080 BNE $80
8011:00 BRK
-8001:108D BPL $8D
8003:00 BRK
8004:03 .DB $03
----Bad command use
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== the_last_three_addresses_are_data_bytes
# An instruction at $FFFC is still disassembled; $FFFD-$FFFF are listed
# as data bytes whatever they hold.
> tindrel cart.nes -debug
--- stdin
u FFFD 10
m w FFFC 4C
u FFFC 3
q
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

Started debugger:
-FFFD:80 .DB $80
FFFE:61 .DB $61
FFFF:7A .DB $7A
--FFFC:4C8061 JMP $6180
FFFF:7A .DB $7A
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== next_instruction_operands_wrap_to_0000
# The operand of an instruction at $FFFE comes from $FFFF and $0000.
> tindrel cart.nes -debug
--- stdin
m w FFFE AD
m w 0 12
r pc FFFE
p
q
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

Started debugger:
----A:00 X:00 Y:00 SP:FF PC:FFFE Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=1 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:AD7A12 LDA $127A
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!
