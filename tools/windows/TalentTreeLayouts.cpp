/*
 * Builds the talent window's layout and texts, and stores a small demo state for it. Cell and
 * connector places are worked out once, relative to a grid line: the layout uses them for the
 * line's parts, and CellCentre and LinkCentre add the line's place in the window to reach the same
 * points. The demo rows hang together by ids: the unit names the lineup entry, talent entries name
 * skills, a skill names its effect row, and skills name their texts. Change such an id on both
 * sides. The tables, DataMgr and PlayerDataMgr instances must exist before the demo is stored.
 */
#include "tools/windows/TalentTreeLayouts.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/records/LineupRows.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/talents/SkillTreeMgr.h"
#include "game/features/talents/views/TalentTreeWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/tables/CountedRowFile.h"
#include "tools/windows/BenchListWindow.h"

namespace
{
using TL = TalentTreeLayout;

// Column j counts from 0, and the result is relative to the line's centre, not to the window.
float TalentCellX(int32_t j)
{
    return TL::kCellFirstX + TL::kCellPitch * static_cast<float>(j);
}

// Connector k of a line, on the line's centre: between its cell and its column, leaning.
NuvraEngine::Vector2 TalentLinkCentre(int32_t k)
{
    // k packs a pair as cell * kColumns + column. With three columns, k = 5 would be cell 1 and
    // column 2.
    const int32_t j = k / TalentTreeWindow::kColumns;
    const int32_t column = k % TalentTreeWindow::kColumns;
    // The midpoint alone is the same for cell 0 to column 1 and for cell 1 to column 0. The lean
    // shifts those two by one kLinkLean in opposite directions, so they don't cover each other; a
    // connector to its own column gets no shift.
    const float x = (TalentCellX(j) + TalentCellX(column)) * 0.5f + static_cast<float>(j - column) * TL::kLinkLean;
    return NuvraEngine::Vector2{x, TL::kLinkY};
}

float TalentLineCentreY(int32_t line)
{
    const float top = TL::kGridCentre.y + TL::kGridSize.y * 0.5f;
    return top - TL::kLineHeight * (static_cast<float>(line) + 0.5f);
}
} // namespace

// Uses the same TalentCellX and kCellY as the line's cell parts, so the point stays on the cell
// when the constants change. j counts from 0, while the parts' names count from 1: j = 0 is
// "Cell1".
NuvraEngine::Vector2 TalentTreeLayout::CellCentre(int32_t line, int32_t j)
{
    return NuvraEngine::Vector2{kGridCentre.x + TalentCellX(j), TalentLineCentreY(line) + kCellY};
}

// k is numbered as in TalentLinkCentre; the part named "Link1" is k = 0.
NuvraEngine::Vector2 TalentTreeLayout::LinkCentre(int32_t line, int32_t k)
{
    const NuvraEngine::Vector2 centre = TalentLinkCentre(k);
    return NuvraEngine::Vector2{kGridCentre.x + centre.x, TalentLineCentreY(line) + centre.y};
}

// The learn button sits in LearnBlock, whose centre is (kDetailX, kBlockY), so its window place is
// the sum. Moving the button to another parent or shifting the block by other constants must be
// followed here.
NuvraEngine::Vector2 TalentTreeLayout::LearnCentre()
{
    return NuvraEngine::Vector2{kDetailX + kLearnCentre.x, kBlockY + kLearnCentre.y};
}

