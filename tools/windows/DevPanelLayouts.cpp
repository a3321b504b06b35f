/*
 * Builds the developer panel and windows 87 and 113 as lists of layout rows, together with the
 * strings they show. DevPanelWindowLayout gives the bare rows of the panel; DevPanelWindowPrefab
 * turns them into a prefab and wraps the setup of some components, so that captions get their text
 * and the step template starts inactive. The other two layouts carry their text ids in the rows
 * themselves. Rows are joined by name: a child names its parent, a panel caption is looked up by
 * node name and a button can name the method it calls.
 */
#include "tools/windows/DevPanelLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/badges/views/Window113.h"
#include "game/features/debug/views/DebugPanelWindow.h"
#include "game/features/progress/views/ProgressGridWindow.h"
#include "game/features/signin/MonthlySignInMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/BenchWindows.h"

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
    // The keys must be the names the layout gives its text rows, since apart from the step caption
    // a node missing from this map gets no text in DevPanelWindowPrefab. Button numbers run up to
    // and including kLastButton; number 7 maps to kCaptionTextBase + 7, the row "Reset shots".
    std::map<std::string, uint32_t> captions{{DevL::kTitleName, DevL::kTitleText}, {DevL::kFlipCaptionName, DevL::kFlipText}};
    for (int32_t number = DebugPanelWindow::kFirstButton; number <= DebugPanelWindow::kLastButton; ++number)
        captions[DevL::kCaptionPrefix + std::to_string(number)] = DevL::kCaptionTextBase + static_cast<uint32_t>(number);
    return captions;
}
} // namespace

// Parents are pushed before the rows that name them, and the caption pass in DevPanelWindowPrefab
// searches for the same name constants. Taken alone, this layout leaves the title and the button
// captions without text.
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
        // An indicator and its toggle share kSwitchX[i] and differ in row, so the pair stays in
        // one column when the x changes. Names, calls and texts are parallel arrays: index i must
        // mean the same switch in each of them.
        rows.push_back(LayoutField{indicators[i][0], LayoutWidget::Image, indicators[i][1],
                                   NuvraEngine::Vector2{DevL::kSwitchX[i], DevL::kIndicatorRow}, DevL::kIndicatorSize});
        rows.push_back(DevPanelToggle(DevL::kSwitchToggleNames[i], NuvraEngine::Vector2{DevL::kSwitchX[i], DevL::kInputRow},
                                      DevL::kToggleSize, switchCalls[i], DevL::kSwitchTexts[i]));
    }
    rows.push_back(LayoutField{"previewImage", LayoutWidget::RawImage, DevL::kPreviewName, DevL::kPreviewCentre, DevL::kPreviewSize});
    const char* inputs[][2] = {{"inputA", "InputA"}, {"inputB", "InputB"}, {"inputC", "InputC"}, {"textIdInput", "TextIdInput"}};
    // The inputs stand 185 units apart: x is -250, -65, 120 and 305 for i = 0 to 3. The loop's 4
    // is the length of the inputs array and must follow it. They share kInputRow with the switch
    // toggles, so the two sets of x values must stay clear of one another.
    for (int32_t i = 0; i < 4; ++i)
        rows.push_back(DevPanelInput(inputs[i][0], inputs[i][1], NuvraEngine::Vector2{-250.0f + 185.0f * float(i), DevL::kInputRow},
                                     DevL::kInputSize));
    rows.push_back(DevPanelText("labelA", "LabelA", NuvraEngine::Vector2{-200.0f, DevL::kLabelRow}, DevL::kLabelSize, DevL::kLabelColour));
    rows.push_back(DevPanelText("labelB", "LabelB", NuvraEngine::Vector2{200.0f, DevL::kLabelRow}, DevL::kLabelSize, DevL::kLabelColour));
    for (int32_t number = DebugPanelWindow::kFirstButton; number <= DebugPanelWindow::kLastButton; ++number)
    {
        // The index counts from zero whatever the first button's number is, and places five
        // buttons a row: index 7 gives column 7 % 5 - 2 = 0, the middle one, and kButtonRows[1]. A
        // wider button range needs enough entries in kButtonRows and a caption row for each new
        // number.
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
        // Seven inputs a row, centred on the slide panel: i = 9 gives column 9 % 7 - 3 = -1 in the
        // second row, while its name ends in 10, as names count from 1. kStepInputRows must have
        // an entry for each started seven.
        const NuvraEngine::Vector2 at{DevL::kStepInputStep * float(i % 7 - 3), DevL::kStepInputRows[i / 7]};
        rows.push_back(DevPanelInput(nullptr, DebugPanelWindow::kStepInputPrefix + std::to_string(i + 1), at, DevL::kStepInputSize,
                                     DevL::kSlidePanelName));
    }
    // These toggles call nothing on a change. Their names and text ids count from 1, so i = 0
    // takes kStepToggleTextBase + 1; DevPanelTextRows has rows for five of them, so a higher
    // kStepToggleCount needs more.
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
    // The template is a sibling of the list, not a child, so this layout gives the list no lines.
    // DevPanelWindowPrefab finds the template by kStepItemName and makes it inactive.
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

