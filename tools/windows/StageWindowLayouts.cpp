#include "tools/windows/StageWindowLayouts.h"

#include "game/features/challenges/StageDetailWindow.h"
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
