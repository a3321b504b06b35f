// GuildMgr: the player's guild as the server reports it, a plain singleton. Built so far: the
// applicants to the guild (replaced whole by the applicant list, emptied by the periodic reset).
// The guild window's pages come with the window. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/windows/block3/guild/GuildApplicant.h"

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

    static void RegisterClass(Runtime::ClassBuilder<GuildMgr>& builder);

private:
    System::ArrayOf<GuildApplicant>* applicants = nullptr;
};

// Registers the guild manager's classes in the game's assembly; later calls do nothing.
void RegisterGuildClasses();
