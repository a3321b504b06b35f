// Group15Handlers: the group-15 messages beside the activities' own (ActivityHandlers), the
// territory map's (TerritoryMgr), the challenge's (ChallengeMgr: 15/11, 15/12) and the timed
// gifts' (TimedGiftMgr: 15/24); 15/21 and 15/22 are the trio pick's replies (TrioPickMgr's
// OnCandidatesMessage and OnPickMessage), stored here with the rest of the group:
// - 15/13: a code byte and nothing further.
// - 15/23: code 2, 3 and 4 show tips 980032, 980033 and 980034; other codes nothing.
// - 15/27: flag byte 1 or 0 sets window 138's switch on or off while the window is visible;
//   other values nothing.
// - 15/28: a byte; the guild's server flag is set when it is 1 (GuildMgr::SetServerFlag).
// - 15/102: the entries of the leaderboard asked for (LeaderboardMgr::ReadEntriesReply: byte,
//   UInt16, a count of entries, then a byte and the trailing entry; count 0 reads nothing more).
//   15/101, the player's own entry, is the progress handlers' (ProgressHandlers), whose value
//   listener hands it to the leaderboard.
// 15/13, 15/23 and 15/102 clear the connection's state flag first. A body too short for the
// fields its code names is dropped before anything changes (the flag is cleared all the same).
// Tips have style 7. Static; main thread.
#pragma once

struct Packet;

class Group15Handlers
{
public:
    static constexpr int kTipStyle = 7;

    static void Register();

    static void OnCodeOnly(Packet& packet);
    static void OnRequestCode(Packet& packet);
    static void OnWindow138Switch(Packet& packet);
    static void OnGuildOption(Packet& packet);
    static void OnLeaderboardEntries(Packet& packet);
};
