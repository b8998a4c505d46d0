# Only mappers 0 and 2 are supported: the number is (byte 6 >> 4) | (byte 7 & 0xF0).

=== mapper_1
$ mkcart cart.nes --mapper 1
> tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Abort: Mapper 1 is not supported

=== mapper_16
$ mkcart cart.nes --mapper 16
> tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Abort: Mapper 16 is not supported

=== mapper_66_from_bytes_6_and_7
$ mkcart cart.nes --byte 6 20 --byte 7 40
> tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Abort: Mapper 66 is not supported

=== mapper_255
$ mkcart cart.nes --mapper 255
> tindrel cart.nes
status 1
--- stdout
Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator

- Found cartridge: "cart.nes"
- Reading cartridge... done
- Abort: Mapper 255 is not supported
