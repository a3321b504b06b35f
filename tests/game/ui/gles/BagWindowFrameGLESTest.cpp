// Window 71 drawn at 1136 x 640 by the game's UI root through the OpenGL ES device: the player logs
// in to the scripted loopback world, whose login rows give the bag its three items (a worn piece,
// a stack of five of kind 116, a piece in the bag; capacity 8); the main screen's bag button's call
// opens window 71, which the UI manager loads from the bag's prefab bundle (the icons the demo data
// draws in the UI sprite cache, the items finding theirs through its appearance rows). The list shows the
// three items in the first cells of its first line with the stack's amount, the rest of the
// capacity as empty cells and the locked line under them, the first item selected with its card,
// the count text "3/8"; the frame is written as "bag-window.png" and checked at key pixels. A bag
// holding more than its capacity (45 shields in 40 places) shows its last lines: the cells past
// the owned entries with the over-capacity icon, the locked line and the count text in red
// ("window-071.png").
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/bag/BagHandlers.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagCell.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/inventory/PlayerRowHandlers.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/session/Group1Handlers.h"
#include "game/features/session/SessionMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/String.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/ui/gles/LoopbackItemTables.h"
#include "tests/game/ui/gles/DrawnGameSprites.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/tables/ItemAppearanceTableFiles.h"
#include "tools/windows/BagPrefabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
using BagLayout = BagPrefabLayout;

constexpr int kBagWidth = 1136;
constexpr int kBagHeight = 640;
constexpr uint8_t kWhite[3] = {255, 255, 255};

void InstallBagLoginHandlers()
{
    Group1Handlers::Register();
    PlayerRowHandlers::Register();
    BagHandlers::Register();
}

class BagWindowFrameGLESTest : public UIRootFrameFixture
{
protected:
    BagWindowFrameGLESTest() : UIRootFrameFixture(kBagWidth, kBagHeight)
    {
        ResetManagers();
        NetClient::SetStateFlag(0);
        NetClient::SetHandlerInstaller(&InstallBagLoginHandlers);
        NetClient::Init();
    }
    ~BagWindowFrameGLESTest() override
    {
        CoroutineMgr::StopAll();
        // A content update the stopped routines left running would hold every later asset load.
        if (ResUpdater* updater = ResUpdateMgr::GetUpdater(); updater->IsStarted() && !updater->IsDone())
            updater->ResetStarted();
        NetClient::Close();
        NetClient::SetStateFlag(0);
        // The program's own handler table (the group 1 handlers alone) for the tests after it.
        NetClient::SetHandlerInstaller(&Group1Handlers::Register);
        NetClient::Init();
        PlayerRowHandlers::SetRowListener(nullptr);
        SessionMgr::SetGameHost(nullptr);
        server.Stop();
        sprites.reset();
        ItemAppearanceTables::DestroyInstance();
        BagMgr::SetBagListScroller(nullptr);
        BagMgr::SetWindowHooks({});
        DG::Tweening::DOTween::KillAll();
        DestroyUI();
        TextUtil::SetTextSource(nullptr);
        ResetManagers();
    }
    static void ResetManagers()
    {
        RequestWaitMgr::get_Instance()->ClearAll();
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        SessionMgr::DestroyInstance();
        LoginMgr::DestroyInstance();
        AccountStore::DestroyInstance();
        // The login's periodic reset sets the timed gifts up, whose request of the counter entry
        // (21) this world never answers: left in flight, a later bench's request of the entry would
        // queue behind it and send nothing.
        TimedGiftMgr::DestroyInstance();
        ActivityMgr::DestroyInstance();
    }
    // Frames (the bundle loads, the network client's step) until done holds.
    bool Run(const std::function<bool()>& done)
    {
        PumpUntil([&] {
            NetTest::PumpOnce();
            return done();
        });
        return done();
    }
    // The frame pixel (rows bottom-up) of a canvas point measured from the screen's centre: the
    // scaler matches the 960-wide reference on this screen.
    static void At(float x, float y, int& px, int& py)
    {
        const float scale = kBagWidth / 960.0f;
        px = int(std::floor(kBagWidth * 0.5f + x * scale));
        py = int(std::floor(kBagHeight * 0.5f + y * scale));
    }
    // The centre of cell i of grid line k (the lines stack from the grid's top).
    static void CellCentre(int32_t line, int32_t i, float& x, float& y)
    {
        x = BagLayout::kGridCentre.x + (i - (BagWindow::kCellsPerLine - 1) * 0.5f) * BagLayout::kCellStep;
        y = BagLayout::kGridCentre.y + BagLayout::kGridSize.y * 0.5f - BagLayout::kLineSize.y * 0.5f -
            line * (BagLayout::kLineSize.y + BagLayout::kLineSpacing);
    }

