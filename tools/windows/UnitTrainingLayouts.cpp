#include "tools/windows/UnitTrainingLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "game/features/entries/UnitTrainingWindow.h"
#include "game/ui/PressButton.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"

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
    LayoutField bar{"expBar", LayoutWidget::Image, "LevelBar", L::kBarCentre, L::kBarSize, L::kBarSprite};
    bar.filled = true;
    std::vector<LayoutField> fields = {text("nameText", "Name", L::kNameCentre, L::kLabelSize, L::kNameColour),
                                       text("currencyText", "Currency", L::kCurrencyCentre, L::kLabelSize, L::kLabelColour),
                                       text("powerText", "Power", L::kPowerCentre, L::kLabelSize, L::kLabelColour), bar};
    for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
    {
        const float x = L::kSlotX0 + static_cast<float>(i) * L::kSlotStep;
        const std::string n = std::to_string(i);
        // The train button's plate under its label: pressing it starts the hold.
        LayoutField press{nullptr, LayoutWidget::Plate, UnitTrainingWindow::kSlotNames[i], {x, L::kSlotButtonY}, L::kPressSize};
        press.tint = L::kPressColour;
        press.companion = Runtime::ClassOf<PressButton>();
        fields.push_back(press);
        fields.push_back(text(nullptr, "SlotLevel" + n, {x, L::kSlotLevelY}, L::kSlotTextSize, L::kLabelColour));
        fields.push_back(text(nullptr, "SlotCost" + n, {x, L::kSlotCostY}, L::kSlotTextSize, L::kLabelColour));
        fields.push_back(text(nullptr, "SlotButton" + n, {x, L::kSlotButtonY}, L::kSlotTextSize, L::kLabelColour));
        for (const char* mark : {"SlotLock", "SlotMark"})
            fields.push_back(LayoutField{nullptr, LayoutWidget::Node, mark + n, {x, L::kSlotButtonY}, {16.0f, 16.0f}});
    }
    // Tab 2's header above its skill rows, then the rows, found by their names.
    LayoutField header = text("skillHeaderText", "SkillHeader", {L::kSkillNameX, L::kSkillY0 + L::kSkillStep},
                              L::kSkillTextSize, L::kLabelColour);
    header.fontSize = L::kSkillFontSize;
    fields.push_back(header);
    for (int32_t i = 0; i < L::kSkillRows; ++i)
    {
        const float y = L::kSkillY0 - static_cast<float>(i) * L::kSkillStep;
        const std::string n = std::to_string(i);
        const auto skillText = [&](const std::string& child, float x, NuvraEngine::Vector2 size) {
            LayoutField row = text(nullptr, child + n, {x, y}, size, L::kLabelColour);
            row.fontSize = L::kSkillFontSize;
            return row;
        };
        fields.push_back(skillText("SkillName", L::kSkillNameX, L::kSkillNameSize));
        fields.push_back(skillText("SkillCondition", L::kSkillConditionX, L::kSkillTextSize));
        fields.push_back(skillText("SkillValue", L::kSkillValueX, L::kSkillNameSize));
        fields.push_back(skillText("SkillFourth", L::kSkillMarkX - 30.0f, {30.0f, 30.0f}));
        fields.push_back(LayoutField{nullptr, LayoutWidget::Node, "SkillUnlocked" + n, {L::kSkillMarkX, y}, {16.0f, 16.0f}});
    }
    return WindowLayout{L::kWindowName, Runtime::ClassOf<UnitTrainingWindow>(), fields};
}

UIPrefabSpec UnitTrainingWindowPrefab()
{
    UIPrefabSpec prefab = WindowLayoutPrefab(UnitTrainingWindowLayout());
    for (UINodeSpec& node : prefab.nodes)
        for (UIComponentSpec& component : node.components)
        {
            if (component.klass != Runtime::ClassOf<PressButton>())
                continue;
            const auto laid = component.setup;
            component.setup = [laid](System::Object* object, const UIPrefabParts& parts) {
                if (laid)
                    laid(object, parts);
                auto* button = dynamic_cast<PressButton*>(object);
                UnitTrainingWindow* window = parts.Get<UnitTrainingWindow>(0);
                if (button == nullptr || window == nullptr)
                    return;
                // The button-down call of the train button, with the button's object, as the
                // game's prefab binds it.
                auto* call = Runtime::New<NuvraEngine::Events::PersistentListener>();
                call->Set(window, System::String::NewUtf8("OnSlotPressed"), NuvraEngine::Events::ListenerArgumentMode::ObjectArgument);
                call->get_arguments()->set_objectArgument(button->get_gameObject());
                call->get_arguments()->set_objectArgumentAssemblyTypeName(System::String::NewUtf8("NuvraEngine.GameObject"));
                button->get_onPress()->GetPersistentListeners()->AddListener(call);
                button->get_onPress()->OnAfterDeserialize();
            };
        }
    return prefab;
}

std::vector<UISpriteSpec> UnitTrainingSpriteSpecs()
{
    using L = UnitTrainingLayout;
    UISpriteSpec bar{L::kBarSprite, 16, 16};
    bar.fill = L::kBarColour;
    bar.edge = L::kBarColour;
    return {bar};
}

std::vector<std::pair<uint32_t, std::u16string>> UnitTrainingTextRows()
{
    return {{UnitTrainingWindow::kPowerText, u"Power {0}"},
            {UnitTrainingWindow::kButtonText, u"Train"},
            {UnitTrainingWindow::kStarRequirementText, u"Needs {0} stars"}};
}
