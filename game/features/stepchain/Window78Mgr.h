// Window78Mgr: what windows 77 and 78 show beside the step chain, a plain singleton. It holds
// the current target window 77 presents (its name, sprite name, 16-bit id and its entries, each
// with an id, a label, a reward-table id and a mask of flag bits), the reward lists window 77
// rebuilds from those entries (one array of reward records per entry, in entry order) and the
// entry-usable flag the last completed look-up of the chain's group-15 entry left. The chain (StepChainMgr) supplies
// the rest: the progress count (its current step), the group-15 entry id and window 78's list.
// Callers set the target; Prepare loads the chain for a player holding its flag and refreshes it.
// Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

struct ItemEntry;

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class Window78Entry final : public System::Object
{
public:
    Window78Entry() {}

    uint16_t id = 0;
    System::String* label = nullptr;
    uint16_t rewardTableId = 0;
    uint32_t flagMask = 0;

    static void RegisterClass(Runtime::ClassBuilder<Window78Entry>& builder);
};

class Window78Target final : public System::Object
{
public:
    using Entries = System::Collections::Generic::List<Window78Entry*>;

    Window78Target() {}

    System::String* name = nullptr;
    System::String* spriteName = nullptr;
    uint16_t targetId = 0;
    Entries* entries = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window78Target>& builder);
};

class Window78Mgr final : public Singleton<Window78Mgr>
{
public:
    using RewardLists = System::Collections::Generic::List<System::ArrayOf<ItemEntry>*>;

    Window78Mgr();

    // Null: an empty target (no name, no entries).
    void SetTarget(Window78Target* value);
    // Never null; its entry list is never null either.
    Window78Target* GetTarget() const { return target; }

    // Never null; window 77 clears and refills it on every refresh.
    RewardLists* GetRewardLists() const { return rewardLists; }

    bool GetEntryUsable() const { return entryUsable; }
    void SetEntryUsable(bool value) { entryUsable = value; }

    // The chain's current step: 0 at its start.
    static int32_t GetProgressCount();
    // The group-15 entry whose availability the entry actions check.
    static uint16_t GetEntryId();
    // The number of entries of window 78's list.
    static int32_t GetListCount();

    // Nothing while the player lacks the chain's flag; else the chain is built (once) and
    // refreshed.
    static void Prepare();

    static void RegisterClass(Runtime::ClassBuilder<Window78Mgr>& builder);

private:
    Window78Target* target = nullptr;
    RewardLists* rewardLists = nullptr;
    bool entryUsable = false;
};
