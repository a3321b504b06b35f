// Window 50 over the board lists: the loopback world's result board (6/6) and a grouped board
// (19/7) answered at the loopback server reach the client's dispatch, fill the board lists and
// open the window with their mode; rows, placeholders, values and the detail popup as drawn;
// rows set straight into the lists for the cases a server reply rarely holds.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/boards/BoardListMgr.h"
#include "game/features/boards/views/RewardPreviewWindow.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using UIImage = NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

namespace
{
// An item on the wire: id, count, icon variant.
FrameWriter& PutPreviewItem(FrameWriter& w, uint16_t id, uint16_t count, uint16_t variant)
{
    return w.PutUInt16(id).PutUInt16(count).PutUInt16(variant);
}

BoardItem Item(uint16_t id, uint16_t count, uint16_t variant)
{
    return BoardItem{static_cast<uint32_t>(id) | static_cast<uint32_t>(count) << 16, variant};
}

bool Active(NuvraEngine::Component* widget)
{
    return widget->get_gameObject()->get_activeSelf();
}

std::string Text(UIText* text)
{
    return System::String::ToUtf8(text->get_text());
}

class RewardPreviewWindowTest : public ApiTest
{
protected:
    RewardPreviewWindowTest()
    {
        Reset();
        RegisterRewardPreviewWindowClasses();
        auto t = [](uint32_t id, const char* text) { return TextTable{id, System::String::NewUtf8(text)}; };
        ItemFixtures::Store({ItemFixtures::Row(14, 105), ItemFixtures::Row(301, 160), ItemFixtures::Row(302, 160)},
                            {t(RewardPreviewWindow::kTitleText, "Rewards"), t(RewardPreviewWindow::kCountText, "x{0}"),
                             t(RewardPreviewWindow::kRowValueText, "worth {0}"),
                             t(RewardPreviewWindow::kGroupValueText, "group {0}")});
        PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Ayla"));
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        BuildWindow();
    }
    ~RewardPreviewWindowTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        BoardListMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
    }

    GameObject* Rect(const char* name, GameObject* parent)
    {
        GameObject* object = NewObject(name, parent);
        object->AddComponent<RectTransform>();
        return object;
    }
    UIText* NewText(const char* name, GameObject* parent) { return Rect(name, parent)->AddComponent<UIText>(); }
    RewardPreviewSlot* NewSlot(GameObject* parent)
    {
        auto* slot = Runtime::New<RewardPreviewSlot>();
        slot->count = NewText("Count", parent);
        slot->icon = Rect("Icon", parent)->AddComponent<UIImage>();
        slot->name = NewText("Name", parent);
        return slot;
    }

    void BuildWindow()
    {
        GameObject* root = Rect(RewardPreviewWindow::kWindowName, nullptr);
        window = root->AddComponent<RewardPreviewWindow>();
        window->rows = System::ArrayOf<RewardPreviewRow*>::New(RewardPreviewWindow::kRowCount);
        for (int32_t i = 0; i < RewardPreviewWindow::kRowCount; ++i)
        {
            auto* row = Runtime::New<RewardPreviewRow>();
            row->root = Rect("Row", root)->GetComponent<RectTransform>();
            row->placeholder = Rect("Placeholder", root);
            row->singleGroup = Rect("Single", row->root->get_gameObject());
            row->multiGroup = Rect("Multi", row->root->get_gameObject());
            row->icon = Rect("Icon", row->singleGroup)->AddComponent<UIImage>();
            row->count = NewText("Count", row->singleGroup);
            row->name = NewText("Name", row->singleGroup);
            row->value = NewText("Value", row->singleGroup);
            row->groupSlots = System::ArrayOf<RewardPreviewSlot*>::New(3);
            for (int32_t j = 0; j < 3; ++j)
                row->groupSlots->At(j) = NewSlot(row->multiGroup);
            row->groupValue = NewText("GroupValue", row->multiGroup);
            window->rows->At(i) = row;
        }
        window->title = NewText("Title", root);
        window->detailRoot = Rect("Detail", root);
        window->detailSlots = System::ArrayOf<RewardPreviewSlot*>::New(RewardPreviewWindow::kDetailSlotCount);
        for (int32_t s = 0; s < RewardPreviewWindow::kDetailSlotCount; ++s)
            window->detailSlots->At(s) = NewSlot(window->detailRoot);
        window->detailRoot->SetActive(false);
        ASSERT_TRUE(ui->RegisterWindow(RewardPreviewWindow::kWindowId, window));
        window->OnInit();
    }

