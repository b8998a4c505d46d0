; A cartridge whose tiles are only in character ROM, in the usual layout
; of beginner programs: the program sets the palettes, the name table and
; one sprite, and never writes a pattern byte. The background draws tiles
; 1-4 of pattern table $0000 in stripes; the sprite is tile 1 of pattern
; table $1000. Without the character ROM in the pattern tables the picture
; is the backdrop colour alone.

PPUCTRL   = $2000
PPUMASK   = $2001
PPUADDR   = $2006
PPUDATA   = $2007
OAMDMA    = $4014

sprites   = $0200

.segment "HEADER"
    .byte "NES", $1A
    .byte 1             ; 16 KB of program ROM
    .byte 1             ; 8 KB of character ROM
    .byte 0, 0          ; mapper 0, horizontal mirroring
    .res 8, 0

.segment "CODE"

reset:
    sei
    cld
    ldx #$FF
    txs
    lda #0
    sta PPUCTRL
    sta PPUMASK

    lda #$3F
    sta PPUADDR
    lda #$00
    sta PPUADDR
    ldx #0
@palette:
    lda palette_data, x
    sta PPUDATA
    inx
    cpx #32
    bne @palette

    ; Name table: tile 1 + (column / 4) mod 4 on every row; attributes 0.
    lda #$20
    sta PPUADDR
    lda #$00
    sta PPUADDR
    ldy #30
@row:
    ldx #0
@column:
    txa
    lsr a
    lsr a
    and #3
    clc
    adc #1
    sta PPUDATA
    inx
    cpx #32
    bne @column
    dey
    bne @row
    lda #0
    ldx #64
@attributes:
    sta PPUDATA
    dex
    bne @attributes

    ; Sprite 0: tile 1 of pattern table $1000, palette 1, at (120, 100).
    ldx #0
    lda #$F0
@hide:
    sta sprites, x
    inx
    bne @hide
    lda #99
    sta sprites + 0
    lda #1
    sta sprites + 1
    lda #1
    sta sprites + 2
    lda #120
    sta sprites + 3
    lda #>sprites
    sta OAMDMA

    lda #$18            ; background and sprites
    sta PPUMASK
    lda #$08            ; sprites from pattern table $1000
    sta PPUCTRL
forever:
    jmp forever

nmi:
irq:
    rti

.segment "RODATA"

palette_data:
    .byte $0F, $16, $2A, $30     ; background 0: black, red, green, white
    .byte $0F, $0F, $0F, $0F
    .byte $0F, $0F, $0F, $0F
    .byte $0F, $0F, $0F, $0F
    .byte $0F, $30, $0F, $30     ; sprite 0
    .byte $0F, $28, $12, $38     ; sprite 1: yellow, blue, light yellow
    .byte $0F, $0F, $0F, $0F
    .byte $0F, $0F, $0F, $0F

.segment "VECTORS"
    .word nmi, reset, irq

; Character ROM: pattern table $0000, then pattern table $1000. Tile 0 of
; each is empty.
.segment "CHARS"
    .res 16, $00
    ; tile 1: checkerboard of colours 1 and 2
    .byte $AA, $55, $AA, $55, $AA, $55, $AA, $55
    .byte $55, $AA, $55, $AA, $55, $AA, $55, $AA
    ; tile 2: a frame of colour 3 around colour 0
    .byte $FF, $81, $81, $81, $81, $81, $81, $FF
    .byte $FF, $81, $81, $81, $81, $81, $81, $FF
    ; tile 3: a diagonal of colour 1
    .byte $80, $40, $20, $10, $08, $04, $02, $01
    .byte $00, $00, $00, $00, $00, $00, $00, $00
    ; tile 4: top half colour 2, bottom half colour 3
    .byte $00, $00, $00, $00, $FF, $FF, $FF, $FF
    .byte $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF
    .res $1000 - 5 * 16, $00
    .res 16, $00
    ; sprite tile 1 of table $1000: a diamond of colour 1 with a centre of 3
    .byte $18, $3C, $7E, $FF, $FF, $7E, $3C, $18
    .byte $00, $00, $18, $3C, $3C, $18, $00, $00
    .res $1000 - 2 * 16, $00
