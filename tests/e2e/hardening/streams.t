# Standard streams that are closed, full or no file at all: the run takes
# the end of input as q and goes on when output cannot be written.
$ mkcart cart.nes --at 8000 A9104C0280 --reset 8000

=== standard_input_closed
# Descriptor 0 is taken by /dev/null at start, never by the cartridge
# file: the debugger sees the end of its input, not the cartridge's bytes.
> tindrel cart.nes -debug <&-
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

Started debugger:
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== standard_input_a_directory
> tindrel cart.nes -debug </
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

Started debugger:
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== standard_output_closed_or_full
> printf 'd 0 1000\nq\n' | tindrel cart.nes -debug >&- && printf 'd 0 1000\nq\n' | tindrel cart.nes -debug >/dev/full && echo finished
--- stdout
finished
