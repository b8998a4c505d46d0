; A test picture that answers the joypad: colour bars of four tiles in four
; palettes with a sprite in the middle. Each vertical blank reads
; controller 1; the first pressed button sets the backdrop colour of
; palette 0 (A red, B green, Select blue, Start white, Up yellow, Down
; purple, Left orange, Right cyan; none grey-blue).

PPUCTRL   = $2000
PPUMASK   = $2001
PPUADDR   = $2006
PPUDATA   = $2007
OAMDMA    = $4014
JOYPAD1   = $4016

sprites   = $0200   ; the page sprite DMA copies
buttons   = $00     ; A in bit 7 down to Right in bit 0

.segment "HEADER"
    .byte "NES", $1A
    .byte 1             ; 16 KB of program ROM
    .byte 0             ; no character ROM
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

    ; Tiles 0-3 are solid colours 0-3; tile 4 is a ring of colour 3 around
    ; colour 2 with a dot of colour 3.
    lda #$00
    sta PPUADDR
    sta PPUADDR
    ldx #0
@tiles:
    lda tile_data, x
    sta PPUDATA
    inx
    cpx #5 * 16
    bne @tiles

    ; Palettes: four background, four sprite.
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

    ; Name table: tile (column / 2 + row / 4) mod 4, 30 rows of 32.
    lda #$20
    sta PPUADDR
    lda #$00
    sta PPUADDR
    ldy #0              ; row
@row:
    ldx #0              ; column
@column:
    txa
    lsr a
    sta $01
    tya
    lsr a
    lsr a
    clc
    adc $01
    and #3
    sta PPUDATA
    inx
    cpx #32
    bne @column
    iny
    cpy #30
    bne @row

    ; Attribute table: the palette changes every four tile rows.
    ldx #0
@attributes:
    txa
    lsr a
    lsr a
    lsr a
    and #3
    tay
    lda attribute_bytes, y
    sta PPUDATA
    inx
    cpx #64
    bne @attributes

    ; Sprite 0 is tile 4 in palette 1 at (124, 108); the rest lie below
    ; the picture.
    ldx #0
@hide:
    lda #$F0
    sta sprites, x
    inx
    bne @hide
    lda #107            ; drawn from row Y + 1
    sta sprites + 0
    lda #4
    sta sprites + 1
    lda #1
    sta sprites + 2
    lda #124
    sta sprites + 3
    lda #>sprites
    sta OAMDMA

    lda #$18            ; background and sprites
    sta PPUMASK
    lda #$80            ; NMI at vertical blank
    sta PPUCTRL
forever:
    jmp forever

nmi:
    pha
    txa
    pha
    lda #1
    sta JOYPAD1
    lda #0
    sta JOYPAD1
    ldx #8
@read:
    lda JOYPAD1
    lsr a
    rol buttons
    dex
    bne @read

    ; The first pressed button, from A, picks the colour.
    lda buttons
    ldx #0
@find:
    asl a
    bcs @found
    inx
    cpx #8
    bne @find
@found:
    lda #$3F
    sta PPUADDR
    lda #$00
    sta PPUADDR
    lda button_colours, x
    sta PPUDATA
    pla
    tax
    pla
irq:
    rti

.segment "RODATA"

tile_data:
    .res 16, $00                            ; colour 0
    .res 8, $FF                             ; colour 1
    .res 8, $00
    .res 8, $00                             ; colour 2
    .res 8, $FF
    .res 8, $FF                             ; colour 3
    .res 8, $FF
    .byte $FF, $81, $81, $99, $99, $81, $81, $FF   ; ring of colour 3,
    .byte $FF, $81, $BD, $BD, $BD, $BD, $81, $FF   ; colour 2 inside

palette_data:
    .byte $21, $16, $1A, $30     ; background 0
    .byte $0F, $27, $2C, $14     ; background 1
    .byte $00, $11, $29, $38     ; background 2
    .byte $2D, $06, $19, $3C     ; background 3
    .byte $0F, $30, $0F, $30     ; sprite 0
    .byte $0F, $28, $0F, $02     ; sprite 1
    .byte $0F, $30, $0F, $30
    .byte $0F, $30, $0F, $30

attribute_bytes:
    .byte $00, $55, $AA, $FF

; A, B, Select, Start, Up, Down, Left, Right, then none.
button_colours:
    .byte $16, $2A, $12, $30, $28, $14, $27, $2C, $21

.segment "VECTORS"
    .word nmi, reset, irq
