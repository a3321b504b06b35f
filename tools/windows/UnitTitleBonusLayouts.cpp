/*
 * Builds plain data for the title bonus window: a flat list of layout fields and the text rows its
 * labels show. Nesting is given by parent names alone, so child names such as Highlight, Name and
 * Value repeat under different parents. Sizes and places come from UnitTitleBonusLayout, while row
 * counts, attribute kinds and most text ids come from the window class and GameUtil. The two
 * builders share no state and can run in either order; the caption ids in kTabCaptionTexts tie the
 * tabs to their texts.
 */
#include "tools/windows/UnitTitleBonusLayouts.h"

#include "game/features/entries/views/UnitTitleBonusWindow.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassOf.h"
#include "tools/tables/StageRecordTableFile.h"

namespace
{
// Widens byte by byte, one char16_t for each char, which is right for ASCII only: a multi-byte
// UTF-8 letter would come out as several wrong units.
std::u16string TitleLayoutText(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}
} // namespace

WindowLayout UnitTitleBonusWindowLayout()
{
    using L = UnitTitleBonusLayout;
    const NuvraEngine::Vector2 none{0.0f, 0.0f};
    const auto text = [](const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                         const std::string& parent, ColorRGBA32 colour) {
        LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        row.parent = parent;
        return row;
    };
    std::vector<LayoutField> fields;
    for (int32_t i = 0; i < UnitTitleBonusWindow::kTabCount; ++i)
    {
        const std::string tab = "Tb0" + std::to_string(i + 1);
        // The 1.5 centres four tabs on x = 0: with a spacing of 240 they stand at -360, -120, 120
        // and 360. kTabCaptionTexts has four entries, so kTabCount must not exceed four.
        LayoutField button{nullptr, LayoutWidget::Button, tab, NuvraEngine::Vector2{(i - 1.5f) * L::kTabSpacing, L::kTabY}, L::kTabSize};
        button.tint = L::kTabTint;
        button.captionText = L::kTabCaptionTexts[i];
        button.fontSize = L::kFontSize;
        fields.push_back(button);
        LayoutField highlight{nullptr, LayoutWidget::Image, "Highlight", L::kHighlightCentre, L::kHighlightSize};
        highlight.tint = L::kHighlightTint;
        highlight.parent = tab;
        fields.push_back(highlight);
    }
    fields.push_back(LayoutField{"overviewPanel", LayoutWidget::Node, "Overview", L::kPanelCentre, L::kPanelSize});
    for (int32_t i = 0; i < UnitTitleBonusWindow::kOverviewRows; ++i)
    {
        const std::string row = "Total" + std::to_string(i + 1);
        // Rows fill the left column downwards, then the right. Row 9 goes right (x = 240) as the
        // second of its column, at y = 168 - 1 x 48 = 120.
        const float x = (i < L::kTotalsPerColumn ? -1.0f : 1.0f) * L::kTotalColumnX;
        const float y = L::kTotalTopY - static_cast<float>(i % L::kTotalsPerColumn) * L::kTotalStep;
        LayoutField node{nullptr, LayoutWidget::Node, row, NuvraEngine::Vector2{x, y}, L::kTotalSize};
        node.parent = "Overview";
        fields.push_back(node);
        fields.push_back(text("Name", L::kTotalNameCentre, L::kTotalNameSize, row, L::kTextColour));
        fields.push_back(text("Value", L::kTotalValueCentre, L::kTotalValueSize, row, L::kValueColour));
    }
    fields.push_back(LayoutField{"listPanel", LayoutWidget::Node, "List", L::kPanelCentre, L::kPanelSize});
    LayoutField list{"titleList", LayoutWidget::List, "Titles", none, L::kPanelSize};
    list.parent = "List";
    list.lineHeight = L::kLineHeight;
    list.poolSize = L::kPoolSize;
    list.fontSize = L::kFontSize;
    list.lineItem = Runtime::ClassOf<TitleRowItem>();
    list.tint = L::kListTint;
    list.lineParts = {LayoutLinePart{"Name", -1, LayoutWidget::Text, L::kLineNameCentre, L::kLineNameSize, L::kFontSize, L::kTextColour}};
    // Bonus texts stand at x = -50, 130 and 310. The step equals their width of 180, so neighbours
    // touch without overlapping.
    for (int32_t i = 0; i < TitleRowItem::kBonusTexts; ++i)
        list.lineParts.push_back(LayoutLinePart{"Bonus" + std::to_string(i + 1), -1, LayoutWidget::Text,
                                                NuvraEngine::Vector2{L::kBonusFirstX + static_cast<float>(i) * L::kBonusStep, 0.0f},
                                                L::kBonusSize, L::kFontSize, L::kValueColour});
    LayoutLinePart lock{"Lock", -1, LayoutWidget::Image, L::kLockCentre, L::kLockSize};
    lock.tint = L::kLockTint;
    list.lineParts.push_back(lock);
    // The vector takes a copy, so all line parts have to be in the list before this push.
    fields.push_back(list);
    return WindowLayout{UnitTitleBonusWindow::kName, Runtime::ClassOf<UnitTitleBonusWindow>(), fields};
}

std::vector<std::pair<uint32_t, std::u16string>> UnitTitleBonusTextRows()
{
    using L = UnitTitleBonusLayout;
    // Entry i names kOverviewKinds[i], so both arrays must keep the same order. If kOverviewRows
    // grew past these sixteen names, the rest would be null pointers, from which no std::string
    // can be built.
    static const char* const kAttributeNames[UnitTitleBonusWindow::kOverviewRows] = {
        "Attack", "Defence", "Health", "Speed", "Mana", "Focus", "Might", "Grace",
        "Wits",   "Spirit",  "Luck",   "Guard", "Pierce", "Block", "Dodge", "Rate"};
    std::vector<std::pair<uint32_t, std::u16string>> rows;
    // Attribute 37 shares attribute 9's name: its row shows the first.
    for (int32_t i = 0; i < UnitTitleBonusWindow::kOverviewRows; ++i)
    {
        const uint32_t id = GameUtil::GetAttributeNameId(UnitTitleBonusWindow::kOverviewKinds[i]);
        bool named = false;
        for (const auto& row : rows)
            named = named || row.first == id;
        // A skipped duplicate still uses up its index, so the later names stay matched to their
        // kinds.
        if (!named)
            rows.emplace_back(id, TitleLayoutText(kAttributeNames[i]));
    }
    rows.emplace_back(UnitTitleBonusWindow::kTenthsName, u"Crit rate");
    const char* const tabs[4] = {"Overview", "Rank I", "Rank II", "Rank III"};
    for (int32_t i = 0; i < 4; ++i)
        rows.emplace_back(L::kTabCaptionTexts[i], TitleLayoutText(tabs[i]));
    for (int32_t tier = 1; tier <= 9; ++tier)
        rows.emplace_back(GameUtil::GetPrefixTextId(tier), TitleLayoutText("Tier " + std::to_string(tier) + " "));
    // Ids count from 0 and the shown numbers from 1: k = 0 gives "Title 1" at kStageDemoNameText,
    // k = 26 gives "Title 27".
    for (uint32_t k = 0; k < 27; ++k)
        rows.emplace_back(kStageDemoNameText + k, TitleLayoutText("Title " + std::to_string(k + 1)));
    return rows;
}
