# Debugger lines that are long, binary or full of huge numbers. A line
# keeps its first 255 characters as the command; the rest of that line is
# passed over; the end of input acts as q, and a last line without a line
# end still runs. The program at $8000 loads A with $10 and waits.
$ mkcart cart.nes --at 8000 A9104C0280 --reset 8000

=== line_of_255_characters_keeps_its_last
# The 255th character is the count 2, and the next line is a line of its own.
> printf 'u 8000%248s2\nm r 8001\nq\n' '' | tindrel cart.nes -debug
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
8002:4C0280 JMP $8002
-8001:10
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== line_of_256_characters_loses_its_last
# The 256th character, 3, would make the count 23.
> printf 'u 8000%248s23\nm r 8001\nq\n' '' | tindrel cart.nes -debug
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
8002:4C0280 JMP $8002
-8001:10
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== line_of_100000_characters
> { printf 'm r 8000'; head -c 99992 /dev/zero | tr '\0' ' '; printf '\nm r 8001\nq\n'; } | tindrel cart.nes -debug
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

Started debugger:
-8000:A9
-8001:10
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== input_ends_in_the_passed_over_part_of_a_long_line
# The kept 255 characters still run; then the end of input acts as q.
> { printf 'm r 8001 '; head -c 99991 /dev/zero | tr '\0' 'x'; } | tindrel cart.nes -debug
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

Started debugger:
-8001:10
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== nul_and_bytes_above_7f
# A NUL first makes an empty line. A byte above $7F is no command, no
# register name, no r/w word and no digit: a number ends there, and a
# token without digits reads as 0.
> printf '\000m r 8000\n\377\n\200 8000\nm r \3018000\nr \341 5\nm \362 8000\nd FFF8 1\301\nq\n' | tindrel cart.nes -debug
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

Started debugger:
--Invalid command
-Invalid command
-0000:00
-Invalid register
-Bad command use
-FFF8:00 00 00 00 00 80 00 00 ........
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== numbers_far_beyond_32_bits
# Too large for 32 bits, with or without a minus sign, reads as FFFFFFFF:
# an address printed in full and reduced to $FFFF, a count of -1 that
# prints nothing, a value whose low bits are all ones.
> tindrel cart.nes -debug
--- stdin
m r 123456789ABCDEF0123
m r -123456789ABCDEF
m w 0 1234567890ABCDEF12
m r 0
d FFF0 123456789
u 8000 -FFFFFFFFFFFFFFFFFFFFFF
r pc 1000000000000000000000000000000000
r a -FFFFFFFFF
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
-FFFFFFFF:00
-FFFFFFFF:00
--0000:FF
-----A:FF X:00 Y:00 SP:FF PC:FFFF Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=1 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:00 BRK
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!