// Rows name their parent by its child name, and a parent's row is pushed before the rows inside
// it. Apart from the grid, the rows carry no field name, just the child name, so renaming a child
// changes the one name its row has.
WindowLayout TalentTreeWindowLayout()
{
    // As a child's centre, this puts it in the middle of its parent.
    const NuvraEngine::Vector2 none{0.0f, 0.0f};
    const auto text = [](const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                         ColorRGBA32 colour, const std::string& parent = {}, int32_t fontSize = TL::kFontSize) {
        LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
        row.fontSize = fontSize;
        row.colour = colour;
        row.parent = parent;
        return row;
    };
    const auto node = [](const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                         const std::string& parent = {}) {
        LayoutField row{nullptr, LayoutWidget::Node, child, centre, size};
        row.parent = parent;
        return row;
    };
    // A caption of 0 means no caption text: the tabs pass none because they hold a Label text of
    // their own, whose text isn't set here.
    const auto button = [](const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                           ColorRGBA32 tint, const std::string& parent = {}, uint32_t caption = 0) {
        LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
        row.tint = tint;
        row.parent = parent;
        row.captionText = caption;
        row.fontSize = 22;
        return row;
    };
    std::vector<LayoutField> rows;
    for (int32_t i = 0; i < TalentTreeWindow::kTabCount; ++i)
    {
        const std::string tab = "Tb" + std::to_string(i + 1);
        // The window tints the tab's plate white (the shown tab) or dim (the others).
        rows.push_back(button(tab, NuvraEngine::Vector2{TL::kTabFirstX + TL::kTabSpacing * static_cast<float>(i), TL::kTabY},
                              TL::kTabSize, TL::kTextColour));
        // Must come before the label is pushed, since back() would then be the label's row and the
        // tab would lose its plate.
        rows.back().sprite = BenchListLayout::kPanelSprite;
        rows.push_back(text("Label", none, TL::kTabSize, TL::kTabLabelColour, tab));
    }
    rows.push_back(text("Remaining", NuvraEngine::Vector2{-420.0f, TL::kActionY}, TL::kActionSize, TL::kTextColour));
    rows.push_back(text("Currency", NuvraEngine::Vector2{-300.0f, TL::kActionY}, TL::kActionSize, TL::kTextColour));
    rows.push_back(button("Reset", NuvraEngine::Vector2{-170.0f, TL::kActionY}, TL::kActionSize, TL::kActionTint, {}, TL::kResetText));
    rows.push_back(button("TotalsShow", NuvraEngine::Vector2{-50.0f, TL::kActionY}, TL::kActionSize, TL::kActionTint, {},
                          TL::kTotalsText));

    LayoutField grid{"grid", LayoutWidget::List, "Grid", TL::kGridCentre, TL::kGridSize};
    grid.lineHeight = TL::kLineHeight;
    grid.poolSize = TL::kPoolSize;
    grid.fontSize = TL::kSmallFontSize;
    grid.lineItem = Runtime::ClassOf<TalentLineItem>();
    grid.tint = TL::kGridTint;
    for (int32_t j = 0; j < TalentLineItem::kCells; ++j)
    {
        // The index the cell is about to get, so it must be read before the push. Each cell adds
        // four parts, which puts the cells at 0, 4, 8 and so on; the highlight, icon and level
        // point back to it, while -1 hangs a part on the line itself.
        const int parent = static_cast<int>(grid.lineParts.size());
        LayoutLinePart cell{"Cell" + std::to_string(j + 1), -1, LayoutWidget::Button,
                            NuvraEngine::Vector2{TalentCellX(j), TL::kCellY}, TL::kCellSize};
        cell.tint = TL::kCellTint;
        grid.lineParts.push_back(cell);
        LayoutLinePart highlight{"Highlight", parent, LayoutWidget::Image, none, TL::kHighlightSize};
        highlight.tint = TL::kHighlightTint;
        grid.lineParts.push_back(highlight);
        grid.lineParts.push_back(LayoutLinePart{"Icon", parent, LayoutWidget::Image, TL::kIconCentre, TL::kIconSize});
        grid.lineParts.push_back(LayoutLinePart{"Level", parent, LayoutWidget::Text, TL::kLevelCentre, TL::kLevelSize,
                                                TL::kSmallFontSize, TL::kTextColour});
    }
    for (int32_t k = 0; k < TalentLineItem::kConnectors; ++k)
        grid.lineParts.push_back(
            LayoutLinePart{"Link" + std::to_string(k + 1), -1, LayoutWidget::Image, TalentLinkCentre(k), TL::kLinkSize});
    // push_back copies the grid, so parts added to the local one after this would not reach the
    // layout.
    rows.push_back(grid);

    LayoutField icon{nullptr, LayoutWidget::Image, "EntryIcon", TL::kDetailIconCentre, TL::kDetailIconSize};
    rows.push_back(icon);
    rows.push_back(text("EntryName", TL::kNameCentre, TL::kNameSize, TL::kNameColour));
    rows.push_back(text("Level", TL::kDetailLevelCentre, TL::kNameSize, TL::kTextColour));
    rows.push_back(text("Description", TL::kDescriptionCentre, TL::kLineSize, TL::kTextColour, {}, TL::kSmallFontSize));
    for (int32_t i = 0; i < TalentTreeWindow::kBonusRows; ++i)
    {
        const std::string bonus = "Bonus" + std::to_string(i + 1);
        rows.push_back(node(bonus, NuvraEngine::Vector2{TL::kDetailX, TL::kBonusTopY - TL::kBonusStep * static_cast<float>(i)},
                            TL::kLineSize));
        // The three columns are placed from the bonus row's centre and don't overlap: the name
        // spans -220 to -20, the current value -10 to 90 and the next value 110 to 210.
        rows.push_back(text("Name", NuvraEngine::Vector2{-120.0f, 0.0f}, NuvraEngine::Vector2{200.0f, 30.0f},
                            TL::kTextColour, bonus, TL::kSmallFontSize));
        rows.push_back(text("Current", NuvraEngine::Vector2{40.0f, 0.0f}, NuvraEngine::Vector2{100.0f, 30.0f},
                            TL::kTextColour, bonus, TL::kSmallFontSize));
        // The next value has a node of its own around it, so it can be hidden apart from the
        // current one. The name NextLevel repeats in every bonus row, so Next is pushed directly
        // behind the node it belongs to.
        rows.push_back(node("NextLevel", NuvraEngine::Vector2{160.0f, 0.0f}, NuvraEngine::Vector2{100.0f, 30.0f}, bonus));
        rows.push_back(text("Next", none, NuvraEngine::Vector2{100.0f, 30.0f}, TL::kNameColour, "NextLevel",
                            TL::kSmallFontSize));
    }
    // NeedBlock and LearnBlock get the same centre and size, so their texts overlap if both are
    // shown.
    const NuvraEngine::Vector2 block{TL::kDetailX, TL::kBlockY};
    rows.push_back(node("NeedBlock", block, TL::kBlockSize));
    // The lines go down from the block's centre in steps of 34: 54, 20, -14.
    for (int32_t i = 0; i < TalentTreeWindow::kNeedLines; ++i)
        rows.push_back(text("Need" + std::to_string(i + 1),
                            NuvraEngine::Vector2{0.0f, 54.0f - 34.0f * static_cast<float>(i)}, TL::kLineSize,
                            TL::kTextColour, "NeedBlock", TL::kSmallFontSize));
    rows.push_back(node("LearnBlock", block, TL::kBlockSize));
    rows.push_back(text("PointCost", NuvraEngine::Vector2{-110.0f, 40.0f}, NuvraEngine::Vector2{180.0f, 32.0f},
                        TL::kTextColour, "LearnBlock"));
    rows.push_back(text("CurrencyCost", NuvraEngine::Vector2{110.0f, 40.0f}, NuvraEngine::Vector2{180.0f, 32.0f},
                        TL::kTextColour, "LearnBlock"));
    // An image that holds the real button, Learn, at its centre and in its own size; kLearnCentre
    // places the image, and the button follows.
    LayoutField learnButton{nullptr, LayoutWidget::Image, "LearnButton", TL::kLearnCentre, TL::kLearnSize};
    learnButton.parent = "LearnBlock";
    rows.push_back(learnButton);
    rows.push_back(button("Learn", none, TL::kLearnSize, TL::kLearnTint, "LearnButton", TL::kLearnText));
    rows.push_back(node("EffectAnchor", NuvraEngine::Vector2{TL::kDetailX, 0.0f}, TL::kLineSize));

    rows.push_back(node("Totals", NuvraEngine::Vector2{TL::kDetailX, -20.0f}, NuvraEngine::Vector2{460.0f, 480.0f}));
    for (int32_t i = 0; i < TalentTreeWindow::kAttributeRows; ++i)
    {
        const std::string row = "Attr" + std::to_string(i + 1);
        // The first half of the attributes fills the left column and the second half the right,
        // both starting at y 220. The count must be even: with 5 rows the half is 2, and row 4
        // would land on row 2's place.
        const float x = i < TalentTreeWindow::kAttributeRows / 2 ? -115.0f : 115.0f;
        const float y = 220.0f - 32.0f * static_cast<float>(i % (TalentTreeWindow::kAttributeRows / 2));
        rows.push_back(node(row, NuvraEngine::Vector2{x, y}, NuvraEngine::Vector2{220.0f, 30.0f}, "Totals"));
        rows.push_back(text("Name", NuvraEngine::Vector2{-50.0f, 0.0f}, NuvraEngine::Vector2{140.0f, 30.0f},
                            TL::kTextColour, row, TL::kSmallFontSize));
        rows.push_back(text("Value", NuvraEngine::Vector2{70.0f, 0.0f}, NuvraEngine::Vector2{90.0f, 30.0f},
                            TL::kNameColour, row, TL::kSmallFontSize));
    }
    // Lies inside Totals and so goes away with the panel, while TotalsShow stands outside it and
    // stays reachable.
    rows.push_back(button("TotalsHide", NuvraEngine::Vector2{0.0f, -205.0f}, TL::kActionSize, TL::kActionTint, "Totals"));
    return WindowLayout{TL::kWindowName, Runtime::ClassOf<TalentTreeWindow>(), rows};
}

