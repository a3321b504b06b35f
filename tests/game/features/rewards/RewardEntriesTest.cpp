// The reward list's entry builder over item and character rows: the ids and amounts never shown,
// character grants (and a grant of a missing character), the plain order and the grouped order,
// and the has-character-entries flag; the two show operations (on the navigation stack or over
// the screen, with the stored title, effect and subtitle).
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/support/CollectionsAlongside.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ItemSpec
{
    uint16_t id;
    uint8_t kind;
    uint8_t quality;
};

class RewardEntriesTest : public ApiTest
{
protected:
    RewardEntriesTest()
    {
        RewardListMgr::DestroyInstance();
        // Ordinary items 4, 5, 6, 7 (kinds and qualities to sort), equipment 20 and 21 (kinds 101
        // and 115), 14 of an ordinary kind, 16 of kind 116 (past the equipment kinds).
        const ItemSpec items[] = {{4, 3, 1}, {5, 2, 1}, {6, 3, 4}, {7, 3, 1}, {20, 101, 2},
                                  {21, 115, 1}, {14, 1, 1}, {16, 116, 0}, {15, 0, 0}};
        auto* itemRows = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(std::size(items)));
        for (int32_t i = 0; i < itemRows->GetLength(); ++i)
        {
            ItemRow& row = itemRows->At(i);
            row.Init(0);
            row.id = items[i].id;
            row.type = items[i].kind;
            row.grade = items[i].quality;
            row.nameText = 900 + items[i].id;
        }
        DataMgr::get_Instance()->StoreItemRows(itemRows);
        auto* characters = System::ArrayOf<CharacterRow>::New(1);
        characters->At(0).Init(0);
        characters->At(0).id = 50;
        characters->At(0).grade = 3;
        characters->At(0).nameText = 7050;
        DataMgr::get_Instance()->StoreCharacterRows(characters);
        auto* texts = System::ArrayOf<TextTable>::New(1);
        texts->At(0) = TextTable{7050, System::String::NewUtf8("Ryn")};
        DataMgr::get_Instance()->StoreTextTable(texts);
    }
    ~RewardEntriesTest() override { RewardListMgr::DestroyInstance(); }

    static System::ArrayOf<ItemAmount>* Amounts(std::initializer_list<ItemAmount> list)
    {
        auto* array = System::ArrayOf<ItemAmount>::New(static_cast<int32_t>(list.size()));
        int32_t i = 0;
        for (const ItemAmount& amount : list)
            array->At(i++) = amount;
        return array;
    }
    // "id" for an item, "id*amount" when the amount is not 1, "c<id>" for a character.
    static std::vector<std::string> Ids(System::ArrayOf<ItemEntry>* entries)
    {
        std::vector<std::string> ids;
        for (int32_t i = 0; i < entries->GetLength(); ++i)
        {
            const ItemEntry& e = entries->At(i);
            std::string id = (e.isCharacter ? "c" : "") + std::to_string(e.itemId);
            ids.push_back(e.amount == 1 ? id : id + "*" + std::to_string(e.amount));
        }
        return ids;
    }
    static RewardListMgr* Rewards() { return RewardListMgr::get_Instance(); }
};
} // namespace

TEST_F(RewardEntriesTest, ThePlainBuildDropsWhatIsNeverShownAndKeepsTheInputOrder)
{
    auto* amounts = Amounts({{0, 5}, {3, 0}, {4, 1}, {29, 1}, {30, 1}, {65535, 1}, {14, 2}, {15, 77}, {20, 1},
                             {15, 50}, {5, 3}, {16, 2}});
    EXPECT_EQ(Ids(Rewards()->BuildEntries(amounts)), (std::vector<std::string>{"4", "20", "c50", "5*3", "16*2"}))
        << "zero ids and amounts, 29, 30, 65535 and 14 dropped; a missing character dropped";
    EXPECT_TRUE(Rewards()->get_HasCharacterEntries());

    // The character line: the character's id and name, its grade + 1, amount 1.
    const ItemEntry character = Rewards()->BuildEntries(Amounts({{15, 50}}))->At(0);
    EXPECT_EQ(character.name->ToUtf8(), "Ryn");
    EXPECT_EQ(character.quality, 4);
    EXPECT_EQ(character.amount, 1);

    // An item line: the row's kind and quality; every build clears the character flag first.
    const ItemEntry item = Rewards()->BuildEntries(Amounts({{6, 9}}))->At(0);
    EXPECT_EQ(item.kind, 3);
    EXPECT_EQ(item.quality, 4);
    EXPECT_FALSE(item.isCharacter);
    EXPECT_FALSE(Rewards()->get_HasCharacterEntries());
}

TEST_F(RewardEntriesTest, TheGroupedBuildListsCharactersThenItemsThenEquipmentEachSorted)
{
    // Items by kind ascending, then quality descending; 4 and 7 are equal and keep their order.
    auto* amounts = Amounts({{21, 1}, {4, 1}, {7, 1}, {20, 1}, {6, 1}, {15, 50}, {5, 1}, {16, 1}});
    EXPECT_EQ(Ids(Rewards()->BuildGroupedEntries(amounts)),
              (std::vector<std::string>{"c50", "5", "6", "4", "7", "16", "20", "21"}));
}

