// The game server's frames that hand windows 105 and 109 their records on the window bench, as
// the loopback server sends them (whole frames): the contact list (8/3: two friends, one given a
// gift today, and a request received), the briefs the contacts window asks for (8/12 kind 3:
// name, level, class, head, online or last seen, `now` an OLE date) and the day's tasks answered
// with none (4/17). Plain C++.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> DemoContactListFrame();
std::vector<uint8_t> DemoContactBriefsFrame(double now);
std::vector<uint8_t> NoTasksTodayFrame();
