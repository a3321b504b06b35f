// Window 36 on the window bench from its layout, shown in achievement mode ([0]): its title
// (text 20513) and the count of reached achievements (none) drawn in the shipped font inside their
// labels, the widgets being the ones its prefab stores ("window-036-achievements.png"). Shown in
// task-slot mode ([1]): the two tabs' labels, the five slots' state names with the lock marks of
// the two slots past the three unlocked, the running slot's countdown, and in the second tab the
// milestone bar filled to 0.4667 (thresholds 5, 10 and 15 at 7), checked at key pixels within 2;
// written as "window-036.png" and "window-036-milestones.png". The list rows' widgets are laid out
// as plain rows and handed to the panel as its list items would be.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/AchievementRow.h"
#include "game/data/tables/ActivityTables.h"
#include "game/ui/UIMgr.h"
#include "game/features/achievements/views/AchievementPanel.h"
#include "game/features/achievements/views/IWindowPanel.h"
#include "game/features/achievements/views/Window36.h"
#include "game/features/activities/views/TaskSlotPanel.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TimeSpan.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
class AchievementWindowFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    // The bench is destroyed before the UI of window 36 is taken down, and the base fixture's own
    // destructor runs after both.
    ~AchievementWindowFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(Window36::kWindowId);
    }

    // A centred text row, 480 by 56 at font size 34, so the titles and counts differ only in name,
    // height and colour. The field is the name of the window's member that should hold the widget,
    // such as "titleText".
    static LayoutField Label(const char* field, const char* child, float y, ColorRGBA32 colour)
    {
        LayoutField row{field, LayoutWidget::Text, child, NuvraEngine::Vector2{0.0f, y}, NuvraEngine::Vector2{480.0f, 56.0f}};
        row.fontSize = 34;
        row.colour = colour;
        return row;
    }
};
} // namespace

