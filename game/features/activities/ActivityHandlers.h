// ActivityHandlers: the receive handlers of the activity messages: 15/1 the activity records
// (ActivityMgr::OnEntryList), 15/2 the unavailable activity (result 2 and the id; any other
// result reads nothing more and changes nothing), 15/3 and 15/4 the results of a use and of a
// claim, 15/10 the main screen's entry value (47 to 51 reset the territory map), and the ranking
// of the current activity: 10/28 the whole list (byte count; count x {UInt16 id, UInt32 value,
// text name}, rows only while the body holds one), 10/29 one value (UInt16 id, UInt32 value).
// The two values pushed into the player's data: 10/25 (UInt32 value, byte, UInt32 actor id)
// stores the value with its byte and, in scene kinds 2 and 7, shows the change (text 210564,
// new minus old) when the actor is the first of the player's party, or the player out of a
// party; 10/26 (UInt16 value) stores its value. Both then redraw window 51.
// A body too short for its fixed fields is dropped before anything changes. Static; main thread.
#pragma once

#include <cstdint>

struct Packet;

class ActivityHandlers
{
public:
    static void Register();

    static void OnEntryList(Packet& packet);
    static void OnEntryResult(Packet& packet);
    static void OnUseResult(Packet& packet);
    static void OnClaimResult(Packet& packet);
    static void OnHudEntry(Packet& packet);
    static void OnRankList(Packet& packet);
    static void OnRankValue(Packet& packet);
    static void OnGainValue(Packet& packet);
    static void OnShortValue(Packet& packet);

    static constexpr uint32_t kGainText = 210564;
};
