// ContactHandlers: the contact messages of group 8: the list (8/3: a setting byte, a count byte,
// the entries of 8 bytes: state, id, count, status), its changes (8/12 by code), the answer to a
// request (8/13), the status thresholds (8/14: 14 UInt16 values and the count in use) and a
// status change (8/15, only while window 105 shows). Counts are bounded by the bytes left; short
// bodies read as zeros. After a list of player details (8/12 code 3) the installed details hook
// runs (the mail window's recipient list). Static; main thread.
// Block 3 of the game's features.
#pragma once

#include <cstdint>

struct Packet;

class ContactHandlers
{
public:
    static constexpr uint8_t kGroup = 8;
    static constexpr int32_t kContactWindow = 105;
    static constexpr int32_t kInfoWireSize = 4 + 32 + 2 + 1 + 2;

    static void Register();
    // Null uninstalls.
    using DetailsHook = void (*)();
    static void SetDetailsHook(DetailsHook hook);

    static void OnContactList(Packet& packet); // 8/3
    static void OnChange(Packet& packet);      // 8/12
    static void OnAnswer(Packet& packet);      // 8/13
    static void OnThresholds(Packet& packet);  // 8/14
    static void OnStatus(Packet& packet);      // 8/15
};