// Each wrapped setup holds the previous one and runs it first, so the text or state written here
// comes last and is not overwritten by the layout's own setup. Node name and component class
// decide which components are touched; the others keep the setup from WindowLayoutPrefab.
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
                        // The earlier setup may be empty, and calling an empty std::function
                        // throws.
                        if (setup)
                            setup(made, parts);
                        if (auto* button = dynamic_cast<NuvraEngine::UI::Button*>(made))
                            button->get_gameObject()->SetActive(false);
                    };
        // A node without an entry is skipped, save the step caption, which is absent from the map.
        // For that one the iterator is end(), so it must not be read on the step caption's branch
        // below.
        const auto caption = captions.find(node.name);
        const bool stepCaption = node.name == DevL::kStepCaptionName;
        if (caption == captions.end() && !stepCaption)
            continue;
        // The load resolves the markers of active texts only: the inactive template's caption
        // carries its row's text itself.
        std::string shown;
        // The step caption gets its string straight from the rows, while another caption gets its
        // id between two @ signs: an id of 10213 would become "@10213@".
        if (stepCaption)
            shown = LayoutRowText(DevPanelTextRows(), DevL::kStepText);
        else
            shown = "@" + std::to_string(caption->second) + "@";
        for (UIComponentSpec& component : node.components)
        {
            if (component.klass != Runtime::ClassOf<NuvraEngine::UI::Text>())
                continue;
            // Both setup and shown are captured by value because the lambda lives on in the
            // returned prefab after these locals are gone. The old setup is copied into the
            // capture before the assignment replaces it, so the lambda does not hold itself.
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

// One list serves the panel and windows 113 and 87, so ids must not clash across them; a vector of
// pairs would keep both rows of a repeated id. The caption rows run from kCaptionTextBase + 2 to +
// 11 and have to cover the button numbers of DebugPanelWindow.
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
            {DevL::kStepToggleTextBase + 5, u"5"},
            {Window113::kHeadingText, u"Two ways through the marsh"},
            {Window113::kPanelCText, u"Opens with %112&0%"},
            {Window113::kPanelCArgumentText, u"the second tier"},
            {Window113::kVariantSetText, u"The lower way is open to you"},
            {Window113::kVariantClearText, u"The lower way opens later"},
            {TwoPageInfoLayout::kSubTabTexts[0], u"The ways"},
            {TwoPageInfoLayout::kSubTabTexts[1], u"The rewards"},
            {TwoPageInfoLayout::kCloseText, u"Close"},
            {TwoPageInfoLayout::kContentTexts[0], u"Each way leads to the old mill; pick the one your tier allows."},
            {TwoPageInfoLayout::kContentTexts[1], u"Each crossing pays out coins and a chest at the mill."},
            {TwoPageInfoLayout::kPageTexts[0], u"The marsh crossing"},
            {TwoPageInfoLayout::kPageTexts[1], u"Cross by day: the fog lifts at noon."},
            {TwoPageInfoLayout::kPageTexts[2], u"The upper way runs over the dyke, the lower one through the reeds."},
            {TwoPageInfoLayout::kPageTexts[3], u"Both ways end at the old mill."},
            {TwoPageInfoLayout::kPanelTexts[0], u"The lower way opens later"},
            {TwoPageInfoLayout::kPanelTexts[1], u"The lower way is open to you"},
            {TwoPageInfoLayout::kPanelTexts[2], u"Opens with the second tier"},
            {ProgressGridWindow::kHeadingText, u"This month's sign-in"},
            {ProgressGridWindow::kLevelFormat, u"%112&0% / %112&1%"},
            {MonthlySignInMgr::kProgressText, u"Remaining: %112&0%"},
            {MonthlySignInMgr::kBonusHeldText, u"Signed"},
            {MonthlySignInMgr::kSignedText, u"Bonus open"},
            {ProgressGridWindow::kLabelTable[1], u"Level"},
            {ProgressGridWindow::kLabelTable[3], u"Marks"},
            {ProgressGridWindow::kLabelTable[4], u"Title"},
            {ProgressGridWindow::kLabelTable[20], u"Day 28 holds the prize"},
            {ProgressGridWindow::kLabelTable[6], u"Each signed day lights up"},
            {ProgressGridWindow::kLabelTable[7], u"Missed days can be made up"},
            {ProgressGridWindow::kLabelTable[8], u"Badges hold the rewards"},
            {ProgressGridWindow::kLabelTable[9], u"Price per make-up"},
            {ProgressGridWindow::kLabelTable[21], u"Progress shown below"},
            {ProgressGridLayout::kBackText, u"Back"},
            {ProgressGridLayout::kInfoText, u"Info"},
            {ProgressGridLayout::kBadgeTexts[0], u"5"},
            {ProgressGridLayout::kBadgeTexts[1], u"10"},
            {ProgressGridLayout::kBadgeTexts[2], u"15"},
            {ProgressGridLayout::kBadgeTexts[3], u"20"},
            {ProgressGridLayout::kBadgeTexts[4], u"25"},
            {ProgressGridLayout::kBadgeTexts[5], u"30"},
            {ProgressGridLayout::kBadgeTexts[6], u"35"}};
}

