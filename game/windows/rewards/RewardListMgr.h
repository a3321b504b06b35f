// RewardListMgr: the reward list window's data, a plain singleton: the items it lists (SetItems
// replaces them; the merge and mark flags are kept for the window), its title text and value,
// and ShowWindow, which stores both and opens window 6 (mode 0) or shows it without the
// navigation stack (any other mode); nothing is opened without a UI manager. The window's own
// drawing of the items comes with window 6. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

// One item of a reward list: a kind or id, a second value, an amount.
struct RewardItem
{
    uint16_t first;
    uint16_t second;
    uint32_t amount;

    static void RegisterClass(Runtime::ClassBuilder<RewardItem>& builder);
};

class RewardListMgr final : public Singleton<RewardListMgr>
{
public:
    static constexpr int32_t kWindowId = 6;

    RewardListMgr() {}

    void SetItems(System::ArrayOf<RewardItem>* list, int32_t mergeFlag, int32_t markFlag);
    System::ArrayOf<RewardItem>* GetItems() const { return items; }
    void ShowWindow(System::String* titleText, int32_t mode, int32_t windowValue);
    System::String* GetTitle() const { return title; }
    int32_t GetValue() const { return value; }

    static void RegisterClass(Runtime::ClassBuilder<RewardListMgr>& builder);

private:
    System::ArrayOf<RewardItem>* items = nullptr;
    int32_t merge = 0;
    int32_t mark = 0;
    System::String* title = nullptr;
    int32_t value = 0;
};

// Registers the reward list's classes in the game's assembly; later calls do nothing.
void RegisterRewardListClasses();
