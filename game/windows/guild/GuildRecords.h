// The player's own guild and its members as the guild manager keeps them. Built so far: the
// leading fields the guild texts read (the guild's id, leader, name and first byte; a member's
// kind, id, name and role) and the role counters the member list fills. The remaining fields
// come with the guild messages that carry them. Plain values.
// Block 3 of the game's features.
#pragma once

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class String;
}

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

    static void RegisterClass(Runtime::ClassBuilder<GuildInfo>& builder);
};

struct GuildMember
{
    int32_t kind;
    uint32_t id;
    System::String* name;
    // 0 the leader; 1 and 2 counted apart; the others counted together.
    uint8_t role;

    static void RegisterClass(Runtime::ClassBuilder<GuildMember>& builder);
};
