// The layout of window 73 ("UI073Draw", DrawWindow) for the window bench and the demo's window
// bundle, with its text rows: the background, the kind title, the five kind tabs (records of
// DrawKindTab: each tab's button with its label, lock mark and two selected marks), the
// main panel's featured area with its ten featured slots (records of FeaturedSlot: each slot's
// object with its button, portrait, grade frame, name and model container, five a line), the two
// overflow marks, the four draw buttons with their count and cost labels, the ticket and currency
// balances and the unlock label. The draw buttons' stored calls pass the window's button indices
// to OnButton (1 to 4). Main thread; the window's classes must be registered
// (RegisterDrawLayoutClasses).
#pragma once

#include "game/features/shop/DrawPoolRow.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct DrawLayout
{
    // Our own labels' rows of the text table.
    static constexpr uint32_t kDrawOnceText = 917561;
    static constexpr uint32_t kDrawTenText = 917562;
    static constexpr uint32_t kPaidOnceText = 917563;
    static constexpr uint32_t kPaidTenText = 917564;
    static constexpr uint32_t kTicketsLabelText = 917565;
    static constexpr uint32_t kCurrencyLabelText = 917566;
    // The demo pools' figures: their ids and name rows (grades 3, 3, 3, 2 and 1).
    static constexpr int32_t kFigures = 5;
    static constexpr uint16_t kFirstFigure = 7301;
    static constexpr uint32_t kFigureNameTexts[kFigures] = {917571, 917572, 917573, 917574, 917575};
    // The unlock flags of pools 2 to 5, none of them set: their tabs show their lock marks.
    static constexpr uint16_t kFirstLockedPoolFlag = 8102;
    // Pools 2 to 5 yield two figures of the top grade each (ids from 7306, pool by pool).
    static constexpr int32_t kPoolFigures = 2;
    static constexpr int32_t kFurtherFigures = 4 * kPoolFigures;
    static constexpr uint32_t kFurtherFigureNameTexts[kFurtherFigures] = {917576, 917577, 917578, 917579,
                                                                          917580, 917581, 917582, 917583};
};

WindowLayout DrawPoolWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> DrawTextRows();
// The demo pools' figures (DrawLayout's ids and name texts, grades 3, 3, 3, 2, 1 and then 3) and
// the pool table's rows over them: pool 1 yields the first five figures, pools 2 to 5 two figures
// of their own each, and a plain row per pool 2 to 5 names its unlock flag.
struct DrawDemoFigure
{
    uint16_t id;
    uint32_t nameText;
    uint8_t grade;
};
std::vector<DrawDemoFigure> DrawDemoFigures();
std::vector<DrawPoolRow> DrawDemoPoolRows();
// The same as the numbers of table rows in file field order: the pool table's (id, pool,
// character, 0, value) and the character table's (id, six zeros, name text, grade).
std::vector<std::vector<uint32_t>> DrawDemoPoolTableRows();
std::vector<std::vector<uint32_t>> DrawDemoFigureTableRows();
// The draw pools the window opens over: the figures' character rows (replacing the character
// table) and the pool table of DrawDemoPoolRows, locked by their flags.
void StoreDrawDemoPools();
// Sets the player's flags that open pools 2 to 5.
void UnlockDrawDemoPools();
// Registers the window's classes; later calls do nothing.
void RegisterDrawLayoutClasses();
