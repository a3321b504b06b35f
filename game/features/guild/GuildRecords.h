// The player's own guild (the legion: `GuildInfo` is the legion record, `GuildMember` a legion
// member, their `role` the member's rank) and its members as the guild manager keeps them: the
// fields the guild texts read (the guild's id, leader, name and level byte; a member's kind, id,
// name and role, with the further values of its record as the server sends them), the rank counters the member list fills, the rank limits and notice of the
// own-guild reply, the join settings and the 3 x 9 rights and right-lock tables (row r = rank
// r + 1). The windows' further display values come with the windows that show them. Plain
// values.
// Block 3 of the game's features.
#pragma once

#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
}

struct KindLevelRow;

struct GuildInfo
{
    uint16_t id;
    // 0 as received; the member list sets it to the id of the member of role 0.
    int32_t leaderId;
    System::String* name;
    uint8_t byte1;
    // Members of role 1, of role 2 and of every other role but the leader's, counted locally.
    uint8_t count1;
    uint8_t count2;
    uint8_t count3;
    // Rank limits as received: ranks 1 and 2, then every other rank.
    uint8_t limit1;
    uint8_t limit2;
    uint8_t limit3;
    // Handed to feature state 8 when the record arrives.
    int32_t featureValue;
    System::String* notice;
    // The own-guild reply's further values, kept for the guild window.
    int32_t value24 = 0;
    uint32_t value28 = 0;
    uint32_t value32 = 0;
    uint8_t value48 = 0;
    uint8_t value49 = 0;
    uint8_t value50 = 0;
    uint8_t value51 = 0;
    uint32_t value52 = 0;
    // Join mode (0, 2 or 3) and the index into the offered join levels (the settings reply and
    // the join-settings reply).
    uint8_t byteA;
    uint8_t byteB;
    // tableA: rights (1 grants); tableB: right locks (2 cannot be changed); [row * 9 + column].
    uint8_t tableA[27];
    uint8_t tableB[27];

    static constexpr int32_t kRankRows = 3;
    static constexpr int32_t kRightColumns = 9;

    static void RegisterClass(Runtime::ClassBuilder<GuildInfo>& builder);
};

struct GuildMember
{
    int32_t kind;
    uint32_t id;
    System::String* name;
    // 0 the leader; 1 and 2 counted apart; the others counted together.
    uint8_t role;
    // The values the guild window shows, in wire order after the role: a 16-bit value, a byte,
    // four 32-bit values, a flag, a byte, a date, a record id with its byte, a last byte.
    uint16_t value18 = 0;
    uint8_t value20 = 0;
    uint32_t value24 = 0;
    uint32_t value28 = 0;
    uint32_t value32 = 0;
    uint32_t value36 = 0;
    bool flag40 = false;
    uint8_t value41 = 0;
    System::DateTime time{};
    uint16_t refId = 0;
    uint8_t refValue = 0;
    uint8_t value80 = 0;

    static void RegisterClass(Runtime::ClassBuilder<GuildMember>& builder);
};

// A guild offered for joining (the guild list and the search reply, 73 bytes on the wire): id 0
// is the empty record; applied 1 means the player has applied to it.
struct GuildSummary
{
    static constexpr int32_t kWireBytes = 73;

    uint16_t id;
    System::String* name;
    int32_t level;
    uint8_t extra;
    int32_t value24;
    int32_t value28;
    System::String* leaderName;
    uint16_t joinLevel;
    uint8_t applied;

    bool Equals(const GuildSummary& other) const { return id == other.id && name == other.name && applied == other.applied; }
    static void RegisterClass(Runtime::ClassBuilder<GuildSummary>& builder);
};

// One line of the guild's event log: the finished text and when it happened.
struct GuildLogLine
{
    System::String* text;
    System::DateTime time;

    bool Equals(const GuildLogLine& other) const { return text == other.text && time == other.time; }
    static void RegisterClass(Runtime::ClassBuilder<GuildLogLine>& builder);
};

// The guild's two lists of kind-and-level rows for its level: kind 3 rows in list A, kind 4 rows
// in list B, each of that level or of level 0, in the table's order. Null until first built.
struct LegionLevelLists
{
    static constexpr uint8_t kKindA = 3;
    static constexpr uint8_t kKindB = 4;

    System::Collections::Generic::List<KindLevelRow>* ListA;
    System::Collections::Generic::List<KindLevelRow>* ListB;

    // Makes each list (or empties it), then walks the table.
    void Build(uint8_t level);
    // Empties the lists that exist.
    void Clear();
    static void RegisterClass(Runtime::ClassBuilder<LegionLevelLists>& builder);
};
