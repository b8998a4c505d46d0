// Placeholder until the display forms land: the headless form.
#include "platform/platform.h"

const std::array<uint32_t, 64> nes_palette{};
void display_enter() {}
void display_present() {}
void display_leave() {}
