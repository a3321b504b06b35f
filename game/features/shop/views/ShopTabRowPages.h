// The one-tab-row pages of window 80 (shop kinds 7, 8, 9 and 10): one currency in the header,
// the goods list from the first line, and a tab row whose buttons pick the goods tab (kind 10
// has two buttons, the others one). Each page has its mode value, the first member of its tab
// enumeration; the tabs act only while the page holds it. The members after the first are the
// mode value plus the tab number. The header shows the currency of the mode's position, read
// from the player's resources. Kind 4's page (ShopKind4Page) puts the modes of kinds 7, 8 and 9
// into the header's label slots. Main thread. Block 9 of the game's windows.
#pragma once

#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopPages.h"
#include "game/features/shop/views/ShopWindow.h"

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

class ShopTabRowPage : public ShopPage, public ShopModePage, public ShopLinePage
{
public:
    static constexpr int32_t kSectionMask = 2115;

    struct Config
    {
        int32_t tabLabels[4];
        uint16_t currencyItems[3];
        int32_t modeValue;
        uint32_t titleText;
    };

    uint8_t get_Mode() const override { return modeIndex; }
    void set_Mode(uint8_t value) override { modeIndex = value; }
    void OnModeClick(NuvraEngine::GameObject* clicked) override;
    void ShowModes() override;
    void Refresh() override;
    void OnHome() override;
    void OnBack() override;
    void OnEnter() override;
    // The goods from the list's first line (no list header).
    void FillLine(int32_t line, System::ArrayOf<ShopEntryView*>* views) override;

    void SelectTab(int32_t tab);
    uint32_t GetCurrencyAmount() const;
    void ShowCurrencies();
    static void HideMarkers();

    int32_t GetModeValue() const { return mode; }

protected:
    explicit ShopTabRowPage(const Config& config);

    template <class T>
    static void RegisterPageFields(Runtime::ClassBuilder<T>& builder)
    {
        builder.Field("mode", &T::mode);
        builder.Field("sectionMask", &T::sectionMask);
        builder.Field("entry", &T::entry);
        builder.Field("entryIndex", &T::entryIndex);
        builder.Field("modeIndex", &T::modeIndex);
    }

    Config config;
    int32_t mode;
    int32_t sectionMask = kSectionMask;
    // The entry FillLine draws last and its index.
    ShopGoodsRow entry{};
    uint16_t entryIndex = 0;
    uint8_t modeIndex = 0;

private:
    // The position of a tab enumeration member (-1 for none); the member of a tab number.
    int32_t PositionOf(int32_t member) const;
    int32_t MemberOf(int32_t tab) const;
};

class ShopKind10Page final : public ShopTabRowPage
{
public:
    ShopKind10Page() : ShopTabRowPage({{20324, 38267, 0, 0}, {43, 0, 0}, 14, 210299}) {}
    static void RegisterClass(Runtime::ClassBuilder<ShopKind10Page>& builder) { RegisterPageFields(builder); }
};

class ShopKind9Page final : public ShopTabRowPage
{
public:
    ShopKind9Page() : ShopTabRowPage({{20324, 0, 0, 0}, {27, 0, 0}, 25, 20506}) {}
    static void RegisterClass(Runtime::ClassBuilder<ShopKind9Page>& builder) { RegisterPageFields(builder); }
};

class ShopKind8Page final : public ShopTabRowPage
{
public:
    ShopKind8Page() : ShopTabRowPage({{20324, 0, 0, 0}, {28, 27, 0}, 24, 20504}) {}
    static void RegisterClass(Runtime::ClassBuilder<ShopKind8Page>& builder) { RegisterPageFields(builder); }
};

class ShopKind7Page final : public ShopTabRowPage
{
public:
    ShopKind7Page() : ShopTabRowPage({{20324, 0, 0, 0}, {5, 28, 27}, 21, 20503}) {}
    static void RegisterClass(Runtime::ClassBuilder<ShopKind7Page>& builder) { RegisterPageFields(builder); }
};

// The pages whose modes are the header's three label slots (kinds 4 and 6): the mode, the
// section mask, the tab row with its one tab (label 20324), the home and back keys and the enter's
// first step (a kept state keeps mode and tab; the long argument form gives them; else the
// default mode and tab 0) are common; each kind has its own tabs, currencies and texts.
class ShopHeaderModePage : public ShopPage, public ShopModePage, public ShopTabPage, public ShopLinePage
{
public:
    static constexpr int32_t kTabLabels[ShopWindow::kTabButtonCount] = {20324, 0, 0, 0};

    uint8_t get_Mode() const override { return modeIndex; }
    void set_Mode(uint8_t value) override { modeIndex = value; }
    uint8_t get_TabIndex() const override { return tabIndex; }
    void set_TabIndex(uint8_t value) override { tabIndex = value; }
    void ShowTabs() override;
    void OnModeClick(NuvraEngine::GameObject* clicked) override;
    void ShowModes() override;
    void OnHome() override;
    void OnBack() override;

