// The game server's frame that hands window 12 its records on the window bench, as the loopback
// server sends it (a whole frame): the character slots window 12's slot view asks for (3/50).
// Plain C++.
#pragma once

#include <cstdint>
#include <vector>

// The character slots as the server answers window 12's request (3/50): three slots open, slot 0
// holding character kDemoSlotCharacters[0], slot 1 kDemoSlotCharacters[1] (claimed), the last
// byte 1 (an answer to the window's request: it does not reopen the window).
constexpr uint16_t kDemoSlotCharacters[2] = {521, 522};
std::vector<uint8_t> DemoCharacterSlotsFrame();
