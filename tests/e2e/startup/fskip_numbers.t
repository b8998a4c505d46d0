# Any text after -fskip is a number (bad ones convert silently), never an option or a name.
$ mkcart cart.nes --at 8000 4C0080 --reset 8000

=== empty
> tindrel -fskip "" cart.nes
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

=== signs_overflow_and_trailing_text
> tindrel -fskip + -fskip - -fskip 99999999999 -fskip -2147483649 -fskip 12abc cart.nes -fskip " 3"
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
