#include "tools/windows/PanelWindowLayouts.h"

#include "game/features/achievements/views/Window36.h"
#include "game/features/catalogue/views/TopicBookWindow.h"
#include "game/features/confirm/views/TimedActionWindow.h"
#include "game/features/guide/views/GuideWindow.h"
#include "game/features/joystick/views/JoystickWindow.h"
#include "game/features/timedentry/views/TimedEntryWindow.h"
#include "game/features/trackers/views/TaskTrackerWindow.h"
#include "game/features/upgrade/views/Window59.h"
#include "platform/runtime/ClassOf.h"

// Named apart: the library's sources are compiled in batches.
namespace panellayouts
{
using NuvraEngine::Vector2;
using L = PanelWindowLayout;

constexpr ColorRGBA32 kPanelTint{30, 34, 52, 255};
constexpr ColorRGBA32 kListTint{22, 24, 38, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};

LayoutField Plate(const char* child, Vector2 centre, Vector2 size, ColorRGBA32 tint = kPanelTint)
{
    LayoutField row{nullptr, LayoutWidget::Image, child, centre, size};
    row.tint = tint;
    return row;
}

LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour = kLineColour,
                 int32_t fontSize = 26)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = colour;
    return row;
}

LayoutField Label(const char* child, uint32_t text, Vector2 centre, Vector2 size, ColorRGBA32 colour = kLineColour)
{
    LayoutField row = Text(nullptr, child, centre, size, colour);
    row.labelText = text;
    return row;
}

LayoutField Under(LayoutField row, const char* parent)
{
    row.parent = parent;
    return row;
}

LayoutField Node(const char* field, const char* child, Vector2 centre, Vector2 size)
{
    return LayoutField{field, LayoutWidget::Node, child, centre, size};
}

LayoutField List(const char* field, const char* child, Vector2 centre, Vector2 size, Runtime::Class* lineItem = nullptr)
{
    LayoutField row{field, LayoutWidget::List, child, centre, size};
    row.tint = kListTint;
    row.lineHeight = 48.0f;
    row.poolSize = 7;
    row.lineItem = lineItem;
    return row;
}

WindowLayout TimedEntry()
{
    // The empty note lies under the list's content: the effects' cells cover it when there are any.
    return WindowLayout{"UI007TimedEntry",
                        Runtime::ClassOf<TimedEntryWindow>(),
                        {Plate("Panel", {0.0f, 0.0f}, {760.0f, 460.0f}),
                         Text("title", "Title", {0.0f, 190.0f}, {700.0f, 56.0f}, kTitleColour, 32),
                         Label("EmptyNote", L::kNoEffectsText, {0.0f, 0.0f}, {660.0f, 50.0f}),
                         Node("list", "List", {0.0f, -30.0f}, {700.0f, 340.0f}),
                         Under(Node("content", "Content", {0.0f, 0.0f}, {700.0f, 340.0f}), "List")}};
}

WindowLayout Achievement()
{
    return WindowLayout{"UI036Achievement",
                        Runtime::ClassOf<Window36>(),
                        {Plate("Panel", {0.0f, 0.0f}, {880.0f, 500.0f}),
                         Text("titleText", "Title", {0.0f, 200.0f}, {480.0f, 56.0f}, kTitleColour, 34),
                         Node("firstPage", "FirstPage", {0.0f, -40.0f}, {900.0f, 400.0f}),
                         Label("CountLabel", L::kReachedLabelText, {-130.0f, 130.0f}, {300.0f, 50.0f}),
                         Text("countText", "Count", {110.0f, 130.0f}, {160.0f, 50.0f}, kValueColour, 30)}};
}

WindowLayout TopicBook()
{
    LayoutField close{nullptr, LayoutWidget::Button, "Close", {350.0f, 205.0f}, {150.0f, 56.0f}};
    close.tint = kButtonTint;
    close.fontSize = 28;
    close.captionText = L::kCloseText;
    close.valueCall = "OnClose";
    LayoutField body = Text("body", "Body", {130.0f, -40.0f}, {520.0f, 340.0f});
    return WindowLayout{"UI057TopicBook",
                        Runtime::ClassOf<TopicBookWindow>(),
                        {Plate("Panel", {0.0f, -10.0f}, {880.0f, 500.0f}),
                         Label("TopicsLabel", L::kTopicsLabelText, {-290.0f, 190.0f}, {260.0f, 50.0f}, kTitleColour),
                         List("list", "Topics", {-290.0f, -40.0f}, {260.0f, 380.0f}, Runtime::ClassOf<TopicBookRow>()),
                         Text("title", "Title", {80.0f, 205.0f}, {400.0f, 56.0f}, kTitleColour, 32), body, close}};
}

