// SceneActorHandlers: the scene actors' message handlers. Messages 2/3 (a 16-bit count, then that
// many actor records), 2/4 (one record) and 2/5 (a 32-bit id) add actors and remove one through
// SceneActorMgr. An actor record: id (unsigned 32-bit), name (text), a 32-bit value not used, x
// and z (floats), title id (32-bit), three 32-bit body codes, title (text), two 16-bit values.
// Counts are never trusted past the body: reading stops at the first record (or text inside one)
// the remaining bytes cannot hold, and a record whose x or z is not finite is dropped; the batch
// holds the records kept. Message 2/6 (id unsigned 32-bit, x and
// z floats, one byte not used, speed bonus signed 32-bit percent) first clears the player data's
// move-pending flag (it is also the answer to the player's own move request), then, for an actor
// other than the player's own, hands the move to SceneActorMgr::MoveActor (a path walk), which
// refuses positions that are not finite. A body cut short moves nobody. Message 2/16 (id, x, z,
// one byte not used, facing unsigned 32-bit in thousandths of a degree, a byte and a 16-bit
// value) places the actor silently (the byte and the value, with the scene and the position, are
// the main actor's place record); 2/26 (one actor record) gives a present actor its new info and
// codes, unless the scene's appearance rule word is set (the message is then ignored); 2/29 (id unsigned 32-bit, a level byte) sets the actor's effect level; 2/34 (x, z) places
// the player's own actor with no facing and then shows text 230765 (message style 7). Message 4/118
// (id unsigned 32-bit, title id unsigned 16-bit) gives the actor its title id; for the player's own
// id the feature state keeps it as the player's title (window 36's title page comes with that
// window). Messages 2/21 and 2/22 (a kind byte; the answers to a talk and to an encounter request):
// kind 1 has the main actor refresh its model, any other kind clears the battle's start flag.
// Message 2/13 (a sub byte, then by sub; a team record: team id Int32, state Byte (1: the team
// marches, its members following its first one), three member ids UInt32; 0 is no member) keeps
// the scene's teams (SceneTeamRegistry): sub 1 (count Byte, then count records, bounded by the
// body) and sub 5 (one record) add teams not yet kept; sub 2 (team id) lets the team's members go
// and drops it; subs 3 and 7 replace a kept team, its members let go first and lined up again
// when it marches; sub 4 the same (a team that does not march is only replaced), the member whose
// place the new list changes showing its followers again; sub 6 replaces it, then lines it up,
// or for state 0 lets its members go. Where the scene allows followers and the saved setting
// (kTeamFollowersFlag) is on, the members let go draw their followers again: a marching team's
// dropped by sub 2 (SceneActorMgr::RejoinTeam), the changed member of sub 4, and those of a team
// sub 6 stops (RebuildTeam). Subs 3, 4, 6 and 7 keep no team that is not kept already. 2/5
// lets a marching team's members go around the removal and lines them up again; 2/6 leaves a
// following member to its team.
// Register stores the
// handlers in the network client's table (from the handler installer). Main thread.
#pragma once

struct Packet;
struct PacketReader;
class SceneActorRecord;

class SceneActorHandlers
{
public:
    // The next record of the reader; null when the bytes left cannot hold it (the reader is then
    // at its end) or its position is not finite (its bytes consumed).
    static SceneActorRecord* ReadRecord(PacketReader& reader);

    static constexpr unsigned char kGroup = 2;
    static constexpr unsigned char kMoveSubtype = 6;
    static constexpr int kMoveBodySize = 4 + 4 + 4 + 1 + 4;

    static constexpr unsigned char kListSubtype = 3;
    static constexpr unsigned char kAddSubtype = 4;
    static constexpr unsigned char kRemoveSubtype = 5;
    static constexpr int kMinRecordSize = 4 + 2 + 4 + 4 + 4 + 4 + 12 + 2 + 2 + 2;
    static constexpr unsigned char kPlaceSubtype = 16;
    static constexpr int kPlaceBodySize = 4 + 4 + 4 + 1 + 4 + 1 + 2;
    static constexpr unsigned char kUpdateSubtype = 26;
    static constexpr unsigned char kPlacePlayerSubtype = 34;
    static constexpr unsigned char kEffectLevelSubtype = 29;
    static constexpr int kEffectLevelBodySize = 4 + 1;
    static constexpr int kPlacePlayerBodySize = 4 + 4;
    static constexpr unsigned char kTitleGroup = 4;
    static constexpr unsigned char kTitleSubtype = 118;
    static constexpr int kTitleBodySize = 4 + 2;
    static constexpr unsigned char kTeamSubtype = 13;
    static constexpr int kTeamMemberCount = 3;
    static constexpr int kTeamRecordSize = 4 + 1 + 4 * kTeamMemberCount;
    // The saved setting (AccountStore flag) under which a team's let-go members draw their
    // followers again.
    static constexpr int kTeamFollowersFlag = 14;
    static constexpr unsigned char kTalkSubtype = 21;
    static constexpr unsigned char kEncounterSubtype = 22;
    static constexpr unsigned char kRefreshModelKind = 1;
    // The message shown after the player was placed by the server.
    static constexpr unsigned int kPlacedText = 230765;
    static constexpr int kPlacedStyle = 7;

    static void Register();
    static void OnList(Packet& packet);
    static void OnAdd(Packet& packet);
    static void OnRemove(Packet& packet);
    static void OnMove(Packet& packet);
    static void OnPlace(Packet& packet);
    static void OnUpdate(Packet& packet);
    static void OnPlacePlayer(Packet& packet);
    static void OnEffectLevel(Packet& packet);
    static void OnTitle(Packet& packet);
    static void OnModelRefresh(Packet& packet);
    static void OnTeams(Packet& packet);
};
