// Window 12 (the entry progress window) drawn at 1136 x 640 by the game's UI root through the
// OpenGL ES device, over the scripted loopback world: the UI manager loads it from its prefab
// bundle and shows it with [1, 101]; its intro shows its two texts over the hidden list, and its
// "Next" button asks the board (3/21), whose
// answer from the world lists the two entries of kind 101 and selects the first (entry 301 at
// 10 of 100, 5 a unit of item 41, held x3 in material slot 1). The slot's long press, held ten frames, gathers
// its three units (the gauge at 25/100, nothing sent per frame); the release sends one 3/22 of 3
// and the click that ends the press sends nothing more; the world records that one feed and
// answers it. The frame is written as "entry-progress.png" and checked at the gauge, the
// material slots and the list; the world's new progress for the slot (4/113) then shows on the
// list's first line and the gauge. The lines fill through window 12's line adapters: a progress
// line's grade frame and selection bar, a slot line's grade badge and lock mark. Mode 2, the slot
// view, from the same bundle: its rows, figures, buttons and currency bar ("entry-slots.png"),
// then the buttons' and icons' sprites once cached. The intro's pictures and the views' backdrops
// load through the picture cache from a picture bundle of the test's (plain white pictures, so a
// backdrop still draws its own colour), each read off the raw image that shows it.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventData.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "tests/game/framework/EchoTextSource.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/cache/PictureCache.h"
#include "game/features/session/Group1Handlers.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LongPressButton.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "game/features/slotboard/views/Window12LineAdapters.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TimeSpan.h"
#include "tests/game/framework/PictureBundle.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tests/game/features/entries/EntryProgressFixture.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/EntryProgressPrefabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Progress = EntryProgressPrefabLayout;

constexpr int kProgressWidth = 1136;
constexpr int kProgressHeight = 640;
constexpr uint8_t kHeldIcon[3] = {255, 255, 255};
constexpr uint8_t kUnheldIcon[3] = {128, 128, 128};
// Right of the detail, where only the panel and the views' backdrops lie.
constexpr float kBackdropX = 425.0f;

// The client handles the board's and the character slots' replies.
void InstallProgressHandlers()
{
    SlotBoardMgr::RegisterHandlers();
    CharacterSlotMgr::RegisterHandlers();
}

int64_t g_PressTicks = 0;
System::DateTime PressClock() { return System::DateTime::FromTicks(System::DateTime::kUnixEpochTicks + g_PressTicks); }

