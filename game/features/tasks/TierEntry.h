// TierEntry: one point tier of the task window's tier list: its position in the list, the points
// it needs (target), its text id, its reward package with the package's items (those with an item
// id, in package order) and the player flag set once it is claimed. Kind 7 for the window's
// cells; its title is text 110027 + index; its progress value is the task manager's value of its
// position. Made by TaskMgr; main thread.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/RewardEntry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class TierEntry final : public System::Object
{
public:
    static constexpr int32_t kKind = 7;
    static constexpr uint32_t kFirstTitleText = 110027;

    TierEntry() {}
    static TierEntry* New(int32_t index, uint32_t target, uint32_t textId, uint16_t rewardPackageId, uint16_t claimFlag);

    int32_t GetIndex() const { return index; }
    uint32_t GetTarget() const { return target; }
    uint32_t GetTextId() const { return textId; }
    uint16_t GetRewardPackageId() const { return rewardPackageId; }
    int32_t GetKind() const { return kKind; }
    System::ArrayOf<RewardEntry>* GetRewards() const { return rewards; }
    uint32_t GetProgressValue() const;
    bool IsClaimed() const;
    System::String* GetTitle() const;

    static void RegisterClass(Runtime::ClassBuilder<TierEntry>& builder);

private:
    int32_t index = 0;
    uint32_t target = 0;
    uint32_t textId = 0;
    uint16_t rewardPackageId = 0;
    uint16_t claimFlag = 0;
    System::ArrayOf<RewardEntry>* rewards = nullptr;
};
