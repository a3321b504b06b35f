// The pick manager of window 18: the tab corrected to a list that has entries, opening for other
// features, the selection, the submit requests read at the loopback server, the reward messages,
// the value figures, and the shop brought up when the mystery goods arrive.
#include "tests/game/features/shop/ShopTestFixture.h"

#include "game/data/player/PlayerRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/net/Packet.h"
#include "game/world/startup/GrantHandlers.h"
#include "tools/frames/FrameWriter.h"

using namespace ShopTest;

namespace
{
class PickMgrTest : public ShopFixture
{
protected:
    static PickMgr* Pick() { return PickMgr::get_Instance(); }
    static void OwnCharacter(int32_t slot)
    {
        PlayerRow unit{};
        unit.dataId = static_cast<uint16_t>(10 + slot);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->StoreUnit(slot, unit);
        // The roster counts the rows up to the last held one.
        if (player->GetUnitCount() <= slot)
            player->SetUnitCount(static_cast<uint16_t>(slot + 1));
    }
    static void OwnItems(int32_t count)
    {
        StoreGoods({}, {GoodsItem(60, 160), GoodsItem(61, 160), GoodsItem(62, 160)});
        auto* items = Runtime::New<System::Collections::Generic::List<TableEntryRecord*>>();
        for (int32_t i = 0; i < count; ++i)
            items->Add(TableEntryRecord::FromRow(static_cast<uint16_t>(60 + i), 1));
        Pick()->KeepListOnOpen = true;
        Pick()->SetItems(items);
    }
};
} // namespace

TEST_F(PickMgrTest, TheTabMovesToAListWithEntries)
{
    struct Case
    {
        bool items, characters;
        int32_t from, to;
    };
    const Case cases[] = {{false, false, 1, 0}, {true, false, 0, 1}, {false, true, 1, 0}, {true, true, 1, 1}, {true, true, 0, 0}};
    for (const Case& c : cases)
    {
        Reset();
        PlayerDataMgr::get_Instance()->SetBagCapacity(20);
        if (c.characters)
            OwnCharacter(1);
        if (c.items)
        {
            StoreGoods({}, {GoodsItem(60, 110)});
            PlayerRowRecord slot = PlayerRowRecord::NewRow();
            slot.id = 60;
            slot.byteA = 1;
            slot.byteC = 255;
            PlayerDataMgr::get_Instance()->SetItemRow(3, slot);
            BagMgr::get_Instance()->CreateAndPut(slot, 3);
        }
        Pick()->CurrentTab = c.from;
        Pick()->Refresh();
        EXPECT_EQ(Pick()->CurrentTab, c.to) << c.items << c.characters << c.from;
    }
    // Opened with the list kept: the tab stays even without items.
    Reset();
    Pick()->KeepListOnOpen = true;
    Pick()->ShowWindow18WithValue(1);
    EXPECT_EQ(Pick()->CurrentTab, 1);
    EXPECT_TRUE(Pick()->OpenedByRequest);
}

TEST_F(PickMgrTest, SelectionAndSubmits)
{
    Connect(false);
    OwnItems(3);
    Pick()->ToggleSelected(3);
    Pick()->ToggleSelected(3);
    Pick()->Deselect(7);
    EXPECT_EQ(Pick()->GetSelectedCount(), 0);
    EXPECT_EQ(Pick()->GetSelectedAt(0), PickMgr::kNoIndex);
    Pick()->SubmitItems(); // nothing picked: nothing sent
    Pick()->ToggleSelected(2);
    Pick()->ToggleSelected(0);
    Pick()->SubmitItems();
    const uint16_t none = TableEntryRecord::kNoSlot;
    const std::string noSlot = std::to_string(none & 0xFF) + " " + std::to_string(none >> 8);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/16: 2 " + noSlot + " 62 0 " + noSlot + " 60 0");
    // A pick past the items sends nothing; characters send the entry list's row indices (255 past
    // the list), the lead row 0 never among them.
    Pick()->ToggleSelected(5);
    Pick()->SubmitItems();
    OwnCharacter(0);
    OwnCharacter(4);
    Pick()->ClearSelection();
    Pick()->Refresh();
    Pick()->ToggleSelected(0);
    Pick()->ToggleSelected(9);
    Pick()->SubmitCharacters();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "4/2: 2 4 255");
}

TEST_F(PickMgrTest, RewardMessagesAndValueFigures)
{
    texts.formats[21388] = " %112&0%,%112&1%";
    texts.formats[21389] = " %112&0%,%112&1%";
    auto pairs = [](std::initializer_list<uint32_t> amounts) {
        auto* array = System::ArrayOf<RewardPair>::New(static_cast<int32_t>(amounts.size()));
        int32_t i = 0;
        for (uint32_t amount : amounts)
            array->At(i++) = RewardPair{1, amount};
        return array;
    };
    Pick()->CurrentTab = 0;
    Pick()->ShowRewardResult(pairs({5, 4000000000u}));
    Pick()->ShowRewardResult(pairs({1, 2, 3})); // characters: only two pairs
    Pick()->CurrentTab = 1;
    Pick()->ShowRewardResult(pairs({7, 8}));
    Pick()->ShowRewardResult(pairs({7}));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t21388 4000000000,5", "t21389 7,8"}));
    Pick()->ShowRewardResult(pairs({1, 2, 3}));
    EXPECT_EQ(Text(dialog->GetTitle()), "t21385");

    EXPECT_EQ(Pick()->GetLevelStepValue(1, 3), 100);
    EXPECT_EQ(Pick()->GetLevelStepValue(2, 1), 0);
    EXPECT_EQ(Pick()->GetLevelStepValue(4, 9), 0);
    EXPECT_EQ(Pick()->GetGradeValue(114, 4, 2), 1800);
    EXPECT_EQ(Pick()->GetGradeValue(114, 0, 2), 0);
    EXPECT_EQ(Pick()->GetGradeValue(114, 5, 2), 0);
    EXPECT_EQ(Pick()->GetGradeValue(99, 2, 2), 0);
    EXPECT_EQ(PickMgr::GetPartCategory(105), 4);
    EXPECT_EQ(PickMgr::GetPartCategory(113), 3);

    // The share: floor(the level record's amount x 0.7); a level without a record gives 0.
    LevelRecord levels[2] = {};
    levels[0].level = 1;
    levels[0].requiredAmount = 10;
    levels[1].level = 2;
    levels[1].requiredAmount = 1;
    EntryRuleTables::get_Instance()->StoreLevels(levels, 2);
    EXPECT_EQ(PickMgr::GetValueShare(1), 7u);
    EXPECT_EQ(PickMgr::GetValueShare(2), 0u);
    EXPECT_EQ(PickMgr::GetValueShare(9), 0u);
    EntryRuleTables::DestroyInstance();
}

