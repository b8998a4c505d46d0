// Placeholder until the keyboard joypad lands.
#include "platform/joypad.h"

std::array<int, 8> joypad_state{};
uint8_t joypad_index = 0;
int key_to_button(int key) { return (key & 0xFF) == 'q' || (key & 0xFF) == 'Q'; }
void joypad_read() {}
void joypad_reset() {}
