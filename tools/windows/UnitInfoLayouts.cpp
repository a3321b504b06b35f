#include "tools/windows/UnitInfoLayouts.h"

#include "game/features/entries/views/UnitInfoWindow.h"
#include "platform/runtime/ClassOf.h"

WindowLayout UnitInfoWindowLayout()
{
    using L = UnitInfoLayout;
    const auto text = [](const char* field, const char* child, NuvraEngine::Vector2 centre) {
        LayoutField row{field, LayoutWidget::Text, child, centre, L::kLabelSize};
        row.fontSize = L::kFontSize;
        row.colour = L::kLabelColour;
        return row;
    };
    const NuvraEngine::Vector2 none{0.0f, 0.0f};
    std::vector<LayoutField> fields = {LayoutField{"page0Object", LayoutWidget::Node, "Page0", none, L::kPageSize},
                                       LayoutField{"page1Object", LayoutWidget::Node, "Page1", none, L::kPageSize},
                                       LayoutField{"page2Object", LayoutWidget::Node, "Page2", none, L::kPageSize},
                                       LayoutField{"notPage1Object", LayoutWidget::Node, "NotPage1", none, L::kPageSize},
                                       text("nameText", "Name", L::kNameCentre),
                                       text("typeText", "Type", L::kTypeCentre),
                                       text("classText", "Class", L::kClassCentre),
                                       text("levelText", "Level", L::kLevelCentre),
                                       text("powerText", "Power", L::kPowerCentre),
                                       text("statusText", "Status", L::kStatusCentre)};
    return WindowLayout{UnitInfoWindow::kName, Runtime::ClassOf<UnitInfoWindow>(), fields};
}

std::vector<std::pair<uint32_t, std::u16string>> UnitInfoTextRows()
{
    return {{UnitInfoWindow::kLevelText, u"Level {0}"},
            {UnitInfoWindow::kPowerText, u"Power {0}"},
            {UnitInfoWindow::kStatusClearText, u"Not in your roster"}};
}
