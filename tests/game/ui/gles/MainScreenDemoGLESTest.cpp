// The main screen loaded from its prefab (the window-prefab writer's "UI002" in a shipped bundle)
// by the UI manager's window load; the login against the scripted loopback world enters its map,
// fills the bag with the world's login items and opens the main screen, drawn over a stand-in for
// the world at 1136 x 640 through the OpenGL ES device, its function buttons laid out from button
// rows. "main-screen.png" is checked at the key pixels of every shown button's background within 2.
// Then the demo's taps: each step clicks a function button (the handler bound in the prefab), the
// window it opens shows and a back closes it again; every open and close is printed from the
// game-event hub's window reports and each opened window's frame is written as a PNG and checked at
// its panel. The opened windows are the game's own from their prefabs in the same bundle: the bag
// (window 71, listing the login's items), the shop (window 80), the activity hub (window 88, opened
// at the end of its manager's build) and the tier progress window (window 83, with no layer row and
// no preload: loaded by its first show); button 5's window (14), whose prefab the bundle lacks,
// answers with the closed-feature tip and the main screen stays. In the shop a tap on the buy
// button of its goods row (priced in money) asks the dialog (window 1, from the same bundle); its
// confirm sends the purchase, the world takes the price from the character's money and its reply
// (the money left, then the result) redraws the shop and its header amounts; that frame is written
// too.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/PrizeTrackActivity.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "game/features/bag/BagHandlers.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/inventory/PlayerRowHandlers.h"
#include "game/features/mainscreen/FunctionButtonTable.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/minimap/WaypointMgr.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/scene/SceneHandlers.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/session/Group1Handlers.h"
#include "game/features/session/SessionMgr.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopEntryView.h"
#include "game/features/shop/views/ShopWindow.h"
#include "game/features/shop/views/TierProgressWindow.h"
#include "game/features/tasks/TaskMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowLoadTask.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneObjectHandlers.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/startup/ActivityWiring.h"
#include "game/world/startup/WorldFeatureHooks.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/session/LoopbackMapRows.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/ui/gles/DrawnGameSprites.h"
#include "tests/game/ui/gles/LoopbackItemTables.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/tables/ItemAppearanceTableFiles.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/ActivityPrefabs.h"
#include "tools/windows/BagPrefabs.h"
#include "tools/windows/MainScreenPrefabs.h"
#include "tools/windows/MapWindowLayouts.h"
#include "tools/windows/PromptWindowPrefabs.h"
#include "tools/windows/ShopPrefabs.h"
#include "tools/windows/TierProgressPrefabs.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <algorithm>
#include <vector>

void RegisterMainscreenViews();