class EntryProgressFrameGLESTest : public UIRootFrameFixture
{
protected:
    EntryProgressFrameGLESTest() : UIRootFrameFixture(kProgressWidth, kProgressHeight)
    {
        Reset();
        g_PressTicks = 0;
        // The game's start-up registers the picture cache's classes.
        RegisterPictureCacheClasses();
        EntryProgressWindow::SetPreviewHooks({installedHooks.loadEntryModel, installedHooks.releaseSlot});
        LongPressButton::SetClock(&PressClock);
        NetClient::SetHandlerInstaller(&InstallProgressHandlers);
        NetClient::Init();
    }
    ~EntryProgressFrameGLESTest() override
    {
        CoroutineMgr::StopAll();
        EntryProgressWindow::SetPreviewHooks(installedHooks);
        LongPressButton::SetClock(nullptr);
        NetClient::Close();
        // The program's own handler table (the group 1 handlers alone) for the tests after it.
        NetClient::SetHandlerInstaller(&Group1Handlers::Register);
        NetClient::Init();
        server.Stop();
        DG::Tweening::DOTween::KillAll();
        DestroyUI(EntryProgressWindow::kWindowId);
        pictures.reset();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        RequestWaitMgr::get_Instance()->ClearAll();
        EntryProgressFixture::Reset();
        CharacterSlotMgr::DestroyInstance();
        CharacterSlotMgr::SetSelectedIndex(-1);
    }
    // EntryProgressFixture's board, bag and rows, with the title and the gauge button's texts.
    static void StoreFixture()
    {
        auto t = [](uint32_t id, const char* text) { return TextTable{id, System::String::NewUtf8(text)}; };
        EntryProgressFixture::Store(System::DateTime::FromOADate(LoopbackGameWorld::kServerTime),
                                    {t(EntryProgressWindow::kProgressTitle, "Progress"), t(EntryProgressWindow::kFeedLabel, "Feed"),
                                     t(EntryProgressWindow::kIntroTextA, "Feed them"), t(EntryProgressWindow::kIntroTextB, "Fill the gauge")});
    }
    // The requests the world received up to the first of the id ("3/22"), which is answered as
    // "3/22: bytes"; "none" once everything sent has arrived without one.
    std::string Received(const std::string& id)
    {
        for (std::string frame = NetTest::NextSentFrame(server); frame != "none"; frame = NetTest::NextSentFrame(server))
            if (frame.rfind(id + ":", 0) == 0)
                return frame;
        return "none";
    }
    static NuvraEngine::UI::PointerEventData* Pointer() { return Runtime::New<NuvraEngine::UI::PointerEventData>(nullptr); }
    // Frames for the loads and the network client's step until done holds.
    bool Run(const std::function<bool()>& done)
    {
        PumpUntil([&] {
            NetTest::PumpOnce();
            return done();
        });
        return done();
    }
    // One frame of the window and of the held slot's button: the test host runs no behaviour
    // updates, so their Update calls stand in for the engine's.
    void Step(EntryProgressWindow* window, LongPressButton* button = nullptr)
    {
        if (button != nullptr)
            button->Update();
        window->Update();
        Frame();
    }
    bool NearAt(float x, float y, const uint8_t* rgb, std::string& seen, int tolerance = 2)
    {
        // The scaler matches the 960-wide reference on this screen; rows are bottom-up.
        const float scale = kProgressWidth / 960.0f;
        const int px = int(std::floor(kProgressWidth * 0.5f + x * scale));
        const int py = int(std::floor(kProgressHeight * 0.5f + y * scale));
        seen = Describe(px, py);
        return Near(px, py, rgb, tolerance);
    }

    // Window 12's bundle shipped, the UI manager over the backdrop, the fixture stored; null with
    // error when the bundle cannot be made.
    UIMgr* ShipWindow(std::string& error)
    {
        RegisterEntryProgressPrefabClasses();
        const std::vector<uint8_t> bundle = BuildEntryProgressPrefabBundle("progress", error);
        if (bundle.empty())
            return nullptr;
        ShipBundle(bundle, "progress");
        // The pictures from a bundle of the test's, the window's prefab from the shipped one.
        pictures.emplace();
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        Frame();
        ui->GetScaler()->Update();
        AddBackdrop();
        DrawWithUICamera(ui);
        StoreFixture();
        return ui;
    }
    // The window's texts in the system font, the frame drawn and written as the file.
    bool Render(NuvraEngine::GameObject* self, const char* file)
    {
        GiveTextsTheFont(self, OSFontWithMaterial());
        DG::Tweening::DOTween::ManualUpdate(0.1f);
        std::string error;
        if (!RenderFrame())
            return false;
        EXPECT_TRUE(WritePng(file, error)) << error;
        return true;
    }

    // The name of the bundled picture the window's raw image of that name shows ("" for none).
    static std::string Shown(NuvraEngine::GameObject* self, const char* image)
    {
        return PictureBundle::Shown(
            UIUtil::FindChildByName(self, System::String::NewUtf8(image))->GetComponent<NuvraEngine::UI::RawImage>());
    }

    const EntryProgressWindow::PreviewHooks installedHooks = EntryProgressWindow::GetPreviewHooks();
    std::optional<PictureBundle> pictures;
    LoopbackGameServer server;
};
} // namespace

