// PayReport: the client reports the payment channels send about their orders (kind, sub-kind, the
// text and an extra text), through the hook the game installs at start (the report manager lives
// above the framework); none installed: nothing is sent. SetHook answers the hook it replaces.
// Reports carry orders and replies, never a key. Main thread.
#pragma once

#include <cstdint>
#include <string>

namespace PayReport
{
using Hook = void (*)(int32_t kind, int32_t subKind, const std::string& text, const std::string& extra);
Hook SetHook(Hook hook);
void Send(int32_t kind, int32_t subKind, const std::string& text, const std::string& extra);
} // namespace PayReport
