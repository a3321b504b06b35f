// The trade-in pages of window 80 (shop kinds 2, 255 and 3). Each has two modes on the first two
// tab-row buttons: the list mode shows the shop's goods, the trade-in mode opens the bag window
// (window 71) with its trade-in picker beside the shop and shows the switch panel, where the
// picks' worth and count show, two switches pick or unpick every owned entry of entry kind 1
// (switch 1) or 2 (switch 0; unpicking takes the picks of the first entry's grade), a switch
// clears the picks and another hands them to the shop manager's sell request (3/4); after the server's answer the gain tip shows and the picks are gone. Kinds 2
// and 255 use modes 31 (list) and 32 (trade-in); kind 3 uses 32 and 33, shows the worth as a plain
// number, and its home control neither refreshes the page nor clears the pending sell. Main
// thread. Block 9 of the game's windows.
#pragma once

#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopPages.h"

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

class ShopTradePage : public ShopPage, public ShopModePage, public ShopPickPage, public ShopLinePage
{
public:
    static constexpr int32_t kListMask = 2131;
    static constexpr int32_t kTradeMask = 3075;
    static constexpr int16_t kPanelIcon = 1048;
    static constexpr uint32_t kIconText = 20444;
    static constexpr uint32_t kTitleText = 20441;
    static constexpr uint32_t kSwitchTitleText = 20446;
    static constexpr uint32_t kWorthText = 20542;
    static constexpr uint32_t kCountText = 20831;
    static constexpr uint32_t kGainText = 20456;
    static constexpr uint16_t kMoneyItem = 3;
    static constexpr int32_t kTipStyle = 7;

    uint8_t get_Mode() const override { return modeIndex; }
    void set_Mode(uint8_t value) override { modeIndex = value; }
    void OnModeClick(NuvraEngine::GameObject* clicked) override;
    void ShowModes() override;
    void OnRefreshed() override { ResetSwitches(); }
    void OnPicksChanged() override;
    void OnTradeDone() override;
    void Refresh() override;
    void OnHome() override;
    void OnBack() override;
    void OnEnter() override;
    // The goods under the list header.
    void FillLine(int32_t line, System::ArrayOf<ShopEntryView*>* views) override;

    void SelectMode(int32_t n);
    void ApplyMode();
    // Every owned entry of entry kind 1 (2) picked, or unpicked when the switch is on; the
    // switch then shows its new state (an empty kind: a tip, the switch as it was).
    void TogglePickKind1();
    void TogglePickKind2();
    void ClearPicks();
    void ConfirmPicks();
    void WireSwitches();
    void ResetSwitches();
    void ClearPickTexts();
    void ShowOptions();
    void ShowCurrencyIcons();
    void ClearMarkers();

    int32_t GetMode() const { return mode; }
    int32_t GetSectionMask() const { return sectionMask; }

protected:
    ShopTradePage(int32_t listMode, bool plainWorth, bool homeRefreshes);

    template <class T>
    static void RegisterPageFields(Runtime::ClassBuilder<T>& builder)
    {
        builder.Field("mode", &T::mode);
        builder.Field("sectionMask", &T::sectionMask);
        builder.Field("pickedKind1", &T::pickedKind1);
        builder.Field("pickedKind2", &T::pickedKind2);
        builder.Field("pickedOther", &T::pickedOther);
        builder.Field("entry", &T::entry);
        builder.Field("entryIndex", &T::entryIndex);
        builder.Field("modeIndex", &T::modeIndex);
    }

    int32_t modeLabels[4] = {20005, 20443, 0, 0};
    uint32_t switchLabels[5] = {20447, 20448, 20449, 20450, 20451};
    uint16_t currencyIcons[2] = {0, kMoneyItem};
    int32_t mode;
    int32_t sectionMask = kListMask;
    int32_t pickedKind1 = 0;
    int32_t pickedKind2 = 0;
    int32_t pickedOther = 0;
    ShopGoodsRow entry{};
    uint16_t entryIndex = 0;
    uint8_t modeIndex = 0;

private:
    // A member of the page's mode enumeration: the list mode for 0, the trade-in mode for 1,
    // any other number as it is (a value of neither mode).
    int32_t ToMode(int32_t n) const;
    void TogglePickKind(uint8_t kind, int32_t& picked, ShopSwitch which);
    System::String* Worth() const;
    int32_t listMode;
    bool plainWorth;
    bool homeRefreshes;
};

class ShopKind2Page final : public ShopTradePage
{
public:
    ShopKind2Page() : ShopTradePage(31, false, true) {}
    static void RegisterClass(Runtime::ClassBuilder<ShopKind2Page>& builder) { RegisterPageFields(builder); }
};

class ShopKind255Page final : public ShopTradePage
{
public:
    ShopKind255Page() : ShopTradePage(31, false, true) {}
    static void RegisterClass(Runtime::ClassBuilder<ShopKind255Page>& builder) { RegisterPageFields(builder); }
};

class ShopKind3Page final : public ShopTradePage
{
public:
    ShopKind3Page() : ShopTradePage(32, true, false) {}
    static void RegisterClass(Runtime::ClassBuilder<ShopKind3Page>& builder) { RegisterPageFields(builder); }
};

void RegisterShopPageClasses();
