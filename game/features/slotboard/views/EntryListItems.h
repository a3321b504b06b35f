// The line items of window 12's two lists. ProgressItemView, a line of the progress list: its
// Fill has window 12 (when it is registered as EntryProgressWindow) fill it with the board's
// visible entry of the line (mode 1 only); its button selects the entry the line was filled with.
// SlotItemView, a line of the slot list: its Fill has window 12 fill the slot of the line (mode 2
// only) and takes what the window keeps of it; its button is the window's click of that slot
// (the unlock's price for a locked slot). A progress line's row binds its button to the line's
// click and shows the countdown in its "Time" text when it has them; a slot line's row binds its
// button likewise and shows its "Icon", "Lock", "Empty" and "Selected" children as the line's
// state says; otherwise the lines keep what their widgets would show. Main thread.
// Block 5 of the game's features.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/features/slotboard/SlotBoardMgr.h"

#include <cstdint>

namespace System
{
class String;
}

class ProgressItemView final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    ProgressItemView() {}

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override;
    // The line's button: nothing before the line was filled.
    void OnClick();
    // The countdown (and whether it is low) in the line and its row's "Time" text.
    void ShowTime(System::String* text, bool low);

    int32_t index = -1;
    BoardSlotEntry entry{};
    bool shown = false;
    bool buttonShown = false;
    // The entry's icon (0: cleared) and its kind's frame and corner (kind + 1; no corner for 0).
    uint16_t iconId = 0;
    uint8_t frameKind = 0;
    bool cornerShown = false;
    bool selected = false;
    System::String* timeText = nullptr;
    bool timeLow = false;
    // The row's button calls OnClick (bound at the first fill).
    bool clickBound = false;

    static void RegisterClass(Runtime::ClassBuilder<ProgressItemView>& builder);
};

class SlotItemView final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    SlotItemView() {}

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override;
    // The line's button: nothing before the line was filled.
    void OnClick();

    int32_t index = -1;
    SlotLineState state{};
    // The row's button calls OnClick (bound at the first fill).
    bool clickBound = false;

    static void RegisterClass(Runtime::ClassBuilder<SlotItemView>& builder);
};