namespace
{
using Info113L = TwoPageInfoLayout;

// The parent defaults to an empty string, not null, because it is assigned to a string member,
// where a null pointer would be undefined behaviour.
LayoutField Info113Node(const char* child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size, const char* parent = "")
{
    LayoutField row{nullptr, LayoutWidget::Node, child, centre, size};
    row.parent = parent;
    return row;
}

LayoutField Info113Plate(const char* child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size, ColorRGBA32 tint,
                      const char* parent = "", const std::string& sprite = {})
{
    LayoutField row{nullptr, LayoutWidget::Image, child, centre, size, sprite};
    row.tint = tint;
    row.parent = parent;
    return row;
}

// A text of 0 is passed where this layout names no text row, for instance for window 113's heading
// and the values of window 87.
LayoutField Info113Text(const char* child, uint32_t text, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size, ColorRGBA32 colour,
                     int32_t fontSize, const char* parent = "")
{
    LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
    row.labelText = text;
    row.colour = colour;
    row.fontSize = fontSize;
    row.parent = parent;
    return row;
}

// Window 113: the frame, the two sub-tabs (a tap selects one), the close button, each page's two
// objects with their texts (page 1's heading and its two pictures under "Info") and the three
// panels the window shows over them.
WindowLayout TwoPageInfoWindowLayout()
{
    std::vector<LayoutField> fields = {Info113Plate("Frame", {0.0f, 0.0f}, Info113L::kFrameSize, Info113L::kFrameTint)};
    for (int32_t i = 0; i < Window113::kSubTabCount; ++i)
    {
        const char* tab = i == 0 ? "SubTab1" : "SubTab2";
        LayoutField button{nullptr, LayoutWidget::Button, tab, {Info113L::kSubTabX[i], Info113L::kSubTabRow}, Info113L::kSubTabSize};
        button.tint = Info113L::kSubTabTint;
        button.valueCall = "SelectSubTab";
        button.callArgument = i + 1;
        fields.push_back(button);
        // Icon, label and marker are placed from the tab's centre. The icon reaches from x = -96
        // to -64 and the label starts at 24 - 75 = -51, which leaves 13 units between them. Both
        // tabs use the same three child names, told apart by their parent.
        fields.push_back(Info113Plate("Icon", {-80.0f, 0.0f}, {32.0f, 32.0f}, {255, 255, 255, 255}, tab, FlyIconLayout::kIconSprite));
        fields.push_back(Info113Text("Label", Info113L::kSubTabTexts[i], {24.0f, 0.0f}, {150.0f, 44.0f}, {255, 255, 255, 255}, 26, tab));
        fields.push_back(Info113Plate("Marker", {0.0f, -25.0f}, {200.0f, 6.0f}, Info113L::kMarkerTint, tab));
    }
    LayoutField close{nullptr, LayoutWidget::Button, "CloseButton", Info113L::kCloseCentre, Info113L::kCloseSize};
    close.tint = Info113L::kSubTabTint;
    close.fontSize = 26;
    close.captionText = Info113L::kCloseText;
    close.valueCall = "OnCloseButton";
    fields.push_back(close);
    // Content text and its node share this size, so the text fills the node. Centred at y = -20,
    // the node reaches from 130 down to -170, and Page0Second begins at -200 + 25 = -175, just
    // below it. A taller body would run into that line.
    const NuvraEngine::Vector2 body{860.0f, 300.0f};
    fields.push_back(Info113Node("Content1", {0.0f, -20.0f}, body));
    fields.push_back(Info113Text("ContentText", Info113L::kContentTexts[0], {0.0f, 0.0f}, body, Info113L::kBodyColour, 26, "Content1"));
    fields.push_back(Info113Node("Content2", {0.0f, -20.0f}, body));
    fields.push_back(Info113Text("ContentText", Info113L::kContentTexts[1], {0.0f, 0.0f}, body, Info113L::kBodyColour, 26, "Content2"));
    fields.push_back(Info113Node("Page0First", {0.0f, 90.0f}, {860.0f, 60.0f}));
    fields.push_back(Info113Text("Text", Info113L::kPageTexts[0], {0.0f, 0.0f}, {860.0f, 60.0f}, Info113L::kHeadingColour, 30, "Page0First"));
    fields.push_back(Info113Node("Page0Second", {0.0f, -200.0f}, {860.0f, 50.0f}));
    fields.push_back(Info113Text("Text", Info113L::kPageTexts[1], {0.0f, 0.0f}, {860.0f, 50.0f}, Info113L::kBodyColour, 24, "Page0Second"));
    // Page 1: the heading and the two pictures the window writes below its first object.
    fields.push_back(Info113Node("Page1First", {0.0f, -10.0f}, {860.0f, 330.0f}));
    // Two nodes are called Info, one under each object of page 1, and their children give only
    // "Info" as the parent. The children of the first are pushed before the second Info is added;
    // keep each group together, as the name alone does not tell them apart.
    fields.push_back(Info113Node("Info", {0.0f, 0.0f}, {860.0f, 330.0f}, "Page1First"));
    fields.push_back(Info113Text("Heading", 0, {0.0f, 135.0f}, {800.0f, 50.0f}, Info113L::kHeadingColour, 32, "Info"));
    fields.push_back(Info113Text("Body", Info113L::kPageTexts[2], {0.0f, 85.0f}, {800.0f, 44.0f}, Info113L::kBodyColour, 24, "Info"));
    LayoutField pictureA{nullptr, LayoutWidget::RawImage, "PictureA", {-215.0f, -60.0f}, Info113L::kPictureSize};
    pictureA.parent = "Info";
    // The copy is taken after the parent is set, so both pictures share widget, size and parent;
    // only the name and the x differ, mirrored at 215 on either side.
    LayoutField pictureB = pictureA;
    pictureB.child = "PictureB";
    pictureB.centre = {215.0f, -60.0f};
    fields.push_back(pictureA);
    fields.push_back(pictureB);
    fields.push_back(Info113Node("Page1Second", {0.0f, -205.0f}, {860.0f, 50.0f}));
    fields.push_back(Info113Node("Info", {0.0f, 0.0f}, {860.0f, 50.0f}, "Page1Second"));
    fields.push_back(Info113Text("Text", Info113L::kPageTexts[3], {0.0f, 0.0f}, {860.0f, 50.0f}, Info113L::kBodyColour, 24, "Info"));
    // The panels over the pages, shown by the window's own calls only.
    const char* panels[3] = {"PanelA", "PanelB", "PanelC"};
    for (int32_t i = 0; i < 3; ++i)
    {
        LayoutField panel = Info113Plate(panels[i], {0.0f, -20.0f}, {700.0f, 200.0f}, Info113L::kPanelTint);
        // The three panels share one place, so they start hidden. Each text leaves 20 units to its
        // panel's edge, (700 - 660) / 2 across and (200 - 160) / 2 in height.
        panel.hidden = true;
        fields.push_back(panel);
        fields.push_back(Info113Text("Text", Info113L::kPanelTexts[i], {0.0f, 0.0f}, {660.0f, 160.0f}, Info113L::kBodyColour, 26, panels[i]));
    }
    return WindowLayout{"UI113TwoPageInfo", Runtime::ClassOf<Window113>(), std::move(fields)};
}
using Grid87L = ProgressGridLayout;

LayoutField Grid87Button(const char* child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size, uint32_t caption,
                         const char* call = nullptr, const char* parent = "")
{
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
    row.tint = Grid87L::kButtonTint;
    row.fontSize = 24;
    row.captionText = caption;
    row.valueCall = call;
    row.parent = parent;
    return row;
}

// Window 87: the frame, the heading, the back and info buttons, the grid (its hidden line template,
// then 28 day cells, 7 a line, each with its parts), the detail cell of day 28 with its parts and
// name, the nine labels with the level, count and caption values, the progress text and bar and
// the numbered badges.
WindowLayout ProgressGridWindowLayout()
{
    using W = ProgressGridWindow;
    std::vector<LayoutField> fields = {Info113Plate("Frame", {0.0f, 0.0f}, Grid87L::kFrameSize, Grid87L::kFrameTint),
                                       Info113Node("HeadingBox", {0.0f, 235.0f}, {600.0f, 44.0f}),
                                       Info113Text(W::kHeadingName, 0, {0.0f, 0.0f}, {600.0f, 44.0f}, Grid87L::kHeadingColour, 30,
                                                   "HeadingBox"),
                                       Grid87Button("BackButton", {-400.0f, 235.0f}, {130.0f, 48.0f}, Grid87L::kBackText, "Back"),
                                       Grid87Button(W::kInfoName, {400.0f, 235.0f}, {130.0f, 48.0f}, Grid87L::kInfoText),
                                       Info113Node(W::kGridName, Grid87L::kGridCentre, {600.0f, 330.0f})};
    // The grid's first line is its line template (hidden, showing no day); the days' cells follow,
    // each with the day's item icon and count, its status, the marks of a signed day (a veil), of
    // the day to sign and of the day to make up (bars along its foot) and the selection marker.
    const float half = Grid87L::kCellSize / 2.0f;
    // Offsets count from the cell's centre, so half is its edge. The sign and make-up bars are 8
    // high and centred at 4 - half, which puts their foot on the lower edge; the selection bar, 4
    // high at half - 2, ends at the upper edge. Sign and make-up cover the same strip and would
    // overlap if both were shown. The values are positional: image parts fill the font size and
    // colour places only to reach the tint and hidden flag.
    const std::vector<LayoutCellPart> parts = {
        // The count stands below the icon, on the cell's own plate.
        {GridCell::kIconName, -1, LayoutWidget::Image, {0.0f, 8.0f}, {44.0f, 44.0f}},
        {GridCell::kCountName, -1, LayoutWidget::Text, {14.0f, -24.0f}, {46.0f, 20.0f}, nullptr, {}, 16, Grid87L::kValueColour},
        {GridCell::kSignedName, -1, LayoutWidget::Image, {0.0f, 0.0f}, {Grid87L::kCellSize, Grid87L::kCellSize}, nullptr, {}, 24,
         Grid87L::kValueColour, Grid87L::kSignedVeil, 0, true},
        {GridCell::kStatusName, -1, LayoutWidget::Text, {0.0f, half - 10.0f}, {Grid87L::kCellSize, 18.0f}, nullptr, {}, 13,
         Grid87L::kHeadingColour},
        {GridCell::kSignName, -1, LayoutWidget::Image, {0.0f, 4.0f - half}, {Grid87L::kCellSize, 8.0f}, nullptr, {}, 24,
         Grid87L::kValueColour, Grid87L::kSignTint, 0, true},
        {GridCell::kMakeUpName, -1, LayoutWidget::Image, {0.0f, 4.0f - half}, {Grid87L::kCellSize, 8.0f}, nullptr, {}, 24,
         Grid87L::kValueColour, Grid87L::kMakeUpTint, 0, true},
        {GridCell::kSelectedName, -1, LayoutWidget::Image, {0.0f, half - 2.0f}, {Grid87L::kCellSize, 4.0f}, nullptr, {}, 24,
         Grid87L::kValueColour, Grid87L::kValueColour, 0, true}};
    LayoutField lineTemplate = Info113Node("LineTemplate", {0.0f, 0.0f}, {600.0f, Grid87L::kCellSize}, W::kGridName);
    lineTemplate.hidden = true;
    fields.push_back(lineTemplate);
    // Every cell is a button whose click is the cell's own press, which hands the cell to the
    // window's callback.
    LayoutField cells{nullptr, LayoutWidget::Button, "Cell", {-3.0f * Grid87L::kCellStep, 1.5f * Grid87L::kCellStep},
                      {Grid87L::kCellSize, Grid87L::kCellSize}};
    cells.tint = Grid87L::kCellTint;
    cells.companion = Runtime::ClassOf<GridCell>();
    cells.valueCall = "Press";
    cells.callsCompanion = true;
    cells.cellColumns = W::kCellsPerLine;
    cells.cellStep = {Grid87L::kCellStep, Grid87L::kCellStep};
    cells.cellParts = parts;
    // Copied before parent and count are set, so the template's line has the same look, companion
    // and parts as the day cells; a later change to cells would not reach it.
    LayoutField templateCells = cells;
    templateCells.centre = {-3.0f * Grid87L::kCellStep, 0.0f};
    templateCells.parent = "LineTemplate";
    templateCells.cellCount = W::kCellsPerLine;
    fields.push_back(templateCells);
    cells.parent = W::kGridName;
    cells.cellCount = Grid87L::kCellCount;
    fields.push_back(cells);
    // A single cell without cellParts: icon, count and status follow as rows of their own under
    // its name, with a larger icon and fonts than in the grid and none of the day marks. Its foot
    // is at 150 - 48 = 102, just above the name text, which starts at 80 + 20 = 100.
    LayoutField detail{nullptr, LayoutWidget::Button, W::kDetailName, {330.0f, 150.0f}, {96.0f, 96.0f}};
    detail.tint = Grid87L::kCellTint;
    detail.companion = Runtime::ClassOf<GridCell>();
    detail.valueCall = "Press";
    detail.callsCompanion = true;
    fields.push_back(detail);
    // The detail cell shows the day-28 entry's icon, count and status.
    fields.push_back(Info113Plate(GridCell::kIconName, {0.0f, 6.0f}, {64.0f, 64.0f}, Grid87L::kValueColour, W::kDetailName));
    LayoutField detailCount = Info113Text(GridCell::kCountName, 0, {18.0f, -32.0f}, {56.0f, 26.0f}, Grid87L::kValueColour, 20, W::kDetailName);
    fields.push_back(detailCount);
    fields.push_back(Info113Text(GridCell::kStatusName, 0, {0.0f, 38.0f}, {96.0f, 20.0f}, Grid87L::kHeadingColour, 15, W::kDetailName));
    fields.push_back(Info113Text(W::kFixedName, 0, {330.0f, 80.0f}, {280.0f, 40.0f}, Grid87L::kValueColour, 26));
    // Labels 1 to 4 with the values beside them; label 5 in a box the window moves it within;
    // labels 6 to 8 in rows the window shows in its mode, label 9 and the progress text too.
    const char* values[3] = {W::kLevelName, W::kCountName, W::kCaptionName};
    // There are four labels but three values: the i < 3 tests keep values[3] from being read.
    for (int32_t i = 0; i < 4; ++i)
    {
        const float y = 35.0f - 40.0f * static_cast<float>(i);
        const std::string label = std::string(W::kLabelName) + std::to_string(i + 1);
        // Labels 1 to 3 reach from x = 185 to 335, where their values begin (400 - 65). The fourth
        // has no value and is wider: 330 - 145 = 185 gives it the same left edge.
        LayoutField text = Info113Text("", 0, {i < 3 ? 260.0f : 330.0f, y}, {i < 3 ? 150.0f : 290.0f, 36.0f}, Grid87L::kLabelColour, 22);
        text.child = label;
        fields.push_back(text);
        if (i < 3)
            fields.push_back(Info113Text(values[i], 0, {400.0f, y}, {130.0f, 36.0f}, Grid87L::kValueColour, 22));
    }
    fields.push_back(Info113Node("LabelBox5", {300.0f, -125.0f}, {300.0f, 36.0f}));
    LayoutField fifth = Info113Text("", 0, {W::kFifthLabelX, 0.0f}, {290.0f, 36.0f}, Grid87L::kLabelColour, 22, "LabelBox5");
    fifth.child = std::string(W::kLabelName) + "5";
    fields.push_back(fifth);
    for (int32_t n = 6; n <= 8; ++n)
    {
        const std::string box = "LabelBox" + std::to_string(n);
        // Rows 6, 7 and 8 lie at y = -165, -195 and -225, each 30 high, so they meet without a
        // gap.
        LayoutField row = Info113Node("", {330.0f, -165.0f - 30.0f * static_cast<float>(n - 6)}, {290.0f, 30.0f});
        row.child = box;
        fields.push_back(row);
        LayoutField label = Info113Text("", 0, {0.0f, 0.0f}, {290.0f, 30.0f}, Grid87L::kLabelColour, 20);
        label.child = std::string(W::kLabelName) + std::to_string(n);
        label.parent = box;
        fields.push_back(label);
    }
    LayoutField ninth = Info113Text("", 0, {330.0f, -255.0f}, {290.0f, 28.0f}, Grid87L::kLabelColour, 20);
    ninth.child = std::string(W::kLabelName) + "9";
    fields.push_back(ninth);
    fields.push_back(Info113Text(W::kProgressName, 0, {-150.0f, -225.0f}, {300.0f, 28.0f}, Grid87L::kValueColour, 20));
    LayoutField bar = Info113Plate(W::kBarName, {-150.0f, -252.0f}, {574.0f, 14.0f}, Grid87L::kBarTint, "",
                                   BenchListLayout::kPanelSprite);
    bar.filled = true;
    fields.push_back(bar);
    // The badges: each one's name takes its running number as the window loads.
    fields.push_back(Info113Node(W::kBadgeHolderName, {-150.0f, -190.0f}, {600.0f, 44.0f}));
    // An offset of 3 centres seven badges on their holder: i = 0 stands at -3 steps, i = 6 at +3.
    // Another kBadgeCount needs a new offset and as many entries in kBadgeTexts.
    for (int32_t i = 0; i < W::kBadgeCount; ++i)
        fields.push_back(Grid87Button(W::kBadgeName, {(static_cast<float>(i) - 3.0f) * Grid87L::kCellStep, 0.0f}, {72.0f, 40.0f},
                                      Grid87L::kBadgeTexts[i], nullptr, W::kBadgeHolderName));
    return WindowLayout{"UI087ProgressGrid", Runtime::ClassOf<ProgressGridWindow>(), std::move(fields)};
}
} // namespace

// The two builders have internal linkage, so this function is how other code gets their layouts:
// window 87 first, then window 113. Both are built anew on each call.
std::vector<WindowLayout> DevPanelOpenedWindowLayouts()
{
    return {ProgressGridWindowLayout(), TwoPageInfoWindowLayout()};
}