    // The bag's prefab bundle shipped, the UI manager drawn by the UI camera over the backdrop,
    // the loopback world's item tables stored; null with error when the bundle cannot be made.
    UIMgr* StartBagUI(std::string& error)
    {
        const std::vector<uint8_t> bundle = BuildBagPrefabBundle("bag", error);
        if (bundle.empty())
            return nullptr;
        ShipBundle(bundle, "bag");
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        Frame();
        ui->GetScaler()->Update();
        AddBackdrop();
        DrawWithUICamera(ui);
        StoreLoopbackItemTables();
        // The items' icons and the cells' empty and locked entries as the demo data draws them,
        // the items finding theirs through the demo's appearance rows.
        const std::vector<ItemAppearanceRow> looks = ItemAppearanceDemoRows();
        const std::vector<AppearanceRecord> records = AppearanceDemoRows();
        ItemAppearanceTables::get_Instance()->StoreItemAppearances(looks.data(), int32_t(looks.size()));
        ItemAppearanceTables::get_Instance()->StoreAppearances(records.data(), int32_t(records.size()));
        GameSpriteNumbers numbers;
        numbers.itemIcons = AppearanceDemoIconNumbers();
        sprites.emplace(numbers);
        return ui;
    }

    LoopbackGameServer server;
    std::optional<DrawnGameSprites> sprites;
};
} // namespace