WindowLayout SceneUpgrade()
{
    return WindowLayout{"UI059SceneUpgrades",
                        Runtime::ClassOf<Window59>(),
                        {Plate("Panel", {0.0f, 0.0f}, {880.0f, 500.0f}),
                         Text("title", "Title", {0.0f, 210.0f}, {760.0f, 56.0f}, kTitleColour, 32),
                         Node("subtitleGroup", "Subtitle", {0.0f, 170.0f}, {760.0f, 48.0f}),
                         Under(Text("subtitle", "SubtitleText", {0.0f, 0.0f}, {760.0f, 48.0f}), "Subtitle"),
                         Node("usageGroup", "Usage", {0.0f, 120.0f}, {760.0f, 48.0f}),
                         Under(Text("usageLine", "UsageLine", {0.0f, 0.0f}, {760.0f, 48.0f}, kValueColour), "Usage"),
                         List("entryList", "Entries", {0.0f, -90.0f}, {760.0f, 300.0f})}};
}

WindowLayout TimedAction()
{
    // The action's line over the bar its seconds fill, low on the screen.
    LayoutField bar{"bar", LayoutWidget::Slider, "Bar", {0.0f, -170.0f}, {520.0f, 28.0f}};
    bar.tint = kListTint;
    bar.colour = ColorRGBA32(90, 190, 110, 255);
    return WindowLayout{"UI054TimedAction",
                        Runtime::ClassOf<TimedActionWindow>(),
                        {Plate("Panel", {0.0f, -150.0f}, {600.0f, 110.0f}),
                         Text("label", "Line", {0.0f, -125.0f}, {560.0f, 44.0f}), bar}};
}

WindowLayout Guide()
{
    // The dark mask over the screen, the info panel with its text and picture, the pointer group
    // (the hand, the highlight frame, the hole picture and the tap area), the pointer's label,
    // the speech bubble and the figure's anchor; the window shows the parts its guide step asks.
    LayoutField mask{"mask", LayoutWidget::Node, "Mask", {0.0f, 0.0f}, {960.0f, 540.0f}};
    LayoutField maskPlate{"maskGraphic", LayoutWidget::Image, "MaskPlate", {0.0f, 0.0f}, {960.0f, 540.0f}};
    maskPlate.tint = ColorRGBA32(0, 0, 0, 150);
    maskPlate.parent = "Mask";
    LayoutField picture{"infoPicture", LayoutWidget::Image, "InfoPicture", {0.0f, 40.0f}, {320.0f, 180.0f}};
    picture.tint = kListTint;
    picture.parent = "InfoPanel";
    LayoutField hand{"handPointer", LayoutWidget::Image, "Hand", {0.0f, 0.0f}, {64.0f, 64.0f}};
    hand.tint = ColorRGBA32(240, 220, 180, 255);
    hand.parent = "Pointer";
    LayoutField frame{"highlightFrame", LayoutWidget::Image, "Highlight", {0.0f, 0.0f}, {140.0f, 90.0f}};
    frame.tint = ColorRGBA32(255, 220, 90, 160);
    frame.parent = "Pointer";
    LayoutField hole{"hole", LayoutWidget::RawImage, "Hole", {0.0f, 0.0f}, {140.0f, 90.0f}};
    hole.tint = ColorRGBA32(255, 255, 255, 255);
    hole.parent = "Pointer";
    LayoutField tap{"clickArea", LayoutWidget::Button, "TapArea", {0.0f, 0.0f}, {140.0f, 90.0f}};
    tap.tint = ColorRGBA32(0, 0, 0, 0);
    tap.parent = "Pointer";
    LayoutField bubbleFrame{"bubbleFrame", LayoutWidget::Image, "BubbleFrame", {0.0f, 0.0f}, {360.0f, 110.0f}};
    bubbleFrame.tint = kPanelTint;
    bubbleFrame.parent = "Bubble";
    return WindowLayout{"UI056Guide",
                        Runtime::ClassOf<GuideWindow>(),
                        {mask, maskPlate, Node("infoPanel", "InfoPanel", {0.0f, 0.0f}, {420.0f, 320.0f}),
                         Under(Plate("InfoPlate", {0.0f, 0.0f}, {420.0f, 320.0f}), "InfoPanel"), picture,
                         Under(Text("infoText", "InfoText", {0.0f, -100.0f}, {380.0f, 80.0f}), "InfoPanel"),
                         LayoutField{"pointerGroup", LayoutWidget::Rect, "Pointer", {0.0f, 0.0f}, {140.0f, 90.0f}}, frame, hole, tap,
                         hand, Node("pointerLabel", "PointerLabel", {0.0f, 80.0f}, {200.0f, 40.0f}),
                         LayoutField{"bubble", LayoutWidget::Rect, "Bubble", {200.0f, 150.0f}, {360.0f, 110.0f}}, bubbleFrame,
                         Under(Text("bubbleText", "BubbleText", {0.0f, 0.0f}, {330.0f, 90.0f}), "Bubble"),
                         LayoutField{"modelParent", LayoutWidget::Rect, "Figure", {-330.0f, -150.0f}, {160.0f, 200.0f}}}};
}

