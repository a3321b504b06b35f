// BagEquipPage: the page of kind 1 of the bag window (window 71), opened while the player edits
// one equipment slot of one role (BagMgr::ShowSlotCandidates, from window 15 underneath): it
// lists the slot's candidates (BagMgr's window list, built again on every entry), shows the
// selected one on the detail card and lets the player equip it (button 1, labelled 20339 for
// the item already in the slot, else 20127; grey and not interactable while the role's level is
// below the item's), open its action popup (button 2, which first sends the edits pending as one
// 3/5) or see its set (button 3). The slot, the role and the slot's item live in BagMgr; the page
// keeps only its selection. Main thread. Block 8 of the game's windows.
#pragma once

#include "game/features/bag/views/IBagPage.h"

#include <cstdint>

class BagWindow;
class EntryDetailCard;

class BagEquipPage final : public IBagPage, public IBagSelection, public IBagGridSource, public IBagCardButtons
{
public:
    static constexpr int32_t kPanelMask = 137;
    static constexpr uint32_t kEquippedLabel = 20339;
    static constexpr uint32_t kEquipLabel = 20127;

    explicit BagEquipPage(BagWindow* window);

    void Enter() override;
    // Window 71 hidden, the selection and the slot's item cleared, button 1 as it was.
    void Close() override;
    // Called after an item was equipped from the page and the window closed (installed by the
    // entry windows: the training window shows the change; null: nothing).
    static void SetEquipChosenListener(void (*listener)()) { s_EquipChosen = listener; }
    void SetSelectedIndex(int32_t index) override { selectedIndex = index; }
    bool HasSelection() const override { return hasSelection; }
    void Select(int32_t index) override;
    void Reload() override;
    int32_t GetCellCount() override;
    void FillLine(int32_t line, System::ArrayOf<BagCell*>* cells) override;
    void OnCardButton(int32_t button, TableEntryRecord* entry) override;

    // Button 1: items of flag 12 refused with their tip; nothing while the role's level is below
    // the item's; else the item put into the slot and the page closed.
    void EquipSelected(TableEntryRecord* entry);
    // Button 3: the item set of equipment (its window is not there yet: nothing happens).
    void ShowItemSet(TableEntryRecord* entry);
    // Button 2: for equipment, the pending edits sent, then the action popup.
    void OpenPopup(TableEntryRecord* entry);

    int32_t GetSelectedIndex() const { return selectedIndex; }
    bool CanMerge() const { return mergeFlag; }

    static void RegisterClass(Runtime::ClassBuilder<BagEquipPage>& builder);

private:
    static inline void (*s_EquipChosen)() = nullptr;
    void ApplyLevelGate(bool open);

    bool mergeFlag = false;
    bool hasSelection = false;
    int32_t selectedIndex = -1;
    EntryDetailCard* card = nullptr;
    int32_t panelMask = kPanelMask;
    BagWindow* window = nullptr;
};