TEST_F(EntryProgressFrameGLESTest, HoldingAMaterialSlotTenFramesSendsOneFeedOfItsThreeUnits)
{
    std::string error;
    UIMgr* ui = ShipWindow(error);
    ASSERT_NE(ui, nullptr) << error;
    ASSERT_TRUE(server.Start());
    LoopbackGameWorld world(server, GameWorldConfig{});
    ASSERT_TRUE(NetTest::ConnectLoopback(server));

    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 1;
    args->At(1) = 101;
    ui->OpenWindow(EntryProgressWindow::kWindowId, args);
    EntryProgressWindow* window = nullptr;
    ASSERT_TRUE(Run([&] { return ui->TryGetWindow(EntryProgressWindow::kWindowId, window) && ui->IsWindowVisible(EntryProgressWindow::kWindowId); }));
    NuvraEngine::GameObject* self = window->get_gameObject();
    EXPECT_TRUE(window->IsIntroShown());
    Step(window);
    EXPECT_TRUE(UIUtil::FindChildByName(self, System::String::NewUtf8("Intro"))->get_activeSelf());
    // The intro shows its two texts; the progress list waits under the object the intro hides.
    auto shownText = [self](const char* name) {
        return System::String::ToUtf8(UIUtil::FindChildByName(self, System::String::NewUtf8(name))->GetComponent<NuvraEngine::UI::Text>()->get_text());
    };
    EXPECT_EQ(shownText("IntroTextA"), "Feed them");
    EXPECT_EQ(shownText("IntroTextB"), "Fill the gauge");
    EXPECT_FALSE(UIUtil::FindChildByName(self, System::String::NewUtf8("IntroHidden"))->get_activeSelf());
    // The intro's two pictures and the progress view's backdrop load into the prefab's raw images.
    const struct
    {
        const char* image;
        const char* picture;
    } shownPictures[] = {{"IntroPictureA", "EntryIntroA"}, {"IntroPictureB", "EntryIntroB"}, {"ProgressBackdrop", "EntryProgressBackdrop"}};
    for (const auto& shown : shownPictures)
        EXPECT_TRUE(Run([&] { return Shown(self, shown.image) == shown.picture; })) << shown.image << ": " << Shown(self, shown.image);
    EXPECT_EQ(Shown(self, "SlotBackdrop"), "") << "the slot view's backdrop waits for the slot view";
    EXPECT_EQ(System::String::ToUtf8(UIUtil::FindChildByName(self, System::String::NewUtf8("Title"))->GetComponent<NuvraEngine::UI::Text>()->get_text()),
              "Progress");

    // The intro's "Next" asks the board; the world's board (pool rows 7 and 8 of kind 101) comes
    // back and its refresh lists the two entries.
    UIUtil::FindChildByName(self, System::String::NewUtf8("Next"))->GetComponent<NuvraEngine::UI::Button>()->OnPointerClick(Pointer());
    ASSERT_NE(window->GetProgressList(), nullptr);
    ASSERT_TRUE(Run([&] { return self->get_activeSelf() && window->GetProgressList()->GetLineCount() == 2; }))
        << window->GetProgressList()->GetLineCount();
    Step(window);
    EXPECT_FALSE(window->IsIntroShown());
    EXPECT_TRUE(UIUtil::FindChildByName(self, System::String::NewUtf8("IntroHidden"))->get_activeSelf()) << "the list past the intro";
    ASSERT_EQ(EntryProgressWindow::CurrentProgress.key, 7);
    LongPressButton* held = window->GetMaterialButton(0);
    ASSERT_NE(held, nullptr);
    for (int32_t slot = 0; slot < Progress::kMaterials; ++slot)
        ASSERT_NE(window->GetMaterialButton(slot), nullptr) << slot;
    auto count = [](LongPressButton* slot) {
        return System::String::ToUtf8(
            UIUtil::FindChildByName(slot->get_gameObject(), System::String::NewUtf8("Count"))->GetComponent<NuvraEngine::UI::Text>()->get_text());
    };
    EXPECT_EQ(count(held), "3");
    EXPECT_TRUE(held->get_interactable());

    // The long press starts the hold; ten frames gather the three units held, none sent.
    held->OnPointerDown(Pointer());
    g_PressTicks += int64_t((LongPressButton::kLongPressSeconds + 0.1) * System::TimeSpan::kTicksPerSecond);
    Step(window, held);
    ASSERT_TRUE(EntryProgressWindow::FeedBusy) << "the long press holds the slot";
    EXPECT_FALSE(window->GetMaterialButton(1)->get_interactable()) << "the other slots wait";
    // The press's own frame fed the first unit: nine more make ten.
    for (int32_t frame = 0; frame < 9; ++frame)
        Step(window, held);
    EXPECT_EQ(Received("3/22"), "none") << "nothing per frame";
    EXPECT_EQ(System::String::ToUtf8(window->GetGaugeLabel()), "25/100");
    EXPECT_EQ(count(held), "0");
    held->OnPointerUp(Pointer());
    held->OnPointerClick(Pointer());
    EXPECT_EQ(Received("3/22"), "3/22: 07 00 29 00 03 00") << "key 7, item 41, three units";
    EXPECT_EQ(Received("3/22"), "none") << "one request";
    EXPECT_FALSE(EntryProgressWindow::FeedBusy);
    const std::vector<std::string> log = world.GetLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "3/21 board: 2 slots"), log.end());

    Step(window);
    ASSERT_TRUE(Render(self, "entry-progress.png"));

    // The gauge filled to a quarter; held slots' icons white, item 43's grey, the fourth slot
    // hidden; two list lines; the intro gone from over the detail.
    const float gaugeLeft = Progress::kContentCentre.x + Progress::kGaugeCentre.x - Progress::kGaugeSize.x * 0.5f;
    const float gaugeY = Progress::kContentCentre.y + Progress::kGaugeCentre.y + Progress::kGaugeSize.y * 0.5f - 3.0f;
    const float slotY = Progress::kAreaCentre.y + 30.0f;
    // Left of each slot's icon centre, clear of its count.
    auto slotX = [](int32_t slot) { return Progress::kAreaCentre.x + Progress::kSlotX + Progress::kSlotStep * slot - 24.0f; };
    auto rowY = [](int32_t line) {
        return Progress::kListCentre.y + Progress::kListSize.y * 0.5f - Progress::kRowHeight * 0.5f -
               line * (Progress::kRowHeight + Progress::kRowSpacing);
    };
    const float rowX = Progress::kListCentre.x - Progress::kListSize.x * 0.5f + 14.0f;
    const struct
    {
        float x, y;
        const uint8_t* colour;
        const char* what;
    } pixels[] = {{gaugeLeft + Progress::kGaugeSize.x * 0.1f, gaugeY, Progress::kGaugeFill, "gauge at 10%"},
                  {gaugeLeft + Progress::kGaugeSize.x * 0.6f, gaugeY, Progress::kGaugeBack, "gauge at 60%"},
                  {slotX(0), slotY, kHeldIcon, "slot 1 (held)"},
                  {slotX(1), slotY, kHeldIcon, "slot 2 (held)"},
                  {slotX(2), slotY, kUnheldIcon, "slot 3 (item 43, none held)"},
                  {slotX(3), slotY, Progress::kArea, "slot 4 (hidden)"},
                  {rowX, rowY(0), Progress::kRow, "list line 1"},
                  {rowX, rowY(1), Progress::kRow, "list line 2"},
                  {rowX, rowY(2), Progress::kList, "past the lines"},
                  {rowX, rowY(0) - Progress::kRowHeight * 0.5f + 3.0f, Progress::kSlotSelected, "line 1's selection bar"},
                  {rowX, rowY(1) - Progress::kRowHeight * 0.5f + 3.0f, Progress::kRow, "line 2 unselected"},
                  {Progress::kListCentre.x + Progress::kEntryIconCentre.x + 25.0f, rowY(1) + Progress::kEntryIconCentre.y,
                   Progress::kEntryFrame, "line 2's grade frame (round its icon)"},
                  {Progress::kContentCentre.x + 250.0f, Progress::kContentCentre.y - 120.0f, Progress::kContent, "detail"},
                  {kBackdropX, 0.0f, Progress::kProgressBackdrop, "the progress backdrop"}};
    std::string seen;
    for (const auto& p : pixels)
        EXPECT_TRUE(NearAt(p.x, p.y, p.colour, seen, 3)) << p.what << ": " << seen;
    // Window 12's adapter filled each line's view: the entry's frame shown, the selection on the
    // selected entry's line only.
    for (int32_t row = 0; row < 2; ++row)
    {
        auto* adapter = window->GetProgressList()->GetRow(row)->GetComponent<Window12LineA>();
        ASSERT_NE(adapter, nullptr) << row;
        const Window12LineViewA* view = adapter->GetView();
        ASSERT_TRUE(view->frame != nullptr && view->icon != nullptr && view->selectionMark != nullptr) << row;
        EXPECT_TRUE(view->frame->get_activeSelf()) << row;
        EXPECT_EQ(view->selectionMark->get_activeSelf(), row == 0) << row;
    }

    // A tap on the list's second line selects entry 302 (48 of 50; 4 a unit of item 42).
    window->GetProgressList()->GetRow(1)->GetComponent<NuvraEngine::UI::Button>()->OnPointerClick(Pointer());
    EXPECT_EQ(EntryProgressWindow::CurrentProgress.key, 8);
    EXPECT_EQ(System::String::ToUtf8(window->GetGaugeLabel()), "48/50");

    // The world took the one feed and answered it with the slot's new progress (4/113: 10 and
    // three units of 5), which the board keeps and the list's first line now shows.
    ASSERT_TRUE(Run([&] {
        const std::vector<std::string> lines = world.GetLog();
        return std::find(lines.begin(), lines.end(), "3/22 feed row 7: 41 x3: result 1, progress 25") != lines.end();
    }));
    const std::vector<LoopbackGameWorld::Recorded> feeds = world.GetRecorded(3, 22);
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0].body, (std::vector<uint8_t>{7, 0, 41, 0, 3, 0}));
    ASSERT_TRUE(Run([] { return SlotBoardMgr::get_Instance()->GetSlots()->At(0).counter == 25; }));
    window->GetProgressList()->GetRow(0)->GetComponent<NuvraEngine::UI::Button>()->OnPointerClick(Pointer());
    EXPECT_EQ(EntryProgressWindow::CurrentProgress.key, 7);
    Step(window);
    EXPECT_EQ(System::String::ToUtf8(UIUtil::FindChildByName(self, System::String::NewUtf8("GaugeLabel"))
                                         ->GetComponent<NuvraEngine::UI::Text>()->get_text()),
              "25/100");
    EXPECT_FLOAT_EQ(UIUtil::FindChildByName(self, System::String::NewUtf8("GaugeFill"))->GetComponent<NuvraEngine::UI::Image>()->get_fillAmount(),
                    0.25f);

    // Ninety minutes on the server's clock: the once-a-second refresh redraws the countdown and
    // the lines' times (the entries expire a day after the world's time).
    auto rowTime = [&](int32_t row) {
        return System::String::ToUtf8(UIUtil::FindChildByName(window->GetProgressList()->GetRow(row), System::String::NewUtf8("Time"))
                                          ->GetComponent<NuvraEngine::UI::Text>()->get_text());
    };
    EXPECT_EQ(rowTime(1).substr(0, 3), "23:") << rowTime(1);
    DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime + 1.5 / 24.0);
    // Short frames: the clock takes at most a third of a second a frame.
    for (int32_t frame = 0; frame < 30; ++frame)
        Frame(0.05);
    Step(window);
    EXPECT_EQ(rowTime(0).substr(0, 3), "22:") << rowTime(0);
    EXPECT_EQ(rowTime(1).substr(0, 3), "22:") << rowTime(1);
    EXPECT_EQ(System::String::ToUtf8(UIUtil::FindChildByName(self, System::String::NewUtf8("Countdown"))
                                         ->GetComponent<NuvraEngine::UI::Text>()->get_text()).substr(0, 3),
              "22:");
    // Feature code's scroll to the top fills the lines again.
    UIUtil::FindChildByName(window->GetProgressList()->GetRow(0), System::String::NewUtf8("Time"))
        ->GetComponent<NuvraEngine::UI::Text>()
        ->set_text(System::String::NewUtf8("stale"));
    window->ScrollProgressListToTop();
    EXPECT_EQ(window->GetProgressList()->GetFirstLine(), 0);
    EXPECT_EQ(rowTime(0).substr(0, 3), "22:") << rowTime(0);
    ui->HideWindow(EntryProgressWindow::kWindowId, false);
}