    RewardPreviewRow* Row(int32_t i) { return window->rows->At(i); }
    RewardPreviewSlot* Detail(int32_t s) { return window->detailSlots->At(s); }
    // What a row shows: "empty", or its group ("single"/"multi") and its anchored position.
    std::string Frame(int32_t i)
    {
        RewardPreviewRow* row = Row(i);
        if (Active(row->root) == row->placeholder->get_activeSelf())
            return "root and placeholder alike";
        if (!Active(row->root))
            return "empty";
        const NuvraEngine::Vector2 at = row->root->get_anchoredPosition();
        return std::string(row->singleGroup->get_activeSelf() ? "single" : "") +
               (row->multiGroup->get_activeSelf() ? "multi" : "") + " at " + std::to_string(int(at.x)) + "," +
               std::to_string(int(at.y));
    }
    // A slot as "count name", or "hidden" with all three widgets hidden.
    std::string Slot(RewardPreviewSlot* slot)
    {
        const bool count = Active(slot->count), icon = Active(slot->icon), name = Active(slot->name);
        if (!count && !icon && !name)
            return "hidden";
        if (!(count && icon && name))
            return "partly shown";
        return Text(slot->count) + " " + Text(slot->name);
    }
    std::string DetailSlots()
    {
        std::string text;
        for (int32_t s = 0; s < RewardPreviewWindow::kDetailSlotCount; ++s)
            text += (s == 0 ? "" : "|") + Slot(Detail(s));
        return text;
    }
    bool OpenedWith(int32_t mode) { return ui->IsWindowVisible(RewardPreviewWindow::kWindowId) && window->GetMode() == mode; }

    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    RewardPreviewWindow* window = nullptr;
};
} // namespace

// The world's result board: Brin (item 14 x1) and Cato (item 9 x1, an id of the player's own)
// in rows 0 and 1, row 2 empty; the detail shows the row's name on its first slot.
TEST_F(RewardPreviewWindowTest, TheWorldsResultBoardOpensTheRewardRows)
{
    LoopbackGameWorld world(server, GameWorldConfig{});
    EXPECT_EQ(Text(window->title), "Rewards");
    BoardListMgr::RequestBoardA(3);
    ASSERT_TRUE(NetTest::PumpUntil([this] { return OpenedWith(0); }));
    EXPECT_EQ(world.GetLog(), (std::vector<std::string>{"6/6 board 3: 2 places"}));

    EXPECT_EQ(Frame(0), "single at -135,0");
    EXPECT_EQ(Frame(1), "single at -135,0");
    EXPECT_EQ(Frame(2), "empty");
    EXPECT_EQ(Text(Row(0)->name) + " " + Text(Row(0)->count) + " " + Text(Row(0)->value), "Brin x1 worth 1400");
    EXPECT_EQ(Text(Row(1)->name) + " " + Text(Row(1)->value), "Cato worth 900");
    EXPECT_EQ(Row(0)->icon->get_overrideSprite(), GameUtil::GetItemIconSpriteAt(14, 0));

    window->ShowDetail(0);
    EXPECT_TRUE(window->detailRoot->get_activeSelf());
    EXPECT_EQ(DetailSlots(), "x1 Brin|hidden|hidden|hidden|hidden|hidden");
    window->CloseDetail();
    EXPECT_FALSE(window->detailRoot->get_activeSelf());
    window->Close();
    EXPECT_FALSE(ui->IsWindowVisible(RewardPreviewWindow::kWindowId));
}