WindowLayout TaskTracker()
{
    // The tracker on the left of the screen: its header, the tracked task's title, name and
    // description over a plate that flashes, the walk line with its dots; the scene panel under it
    // (its info line, the help button with its mark and the rewards button) and the counter button
    // at the top left, each bound to its handler. The
    // two instance-scene parts start hidden, as the open world has them until the window's
    // refresh shows them inside an instance scene.
    LayoutField flash{"flashGraphic", LayoutWidget::Image, "Flash", {0.0f, 0.0f}, {300.0f, 170.0f}};
    flash.tint = kPanelTint;
    flash.parent = "Tracker";
    LayoutField sceneButton{"sceneButtonImage", LayoutWidget::Button, "SceneButton", {0.0f, -40.0f}, {200.0f, 44.0f}};
    sceneButton.tint = kButtonTint;
    sceneButton.parent = "ScenePanel";
    sceneButton.valueCall = "OnClickSceneButton";
    // Extra C: the special map's rewards.
    LayoutField sceneAction{"extraC", LayoutWidget::Button, "ExtraC", {0.0f, -70.0f}, {280.0f, 20.0f}};
    sceneAction.tint = kButtonTint;
    sceneAction.parent = "ScenePanel";
    sceneAction.valueCall = "OnClickSceneAction";
    LayoutField counter{"counterButton", LayoutWidget::Button, "Counter", {-380.0f, 210.0f}, {180.0f, 60.0f}};
    counter.tint = kButtonTint;
    counter.hidden = true;
    counter.valueCall = "OnClickCounter";
    LayoutField scenePanel = Node("scenePanelRoot", "ScenePanel", {-320.0f, -110.0f}, {300.0f, 110.0f});
    scenePanel.hidden = true;
    LayoutField counterIcon{"counterIcon", LayoutWidget::Image, "CounterIcon", {-65.0f, 0.0f}, {36.0f, 36.0f}};
    counterIcon.tint = kTitleColour;
    counterIcon.parent = "Counter";
    return WindowLayout{
        "UI051TaskTracker",
        Runtime::ClassOf<TaskTrackerWindow>(),
        {Node("trackerRoot", "Tracker", {-320.0f, 40.0f}, {300.0f, 170.0f}), flash,
         Under(Text("headerText", "Header", {0.0f, 65.0f}, {280.0f, 34.0f}, kTitleColour, 24), "Tracker"),
         Under(Text("titleText", "Title", {0.0f, 30.0f}, {280.0f, 30.0f}, kValueColour, 22), "Tracker"),
         Under(Text("taskNameText", "TaskName", {0.0f, -2.0f}, {280.0f, 30.0f}, kLineColour, 22), "Tracker"),
         Under(Text("taskDescText", "TaskDesc", {0.0f, -40.0f}, {280.0f, 44.0f}, kLineColour, 18), "Tracker"),
         Under(Node("walkIndicator", "Walk", {0.0f, -72.0f}, {280.0f, 26.0f}), "Tracker"),
         Under(Text("walkLabel", "WalkLabel", {-20.0f, 0.0f}, {200.0f, 26.0f}, kLineColour, 18), "Walk"),
         Under(Text("dotsText", "Dots", {110.0f, 0.0f}, {50.0f, 26.0f}, kLineColour, 18), "Walk"),
         scenePanel,
         Under(Text("sceneInfoText", "SceneInfo", {0.0f, 20.0f}, {280.0f, 36.0f}, kLineColour, 20), "ScenePanel"),
         Under(Node("sceneButtonRoot", "SceneButtonRoot", {0.0f, 0.0f}, {300.0f, 110.0f}), "ScenePanel"), sceneButton,
         Under(Text("sceneButtonText", "SceneButtonText", {0.0f, 0.0f}, {190.0f, 40.0f}, kLineColour, 20), "SceneButton"),
         Under(Node("sceneButtonMark", "SceneButtonMark", {90.0f, 15.0f}, {14.0f, 14.0f}), "SceneButton"),
         Under(Node("extraA", "ExtraA", {0.0f, -70.0f}, {280.0f, 20.0f}), "ScenePanel"),
         Under(Node("extraB", "ExtraB", {0.0f, -70.0f}, {280.0f, 20.0f}), "ScenePanel"),
         sceneAction, counter, counterIcon,
         Under(Text("counterText", "CounterValue", {40.0f, 10.0f}, {100.0f, 28.0f}, kLineColour, 20), "Counter"),
         Under(Text("counterNameText", "CounterName", {40.0f, -14.0f}, {100.0f, 24.0f}, kValueColour, 16), "Counter")}};
}

