// The game server's frame that hands window 109 its records on the window bench, as the loopback
// server sends it (a whole frame): the day's tasks answered with none (4/17). Plain C++.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> NoTasksTodayFrame();