// A grouped board (19/7 mode 1) answered at the server: each row's entries in its group slots, the
// detail's columns by entry and lines by item; the request's argument read back at the server.
TEST_F(RewardPreviewWindowTest, AGroupedBoardOpensTheGroupedRowsAndTheirColumns)
{
    std::atomic<uint32_t> asked{0};
    server.SetReplyRule(19, 7, [&asked](const LoopbackGameServer::ReceivedFrame& request) {
        if (request.body.size() == 4)
            asked = request.body[0] | request.body[1] << 8 | request.body[2] << 16 | uint32_t(request.body[3]) << 24;
        FrameWriter w;
        w.PutByte(1).PutByte(1).PutByte(2);
        // Row 0: three entries, the second with its first item only.
        w.PutByte(3);
        PutPreviewItem(PutPreviewItem(w.PutFixedText(u"Gold", 16), 301, 5, 1), 302, 2, 0);
        PutPreviewItem(PutPreviewItem(w.PutFixedText(u"Silver", 16), 302, 3, 0), 0, 0, 0);
        PutPreviewItem(PutPreviewItem(w.PutFixedText(u"Bronze", 16), 14, 1, 2), 301, 7, 0);
        w.PutUInt32(77);
        // Row 1: one entry.
        w.PutByte(1);
        PutPreviewItem(PutPreviewItem(w.PutFixedText(u"Tin", 16), 14, 4, 0), 0, 0, 0);
        w.PutUInt32(8);
        return std::vector<std::vector<uint8_t>>{w.Frame(19, 7)};
    });
    BoardListMgr::RequestBoardB(4321);
    ASSERT_TRUE(NetTest::PumpUntil([this] { return OpenedWith(1); }));
    EXPECT_EQ(asked.load(), 4321u);

    EXPECT_EQ(Frame(0), "multi at -135,-20");
    EXPECT_EQ(Frame(1), "multi at -135,-20");
    EXPECT_EQ(Frame(2), "empty");
    std::string groups;
    for (int32_t j = 0; j < 3; ++j)
        groups += (j == 0 ? "" : "|") + Slot(Row(0)->groupSlots->At(j));
    EXPECT_EQ(groups, "x5 Gold|x3 Silver|x1 Bronze");
    EXPECT_EQ(Text(Row(0)->groupValue), "group 77");
    EXPECT_EQ(Row(0)->groupSlots->At(0)->icon->get_overrideSprite(), GameUtil::GetItemIconSpriteAt(301, 1));
    // Row 1's empty entries: no item and no name.
    EXPECT_EQ(Text(Row(1)->groupSlots->At(0)->name) + "|" + Text(Row(1)->groupSlots->At(1)->name), "Tin|");

    window->ShowDetail(0);
    EXPECT_EQ(DetailSlots(), "x5 Gold|x3 Silver|x1 Bronze|x2 Item 302|hidden|x7 Item 301");
    window->ShowDetail(1);
    EXPECT_EQ(DetailSlots(), "x4 Tin|hidden|hidden|hidden|hidden|hidden");
}

// Rows set straight into the lists: a row without a first item keeps what its view showed, the
// detail names its other items (an id of the player's own by the player's name), a row index the
// lists lack shows hidden slots, and a mode that is neither leaves the rows and the slots alone.
TEST_F(RewardPreviewWindowTest, EdgeRowsKeepOrHideWhatTheyShow)
{
    BoardListMgr* boards = BoardListMgr::get_Instance();
    auto* first = Runtime::New<BoardRowA>();
    first->name = System::String::NewUtf8("First");
    first->items->At(0) = Item(301, 2, 0);
    first->items->At(3) = Item(5, 1, 0);
    first->value = 40;
    boards->SetRowA(0, first);
    auto show = [this](int32_t mode) {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = mode;
        ui->ShowWindow(RewardPreviewWindow::kWindowId, args);
    };
    show(0);
    EXPECT_EQ(Text(Row(0)->name) + " " + Text(Row(0)->count) + " " + Text(Row(0)->value), "First x2 worth 40");
    window->ShowDetail(0);
    EXPECT_EQ(DetailSlots(), "x2 First|hidden|hidden|x1 Ayla|hidden|hidden");
    window->ShowDetail(2);
    EXPECT_EQ(DetailSlots(), "hidden|hidden|hidden|hidden|hidden|hidden");

    // The same row, its first place now empty: shown, but the earlier texts and place stay.
    auto* second = Runtime::New<BoardRowA>();
    second->name = System::String::NewUtf8("Second");
    second->items->At(1) = Item(302, 9, 0);
    second->value = 99;
    boards->ClearRowsA();
    boards->SetRowA(0, second);
    Row(0)->root->set_anchoredPosition(NuvraEngine::Vector2{5.0f, 6.0f});
    show(0);
    EXPECT_EQ(Frame(0), "single at 5,6");
    EXPECT_EQ(Text(Row(0)->name) + " " + Text(Row(0)->count) + " " + Text(Row(0)->value), "First x2 worth 40");
    EXPECT_EQ(Frame(1), "empty");

    // Mode 2: nothing drawn, the popup only shown.
    window->CloseDetail();
    window->ShowDetail(2);
    const std::string before = DetailSlots();
    show(2);
    EXPECT_EQ(window->GetMode(), 2);
    EXPECT_EQ(Frame(0), "single at 5,6");
    window->ShowDetail(0);
    EXPECT_TRUE(window->detailRoot->get_activeSelf());
    EXPECT_EQ(DetailSlots(), before);
}
