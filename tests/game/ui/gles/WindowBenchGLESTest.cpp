// The window bench on the game's UI root at 1136 x 640: its own list window (200 text lines
// from the text table the bench wrote and loaded) opened by id against the loopback server,
// dragged up by scripted touches through the touch input module, drawn through the OpenGL ES
// device and written as "loop-list.png"; the title and the lines at known rows are found by the
// pixels of their text colour inside their rectangles; a request the client sends reaches the
// bench's server and decodes by the record codec. Windows 14 and 108 opened on the bench from
// their layouts show their labels.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassOf.h"
#include "game/data/tables/MapRow.h"
#include "game/data/records/StageRow.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/common/views/ItemCellView.h"
#include "engine/ui/Button.h"
#include "game/features/crafting/views/ItemAdvanceWindow.h"
#include "game/features/achievements/views/Window36.h"
#include "game/features/challenges/views/StageDetailWindow.h"
#include "game/features/challenges/views/StageMapWindow.h"
#include "game/features/boards/BoardListMgr.h"
#include "game/features/boards/views/RewardPreviewWindow.h"
#include "game/features/levelnotice/views/LevelNoticeWindow.h"
#include "game/features/overlay/views/OverlayWindow.h"
#include "game/features/eventchains/views/Window60.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/ui/ActorBarElement.h"
#include "game/data/records/ActorInfo.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/HeadLabel.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "game/features/minimap/AreaMapLayout.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/features/minimap/WaypointMgr.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/playercard/PlayerCardMgr.h"
#include "game/features/playercard/views/PlayerCardWindow.h"
#include "game/features/profile/views/PlayerInfoWindow.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "game/features/activitypage/views/Window79.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/DrawnGameSprites.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/frames/FrameWriter.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/ui/UIUtil.h"
#include "tools/windows/ActivityPageLayouts.h"
#include "tools/windows/EventTaskLayouts.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "game/features/tasks/views/EventTaskWindow.h"
#include "game/ui/TaskRowView.h"
#include "tools/windows/BenchWindows.h"
#include "tools/windows/CellWindowLayouts.h"
#include "game/features/activities/views/Window48.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "tools/windows/MapWindowLayouts.h"
#include "tools/tables/FixedRowTableFiles.h"
#include "game/features/worldmap/WorldMapMgr.h"
#include "game/features/minimap/views/WaypointItem.h"
#include "engine/ui/Button.h"
#include "tools/windows/PlayerCardLayouts.h"
#include "tools/windows/StageWindowLayouts.h"
#include "tools/windows/TimedGiftLayouts.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/gifts/views/TimedGiftWindow.h"
#include "game/features/common/views/ItemCellView.h"
#include "tools/windows/UnitWindowLayouts.h"
#include "tools/windows/WindowLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
using Bench = BenchListLayout;

// The card's action captions as the demo's text table has them (kinds 1 to 7 of the general card).
const std::vector<std::pair<uint32_t, std::u16string>> kCardCaptionRows = {
    {20967, u"Add friend"}, {20968, u"Whisper"},         {20969, u"Details"}, {20970, u"Block"},
    {20681, u"Party invite"}, {20972, u"Guild invite"}, {21262, u"Duel"}};

class WindowBenchGLESTest : public WindowBenchFrameFixture
{
protected:
    WindowBenchGLESTest() : WindowBenchFrameFixture(Bench::kWindowId) {}

    // The pooled line showing `line` (null when none does).
    static NuvraEngine::GameObject* RowOf(LoopScrollList* list, int32_t line)
    {
        for (int32_t i = 0; i < list->GetRowCount(); ++i)
        {
            NuvraEngine::GameObject* row = list->GetRow(i);
            auto* item = row->GetComponent<BenchListLine>();
            if (row->get_activeSelf() && item != nullptr && item->GetShownLine() == line)
                return row;
        }
        return nullptr;
    }
    static std::string TextOf(NuvraEngine::GameObject* row)
    {
        return System::String::ToUtf8(row->GetComponent<NuvraEngine::UI::Text>()->get_text());
    }

};
} // namespace

TEST_F(WindowBenchGLESTest, TheListWindowOpensByIdScrollsUnderADragAndShowsItsLines)
{
    std::string error;
    ASSERT_TRUE(bench->Start(WindowBench::OwnFixtures(), error)) << error;
    ASSERT_TRUE(bench->Open(Bench::kWindowId));
    EXPECT_EQ(bench->Reports(), std::vector<std::string>{"window 199 shown"});
    BenchListWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Bench::kWindowId, window));
    LoopScrollList* list = window->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetLineCount(), Bench::kLineCount);
    EXPECT_EQ(System::String::ToUtf8(window->GetTitle()->get_text()), "Bench List");
    ASSERT_NE(RowOf(list, 0), nullptr);
    EXPECT_EQ(TextOf(RowOf(list, 0)), "Line 1");

    // Dragged up by a finger over the list (window points: the list's centre sits at (568, 355)),
    // the content scrolls towards later lines and the pool follows it.
    bench->Drag(568.0f, 560.0f, 568.0f, 180.0f, 12);
    bench->Frames(30);
    const int32_t first = list->GetFirstVisibleLine();
    EXPECT_GE(first, 3);
    EXPECT_LT(list->GetScrollOffset(), -2.0f * Bench::kLineHeight);
    EXPECT_FLOAT_EQ(list->GetBoundary(), -float(list->GetFirstLine()) * list->GetCellSize());

    ASSERT_TRUE(bench->Draw());
    std::string where;
    EXPECT_TRUE(bench->ExpectTextIn("Title")) << "title pixels " << bench->TextPixelsIn("Title");
    // The first visible line and the three after it show their texts in the line colour.
    for (int32_t line = first; line < first + 4; ++line)
    {
        NuvraEngine::GameObject* row = RowOf(list, line);
        ASSERT_NE(row, nullptr) << "line " << line;
        EXPECT_EQ(TextOf(row), "Line " + std::to_string(line + 1));
        const std::string name = System::String::ToUtf8(row->get_name());
        EXPECT_TRUE(bench->ExpectTextIn(name.c_str())) << "line " << line << " pixels " << bench->TextPixelsIn(name.c_str());
    }
    // No label of that name: no rectangle.
    EXPECT_EQ(bench->TextPixelsIn("NoSuchLabel"), -1);

    // A request the client sends reaches the bench's server and decodes as the record it was.
    PacketCodec::WriteObject(WindowEvent{Bench::kWindowId, WindowEventKind::Shown, 0});
    NetClient::Send(15, 4, false);
    const auto requests = bench->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].group, 15);
    EXPECT_EQ(requests[0].subtype, 4);
    WindowEvent sent{};
    ASSERT_TRUE(WindowBench::Decode(requests[0], sent));
    EXPECT_EQ(sent.windowId, Bench::kWindowId);
    EXPECT_EQ(sent.kind, WindowEventKind::Shown);
    LoopbackGameServer::ReceivedFrame longer = requests[0];
    longer.body.push_back(9);
    EXPECT_FALSE(WindowBench::Decode(longer, sent)) << "a byte left after the record";

    const std::string png = (std::filesystem::current_path() / "loop-list.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(png));
}

