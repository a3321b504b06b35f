// The picker pages of the bag window (window 71). BagWindow80PickPage (kind 2) marks and unmarks
// entries for the shop's trade-in (window 80): it lists the unheld entries with a trade-in worth
// (BagMgr::ListWithAuxValue) in cells for every entry the player owns, draws each with its picked
// mark, and a click picks or unpicks the cell's entry (BagMgr::ToggleSelect, whose change redraws
// the grid and tells window 80); it has no card and stays open until the shop closes it.
// The pages for windows 91 (kind 3, BagWindow91PickPage) and 133 (kind 4, BagWindow133PickPage):
// twins that list the candidates the bag manager
// prepared before it opened the window (BagMgr's window list, the entry already chosen first),
// show the selected one on the detail card with one button (text 20001) and, on that button,
// keep the pick and hide the window. The selected entry's item index is the pick, kept by
// BagMgr as list source A (kind 3) or B (kind 4) from the moment it is selected. Window 91
// (ComposeWindow) takes it as the unit of its material slot; window 133 takes it as its
// material. Main thread. Block 8 of the game's windows.
#pragma once

#include "game/features/bag/views/IBagPage.h"

#include <cstdint>

class BagWindow;
class EntryDetailCard;

class BagListPickPage : public IBagPage, public IBagSelection, public IBagGridSource, public IBagCardButtons
{
public:
    static constexpr int32_t kPanelMask = 137;
    static constexpr uint32_t kPickLabel = 20001;

    void Enter() override;
    void Close() override;
    void SetSelectedIndex(int32_t index) override { selectedIndex = index; }
    bool HasSelection() const override { return hasSelection; }
    void Select(int32_t index) override;
    // The bag manager owns the list: nothing.
    void Reload() override {}
    int32_t GetCellCount() override;
    void FillLine(int32_t line, System::ArrayOf<BagCell*>* cells) override;
    // Button 1, the pick: window 71 hidden, the selection cleared (the pick stays with BagMgr).
    void OnCardButton(int32_t button, TableEntryRecord* entry) override;

    int32_t GetSelectedIndex() const { return selectedIndex; }

protected:
    explicit BagListPickPage(BagWindow* window);
    // Where BagMgr keeps this page's pick.
    virtual void KeepPick(int16_t index) = 0;
    // The pick handed to the window it was made for, once window 71 is hidden.
    virtual void HandOver() {}

    template <class T>
    static void RegisterPageFields(Runtime::ClassBuilder<T>& builder)
    {
        builder.Field("hasSelection", &T::hasSelection);
        builder.Field("selectedIndex", &T::selectedIndex);
        builder.Field("card", &T::card);
        builder.Field("panelMask", &T::panelMask);
        builder.Field("window", &T::window);
    }

    bool hasSelection = false;
    int32_t selectedIndex = -1;
    EntryDetailCard* card = nullptr;
    int32_t panelMask = kPanelMask;
    BagWindow* window = nullptr;
};

class BagWindow91PickPage final : public BagListPickPage
{
public:
    explicit BagWindow91PickPage(BagWindow* window) : BagListPickPage(window) {}
    static void RegisterClass(Runtime::ClassBuilder<BagWindow91PickPage>& builder) { RegisterPageFields(builder); }

protected:
    void KeepPick(int16_t index) override;
    // Window 91 (ComposeWindow) takes the pick as its material slot's unit.
    void HandOver() override;
};

class BagWindow133PickPage final : public BagListPickPage
{
public:
    explicit BagWindow133PickPage(BagWindow* window) : BagListPickPage(window) {}
    static void RegisterClass(Runtime::ClassBuilder<BagWindow133PickPage>& builder) { RegisterPageFields(builder); }

protected:
    void KeepPick(int16_t index) override;
    // Window 133 (ItemAdvanceWindow) takes the pick as its material.
    void HandOver() override;
};

class BagWindow80PickPage final : public IBagPage, public IBagSelection, public IBagGridSource
{
public:
    static constexpr int32_t kPanelMask = 192;

    explicit BagWindow80PickPage(BagWindow* window);

    void Enter() override;
    void Close() override;
    void SetSelectedIndex(int32_t index) override { selectedIndex = index; }
    bool HasSelection() const override { return hasSelection; }
    // The index checks of the other pages; the entry's new mark cleared.
    void Select(int32_t index) override;
    void Reload() override;
    // Every entry the player owns has a cell; those past the list stay empty.
    int32_t GetCellCount() override;
    void FillLine(int32_t line, System::ArrayOf<BagCell*>* cells) override;

    int32_t GetSelectedIndex() const { return selectedIndex; }

    static void RegisterClass(Runtime::ClassBuilder<BagWindow80PickPage>& builder);

private:
    bool hasSelection = false;
    int32_t selectedIndex = -1;
    int32_t panelMask = kPanelMask;
    BagWindow* window = nullptr;
};