namespace
{
using ML = MainScreenPrefabLayout;

constexpr int kDemoWidth = 1136;
constexpr int kDemoHeight = 640;
constexpr uint8_t kDemoWorld[3] = {70, 110, 150};

// One tap of the demo: the function button (1-based), the window it opens, the frame's file and a
// point of the window's panel (canvas units from the centre) with the panel's colour.
struct DemoTap
{
    int32_t button;
    int32_t windowId;
    const char* frame;
    float panelX, panelY;
    const uint8_t* panel;
};
constexpr int32_t kActivityButton = 10;
// The activity page's button (kind 50), the grid's sixth.
constexpr int32_t kActivityPageButton = 11;
const DemoTap kDemoTaps[] = {
    {1, BagWindow::kWindowId, "main-screen-bag.png", -427.0f, -200.0f, BagPrefabLayout::kPanel},
    {2, ShopWindow::kWindowId, "main-screen-shop.png", 0.0f, -260.0f, ShopPrefabLayout::kPanel},
    {kActivityButton, ActivityWindow::kWindowId, "main-screen-window88.png", 400.0f, -220.0f, ActivityPrefabLayout::kPanel},
    // Window 83 has no layer row and no preload: its first show loads it from the bundle.
    {8, TierProgressWindow::kWindowId, "main-screen-window83.png", -450.0f, -250.0f, TierProgressPrefabLayout::kPanel},
};
// Button 5's window (14) has no prefab in the demo's bundle.
constexpr int32_t kNoPrefabButton = 5;
constexpr int32_t kNoPrefabWindow = 14;

std::vector<std::pair<int32_t, int32_t>>& DemoReports()
{
    static std::vector<std::pair<int32_t, int32_t>> reports;
    return reports;
}

void PrintDemoReport(int32_t windowId, int32_t kind)
{
    DemoReports().emplace_back(windowId, kind);
    std::printf("main screen demo: window %d %s\n", windowId, kind == 1 ? "shown" : "hidden");
}

class MainScreenDemoGLESTest : public UIRootFrameFixture
{
protected:
    MainScreenDemoGLESTest() : UIRootFrameFixture(kDemoWidth, kDemoHeight)
    {
        NetClient::Close();
        NetClient::SetStateFlag(0);
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        SessionMgr::SetGameHost(System::String::NewUtf8(("127.0.0.1:" + std::to_string(server.GetPort())).c_str()));
    }
    ~MainScreenDemoGLESTest() override
    {
        // The start-up windows the login asked for finish loading before the bundle goes.
        if (UIMgr* ui = UIMgr::get_Instance(); NuvraEngine::Object::op_Implicit(ui))
            PumpUntil([ui] {
                for (const char* name : UIMgr::kStartupWindowNames)
                    if (ui->IsLoadingWindow(std::atoi(std::string(name).substr(2, 3).c_str())))
                        return false;
                return true;
            });
        // The windows it loaded go with it (a later UI manager would find and keep them).
        if (UIMgr* ui = UIMgr::get_Instance(); NuvraEngine::Object::op_Implicit(ui))
        {
            std::vector<int32_t> ids{MainHudWindow::kWindowId, DialogWindow::kWindowId, MapWindow::kWindowId};
            for (const DemoTap& tap : kDemoTaps)
                ids.push_back(tap.windowId);
            for (int32_t id : ids)
                if (WindowBase* window = ui->GetWindow(id); NuvraEngine::Object::op_Implicit(window))
                    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
        }
        CoroutineMgr::StopAll();
        SceneMgr::SetMainScreenRefresh(nullptr);
        Window88Mgr::SetView({});
        ItemAppearanceTables::DestroyInstance();
        Window88Mgr::DestroyInstance();
        PrizeTrackActivity::SetHooks({});
        BagMgr::SetBagListScroller(nullptr);
        BagMgr::SetWindowHooks({});
        PlayerRowHandlers::SetRowListener(nullptr);
        TextUtil::SetTextSource(nullptr);
        // A content update the stopped routines left running would hold every later asset load.
        if (ResUpdater* updater = ResUpdateMgr::GetUpdater(); updater->IsStarted() && !updater->IsDone())
            updater->ResetStarted();
        NetClient::Close();
        NetClient::SetStateFlag(0);
        // The handler table back to the program's own (the group 1 handlers alone): the session's
        // player data handlers would apply a later test's loopback replies to its player.
        NetClient::SetHandlerInstaller(&Group1Handlers::Register);
        NetClient::Init();
        SessionMgr::SetGameHost(nullptr);
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        SessionMgr::DestroyInstance();
        LoginMgr::DestroyInstance();
        AccountStore::DestroyInstance(); // the account the session saved
        SceneMgr::DestroyInstance();
        SceneObjectMgr::DestroyInstance();
        SceneAreaMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        DG::Tweening::DOTween::KillAll();
        UIMgr::ClearNavigationStack();
        // The level notice queue listens on the hub of its first use: it goes with the hub.
        NoticeQueueMgr::DestroyInstance();
        GameEventHub::DestroyInstance();
        DestroyUI();
        MainHudWindow::ResetStatics();
        HudBadgeState::DestroyInstance();
        FunctionButtonTable::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        ShopMgr::DestroyInstance();
        Window80Mgr::DestroyInstance();
        // The session's gifts, activities, tables and tasks: a later test's own would be ignored.
        for (void (*destroy)() : {&TimedGiftMgr::DestroyInstance, &ActivityMgr::DestroyInstance, &ActivityTables::DestroyInstance,
                                  &EntryRuleTables::DestroyInstance, &LineupTables::DestroyInstance, &TaskMgr::DestroyInstance})
            destroy();
        WaypointMgr::ResetStatics();
    }
    // Loads a window of the shipped bundle and answers it once registered (null when it is not).
    template <class T>
    T* LoadWindow(UIMgr* ui, const char* name, int32_t id, UILayer layer = UILayer::Main)
    {
        CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(ui, Text(name), layer));
        T* window = nullptr;
        PumpUntil([&] { return ui->TryGetWindow(id, window); });
        return window;
    }
    // Frames, bundle loads and the game's network step until done() holds or 5 s passed.
    bool RunSession(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            PumpUntil([] { return false; }, 1);
            NetTest::PumpOnce();
        }
        return true;
    }
    static bool WorldLogged(LoopbackGameWorld& world, const std::string& line)
    {
        for (const std::string& entry : world.GetLog())
            if (entry == line)
                return true;
        return false;
    }
    // Canvas units from the centre to frame pixels (the scaler keeps 1:1 at this size).
    static void DemoPixel(float x, float y, int& px, int& py)
    {
        px = int(std::floor(kDemoWidth * 0.5f + x));
        py = int(std::floor(kDemoHeight * 0.5f + y));
    }
    // The same at the canvas's present scale (a window's own canvas units).
    static void CanvasPixel(UIMgr* ui, float x, float y, int& px, int& py)
    {
        const float scale = kDemoWidth / std::max(ui->GetCanvasSize().x, 1.0f);
        DemoPixel(x * scale, y * scale, px, py);
    }
    // Each button's background is probed this far above its centre, clear of its label.
    static constexpr float kProbeAbove = 20.0f;
    void ExpectButtonsAtTheirPlaces()
    {
        int x = 0, y = 0;
        for (int i = 0; i < 4; ++i)
        {
            DemoPixel(ML::kGridRowX, ML::kGridRowY - MainHudWindow::kButtonSpacing * i + kProbeAbove, x, y);
            EXPECT_TRUE(Near(x, y, ML::kButtonColours[i])) << "grid button " << i + 1 << ": " << Describe(x, y);
        }
        // The grid's fifth shown button starts its second column.
        DemoPixel(ML::kGridRowX - MainHudWindow::kButtonSpacing, ML::kGridRowY + kProbeAbove, x, y);
        EXPECT_TRUE(Near(x, y, ML::kButtonColours[kActivityButton - 1])) << "grid button 10: " << Describe(x, y);
        DemoPixel(ML::kGridRowX - MainHudWindow::kButtonSpacing, ML::kGridRowY - MainHudWindow::kButtonSpacing + kProbeAbove, x, y);
        EXPECT_TRUE(Near(x, y, ML::kButtonColours[kActivityPageButton - 1])) << "grid button 11: " << Describe(x, y);
        for (int j = 0; j < 3; ++j)
        {
            DemoPixel(ML::kBarRowX + MainHudWindow::kButtonSpacing * j, ML::kBarRowY + kProbeAbove, x, y);
            EXPECT_TRUE(Near(x, y, ML::kButtonColours[4 + j])) << "bar button " << j + 5 << ": " << Describe(x, y);
        }
        DemoPixel(-500.0f, 100.0f, x, y);
        EXPECT_TRUE(Near(x, y, kDemoWorld)) << "the world: " << Describe(x, y);
    }

    // The player panel from the login's rows: the character's name, the main unit's level on the
    // portrait's badge, the formation's power, the money the world pushed (resource 3) and no
    // currency (resource 1); drawn on its plates. The portrait's own picture is the empty one
    // (shown while a show found no first unit).
    void ExpectThePlayerPanel(MainHudWindow* hud, uint32_t money)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        EXPECT_EQ(Utf8(hud->nameText), "Ayla");
        EXPECT_EQ(Utf8(hud->levelText), "12");
        EXPECT_EQ(Utf8(hud->powerText), std::to_string(player->GetFormationPower()));
        EXPECT_EQ(Utf8(hud->counterAText), std::to_string(money));
        EXPECT_EQ(Utf8(hud->counterBText), "0");
        ASSERT_NE(hud->portraitImage, nullptr);
        ASSERT_NE(hud->portraitImage->get_sprite(), nullptr);
        EXPECT_EQ(System::String::ToUtf8(hud->portraitImage->get_sprite()->get_name()), ML::kEmptyPortraitSprite);
        ASSERT_NE(hud->expFill, nullptr);
        EXPECT_EQ(hud->expFill->get_type(), NuvraEngine::UI::ImageType::Filled);
        int x = 0, y = 0;
        const MainScreenPlacement& at = ML::kWide;
        DemoPixel(at.nameX - ML::kPortraitLeft + ML::kPortraitSize * 0.5f - 2.0f, at.nameY - ML::kPortraitDrop, x, y);
        EXPECT_TRUE(Near(x, y, ML::kPortraitBack)) << "the portrait's frame: " << Describe(x, y);
        DemoPixel(at.nameX + ML::kCounterRight[0] + ML::kCounterWidth * 0.5f - 3.0f, at.nameY + 10.0f, x, y);
        EXPECT_TRUE(Near(x, y, ML::kPanelBack)) << "the money's plate: " << Describe(x, y);
        DemoPixel(at.nameX + ML::kCounterRight[0] - (ML::kCounterWidth - ML::kCounterHeight) * 0.5f, at.nameY, x, y);
        EXPECT_TRUE(Near(x, y, ML::kCounterMarks[0])) << "the money's mark: " << Describe(x, y);
    }
    // Whatever the main screen draws, or shows when its features ask (the notice marks, the
    // special maps' area), lies within the UI root's 960 x 540 reference canvas, the canvas of the
    // session's 1136 x 640 screen (this frame's canvas is wider: 1:1).
    static void ExpectAllDrawnWithinTheReferenceCanvas(MainHudWindow* hud)
    {
        NuvraEngine::Transform* root = hud->get_transform();
        auto* corners = System::ArrayOf<NuvraEngine::Vector3>::New(4);
        int32_t drawn = 0;
        for (NuvraEngine::UI::Graphic* graphic : *hud->get_gameObject()->GetComponentsInChildren<NuvraEngine::UI::Graphic>(true))
        {
            ++drawn;
            graphic->get_rectTransform()->GetWorldCorners(corners);
            for (int32_t c = 0; c < 4; ++c)
            {
                const NuvraEngine::Vector3 at = root->InverseTransformPoint(corners->At(c));
                EXPECT_LE(std::fabs(at.x), UIMgr::kReferenceWidth * 0.5f + 0.5f) << System::String::ToUtf8(graphic->get_name());
                EXPECT_LE(std::fabs(at.y), UIMgr::kReferenceHeight * 0.5f + 0.5f) << System::String::ToUtf8(graphic->get_name());
            }
        }
        EXPECT_GT(drawn, 20);
    }

    // The shop's one goods row: the login's blade (a single-buy item) for kShopPrice money, in
    // the list of the kind and tab the shop's page filters on.
    static constexpr uint16_t kShopGoods = 501;
    static constexpr uint32_t kShopPrice = 40;
    static constexpr uint32_t kMoney = 500;
    static void StoreShopGoods(int32_t kind, int32_t tab)
    {
        auto* rows = System::ArrayOf<ShopGoodsRow>::New(1);
        ShopGoodsRow& row = rows->At(0);
        row.Init(0);
        row.id = kShopGoods;
        row.value2 = static_cast<uint8_t>(kind);
        row.value3 = static_cast<uint16_t>(tab);
        row.value4 = 1;
        row.value5 = 1;
        row.itemId = 301;
        row.value7 = 1;
        row.value8 = 3;
        row.value9 = kShopPrice;
        row.value10 = kShopPrice;
        DataMgr::get_Instance()->StoreFeatureListRows(rows);
    }
    static std::string Utf8(NuvraEngine::UI::Text* text)
    {
        return NuvraEngine::Object::op_Implicit(text) && text->get_text() != nullptr ? System::String::ToUtf8(text->get_text()) : "(none)";
    }
    // The buy through the shop's first goods cell (list line 1, under the header), the dialog's
    // confirm, the world's reply: the request's body as the world logs it, the money and the
    // redrawn header.
    void BuyFromTheShop(UIMgr* ui, LoopbackGameWorld& world, DialogWindow* dialog, NuvraEngine::Font* font)
    {
        auto* shop = dynamic_cast<ShopWindow*>(ui->GetWindow(ShopWindow::kWindowId));
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(shop->GetList(), nullptr) << "the prefab's list";
        ASSERT_EQ(ShopMgr::get_Instance()->Entries->GetCount(), 1)
            << "kind filter " << ShopMgr::get_Instance()->ArgA << ", tab " << ShopMgr::get_Instance()->ArgB;
        EXPECT_TRUE(shop->IsListHeaderVisible());
        EXPECT_EQ(shop->GetList()->LineOfRow(1), 1);
        auto* line = shop->GetList()->GetRow(1)->GetComponent<ShopListLine>();
        ASSERT_NE(line, nullptr);
        ShopEntryView* cell = line->GetViews()->At(0);
        ASSERT_NE(cell->buyButton, nullptr);
        EXPECT_TRUE(cell->buyButton->get_gameObject()->get_activeInHierarchy());
        EXPECT_EQ(Utf8(cell->singlePriceText), std::to_string(kShopPrice));
        EXPECT_EQ(Utf8(cell->nameText).find("Iron Blade") != std::string::npos, true) << Utf8(cell->nameText);
        for (int32_t slot = 0; slot < ShopWindow::kCurrencySlotCount; ++slot)
            EXPECT_EQ(Utf8(shop->GetCurrencyAmountText(slot)), std::to_string(shop->GetCurrencyAmount(slot))) << slot;

        cell->buyButton->get_onClick()->Invoke();
        ASSERT_TRUE(RunSession([&] { return dialog->IsShown(); })) << "the single-unit dialog";
        GiveTextsTheFont(dialog->get_gameObject(), font);
        Frame();
        ASSERT_TRUE(RenderFrame());
        std::string error;
        EXPECT_TRUE(WritePng("main-screen-shop-dialog.png", error)) << error;
        EXPECT_EQ(RootFrameRows(1), "");
        const int32_t redraws = shop->GetGoodsRefreshCount();
        // The confirm button's tap presses it through the listener the prefab stores.
        NuvraEngine::Transform* confirm = dialog->get_transform()->Find(System::String::NewUtf8("MessagePanel/Buttons/RightButton"));
        ASSERT_TRUE(NuvraEngine::Object::op_Implicit(confirm));
        confirm->get_gameObject()->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
        dialog->Update(); // the pressed dialog closes on its next update
        const std::string logged = "3/10 buy " + std::to_string(kShopGoods) + " x1: result 1, money " + std::to_string(kMoney - kShopPrice);
        ASSERT_TRUE(RunSession([&] { return WorldLogged(world, logged) && shop->GetGoodsRefreshCount() > redraws; }))
            << ::testing::PrintToString(world.GetLog());
        EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(3), kMoney - kShopPrice) << "the money the reply carried";
        EXPECT_EQ(PlayerDataMgr::get_Instance()->GetCounter(13), static_cast<int32_t>(kMoney - kShopPrice));
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(Utf8(cell->singlePriceText), std::to_string(kShopPrice)) << "the line drawn again";
        for (int32_t slot = 0; slot < ShopWindow::kCurrencySlotCount; ++slot)
            EXPECT_EQ(Utf8(shop->GetCurrencyAmountText(slot)), std::to_string(shop->GetCurrencyAmount(slot))) << slot;
    }

    LoopbackGameServer server;
};
} // namespace

