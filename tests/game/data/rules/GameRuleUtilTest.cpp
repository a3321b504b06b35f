// The static game rules: item grades and names, the basic resources' names, resource and
// requirement checks with their message, kind names, captions and the item mask.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/rules/GameRuleUtil.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string>& Tips()
{
    static std::vector<std::string> tips;
    return tips;
}

class GameRuleUtilTest : public testing::Test
{
protected:
    GameRuleUtilTest()
    {
        PlayerDataMgr::DestroyInstance();
        Tips().clear();
        saved = TextUtil::GetTipHandler();
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            Tips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
        });
        auto* texts = System::ArrayOf<TextTable>::New(3);
        texts->At(0) = TextTable{31844, System::String::NewUtf8("Unknown")};
        texts->At(1) = TextTable{900, System::String::NewUtf8("Lance")};
        texts->At(2) = TextTable{20376, System::String::NewUtf8("Needs {0}")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        auto* items = System::ArrayOf<ItemRow>::New(1);
        items->At(0).Init(0);
        items->At(0).id = 77;
        items->At(0).nameText = 900;
        items->At(0).grade = 4;
        items->At(0).flags = 0x0005;
        DataMgr::get_Instance()->StoreItemRows(items);
    }
    ~GameRuleUtilTest() override
    {
        TextUtil::SetTipHandler(saved);
        PlayerDataMgr::DestroyInstance();
    }

    TextUtil::TipHandler saved = nullptr;
};
} // namespace

TEST_F(GameRuleUtilTest, ItemsResourcesAndNames)
{
    EXPECT_EQ(GameRuleUtil::GetItemGrade(77), 4);
    EXPECT_EQ(GameRuleUtil::GetItemGrade(78), 0);
    EXPECT_EQ(System::String::ToUtf8(GameRuleUtil::GetItemName(77)), "Lance");
    EXPECT_EQ(System::String::ToUtf8(GameRuleUtil::GetItemName(78)), "Unknown");
    const std::pair<int32_t, uint32_t> names[] = {{0, 0}, {1, 21440}, {3, 21442}, {5, 21444}, {6, 0}, {-1, 0}};
    for (const auto& [kind, id] : names)
        EXPECT_EQ(GameRuleUtil::GetBasicResourceNameId(kind), id) << kind;
    PlayerDataMgr::get_Instance()->SetResourceAmount(4, 50);
    EXPECT_TRUE(GameRuleUtil::HasEnoughResource(4, 50));
    EXPECT_FALSE(GameRuleUtil::HasEnoughResource(4, 51));
    EXPECT_EQ(GameRuleUtil::ParseKindName(System::String::NewUtf8(GameRuleUtil::KindName(0))), 0);
    EXPECT_EQ(GameRuleUtil::ParseKindName(System::String::NewUtf8(GameRuleUtil::KindName(7))), 7);
    EXPECT_EQ(GameRuleUtil::ParseKindName(System::String::NewUtf8("nothing")), 0);
    EXPECT_EQ(System::String::ToUtf8(GameRuleUtil::GetSlotCaption(0, 8)), System::String::ToUtf8(GameRuleUtil::GetSlotCaption(0, 0)));
    EXPECT_NE(System::String::ToUtf8(GameRuleUtil::GetSlotCaption(1, 1)), System::String::ToUtf8(GameRuleUtil::GetSlotCaption(0, 1)));
    EXPECT_EQ(System::String::ToUtf8(GameRuleUtil::FormatIndexText(0)), "No. 1");
    EXPECT_TRUE(GameRuleUtil::TestItemMask(77, 1));
    EXPECT_FALSE(GameRuleUtil::TestItemMask(77, 2));
    EXPECT_TRUE(GameRuleUtil::TestItemMask(77, 3));
    PlayerDataMgr::get_Instance()->SetFlag(1996, true);
    EXPECT_TRUE(GameRuleUtil::IsSpecialFlagSet());
    int32_t flags = 1;
    GameRuleUtil::AddFlags(6, flags);
    GameRuleUtil::ToggleFlags(2, flags);
    EXPECT_EQ(flags, 5);
}

TEST_F(GameRuleUtilTest, RequirementsTellWhatIsMissing)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    System::ArrayOf<RoleEntry>* roles = System::ArrayOf<RoleEntry>::New(1);
    roles->At(0) = RoleEntry{20, 0};
    player->SetRoleEntries(roles);
    player->SetTier(2);
    struct Case
    {
        RequirementRecord record;
        bool show;
        bool unmet;
        std::vector<std::string> tips;
    } cases[] = {
        {{0, 0, 0}, true, true, {}},
        {{5, 20, 2}, true, false, {}},
        {{5, 21, 0}, true, true, {"7 Needs 21"}},
        {{5, 21, 0}, false, true, {}},
        {{5, 1, 3}, true, true, {"7 Needs 3"}},
    };
    for (const Case& c : cases)
    {
        Tips().clear();
        EXPECT_EQ(GameRuleUtil::IsRequirementUnmet(c.record, c.show), c.unmet) << int(c.record.minLevel);
        EXPECT_EQ(Tips(), c.tips) << int(c.record.minLevel);
    }
}

TEST(GameRuleUtilAmountTest, AmountTextsByKind)
{
    struct Case
    {
        int32_t kind;
        uint32_t amount;
        const char* text;
    };
    const Case cases[] = {
        {0, 5, "Coins x5"},          {1, 70000, "4464 Gems"}, // the amount as UInt16
        {2, 9999, "Stamina: 9999"},  {2, 10000, "10000 Stamina"}, {3, 1, "Honour +1"},
        {4, 0, "Merit +0"},          {5, 3, "3 Tickets left"},    {6, 3, ""}, {-1, 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(System::String::ToUtf8(GameRuleUtil::FormatAmountText(c.kind, c.amount)), c.text) << c.kind;
}
