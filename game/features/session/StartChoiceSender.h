// StartChoiceSender: the three senders of the start choice (request 1/78 with one signed byte:
// 2, 1 and 0). Static; main thread.
#pragma once

#include <cstdint>

class StartChoiceSender
{
public:
    static constexpr uint8_t kGroup = 1;
    static constexpr uint8_t kSubtype = 78;

    static void SendChoice2();
    static void SendChoice1();
    static void SendChoice0();
};