TEST_F(MainScreenDemoGLESTest, TheMainScreenOverTheWorldOpensItsWindowsFromItsButtonsAndGoesBack)
{
    // The main screen's classes and what it reads, as the game's start-up registers them (the
    // portrait's icon lookup among them).
    RegisterMainscreenViews();
    RegisterFixtureWindowClasses();
    RegisterGameEventHubClasses();
    RegisterBagPrefabClasses();
    RegisterShopViewClasses();
    RegisterActivityPrefabClasses();
    RegisterPromptPrefabClasses();
    RegisterMinimapClasses();
    std::string error;
    // The main screen's bundle with the dialog the shop's purchases ask and the map window, whose
    // grid map the main screen borrows as its minimap.
    UISpriteSet sprites;
    for (const UISpriteSpec& spec : BagSpriteSpecs())
        sprites.Add(spec);
    for (const UISpriteSpec& spec : MapSpriteSpecs())
        sprites.Add(spec);
    for (const UISpriteSpec& spec : MainScreenSpriteSpecs())
        sprites.Add(spec);
    const std::vector<uint8_t> bundle =
        BuildUIPrefabBundle("mainscreen", sprites,
                            {MainHudWindowPrefab(), BagWindowPrefab(), ShopWindowPrefab(), ActivityWindowPrefab(), DialogWindowPrefab(),
                             TierProgressWindowPrefab(), WindowLayoutPrefab(MapWindowLayout())},
                            error);
    ASSERT_FALSE(bundle.empty()) << error;
    ShipBundle(bundle, "mainscreen");
    // The UI sprites the demo data draws, as the session preloads them, the items finding their
    // icons through the demo's appearance rows.
    const std::vector<ItemAppearanceRow> looks = ItemAppearanceDemoRows();
    const std::vector<AppearanceRecord> records = AppearanceDemoRows();
    ItemAppearanceTables::get_Instance()->StoreItemAppearances(looks.data(), int32_t(looks.size()));
    ItemAppearanceTables::get_Instance()->StoreAppearances(records.data(), int32_t(records.size()));
    GameSpriteNumbers numbers;
    numbers.itemIcons = AppearanceDemoIconNumbers();
    const DrawnGameSprites drawn(numbers);
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    Frame();
    // The window layer table, as the game's start-up window preload registers it (window 71 is
    // among its windows, loaded when first opened).
    ui->RegisterWindowLayers();
    DemoReports().clear();
    GameEventHub::get_Instance()->AddWindowListener(static_cast<WindowEventCallback*>(
        System::Delegate::Of<&PrintDemoReport>(Runtime::ClassOf<WindowEventCallback>(), nullptr)));
    AddBackdrop();
    DrawWithUICamera(ui);
    auto* world = Image("World", ui->GetLayerRoot(static_cast<int32_t>(UILayer::Base)), 0, 0, 0, 0,
                        NuvraEngine::Color{kDemoWorld[0] / 255.0f, kDemoWorld[1] / 255.0f, kDemoWorld[2] / 255.0f, 1.0f});
    auto* worldRect = static_cast<NuvraEngine::RectTransform*>(world->get_transform());
    worldRect->set_anchorMin(NuvraEngine::Vector2{0.0f, 0.0f});
    worldRect->set_anchorMax(NuvraEngine::Vector2{1.0f, 1.0f});

    auto* rows = Runtime::New<System::Collections::Generic::List<FunctionButtonRow>>();
    // The session's rows: each button labelled by its text row of the demo's table.
    const auto label = [](uint8_t id) { return MainScreenPrefabLayout::kButtonLabelTexts[id - 1]; };
    for (uint8_t id : {1, 2, 3, 4, kActivityButton, kActivityPageButton})
        rows->Add(FunctionButtonRow{id, label(id), 2, 1, 0, 7, 0});
    for (uint8_t id = 5; id <= 7; ++id)
        rows->Add(FunctionButtonRow{id, label(id), 3, 1, 0, 7, 0});
    rows->Add(FunctionButtonRow{8, 0, 3, 99, 0, 7, 0});
    rows->Add(FunctionButtonRow{9, 0, 3, 99, 0, 7, 0});
    FunctionButtonTable::get_Instance()->SetRows(rows);

    // The tables before the windows, as the session loads them: the windows' text ids resolve as
    // they load. The texts of the shop's purchase dialog: its title, its question and its cost line.
    StoreLoopbackItemTables({{20005, "Buy"}, {ShopMgr::kSingleBuyText, "Buy {0}?"}, {20328, "Cost"}});
    MainHudWindow* hud = LoadWindow<MainHudWindow>(ui, "UI002MainHud", MainHudWindow::kWindowId);
    ASSERT_NE(hud, nullptr);
    NuvraEngine::Font* font = OSFontWithMaterial();
    ASSERT_NE(font, nullptr);
    GiveTextsTheFont(hud->get_gameObject(), font);
    // The shop and the activity hub are in the game once loaded (the bag is a window of the layer
    // table, loaded when first opened); window 88 opens at the end of its manager's build.
    ASSERT_NE(LoadWindow<ShopWindow>(ui, "UI080Shop", ShopWindow::kWindowId), nullptr);
    ASSERT_NE(LoadWindow<ActivityWindow>(ui, "UI088Activity", ActivityWindow::kWindowId), nullptr);
    DialogWindow* dialog = LoadWindow<DialogWindow>(ui, "UI001Dialog", DialogWindow::kWindowId, UILayer::Popup);
    ASSERT_NE(dialog, nullptr);
    MapWindow* map = LoadWindow<MapWindow>(ui, "UI041Map", MapWindow::kWindowId);
    ASSERT_NE(map, nullptr);
    // A scene entered under the shown main screen gives it its mode again and the minimap.
    InstallMainScreenSceneRefresh();
    InstallWindow88Opener();

    // The login against the loopback world enters its map and opens the main screen.
    const auto install = [] {
        Group1Handlers::Register();
        PlayerRowHandlers::Register();
        BagHandlers::Register();
        PlayerDataHandlers::Register();
        SceneHandlers::Register();
        SceneObjectHandlers::Register();
        ShopMgr::RegisterHandlers();
    };
    NetClient::SetHandlerInstaller(install);
    install();
    LoginSceneMgr::Attach(NewObject("LoginScene"));
    StoreLoopbackMapRows(4);
    GameWorldConfig config;
    config.created = true;
    config.map = 4;
    config.enterScene = true;
    LoopbackGameWorld loopback(server, config);
    SessionMgr::get_Instance()->Login(System::String::NewUtf8("ayla"), System::String::NewUtf8("pw"));
    ASSERT_TRUE(RunSession([&] {
        return SessionMgr::get_Instance()->IsLoggedIn() && PlayerDataMgr::get_Instance()->GetMainLevel() > 0 &&
               WorldLogged(loopback, "2/2 arrived on map 4: 0 other actors, 3 units, 1 map object, 1 area");
    })) << ::testing::PrintToString(loopback.GetLog()) << " level " << PlayerDataMgr::get_Instance()->GetMainLevel();
    ASSERT_TRUE(RunSession([&] { return ui->IsWindowVisible(MainHudWindow::kWindowId) && BagMgr::get_Instance()->GetItemCount() == 3; }))
        << BagMgr::get_Instance()->GetItemCount();
    // The character's money, pushed by the world; the shop's goods row.
    loopback.SetMoney(kMoney);
    loopback.SetShopPrice(kShopGoods, kShopPrice);
    ASSERT_TRUE(RunSession([] { return PlayerDataMgr::get_Instance()->GetResourceAmount(3) == kMoney; }));
    StoreShopGoods(0, 0);
    EXPECT_EQ(SceneMgr::get_Instance()->GetSceneValue(), 4);
    EXPECT_EQ(SceneMgr::get_Instance()->get_SceneKind(), SceneMgr::kOpenWorldKind);
    ASSERT_FALSE(DemoReports().empty());
    EXPECT_EQ(DemoReports().front(), (std::pair<int32_t, int32_t>{MainHudWindow::kWindowId, 1}));
    hud->LayoutFunctionButtons();
    Frame();
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("main-screen.png", error)) << error;
    EXPECT_EQ(RootFrameRows(2), "");
    ExpectButtonsAtTheirPlaces();
    ExpectThePlayerPanel(hud, kMoney);
    // The map's entry took the map window's grid map (the open world's map kind) into the
    // minimap's place: its ground drawn there.
    EXPECT_TRUE(hud->IsMinimapAttached());
    EXPECT_EQ(map->gridMapViewport->get_parent(), hud->minimapSlot->get_transform());
    EXPECT_TRUE(map->gridMapViewport->get_gameObject()->get_activeInHierarchy());
    {
        int x = 0, y = 0;
        DemoPixel(ML::kWide.minimapX + 90.0f, ML::kWide.minimapY - 80.0f, x, y);
        const uint8_t ground[3] = {MapLayout::kGridGroundTint.r, MapLayout::kGridGroundTint.g, MapLayout::kGridGroundTint.b};
        EXPECT_TRUE(Near(x, y, ground)) << "the minimap's ground: " << Describe(x, y);
    }
    ExpectAllDrawnWithinTheReferenceCanvas(hud);

    // Every window a button opens can be shown (else its handler shows the closed-feature tip):
    // loaded, or its prefab in the bundle.
    for (const DemoTap& tap : kDemoTaps)
        ASSERT_TRUE(ui->CanShowWindow(tap.windowId)) << tap.windowId;
    EXPECT_EQ(ui->GetWindow(TierProgressWindow::kWindowId), nullptr) << "loaded by its button";
    EXPECT_FALSE(ui->CanShowWindow(kNoPrefabWindow));
    {
        // A button whose window no bundle holds: the closed-feature tip, the main screen stays.
        static std::vector<int32_t> tips;
        tips.clear();
        const int32_t top = UIMgr::GetTopWindowId();
        const TextUtil::TipHandler saved = TextUtil::GetTipHandler();
        TextUtil::SetTipHandler([](int32_t style, System::String*) { tips.push_back(style); });
        hud->functionButtons->At(kNoPrefabButton - 1)->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
        TextUtil::SetTipHandler(saved);
        EXPECT_EQ(tips, std::vector<int32_t>{UIMgr::kClosedFeatureTipStyle});
        EXPECT_FALSE(ui->IsLoadingWindow(kNoPrefabWindow));
        EXPECT_EQ(UIMgr::GetTopWindowId(), top);
        EXPECT_TRUE(ui->IsWindowVisible(MainHudWindow::kWindowId));
    }
    for (const DemoTap& tap : kDemoTaps)
    {
        SCOPED_TRACE(tap.frame);
        DemoReports().clear();
        auto* button = hud->functionButtons->At(tap.button - 1)->GetComponent<NuvraEngine::UI::Button>();
        ASSERT_NE(button, nullptr);
        // The handler the prefab stored on the click came through the bundle.
        ASSERT_EQ(button->get_onClick()->GetPersistentListenerCount(), 1);
        button->get_onClick()->Invoke();
        // The bag loads from the bundle first, the activity hub waits for its build.
        ASSERT_TRUE(RunSession([&] { return ui->IsWindowVisible(tap.windowId); }));
        WindowBase* opened = ui->GetWindow(tap.windowId);
        ASSERT_NE(opened, nullptr);
        GiveTextsTheFont(opened->get_gameObject(), font);
        if (tap.windowId == BagWindow::kWindowId)
        {
            // The bag lists the login's items.
            EXPECT_EQ(ListedBagItemIds(), (std::vector<uint16_t>{301, 302, 310}));
            auto* bagWindow = dynamic_cast<BagWindow*>(opened);
            ASSERT_NE(bagWindow, nullptr);
            EXPECT_EQ(System::String::ToUtf8(bagWindow->countText->get_text()), "3/8");
        }
        if (tap.windowId == ShopWindow::kWindowId)
        {
            BuyFromTheShop(ui, loopback, dialog, font);
            if (HasFatalFailure())
                return;
        }
        Frame();
        ASSERT_TRUE(RenderFrame());
        EXPECT_TRUE(WritePng(tap.frame, error)) << error;
        // Left: window 88's slots and buttons have neither captions nor icons.
        if (tap.windowId == BagWindow::kWindowId)
        {
            EXPECT_EQ(RootFrameRows(tap.windowId), "");
        }
        if (tap.windowId == ShopWindow::kWindowId)
        {
            EXPECT_EQ(RootFrameRows(tap.windowId), "");
        }
        int px = 0, py = 0;
        CanvasPixel(ui, tap.panelX, tap.panelY, px, py);
        EXPECT_TRUE(Near(px, py, tap.panel)) << "the window's panel: " << Describe(px, py);
        if (tap.windowId == ShopWindow::kWindowId)
        {
            using SL = ShopPrefabLayout;
            CanvasPixel(ui, SL::kCellX[0] + SL::kBuyX, SL::LineY(1) + SL::kBuyY, px, py);
            EXPECT_TRUE(Near(px, py, SL::kBuy)) << "the goods row's buy button: " << Describe(px, py);
            CanvasPixel(ui, SL::kCellX[0] - 100.0f, SL::LineY(1) - 50.0f, px, py);
            EXPECT_TRUE(Near(px, py, SL::kCell)) << "the goods cell: " << Describe(px, py);
            CanvasPixel(ui, 0.0f, SL::LineY(0), px, py);
            EXPECT_TRUE(Near(px, py, SL::kBanner)) << "the list header: " << Describe(px, py);
        }
        ui->Back();
        Frame();
        EXPECT_FALSE(ui->IsWindowVisible(tap.windowId));
        EXPECT_TRUE(ui->IsWindowVisible(MainHudWindow::kWindowId));
        const std::pair<int32_t, int32_t> shown{tap.windowId, 1}, hidden{tap.windowId, 2};
        int32_t shownAt = -1, hiddenAt = -1;
        for (size_t i = 0; i < DemoReports().size(); ++i)
        {
            if (DemoReports()[i] == shown && shownAt < 0)
                shownAt = static_cast<int32_t>(i);
            if (DemoReports()[i] == hidden)
                hiddenAt = static_cast<int32_t>(i);
        }
        EXPECT_GE(shownAt, 0);
        EXPECT_GT(hiddenAt, shownAt);
    }
    // Back on the main screen: its buttons where they were, the portrait the first unit's (the
    // default portrait: the tables have no row of its unit).
    ASSERT_TRUE(RenderFrame());
    ExpectButtonsAtTheirPlaces();
    ASSERT_NE(hud->portraitImage->get_overrideSprite(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(hud->portraitImage->get_overrideSprite()->get_name()),
              System::String::ToUtf8(GameConst::FallbackIconName()));

    // The activity page's button: its stored handler asks the page of kind 50 once the player
    // has the page unlocked; the page's countdown root came bound and stays hidden while no page
    // entry runs.
    ASSERT_NE(hud->featureBTimerRoot, nullptr);
    ASSERT_NE(hud->featureBTimerText, nullptr);
    EXPECT_EQ(System::String::ToUtf8(hud->featureBTimerRoot->get_name()), "FeatureBTimer");
    EXPECT_FALSE(hud->featureBTimerRoot->get_activeSelf());
    for (int32_t flag : {ActivityPageMgr::kSceneInputFlag, GuideMgr::GuideDoneFlag, ActivityPageMgr::kUnlockFlag})
        PlayerDataMgr::get_Instance()->SetFlag(flag, true);
    auto* pageButton = hud->functionButtons->At(kActivityPageButton - 1)->GetComponent<NuvraEngine::UI::Button>();
    ASSERT_NE(pageButton, nullptr);
    ASSERT_EQ(pageButton->get_onClick()->GetPersistentListenerCount(), 1);
    pageButton->get_onClick()->Invoke();
    EXPECT_EQ(ActivityPageMgr::get_Instance()->GetCurrentKind(), 50);
    hud->featureBTimerRoot->SetActive(true);
    hud->Step(MainHudWindow::kTickSeconds);
    EXPECT_FALSE(hud->featureBTimerRoot->get_activeSelf()) << "the tick hides it: no page entry runs";
    ActivityPageMgr::DestroyInstance();

    // The lost connection's dialog over it, as the network client asks it: its message and both
    // buttons' captions, and nothing a player would see wrong.
    ResUpdateMgr::ShowDisconnectDialog(TextUtil::GetText(NetClient::kNoSocketText));
    ASSERT_TRUE(RunSession([&] { return dialog->IsShown(); })) << "the lost connection's dialog";
    GiveTextsTheFont(dialog->get_gameObject(), font);
    Frame();
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("connection-lost.png", error)) << error;
    EXPECT_EQ(RootFrameRows(DialogWindow::kWindowId), "");
}
