// ItemTipMgr: the item to show in the item tip window (window 84), a plain singleton. Code that
// shows an item's details stores its record here and calls Show; the window reads the record
// back when it is shown. The window's own class comes with the windows of its block: until then
// GetWindow84 gives whatever window is registered under 84. Block 3 of the game's features.
// Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class TableEntryRecord;
class WindowBase;

// The argument window 84 gets: 0 normal, 2 for items of kind 116.
enum class ItemTipMode : int32_t
{
    Normal = 0,
    Contained = 2,
};

class ItemTipMgr final : public Singleton<ItemTipMgr>
{
public:
    static constexpr int32_t kWindowId = 84;
    static constexpr uint8_t kContainedKind = 116;

    ItemTipMgr() {}

    void set_Record(TableEntryRecord* value) { Record = value; }
    // The layout window 84 shows now (its argument of the last show).
    void set_LayoutKind(int32_t value) { LayoutKind = value; }
    int32_t get_LayoutKind() const { return LayoutKind; }
    TableEntryRecord* get_Record() const { return Record; }
    // Nothing for a null record or one of id 0; else window 84 is shown with the mode as its
    // one argument.
    void Show(ItemTipMode mode);
    // The tip of an item-table id with a count: its record (TableEntryRecord::FromRow) stored and
    // shown, in the contained mode for an item of kind 116.
    static void ShowItem(uint16_t id, int32_t count);
    // The window registered under 84; null when none is (or no UI manager lives).
    static WindowBase* GetWindow84();

    static void RegisterClass(Runtime::ClassBuilder<ItemTipMgr>& builder);

private:
    TableEntryRecord* Record = nullptr;
    int32_t LayoutKind = 0;
};

// Registers the items feature's classes in the game's assembly; later calls do nothing.
void RegisterItemClasses();
