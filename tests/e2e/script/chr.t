# -chr: a mapper 0 cartridge's character ROM copied into the pattern
# tables after the picture processor's set-up; its line replaces mapper 0's
# warning. Without character ROM, and under mapper 2, the run is as without
# the option.

=== copied
$ mkcart cart.nes --prg 2 --chr 1 --reset 8000
> tindrel cart.nes -chr -debug
--- stdin
v 0000 1
v 1FF0 1
q
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Initialized mapper 0
- Initialized PPU
- Character ROM copied into the pattern tables
- 6502 processor built: PC = $8000

Started debugger:
-0000:AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA ................
-1FF0:AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA ................
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== not_copied_without_the_option
$ mkcart cart.nes --prg 2 --chr 1 --reset 8000
> tindrel cart.nes -debug
--- stdin
v 0000 1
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
-0000:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== short_character_rom_copied_as_far_as_it_goes
# 16 bytes of character ROM: the rest of the tables stays zero.
$ mkcart cart.nes --prg 1 --chr 1 --trainer --reset 8000 --cut 16928
> tindrel cart.nes -chr -debug
--- stdin
v 0000 2
q
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Initialized mapper 0
- Initialized PPU
- Character ROM copied into the pattern tables
- 6502 processor built: PC = $8000

Started debugger:
-0000:AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA ................
0010:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== header_counts_character_rom_the_file_has_not
$ mkcart cart.nes --prg 2 --chr 1 --reset 8000 --cut 32784
> tindrel cart.nes -chr
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== no_character_rom
$ mkcart cart.nes --prg 2 --reset 8000
> tindrel cart.nes -chr
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== mapper_2
$ mkcart cart.nes --mapper 2 --prg 2 --chr 1 --reset 8000
> tindrel cart.nes -chr -debug
--- stdin
v 0000 1
q
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Initialized mapper 2
- Initialized PPU
- 6502 processor built: PC = $8000

Started debugger:
-0000:00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ................
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!
