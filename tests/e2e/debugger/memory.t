# Looking at and changing CPU memory (d, m) and PPU memory (v, w).
# The program at $8000 writes $21 and $08 to $2006; the bytes at $8010 are
# letters and other characters; $FFF8 holds "AB", then the vectors $9000,
# $8000 and $7A61 ("az").
$ mkcart cart.nes --at 8000 A9218D0620A9088D06204C0A80 --at 8010 41307A20FF5A615B60407B --at FFF8 4142 --reset 8000 --nmi 9000 --irq 7A61

=== dump_lines_and_their_stops
# The character column shows letters only. At $FFF8 the line stops after
# $FFFF; zero or negative counts and addresses above $FFFF print nothing;
# a $ makes the number 0.
> tindrel cart.nes -debug
--- stdin
d 8000 2
dump 8010 1
d FFF8
d FFFF 5
d $8000 1
d 8000 0
d 0 80000000
d 0 -1
d 10000
d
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
-8000:A9 21 8D 06 20 A9 08 8D 06 20 4C 0A 80 00 00 00 ..........L.....
8010:41 30 7A 20 FF 5A 61 5B 60 40 7B 00 00 00 00 00 A.z..Za.........
-8010:41 30 7A 20 FF 5A 61 5B 60 40 7B 00 00 00 00 00 A.z..Za.........
-FFF8:41 42 00 90 00 80 61 7A AB....az
-FFFF:7A z
-0000:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
-----Bad command use
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== byte_read_and_write
# A write stores the low 8 bits, also into the program image; the address
# of a read is shown as typed and reduced to 16 bits for the byte.
> tindrel cart.nes -debug
--- stdin
m w C000 1FF
m r C000
m w C000
m r C000
m w 2345 5A
m r 12345
m w 801 33
m r 1801
m x C000
m r
m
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
--C000:FF
-Bad command use
-C000:FF
--12345:5A
--1801:33
-Bad command use
-Bad command use
-Bad command use
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== register_windows_read_without_side_effects
# Reading $2002 between the two $2006 writes leaves the toggle, so $2108
# is set; reading $2007 leaves the VRAM address; a window byte reads back
# what was stored in it.
> tindrel cart.nes -debug
--- stdin
s
s
m r 2002
d 2000 1
s
s
m r 2007
m r 3FFF
m w 2002 55
m r 2002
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
-A:21 X:00 Y:00 SP:FF PC:8002 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:8D0620 STA $2006
-A:21 X:00 Y:00 SP:FF PC:8005 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:2100 2000:00 2001:00 2002:00
Next Instruction:A908 LDA #$08
-2002:00
-2000:00 00 00 00 00 00 21 00 00 00 00 00 00 00 21 00 ................
-A:08 X:00 Y:00 SP:FF PC:8007 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:2100 2000:00 2001:00 2002:00
Next Instruction:8D0620 STA $2006
-A:08 X:00 Y:00 SP:FF PC:800A Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:2108 2000:00 2001:00 2002:00
Next Instruction:4C0A80 JMP $800A
-2007:00
-3FFF:00
--2002:55
-A:08 X:00 Y:00 SP:FF PC:800A Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:2108 2000:00 2001:00 2002:00
Next Instruction:4C0A80 JMP $800A
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== vram_read_write_and_dump
# Horizontal mirroring: $2C05 is $2805, not $2405. The palette repeats
# every 32 bytes and bits 14-15 are ignored.
> tindrel cart.nes -debug
--- stdin
w w 2C05 41
w r 2805
w r 2405
v 2800 1
w w 3F05 7A
v FF20 1
v 3F00
w w 0 1FF
w r 10000
w x 0
w r
w w 0
v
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
--2805:41
-2405:00
-2800:00 00 00 00 00 41 00 00 00 00 00 00 00 00 00 00 .....A..........
--FF20:00 00 00 00 00 7A 00 00 00 00 00 00 00 00 00 00 .....z..........
-3F00:00 00 00 00 00 7A 00 00 00 00 00 00 00 00 00 00 .....z..........
3F10:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
3F20:00 00 00 00 00 7A 00 00 00 00 00 00 00 00 00 00 .....z..........
3F30:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
3F40:00 00 00 00 00 7A 00 00 00 00 00 00 00 00 00 00 .....z..........
3F50:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
3F60:00 00 00 00 00 7A 00 00 00 00 00 00 00 00 00 00 .....z..........
3F70:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
3F80:00 00 00 00 00 7A 00 00 00 00 00 00 00 00 00 00 .....z..........
3F90:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
3FA0:00 00 00 00 00 7A 00 00 00 00 00 00 00 00 00 00 .....z..........
3FB0:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
3FC0:00 00 00 00 00 7A 00 00 00 00 00 00 00 00 00 00 .....z..........
3FD0:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
3FE0:00 00 00 00 00 7A 00 00 00 00 00 00 00 00 00 00 .....z..........
3FF0:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
--10000:FF
-Bad command use
-Bad command use
-Bad command use
-Bad command use
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!
