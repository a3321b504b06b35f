#include "tools/windows/DevPanelLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/badges/views/Window113.h"
#include "game/features/debug/views/DebugPanelWindow.h"
#include "game/features/progress/views/ProgressGridWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"

#include <map>

namespace
{
using DevL = DevPanelLayout;

LayoutField DevPanelText(const char* field, const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                      ColorRGBA32 colour, const std::string& parent = {})
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = DevL::kFontSize;
    row.colour = colour;
    row.parent = parent;
    return row;
}

LayoutField DevPanelInput(const char* field, const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                          const std::string& parent = {})
{
    LayoutField input{field, LayoutWidget::Input, child, centre, size};
    input.fontSize = DevL::kFontSize;
    input.colour = DevL::kCaptionColour;
    input.tint = DevL::kInputTint;
    input.parent = parent;
    return input;
}

// A toggle the window finds by name; a change calls the window's method `call` (none: nothing).
LayoutField DevPanelToggle(const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size, const char* call,
                           uint32_t caption)
{
    LayoutField toggle{nullptr, LayoutWidget::Toggle, child, centre, size};
    toggle.captionText = caption;
    toggle.fontSize = DevL::kToggleFontSize;
    toggle.tint = DevL::kToggleTint;
    toggle.colour = DevL::kCheckColour;
    toggle.valueCall = call;
    return toggle;
}

// The caption texts of the nodes, by node name.
std::map<std::string, uint32_t> DevPanelCaptionTexts()
{
    std::map<std::string, uint32_t> captions{{DevL::kTitleName, DevL::kTitleText}, {DevL::kFlipCaptionName, DevL::kFlipText}};
    for (int32_t number = DebugPanelWindow::kFirstButton; number <= DebugPanelWindow::kLastButton; ++number)
        captions[DevL::kCaptionPrefix + std::to_string(number)] = DevL::kCaptionTextBase + static_cast<uint32_t>(number);
    return captions;
}
} // namespace

WindowLayout DevPanelWindowLayout()
{
    const NuvraEngine::Vector2 none{0.0f, 0.0f};
    LayoutField title = DevPanelText(nullptr, DevL::kTitleName, DevL::kTitleCentre, DevL::kTitleSize, DevL::kTitleColour);
    title.fontSize = DevL::kTitleFontSize;
    std::vector<LayoutField> rows = {title};
    const char* indicators[2][2] = {{"switchAIndicator", "SwitchA"}, {"switchBIndicator", "SwitchB"}};
    const char* switchCalls[2] = {"ToggleSwitchA", "ToggleSwitchB"};
    for (int32_t i = 0; i < 2; ++i)
    {
        rows.push_back(LayoutField{indicators[i][0], LayoutWidget::Image, indicators[i][1],
                                   NuvraEngine::Vector2{DevL::kSwitchX[i], DevL::kIndicatorRow}, DevL::kIndicatorSize});
        rows.push_back(DevPanelToggle(DevL::kSwitchToggleNames[i], NuvraEngine::Vector2{DevL::kSwitchX[i], DevL::kInputRow},
                                      DevL::kToggleSize, switchCalls[i], DevL::kSwitchTexts[i]));
    }
    rows.push_back(LayoutField{"previewImage", LayoutWidget::RawImage, DevL::kPreviewName, DevL::kPreviewCentre, DevL::kPreviewSize});
    const char* inputs[][2] = {{"inputA", "InputA"}, {"inputB", "InputB"}, {"inputC", "InputC"}, {"textIdInput", "TextIdInput"}};
    for (int32_t i = 0; i < 4; ++i)
        rows.push_back(DevPanelInput(inputs[i][0], inputs[i][1], NuvraEngine::Vector2{-250.0f + 185.0f * float(i), DevL::kInputRow},
                                     DevL::kInputSize));
    rows.push_back(DevPanelText("labelA", "LabelA", NuvraEngine::Vector2{-200.0f, DevL::kLabelRow}, DevL::kLabelSize, DevL::kLabelColour));
    rows.push_back(DevPanelText("labelB", "LabelB", NuvraEngine::Vector2{200.0f, DevL::kLabelRow}, DevL::kLabelSize, DevL::kLabelColour));
    for (int32_t number = DebugPanelWindow::kFirstButton; number <= DebugPanelWindow::kLastButton; ++number)
    {
        const int32_t index = number - DebugPanelWindow::kFirstButton;
        const std::string button = DebugPanelWindow::kButtonPrefix + std::to_string(number);
        LayoutField plate{nullptr, LayoutWidget::Button, button,
                          NuvraEngine::Vector2{DevL::kButtonSpacing * float(index % 5 - 2), DevL::kButtonRows[index / 5]}, DevL::kButtonSize};
        plate.tint = DevL::kButtonTint;
        rows.push_back(plate);
        rows.push_back(DevPanelText(nullptr, DevL::kCaptionPrefix + std::to_string(number), none, DevL::kButtonSize, DevL::kCaptionColour, button));
    }
    LayoutField slide{"slidePanel", LayoutWidget::Plate, DevL::kSlidePanelName, DevL::kSlideCentre, DevL::kSlideSize};
    slide.tint = DevL::kSlideTint;
    rows.push_back(slide);
    for (int32_t i = 0; i < DebugPanelWindow::kStepInputCount; ++i)
    {
        const NuvraEngine::Vector2 at{DevL::kStepInputStep * float(i % 7 - 3), DevL::kStepInputRows[i / 7]};
        rows.push_back(DevPanelInput(nullptr, DebugPanelWindow::kStepInputPrefix + std::to_string(i + 1), at, DevL::kStepInputSize,
                                     DevL::kSlidePanelName));
    }
    for (int32_t i = 0; i < DebugPanelWindow::kStepToggleCount; ++i)
        rows.push_back(DevPanelToggle(DebugPanelWindow::kStepTogglePrefix + std::to_string(i + 1),
                                      NuvraEngine::Vector2{DevL::kStepToggleX + DevL::kStepToggleStep * float(i), DevL::kStepToggleRow},
                                      DevL::kStepToggleSize, nullptr, DevL::kStepToggleTextBase + static_cast<uint32_t>(i + 1)));
    rows.push_back(DevPanelInput("setIdInput", "SetIdInput", DevL::kSetIdCentre, DevL::kSetIdSize));
    rows.push_back(LayoutField{nullptr, LayoutWidget::Node, DevL::kStepAreaName, DevL::kStepAreaCentre, DevL::kStepAreaSize});
    // The window anchors the list at its parent's top left corner: the area's own.
    LayoutField stepList{"stepListRoot", LayoutWidget::Plate, DevL::kStepListName, none, DevL::kStepAreaSize};
    stepList.tint = DevL::kStepListTint;
    stepList.parent = DevL::kStepAreaName;
    rows.push_back(stepList);
    LayoutField stepItem{"stepItemTemplate", LayoutWidget::ButtonObject, DevL::kStepItemName, none, DevL::kStepItemSize};
    stepItem.tint = DevL::kStepItemTint;
    stepItem.parent = DevL::kStepAreaName;
    rows.push_back(stepItem);
    rows.push_back(DevPanelText(nullptr, DevL::kStepCaptionName, none, DevL::kStepItemSize, DevL::kCaptionColour, DevL::kStepItemName));
    LayoutField flip{"flipButton", LayoutWidget::Button, DevL::kFlipName, DevL::kFlipCentre, DevL::kButtonSize};
    flip.tint = DevL::kButtonTint;
    rows.push_back(flip);
    rows.push_back(DevPanelText(nullptr, DevL::kFlipCaptionName, none, DevL::kButtonSize, DevL::kCaptionColour, DevL::kFlipName));
    return WindowLayout{DevL::kWindowName, Runtime::ClassOf<DebugPanelWindow>(), rows};
}

