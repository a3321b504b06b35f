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
    LayoutField ground{nullptr, LayoutWidget::Plate, "Ground", none, L::kGroundSize};
    ground.tint = L::kGroundTint;
    std::vector<LayoutField> fields = {ground,
                                       LayoutField{"page0Object", LayoutWidget::Node, "Page0", none, L::kPageSize},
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
            {UnitInfoWindow::kStatusClearText, u"Not in your roster"},
            // The categories and classes of the bench's unit types.
            {UnitInfoWindow::kTypeTextBase + 0, u"Vanguard"},
            {UnitInfoWindow::kTypeTextBase + 1, u"Skirmisher"},
            {UnitInfoWindow::kTypeTextBase + 2, u"Mystic"},
            {UnitInfoWindow::kTypeTextBase + 3, u"Bulwark"},
            {UnitInfoWindow::kClassTextBase + 1, u"Blade class"},
            {UnitInfoWindow::kClassTextBase + 2, u"Bow class"},
            {UnitInfoWindow::kClassTextBase + 3, u"Staff class"}};
}
