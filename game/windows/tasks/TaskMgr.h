// TaskMgr: the manager behind the task window (window 109), a plain singleton. Built so far: the
// point tiers of tier table 6 (one TierEntry per tier in table order, up to the first tier of
// target 0), the per-tier values (one per tier action id, 62 to 73; 0 until their prices are
// read), and the page of four tiers the points reach: page points / 100 - 1 (0 below 200 points),
// lowered until the tiers reach the page, then moved back to the page of the first unclaimed
// tier before it. Pages and tier positions stay inside the tier list: a position past the values
// reads 0 and the page never starts past the last tier. The task lists, counters and requests
// (4/17, 4/18) come with the task entries. Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class TierEntry;

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class TaskMgr final : public Singleton<TaskMgr>
{
public:
    static constexpr uint16_t kTierTable = 6;
    static constexpr int32_t kTiersPerPage = 4;
    static constexpr int32_t kFirstTierAction = 62;
    static constexpr int32_t kTierActionCount = 12;

    TaskMgr();

    // The tier list rebuilt from tier table 6.
    void RebuildTiers();
    int32_t GetTierCount() const;
    TierEntry* GetTier(int32_t index) const;
    // The tiers of the page the points reach (four places, null where no tier is); the page is
    // stored.
    System::ArrayOf<TierEntry*>* GetTierPageFor(uint16_t points);
    int32_t GetTierPage() const { return tierPage; }
    int32_t GetPageBase() const { return tierPage * 100; }
    // The value of a tier position (0 outside the values).
    uint32_t GetTierValue(int32_t index) const;
    void SetTierValue(int32_t index, uint32_t value);
    void Reset();

    // The server counters the counter tasks read, by width (8, 16 or 32 bits) and key; a width
    // outside those stores nothing and finds nothing.
    void StoreCounter(int32_t width, uint8_t key, uint32_t value);
    bool TryGetCounter(int32_t width, uint8_t key, uint32_t& value) const;

    static void RegisterClass(Runtime::ClassBuilder<TaskMgr>& builder);

private:
    static constexpr int32_t kCounterKeys = 256;
    // Rows 0, 1, 2: the 8-, 16- and 32-bit counters.
    uint32_t counters[3][kCounterKeys] = {};
    bool counterPresent[3][kCounterKeys] = {};

    System::Collections::Generic::List<TierEntry*>* tiers = nullptr;
    System::ArrayOf<uint32_t>* tierValues = nullptr;
    int32_t tierPage = 0;
};

// Registers the manager's classes in the game's assembly; later calls do nothing.
void RegisterTaskClasses();
