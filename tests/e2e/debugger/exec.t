# e runs whole frames without a picture: 27,120 steps with $2002 bit 5 set
# before each step from number 2,712 on (counted from 0), vertical blank
# (with the NMI when $2000 bit 7 is set), 2,260 steps, then bits 5, 6 and 7
# are cleared. No sprite-0 line ticks: bit 6 is never set.

=== bit_5_is_first_seen_by_step_2712
# The loop LDA $2002 / AND #$20 / BNE out / INX / BNE loop takes 5 steps
# (7 when X wraps into INY / JMP). With two steps taken before e, the LDA
# of round 542 is step 2712 of the frame: the loop leaves with X = $1E.
$ mkcart cart.nes --at 8000 AD02202920D007E8D0F6C84C00804C0E80 --reset 8000
> tindrel cart.nes -debug
--- stdin
s
s
e 1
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
-A:00 X:00 Y:00 SP:FF PC:8003 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=1 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:2920 AND #$20
-A:00 X:00 Y:00 SP:FF PC:8005 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=1 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:D007 BNE $07
--A:20 X:1E Y:02 SP:FF PC:800E Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:4C0E80 JMP $800E
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== bit_5_is_not_set_before_step_2711
# One step further on, the LDA of round 542 is step 2711 and sees bit 5
# clear: the loop leaves one round later, with X = $1F.
$ mkcart cart.nes --at 8000 AD02202920D007E8D0F6C84C00804C0E80 --reset 8000
> tindrel cart.nes -debug
--- stdin
s
s
s
e 1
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
-A:00 X:00 Y:00 SP:FF PC:8003 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=1 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:2920 AND #$20
-A:00 X:00 Y:00 SP:FF PC:8005 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=1 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:D007 BNE $07
-A:00 X:00 Y:00 SP:FF PC:8007 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=1 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:E8 INX
--A:20 X:1F Y:02 SP:FF PC:800E Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:4C0E80 JMP $800E
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!

=== frames_take_the_nmi_and_never_set_bit_6
# The program enables the NMI and ORs every $2002 it reads into $10; the
# NMI handler counts in $11. Sprite 0 is at Y = 0, so the frame loop
# would raise bit 6 early in each frame. e 0 runs nothing; e without a
# count is bad use.
$ mkcart cart.nes --at 8000 A9808D0020AD0220051085104C0580 --at 9000 E61140 --reset 8000 --nmi 9000
> tindrel cart.nes -debug
--- stdin
e 0
p
e
e 2
m r 10
m r 11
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
--A:00 X:00 Y:00 SP:FF PC:8000 Processor Status:S=0 V=0 R=1 B=0 D=0 I=0 Z=1 C=0
Cycles:? VRAM Address:0000 2000:00 2001:00 2002:00
Next Instruction:A980 LDA #$80
-Bad command use
--0010:A0
-0011:02
-A:A0 X:00 Y:00 SP:FF PC:800A Processor Status:S=1 V=0 R=1 B=0 D=0 I=0 Z=0 C=0
Cycles:? VRAM Address:0000 2000:80 2001:00 2002:00
Next Instruction:8510 STA $10
-
- Running Nintendo Entertainment System emulation... done

- Freeing memory
- Closing cartridge file
- Goodbye!
