// Writes the seed corpus of the battle rules' harness into the given folder: a three-against-
// three fight whose unit records come from the battle unit writer (skills, effect lists and a
// poison status as rows), the same fight without random pages, with the seed past the last
// page, and with unit records whose slots lie outside the grid.
#include "fuzz/BattleRulesFuzzInput.h"
#include "tests/game/features/battle/rules/BattleProcess.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace
{
using CorpusSlot = BattleUnitWriter::Slot;

// Builds the base fight that main copies for each variant, so a change here reaches all four seed
// files. Skills name their effects by id, so the two tables must stay in step.
BattleRulesFuzzInput Fight()
{
    BattleRulesFuzzInput in;
    in.seed[0] = 1;
    in.seed[1] = 5;
    in.seed[2] = 3;
    // 37 shares no factor with 100, so each page holds every value from 0 to 99 exactly once and p
    // only shifts the order: page 0 starts 11, 48, 85 and page 1 starts 64, 1, 38.
    for (size_t p = 0; p < 2; ++p)
    {
        std::vector<uint8_t> page(100);
        for (size_t i = 0; i < page.size(); ++i)
            page[i] = static_cast<uint8_t>((i * 37 + p * 53 + 11) % 100);
        in.pages.push_back(page);
    }
    in.effects = {{5, {{1, 10000, 500, 0, 0, 0}}},
                  {6, {{1, 6000, 0, 0, 0, 0}, {2, 3, 6000, 0, 0, 0}}},
                  {7, {{4, 0, 3000, 200, 0, 0}}},
                  {8, {{2, 0, 40, 10, 0, 0}}}};
    in.statuses = {{3, 3, 1, 1, 3, 1, 8}};
    // Members left out of a row keep their defaults. Rows 4 to 6 share effect 5 and differ only in
    // id and category.
    in.skills = {{.id = 1, .targetType = 11, .effectId = 5, .comboKind = 10, .flags = 0b11, .accuracy = 95},
                 {.id = 2, .pickMode = 2, .effectId = 6, .flags = 0b10, .cost = 1000, .cooldown = 2},
                 {.id = 3, .targetType = 3, .conditionMask = 0b10, .effectId = 7, .accuracy = 255, .cost = 1500},
                 {.id = 4, .category = 8, .effectId = 5},
                 {.id = 5, .category = 6, .effectId = 5},
                 {.id = 6, .category = 7, .effectId = 5}};
    in.tactics[0] = {2, 1, 0, 0, 0, 0, 0, 0};
    in.tactics[1] = {1, 0, 0, 0, 0, 0, 0, 0};
    // k % 2 alternates the side and k / 2 * 2 gives both units of a pair the same slot, so each
    // side takes slots 0, 2 and 4; k = 3 gives side 1, slot 2, number 103.
    for (uint8_t k = 0; k < 6; ++k)
    {
        BattleUnitWriter unit(k % 2, static_cast<uint8_t>(k / 2 * 2), static_cast<uint16_t>(100 + k));
        // Health runs from 3000 to 5500 and energy from 0 to 10000. 3 + k % 4 deals out skills 3,
        // 4, 5, 6, 3, 4, so each has an owner. The largest 40 * k is 200, which still fits a byte.
        unit.Hp(3000 + 500 * k)
            .Energy(static_cast<uint16_t>(2000 * k))
            .Attribute(6, 300 + 20u * k)
            .Attribute(10, 150 + 10u * k)
            .Attribute(11, 100 + 7u * k)
            .Attribute(14, 30)
            .Attribute(15, 40)
            .Attribute(21, 120)
            .Attribute(23, 90)
            .Attribute(26, 1500)
            .Skill(CorpusSlot::Basic, 1, 2)
            .Skill(CorpusSlot::Fallback, 1)
            .FurtherSkill(0, 2, 1, 2)
            .FurtherSkill(1, static_cast<uint16_t>(3 + k % 4))
            .Owns(k == 3, false, k == 2)
            .Affinity(0, static_cast<uint8_t>(40 * k), 0);
        in.units.push_back(unit.Bytes());
    }
    return in;
}

void WriteSeed(const std::string& folder, const char* name, const BattleRulesFuzzInput& in)
{
    const std::vector<uint8_t> bytes = BattleRulesFuzzWriter().Write(in);
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_battle_rules_corpus <folder>\n");
        return 2;
    }
    if (!InitializeBattleProcess("Battle Rules Corpus Domain"))
        return 1;
    const std::string folder = argv[1];
    BattleRulesFuzzInput fight = Fight();
    WriteSeed(folder, "three_against_three", fight);
    BattleRulesFuzzInput noPages = fight;
    noPages.pages.clear();
    WriteSeed(folder, "no_pages", noPages);
    BattleRulesFuzzInput pastPage = fight;
    // 210 is beyond both the page count of two and the 200 bytes the pages hold together.
    pastPage.seed[1] = 210;
    WriteSeed(folder, "seed_past_the_pages", pastPage);
    BattleRulesFuzzInput outside = fight;
    // Byte 1 of a unit record is its slot, so 0, 2 and 4 become 9, 11 and 13.
    for (std::vector<uint8_t>& unit : outside.units)
        unit[1] = static_cast<uint8_t>(unit[1] + 9);
    WriteSeed(folder, "slots_outside_the_grid", outside);
    return 0;
}