TEST_F(AchievementWindowFrameGLESTest, TheAchievementModeShowsItsTitleAndTheReachedCount)
{
    // The classes are registered and the panel installed before the layout below asks for
    // ClassOf<Window36>() and before the window is opened.
    RegisterWindow36Classes();
    InstallAchievementPanel();
    // A fatal failure inside StartWith() returns only from StartWith(). Without this wrapper the
    // test would go on and use a bench that may not have started.
    ASSERT_NO_FATAL_FAILURE(StartWith(
        WindowLayout{"UI036Achievement",
                     Runtime::ClassOf<Window36>(),
                     {Label("titleText", "Title", 240.0f, ColorRGBA32(255, 220, 90, 255)),
                      LayoutField{"firstPage", LayoutWidget::Node, "FirstPage", NuvraEngine::Vector2{0.0f, -40.0f},
                                  NuvraEngine::Vector2{900.0f, 480.0f}},
                      Label("countText", "Count", 150.0f, ColorRGBA32(255, 255, 255, 255))}},
        {{Window36::kAchievementTitleText, u"Achievements"}}));
    // The argument list picks the mode: 0 is the achievement mode, kTaskSlotMode in the other test
    // the task slots.
    ASSERT_TRUE(bench->Open(Window36::kWindowId, {0}));
    Window36* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Window36::kWindowId, window));
    ASSERT_NE(window->titleText, nullptr) << "the prefab keeps the window's widgets";
    EXPECT_EQ(System::String::ToUtf8(window->titleText->get_text()), "Achievements");
    EXPECT_EQ(System::String::ToUtf8(window->countText->get_text()), "0");
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Title", "Count"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    std::string error;
    const std::string png = (std::filesystem::current_path() / "window-036-achievements.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}

namespace
{
// The three tints lie far apart, so a pixel compared within a small tolerance matches one of them
// at most.
const ColorRGBA32 kTaskLockTint(210, 40, 40, 255);
const ColorRGBA32 kTaskBarBack(60, 60, 60, 255);
const ColorRGBA32 kTaskBarFill(80, 220, 90, 255);
// Slot i is centred at (-330, 120 - 70 * i) inside the first page, and the page itself sits at y
// -40. Slot 4 is thus at -160 in the page and at -200 in the window. Pixel checks have to add the
// page's offset, the layout rows must not.
constexpr float kTaskSlotX = -330.0f;
constexpr float kTaskSlotTop = 120.0f;
constexpr float kTaskSlotStep = 70.0f;
constexpr float kTaskLockX = -90.0f;
constexpr float kTaskPageY = -40.0f;
constexpr float kTaskBarX = 150.0f;
constexpr float kTaskBarY = -150.0f;
constexpr float kTaskBarWidth = 400.0f;

// A row that is bound to no member of the window (its field name is null), to be found by its
// child name under the given parent. The values are positional, so a new member in the middle of
// LayoutField would shift the ones after it.
LayoutField SlotFrameRow(const char* child, LayoutWidget kind, float x, float y, float w, float h, const char* parent)
{
    return LayoutField{nullptr, kind, child, NuvraEngine::Vector2{x, y}, NuvraEngine::Vector2{w, h}, {}, 26,
                       ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255), 40.0f, 6, nullptr, {},
                       nullptr, parent};
}

// Follows the path one name per level. Once a name is not found the position stays null through
// the remaining names, so a wrong path gives null and not a crash. The starting object itself must
// not be null.
NuvraEngine::GameObject* TaskChild(NuvraEngine::GameObject* from, std::initializer_list<const char*> path)
{
    NuvraEngine::Transform* at = from->get_transform();
    for (const char* name : path)
    {
        at = at != nullptr ? at->Find(System::String::NewUtf8(name)) : nullptr;
    }
    return at != nullptr ? at->get_gameObject() : nullptr;
}

// Frame pixels of window points, measured on a drawn label of known window centre and width (the
// canvas scales the window to the frame).
struct TaskFramePixels
{
    // The label's centre in frame pixels; windowX and windowY hold the same point in window units,
    // and scale is pixels per window unit. X() and Y() are meaningful only after Measure() has
    // returned true.
    float x = 0;
    float y = 0;
    float scale = 1;
    float windowX = 0;
    float windowY = 0;

    // Returns false and leaves the fields as they were when the label has no rectangle. The width
    // is the label's width in window units and must not be 0: a label 170 wide that covers 340
    // pixels gives a scale of 2.
    bool Measure(const WindowBench& bench, const char* label, float centreX, float centreY, float width)
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!bench.LabelRect(label, x0, y0, x1, y1))
            return false;
        scale = static_cast<float>(x1 - x0) / width;
        // Divided as a float, so a rectangle with an odd sum keeps its half pixel.
        x = (x0 + x1) / 2.0f;
        y = (y0 + y1) / 2.0f;
        windowX = centreX;
        windowY = centreY;
        return true;
    }
    // With scale 2 and the label's centre at pixel 300 for window x -310, window x -420 gives 300
    // + (-110) * 2 = 80. The fraction is cut off.
    int X(float at) const { return static_cast<int>(x + (at - windowX) * scale); }
    // No sign change: the rows of the label's rectangle must grow in the same direction as the
    // window's y.
    int Y(float at) const { return static_cast<int>(y + (at - windowY) * scale); }
};

// A chosen task of 0 makes a free slot. With a chosen task, an end time ahead of the server's
// clock makes it running and one in the past makes it done, hence 125.5 and -60 seconds in the
// test.
TaskSlotRecord TaskFrameSlot(uint8_t chosen, double secondsLeft)
{
    TaskSlotRecord record{};
    record.chosenTask = chosen;
    record.offers = System::ArrayOf<TaskOffer>::New(TaskSlotRecord::kOfferCount);
    for (int32_t i = 0; i < TaskSlotRecord::kOfferCount; ++i)
        record.offers->At(i) = TaskOffer{3, 0, 2, static_cast<uint8_t>(10 + i), 0};
    // Counted from the server's clock as DataMgr gives it, not from the machine's clock, so the
    // time left does not depend on the date the test runs.
    record.endTime = DataMgr::get_Instance()->GetServerNow().Add(System::TimeSpan::FromSeconds(secondsLeft));
    return record;
}
} // namespace