UIPrefabSpec DevPanelWindowPrefab()
{
    UIPrefabSpec prefab = WindowLayoutPrefab(DevPanelWindowLayout());
    const std::map<std::string, uint32_t> captions = DevPanelCaptionTexts();
    for (UINodeSpec& node : prefab.nodes)
    {
        // The step line template stays inactive: the list shows its copies.
        if (node.name == DevL::kStepItemName)
            for (UIComponentSpec& component : node.components)
                if (component.klass == Runtime::ClassOf<NuvraEngine::UI::Button>())
                    component.setup = [setup = component.setup](System::Object* made, const UIPrefabParts& parts) {
                        if (setup)
                            setup(made, parts);
                        if (auto* button = dynamic_cast<NuvraEngine::UI::Button*>(made))
                            button->get_gameObject()->SetActive(false);
                    };
        const auto caption = captions.find(node.name);
        const bool stepCaption = node.name == DevL::kStepCaptionName;
        if (caption == captions.end() && !stepCaption)
            continue;
        // The load resolves the markers of active texts only: the inactive template's caption
        // carries its row's text itself.
        std::string shown;
        if (stepCaption)
        {
            for (const auto& [id, text] : DevPanelTextRows())
                if (id == DevL::kStepText)
                    System::String::Utf16ToUtf8(text.data(), static_cast<int32_t>(text.size()), shown);
        }
        else
            shown = "@" + std::to_string(caption->second) + "@";
        for (UIComponentSpec& component : node.components)
        {
            if (component.klass != Runtime::ClassOf<NuvraEngine::UI::Text>())
                continue;
            component.setup = [setup = component.setup, shown](System::Object* made, const UIPrefabParts& parts) {
                if (setup)
                    setup(made, parts);
                if (auto* text = dynamic_cast<NuvraEngine::UI::Text*>(made))
                    text->set_text(System::String::NewUtf8(shown.c_str()));
            };
        }
    }
    return prefab;
}

std::vector<std::pair<uint32_t, std::u16string>> DevPanelTextRows()
{
    return {{DevL::kTitleText, u"Developer panel"},
            {DevL::kFlipText, u"Flip"},
            {DevL::kStepText, u"Step"},
            {DevL::kCaptionTextBase + 2, u"Add step"},
            {DevL::kCaptionTextBase + 3, u"Play"},
            {DevL::kCaptionTextBase + 4, u"Pause"},
            {DevL::kCaptionTextBase + 5, u"Complete"},
            {DevL::kCaptionTextBase + 6, u"Restart"},
            {DevL::kCaptionTextBase + 7, u"Reset shots"},
            {DevL::kCaptionTextBase + 8, u"Spare 8"},
            {DevL::kCaptionTextBase + 9, u"Spare 9"},
            {DevL::kCaptionTextBase + 10, u"Load set"},
            {DevL::kCaptionTextBase + 11, u"Open 87, 113"},
            {DevL::kSwitchTexts[0], u"A"},
            {DevL::kSwitchTexts[1], u"B"},
            {DevL::kStepToggleTextBase + 1, u"1"},
            {DevL::kStepToggleTextBase + 2, u"2"},
            {DevL::kStepToggleTextBase + 3, u"3"},
            {DevL::kStepToggleTextBase + 4, u"4"},
            {DevL::kStepToggleTextBase + 5, u"5"}};
}

std::vector<WindowLayout> DevPanelOpenedWindowLayouts()
{
    return {WindowLayout{"UI087ProgressGrid", Runtime::ClassOf<ProgressGridWindow>(), {}},
            WindowLayout{"UI113TwoPageInfo", Runtime::ClassOf<Window113>(), {}}};
}
