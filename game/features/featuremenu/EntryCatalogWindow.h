// EntryCatalogWindow: window 134's class, as far as the feature menu needs it: what the menu last
// asked it to show (the selected category with its selected entry, or an entry). Drawing the
// lists, the entries and their rewards comes with the window. Owned by the UI manager's registry;
// main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class FeatureMenuEntry;

class EntryCatalogWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 134;

    EntryCatalogWindow() {}

    // The category at index with its selected entry (null: none).
    void ShowCategory(int32_t index, FeatureMenuEntry* entry)
    {
        shownCategory = index;
        shownEntry = entry;
    }
    void ShowEntry(FeatureMenuEntry* entry) { shownEntry = entry; }
    int32_t GetShownCategory() const { return shownCategory; }
    FeatureMenuEntry* GetShownEntry() const { return shownEntry; }

    static void RegisterClass(Runtime::ClassBuilder<EntryCatalogWindow>& builder);

private:
    int32_t shownCategory = -1;
    FeatureMenuEntry* shownEntry = nullptr;
};
