// The shop tests' fixture: a fresh shop, player, bag and data manager, goods rows written by the
// table writer and read back by the goods table's loader, item rows, windows 1 (dialog), 5
// (tips), 80 (shop) registered, and a loopback game server (with the scripted world on request).
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/CostDialog.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/shop/views/PurchaseOfferDialogs.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopWindow.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/paid/ShopTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ShopTest
{
// A goods row of kind 1, tab 1, enabled, always open, paid in resource 3.
inline ShopGoodsRow Goods(uint16_t id, uint8_t slot, uint16_t item, int32_t price)
{
    ShopGoodsRow row{};
    row.Init(0);
    row.id = id;
    row.value2 = 1;
    row.value3 = 1;
    row.value4 = slot;
    row.value5 = 1;
    row.itemId = item;
    row.value7 = 1;
    row.value8 = 3;
    row.value9 = price;
    row.value10 = price;
    return row;
}

inline ItemRow GoodsItem(uint16_t id, uint8_t kind)
{
    ItemRow row{};
    row.Init(0);
    row.id = id;
    row.nameText = 900000u + id;
    row.type = kind;
    row.grade = 1;
    return row;
}

inline std::string Text(System::String* text)
{
    return text == nullptr ? "(null)" : System::String::ToUtf8(text);
}

class ShopFixture : public ApiTest
{
protected:
    ShopFixture()
    {
        Reset();
        // The shop's own refusals only note a shortage: the offer dialogs the game installs at its
        // start are set by the tests that show them (and put back below), and the navigation stack a
        // test's windows left is emptied.
        PurchaseOfferMgr::SetPresenter({});
        UIMgr::ClearNavigationStack();
        texts.formats = {{36138, " %112&0%"}, {36137, " %112&0%"}, {21392, " %112&0%"}, {21391, " %112&0%/%112&1%"},
                         {21437, " %112&0%"}, {36165, " %112&0% %112&2%"}, {21270, " %112&0%"}, {36163, " %112&0%"}};
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordTip);
        Tips().clear();
        Calls().clear();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        dialog = Register<DialogWindow>(DialogWindow::kWindowId);
        shop = Register<ShopWindow>(ShopWindow::kWindowId);
        // Loaded as the UI manager loads a window (OnInit): it hears the shop's changes.
        shop->OnInit();
        RequestWaitMgr::get_Instance()->ClearAll();
        PlayerDataMgr::get_Instance()->SetBagCapacity(20);
        NetClient::Init();
        EXPECT_TRUE(server.Start());
    }
    ~ShopFixture() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        world.reset();
        server.Stop();
        ShopMgr::SetLocalClock(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        UIMgr::ClearNavigationStack();
        PurchaseOfferDialogs::Install();
        Reset();
    }
    static void Reset()
    {
        ShopMgr::DestroyInstance();
        PickMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PurchaseOfferMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        CostDialog::DestroyInstance();
        BagMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    template <class T>
    T* Register(int32_t id)
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        holder->SetActive(false);
        T* window = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }
    void Connect(bool withWorld)
    {
        if (withWorld)
            world = std::make_unique<LoopbackGameWorld>(server, GameWorldConfig{});
        ASSERT_TRUE(NetTest::ConnectLoopback(server));
    }
    // The goods rows through the table writer and the goods table's loader; the items stored.
    static void StoreGoods(const std::vector<ShopGoodsRow>& goods, const ScannedRows<ItemRow>& items = {})
    {
        DataMgr* data = DataMgr::get_Instance();
        data->StoreFeatureListRows(LoadedRows("DataTable39", goods));
        auto* rows = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            rows->At(static_cast<int32_t>(i)) = items[i];
        data->StoreItemRows(rows);
    }
    static std::vector<uint16_t> Ids(System::Collections::Generic::List<ShopGoodsRow>* rows)
    {
        std::vector<uint16_t> ids;
        for (int32_t i = 0; i < rows->GetCount(); ++i)
            ids.push_back(rows->Get(i).id);
        return ids;
    }
    static ShopMgr* Shop() { return ShopMgr::get_Instance(); }

    FormatTextSource texts;
    UIMgr* ui = nullptr;
    DialogWindow* dialog = nullptr;
    ShopWindow* shop = nullptr;
    LoopbackGameServer server;
    std::unique_ptr<LoopbackGameWorld> world;
};
} // namespace ShopTest
