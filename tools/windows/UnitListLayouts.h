// The window layout of the unit list for the window bench and the demo's window bundle. Window 16
// ("UI016UnitList", UnitListWindow): the title and the owned count, the grid of two cells a line
// (each cell its button plate with the grade frame, the portrait, the star rank, the name, the
// level line, the kind line in its holder, the state line and the notice badge, wired into the
// line's cells), the empty hint, the back and close buttons, and the six grade filter tabs (the
// window's button array, each tab's tap passing its own object). Its text rows: the title, the
// count and level formats, the state names, the empty hint, the captions (the tabs' too), and the names of the
// bench's four character types. StoreUnitListBenchUnits puts the bench's units into the player
// data: the player's own unit and four others of the first three types. Main thread; the window's classes must
// be registered (RegisterEntryWindowClasses).
#pragma once

#include "game/data/records/RefineTargetRecord.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UnitListLayout
{
    static constexpr uint32_t kEmptyHintText = 9321;
    static constexpr uint32_t kBackText = 9322;
    static constexpr uint32_t kCloseText = 9323;
    // The bench's character types: ids 9301-9304, their names' texts; its units are of the
    // first kUnitTypes of them.
    static constexpr uint16_t kFirstType = 9301;
    static constexpr int32_t kTypes = 4;
    static constexpr int32_t kUnitTypes = 3;
    static constexpr uint32_t kTypeNameTexts[kTypes] = {9324, 9325, 9326, 9327};
    // Each type's model (type i: kFirstModel + i), its two special abilities (kFirstSpecial +
    // 2i and + 2i + 1) and its training slots' abilities (kFirstSlotAbility + 3i + slot); its
    // category is i (texts 69961 + i) and its class i % 3 + 1 (texts 20190 to 20192).
    static constexpr uint16_t kFirstModel = 9381;
    // Type i's icon number is kFirstIcon + i (its portrait "unit_<n>", its numbered sprite).
    static constexpr uint8_t kFirstIcon = 11;
    static constexpr uint16_t kFirstSpecial = 9401;
    static constexpr uint16_t kFirstSlotAbility = 9421;
    static constexpr int32_t kUnits = 5;
    // Type i's five main stats (each kBaseStats + 10i), its refine maxima (kRefineMaxima + 10i)
    // and the stars' stat multipliers (star s: 100 + kStarGain s per cent, stars 0 to kTopStar).
    static constexpr uint16_t kBaseStats[5] = {120, 90, 70, 60, 80};
    static constexpr uint16_t kRefineMaxima[5] = {240, 200, 160, 150, 180};
    static constexpr int32_t kStarGain = 20;
    // Type i's class shares (each kClassShares + 10i per cent, the class attribute row of its
    // kind): the main stats' parts in the derived values (attribute kinds 6 to 11, which the unit
    // detail lists), in the row's first nine percentages.
    static constexpr uint8_t kClassShares[9] = {100, 10, 150, 50, 120, 40, 80, 30, 100};
    static constexpr int32_t kTopStar = 7;
    // The grade filter tabs (all, then grades 0 to 4) in a row between the title and the grid,
    // their captions.
    static constexpr float kFilterTabX0 = -300.0f;
    static constexpr float kFilterTabY = 145.0f;
    static constexpr float kFilterTabStep = 120.0f;
    static constexpr NuvraEngine::Vector2 kFilterTabSize{110.0f, 46.0f};
    static constexpr uint32_t kFilterTexts[6] = {9371, 9372, 9373, 9374, 9375, 9376};
};

WindowLayout UnitListWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> UnitListTextRows();
// The bench's character types as character rows, and its five units (slot 0 the player's own).
void StoreUnitListBenchUnits();
// The bench's refine targets (the refine target table of window 25): keys 1 to 3, the keys the
// loopback world offers, naming the bench's first three character types, with weak and strong
// attribute strengths both.
std::vector<RefineTargetRecord> RefineBenchTargets();
