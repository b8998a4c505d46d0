# The command loop: prompt, command letters, help, and how input ends.
# The program at $8000 loads A with $10 and waits in a loop.
$ mkcart cart.nes --at 8000 A9104C0280 --reset 8000

=== blank_lines_and_command_words
# Empty and blank lines give only the next prompt; the first character
# of the first word is the command, lower case only.
> tindrel cart.nes -debug
--- stdin

   
mem r 8000
D 8000
x
quit
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

Started debugger:
---8000:A9
-Invalid command
-Invalid command
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== help_from_question_mark_and_h
> tindrel cart.nes -debug
--- stdin
?x
help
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
-Debugger commands:
?                      Show this help text
d addr [amnt]          Dump [amnt] lines from addr, a line is 16 bytes
e cycles               Execute. One cycle runs CPU for an entire frame and VBlank
h                      Same as the ? command
m r/w addr [val]       Read byte at addr or write [val] to addr
n                      Triggers an NMI
p                      Show processor and system status
q                      Quit debugger
r reg val              Write val to register reg
s                      Single step
u addr [amnt]          Unassemble [amnt] instructions from addr
v addr [amnt]          Dump [amnt] lines from addr in VRAM
w r/w addr [val]       Read/write a byte in VRAM
Note: All values are assumed to be hexadecimal. No decimal values.
-Debugger commands:
?                      Show this help text
d addr [amnt]          Dump [amnt] lines from addr, a line is 16 bytes
e cycles               Execute. One cycle runs CPU for an entire frame and VBlank
h                      Same as the ? command
m r/w addr [val]       Read byte at addr or write [val] to addr
n                      Triggers an NMI
p                      Show processor and system status
q                      Quit debugger
r reg val              Write val to register reg
s                      Single step
u addr [amnt]          Unassemble [amnt] instructions from addr
v addr [amnt]          Dump [amnt] lines from addr in VRAM
w r/w addr [val]       Read/write a byte in VRAM
Note: All values are assumed to be hexadecimal. No decimal values.
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== end_of_input_acts_as_q
# A last line without a line end still runs; then the run goes on.
> tindrel cart.nes -debug
--- stdin-noeol
m r 8001
r a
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
-Bad command use
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== no_input_at_all
> tindrel cart.nes -debug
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

=== overlong_line_keeps_its_first_255_characters
# The 255th character is the line count 2; the rest of the line, "3 p",
# is passed over, never read as a line of its own.
> tindrel cart.nes -debug
--- stdin
u 8000                                                                                                                                                                                                                                                        23 p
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
8002:4C0280 JMP $8002
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== crlf_line_end_and_nul_and_high_bytes
# The CR of a CR LF line end is no part of the line (sp without a value);
# a NUL ends the line for the commands; a byte above $7F is no command.
> printf 'r sp\r\nm r 8000\000 p\n\303 8000\nq\n' | tindrel cart.nes -debug
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Warning: Mapper 0 implementation does not support VROM
- Initialized mapper 0
- Initialized PPU
- 6502 processor built: PC = $8000

Started debugger:
-Bad command use
-8000:A9
-Invalid command
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== bytes_after_q_are_the_frame_loops_keys
# After q the frame loop takes x, z and q as keys, one per frame, and
# quits at q; the rest of standard input is left for the next reader.
> tindrel cart.nes -debug; cat
--- stdin
m r 8000
q
xzq rest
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
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!
 rest
