// The items' icons of the game rules over the sources the game installs: a unit's portrait for
// unit items and unit containers, the numbered icon an enumeration entry names for linked items,
// the item's own icon number otherwise, and the default icon when an asset is missing.
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/rules/GameRuleUtil.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/UIAssetCache.h"
#include "game/world/startup/GameRuleWiring.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/ui/CachedUISprite.h"

#include <gtest/gtest.h>

namespace
{
// Game rule sources, icon cache and data manager are reached through static calls and outlive a
// test, so the fixture sets up the first two before the test and puts back or clears all three
// after it.
class GameRuleIconTest : public ApiTest
{
protected:
    GameRuleIconTest()
    {
        // Must be read before InstallGameRuleSources replaces the sources, or the destructor would
        // have nothing earlier to restore.
        saved = GameRuleUtil::GetSources();
        InstallGameRuleSources();
        UIAssetCache::Reset();
    }
    ~GameRuleIconTest() override
    {
        UIAssetCache::Reset();
        GameRuleUtil::SetSources(saved);
        DataMgr::DestroyInstance();
    }

    GameRuleSources saved;
};

// Builds a row with only the fields the icon choice depends on. Only the first reference is
// filled; link is matched against an enumeration entry's id, and icon is the item's own number.
ItemRow Item(uint16_t id, uint8_t kind, uint8_t refKind, uint16_t refId, uint16_t link, uint16_t icon)
{
    ItemRow row{};
    row.Init(0);
    row.id = id;
    row.type = kind;
    row.refs->At(0) = ItemRefEntry{refKind, refId, 0};
    row.value15 = link;
    row.value18 = icon;
    return row;
}
} // namespace

TEST_F(GameRuleIconTest, AnItemsIconFollowsItsKind)
{
    DataMgr* data = DataMgr::get_Instance();
    // Item 1 refers to unit 5, whose icon number 9 leads to "unit_9". Item 5 links to entry 3,
    // whose value4 of 40 leads to "icon_40" although its own number is 77. Items 3 and 4 differ
    // only in the reference kind, 1 against 2, which alone decides between portrait and own icon.
    const ItemRow rows[] = {
        Item(1, 154, 0, 5, 0, 77), Item(2, 154, 1, 0, 0, 77), Item(3, 116, 1, 5, 0, 77), Item(4, 116, 2, 5, 0, 77),
        Item(5, 151, 0, 0, 3, 77), Item(6, 101, 0, 0, 0, 78),
    };
    auto* items = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(std::size(rows)));
    for (int32_t i = 0; i < items->GetLength(); ++i)
        items->At(i) = rows[i];
    data->StoreItemRows(items);
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0).Init(0);
    characters->At(0).id = 5;
    characters->At(0).iconNumber = 9;
    data->StoreCharacterRows(characters);
    auto* entries = System::ArrayOf<EnumEntryRow>::New(1);
    entries->At(0).Init(0);
    entries->At(0).id = 3;
    entries->At(0).value4 = 40;
    data->StoreEnumEntryRows(entries);
    // The four sprites have different names, so a wrong choice shows up as a different pointer. No
    // "icon_78" is cached, which is what sends item 6 to the default.
    NuvraEngine::Sprite* unit = CacheUISprite("unit_9");
    NuvraEngine::Sprite* own = CacheUISprite("icon_77");
    NuvraEngine::Sprite* linked = CacheUISprite("icon_40");
    NuvraEngine::Sprite* fallback = CacheUISprite("icon_default");
    struct Case
    {
        const char* what;
        uint16_t item;
        NuvraEngine::Sprite* icon;
    } cases[] = {
        {"a unit item: the unit's portrait", 1, unit},
        {"a unit item without its unit: its own icon", 2, own},
        {"a container of a unit", 3, unit},
        {"a container of another kind: its own icon", 4, own},
        {"a linked item: the icon its enumeration entry numbers", 5, linked},
        {"an icon without its asset: the default", 6, fallback},
        {"an item without a row: the default", 99, fallback},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameRuleUtil::GetItemIcon(c.item), c.icon) << c.what;
}
