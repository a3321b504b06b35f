// EventScriptTableWriter: writes event-script tables (DataTable01) for fixtures, demo data and
// seeds. A script is its id, trigger kind, steps (six bytes each: the condition range, the
// action range when they hold, the range when one fails; 255 = none) and its condition and
// action calls (slot id, then arguments 1, 2, ...; arguments not listed are absent,
// 2147483647). Each row holds 20 steps and 30 + 30 calls: unlisted slots are written unset, and
// the row's counts are the listed ones (more than the slots are cut). Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct EventScriptSpec
{
    using Step = std::array<uint8_t, 6>;
    using Call = std::vector<int32_t>;

    int32_t id = 0;
    uint8_t kind = 0;
    std::vector<Step> steps;
    std::vector<Call> conditions;
    std::vector<Call> actions;
};

// The table file of the scripts, in order.
std::vector<uint8_t> WriteEventScriptTable(const std::vector<EventScriptSpec>& scripts);

// The table's name in the table bundle.
constexpr const char* kEventScriptTable = "DataTable01";
// The scripts the table bundle ships: kDemoLinkScriptId, one step whose condition always holds
// and whose one action (272 with a2 = 1) opens the first of the scripts' two links (link 20826 of
// LinkDemoRows: window 20); the loopback world starts it (its script-start).
constexpr int32_t kDemoLinkScriptId = 9201;
std::vector<EventScriptSpec> EventScriptDemoRows();