// A layout arrives from a later window's table: one whose name holds no id, that names no class
// or a field its class lacks, or whose toggle calls a method the class lacks (or a button one its
// companion lacks) is refused with the reason before anything is written.
TEST_F(WindowBenchGLESTest, ALayoutTheWindowCannotTakeIsRefusedWithItsReason)
{
    struct Case
    {
        const char* what;
        WindowLayout layout;
        std::string reason;
    };
    WindowLayout noId = BenchListWindowLayout();
    noId.windowName = "UIxyzBench";
    WindowLayout noClass = BenchListWindowLayout();
    noClass.windowClass = nullptr;
    WindowLayout noField = BenchListWindowLayout();
    noField.fields[1].field = "lines";
    WindowLayout noParent = BenchListWindowLayout();
    noParent.fields[0].parent = noParent.fields[1].child;
    WindowLayout noCall = BenchListWindowLayout();
    LayoutField toggle{nullptr, LayoutWidget::Toggle, "Switch", {0.0f, 0.0f}, {40.0f, 40.0f}};
    toggle.valueCall = "NoSuchHandler";
    noCall.fields.push_back(toggle);
    WindowLayout noCompanionCall = BenchListWindowLayout();
    LayoutField press{nullptr, LayoutWidget::Button, "Press", {0.0f, 0.0f}, {40.0f, 40.0f}};
    press.companion = Runtime::ClassOf<LoopScrollList>();
    press.valueCall = "Press";
    press.callsCompanion = true;
    noCompanionCall.fields.push_back(press);
    const Case cases[] = {
        {"no id", noId, "layout \"UIxyzBench\": the window name holds no id in its characters 2 to 4"},
        {"no class", noClass, "layout \"UI199BenchList\" names no window class"},
        {"no field", noField, "layout \"UI199BenchList\": its window class has no field \"lines\""},
        {"parent made later", noParent,
         "layout \"UI199BenchList\": the row \"" + noParent.fields[0].child + "\" goes under \"" +
             noParent.fields[1].child + "\", which no earlier row makes"},
        {"no method", noCall, "layout \"UI199BenchList\": the control \"Switch\" calls \"NoSuchHandler\", which its window class lacks"},
        {"no method of the companion", noCompanionCall,
         "layout \"UI199BenchList\": the control \"Press\" calls \"Press\", which its companion lacks"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_TRUE(BuildWindowLayoutBundle("bench", {BenchListWindowLayout(), c.layout}, BenchSpriteSpecs(), error).empty())
            << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
    std::string error;
    EXPECT_TRUE(CheckLayout(BenchListWindowLayout(), error)) << error;
    EXPECT_EQ(WindowLayoutId(BenchListWindowLayout()), Bench::kWindowId);
}

// A cells row fills an array field as the window reads it, through the stored bundle: window 10's
// five fly targets are its cells' transforms, in order and apart; window 50's three rows are
// records whose parts are the cells' own widgets (its first row shows the board's first row in
// its name), and its six detail slots come in a grid of three columns; window 60's team strip
// holds records of a value type; window 25's mode texts lie under their modes' cells. A cells row
// the prefab cannot keep is refused with its reason.
TEST_F(WindowBenchGLESTest, ACellsRowFillsItsArrayFieldWithOneElementACell)
{
    RegisterCellWindowClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    for (WindowLayout& layout : CellWindowLayouts())
        fixtures.layouts.push_back(std::move(layout));
    for (UISpriteSpec& sprite : CellWindowSpriteSpecs())
        fixtures.sprites.push_back(std::move(sprite));
    for (const auto& row : CellWindowTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;

    ASSERT_TRUE(bench->Open(LevelNoticeWindow::kWindowId));
    LevelNoticeWindow* notice = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(LevelNoticeWindow::kWindowId, notice));
    ASSERT_NE(notice->flyTargets, nullptr);
    ASSERT_EQ(notice->flyTargets->GetLength(), LevelNoticeWindow::kFlyTargetCount);
    for (int32_t i = 0; i < LevelNoticeWindow::kFlyTargetCount; ++i)
    {
        NuvraEngine::Transform* target = notice->flyTargets->At(i);
        ASSERT_NE(target, nullptr) << i;
        EXPECT_EQ(System::String::ToUtf8(target->get_gameObject()->get_name()), "FlyTarget" + std::to_string(i));
        if (i > 0)
        {
            EXPECT_GT(target->get_localPosition().x, notice->flyTargets->At(i - 1)->get_localPosition().x) << "a row, left to right";
        }
    }

    // A behaviour beside a widget whose field holds a game object: the field gets the object.
    ASSERT_TRUE(bench->Open(OverlayWindow::kWindowId));
    OverlayWindow* overlay = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(OverlayWindow::kWindowId, overlay));
    ASSERT_NE(overlay->barPrefab, nullptr);
    EXPECT_NE(overlay->barPrefab->GetComponent<ActorBarElement>(), nullptr);
    EXPECT_FALSE(overlay->barPrefab->get_activeSelf()) << "the window hides its template";

    StoreRewardPreviewDemoRows();
    ASSERT_TRUE(bench->Open(RewardPreviewWindow::kWindowId, {0}));
    RewardPreviewWindow* preview = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(RewardPreviewWindow::kWindowId, preview));
    ASSERT_NE(preview->rows, nullptr);
    ASSERT_EQ(preview->rows->GetLength(), RewardPreviewWindow::kRowCount);
    for (int32_t i = 0; i < RewardPreviewWindow::kRowCount; ++i)
    {
        RewardPreviewRow* row = preview->rows->At(i);
        ASSERT_NE(row, nullptr) << i;
        ASSERT_NE(row->name, nullptr) << i;
        ASSERT_NE(row->root, nullptr) << i;
        EXPECT_EQ(row->root->get_parent()->get_gameObject()->get_name()->ToUtf8(), "Row" + std::to_string(i));
        EXPECT_NE(row->placeholder, nullptr);
        EXPECT_NE(row->multiGroup, nullptr);
        // Each row's array of slot records, each slot's widgets under its own node of the group.
        ASSERT_NE(row->groupSlots, nullptr) << i;
        ASSERT_EQ(row->groupSlots->GetLength(), BoardRowB::kEntryCount) << i;
        for (int32_t j = 0; j < BoardRowB::kEntryCount; ++j)
        {
            RewardPreviewSlot* slot = row->groupSlots->At(j);
            ASSERT_NE(slot, nullptr) << i << " " << j;
            ASSERT_NE(slot->icon, nullptr);
            ASSERT_NE(slot->name, nullptr);
            ASSERT_NE(slot->count, nullptr);
            NuvraEngine::Transform* own = slot->icon->get_transform()->get_parent();
            EXPECT_EQ(System::String::ToUtf8(own->get_gameObject()->get_name()), "GroupSlot" + std::to_string(j));
            EXPECT_EQ(slot->name->get_transform()->get_parent(), own);
            EXPECT_EQ(slot->count->get_transform()->get_parent(), own);
            EXPECT_EQ(own->get_parent(), row->multiGroup->get_transform()) << "in its own row's group";
        }
        if (i > 0)
        {
            EXPECT_LT(row->root->get_parent()->get_localPosition().y, preview->rows->At(i - 1)->root->get_parent()->get_localPosition().y)
                << "one column, top to bottom";
        }
    }
    EXPECT_EQ(System::String::ToUtf8(preview->rows->At(0)->name->get_text()), "First place");
    EXPECT_NE(preview->rows->At(0)->name, preview->rows->At(1)->name) << "each row its own widgets";
    ASSERT_NE(preview->detailSlots, nullptr);
    ASSERT_EQ(preview->detailSlots->GetLength(), RewardPreviewWindow::kDetailSlotCount);
    const auto slotAt = [preview](int32_t i) { return preview->detailSlots->At(i)->icon->get_transform()->get_parent()->get_localPosition(); };
    EXPECT_FLOAT_EQ(slotAt(3).x, slotAt(0).x) << "the fourth slot starts the second line";
    EXPECT_LT(slotAt(3).y, slotAt(0).y);
    EXPECT_GT(slotAt(2).x, slotAt(1).x);

    // Records of a value type: window 60's team strip, each place's background (the cell) with its
    // icon, frame and empty mark under it.
    ASSERT_TRUE(bench->Open(Window60::kWindowId, {1}));
    Window60* chains = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Window60::kWindowId, chains));
    ASSERT_NE(chains->teamStrip, nullptr);
    ASSERT_EQ(chains->teamStrip->GetLength(), PlayerDataMgr::kFormationSize);
    for (int32_t i = 0; i < PlayerDataMgr::kFormationSize; ++i)
    {
        const Window60TeamSlot& slot = chains->teamStrip->At(i);
        ASSERT_NE(slot.background, nullptr) << i;
        ASSERT_NE(slot.icon, nullptr) << i;
        ASSERT_NE(slot.frame, nullptr) << i;
        EXPECT_NE(slot.empty, nullptr) << i;
        EXPECT_EQ(System::String::ToUtf8(slot.background->get_gameObject()->get_name()), "Place" + std::to_string(i));
        EXPECT_EQ(slot.icon->get_transform()->get_parent(), slot.background->get_transform()) << "the part under its own cell";
    }
    // A cells row under another: window 25's mode texts, each under its mode's panel.
    ASSERT_TRUE(bench->Open(UnitRefineWindow::kWindowId, {0}));
    UnitRefineWindow* refine = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(UnitRefineWindow::kWindowId, refine));
    ASSERT_NE(refine->modePanels, nullptr);
    ASSERT_NE(refine->modeTexts, nullptr);
    ASSERT_EQ(refine->modeTexts->GetLength(), UnitRefineWindow::kModeCount);
    for (int32_t i = 0; i < UnitRefineWindow::kModeCount; ++i)
        EXPECT_EQ(refine->modeTexts->At(i)->get_transform()->get_parent(), refine->modePanels->At(i)->get_transform()) << i;
    // A sprites row: window 48's button sprites, the set's own, in the row's order.
    ASSERT_TRUE(bench->Open(Window48::kWindowId, {0}));
    Window48* events = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Window48::kWindowId, events));
    ASSERT_NE(events->buttonSprites, nullptr);
    ASSERT_EQ(events->buttonSprites->GetLength(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        ASSERT_NE(events->buttonSprites->At(i), nullptr) << i;
        EXPECT_EQ(System::String::ToUtf8(events->buttonSprites->At(i)->get_name()), CellWindowLayout::kEventButtonSprites[i]);
    }

    struct Case
    {
        const char* what;
        WindowLayout layout;
        std::string reason;
    };
    WindowLayout noArray = LevelNoticeWindowLayout();
    LayoutField levels{"levelText", LayoutWidget::Text, "Levels", {0.0f, 0.0f}, {40.0f, 40.0f}};
    levels.cellCount = 2;
    noArray.fields.push_back(levels);
    WindowLayout notStored = OverlayWindowLayout();
    LayoutField anchors{"anchors", LayoutWidget::Rect, "Anchor", {0.0f, 0.0f}, {10.0f, 10.0f}};
    anchors.cellCount = 5;
    notStored.fields.push_back(anchors);
    WindowLayout noMember = RewardPreviewWindowLayout();
    for (LayoutField& row : noMember.fields)
        if (row.cellCount > 0 && !row.cellParts.empty())
            row.cellParts[0].field = "label";
    WindowLayout noSprites = TimedEventWindowLayout();
    LayoutField looks{"title", LayoutWidget::Sprites, "Looks", {0.0f, 0.0f}, {0.0f, 0.0f}};
    looks.spriteNames = {CellWindowLayout::kEventButtonSprites[0]};
    noSprites.fields.push_back(looks);
    const Case cases[] = {
        {"no array", noArray, "layout \"UI010LevelNotice\": the cells \"Levels\" fill \"levelText\", which holds no array"},
        {"not stored", notStored, "layout \"UI008Overlay\": the cells \"Anchor\" fill \"anchors\", which the prefab does not store"},
        {"no member", noMember, "layout \"UI050RewardPreview\": the cells \"Row\": their record RewardPreviewRow stores no field \"label\""},
        {"no sprite array", noSprites, "layout \"UI048TimedEvents\": the sprites \"Looks\" fill \"title\", which holds no stored array of sprites"},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(CheckLayout(c.layout, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
    // A sprites row naming a sprite the bundle's sprites lack is refused.
    EXPECT_TRUE(BuildWindowLayoutBundle("cells", {TimedEventWindowLayout()}, WindowBench::OwnFixtures().sprites, error).empty());
    EXPECT_EQ(error, "layout \"UI048TimedEvents\": the sprites \"ButtonSprites\" name \"event_button_lit\", which the sprites lack");
}

// Window 25's option models are touched through the tap areas its layout lays over them: the
// window binds each as it loads, shows those of the targets a 4/31 offers, and a tap selects that
// target (its highlight and the selected-option marker on). The models' holders are in the layout.
TEST_F(WindowBenchGLESTest, TheRefineWindowsTapAreasTouchTheOfferedTargetsModels)
{
    RegisterCellWindowClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    for (WindowLayout& layout : CellWindowLayouts())
        fixtures.layouts.push_back(std::move(layout));
    for (UISpriteSpec& sprite : CellWindowSpriteSpecs())
        fixtures.sprites.push_back(std::move(sprite));
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    ASSERT_TRUE(bench->Open(UnitRefineWindow::kWindowId, {0}));
    UnitRefineWindow* refine = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(UnitRefineWindow::kWindowId, refine));
    NuvraEngine::Transform* holders = refine->get_transform()->Find(System::String::NewUtf8(UnitRefineWindow::kTargetRootName));
    ASSERT_NE(holders, nullptr);
    for (int32_t i = 0; i < UnitRefineWindow::kOptionCount; ++i)
        EXPECT_NE(holders->Find(System::String::NewUtf8(("TargetModel" + std::to_string(i)).c_str())), nullptr) << i;

    const auto area = [refine](int32_t i) {
        return UIUtil::FindChildByName(refine->get_gameObject(), System::String::NewUtf8(UnitRefineWindow::kModelNames[i]));
    };
    // The targets arrive as the 4/31 handler reads them (the bench keeps no handler table).
    Packet offer = HandlerPacket(EntryTrainingHandlers::kGroup, EntryTrainingHandlers::kDrawOptions,
                                 FrameWriter().PutUInt16(0).PutUInt16(12).PutUInt16(13).Body());
    EntryTrainingHandlers::OnDrawOptions(offer);
    ASSERT_NE(area(1), nullptr);
    EXPECT_FALSE(area(0)->get_activeSelf()) << "an empty slot has nothing to touch";
    EXPECT_TRUE(area(1)->get_activeSelf());
    EXPECT_TRUE(area(2)->get_activeSelf());
    EXPECT_EQ(refine->GetSelectedSlot(), 0);

    const auto lit = [refine] {
        std::string text;
        for (int32_t i = 0; i < UnitRefineWindow::kOptionCount; ++i)
            text += refine->optionHighlights->At(i)->get_enabled() ? "1" : "0";
        return text;
    };
    ASSERT_NE(refine->optionHighlights, nullptr);
    area(1)->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    EXPECT_EQ(refine->GetSelectedSlot(), 2);
    EXPECT_EQ(lit(), "010");
    EXPECT_TRUE(refine->IsHighlighted());
    EXPECT_TRUE(refine->selectedMarker->get_activeSelf());
    area(2)->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    EXPECT_EQ(refine->GetSelectedSlot(), 3);
    EXPECT_EQ(lit(), "001");
}

// A record row fills the record its window's field holds, through the stored bundle: window 79's
// header labels are one record of two texts, its title and its dated description, shown from the
// page when the activity's entry arrives (and its rows filled from the tiers). A record row the
// prefab cannot keep is refused with its reason.
TEST_F(WindowBenchGLESTest, ARecordRowFillsTheRecordItsFieldHolds)
{
    RegisterWindow79Classes();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(ActivityPageWindowLayout());
    for (const auto& row : ActivityPageTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    // 2025-12-09 12:00 on the server's clock.
    DataMgr::get_Instance()->SetServerTime(46000.5);
    ActivityEntry* entry = StoreActivityPageDemo();
    ActivityPageMgr::get_Instance()->OpenActivity(ActivityPageLayout::kPageKind);
    AnswerActivityPageTierStates();
    ActivityPageMgr::get_Instance()->OnEntryLoaded(true, entry);
    // The window loads over frames.
    bench->FramesUntil([&] { return bench->GetUI()->IsWindowVisible(Window79::kWindowId); }, 3000);
    bench->Frames(2);
    Window79* page = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Window79::kWindowId, page));
    ASSERT_NE(page->headerLabels, nullptr);
    ASSERT_NE(page->headerLabels->first, nullptr);
    ASSERT_NE(page->headerLabels->second, nullptr);
    EXPECT_EQ(System::String::ToUtf8(page->headerLabels->first->get_gameObject()->get_name()), "Title");
    EXPECT_EQ(System::String::ToUtf8(page->headerLabels->first->get_text()), "Harvest festival");
    EXPECT_EQ(System::String::ToUtf8(page->headerLabels->second->get_text()).rfind("Runs ", 0), 0u);
    ASSERT_NE(page->entryList, nullptr);
    auto* row = page->entryList->GetRow(0)->GetComponent<Window79Row>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(System::String::ToUtf8(row->firstLabel->get_text()), "Gather 10 sheaves");
    EXPECT_EQ(System::String::ToUtf8(row->secondLabel->get_text()), "A bag of seeds");
    // The row's item cell, a record its prefab stores, shows the tier's reward amount.
    ASSERT_NE(row->itemIcon, nullptr);
    ASSERT_NE(row->itemIcon->amount, nullptr);
    ASSERT_NE(row->itemIcon->icon, nullptr);
    EXPECT_EQ(System::String::ToUtf8(row->itemIcon->amount->get_text()), "5");
    EXPECT_TRUE(row->itemIcon->icon->get_gameObject()->get_activeSelf());

    struct Case
    {
        const char* what;
        const char* field;
        const char* member;
        std::string reason;
    };
    const Case cases[] = {
        {"not stored", "currentPage", "entry", "layout \"UI079ActivityPage\": the row \"Extra\" fills a record of \"currentPage\", which the prefab does not store"},
        {"a widget", "closeButton", "first", "layout \"UI079ActivityPage\": the row \"Extra\" fills a record of \"closeButton\", which the prefab does not store"},
        {"no member", "headerLabels", "third", "layout \"UI079ActivityPage\": the row \"Extra\": the record Window79Labels stores no field \"third\""},
    };
    for (const Case& c : cases)
    {
        WindowLayout layout = ActivityPageWindowLayout();
        LayoutField extra{c.field, LayoutWidget::Text, "Extra", {0.0f, 0.0f}, {40.0f, 20.0f}};
        extra.recordField = c.member;
        layout.fields.push_back(extra);
        EXPECT_FALSE(CheckLayout(layout, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
    ActivityPageMgr::DestroyInstance();
    StepChainMgr::DestroyInstance();
    ActivityTables::DestroyInstance();
    FeatureSettingTables::Clear();
}

// The item cells and plain records windows keep are stored with their prefabs, so a layout's
// record rows and cells rows may fill them: window 133's single item slot and its material cells
// (ItemCellView), window 36's tab buttons (a value record).
TEST_F(WindowBenchGLESTest, ALayoutFillsTheItemCellsAndTabButtonsAWindowKeeps)
{
    RegisterItemAdvanceWindowClasses();
    RegisterWindow36Classes();
    LayoutField slot{"itemSlot", LayoutWidget::Image, "ItemIcon", {0.0f, 0.0f}, {60.0f, 60.0f}};
    slot.recordField = "icon";
    LayoutField materials{"materialRows", LayoutWidget::Node, "Material", {0.0f, -80.0f}, {60.0f, 60.0f}};
    materials.cellCount = ItemAdvanceWindow::kMaterialRows;
    materials.cellStep = {70.0f, 0.0f};
    materials.cellField = "root";
    materials.cellParts = {LayoutCellPart{"Icon", -1, LayoutWidget::Image, {0.0f, 0.0f}, {50.0f, 50.0f}, "icon"},
                           LayoutCellPart{"Amount", -1, LayoutWidget::Text, {0.0f, -20.0f}, {50.0f, 20.0f}, "amount"}};
    LayoutField tabs{"tabButtons", LayoutWidget::Image, "Tab", {0.0f, 120.0f}, {120.0f, 40.0f}};
    tabs.cellCount = 2;
    tabs.cellStep = {130.0f, 0.0f};
    tabs.cellField = "background";
    tabs.cellParts = {LayoutCellPart{"Label", -1, LayoutWidget::Text, {0.0f, 0.0f}, {110.0f, 30.0f}, "label"}};
    const WindowLayout layouts[] = {
        WindowLayout{"UI133ItemAdvance", Runtime::ClassOf<ItemAdvanceWindow>(), {slot, materials}},
        WindowLayout{"UI036Achievement", Runtime::ClassOf<Window36>(), {tabs}},
    };
    for (const WindowLayout& layout : layouts)
    {
        std::string error;
        EXPECT_TRUE(CheckLayout(layout, error)) << layout.windowName << ": " << error;
    }
}

// A cell part may fill a member of a record the cell's record holds, or an element of an array it
// holds: window 112's cards (value records) each hold their reward's item cell, made for the card
// from the stored bundle with its root, icon and amount, and their four wait marks (an array of
// objects, hidden until the window shows them); the card's own parts beside them. A part naming a
// field that holds no stored record or no array, an element or member it cannot fill, or no
// path at all, is refused with its reason.
TEST_F(WindowBenchGLESTest, ACellPartFillsAMemberOrAnElementOfWhatItsCellsRecordHolds)
{
    RegisterTimedGiftLayoutClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(TimedGiftWindowLayout());
    for (const auto& row : TimedGiftTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    ASSERT_TRUE(bench->Open(TimedGiftWindow::kWindowId));
    TimedGiftWindow* gifts = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(TimedGiftWindow::kWindowId, gifts));
    ASSERT_NE(gifts->cards, nullptr);
    ASSERT_EQ(gifts->cards->GetLength(), TimedGiftMgr::kGiftCount);
    for (int32_t i = 0; i < TimedGiftMgr::kGiftCount; ++i)
    {
        SCOPED_TRACE(i);
        const TaskCardView& card = gifts->cards->At(i);
        ASSERT_NE(card.root, nullptr);
        EXPECT_EQ(System::String::ToUtf8(card.root->get_name()), "Card" + std::to_string(i));
        ASSERT_NE(card.rewardCell, nullptr);
        ASSERT_NE(card.rewardCell->root, nullptr);
        ASSERT_NE(card.rewardCell->icon, nullptr);
        ASSERT_NE(card.rewardCell->amount, nullptr);
        ASSERT_NE(card.rewardButton, nullptr);
        EXPECT_EQ(card.rewardCell->icon->get_transform()->get_parent(), card.rewardButton->get_transform()) << "the icon on its button";
        EXPECT_EQ(card.rewardButton->get_transform()->get_parent(), card.rewardCell->root->get_transform());
        EXPECT_TRUE(card.rewardCell->root->get_transform()->IsChildOf(card.root->get_transform())) << "the cell in its own card";
        EXPECT_NE(card.resultEffect, nullptr);
        ASSERT_NE(card.waitMarks, nullptr);
        ASSERT_EQ(card.waitMarks->GetLength(), TimedGiftLayout::kWaitMarkCount);
        for (int32_t k = 0; k < TimedGiftLayout::kWaitMarkCount; ++k)
        {
            NuvraEngine::GameObject* mark = card.waitMarks->At(k);
            ASSERT_NE(mark, nullptr) << k;
            EXPECT_EQ(System::String::ToUtf8(mark->get_name()), "Wait" + std::to_string(k));
            EXPECT_EQ(mark->get_transform()->get_parent(), card.front->get_transform()) << "on its own card's front";
            EXPECT_FALSE(mark->get_activeSelf()) << "hidden until its task is counted down";
        }
        if (i > 0)
        {
            EXPECT_NE(card.rewardCell, gifts->cards->At(i - 1).rewardCell) << "each card its own cell";
            EXPECT_NE(card.waitMarks, gifts->cards->At(i - 1).waitMarks) << "each card its own marks";
        }
    }
    TimedGiftMgr::DestroyInstance();

    // The path's faults, on window 112's cards and on window 50's rows (records holding an array of
    // slot records).
    RegisterCellWindowClasses();
    struct Case
    {
        const char* what;
        WindowLayout (*layout)();
        const char* child;
        const char* field;
        std::string reason;
    };
    const std::string cards = "layout \"UI112TimedGift\": the cells \"Card\"";
    const std::string rows = "layout \"UI050RewardPreview\": the cells \"Row\"";
    const Case cases[] = {
        {"a widget's field", &TimedGiftWindowLayout, "Card", "durationText.text",
         cards + ": their record's field \"durationText\" holds no record the prefab stores"},
        {"no member", &TimedGiftWindowLayout, "Card", "rewardCell.label",
         cards + ": the record ItemCellView of their field \"rewardCell\" stores no field \"label\""},
        {"no field", &TimedGiftWindowLayout, "Card", "prize.icon", cards + ": their record TaskCardView stores no field \"prize\""},
        {"no array", &TimedGiftWindowLayout, "Card", "front[0]", cards + ": their record's field \"front\" holds no array"},
        {"a widget's member", &TimedGiftWindowLayout, "Card", "waitMarks[1].name",
         cards + ": the elements of their record's field \"waitMarks\" are no records the prefab stores"},
        {"no index", &TimedGiftWindowLayout, "Card", "waitMarks[x]", cards + ": \"waitMarks[x]\" names no field, element or member of their record"},
        {"no member after the dot", &TimedGiftWindowLayout, "Card", "rewardCell.", cards + ": \"rewardCell.\" names no field, element or member of their record"},
        {"a record as a widget", &RewardPreviewWindowLayout, "Row", "groupSlots[0]",
         rows + ": the elements of their record's field \"groupSlots\" are no widgets"},
        {"no member of the element", &RewardPreviewWindowLayout, "Row", "groupSlots[2].label",
         rows + ": the record RewardPreviewSlot of their field \"groupSlots\" stores no field \"label\""},
    };
    for (const Case& c : cases)
    {
        WindowLayout layout = c.layout();
        for (LayoutField& row : layout.fields)
            if (row.cellCount > 0 && row.child == c.child)
                row.cellParts.back().field = c.field;
        EXPECT_FALSE(CheckLayout(layout, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
}

// Window 90 from its layout finds its recycling task list under the list's node and fills its rows
// once grid 22's entry opens it: the first day's first page lists its four level tasks.
// (Scrolling alone placed the pooled rows and left them empty.)
TEST_F(WindowBenchGLESTest, TheEventTaskWindowFillsItsTaskRowsFromTheGrid)
{
    RegisterEventTaskWindowClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(EventTaskWindowLayout());
    for (const auto& row : EventTaskTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    // 2025-12-09 12:00 on the server's clock.
    DataMgr::get_Instance()->SetServerTime(46000.5);
    ActivityEntry* entry = StoreEventTaskDemoGrid();
    TaskGridMgr::get_Instance()->OpenGrid(TaskGridMgr::kFirstGrid);
    TaskGridMgr::get_Instance()->OnGridEntry(true, entry);
    bench->FramesUntil([&] { return bench->GetUI()->IsWindowVisible(EventTaskWindow::kWindowId); }, 3000);
    bench->Frames(3);
    EventTaskWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(EventTaskWindow::kWindowId, window));
    ASSERT_NE(window->GetTaskList(), nullptr);
    EXPECT_EQ(window->GetTaskCount(), 4);
    std::vector<std::string> shown;
    for (int32_t p = 0; p < window->GetTaskList()->GetPoolSize(); ++p)
    {
        NuvraEngine::GameObject* line = window->GetTaskList()->GetRow(p);
        if (line == nullptr || !line->get_activeSelf())
            continue;
        auto* row = line->GetComponent<TaskRowView>();
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->description, nullptr);
        // The level itself is a placeholder the game's start-up expands; this bench leaves it.
        shown.push_back(System::String::ToUtf8(row->description->get_text()).substr(0, 11));
    }
    EXPECT_EQ(shown, std::vector<std::string>(4, "Reach level"));
    TaskGridMgr::ClearView();
    TaskGridMgr::DestroyInstance();
    ActivityTables::DestroyInstance();
}

// Window 14 on the bench from its layout: the player's name, level line (450 of 1000 is 45%), id
// and class (2: "Bow class") from the bench's text table, drawn in the shipped font inside their
// labels; the edit dialog hidden by the refresh; written as "window-014.png".
TEST_F(WindowBenchGLESTest, ThePlayerInfoWindowShowsTheProfileInItsLabels)
{
    RegisterPlayerInfoWindowClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(PlayerInfoWindowLayout());
    for (const auto& row : PlayerInfoTextRows())
        fixtures.texts.push_back(row);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The login's record of a player of class 2.
    PlayerBaseRecord base = player->GetBaseRecord();
    base.byte1 = 2;
    player->SetBaseRecord(base);
    player->SetName(System::String::NewUtf8("Ayla"));
    player->SetPlayerId(4711);
    PlayerRow main{};
    main.dataId = 3;
    main.valueA = 10;
    main.valueB = 450;
    player->StoreUnit(0, main);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    auto* levels = System::ArrayOf<PlayerLevelRow>::New(1);
    levels->At(0).level = 10;
    levels->At(0).value2 = 1000;
    levels->At(0).pairs = System::ArrayOf<LevelPairEntry>::New(PlayerLevelRow::kPairCount);
    DataMgr::get_Instance()->StorePlayerLevelRows(levels);

    ASSERT_TRUE(bench->Open(PlayerInfoLayout::kWindowId));
    PlayerInfoWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(PlayerInfoLayout::kWindowId, window));
    EXPECT_EQ(System::String::ToUtf8(window->nameText->get_text()), "Ayla");
    EXPECT_EQ(System::String::ToUtf8(window->levelText->get_text()), "Lv.10  45%");
    EXPECT_EQ(System::String::ToUtf8(window->idText->get_text()), "4711");
    EXPECT_EQ(System::String::ToUtf8(window->classText->get_text()), "Bow class");
    EXPECT_FALSE(window->editDialog->get_activeSelf());
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Name", "Level", "PlayerId", "Class"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    const std::string png = (std::filesystem::current_path() / "window-014.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    PlayerDataMgr::DestroyInstance();
}

// Window 108, the player card, on the bench from a layout of its own: another player's brief
// (name, level, number) in the card's labels, the buttons cloned from their template on the first
// show with the action captions of the demo's text table drawn inside their labels, the head and
// the icons from the demo's drawn sprites: a frame without a check row; written as
// "window-108.png"; a tap on "Add friend" sends the relation request.
TEST_F(WindowBenchGLESTest, ThePlayerCardShowsAnotherPlayersBriefInItsLabels)
{
    RegisterPlayerCardClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(PlayerCardWindowLayout());
    for (const auto& row : PlayerCardTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    // The class row reads the character table (a brief's head that it lacks reads the first class).
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0).id = 1;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    PlayerSummary brief;
    brief.Clear();
    brief.id = 4242;
    brief.name = System::String::NewUtf8("Brin");
    brief.value1 = 37;
    brief.value4 = 98765;
    PlayerCardMgr::get_Instance()->SetPlayer(brief);
    // The head as the demo data draws the character icons.
    const DrawnGameSprites drawn;

    ASSERT_TRUE(bench->Open(PlayerCardWindow::kWindowId, {1, 0}));
    PlayerCardWindow* card = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(PlayerCardWindow::kWindowId, card));
    ASSERT_TRUE(card->IsShown());
    EXPECT_EQ(PlayerCardMgr::get_Instance()->GetTargetId(), 4242u);
    ASSERT_NE(card->FindButton(PlayerCardWindow::kRelation), nullptr) << "the buttons are cloned on the first show";
    // The clones stand beside the template in its grid, two rows of four, each named by its place
    // so that its caption can be found.
    NameActionButtons(card);
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Name", "Level", "Number"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    for (size_t i = 0; i < kCardCaptionRows.size(); ++i)
    {
        const std::string caption = "Action" + std::to_string(i) + "/Caption";
        PlayerCardButton* button = card->FindButton(static_cast<uint8_t>(i + 1));
        ASSERT_NE(button->label, nullptr) << caption;
        EXPECT_EQ(System::String::ToUtf8(button->label->get_text()),
                  System::String::ToUtf8(System::String::NewUtf16(
                      kCardCaptionRows[i].second.data(), static_cast<int32_t>(kCardCaptionRows[i].second.size()))))
            << caption;
        EXPECT_TRUE(bench->ExpectTextIn(caption.c_str())) << caption << " pixels " << bench->TextPixelsIn(caption.c_str());
    }
    EXPECT_EQ(FrameRows(108), "");
    const std::string png = (std::filesystem::current_path() / "window-108.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;

    // A tap on "Add friend" (a stranger: relation state 0) sends the relation request 8/12
    // {command 1, the card's player} to the loopback server.
    bench->Requests();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(bench->LabelRect("Action0/Caption", x0, y0, x1, y1));
    bench->Tap((x0 + x1) * 0.5f, WindowBench::kHeight - (y0 + y1) * 0.5f);
    const auto requests = bench->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].group, 8);
    EXPECT_EQ(requests[0].subtype, 12);
    EXPECT_EQ(requests[0].body, (std::vector<uint8_t>{1, 0x92, 0x10, 0, 0}));
    NuvraEngine::Object::DestroyImmediate(card->get_gameObject());
    PlayerCardMgr::DestroyInstance();
}

// Window 41 on the bench from its layout, opened for the area view over a scene with flag 6 whose
// record names the demo scene: the title, the map kind's caption and the scene's name from the
// bench's text table drawn in the shipped font inside their labels (the first scene-name label,
// for scenes with flag 10, stays empty). Its switch button, over a scene with flag 7 and a
// world-map scene, shows the waypoint view with one item per point of the demo's world map, made
// from the layout's templates. Without a purpose, or over a scene without flag 6, the opening goes
// back.
TEST_F(WindowBenchGLESTest, TheMapWindowsAreaViewShowsItsTitleAndTheScenesName)
{
    RegisterMinimapClasses();
    MapViewState::ResetStatics();
    WaypointMgr::ResetStatics();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(MapWindowLayout());
    for (const auto& row : MapWindowTextRows())
        fixtures.texts.push_back(row);
    MapRow scene{};
    scene.Init(0);
    scene.id = 3;
    scene.sceneId = 4;
    scene.nameText = MapLayout::kDemoSceneNameText;
    scene.value13 = 1;
    SceneMgr::get_Instance()->SetSceneRecord(scene);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    WorldMapMgr::DestroyInstance();
    const std::vector<MapPointRecord> points = FixedRowTableFiles::MapPointDemoRows();
    auto* pointRows = System::ArrayOf<MapPointRecord>::New(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        pointRows->At(static_cast<int32_t>(i)) = points[i];
    ActivityTables::get_Instance()->StoreMapPoints(pointRows);
    auto* maps = System::ArrayOf<MapRow>::New(1);
    maps->At(0) = scene;
    DataMgr::get_Instance()->StoreMapRows(maps);
    auto* scenes = System::ArrayOf<MapSceneRow>::New(1);
    scenes->At(0) = MapSceneRow{};
    scenes->At(0).id = 4;
    for (int32_t bit = 0; bit < 32; ++bit)
    {
        MapSceneRow probe{};
        probe.sceneFlags = 1u << bit;
        if (GameUtil::HasSceneFlag(probe, 6) || GameUtil::HasSceneFlag(probe, 7))
            scenes->At(0).sceneFlags |= probe.sceneFlags;
    }
    DataMgr::get_Instance()->StoreMapSceneRows(scenes);
    // Opened without a purpose the window goes back; once loaded the map opens for its purpose.
    EXPECT_FALSE(bench->Open(MapLayout::kWindowId));
    WaypointMgr::OpenMap(WaypointMgr::kAreaPurpose);
    for (int i = 0; i < 50 && !bench->GetUI()->IsWindowVisible(MapLayout::kWindowId); ++i)
        bench->Frames(1);
    ASSERT_TRUE(bench->GetUI()->IsWindowVisible(MapLayout::kWindowId));
    MapWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(MapLayout::kWindowId, window));
    EXPECT_EQ(MapViewState::GetView(), MapViewState::kAreaView);
    EXPECT_EQ(System::String::ToUtf8(window->titleText->get_text()), "Area map");
    EXPECT_EQ(System::String::ToUtf8(window->sceneNameTextB->get_text()), "Harbour Town");
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Title", "MapKind", "SceneName"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_LT(bench->TextPixelsIn("SceneNameFirst"), 12) << "the first scene-name label stays empty";
    // The switch button: the waypoint view, its items made from the layout's templates.
    EXPECT_EQ(window->GetWaypointItemCount(), static_cast<int32_t>(points.size()));
    NuvraEngine::Transform* switchView = window->get_transform()->Find(System::String::NewUtf8("SwitchView"));
    ASSERT_NE(switchView, nullptr);
    switchView->get_gameObject()->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    EXPECT_EQ(MapViewState::GetView(), MapViewState::kWaypointView);
    EXPECT_TRUE(window->waypointViewRoot->get_activeSelf());
    EXPECT_FALSE(window->areaViewRoot->get_activeSelf());
    ASSERT_EQ(window->GetWaypointItemCount(), static_cast<int32_t>(points.size()));
    EXPECT_TRUE(window->GetWaypointItem(1)->GetButton()->get_gameObject()->get_activeSelf());
    EXPECT_EQ(WorldMapMgr::get_Instance()->GetSelectedIndex(), 0) << "the point of the world-map scene";
    // The selection's detail panel from the layout: the destination's (panel B, a plain scene),
    // its slots hidden and its empty hint drawn, as the destination names no items.
    ASSERT_TRUE(bench->Draw());
    EXPECT_FALSE(window->detailPanelA->get_gameObject()->get_activeInHierarchy());
    EXPECT_TRUE(window->detailPanelB->get_gameObject()->get_activeInHierarchy());
    EXPECT_EQ(window->sceneFrames->GetLength(), MapLayout::kPanelSlots);
    EXPECT_FALSE(window->sceneSlotContainer->get_activeInHierarchy());
    EXPECT_TRUE(bench->ExpectTextIn("SceneEmpty")) << "pixels " << bench->TextPixelsIn("SceneEmpty");
    // Its three labels, and its slots' tip buttons, each passing its own slot to the world map.
    for (const char* label : {"SceneLabel0", "SceneLabel1", "SceneLabel2"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    for (int32_t slot : {2, 0})
    {
        window->sceneFrames->At(slot)->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
        EXPECT_EQ(WorldMapMgr::get_Instance()->GetSelectedSpot(), slot);
    }

    // A scene without flag 6: the same opening goes back.
    bench->GetUI()->HideWindow(MapLayout::kWindowId, false);
    scenes->At(0).sceneFlags = 0;
    DataMgr::get_Instance()->StoreMapSceneRows(scenes);
    WaypointMgr::OpenMap(WaypointMgr::kAreaPurpose);
    bench->Frames(3);
    EXPECT_FALSE(bench->GetUI()->IsWindowVisible(MapLayout::kWindowId));
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    SceneMgr::DestroyInstance();
    WorldMapMgr::DestroyInstance();
    ActivityTables::DestroyInstance();
    MapViewState::ResetStatics();
    WaypointMgr::ResetStatics();
}

// Window 45 on the bench from its layout, opened with its eight arguments for a stage of the
// table: the stage's name from the bench's text table and its cost line drawn in the shipped
// font inside their labels.
TEST_F(WindowBenchGLESTest, TheStageDetailWindowShowsTheStagesNameInItsLabel)
{
    RegisterRepeatRunClasses();
    RegisterStageWindowClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(StageDetailWindowLayout());
    for (const auto& row : StageDetailTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    auto* stages = System::ArrayOf<StageRow>::New(1);
    stages->At(0) = StageRow{};
    stages->At(0).id = 1020;
    stages->At(0).nameText = StageDetailLayout::kDemoStageNameText;
    stages->At(0).value5 = 6;
    DataMgr::get_Instance()->StoreStageRows(stages);
    ASSERT_TRUE(bench->Open(StageDetailLayout::kWindowId, {1020, StageDetailWindow::kAbsent, 0, 0, 0, 0, 0, 1}));
    StageDetailWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(StageDetailLayout::kWindowId, window));
    const auto shown = [window](const char* name) {
        NuvraEngine::Transform* child = window->get_transform()->Find(System::String::NewUtf8(name));
        return child == nullptr ? std::string("<none>") : TextOf(child->get_gameObject());
    };
    EXPECT_EQ(shown(StageDetailWindow::kNameTextName), "Tide Caves");
    EXPECT_EQ(shown(StageDetailWindow::kCostTextName), "Cost 6");
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {StageDetailWindow::kNameTextName, StageDetailWindow::kCostTextName})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}

// Window 42 on the bench from its layout, its cells nested in the strip: a chapter and its open
// section of the table, their names from the bench's text table drawn in the shipped font inside
// their labels.
TEST_F(WindowBenchGLESTest, TheStageMapWindowShowsItsSectionNamesInTheirCells)
{
    RegisterRepeatRunClasses();
    RegisterStageWindowClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(StageMapWindowLayout());
    for (const auto& row : StageMapTextRows())
        fixtures.texts.push_back(row);
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    auto* rows = System::ArrayOf<ChapterStageRow>::New(3);
    rows->At(0) = ChapterStageRow{1, 1, 0, 0, StageMapLayout::kDemoChapterNameText, 1};
    rows->At(1) = ChapterStageRow{2, 1, 1, 0, StageMapLayout::kDemoSectionNameText, 1};
    rows->At(2) = ChapterStageRow{3, 1, 2, 0, StageMapLayout::kDemoSecondSectionNameText, 1};
    DataMgr::get_Instance()->StoreChapterStageRows(rows);
    auto* stages = System::ArrayOf<StageRow>::New(2);
    stages->At(0) = StageRow{};
    stages->At(0).id = 101011;
    stages->At(1) = StageRow{};
    stages->At(1).id = 102011;
    DataMgr::get_Instance()->StoreStageRows(stages);
    // Each section cell reads its chest's claim flag from the chapter reward table: without it
    // the refresh stops at the first section and the cells behind it stay empty.
    auto* rewards = System::ArrayOf<ChapterRewardRow>::New(1);
    rewards->At(0) = ChapterRewardRow{101, 0, 0, 0, 0, 0, 0};
    DataMgr::get_Instance()->StoreChapterRewardRows(rewards);
    ASSERT_TRUE(bench->Open(StageMapLayout::kWindowId));
    StageMapWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(StageMapLayout::kWindowId, window));
    bench->Frames(2);
    EXPECT_EQ(TextOf(window->GetCell(0).view.chapterName->get_gameObject()), "Coral Reach");
    EXPECT_EQ(TextOf(window->GetCell(1).view.sectionName->get_gameObject()), "Sunken Gate");
    ASSERT_EQ(window->GetCellCount(), 3);
    EXPECT_EQ(TextOf(window->GetCell(2).view.sectionName->get_gameObject()), "Drowned Stair");
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Cell0/Chapter/ChapterName", "Cell1/Section/SectionName", "Cell2/Section/SectionName"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_TRUE(bench->WritePng("window-042.png", error)) << error;
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}

namespace
{
class OverlayBarsFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    OverlayBarsFrameGLESTest() : WindowBenchFrameFixture(OverlayWindow::kWindowId) {}
};
} // namespace

// The world scene's heads-up windows bring window 8; an actor's label, made as the body loader
// makes it, is the window's bar (under its first anchor) and follows the actor's head: the world
// camera draws its name over its hit-point bar, the fill (half) green from the bar's left edge,
// the rest the dark back.
TEST_F(OverlayBarsFrameGLESTest, AnActorsHitPointBarDrawsOverItsHeadFromTheOverlayWindow)
{
    RegisterCellWindowClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(OverlayWindowLayout());
    for (UISpriteSpec& sprite : CellWindowSpriteSpecs())
        fixtures.sprites.push_back(std::move(sprite));
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    bench->GetUI()->ShowHudWindows(false);
    OverlayWindow* overlay = nullptr;
    ASSERT_TRUE(bench->FramesUntil([&] { return bench->GetUI()->TryGetWindow(OverlayWindow::kWindowId, overlay); }));

    // The stage's main camera: orthographic, 2 units a half height, looking along +z at the
    // actor's head.
    constexpr float kViewSize = 2.0f;
    NuvraEngine::GameObject* eye = NewObject("WorldCamera");
    eye->set_tag(System::String::NewUtf8("MainCamera"));
    auto* camera = Add<NuvraEngine::Camera>(eye);
    auto& native = *static_cast<Nuvra::Camera*>(camera->GetCachedPtr());
    native.SetTargetTexture(target);
    native.SetClearFlags(Nuvra::Camera::kClearDepthOnly);
    native.SetDepth(1.0f);
    camera->set_orthographic(true);
    camera->set_orthographicSize(kViewSize);

    ActorBody* body = ActorBody::CreateObject()->GetComponent<ActorBody>();
    ASSERT_NE(body, nullptr);
    auto* info = Runtime::New<ActorInfo>();
    info->Name = System::String::NewUtf8("Ferryman");
    body->SetInfo(info);
    body->SetShown(true);
    body->CreateHeadLabel(true, 0);
    HeadLabel* label = body->GetHeadLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->get_transform()->get_parent(), overlay->GetAnchor(0)) << "the window's bar";
    ASSERT_NE(label->GetWidgets().hpFill, nullptr);
    label->SetHpBarWanted(true);
    label->SetHpFill(false, 0.5f);
    bench->Frames(60);
    // The body's frame step ends by moving its label to its head (ActorBody::Update).
    label->FollowOwner();
    EXPECT_FLOAT_EQ(label->GetHpFill(), 0.5f);
    ASSERT_NE(body->GetHeadAnchor(), nullptr) << "the body readied its head anchor for the bar";
    const NuvraEngine::Vector3 head = body->GetHeadAnchor()->get_transform()->get_position();
    EXPECT_GT(head.y, 1.0f);
    EXPECT_EQ(label->get_transform()->get_position(), head) << "the label follows the head";
    const NuvraEngine::Vector3 eyeAt{head.x, head.y, head.z - 10.0f};
    eye->get_transform()->set_position(eyeAt);
    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(bench->WritePng("window-008-bars.png", error)) << error;

    // The bar's middle line in frame pixels (rows bottom-up), a quarter of its width in from
    // each end: the fill's half and the back's.
    NuvraEngine::Transform* fill = label->GetWidgets().hpFill->get_transform();
    const float perUnit = WindowBench::kHeight * 0.5f / kViewSize;
    const NuvraEngine::Vector3 at = fill->get_position();
    const float quarter = fill->get_lossyScale().x * 120.0f * 0.25f * perUnit;
    const int x = int(std::floor(WindowBench::kWidth * 0.5f + (at.x - eyeAt.x) * perUnit));
    const int y = int(std::floor(WindowBench::kHeight * 0.5f + (at.y - eyeAt.y) * perUnit));
    ASSERT_TRUE(x - quarter >= 0 && x + quarter < WindowBench::kWidth && y >= 0 && y < WindowBench::kHeight) << x << ", " << y;
    const auto pixel = [&](int px) {
        const uint8_t* p = &bench->Pixels()[(size_t(y) * WindowBench::kWidth + size_t(px)) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> filled = pixel(int(x - quarter));
    const std::array<int, 3> back = pixel(int(x + quarter));
    EXPECT_GT(filled[1], filled[0] + 60) << "green fill at " << x - quarter << ", " << y;
    EXPECT_GT(filled[1], filled[2] + 60);
    EXPECT_LT(back[0] + back[1] + back[2], 120) << "dark back at " << x + quarter << ", " << y;
    NuvraEngine::Object::DestroyImmediate(body->get_gameObject());
}
