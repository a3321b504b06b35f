// CharacterSlotWindow: window 12 as the character slot manager fills it: its display mode (2 for
// the slots), its header object, caption label (a text id), second panel and slot list panel,
// its two rebuild operations (the slots and the currency), and the content object whose
// recycling list shows the slots. The widgets behind them come with the window's prefab. It hears
// the manager's slot changes from its show to its hide and in no case after its OnDestroy. Main
// thread.
#pragma once

#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class CharacterSlotWindow final : public WindowBase, public IGameEventListener<CharacterSlotsChange>
{
public:
    static constexpr int32_t kWindowId = 12;

    CharacterSlotWindow() {}

    int32_t displayMode = 0;
    bool headerShown = true;
    uint32_t captionText = 0;
    bool secondPanelShown = true;
    bool listPanelShown = false;
    // The content object's state in the hierarchy (the list refreshes only while it is active).
    bool contentActive = true;
    int32_t slotRebuilds = 0;
    int32_t currencyRebuilds = 0;
    int32_t listRefreshes = 0;

    void RebuildSlots() { ++slotRebuilds; }
    void RebuildCurrency() { ++currencyRebuilds; }
    void RefreshList() { ++listRefreshes; }

    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    void OnDestroy();
    void OnGameEvent(CharacterSlotsChange change) override;

    static void RegisterClass(Runtime::ClassBuilder<CharacterSlotWindow>& builder);
};

// Registers window 12's class; later calls do nothing.
void RegisterCharacterSlotWindowClasses();
