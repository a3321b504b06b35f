// PartyHandlers: the party messages of group 7 (subtypes 1, 3-10, 13-16), each reading its body
// in wire order and calling PartyMgr. A member on the wire: slot number (1-3), UInt32 id, fixed
// 16-character name (cleaned), byte A, UInt16 title id, byte B, UInt16 entry id, UInt16 level,
// UInt16 look index, byte C, double time (41 bytes). A candidate: UInt32 id, fixed 16-character
// name (cleaned), byte 1, UInt16 value 2, UInt16 value 1, UInt16 value 3, and byte 2 only in
// lists of kind 1.
// - 7/3 replaces all three slots (count 0 empties the party) and still applies the option and
//   the state; a member whose slot number lies outside 1-3 is read past and skipped.
// - 7/13 with a non-zero result reads nothing more and changes nothing.
// Short bodies read as zeros. Static; main thread.
#pragma once

#include <cstdint>

struct Packet;

class PartyHandlers
{
public:
    static constexpr uint8_t kGroup = 7;
    static constexpr int32_t kNameLength = 16;
    static constexpr int32_t kLineupWindow = 13;

    static void Register();

    static void OnInviteResult(Packet& packet);   // 7/1
    static void OnParty(Packet& packet);          // 7/3
    static void OnMember(Packet& packet);         // 7/4
    static void OnDeparture(Packet& packet);      // 7/5
    static void OnCandidates(Packet& packet);     // 7/6
    static void OnLeaveResult(Packet& packet);    // 7/7
    static void OnMemberAction(Packet& packet);   // 7/8
    static void OnApplyResult(Packet& packet);    // 7/9
    static void OnInviteAnswer(Packet& packet);   // 7/10
    static void OnOption(Packet& packet);         // 7/13
    static void OnOptionNotice(Packet& packet);   // 7/14
    static void OnToggleResult(Packet& packet);   // 7/15
    static void OnStateResult(Packet& packet);    // 7/16
};
