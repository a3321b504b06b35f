#include "tools/windows/UnitTrainingLayouts.h"

#include "game/features/entries/UnitTrainingWindow.h"
#include "platform/runtime/ClassOf.h"

WindowLayout UnitTrainingWindowLayout()
{
    using L = UnitTrainingLayout;
    const auto text = [](const char* field, const std::string& child, NuvraEngine::Vector2 centre,
                         NuvraEngine::Vector2 size, ColorRGBA32 colour) {
        LayoutField row{field, LayoutWidget::Text, child, centre, size};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        return row;
    };
    std::vector<LayoutField> fields = {text("nameText", "Name", L::kNameCentre, L::kLabelSize, L::kNameColour),
                                       text("currencyText", "Currency", L::kCurrencyCentre, L::kLabelSize, L::kLabelColour),
                                       text("powerText", "Power", L::kPowerCentre, L::kLabelSize, L::kLabelColour)};
    for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
    {
        const float x = L::kSlotX0 + static_cast<float>(i) * L::kSlotStep;
        const std::string n = std::to_string(i);
        fields.push_back(text(nullptr, "SlotLevel" + n, {x, L::kSlotLevelY}, L::kSlotTextSize, L::kLabelColour));
        fields.push_back(text(nullptr, "SlotCost" + n, {x, L::kSlotCostY}, L::kSlotTextSize, L::kLabelColour));
        fields.push_back(text(nullptr, "SlotButton" + n, {x, L::kSlotButtonY}, L::kSlotTextSize, L::kLabelColour));
        for (const char* mark : {"SlotLock", "SlotMark"})
            fields.push_back(LayoutField{nullptr, LayoutWidget::Node, mark + n, {x, L::kSlotButtonY}, {16.0f, 16.0f}});
    }
    return WindowLayout{L::kWindowName, Runtime::ClassOf<UnitTrainingWindow>(), fields};
}

std::vector<std::pair<uint32_t, std::u16string>> UnitTrainingTextRows()
{
    return {{UnitTrainingWindow::kPowerText, u"Power {0}"},
            {UnitTrainingWindow::kButtonText, u"Train"},
            {UnitTrainingWindow::kStarRequirementText, u"Needs {0} stars"}};
}
