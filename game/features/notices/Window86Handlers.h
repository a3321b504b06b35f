// Window86Handlers: the row-event reply 4/135 (a code byte). Code 0 while window 132 is shown:
// back to the main screen, the main unit's id queued for window 86 with the parameter 254, and
// the queue's display started. Other codes, or window 132 not shown: nothing. Static; main
// thread.
// Block 3 of the game's features.
#pragma once

#include <cstdint>

struct Packet;

class Window86Handlers
{
public:
    static constexpr int32_t kSourceWindowId = 132;
    static constexpr int32_t kRowEventParam = 254;

    static void OnRowEventReply(Packet& packet);
    static void Register();
};