TEST_F(AchievementWindowFrameGLESTest, TheTaskSlotModeShowsItsTabsSlotsLocksCountdownAndMilestoneBar)
{
    RegisterWindow36Classes();
    InstallAchievementPanel();
    InstallTaskSlotPanel();
    WindowLayout layout{"UI036Achievement",
                        Runtime::ClassOf<Window36>(),
                        {Label("titleText", "Title", 260.0f, ColorRGBA32(255, 220, 90, 255)),
                         LayoutField{"firstPage", LayoutWidget::Node, "FirstPage", NuvraEngine::Vector2{0.0f, kTaskPageY},
                                     NuvraEngine::Vector2{900.0f, 480.0f}},
                         Label("countText", "Count", 190.0f, ColorRGBA32(255, 255, 255, 255)),
                         SlotFrameRow("TabFirstLabel", LayoutWidget::Text, -200.0f, 215.0f, 240.0f, 50.0f, ""),
                         SlotFrameRow("TabSecondLabel", LayoutWidget::Text, 200.0f, 215.0f, 240.0f, 50.0f, "")}};
    // Each slot is a small tree: the slot, the item in it, then the state text and the lock mark
    // in the item. Parents are added before their children, and since the item sits at (0, 0), the
    // lock's offset counts from the slot's centre.
    for (int32_t i = 0; i < TaskSlotPanel::kSlotCount; ++i)
    {
        const std::string slot = "Slot" + std::to_string(i);
        layout.fields.push_back(SlotFrameRow(slot.c_str(), LayoutWidget::Node, kTaskSlotX, kTaskSlotTop - kTaskSlotStep * i, 220.0f, 60.0f,
                                    "FirstPage"));
        layout.fields.push_back(SlotFrameRow(TaskSlotPanel::kSlotItemName, LayoutWidget::Node, 0.0f, 0.0f, 220.0f, 60.0f,
                                    slot.c_str()));
        layout.fields.push_back(
            SlotFrameRow("State", LayoutWidget::Text, 20.0f, 0.0f, 170.0f, 56.0f, TaskSlotPanel::kSlotItemName));
        LayoutField lock = SlotFrameRow("Lock", LayoutWidget::Image, kTaskLockX, 0.0f, 30.0f, 30.0f, TaskSlotPanel::kSlotItemName);
        lock.tint = kTaskLockTint;
        layout.fields.push_back(lock);
    }
    layout.fields.push_back(SlotFrameRow("Row0", LayoutWidget::Node, 150.0f, 60.0f, 300.0f, 60.0f, "FirstPage"));
    layout.fields.push_back(SlotFrameRow(TaskSlotPanel::kRowItemName, LayoutWidget::Node, 0.0f, 0.0f, 300.0f, 60.0f, "Row0"));
    layout.fields.push_back(SlotFrameRow("Time", LayoutWidget::Text, 0.0f, 0.0f, 300.0f, 56.0f, TaskSlotPanel::kRowItemName));
    layout.fields.push_back(
        SlotFrameRow(TaskSlotPanel::kProgressBarName, LayoutWidget::Node, kTaskBarX, kTaskBarY, kTaskBarWidth, 24.0f, "FirstPage"));
    LayoutField back = SlotFrameRow("MilestoneBack", LayoutWidget::Image, 0.0f, 0.0f, kTaskBarWidth, 24.0f, TaskSlotPanel::kProgressBarName);
    back.tint = kTaskBarBack;
    LayoutField fill = SlotFrameRow("MilestoneFill", LayoutWidget::Image, 0.0f, 0.0f, kTaskBarWidth, 24.0f, TaskSlotPanel::kProgressBarName);
    fill.tint = kTaskBarFill;
    // The back goes in ahead of the fill. Both cover the same place, so the fill has to be drawn
    // later to be seen.
    layout.fields.push_back(back);
    layout.fields.push_back(fill);
    // The time text is only "{0}", so the label holds the bare countdown and can be compared with
    // "02:05".
    ASSERT_NO_FATAL_FAILURE(StartWith(layout, {{TaskSlotPanel::kFirstTabText, u"My tasks"},
                                               {TaskSlotPanel::kSecondTabText, u"Helping"},
                                               {TaskSlotPanel::kStateTexts[0], u"Locked"},
                                               {TaskSlotPanel::kStateTexts[1], u"Free"},
                                               {TaskSlotPanel::kStateTexts[2], u"Working"},
                                               {TaskSlotPanel::kStateTexts[3], u"Done"},
                                               {TaskSlotPanel::kTimeText, u"{0}"}}));
    ASSERT_TRUE(bench->Open(Window36::kWindowId, {Window36::kTaskSlotMode}));
    Window36* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Window36::kWindowId, window));
    // The cast gives null if the window opened with another panel, which ends the test before
    // anything is called on it.
    auto* panel = dynamic_cast<TaskSlotPanel*>(window->GetCurrentPanel());
    ASSERT_NE(panel, nullptr);
    NuvraEngine::GameObject* root = window->get_gameObject();
    NuvraEngine::GameObject* page = window->firstPage;
    ASSERT_NE(page, nullptr);
    // The tab strip and the bar as the prefab's rows hold them (the layout writes no tab array).
    if (window->tabButtons == nullptr || window->tabButtons->GetLength() < 2)
        window->tabButtons = System::ArrayOf<WindowTabButton>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        NuvraEngine::GameObject* label = TaskChild(root, {i == 0 ? "TabFirstLabel" : "TabSecondLabel"});
        ASSERT_NE(label, nullptr);
        // Bound after Open(), so the tab texts reach these labels only through the panel calls
        // further down.
        window->tabButtons->At(i).label = label->GetComponent<NuvraEngine::UI::Text>();
    }
    NuvraEngine::GameObject* bar = TaskChild(page, {TaskSlotPanel::kProgressBarName});
    ASSERT_NE(bar, nullptr);
    auto* fillRect = static_cast<NuvraEngine::RectTransform*>(TaskChild(bar, {"MilestoneFill"})->get_transform());
    // The slider sizes the fill through its anchors, and the size delta is added on top. With 0
    // the fill is exactly the slider's share: 0.4667 of 400 is about 187 units. The 400 from the
    // layout would make it about 587.
    fillRect->set_sizeDelta(NuvraEngine::Vector2{0.0f, 0.0f});
    fillRect->set_anchoredPosition(NuvraEngine::Vector2{0.0f, 0.0f});
    auto* slider = bar->AddComponent<NuvraEngine::UI::Slider>();
    slider->set_fillRect(fillRect);

    // Three slots unlocked: running (two minutes and five seconds left), free, done; two locked.
    panel->OnSlotCounter(3, 5);
    auto* records = System::ArrayOf<TaskSlotRecord>::New(TaskSlotPanel::kSlotCount);
    records->At(0) = TaskFrameSlot(2, 125.5);
    records->At(1) = TaskFrameSlot(0, 0);
    records->At(2) = TaskFrameSlot(1, -60);
    // Slots 3 and 4 get the same record as the free slot 1. Only the unlocked count of 3 makes
    // them locked.
    records->At(3) = TaskFrameSlot(0, 0);
    records->At(4) = TaskFrameSlot(0, 0);
    panel->OnSlots(records);
    panel->Refresh();
    // The rows are plain objects and not items of a scrolling list, so nothing asks the panel to
    // fill them; the test does it for each slot, after the records are in.
    for (int32_t i = 0; i < TaskSlotPanel::kSlotCount; ++i)
    {
        NuvraEngine::GameObject* item = TaskChild(page, {("Slot" + std::to_string(i)).c_str(), TaskSlotPanel::kSlotItemName});
        ASSERT_NE(item, nullptr);
        // Only the parts this layout has are set: the root, the state text and the lock mark.
        PanelListItemView view;
        view.root = item;
        view.textA = TaskChild(item, {"State"})->GetComponent<NuvraEngine::UI::Text>();
        view.objectM = TaskChild(item, {"Lock"});
        panel->FillItem(i, view);
    }
    // The running slot's chosen task (row 1) carries its countdown.
    NuvraEngine::GameObject* rowItem = TaskChild(page, {"Row0", TaskSlotPanel::kRowItemName});
    ASSERT_NE(rowItem, nullptr);
    PanelListItemView row;
    row.root = rowItem;
    row.textL = TaskChild(rowItem, {"Time"})->GetComponent<NuvraEngine::UI::Text>();
    // Index 1 because the chosen task counts from 1: slot 0 chose task 2, which is the second row.
    // 0 is left to mean no task.
    panel->FillItem(1, row);
    panel->Tick();
    const std::string countdown = System::String::ToUtf8(row.textL->get_text());
    // 125.5 seconds read as 02:05 during the first half second and as 02:04 during the next full
    // one, so a slow run of up to about 1.5 seconds still passes.
    EXPECT_TRUE(countdown == "02:05" || countdown == "02:04") << countdown;

    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"TabFirstLabel", "TabSecondLabel", "Slot0/SlotItem/State", "Slot1/SlotItem/State",
                              "Slot2/SlotItem/State", "Slot3/SlotItem/State", "Slot4/SlotItem/State", "Time"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    const uint8_t lock[3] = {kTaskLockTint.r, kTaskLockTint.g, kTaskLockTint.b};
    // Measured once and used again for the milestone bar in the second tab, since the window keeps
    // its place and scale in the frame.
    TaskFramePixels pixels;
    // The state text of slot 0 stands at (slot x + 20, page y + top), 170 wide.
    ASSERT_TRUE(pixels.Measure(*bench, "Slot0/SlotItem/State", kTaskSlotX + 20.0f, kTaskPageY + kTaskSlotTop, 170.0f));
    for (int32_t i = 0; i < TaskSlotPanel::kSlotCount; ++i)
    {
        // The centre of the lock mark: x is -330 - 90 = -420, and y is 80 - 70 * i, so -130 for
        // slot 3 and -200 for slot 4.
        const int x = pixels.X(kTaskSlotX + kTaskLockX);
        const int y = pixels.Y(kTaskPageY + kTaskSlotTop - kTaskSlotStep * i);
        // Checked both ways: slots 3 and 4 must show the tint, and slots 0 to 2 must not, so marks
        // shown on every slot fail too.
        EXPECT_EQ(bench->Near(x, y, lock), i >= 3) << "slot " << i << ": a lock mark exactly on the locked slots";
    }
    std::string error;
    // Written before the second tab is selected, because the next draw replaces this picture.
    ASSERT_TRUE(bench->WritePng((std::filesystem::current_path() / "window-036.png").string(), error)) << error;

    // The second tab: the milestone bar at 7 of thresholds 5, 10 and 15 stands at 0.4667.
    auto* rows = System::ArrayOf<AchievementRow>::New(3);
    auto* ids = System::ArrayOf<uint16_t>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        rows->At(i).id = static_cast<uint16_t>(601 + i);
        // Thresholds 5, 10 and 15 for ids 601 to 603.
        rows->At(i).value1 = static_cast<uint32_t>(5 * (i + 1));
        rows->At(i).mode = 1;
        ids->At(i) = rows->At(i).id;
    }
    // Stored before RebuildMilestones(), which is handed only the ids and needs the rows for their
    // thresholds.
    ActivityTables::get_Instance()->StoreAchievementRows(rows);
    panel->RebuildMilestones(ids);
    panel->SelectTab(true);
    // The count 7 against the last threshold gives 7 / 15 = 0.4667.
    panel->OnActionCounter(7, 10);
    // Fatal, because the pixel checks below are placed around this value and would say nothing
    // useful with another one.
    ASSERT_NEAR(slider->get_value(), 0.4667f, 1e-3f);
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    const uint8_t filled[3] = {kTaskBarFill.r, kTaskBarFill.g, kTaskBarFill.b};
    const uint8_t empty[3] = {kTaskBarBack.r, kTaskBarBack.g, kTaskBarBack.b};
    const float left = kTaskBarX - kTaskBarWidth / 2;
    const int y = pixels.Y(kTaskPageY + kTaskBarY);
    // The bar runs from x -50 to 350 and the fill ends near 136.7. The points at 0.44 (x 126) and
    // 0.49 (x 146) close in on that end from both sides, while 0.02 and 0.98 check the two ends of
    // the bar.
    for (const auto& [fraction, isFilled] : {std::pair{0.02f, true}, std::pair{0.44f, true}, std::pair{0.49f, false},
                                             std::pair{0.98f, false}})
        EXPECT_TRUE(bench->Near(pixels.X(left + kTaskBarWidth * fraction), y, isFilled ? filled : empty)) << fraction;
    EXPECT_TRUE(bench->ExpectTextIn("Count")) << "the daily count, 7";
    ASSERT_TRUE(bench->WritePng((std::filesystem::current_path() / "window-036-milestones.png").string(), error))
        << error;
    // The window's object is destroyed while the bench still exists; the fixture's destructor
    // takes down the rest.
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}
