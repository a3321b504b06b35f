// The prefab of window 80 (the shop, "UI080", ShopWindow) for fixtures and demos: the window on a
// stretched root over a plain panel in kPanel that takes the taps; on the panel (centres from the
// window's centre, canvas units) the header line: its label slots (ShopWindow::kHeaderLabelNames,
// the page's tabs) at the left and its two amount texts ("Amount1", "Amount2", the window's
// currencyAmountTexts) after their coin marks at the right, a rule under it, the tab row's labels
// (kTabLabelNames, the page's modes) under the rule, the goods list "List" (a LoopScrollList of kPoolLines lines laid out top
// down from the list's top edge, the template "Line" a ShopListLine with its two cells "Entry1"
// and "Entry2" holding the widgets of ShopListLayout: the buy button in kBuy, the detail button,
// the icon with its count and frame, the name, the label, the price groups, the tag and the
// marks) and the list header "ListHeader" over the list's first line, a banner in kBanner with its
// title (the window's list and listHeader). Texts are stored without a font (the reader's default). The shop's classes are
// registered (RegisterShopClasses) before the prefab is made or loaded. Main thread.
#pragma once

#include <cstdint>
#include <vector>

struct UIPrefabSpec;

struct ShopPrefabLayout
{
    static constexpr const char* kWindowName = "UI080";
    // RGB.
    static constexpr uint8_t kPanel[3] = {24, 30, 20};
    static constexpr uint8_t kHeader[3] = {90, 70, 40};
    // Dark enough that the goods names in their grade colours read on it (contrast 4.5).
    static constexpr uint8_t kCell[3] = {40, 46, 36};
    static constexpr uint8_t kBuy[3] = {210, 170, 40};
    static constexpr uint8_t kDetail[3] = {120, 120, 160};
    // The header line at the top: the page's tabs (the header's label slots) from the left, the
    // currency line (each amount after its coin mark) at the right; a rule under it; the tab row
    // of the page's modes under the rule; then the goods list, whose first line holds the list
    // header's banner.
    // The amount texts' centres (y of both) and size, their coin marks' centres and side.
    static constexpr float kAmountX[2] = {260.0f, 410.0f};
    static constexpr float kAmountY = 255.0f;
    static constexpr float kAmountWidth = 110.0f;
    static constexpr float kAmountHeight = 28.0f;
    static constexpr float kCoinOffset = -62.0f;
    static constexpr float kCoinSide = 22.0f;
    static constexpr uint8_t kCoin[3] = {210, 170, 40};
    static constexpr float kRuleY = 239.0f;
    static constexpr uint8_t kRule[3] = {80, 92, 64};
    // The header's label slots ("HeaderLabel0" to "HeaderLabel2") and the tab row's button labels
    // ("TabLabel0" to "TabLabel3"): centres and sizes.
    static constexpr float kHeaderLabelX[3] = {-390.0f, -265.0f, -140.0f};
    static constexpr float kHeaderLabelY = 255.0f;
    static constexpr float kTabLabelX[4] = {-330.0f, -110.0f, 110.0f, 330.0f};
    static constexpr float kTabLabelY = 222.0f;
    static constexpr float kLabelWidth = 110.0f;
    // The buy button's caption: its text (the purchase dialog's title, "Buy") and colour.
    static constexpr uint32_t kBuyCaptionText = 20005;
    static constexpr uint8_t kBuyCaption[3] = {25, 25, 30};
    // The detail button's caption (a demo text row, "Info") and colour, dark on its plate.
    static constexpr uint32_t kDetailCaptionText = 960012;
    static constexpr uint8_t kDetailCaption[3] = {0, 0, 0};
    // The tab labels are 220 apart: wide enough for "All goods" at their font size.
    static constexpr float kTabLabelWidth = 200.0f;
    static constexpr float kLabelHeight = 28.0f;
    static constexpr int32_t kTabFontSize = 24;
    static constexpr float kHeaderLabelHeight = 28.0f;
    // The list's centre y and size, its lines' size and spacing, its pooled lines.
    static constexpr float kListY = 0.0f;
    static constexpr float kListWidth = 900.0f;
    static constexpr float kListHeight = 420.0f;
    static constexpr float kLineWidth = 900.0f;
    static constexpr float kLineHeight = 130.0f;
    static constexpr float kLineSpacing = 10.0f;
    static constexpr int32_t kPoolLines = 3;
    // The cells' centres x in a line and size; the buy button's centre in a cell and size.
    static constexpr float kCellX[2] = {-225.0f, 225.0f};
    static constexpr float kCellWidth = 420.0f;
    static constexpr float kCellHeight = 120.0f;
    static constexpr float kBuyX = 150.0f;
    static constexpr float kBuyY = -30.0f;
    static constexpr float kBuyWidth = 100.0f;
    static constexpr float kBuyHeight = 44.0f;

    // The list header's banner over the list's first line (whose cells it hides) with its title
    // (a demo text row, "Today's goods") and a rim along its foot.
    static constexpr uint8_t kBanner[3] = {44, 40, 26};
    static constexpr uint8_t kBannerTitle[3] = {255, 220, 110};
    static constexpr uint32_t kBannerTitleText = 974419;

    // The centre y of list line n (0 at the top) from the window's centre.
    static constexpr float LineY(int32_t line)
    {
        return kListY + kListHeight * 0.5f - kLineHeight * 0.5f - line * (kLineHeight + kLineSpacing);
    }
};

UIPrefabSpec ShopWindowPrefab();

// The demo data's shop goods table ("DataTable39"): the table bundle's own rows of `scale` (none
// at 0), then the demo's two goods on the first tab and mode of the page the main screen opens
// (kind filter 0, tab 0): goods kDemoGoods, the worn blade (item 301) for 40 of the currency
// (resource 1), and beside it the paid goods 502, a gem pouch (item 303) bought with money through
// charge item 200.
struct ShopDemoGoods
{
    static constexpr uint16_t kDemoGoods = 501;
    static constexpr uint16_t kDemoGoodsItem = 301;
    static constexpr uint16_t kPaidGoods = 502;
    static constexpr uint16_t kPaidGoodsItem = 303;
    static constexpr uint16_t kChargeProduct = 200;
};
std::vector<uint8_t> ShopDemoGoodsTable(int32_t scale);
