// EntryInfoMgr: opens the entry information window (window 72, the item set of one item) for a
// TableEntryRecord and remembers the entry and how the window was opened: open mode 0 pushes the
// window on the navigation stack, any other mode shows it over the current window. The window
// opens only when the entry's item names a set of the set table (the item row's value15, looked
// up with DataMgr::TryGetParamSet); without one text 320566 is shown, the entry is kept and the
// open mode stays as it was. An entry of table id 0 (or none) changes nothing. Window 72's class
// reads the entry back (GetEntry); its class is installed here by the window's own layer at
// registration (GetWindow72 answers null until then). A plain singleton; main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
// With the crafting's face, the entry detail manager (window 133: an item made into another or
// refined) that other features open beside the information window.
#include "game/features/crafting/EntryDetailMgr.h"

#include <cstdint>

class TableEntryRecord;
class WindowBase;

namespace Runtime
{
class Class;
}

class EntryInfoMgr final : public Singleton<EntryInfoMgr>
{
public:
    static constexpr int32_t kWindowId = 72;
    static constexpr uint32_t kNoSetText = 320566;
    static constexpr int32_t kTipStyle = 7;

    EntryInfoMgr() {}

    // Window 72 from the UI manager; null when it is absent, of another class than the one
    // installed, or no class is installed.
    static WindowBase* GetWindow72();
    static void SetWindow72Class(const Runtime::Class* klass) { s_Window72Class = klass; }

    TableEntryRecord* GetEntry() const { return entry; }
    int32_t GetOpenMode() const { return openMode; }

    // True when window 72 was asked to open.
    bool ShowEntry(int32_t mode, TableEntryRecord* record);
    // The record built from the item row of the id; nothing (false) when the item table lacks it.
    bool ShowEntryById(int32_t mode, uint16_t tableId);

    static void RegisterClass(Runtime::ClassBuilder<EntryInfoMgr>& builder);

private:
    bool Show(int32_t mode);

    TableEntryRecord* entry = nullptr;
    int32_t openMode = 0;

    static inline const Runtime::Class* s_Window72Class = nullptr;
};
