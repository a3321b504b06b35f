// UnitRecyclePage: the unit page of window 18 (page mode 0). Its show labels the window (titles,
// buttons, the currencies 16 and 49 with the player's amounts), rebuilds the entry list of every
// kind and fills the list (one unit a line: icon, grade colour and frame, star, level with the
// share of experience over the level's cost, the mark of a marked ability, the player's name on
// the main unit, the tint of a selected line) and the tray. Select all takes the first ten
// entries in list order (keys selected before kept); the totals sum each selected unit's level
// refund and star refund; the submit sends 4/2 at once when every selected unit is below grade 3
// without a marked ability, else only after the third button of a three-button dialog (its second
// button only closes it); a line's detail opens window 17 over the unit. A taken submit clears the
// selection and shows the page again over the rebuilt list. A plain object of window 18; main thread.
#pragma once

#include "game/features/entries/views/RecyclePageBase.h"

#include <cstdint>

class UnitRecyclePage;

// A list line's select button.
class UnitToggleAction final : public System::Object
{
public:
    int32_t index = 0;
    RecyclePageBase* page = nullptr;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<UnitToggleAction>& builder);
};

// A list line's detail button.
class UnitInfoAction final : public System::Object
{
public:
    int32_t index = 0;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<UnitInfoAction>& builder);
};

// A tray slot's click: the key shown at the position leaves the selection.
class UnitTrayAction final : public System::Object
{
public:
    int32_t position = 0;
    RecyclePageBase* page = nullptr;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<UnitTrayAction>& builder);
};

class UnitRecyclePage final : public RecyclePageBase
{
public:
    static constexpr int32_t kDialogStyle = 4;
    static constexpr uint32_t kNoUnitsText = 21503;
    static constexpr uint32_t kNothingSelectedText = 21504;
    static constexpr uint32_t kAskTitleText = 20182;
    static constexpr uint32_t kAskBodyText = 28046;
    static constexpr uint32_t kCloseText = 20002;
    static constexpr uint32_t kConfirmText = 20001;
    static constexpr uint32_t kTrayLevelText = 20008;
    static constexpr uint32_t kCellLevelText = 20757;
    static constexpr uint32_t kHintText = 21446;
    static constexpr uint16_t kCurrencyA = 16;
    static constexpr uint16_t kCurrencyB = 49;

    UnitRecyclePage() {}

    void Show() override;
    void OnServerDone() override;
    void Submit() override;
    void SelectAll() override;
    void SelectFirstUnits();
    // A list line's detail button: window 17 in owned mode over the entry's unit, its stats and
    // the item rows it wears by equipment slot (a zero row for an empty slot).
    static void OpenUnitInfo(int32_t index);
    void FillCell(int32_t index, RecycleCellWidgets& cell) override;
    // Tray row `row`: slot i shows the unit of selection position row x 5 + i (icon, grade frame,
    // level, star, the mark of a marked ability), or the empty look past the selection; each
    // slot's button removes what its position shows.
    void FillTrayRow(int32_t row, System::ArrayOf<RecycleTraySlot>* slots) override;
    void ComputeTotals(int32_t& first, int32_t& second) const;
    void UpdateTotals() override;
    // The dialog's third button.
    static void OnRecycleConfirmed(System::Object* sender, int32_t value);

    static void RegisterClass(Runtime::ClassBuilder<UnitRecyclePage>& builder);

private:
    static void RebuildAndRefresh();
};

void RegisterRecyclePageClasses(Runtime::Image* game);
