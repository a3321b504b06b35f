// Msg15Mgr: the request side of the progress values of message group 15: RequestInfo asks for one
// value (15/101 with the byte kind and the unsigned 16-bit id); the answer is a 15/101 reply
// (ProgressHandlers). Static; main thread.
// Block 3 of the game's features.
#pragma once

#include <cstdint>

class Msg15Mgr
{
public:
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kInfoSubtype = 101;

    static void RequestInfo(uint8_t kind, uint16_t id);
};
