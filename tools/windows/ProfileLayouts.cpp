/*
 * Describes the player info window as a list of fields, each pairing a window member's name with a
 * widget, a node name and a rectangle, and supplies the level line's text row.
 */
#include "tools/windows/ProfileLayouts.h"

#include "game/features/profile/PlayerInfoWindow.h"
#include "platform/runtime/ClassOf.h"

WindowLayout PlayerInfoWindowLayout()
{
    using L = PlayerInfoLayout;
    LayoutField name{"nameText", LayoutWidget::Text, "Name", L::kNameCentre, L::kLabelSize};
    name.fontSize = L::kFontSize;
    name.colour = L::kNameColour;
    LayoutField level{"levelText", LayoutWidget::Text, "Level", L::kLevelCentre, L::kLabelSize};
    level.fontSize = L::kFontSize;
    level.colour = L::kLabelColour;
    LayoutField id{"idText", LayoutWidget::Text, "PlayerId", L::kIdCentre, L::kLabelSize};
    id.fontSize = L::kFontSize;
    id.colour = L::kLabelColour;
    // At 240 units high the dialog spans y -120 to 120, over the level and id labels but just
    // below the name, whose lower edge is 122.
    LayoutField dialog{"editDialog", LayoutWidget::Node, "EditDialog", NuvraEngine::Vector2{0.0f, 0.0f}, L::kDialogSize};
    return WindowLayout{L::kWindowName, Runtime::ClassOf<PlayerInfoWindow>(), {name, level, id, dialog}};
}

std::vector<std::pair<uint32_t, std::u16string>> PlayerInfoTextRows()
{
    return {{PlayerInfoLayout::kLevelText, u"Lv.{0}  {1}%"}};
}
