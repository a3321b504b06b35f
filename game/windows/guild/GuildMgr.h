// GuildMgr: the player's guild as the server reports it, a plain singleton. Built so far: the
// applicants to the guild (replaced whole by the applicant list, emptied by the periodic reset),
// the guild's record and its member list as far as the guild texts read them. The guild window's
// pages come with the window. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/windows/guild/GuildApplicant.h"
#include "game/windows/guild/GuildRecords.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

class GuildMgr final : public Singleton<GuildMgr>
{
public:
    GuildMgr() {}

    // Replaces the applicants by a copy of the list's (null: none).
    void SetApplicants(System::ArrayOf<GuildApplicant>* list);
    void ClearApplicants();
    int32_t GetApplicantCount() const;
    // The applicant at the index; a zero record outside the list.
    GuildApplicant GetApplicant(int32_t index) const;

    // Stores the guild's record (the member list's leader and counters are kept as they are).
    void SetGuildInfo(const GuildInfo& info);
    const GuildInfo& GetGuildInfo() const { return guildInfo; }
    // Replaces the member list by a copy of the array's (null: none), counts roles 1, 2 and the
    // others but 0 into the record's counters and makes the member of role 0 its leader.
    void SetMembers(System::ArrayOf<GuildMember>* members);
    // The member with the id; an all-zero member when there is none.
    GuildMember FindMember(uint32_t id) const;

    static void RegisterClass(Runtime::ClassBuilder<GuildMgr>& builder);

private:
    System::ArrayOf<GuildApplicant>* applicants = nullptr;
    GuildInfo guildInfo{};
    System::ArrayOf<GuildMember>* members = nullptr;
};

// Registers the guild manager's classes in the game's assembly; later calls do nothing.
void RegisterGuildClasses();