TEST_F(RewardEntriesTest, NamesMadeForTheEntriesSurviveCollectionsDuringTheBuild)
{
    // Names with a line escape are new strings, held by the entries alone until the array is made.
    constexpr int32_t kItems = 150;
    auto* rows = System::ArrayOf<ItemRow>::New(kItems);
    auto* texts = System::ArrayOf<TextTable>::New(kItems);
    auto* amounts = System::ArrayOf<ItemAmount>::New(kItems);
    for (int32_t i = 0; i < kItems; ++i)
    {
        const uint16_t id = static_cast<uint16_t>(100 + i);
        rows->At(i).Init(0);
        rows->At(i).id = id;
        rows->At(i).type = static_cast<uint8_t>(i % 2 == 0 ? 3 : 101);
        rows->At(i).nameText = 5000u + id;
        texts->At(i) = TextTable{5000u + id, System::String::NewUtf8(("Gem\\n" + std::to_string(id)).c_str())};
        amounts->At(i) = ItemAmount{id, 1};
    }
    DataMgr::get_Instance()->StoreItemRows(rows);
    DataMgr::get_Instance()->StoreTextTable(texts);

    CollectionsAlongside collections;
    int32_t wrong = 0;
    for (int32_t pass = 0; pass < 40 && wrong == 0; ++pass)
    {
        System::ArrayOf<ItemEntry>* entries =
            pass % 2 == 0 ? Rewards()->BuildEntries(amounts) : Rewards()->BuildGroupedEntries(amounts);
        ASSERT_EQ(entries->GetLength(), kItems);
        for (int32_t i = 0; i < kItems; ++i)
        {
            const ItemEntry& entry = entries->At(i);
            if (entry.name == nullptr || entry.name->ToUtf8() != "Gem\n" + std::to_string(entry.itemId))
                ++wrong;
        }
    }
    EXPECT_GT(collections.Stop(), 0u);
    EXPECT_EQ(wrong, 0);
}

TEST_F(RewardEntriesTest, SetItemsStoresTheBuildAndOutOfRangeEntriesAreZeroed)
{
    auto* amounts = Amounts({{6, 1}, {5, 1}});
    // The grouped flag false gives the grouped build, true the plain one.
    Rewards()->SetItems(amounts, false, false);
    EXPECT_EQ(Rewards()->GetEntryCount(), 2);
    EXPECT_EQ(Rewards()->GetEntry(0).itemId, 5);
    Rewards()->SetItems(amounts, true, true);
    EXPECT_EQ(Rewards()->GetEntry(0).itemId, 6);
    EXPECT_TRUE(Rewards()->get_HasCharacterEntries()) << "set by the caller whatever the items";

    for (int32_t index : {-1, 2})
    {
        const ItemEntry none = Rewards()->GetEntry(index);
        EXPECT_EQ(none.itemId, 0);
        EXPECT_EQ(none.name, nullptr);
    }
    Rewards()->SetItems(nullptr, true, false);
    EXPECT_EQ(Rewards()->GetEntryCount(), 0);
}

TEST_F(RewardEntriesTest, ShowingOpensWindowSixOnTheStackOrOverTheScreen)
{
    UIMgr::ClearNavigationStack();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    for (int32_t id : {2, RewardListMgr::kWindowId})
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        holder->SetActive(false);
        ASSERT_TRUE(ui->RegisterWindow(id, holder->AddComponent<WindowBase>()));
    }
    auto text = [](const char* utf8) { return System::String::NewUtf8(utf8); };
    struct Case
    {
        bool subtitle;
        int32_t overlay;
        bool onStack;
    } const cases[] = {{false, 0, true}, {false, 3, false}, {true, 0, true}, {true, 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "subtitle " << c.subtitle << " overlay " << c.overlay);
        ui->OpenWindow(2, System::ArrayOf<int32_t>::New(0));
        Rewards()->SetEffectId(12);
        if (c.subtitle)
            Rewards()->ShowRewardsWithSubtitle(text("Bonus"), text("Won"), c.overlay);
        else
            Rewards()->ShowRewards(text("Won"), c.overlay, 40);
        EXPECT_TRUE(ui->IsWindowVisible(RewardListMgr::kWindowId));
        EXPECT_EQ(ui->GetCurrentEntry().id, c.onStack ? RewardListMgr::kWindowId : 2);
        // Over the screen, the window below stays shown.
        EXPECT_EQ(ui->IsWindowVisible(2), !c.onStack);
        EXPECT_EQ(System::String::ToUtf8(Rewards()->GetTitle()), "Won");
        EXPECT_EQ(Rewards()->IsOverlay(), !c.onStack);
        EXPECT_EQ(Rewards()->HasCustomSubtitle(), c.subtitle);
        EXPECT_EQ(System::String::ToUtf8(Rewards()->GetSubtitle()), c.subtitle ? "Bonus" : "");
        EXPECT_EQ(Rewards()->GetEffectId(), c.subtitle ? 12 : 40);
        UIMgr::ClearNavigationStack();
        ui->HideWindow(RewardListMgr::kWindowId, false);
    }
    UIMgr::DestroyInstance();
}