TEST_F(BagWindowFrameGLESTest, TheLoginsItemsFillWindow71OpenedFromTheBagButton)
{
    std::string error;
    UIMgr* ui = StartBagUI(error);
    ASSERT_NE(ui, nullptr) << error;
    // The main window the login shows and the wait window of the requests, standing in.
    for (int32_t id : {UIMgr::kMainWindowId, 3})
    {
        NuvraEngine::GameObject* standIn = NewObject("StandIn");
        standIn->SetActive(false);
        ASSERT_TRUE(ui->RegisterWindow(id, standIn->AddComponent<WindowBase>()));
    }

    // The scripted world's character logs in; its rows fill the bag.
    ASSERT_TRUE(server.Start());
    SessionMgr::SetGameHost(System::String::NewUtf8(("127.0.0.1:" + std::to_string(server.GetPort())).c_str()));
    GameWorldConfig config;
    config.created = true;
    LoopbackGameWorld world(server, config);
    SessionMgr::get_Instance()->Login(System::String::NewUtf8("ayla"), System::String::NewUtf8("pw"));
    BagMgr* bag = BagMgr::get_Instance();
    ASSERT_TRUE(Run([bag] { return bag->GetItemCount() == 3; })) << bag->GetItemCount();
    ASSERT_EQ(PlayerDataMgr::get_Instance()->GetBagCapacity(), 8);

    // The main screen's bag button opens the bag (kind 0); the window comes from the bundle.
    BagMgr::OpenWindow71ForKind(Window71Mode::Features);
    BagWindow* window = nullptr;
    ASSERT_TRUE(Run([&] { return ui->TryGetWindow(BagWindow::kWindowId, window) && ui->IsWindowVisible(BagWindow::kWindowId); }));
    ASSERT_NE(window->GetGrid(), nullptr);
    GiveTextsTheFont(window->get_gameObject(), OSFontWithMaterial());

    // The list: the three items first, the capacity's empty cells, then the locked line.
    LoopScrollList* grid = window->GetGrid();
    ASSERT_EQ(grid->GetPoolSize(), BagLayout::kPoolLines);
    EXPECT_EQ(grid->GetLineCount(), 3);
    EXPECT_EQ(ListedBagItemIds(), (std::vector<uint16_t>{301, 302, 310}));
    System::ArrayOf<BagCell*>* first = grid->GetRow(0)->GetComponent<BagGridLine>()->GetCells();
    ASSERT_EQ(first->GetLength(), BagWindow::kCellsPerLine);
    int32_t stackCell = -1;
    for (int32_t i = 0; i < 3; ++i)
    {
        TableEntryRecord* entry = nullptr;
        ASSERT_TRUE(bag->TryGetCandidate(first->At(i)->index, entry));
        if (entry->get_Id() == 302)
            stackCell = i;
    }
    ASSERT_NE(stackCell, -1);
    EXPECT_EQ(System::String::ToUtf8(first->At(stackCell)->view->amount->get_text()), "x5");
    EXPECT_EQ(System::String::ToUtf8(window->countText->get_text()), "3/8");
    EXPECT_EQ(bag->GetSelectedIndex(), 0);
    TableEntryRecord* selected = nullptr;
    ASSERT_TRUE(bag->TryGetCandidate(0, selected));
    EXPECT_EQ(System::String::ToUtf8(window->GetCard()->name->get_text()), System::String::ToUtf8(selected->get_Name()));
    EXPECT_FALSE(System::String::ToUtf8(selected->get_Name()).empty());

    DG::Tweening::DOTween::ManualUpdate(0.1f);
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("bag-window.png", error)) << error;

    // Each of the first line's three items shows its own drawn icon ("item_<id>"), its fourth cell
    // and the next line are empty plates, the locked line shows its drawn icon; the selected first
    // cell has its marker.
    for (int32_t i = 0; i < 3; ++i)
    {
        TableEntryRecord* entry = nullptr;
        ASSERT_TRUE(bag->TryGetCandidate(first->At(i)->index, entry));
        NuvraEngine::Sprite* icon = first->At(i)->view->icon->get_overrideSprite();
        ASSERT_TRUE(NuvraEngine::Object::op_Implicit(icon)) << i;
        EXPECT_EQ(System::String::ToUtf8(icon->get_name()), "item_" + std::to_string(entry->get_Id()));
    }
    const struct
    {
        int32_t line, cell;
        const uint8_t* colour;
        const char* what;
    } cells[] = {{0, 0, BagLayout::kCellIcon, "item"},   {0, 1, BagLayout::kCellIcon, "item"},
                 {0, 2, BagLayout::kCellIcon, "item"},   {0, 3, BagLayout::kCellPlate, "empty"},
                 {1, 0, BagLayout::kCellPlate, "empty"}, {1, 3, BagLayout::kCellPlate, "empty"},
                 {2, 0, BagLayout::kCellIcon, "locked"}, {2, 3, BagLayout::kCellIcon, "locked"}};
    for (const auto& c : cells)
    {
        SCOPED_TRACE(std::to_string(c.line) + "/" + std::to_string(c.cell) + " " + c.what);
        float x = 0.0f, y = 0.0f;
        CellCentre(c.line, c.cell, x, y);
        int px = 0, py = 0;
        At(x - 15.0f, y + 14.0f, px, py);
        // An icon drawn over the plate: neither the plate nor a white square.
        if (c.colour == BagLayout::kCellPlate)
            EXPECT_TRUE(Near(px, py, c.colour)) << Describe(px, py);
        else
            EXPECT_TRUE(!Near(px, py, BagLayout::kCellPlate) && !Near(px, py, kWhite)) << Describe(px, py);
    }
    const uint8_t* white = kWhite;
    float x = 0.0f, y = 0.0f;
    CellCentre(0, 0, x, y);
    int px = 0, py = 0;
    At(x + 38.0f, y + 38.0f, px, py);
    EXPECT_TRUE(Near(px, py, white)) << "selected: " << Describe(px, py);
    CellCentre(0, 1, x, y);
    At(x + 38.0f, y + 38.0f, px, py);
    EXPECT_FALSE(Near(px, py, white)) << "not selected: " << Describe(px, py);
    // The card, moved right of the centre by the bag's layout: its body and the item's icon.
    At(185.0f + 185.0f, -215.0f, px, py);
    EXPECT_TRUE(Near(px, py, BagLayout::kCardBody)) << "card: " << Describe(px, py);
    At(185.0f - 120.0f, 160.0f, px, py);
    EXPECT_TRUE(!Near(px, py, BagLayout::kCardBody) && !Near(px, py, kWhite)) << "card icon: " << Describe(px, py);
    // Left of the grid, the panel.
    At(BagLayout::kGridCentre.x - BagLayout::kGridSize.x * 0.5f + 8.0f, -200.0f, px, py);
    EXPECT_TRUE(Near(px, py, BagLayout::kPanel)) << "panel: " << Describe(px, py);
    ui->HideWindow(BagWindow::kWindowId, false);
}