WindowLayout Joystick()
{
    // The pad takes the touches over the whole screen and draws nothing; the base and the thumb
    // come up where a finger goes down.
    LayoutField pad{"padArea", LayoutWidget::Plate, "Pad", {0.0f, 0.0f}, {960.0f, 540.0f}};
    pad.tint = ColorRGBA32(0, 0, 0, 0);
    LayoutField base{"padBase", LayoutWidget::Image, "Base", {-330.0f, -140.0f}, {120.0f, 120.0f}};
    base.tint = ColorRGBA32(60, 70, 100, 200);
    LayoutField thumb{"thumb", LayoutWidget::Image, "Thumb", {-330.0f, -140.0f}, {50.0f, 50.0f}};
    thumb.tint = ColorRGBA32(200, 210, 240, 230);
    return WindowLayout{"UI049Joystick", Runtime::ClassOf<JoystickWindow>(), {pad, base, thumb}};
}

std::vector<std::pair<uint32_t, std::u16string>> TextRows()
{
    return {{TimedEntryWindow::kTitleText, u"Active effects"},
            {Window36::kAchievementTitleText, u"Achievements"},
            {Window59::kUsageText, u"Upgrade level {0} of {1}"},
            {TaskTrackerWindow::kHeaderText, u"Current task"},
            {L::kReachedLabelText, u"Reached"},
            {L::kTopicsLabelText, u"Topics"},
            {L::kCloseText, u"Close"},
            {L::kNoEffectsText, u"No effect is running"}};
}
} // namespace panellayouts

WindowLayout TimedEntryWindowLayout() { return panellayouts::TimedEntry(); }
WindowLayout AchievementWindowLayout() { return panellayouts::Achievement(); }
WindowLayout TopicBookWindowLayout() { return panellayouts::TopicBook(); }
WindowLayout SceneUpgradeWindowLayout() { return panellayouts::SceneUpgrade(); }
WindowLayout JoystickWindowLayout() { return panellayouts::Joystick(); }
WindowLayout TimedActionWindowLayout() { return panellayouts::TimedAction(); }
WindowLayout GuideWindowLayout() { return panellayouts::Guide(); }
WindowLayout TaskTrackerWindowLayout() { return panellayouts::TaskTracker(); }

std::vector<WindowLayout> PanelWindowLayouts()
{
    return {TimedEntryWindowLayout(), JoystickWindowLayout(),  TaskTrackerWindowLayout(), TimedActionWindowLayout(),
            GuideWindowLayout(),      TopicBookWindowLayout(), SceneUpgradeWindowLayout(), AchievementWindowLayout()};
}

std::vector<std::pair<uint32_t, std::u16string>> PanelWindowTextRows() { return panellayouts::TextRows(); }

void RegisterPanelWindowClasses()
{
    RegisterTimedEntryClasses();
    RegisterWindow36Classes();
    RegisterJoystickClasses();
    RegisterTimedActionWindowClasses();
    RegisterGuideWindowClasses();
    RegisterTaskTrackerWindowClasses();
    RegisterTopicBookWindowClasses();
    RegisterWindow59Classes();
}
