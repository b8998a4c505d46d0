// The picture as a file: a 256 x 224 PNG in the NES colours.
#pragma once
#include <cstdint>

// Writes picture (DISPLAY_HEIGHT rows of DISPLAY_WIDTH colour numbers) to
// the named file as a 24-bit PNG, each colour number v as colour_of(v).
// Returns 0, or 1 after "- Abort: Cannot write picture NAME: reason".
int save_picture(const char *file_name, const uint8_t *picture);
