// StepTableFile: the file of the step chain's steps as StepTable::ReadTable reads it (an int32
// row count, then per row its byte key, 16-bit order key and condition id, 32-bit title text id,
// kind byte, the three bit bytes, a byte count and that many 32-bit text ids, a byte count and
// that many variable id bytes, edition and marker bytes and the 16-bit display value,
// little-endian) of the rows given, in order, for fixtures and demo data; the demo's steps the
// table bundle ships. Plain C++ over std::vector.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct StepTableRow
{
    uint8_t stepKey = 0;
    uint16_t orderKey = 0;
    uint16_t conditionId = 0;
    uint32_t titleTextId = 0;
    uint8_t kind = 0;
    bool bit1 = false;
    bool bit2 = false;
    bool bit4 = false;
    std::vector<uint32_t> textIds = {};
    std::vector<uint8_t> varIds = {};
    uint8_t edition = 0;
    uint8_t marker = 0;
    uint16_t displayValue = 0;
};

std::vector<uint8_t> StepTableFile(const std::vector<StepTableRow>& rows);

// The demo's chain: kSteps plain steps of the client's edition, marked 1, keys and order keys 1
// to kSteps, the second waiting for player flag kStepFlag, step i titled kTitleBase + i, every
// step's four texts kTextBase to kTextBase + 3 (in progress, in progress and not done, finished,
// finished and not done) and two variable ids of 0.
struct StepTableDemo
{
    static constexpr int32_t kSteps = 5;
    static constexpr uint16_t kStepFlag = 9784;
    static constexpr uint32_t kTitleBase = 974421;
    static constexpr uint32_t kTextBase = 974431;
};
std::vector<StepTableRow> StepTableDemoRows();
// The demo file, named as the load looks it up.
std::pair<std::string, std::vector<uint8_t>> StepTableDemoAsset();
