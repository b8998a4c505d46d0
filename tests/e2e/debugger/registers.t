# Registers (r), the status display (p), single steps (s) and the NMI (n).
# The program at $8000 loads A with $10 and waits; the NMI handler at $9000
# counts in $11 and returns.
$ mkcart cart.nes --at 8000 A9104C0280 --at 9000 E61140 --reset 8000 --nmi 9000

=== register_names_and_values
# a, x and y by the first letter, sp and pc by the exact name; the value
# keeps its low 8 or 16 bits. An unknown name is reported before the value
# is looked for.
> tindrel cart.nes -debug
--- stdin
r abc 10
r x 1FF
r yes -1
r sp 80
r pc 12345
p
r s 10
r SP 10
r p 10
r q
r sp
r pc
r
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
------A:10 X:FF Y:FF SP:80 PC:2345 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=1 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:00 BRK
-Invalid register
-Invalid register
-Invalid register
-Invalid register
-Bad command use
-Bad command use
-Bad command use
-A:10 X:FF Y:FF SP:80 PC:2345 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=1 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:00 BRK
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== step_and_nmi_whatever_2000_says
# n pushes $80, $02 and P ($20) with $2000 bit 7 clear and enters $9000;
# the steps run the handler and RTI back to $8002.
> tindrel cart.nes -debug
--- stdin
s
n
p
d 1F0 1
s
m r 11
s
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
-A:10 X:00 Y:00 SP:FF PC:8002 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:4C0280 JMP $8002
--A:10 X:00 Y:00 SP:FC PC:9000 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:E611 INC $11
-01F0:00 00 00 00 00 00 00 00 00 00 00 00 00 20 02 80 ................
-A:10 X:00 Y:00 SP:FC PC:9002 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:40 RTI
-0011:01
-A:10 X:00 Y:00 SP:FF PC:8002 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:4C0280 JMP $8002
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!
