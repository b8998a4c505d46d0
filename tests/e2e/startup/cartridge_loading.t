# Loading a cartridge: what is accepted, and the one abort line for what is not.

=== mapper_0_one_bank
$ mkcart cart.nes --at 8000 4C0080 --reset 8000
> tindrel cart.nes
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

=== mapper_2_with_trainer_and_character_rom
$ mkcart cart.nes --mapper 2 --prg 8 --chr 2 --trainer --vertical --at C000 4C00C0 --reset C123
> tindrel cart.nes
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Initialized mapper 2
- Initialized PPU
- 6502 processor built: PC = $C123

- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== fourth_byte_and_rest_of_header_do_not_matter
$ mkcart cart.nes --byte 3 00 --byte 9 FF --byte 15 FF --reset 8765
> tindrel cart.nes
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8765

- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== name_with_blanks_and_high_bytes_printed_as_given
$ mkcart "$(printf 'my g\303\250me.nes')" --reset 8000
> tindrel "$(printf 'my g\303\250me.nes')" -fskip 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "my gème.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== missing_file
> tindrel "$(printf 'no such g\303\250me.nes')"
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Abort: cartridge "no such gème.nes" cannot be loaded.

=== directory
$ mkdir carts
> tindrel carts
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Abort: cartridge "carts" cannot be loaded.

=== device
> tindrel /dev/zero
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Abort: cartridge "/dev/zero" cannot be loaded.

=== pipe
$ mkfifo fifo
> tindrel fifo
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Abort: cartridge "fifo" cannot be loaded.

=== unreadable_file
$ mkcart cart.nes
$ chmod 000 cart.nes
> as_nobody tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Abort: cartridge "cart.nes" cannot be loaded.

=== empty_file
$ : > empty.nes
> tindrel empty.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "empty.nes"
- Abort: Not an iNES ROM image

=== not_ines
$ printf 'NEZ\032\001' > bad.nes
> tindrel bad.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "bad.nes"
- Abort: Not an iNES ROM image

=== three_bytes
$ printf 'NES' > short.nes
> tindrel short.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "short.nes"
- Abort: Cartridge has no program ROM

=== fifteen_bytes
$ mkcart cart.nes --cut 15
> tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Abort: Cartridge image is truncated

=== header_alone
$ mkcart cart.nes --cut 16
> tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Abort: Cartridge image is truncated

=== one_byte_short_of_its_bank
$ mkcart cart.nes --cut 16399
> tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Abort: Cartridge image is truncated

=== trainer_with_too_short_a_file
$ mkcart cart.nes --trainer --cut 16911
> tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Abort: Cartridge image is truncated

=== zero_banks
$ mkcart cart.nes --byte 4 00
> tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Abort: Cartridge has no program ROM

=== announces_255_banks
$ mkcart cart.nes --prg 2 --byte 4 FF
> tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Abort: Cartridge image is truncated

=== has_255_banks
$ mkcart cart.nes --prg 255 --mapper 2 --reset C000
> tindrel cart.nes
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Initialized mapper 2
- Initialized PPU
- 6502 processor built: PC = $C000

- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== sparse_file_of_2_gib
$ mkcart cart.nes
$ truncate -s 2G cart.nes
> tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Abort: Not enough memory to load cartridge