TEST_F(BagWindowFrameGLESTest, ABagPastItsCapacityShowsTheOverCapacityCellsTheLockedLineAndARedCount)
{
    std::string error;
    UIMgr* ui = StartBagUI(error);
    ASSERT_NE(ui, nullptr) << error;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetBagCapacity(40);
    for (int32_t i = 0; i < 45; ++i)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = 310;
        row.byteA = 1;
        player->SetItemRow(i, row);
    }
    BagMgr* bag = BagMgr::get_Instance();
    bag->LoadFromPlayerData();
    ASSERT_EQ(bag->GetItemCount(), 45);

    BagMgr::OpenWindow71ForKind(Window71Mode::Features);
    BagWindow* window = nullptr;
    ASSERT_TRUE(Run([&] { return ui->TryGetWindow(BagWindow::kWindowId, window) && ui->IsWindowVisible(BagWindow::kWindowId); }));
    GiveTextsTheFont(window->get_gameObject(), OSFontWithMaterial());
    LoopScrollList* grid = window->GetGrid();
    // 40 places, 8 cells for the five entries past them (45..47 over capacity), the locked line.
    EXPECT_EQ(grid->GetLineCount(), 13);
    const std::string count = System::String::ToUtf8(window->countText->get_text());
    EXPECT_NE(count.find("45/40"), std::string::npos) << count;
    EXPECT_NE(count.find("<color="), std::string::npos) << count;
    window->ScrollToCell(44);
    const int32_t top = grid->GetFirstLine();
    ASSERT_LE(top, 11);
    ASSERT_GE(top, 10);

    // The over-capacity cells select like the others; only the locked line offers the expansion.
    for (int32_t row = 0; row < grid->GetPoolSize(); ++row)
    {
        const int32_t line = grid->LineOfRow(row);
        System::ArrayOf<BagCell*>* lineCells = grid->GetRow(row)->GetComponent<BagGridLine>()->GetCells();
        for (int32_t i = 0; line >= 11 && i < lineCells->GetLength(); ++i)
            EXPECT_EQ(lineCells->At(i)->click, line == 12 ? BagCell::Click::Expand : BagCell::Click::Select)
                << "cell " << lineCells->At(i)->index;
    }

    DG::Tweening::DOTween::ManualUpdate(0.1f);
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("window-071.png", error)) << error;
    EXPECT_EQ(RootFrameRows(71), "");

    // Cell 44 holds the last shield, 45..47 the over-capacity icon, 48..51 the locked icon: every
    // one an icon over its plate (an empty cell would show the plate alone).
    const struct
    {
        int32_t cell;
        const char* what;
    } cells[] = {{44, "entry"}, {45, "over capacity"}, {47, "over capacity"}, {48, "locked"}, {51, "locked"}};
    for (const auto& c : cells)
    {
        SCOPED_TRACE(std::to_string(c.cell) + " " + c.what);
        float x = 0.0f, y = 0.0f;
        CellCentre(c.cell / BagWindow::kCellsPerLine - top, c.cell % BagWindow::kCellsPerLine, x, y);
        int px = 0, py = 0;
        At(x - 15.0f, y + 14.0f, px, py);
        EXPECT_TRUE(!Near(px, py, BagLayout::kCellPlate) && !Near(px, py, kWhite)) << Describe(px, py);
        At(x - 40.0f, y + 40.0f, px, py);
        EXPECT_TRUE(Near(px, py, BagLayout::kCellPlate)) << "plate: " << Describe(px, py);
    }
    // The count text under the grid is drawn in the red of a bag past its capacity.
    const uint8_t red[3] = {187, 0, 0};
    int px = 0, py = 0;
    At(BagLayout::kGridCentre.x, BagLayout::kGridCentre.y - BagLayout::kGridSize.y * 0.5f - 24.0f, px, py);
    int redPixels = 0;
    for (int dy = -6; dy <= 6; ++dy)
        redPixels += CountAlongRow(py + dy, red, 4);
    EXPECT_GT(redPixels, 10) << "count text: " << Describe(px, py);
    ui->HideWindow(BagWindow::kWindowId, false);
}
