// What the fuzz targets share: a cartridge file in memory, standard input
// from the fuzz bytes, and building and freeing the machine as one run does.
#pragma once
#include <cstddef>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Sends standard output to /dev/null (the machine prints its progress
// there), unless TINDREL_FUZZ_VERBOSE is set, for replaying one input.
void fuzz_quiet_stdout();

// Replaces the content of one in-memory file and returns a path that opens
// it (/proc/self/fd/N); the same file serves every run.
std::string fuzz_file_with(const uint8_t *data, size_t size);

// An iNES header for the mapper, bank count and mirroring.
std::array<uint8_t, 16> fuzz_ines_header(int mapper, int banks, bool vertical);
// An iNES image: header for the mapper, bank count and mirroring, then the
// program banks filled with prg repeated (zeros when prg is empty).
std::vector<uint8_t> fuzz_ines_image(int mapper, int banks, bool vertical,
                                     const uint8_t *prg, size_t prg_size);

// size bytes at out: prg repeated, or zeros when prg is empty.
void fuzz_fill_repeated(uint8_t *out, size_t size, const uint8_t *prg, size_t prg_size);

// The machine from a cartridge file, as start-up builds it (machine_build):
// 1 when a stage refused (its abort line printed).
int fuzz_machine_build(const std::string &path);
// Everything freed and the file closed, as shutdown does (machine_free).
void fuzz_machine_free();

// The machine on an image the harness keeps for many runs: the header and
// cart_image as the loader leaves them (image holds the banks and one zero
// byte), then the start state that start-up brings every run to
// (machine_start); 1 when a stage refused.
int fuzz_machine_start(const std::array<uint8_t, 16> &header, uint8_t *image);
// machine_free, the image handed back to the harness first.
void fuzz_machine_stop();

// Standard input reads the bytes given, then its end; fuzz_stdin_restore
// puts the original back.
void fuzz_stdin_from(const uint8_t *data, size_t size);
void fuzz_stdin_restore();
