// ShopKind1Page: window 80's page of shop kind 1. Its two tabs are the header's label slots
// (20321, 20502; a third tab member exists, without a label), each with its row of mode buttons on
// the tab row (one button, 20324, on every tab); the header's two currency slots show items 1 and
// 4 with the player's amounts of resources 1 and 4 (the currency of 4/100 and the second currency
// of 4/101's kind 14), drawn again after every purchase reply; the info panel shows the player's progress
// value out of 100, texts 20322 and 20323, the shop's bonus rate in tenths (text 20830), the tab's
// note (38126, 38127, 38128) and a button (20206) that opens window 83. The goods list keeps line
// 0 for the list header. Markers: marker B 2 shows while the shop's tab badges hold a flag, and on
// tab 0 marker A k follows badge k. A tab's mode members are the tab's number and up; a mode
// button past the tab's buttons selects nothing. Every enter asks for the bonus rate (4/106 of
// 127). Main thread. Block 9 of the game's windows.
#pragma once

#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopPages.h"
#include "game/features/shop/views/ShopWindow.h"

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

class ShopKind1Page final : public ShopPage, public ShopTabPage, public ShopModePage, public ShopLinePage
{
public:
    static constexpr int32_t kModeLabels[ShopWindow::kTabButtonCount] = {20324, 0, 0, 0};
    static constexpr int32_t kTabLabels[ShopWindow::kHeaderLabelCount] = {20321, 20502, 0};
    static constexpr uint32_t kTabNotes[3] = {38126, 38127, 38128};
    static constexpr uint16_t kCurrencyIcons[ShopWindow::kCurrencySlotCount] = {1, 4};
    static constexpr uint8_t kFirstCurrency = 1;
    static constexpr uint8_t kSecondCurrency = 4;
    static constexpr int32_t kSectionMask = 2125;
    static constexpr int32_t kTabCount = 3;
    static constexpr int32_t kProgressMax = 100;
    static constexpr uint32_t kInfoText1 = 20323;
    static constexpr uint32_t kInfoText4 = 20322;
    static constexpr uint32_t kRateText = 20830;
    static constexpr uint32_t kInfoButtonText = 20206;
    static constexpr int32_t kRateWindowId = 83;
    static constexpr const char* kInfoPicture = "shop_kind1_info";

    int32_t GetTab() const { return tab; }
    uint8_t get_TabIndex() const override { return tabIndex; }
    void set_TabIndex(uint8_t value) override { tabIndex = value; }
    uint8_t get_Mode() const override { return modeIndex; }
    void set_Mode(uint8_t value) override { modeIndex = value; }
    void OnTabClick(NuvraEngine::GameObject* clicked) override;
    void ShowTabs() override;
    void OnModeClick(NuvraEngine::GameObject* clicked) override;
    void ShowModes() override;
    void Refresh() override;
    void OnHome() override;
    void OnBack() override;
    void OnEnter() override;
    void FillLine(int32_t line, System::ArrayOf<ShopEntryView*>* views) override;

    // Tabs 0 and 1 only: the mode of that button number.
    void SelectMode(int32_t number);
    void ShowTabNote();
    void ShowCurrencyIcons();
    void UpdateMarkers();
    void OpenWindow83();

    static void RegisterClass(Runtime::ClassBuilder<ShopKind1Page>& builder);

private:
    int32_t tab = 0;
    ShopGoodsRow entry{};
    uint16_t entryIndex = 0;
    uint8_t tabIndex = 0;
    uint8_t modeIndex = 0;
};

void RegisterShopKind1PageClasses();