// Mode 2 from the same bundle: [2, 9999] hides the window and asks for the slots (3/50); the
// answer (open count 3: slot 1 holding character 501 of grade 1 with its lock flag set, slot 2
// character 502 of grade 6, slot 3 locked) shows the slot view: the slot list's rows with their
// marks, the first filled slot's figures (the second the locked text, centred, over a greyed and
// disabled button B), its description, the currency bar with resources 1 and 3. A tap on the
// second slot's row selects it: both figures of a grade past the tables, button B offered. The
// frame is written as "entry-slots.png" and checked at the rows' marks and button B.
TEST_F(EntryProgressFrameGLESTest, TheSlotViewShowsItsSlotsFiguresButtonsAndCurrencies)
{
    RegisterCharacterSlotClasses();
    std::string error;
    UIMgr* ui = ShipWindow(error);
    ASSERT_NE(ui, nullptr) << error;
    EchoTextSource texts("t");
    TextUtil::SetTextSource(&texts);
    EntryProgressFixture::StoreCharacters();
    // Every price the view asks is known: nothing but 3/50 goes out.
    for (int32_t id : {86, 87, 123, 124, 12})
        PaidActionMgr::get_Instance()->SetEntry(static_cast<uint8_t>(id), static_cast<uint8_t>(id > 100 ? 3 : 1), 30, 0, 0);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 1234);
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 56);
    ASSERT_TRUE(server.Start());
    LoopbackGameWorld world(server, GameWorldConfig{});
    ASSERT_TRUE(NetTest::ConnectLoopback(server));

    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 2;
    args->At(1) = EntryProgressWindow::kAnyKind;
    ui->OpenWindow(EntryProgressWindow::kWindowId, args);
    EntryProgressWindow* window = nullptr;
    ASSERT_TRUE(Run([&] { return ui->TryGetWindow(EntryProgressWindow::kWindowId, window) && window->GetMode() == 2; }));
    EXPECT_EQ(Received("3/50"), "3/50:");
    ASSERT_TRUE(server.SendFrame(3, 50, {3, 2, 1, 0xF5, 0x01, 1, 0, 2, 0xF6, 0x01, 0, 0, 0}));
    NuvraEngine::GameObject* self = window->get_gameObject();
    ASSERT_TRUE(Run([&] { return window->IsSlotPanelShown() && self->get_activeSelf(); }));
    Step(window);

    auto node = [self](const char* name) { return UIUtil::FindChildByName(self, System::String::NewUtf8(name)); };
    auto text = [&](const char* name) { return System::String::ToUtf8(node(name)->GetComponent<NuvraEngine::UI::Text>()->get_text()); };
    auto button = [&](const char* name) { return node(name)->GetComponent<NuvraEngine::UI::Button>(); };
    for (const char* name : {"SlotPanel", "Detail", "CurrencyA", "CurrencyB"})
        EXPECT_TRUE(node(name)->get_activeSelf()) << name;
    for (const char* name : {"ProgressContent", "ProgressList", "MaterialArea", "Intro", "ProgressBackdrop"})
        EXPECT_FALSE(node(name)->get_activeSelf()) << name;
    EXPECT_TRUE(Run([&] { return Shown(self, "SlotBackdrop") == "EntrySlotBackdrop"; })) << Shown(self, "SlotBackdrop");
    EXPECT_EQ(PictureBundle::Asked(), std::vector<std::string>{"EntrySlotBackdrop"}) << "the slot view asks for its backdrop alone";
    EXPECT_FALSE(node("ProgressBackdrop")->get_activeSelf());
    EXPECT_EQ(text("Title"), "t28030");
    EXPECT_EQ(text("Name"), "t700");
    EXPECT_EQ(text("SlotDescription"), "t710");
    EXPECT_EQ(text("Countdown"), "2*");
    EXPECT_EQ(text("FigureA"), "t2165750");
    EXPECT_EQ(text("FigureB"), "t69870");
    EXPECT_EQ(node("FigureB")->GetComponent<NuvraEngine::UI::Text>()->get_alignment(), 4) << "centred";
    EXPECT_EQ(System::String::ToUtf8(UIUtil::FindChildByName(node("CurrencyA"), System::String::NewUtf8("Amount"))
                                         ->GetComponent<NuvraEngine::UI::Text>()->get_text()),
              "1234");
    EXPECT_EQ(System::String::ToUtf8(UIUtil::FindChildByName(node("CurrencyB"), System::String::NewUtf8("Amount"))
                                         ->GetComponent<NuvraEngine::UI::Text>()->get_text()),
              "56");
    EXPECT_TRUE(button("ActionA")->get_interactable());
    EXPECT_FALSE(button("ActionB")->get_interactable()) << "slot 1's lock flag";
    EXPECT_TRUE(node("Grey")->get_activeSelf());
    EXPECT_TRUE(button("SlotMainButton")->get_interactable());
    EXPECT_TRUE(node("DetailButton")->get_activeSelf());

    // The rows: slot 0 filled without a character, 1 selected, 2 a character, 3 locked, 4 empty.
    LoopScrollList* list = window->GetSlotList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetLineCount(), EntryProgressWindow::kSlotLines);
    auto mark = [list](int32_t row, const char* name) {
        return UIUtil::FindChildByName(list->GetRow(row), System::String::NewUtf8(name))->get_activeSelf();
    };
    const struct
    {
        bool icon, lock, empty, selected;
    } rows[] = {{false, false, false, false}, {true, false, false, true}, {true, false, false, false},
                {false, true, false, false}, {false, false, true, false}};
    for (int32_t row = 0; row < 5; ++row)
    {
        ASSERT_EQ(list->LineOfRow(row), row);
        EXPECT_EQ(mark(row, "Icon"), rows[row].icon) << row;
        EXPECT_EQ(mark(row, "Lock"), rows[row].lock) << row;
        EXPECT_EQ(mark(row, "Empty"), rows[row].empty) << row;
        EXPECT_EQ(mark(row, "Selected"), rows[row].selected) << row;
        // Through window 12's second line adapter: the grade badge for a character, the lock's
        // corner mark for a locked slot.
        ASSERT_NE(list->GetRow(row)->GetComponent<Window12LineB>(), nullptr) << row;
        EXPECT_EQ(mark(row, "Frame"), rows[row].icon) << row;
        EXPECT_EQ(mark(row, "Mark"), rows[row].lock) << row;
    }

    ASSERT_TRUE(Render(self, "entry-slots.png"));
    auto rowY = [](int32_t line) {
        return Progress::kListCentre.y + Progress::kListSize.y * 0.5f - Progress::kSlotRowHeight * 0.5f -
               line * (Progress::kSlotRowHeight + Progress::kRowSpacing);
    };
    const float rowLeft = Progress::kListCentre.x - Progress::kListSize.x * 0.5f + 10.0f;
    const float rowWidth = Progress::kListSize.x - 20.0f;
    const struct
    {
        float x, y;
        const uint8_t* colour;
        const char* what;
    } pixels[] = {{rowLeft + rowWidth * 0.5f, rowY(1) - Progress::kSlotRowHeight * 0.5f + 3.0f, Progress::kSlotSelected, "slot 2's selection"},
                  {rowLeft + rowWidth * 0.5f, rowY(0) - Progress::kSlotRowHeight * 0.5f + 3.0f, Progress::kRow, "slot 1 unselected"},
                  {rowLeft + rowWidth * 0.5f, rowY(3), Progress::kSlotLock, "slot 4's lock"},
                  {rowLeft + 30.0f, rowY(2), Progress::kSlotIcon, "slot 3's icon"},
                  {rowLeft + rowWidth * 0.5f + Progress::kSlotFrameCentre.x, rowY(2) + Progress::kSlotFrameCentre.y, Progress::kEntryFrame,
                   "slot 3's grade badge"},
                  {rowLeft + rowWidth * 0.5f + Progress::kSlotMarkCentre.x, rowY(3) + Progress::kSlotMarkCentre.y, Progress::kSlotLock,
                   "slot 4's lock mark"},
                  {rowLeft + rowWidth * 0.5f + Progress::kSlotMarkCentre.x, rowY(2) + Progress::kSlotMarkCentre.y, Progress::kRow,
                   "slot 3 without a lock mark"},
                  {Progress::kContentCentre.x - 60.0f, Progress::kAreaCentre.y, Progress::kGrey, "button B greyed"},
                  {kBackdropX, 0.0f, Progress::kSlotBackdrop, "the slot backdrop"}};
    std::string seen;
    for (const auto& p : pixels)
        EXPECT_TRUE(NearAt(p.x, p.y, p.colour, seen, 3)) << p.what << ": " << seen;

    // The window's button and icon sprites, cached from here on (the frame above drew without them).
    UISpriteSet sprites;
    const char* names[] = {EntryProgressWindow::kNormalButtonSprite, EntryProgressWindow::kGreyButtonSprite,
                           EntryProgressWindow::kThirdButtonSprite, EntryProgressWindow::kCurrencyIcons[0]};
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(4);
    std::vector<uint32_t> handles;
    for (int32_t i = 0; i < 4; ++i)
    {
        UISpriteSpec spec;
        spec.name = names[i];
        spec.width = 8;
        spec.height = 8;
        cached->At(i) = sprites.Add(spec);
        handles.push_back(Runtime::GCHandle::New(cached->At(i)));
    }
    UIAssetCache::CacheSprites(cached);
    auto sprite = [&](const char* name) { return button(name)->get_image()->get_sprite(); };

    // A tap on slot 2's row: grade 6 lies past the tables, so both figures are 0; B is offered.
    list->GetRow(2)->GetComponent<NuvraEngine::UI::Button>()->OnPointerClick(Pointer());
    Step(window);
    EXPECT_EQ(sprite("ActionA"), cached->At(0));
    EXPECT_EQ(sprite("ActionB"), cached->At(2)) << "B offered: the third sprite";
    EXPECT_EQ(UIUtil::FindChildByName(node("CurrencyA"), System::String::NewUtf8("Icon"))->GetComponent<NuvraEngine::UI::Image>()->get_sprite(),
              cached->At(3));
    EXPECT_EQ(CharacterSlotMgr::GetSelectedIndex(), 2);
    EXPECT_EQ(text("Name"), "t701");
    EXPECT_EQ(text("FigureA"), "t216570");
    EXPECT_EQ(text("FigureB"), "t216580");
    EXPECT_EQ(node("FigureB")->GetComponent<NuvraEngine::UI::Text>()->get_alignment(), 3);
    EXPECT_TRUE(button("ActionB")->get_interactable());
    EXPECT_FALSE(node("Grey")->get_activeSelf());
    EXPECT_TRUE(mark(2, "Selected"));
    EXPECT_FALSE(mark(1, "Selected"));
    // Back on slot 1, whose lock flag greys B.
    list->GetRow(1)->GetComponent<NuvraEngine::UI::Button>()->OnPointerClick(Pointer());
    Step(window);
    EXPECT_EQ(sprite("ActionB"), cached->At(1));
    for (uint32_t handle : handles)
        Runtime::GCHandle::Free(handle);
    ui->HideWindow(EntryProgressWindow::kWindowId, false);
}