    // The tab of the current mode (nothing for a mode without tabs or a tab past its buttons).
    virtual void SelectTab(int32_t tab) = 0;
    int32_t GetModeValue() const { return mode; }

protected:
    ShopHeaderModePage(int32_t defaultMode, int32_t mask, const int32_t (&labels)[ShopWindow::kHeaderLabelCount])
        : mode(defaultMode), sectionMask(mask), defaultMode(defaultMode), modeLabels(labels)
    {
    }
    // The enter's first step.
    void EnterModeAndTab();
    // The mode of a clicked header label: -1 for the current one or one outside the three.
    int32_t ClickedMode(NuvraEngine::GameObject* clicked) const;

    template <class T>
    static void RegisterPageFields(Runtime::ClassBuilder<T>& builder)
    {
        builder.Field("mode", &T::mode);
        builder.Field("sectionMask", &T::sectionMask);
        builder.Field("entry", &T::entry);
        builder.Field("entryIndex", &T::entryIndex);
        builder.Field("modeIndex", &T::modeIndex);
        builder.Field("tabIndex", &T::tabIndex);
    }

    int32_t mode;
    int32_t sectionMask;
    ShopGoodsRow entry{};
    uint16_t entryIndex = 0;
    uint8_t modeIndex = 0;
    uint8_t tabIndex = 0;

private:
    int32_t defaultMode;
    const int32_t (&modeLabels)[ShopWindow::kHeaderLabelCount];
};

// Shop kind 4: the header's three mode labels take over the tab enumerations, currencies and
// titles of kinds 7, 8 and 9 (mode 0, 1, 2), each with its note text; the tab row has the one
// tab of the current mode's enumeration. A click on the current mode's label does nothing.
class ShopKind4Page final : public ShopHeaderModePage
{
public:
    static constexpr uint16_t kCurrencyItems[3] = {5, 28, 27};
    static constexpr int32_t kModeLabels[ShopWindow::kHeaderLabelCount] = {20503, 20504, 20506};
    static constexpr int32_t kModeTexts[3] = {20508, 20509, 20511};
    // The first member of the tab enumeration of each mode (kinds 7, 8 and 9).
    static constexpr int32_t kModeTabBase[3] = {21, 24, 25};
    static constexpr int32_t kSectionMask = 2149;
    static constexpr int32_t kDefaultMode = 0;

    ShopKind4Page() : ShopHeaderModePage(kDefaultMode, kSectionMask, kModeLabels) {}

    void OnTabClick(NuvraEngine::GameObject* clicked) override;
    void Refresh() override;
    void OnEnter() override;
    // The goods under the list header.
    void FillLine(int32_t line, System::ArrayOf<ShopEntryView*>* views) override;
    // Mode 0-2 only.
    void SelectTab(int32_t tab) override;
    // The player's amount of the current mode's currency (0 outside the modes).
    uint32_t GetCurrencyAmount() const;
    void ShowCurrencies();
    void ShowModeText();

    static void RegisterClass(Runtime::ClassBuilder<ShopKind4Page>& builder) { RegisterPageFields(builder); }
};

// Shop kind 6, the mystery shop: the server's stock (asked for once, 3/34) with each entry's
// bought flag, mode 2 of the second header's three labels; labels 0 and 1 leave the shop for
// window 18 (its list kept). Its one tab row has the members 0-3.
class ShopKind6Page final : public ShopHeaderModePage
{
public:
    static constexpr uint16_t kCurrencyItems[3] = {1, 49, 0};
    static constexpr int32_t kModeLabels[ShopWindow::kHeaderLabelCount] = {20488, 20127, 21068};
    static constexpr int32_t kModeTexts[3] = {0, 0, 21393};
    static constexpr int32_t kSectionMask = 14400;
    static constexpr int32_t kDefaultMode = 2;
    static constexpr int32_t kTopBarWindowId = 3;

    ShopKind6Page() : ShopHeaderModePage(kDefaultMode, kSectionMask, kModeLabels) {}

    void OnTabClick(NuvraEngine::GameObject* clicked) override;
    void Refresh() override;
    void OnEnter() override;
    // The stock under the list header, each entry marked while bought.
    void FillLine(int32_t line, System::ArrayOf<ShopEntryView*>* views) override;
    // Mode 2 only.
    void SelectTab(int32_t tab) override;
    void ShowCurrencies();
    void ShowModeText();

    static void RegisterClass(Runtime::ClassBuilder<ShopKind6Page>& builder) { RegisterPageFields(builder); }
};

void RegisterShopTabRowPageClasses();
