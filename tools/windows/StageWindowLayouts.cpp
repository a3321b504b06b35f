#include "tools/windows/StageWindowLayouts.h"

#include "game/features/challenges/StageDetailWindow.h"
#include "game/features/challenges/StageMapWindow.h"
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
    return {{StageDetailWindow::kCostText, u"Cost {0}"}, {StageDetailLayout::kDemoStageNameText, u"Tide Caves"}};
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
    return layout;
}

std::vector<std::pair<uint32_t, std::u16string>> StageMapTextRows()
{
    return {{StageMapLayout::kDemoChapterNameText, u"Coral Reach"}, {StageMapLayout::kDemoSectionNameText, u"Sunken Gate"}};
}
