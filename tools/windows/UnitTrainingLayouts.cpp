/*
 * Describes the training window as data: its layout, a prefab made from that layout, the sprites
 * it draws with and its text rows. The prefab builder calls the layout builder, then walks the
 * resulting components and wraps the setup of two sorts, so that the marked corners start hidden
 * and the train buttons call the window. The wrapping finds its targets by node name and component
 * class, so the names and companions chosen in the layout must stay in step with it. The wrapped
 * steps run later, when the prefab's objects are set up, and not while the spec is built.
 */
#include "tools/windows/UnitTrainingLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Image.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/ui/PressButton.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"

// Fields tied to a member of the window carry its name as their first value; the repeated slot and
// skill parts pass null there and are told apart by a child name ending in their index. Within a
// slot the order of pushes runs from back to front: plate before label, frame before icon, band
// before cost.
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
                                       text("powerText", "Power", L::kPowerCentre, L::kLabelSize, L::kLabelColour), bar,
                                       LayoutField{"currencyIcon", LayoutWidget::Image, "CurrencyIcon",
                                                   {L::kCurrencyCentre.x + L::kLabelCurrencyDX, L::kCurrencyCentre.y},
                                                   L::kCurrencyIconSize, UnitTrainingWindow::kTrainCurrencySprite}};
    for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
    {
        // Columns are 240 apart, so slots 0 to 3 stand at x = -360, -120, 120 and 360.
        const float x = L::kSlotX0 + static_cast<float>(i) * L::kSlotStep;
        const std::string n = std::to_string(i);
        // The train button's plate under its label: pressing it starts the hold.
        LayoutField press{nullptr, LayoutWidget::Plate, UnitTrainingWindow::kSlotNames[i], {x, L::kSlotButtonY}, L::kPressSize};
        press.tint = L::kPressColour;
        // The companion puts a PressButton on the plate. UnitTrainingWindowPrefab looks for that
        // class to bind the press, so without it the plate would get no call.
        press.companion = Runtime::ClassOf<PressButton>();
        fields.push_back(press);
        // The skill: its frame under its icon, the two corners over the frame, its name and kind.
        const float iconX = x + L::kSlotIconDX;
        fields.push_back(LayoutField{nullptr, LayoutWidget::Image, "SlotFrame" + n, {iconX, L::kSlotIconY},
                                     L::kSlotFrameSize, UnitTrainingWindow::kSlotFrameSprite});
        // No sprite is given here, nor for the grade corner below, since both depend on the slot's
        // skill.
        fields.push_back(LayoutField{nullptr, LayoutWidget::Image, "SlotIcon" + n, {iconX, L::kSlotIconY}, L::kSlotIconSize});
        fields.push_back(LayoutField{nullptr, LayoutWidget::Image, "SlotGrade" + n,
                                     {iconX + L::kSlotCornerOffset, L::kSlotIconY + L::kSlotCornerOffset}, L::kSlotCornerSize});
        // The corner's centre is 31 from the frame's and its half size is 4, so it reaches 35 and
        // stays inside the frame's half size of 36. The SlotMarked prefix is what the prefab
        // builder searches for.
        LayoutField marked{nullptr, LayoutWidget::Image, "SlotMarked" + n,
                           {iconX - L::kSlotCornerOffset, L::kSlotIconY + L::kSlotCornerOffset}, L::kSlotCornerSize};
        marked.tint = L::kMarkedColour;
        fields.push_back(marked);
        LayoutField name = text(nullptr, "SlotName" + n, {x, L::kSlotNameY}, L::kSlotNameSize, L::kNameColour);
        // The text helper sets size 30; the name and kind lines have boxes only 30 high and take
        // the smaller 24 instead.
        name.fontSize = L::kSlotLineFontSize;
        fields.push_back(name);
        // Shifted by 40 and 160 wide, the line spans -40 to 120 about the column's centre: it
        // starts 4 units right of the icon's frame, which ends at -44, and stops at the column's
        // edge.
        LayoutField kind = text(nullptr, "SlotKind" + n, {x + L::kSlotLineDX, L::kSlotKindY}, L::kSlotKindSize, L::kLabelColour);
        kind.fontSize = L::kSlotLineFontSize;
        fields.push_back(kind);
        fields.push_back(text(nullptr, "SlotLevel" + n, {x + L::kSlotLineDX, L::kSlotLevelY}, L::kSlotLevelSize, L::kLabelColour));
        LayoutField band{nullptr, LayoutWidget::Image, "SlotCostBand" + n, {x, L::kSlotCostY}, L::kCostBandSize};
        band.tint = L::kCostBandColour;
        fields.push_back(band);
        fields.push_back(text(nullptr, "SlotCost" + n, {x, L::kSlotCostY}, L::kSlotTextSize, L::kLabelColour));
        fields.push_back(LayoutField{nullptr, LayoutWidget::Image, "SlotCurrency" + n, {x + L::kSlotCurrencyDX, L::kSlotCostY},
                                     L::kCurrencyIconSize, UnitTrainingWindow::kTrainCurrencySprite});
        fields.push_back(text(nullptr, "SlotButton" + n, {x, L::kSlotButtonY}, L::kSlotTextSize, L::kLabelColour));
        // Two bare nodes for each slot, at the button's centre. SlotMark0 does not begin with
        // SlotMarked, so the prefab's search for marked corners passes it by.
        for (const char* mark : {"SlotLock", "SlotMark"})
            fields.push_back(LayoutField{nullptr, LayoutWidget::Node, mark + n, {x, L::kSlotButtonY}, {16.0f, 16.0f}});
    }
    // Tab 2's header above its skill rows, then the rows, found by their names.
    LayoutField header = text("skillHeaderText", "SkillHeader", {L::kSkillNameX, L::kSkillY0 + L::kSkillStep},
                              L::kSkillTextSize, L::kLabelColour);
    header.fontSize = L::kSkillFontSize;
    fields.push_back(header);
    // The header above takes the place of a row -1, at y = -160 + 34 = -126. Row 0 is at -160 and
    // row 3 at -160 - 3 x 34 = -262.
    for (int32_t i = 0; i < L::kSkillRows; ++i)
    {
        const float y = L::kSkillY0 - static_cast<float>(i) * L::kSkillStep;
        const std::string n = std::to_string(i);
        // Captures y and n by reference, which holds because the helper is used only within the
        // same pass of the loop. Its own x parameter places the text across the row.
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

// Each change keeps the setup that the layout gave the component and runs it first, then adds its
// own step. Replacing the setup outright would lose what the layout had prepared.
UIPrefabSpec UnitTrainingWindowPrefab()
{
    UIPrefabSpec prefab = WindowLayoutPrefab(UnitTrainingWindowLayout());
    for (UINodeSpec& node : prefab.nodes)
        for (UIComponentSpec& component : node.components)
        {
            // The marked skill's corners start hidden: the window shows them for slots 2 and up.
            if (node.name.rfind("SlotMarked", 0) == 0 && component.klass == Runtime::ClassOf<NuvraEngine::UI::Image>())
            {
                // The old setup is copied out before the member is overwritten, and captured by
                // value. Reading component.setup inside the new function would find the new
                // function itself, and the component may be gone by then.
                const auto laid = component.setup;
                component.setup = [laid](System::Object* object, const UIPrefabParts& parts) {
                    if (laid)
                        laid(object, parts);
                    // Switches off the whole game object and not just the image, so the window has
                    // to activate the object to show the corner.
                    if (auto* image = dynamic_cast<NuvraEngine::UI::Image*>(object))
                        image->get_gameObject()->SetActive(false);
                };
                continue;
            }
            if (component.klass != Runtime::ClassOf<PressButton>())
                continue;
            const auto laid = component.setup;
            component.setup = [laid](System::Object* object, const UIPrefabParts& parts) {
                if (laid)
                    laid(object, parts);
                auto* button = dynamic_cast<PressButton*>(object);
                // The window is looked up when the setup runs, because it is an object of the
                // built prefab and does not exist while the spec is being edited. If either cast
                // or lookup gives null, the button is left without this call.
                UnitTrainingWindow* window = parts.Get<UnitTrainingWindow>(0);
                if (button == nullptr || window == nullptr)
                    return;
                // The button-down call of the train button, with the button's object, as the
                // game's prefab binds it.
                auto* call = Runtime::New<NuvraEngine::Events::PersistentListener>();
                // The method is bound by its name as text, so renaming OnSlotPressed in the window
                // would not be caught by the compiler. The ObjectArgument mode goes with the
                // object argument set next.
                call->Set(window, System::String::NewUtf8("OnSlotPressed"), NuvraEngine::Events::ListenerArgumentMode::ObjectArgument);
                // All slots call the same method; the plate's object is the only thing that
                // differs between their calls, and so tells which slot was pressed.
                call->get_arguments()->set_objectArgument(button->get_gameObject());
                call->get_arguments()->set_objectArgumentAssemblyTypeName(System::String::NewUtf8("NuvraEngine.GameObject"));
                button->get_onPress()->GetPersistentListeners()->AddListener(call);
                // Has to follow AddListener, so that the event's step after loading sees the new
                // call in its list.
                button->get_onPress()->OnAfterDeserialize();
            };
        }
    return prefab;
}

// Sprites are registered under the names the window's own constants give. The main frame and main
// coin do not appear in the layout, which starts each slot with the ordinary frame and the
// training coin.
std::vector<UISpriteSpec> UnitTrainingSpriteSpecs()
{
    using L = UnitTrainingLayout;
    UISpriteSpec bar{L::kBarSprite, 16, 16};
    bar.fill = L::kBarColour;
    bar.edge = L::kBarColour;
    const float edge = static_cast<float>(L::kFrameEdge);
    // Both frames share this border of 3 on each side, so a change of kFrameEdge alters them
    // together.
    const Vector4f border(edge, edge, edge, edge);
    UISpriteSpec frame{UnitTrainingWindow::kSlotFrameSprite, 24, 24, border};
    frame.fill = L::kFrameFill;
    frame.edge = L::kFrameEdgeColour;
    UISpriteSpec mainFrame{UnitTrainingWindow::kMainSlotFrameSprite, 24, 24, border};
    mainFrame.fill = L::kMainFrameFill;
    mainFrame.edge = L::kMainFrameEdgeColour;
    UISpriteSpec coin{UnitTrainingWindow::kTrainCurrencySprite, 24, 24};
    coin.fill = coin.edge = L::kTrainCurrencyColour;
    coin.shape = UISpriteSpec::Shape::Disc;
    UISpriteSpec mainCoin{UnitTrainingWindow::kMainCurrencySprite, 24, 24};
    mainCoin.fill = mainCoin.edge = L::kMainCurrencyColour;
    mainCoin.shape = UISpriteSpec::Shape::Disc;
    return {bar, frame, mainFrame, coin, mainCoin};
}

std::vector<std::pair<uint32_t, std::u16string>> UnitTrainingTextRows()
{
    std::vector<std::pair<uint32_t, std::u16string>> rows = {{UnitTrainingWindow::kPowerText, u"Power {0}"},
                                                             {UnitTrainingWindow::kButtonText, u"Train"},
                                                             {UnitTrainingWindow::kStarRequirementText, u"Needs {0} stars"},
                                                             // A slot's kind line for kinds 3 and 4.
                                                             {GameUtil::GetPairTextId(3, 0), u"Special"}};
    // The other kinds' lines by the skill's grade.
    const char16_t* grades[] = {u"Common", u"Uncommon", u"Rare", u"Epic", u"Legend", u"Mythic"};
    // The grade is the second argument and the index into the names alike: grade 2 gives the row
    // GetPairTextId(0, 2) with "Rare". The bound of 6 must match the length of the array.
    for (int32_t grade = 0; grade < 6; ++grade)
        rows.emplace_back(GameUtil::GetPairTextId(0, grade), grades[grade]);
    return rows;
}
