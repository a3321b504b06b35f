// The prefab of window 74 (the player market, "UI074", MarketWindow) for fixtures, with every
// widget the window binds. Placed from the screen's centre in canvas units (the root stretches
// over the screen):
//
// - the dark panel, the title image with the title text over it and the money text at the top;
// - the two page tabs ("PageTab1", "PageTab2": a plate, its "PageTab<n>Label" and marker) and the
//   three category buttons of the sell page down the left ("Category1".."Category3", each a button
//   over its plate with the label "Category<n>Label", on sell panel A: the buy page hides them);
// - the three recycling lists as pages of rows ("CategoryList", "ListingList", "SellableList"),
//   each with a line template "Line" stacked from the list's top; the category tree's line is an
//   OptionLineCell (its two markers, its button and "CategoryLineLabel"), the listing line a
//   MarketListingRow (its "RowButton" over the line; the filled panel's item cell "ItemCell", a
//   button over its plate that is the cell's frame, with its "Icon", "GradeFrame", "Amount" and
//   "SelectedMark", then the level, count, time-left and price labels; the empty panel's label),
//   the sellable line a plain plate;
// - the switched panels: buy panel A over the category list, buy panel B with the search field and
//   the two action buttons, sell panel A, sell panel B with the withdraw button and the slot count
//   text ("SlotCountText"), the post panel with the sellable list, the no-sellable hint, the price
//   field and the post button; the extra panel and the empty-result hint.
//
// The input fields are a plate with a "Text" label. Texts are stored without a font (the reader's
// default). The classes are registered by RegisterMarketPrefabClasses before the prefab is made or
// loaded. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UIPrefabSpec;

struct MarketPrefabLayout
{
    static constexpr const char* kWindowName = "UI074";
    static constexpr int32_t kPoolLines = 5;
    static constexpr float kLineHeight = 46.0f;
    static constexpr float kLineSpacing = 8.0f;
    // A listing line's item cell, at the line's left.
    static constexpr NuvraEngine::Vector2 kItemCellSize{40.0f, 40.0f};
    static constexpr float kItemCellX = -176.0f;
    static constexpr NuvraEngine::Vector2 kCategoryCentre{-380.0f, 110.0f};
    static constexpr float kCategoryStep = 60.0f;
    static constexpr NuvraEngine::Vector2 kCategorySize{150.0f, 48.0f};
    // Sell panel B's centre, and the slot count text's offset right of it.
    static constexpr NuvraEngine::Vector2 kSellPanelBCentre{150.0f, -220.0f};
    static constexpr float kSlotCountOffset = 80.0f;
    static constexpr NuvraEngine::Vector2 kTitleCentre{0.0f, 235.0f};
    // RGB.
    static constexpr uint8_t kPanel[3] = {30, 36, 50};
    static constexpr uint8_t kPlate[3] = {62, 72, 96};
    static constexpr uint8_t kTab[3] = {86, 106, 148};
    static constexpr uint8_t kTitle[3] = {255, 220, 90};
    static constexpr uint8_t kLabel[3] = {255, 255, 255};
    // The captions of the buy page's actions, the withdraw and the post buttons (the demo's own
    // text rows).
    static constexpr uint32_t kBuyCaptionText = 937400;
    static constexpr uint32_t kSearchCaptionText = 937401;
    static constexpr uint32_t kWithdrawCaptionText = 937402;
    static constexpr uint32_t kPostCaptionText = 937403;
    // The page tabs' captions.
    static constexpr uint32_t kBuyTabText = 937404;
    static constexpr uint32_t kSellTabText = 937405;
    // The title the window opens with (the sell page writes its own).
    static constexpr uint32_t kMarketTitleText = 937406;
};

void RegisterMarketPrefabClasses();

UIPrefabSpec MarketWindowPrefab();
// The texts window 74 shows: its kinds and filters, page titles, action captions, the listing
// lines' level, time-left and empty texts.
std::vector<std::pair<uint32_t, std::u16string>> MarketWindowTextRows();
