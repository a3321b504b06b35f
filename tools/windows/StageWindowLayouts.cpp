#include "tools/windows/StageWindowLayouts.h"

#include "game/features/challenges/views/StageDetailWindow.h"
#include "game/features/challenges/views/StageMapWindow.h"
#include "platform/runtime/ClassOf.h"

WindowLayout StageDetailWindowLayout()
{
    using L = StageDetailLayout;
    const auto text = [](const char* field, const char* child, NuvraEngine::Vector2 centre, ColorRGBA32 colour) {
        LayoutField row{field, LayoutWidget::Text, child, centre, L::kLabelSize};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        return row;
    };
    return WindowLayout{"UI045StageDetail",
                        Runtime::ClassOf<StageDetailWindow>(),
                        {text("nameText", StageDetailWindow::kNameTextName, L::kNameCentre, L::kNameColour),
                         text("costText", StageDetailWindow::kCostTextName, L::kCostCentre, L::kLabelColour)}};
}

std::vector<std::pair<uint32_t, std::u16string>> StageDetailTextRows()
{
    return {{StageDetailWindow::kCostText, u"Cost {0}"},
            {StageDetailLayout::kDemoStageNameText, u"Tide Caves"},
            {StageDetailLayout::kDemoSecondStageNameText, u"Kelp Hollow"},
            {StageDetailLayout::kDemoThirdStageNameText, u"Pearl Vault"}};
}

WindowLayout StageMapWindowLayout()
{
    using L = StageMapLayout;
    WindowLayout layout{"UI042StageMap", Runtime::ClassOf<StageMapWindow>(), {}};
    layout.fields.push_back(LayoutField{nullptr, LayoutWidget::Rect, StageMapWindow::kStripName, L::kStripCentre,
                                        NuvraEngine::Vector2{L::kCellSize.x * L::kCellCount, L::kCellSize.y}});
    const auto name = [](const char* child, const char* parent, ColorRGBA32 colour) {
        LayoutField row{nullptr, LayoutWidget::Text, child, NuvraEngine::Vector2{0.0f, 0.0f}, L::kNameSize};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        row.parent = parent;
        return row;
    };
    for (int32_t i = 0; i < L::kCellCount; ++i)
    {
        const std::string cell = "Cell" + std::to_string(i);
        LayoutField button{nullptr, LayoutWidget::Button, cell,
                           NuvraEngine::Vector2{L::kCellSize.x * static_cast<float>(i), 0.0f}, L::kCellSize};
        button.tint = L::kCellTint;
        button.parent = StageMapWindow::kStripName;
        layout.fields.push_back(button);
        for (const char* root : {"Chapter", "Section"})
        {
            LayoutField node{nullptr, LayoutWidget::Node, root, NuvraEngine::Vector2{0.0f, 0.0f}, L::kNameSize};
            node.parent = cell;
            layout.fields.push_back(node);
        }
        layout.fields.push_back(name("ChapterName", "Chapter", L::kChapterColour));
        layout.fields.push_back(name("SectionName", "Section", L::kSectionColour));
    }
    layout.fields.push_back(LayoutField{nullptr, LayoutWidget::Node, "StageHolder", L::kStageHolderCentre, L::kStageCellSize});
    for (int32_t k = 0; k < L::kStageCellCount; ++k)
    {
        const std::string cell = "StageCell" + std::to_string(k);
        LayoutField button{nullptr, LayoutWidget::Button, cell, NuvraEngine::Vector2{0.0f, 0.0f}, L::kStageCellSize};
        button.tint = L::kStageCellTint;
        button.parent = "StageHolder";
        layout.fields.push_back(button);
        layout.fields.push_back(name("Name", cell.c_str(), L::kSectionColour));
    }
    return layout;
}

std::vector<std::vector<uint32_t>> StageMapDemoChapterRows()
{
    // id, group, section, stage, name text, mode count.
    using L = StageMapLayout;
    return {{1, 1, 0, 0, L::kDemoChapterNameText, 1},
            {2, 1, 1, 0, L::kDemoSectionNameText, 1},
            {3, 1, 2, 0, L::kDemoSecondSectionNameText, 1}};
}

std::vector<std::vector<uint32_t>> StageMapDemoStageRows()
{
    // id, name text, a byte, type, cost; every flag 0 (open, never cleared), no daily limit.
    using L = StageDetailLayout;
    return {{101011, L::kDemoStageNameText, 0, 1, L::kDemoStageCost},
            {101021, L::kDemoSecondStageNameText, 0, 1, L::kDemoStageCost},
            {102011, L::kDemoThirdStageNameText, 0, 1, L::kDemoStageCost}};
}

std::vector<std::pair<uint32_t, std::u16string>> StageMapTextRows()
{
    return {{StageMapLayout::kDemoChapterNameText, u"Coral Reach"},
            {StageMapLayout::kDemoSectionNameText, u"Sunken Gate"},
            {StageMapLayout::kDemoSecondSectionNameText, u"Drowned Stair"}};
}
