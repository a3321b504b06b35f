// RowIndexMgr: the view of the player's item rows that the row windows show, a plain singleton:
// the keys (item indices) of the rows that hold an item, in ascending order, the keys marked new
// since the last look, and the count of refreshes asked for. Built once from the player's rows
// (Rebuild, on the first full row list), then kept row by row. Block 3 of the game's features
// (window 71's views). Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct PlayerRowRecord;

class RowIndexMgr final : public Singleton<RowIndexMgr>
{
public:
    RowIndexMgr() {}

    bool IsBuilt() const { return built; }
    void SetBuilt(bool value) { built = value; }
    // The view from every player row that holds an item.
    void Rebuild(int32_t mode);
    void MarkNew(uint16_t key);
    bool IsNew(uint16_t key) const;
    // The key enters the view when the row holds an item and leaves it otherwise.
    void UpdateRow(const PlayerRowRecord& row, uint16_t key);
    void RemoveRow(uint16_t key);
    void Refresh(int32_t mode) { ++refreshes; }
    int32_t GetRefreshCount() const { return refreshes; }
    // The number of rows in the main view.
    int32_t CountRows() const;
    bool Contains(uint16_t key) const;

    static void RegisterClass(Runtime::ClassBuilder<RowIndexMgr>& builder);

private:
    bool built = false;
    int32_t refreshes = 0;
    System::Collections::Generic::List<int32_t>* keys = nullptr;
    System::Collections::Generic::List<int32_t>* newKeys = nullptr;
};

// Registers the inventory feature's classes in the game's assembly; later calls do nothing.
void RegisterInventoryClasses();