TEST_F(PickMgrTest, MysteryGoodsBringTheShopUp)
{
    shop->Show(nullptr);
    Packet goods = HandlerPacket(3, 34, LoopbackGameWorld::MysteryGoodsBody(1));
    ShopMgr::OnRefreshMessage(goods); // not opened by request: nothing
    EXPECT_EQ(shop->GetGoodsRefreshCount(), 0);
    Pick()->KeepListOnOpen = true;
    Pick()->ShowWindow18WithValue(1);
    Packet again = HandlerPacket(3, 34, LoopbackGameWorld::MysteryGoodsBody(1));
    ShopMgr::OnRefreshMessage(again);
    EXPECT_EQ(shop->GetGoodsRefreshCount(), 1);
    EXPECT_EQ(Text(shop->GetRefreshButtonText()), "t21391 1/3");
}

namespace
{
std::vector<std::string> s_PickEvents;
void RecordSubmitSucceeded()
{
    s_PickEvents.push_back("callback");
}
NuvraEngine::Transform* s_EffectParent = nullptr;
void RecordSuccessEffect(uint16_t effect, NuvraEngine::Transform* parent)
{
    s_PickEvents.push_back("effect " + std::to_string(effect));
    s_EffectParent = parent;
}
} // namespace

// The server's grant of kind 24 (what a taken submit earns) shows window 18's figures for the tab
// it was on, its items' amounts in their order; another kind shows none.
TEST_F(PickMgrTest, AGrantOfKind24ShowsTheRewardFiguresOfThePickTab)
{
    texts.formats[21389] = " %112&0%,%112&1%";
    Pick()->CurrentTab = 1;
    const auto grant = [](uint8_t kind) {
        Packet packet = HandlerPacket(3, 100, FrameWriter().PutByte(kind).PutByte(2).PutUInt16(11).PutUInt32(30).PutUInt16(12).PutUInt32(4).Body());
        GrantHandlers::OnGrants(packet);
    };
    grant(24);
    grant(3);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t21389 30,4"}));
}

// A submit the server took (3/16, 4/4 with result 1) runs window 18's callback, then effect 57
// under window 18; other results do neither (4/4's result 2 says so); without window 18 loaded
// only the callback runs.
TEST_F(PickMgrTest, TakenSubmitsRunTheCallbackThenTheEffectUnderWindow18)
{
    PickMgr::SetSubmitSucceeded(&RecordSubmitSucceeded);
    PickMgr::SetSuccessEffect(&RecordSuccessEffect);
    s_PickEvents.clear();
    Packet refused = HandlerPacket(3, 16, {0});
    PickMgr::OnItemSubmitMessage(refused);
    Packet notTaken = HandlerPacket(4, 4, {2});
    PickMgr::OnCharacterSubmitMessage(notTaken);
    EXPECT_TRUE(s_PickEvents.empty());
    EXPECT_EQ(Tips(), (std::vector<std::string>{"The characters could not be taken."}));
    Packet taken = HandlerPacket(3, 16, {1});
    PickMgr::OnItemSubmitMessage(taken); // window 18 not loaded: no effect
    EXPECT_EQ(s_PickEvents, (std::vector<std::string>{"callback"}));

    WindowBase* window18 = Register<ShopWindow>(PickMgr::kWindowId);
    s_PickEvents.clear();
    Packet characters = HandlerPacket(4, 4, {1});
    PickMgr::OnCharacterSubmitMessage(characters);
    EXPECT_EQ(s_PickEvents, (std::vector<std::string>{"callback", "effect 57"}));
    EXPECT_EQ(s_EffectParent, window18->get_transform());
    PickMgr::SetSubmitSucceeded(nullptr);
    PickMgr::SetSuccessEffect(nullptr);
}

TEST_F(PickMgrTest, LowQualityCharactersHaveAGradeBelowThree)
{
    OwnCharacter(1);
    EXPECT_TRUE(PickMgr::IsLowQualityCharacter(1)); // no character table: a zeroed record
    auto* rows = System::ArrayOf<CharacterRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        rows->At(i).Init(0);
        rows->At(i).id = static_cast<uint16_t>(10 + i);
        rows->At(i).grade = static_cast<uint8_t>(2 + i);
    }
    DataMgr::get_Instance()->StoreCharacterRows(rows);
    OwnCharacter(0);
    OwnCharacter(1);
    EXPECT_TRUE(PickMgr::IsLowQualityCharacter(0));  // grade 2
    EXPECT_FALSE(PickMgr::IsLowQualityCharacter(1)); // grade 3
    EXPECT_TRUE(PickMgr::IsLowQualityCharacter(7));  // no row: a zeroed record
}
