// LevelClaimMgr: the claim of a level's reward, a plain singleton. A level-reward row's claim
// button hands over the level rows it was filled from and its index among them (Claim); they are
// kept for the claim until the next one replaces them. The claim's conditions and its request to
// the server come with the level-reward feature; until then Claim only keeps what it is given.
// Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/rewards/LevelRewardRecord.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class LevelClaimMgr final : public Singleton<LevelClaimMgr>
{
public:
    LevelClaimMgr() {}

    void Claim(System::ArrayOf<LevelRewardRecord>* levels, int32_t index);
    System::ArrayOf<LevelRewardRecord>* GetLevels() const { return levels; }
    // The index handed over last; -1 before the first claim.
    int32_t GetIndex() const { return index; }

    static void RegisterClass(Runtime::ClassBuilder<LevelClaimMgr>& builder);

private:
    System::ArrayOf<LevelRewardRecord>* levels = nullptr;
    int32_t index = -1;
};
