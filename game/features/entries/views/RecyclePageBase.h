// RecyclePageBase: what window 18's two pages share. The mode tabs (mode by the tab object's name,
// the page tab names of window 17 in mode order; a click on another mode than the current one
// stores it, clears the selection and opens that mode's page, or asks for the mystery shop's goods
// for mode 2), the tabs' texts, the toggle of a list line (an eleventh key refused with message
// 21505), the removal of the key a tray position shows, back (selection cleared, one window
// back), the common steps of a show and the refill of both lists. Keys are list positions held in
// PickMgr's selection. A plain object of window 18; main thread.
#pragma once

#include "game/features/entries/views/RecyclePageInterfaces.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class RecycleWindow;

class RecyclePageBase : public System::Object,
                        public IRecyclePage,
                        public IRecycleCellFiller,
                        public IRecycleTrayFiller,
                        public IRecycleModeTabs,
                        public IRecycleActions
{
public:
    static constexpr int32_t kMaxSelection = 10;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kFullText = 21505;
    static constexpr int32_t kTrayPerRow = 5;
    static constexpr int32_t kButtonMask = 2;
    static constexpr uint32_t kTitleText = 21383;
    static constexpr uint32_t kTitle2Text = 21384;
    static constexpr uint32_t kTitle3Text = 21385;
    static constexpr uint32_t kButtonAText = 20349;
    static constexpr uint32_t kButtonBText = 21386;

    void Show() override {}
    void Back() override;
    void OnServerDone() override {}
    void FillCell(int32_t, RecycleCellWidgets&) override {}
    void FillTrayRow(int32_t, System::ArrayOf<RecycleTraySlot>*) override {}
    void OnModeTabClick(NuvraEngine::GameObject* tab) override;
    void ShowModeTabTexts() override;
    void Submit() override {}
    void SelectAll() override {}
    virtual void UpdateTotals() {}

    // A list line's select button.
    void ToggleAt(int32_t index);
    // A tray slot's button: the key shown at the position leaves the selection.
    void RemoveAtTray(int32_t position);
    // The mode of a mode tab by its object's name; 0 for no object or another name.
    static int32_t ModeOfTabName(NuvraEngine::GameObject* tab);
    static RecycleWindow* GetWindow18();

    static void RegisterClass(Runtime::ClassBuilder<RecyclePageBase>& builder);

protected:
    // Page mode, buttons, the three titles and the buttons' texts, totals 0, the result icons and
    // the header's currency icons.
    static void ShowCommon(int32_t mode, uint16_t currencyA, uint16_t currencyB);
    // The player's amounts of the two currencies in the currency slots.
    static void ShowHeldAmounts(uint16_t currencyA, uint16_t currencyB);
    // Line count, the tray reset to ten slots and the list at its first line.
    static void RefreshLists(int32_t lineCount);
    static void RefreshBoth();
    static void ShowMessage(uint32_t id);
};
