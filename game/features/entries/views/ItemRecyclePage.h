// ItemRecyclePage: the item page of window 18 (page mode 1). Its show labels the window (titles,
// buttons, the currencies 42 and 49 with the player's amounts), reloads the item list (the bag's
// pick list of all equipment) and fills the list (one item a line: icon, grade colour and frame,
// name, the star badge only for a non-zero star, the tint of a selected line; a line's detail
// shows the item's tip) and the tray (two rows of five: icon, frame, level text, badge; the
// default frame past the selection). Select all takes the first ten items in list order (keys
// selected before kept); the totals are the level refund and the grade refund of each selected
// item, both 0 when a selected key names no item; the submit sends 3/16 (after a confirmation
// when an item's level is above 9). A taken submit clears the selection and reloads the list.
// An item's level is its enhancement level, its star its second upgrade index (Stage).
// A plain object of window 18; main thread.
#pragma once

#include "game/features/entries/views/RecyclePageBase.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

class TableEntryRecord;

class ItemToggleAction final : public System::Object
{
public:
    int32_t index = 0;
    RecyclePageBase* page = nullptr;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<ItemToggleAction>& builder);
};

class ItemTipAction final : public System::Object
{
public:
    int32_t index = 0;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<ItemTipAction>& builder);
};

class ItemTrayAction final : public System::Object
{
public:
    int32_t position = 0;
    RecyclePageBase* page = nullptr;

    void Run();
    static void RegisterClass(Runtime::ClassBuilder<ItemTrayAction>& builder);
};

class ItemRecyclePage final : public RecyclePageBase
{
public:
    static constexpr uint32_t kNoItemsText = 21501;
    static constexpr uint32_t kNothingSelectedText = 21502;
    static constexpr uint32_t kHintText = 21447;
    static constexpr uint32_t kLevelText = 20008;
    static constexpr uint8_t kLevelTextKind = 151;
    static constexpr uint16_t kCurrencyA = 42;
    static constexpr uint16_t kCurrencyB = 49;

    ItemRecyclePage() {}

    void Show() override;
    void OnServerDone() override;
    void Submit() override;
    void SelectAll() override;
    void SelectFirstItems();
    void FillCell(int32_t index, RecycleCellWidgets& cell) override;
    void FillTrayRow(int32_t row, System::ArrayOf<RecycleTraySlot>* slots) override;
    // (level refunds, grade refunds) of the selection; both 0 when a key names no item.
    void ComputeTotals(int32_t& first, int32_t& second) const;
    void UpdateTotals() override;
    // The level text of a tray slot: text 20008 with the level for kind 151, else the level
    // itself; empty for level 0.
    static System::String* LevelText(uint8_t kind, uint8_t level);
    static void ShowTip(int32_t index);

    static void RegisterClass(Runtime::ClassBuilder<ItemRecyclePage>& builder);

private:
    static void ReloadAndRefresh();
};

void RegisterItemRecyclePageClasses(Runtime::Image* game);