std::vector<std::pair<uint32_t, std::u16string>> TalentTreeTextRows()
{
    using TL = TalentTreeLayout;
    // Skill texts go in steps of 10, the name first and the description one after it, as
    // StoreTalentTreeDemoRows computes them. The tab names follow each other in steps of 1.
    return {{TL::kTabNameText, u"Might"},
            {TL::kTabNameText + 1, u"Guard"},
            {TL::kTabNameText + 2, u"Craft"},
            {TL::kSkillNameText, u"Keen Edge"},
            {TL::kSkillNameText + 1, u"Sharper strikes"},
            {TL::kSkillNameText + 10, u"Iron Hide"},
            {TL::kSkillNameText + 11, u"Harder skin"},
            {TL::kSkillNameText + 20, u"Deft Hands"},
            {TL::kSkillNameText + 21, u"Quicker work"},
            {TalentTreeWindow::kTabLockedText, u"Opens at level {0}"},
            {TL::kResetText, u"Reset"},
            {TL::kTotalsText, u"Totals"},
            {TL::kLearnText, u"Learn"}};
}

// Returns false when the talent table doesn't load. The lineup entry and the unit are stored by
// then and stay, while the skills, effects, levels, points and currency are not yet set.
bool StoreTalentTreeDemoRows()
{
    EntryRecord leader{};
    leader.id = 3;
    leader.treeClass = 2;
    LineupTables::get_Instance()->StoreEntries(&leader, 1);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // dataId repeats the lineup entry's id 3, which leads from the unit to tree class 2, the
    // second value of the talent entries below.
    PlayerRow row{};
    row.dataId = 3;
    row.valueA = 3;
    player->StoreUnit(0, row);
    constexpr uint32_t tabName = TalentTreeLayout::kTabNameText;
    // The first entry of each tab carries the tab's name text; the two further entries of tab 0
    // leave it 0. The values 40 to 42 are the ids of the skills stored below.
    const std::vector<uint8_t> talents = CountedRowFile(std::vector<TalentEntry>{
        TalentEntry{1, 2, 0, tabName, 1, 0, 40, 5, {}, 0}, TalentEntry{2, 2, 0, 0, 2, 0, 41, 5, {{1, 3}}, 0},
        TalentEntry{3, 2, 0, 0, 7, 0, 42, 10, {{2, 3}, {3, 0}}, 0},
        TalentEntry{5, 2, 1, tabName + 1, 1, 0, 41, 5, {}, 0}, TalentEntry{6, 2, 2, tabName + 2, 1, 0, 42, 5, {}, 0}});
    if (!EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::TalentEntries, talents.data(), talents.size()))
        return false;
    auto* skills = System::ArrayOf<SkillRow>::New(3);
    // For i = 1 this gives skill 41 with the name text kSkillNameText + 10 and the description +
    // 11, "Iron Hide" and "Harder skin".
    for (int32_t i = 0; i < 3; ++i)
    {
        skills->At(i).Init(0);
        skills->At(i).id = static_cast<uint16_t>(40 + i);
        skills->At(i).nameText = TalentTreeLayout::kSkillNameText + static_cast<uint32_t>(10 * i);
        skills->At(i).descriptionText = skills->At(i).nameText + 1;
    }
    // Joins skill 40 to the effect row with id 20 stored below; the other two skills get no effect
    // row here.
    skills->At(0).effectId = 20;
    DataMgr::get_Instance()->StoreSkillRows(skills);
    // Keen Edge's bonuses: kinds 9 and 6.
    auto* bonuses = System::ArrayOf<SkillEffectRow>::New(1);
    bonuses->At(0).Init(0);
    bonuses->At(0).id = 20;
    bonuses->At(0).effects->At(0) = SkillEffectEntry{13, 0, 9, 100, 10, 0};
    bonuses->At(0).effects->At(1) = SkillEffectEntry{13, 0, 6, 40, 5, 0};
    DataMgr::get_Instance()->StoreSkillEffectRows(bonuses);
    auto* levels = System::ArrayOf<uint8_t>::New(8);
    levels->At(0) = 3;
    levels->At(1) = 2;
    player->SetTalentTable(0, levels);
    // Table 0 is set above, so this starts at 1. Each table gets a new array, since a shared one
    // would carry a change in one table over to the others.
    for (int32_t tab = 1; tab < PlayerDataMgr::kTalentTableCount; ++tab)
        player->SetTalentTable(tab, System::ArrayOf<uint8_t>::New(8));
    // The points and the currency go under the keys that SkillTreeMgr and the window themselves
    // define, so a changed key there is followed here.
    player->SetCounter(SkillTreeMgr::kPointCounter, 10);
    player->SetResourceAmount(TalentTreeWindow::kCurrencyType, 20000);
    return true;
}
