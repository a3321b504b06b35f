// UnitRecyclePage: the unit page of window 18 (page mode 0), as far as its actions go: select all
// (the first ten entries of the entry list in list order, keys selected before kept), the toggle
// of a list line (an eleventh refused with message 21505), the removal from a tray position, the
// totals (level refund and star refund of each selected unit) and the submit: 4/2 at once when
// every selected unit is below grade 3 without a marked ability, else only after the third button
// of a three-button dialog (its second button only closes it); a line's detail opens window 17
// over the unit. The selection holds entry-list positions in RecycleMgr.
// Not built yet: Show, OnServerDone, the mode tab click, the cell fill with its closures. A plain object of window 18; main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class RecycleWindow;
class UnitRecyclePage;
struct RecycleTraySlot;

namespace NuvraEngine
{
class GameObject;
}

namespace System
{
template <class T>
class ArrayOf;
}

// A tray slot's click: the key shown at the position leaves the selection.
class UnitTrayAction final : public System::Object
{
public:
    int32_t position = 0;
    UnitRecyclePage* page = nullptr;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<UnitTrayAction>& builder);
};

// What window 18's submit and select-all buttons call on the page of its mode.
class IRecycleActions
{
public:
    virtual void Submit() = 0;
    virtual void SelectAll() = 0;

protected:
    ~IRecycleActions() = default;
};

class UnitRecyclePage final : public System::Object, public IRecycleActions
{
public:
    static constexpr int32_t kMaxSelection = 10;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr uint32_t kNoUnitsText = 21503;
    static constexpr uint32_t kNothingSelectedText = 21504;
    static constexpr uint32_t kFullText = 21505;
    static constexpr uint32_t kAskTitleText = 20182;
    static constexpr uint32_t kAskBodyText = 28046;
    static constexpr uint32_t kCloseText = 20002;
    static constexpr uint32_t kConfirmText = 20001;
    static constexpr uint32_t kTrayLevelText = 20008;
    static constexpr int32_t kTrayPerRow = 5;

    UnitRecyclePage() {}

    // Window 18's back button: the selection cleared, one window back.
    static void Back();
    void Submit() override;
    void SelectAll() override;
    void SelectFirstUnits();
    // A list line's select button.
    void ToggleAt(int32_t index);
    // A tray slot's button: the key shown at the position leaves the selection.
    void RemoveAtTray(int32_t position);
    // A list line's detail button: window 17 in owned mode over the entry's unit, its stats and
    // the item rows it wears by equipment slot (a zero row for an empty slot).
    static void OpenUnitInfo(int32_t index);
    // Tray row `row`: slot i shows the unit of selection position row x 5 + i (icon, grade frame,
    // level, star, the mark of a marked ability), or the empty look past the selection; each
    // slot's button removes what its position shows.
    void FillTrayRow(int32_t row, System::ArrayOf<RecycleTraySlot>* slots);
    // The mode of a mode tab by its object's name (the page tab names of window 17, in mode
    // order); 0 for no object or another name.
    static int32_t ModeOfTabName(NuvraEngine::GameObject* tab);
    // Window 18's mode tabs labelled with texts 20488, 20127 and 21068.
    static void ShowModeTabTexts();
    void ComputeTotals(int32_t& first, int32_t& second) const;
    void UpdateTotals();
    // The dialog's third button.
    static void OnRecycleConfirmed(System::Object* sender, int32_t value);

    static void RegisterClass(Runtime::ClassBuilder<UnitRecyclePage>& builder);

private:
    static RecycleWindow* GetWindow18();
};

void RegisterRecyclePageClasses(Runtime::Image* game);
