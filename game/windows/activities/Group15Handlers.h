// Group15Handlers: the group-15 messages beside the activities' own (ActivityHandlers), the
// territory map's (TerritoryMgr), the challenge's (ChallengeMgr: 15/11, 15/12) and the timed
// gifts' (TimedGiftMgr: 15/24):
// - 15/22 board B's result: code byte; code 1: byte, UInt16, UInt32, UInt32 to
//   BoardListMgrB::OnResult, then tip 21139; other codes nothing.
// - 15/13: a code byte and nothing further.
// - 15/23: code 2, 3 and 4 show tips 980032, 980033 and 980034; other codes nothing.
// - 15/27: flag byte 1 or 0 sets window 138's switch on or off while the window is visible;
//   other values nothing.
// - 15/28: a byte; the guild's server flag is set when it is 1 (GuildMgr::SetServerFlag).
// 15/13, 15/22 and 15/23 clear the connection's state flag first. A body too short for the
// fields its code names is dropped before anything changes (the flag is cleared all the same).
// Tips have style 7. Static; main thread.
#pragma once

struct Packet;

class Group15Handlers
{
public:
    static constexpr int kTipStyle = 7;
    static constexpr unsigned int kBoardResultText = 21139;

    static void Register();

    static void OnCodeOnly(Packet& packet);
    static void OnBoardResultB(Packet& packet);
    static void OnRequestCode(Packet& packet);
    static void OnWindow138Switch(Packet& packet);
    static void OnGuildOption(Packet& packet);
};
