// The UI sprite cache: the preload over served assets (residents, warm-up loads one by one, the
// sprite lists at once, progress), duplicate names, lists that are missing or of another kind,
// lookups by name and the prefix query in number order.
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/FormatException.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"
#include "tools/ui/UISpriteListFixture.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace
{
using NuvraEngine::Sprite;

class UIAssetCacheTest : public UIComponentTest
{
protected:
    ~UIAssetCacheTest() override
    {
        for (NuvraEngine::ScriptableObject* list : lists)
            DestroyUISpriteList(list);
    }
    NuvraEngine::ScriptableObject* ServeList(const char* name, const std::vector<Sprite*>& listed)
    {
        NuvraEngine::ScriptableObject* list = MakeUISpriteList(name, listed);
        lists.push_back(list);
        ServedAssets()[name] = list;
        return list;
    }
    static std::vector<std::string> Names(System::ArrayOf<System::String*>* names)
    {
        std::vector<std::string> result;
        for (int32_t i = 0; i < names->GetLength(); ++i)
            result.push_back(System::String::ToUtf8(names->At(i)));
        return result;
    }
    std::vector<NuvraEngine::ScriptableObject*> lists;
};

TEST_F(UIAssetCacheTest, ThePreloadLoadsTheWarmUpAssetsInTurnThenEveryListAndEndsAtThirteen)
{
    Sprite* firstA = MakeSprite("a");
    Sprite* secondA = MakeSprite("a");
    ServedAssets()[UIAssetCache::kWarmUpNames[0]] = MakeSprite("warm");
    ServeList(UIAssetCache::kSpriteListNames[0], {firstA, MakeSprite("b"), nullptr});
    // A repeated name keeps the sprite cached first; its list still counts.
    ServeList(UIAssetCache::kSpriteListNames[1], {secondA, MakeSprite("c")});
    // Another kind of asset under a list's name caches nothing and counts as well.
    ServedAssets()[UIAssetCache::kSpriteListNames[2]] = MakeSprite("not a list");
    ServeList(UIAssetCache::kSpriteListNames[4], {});
    // Lists 3, 5 and 6 are missing.

    EXPECT_FLOAT_EQ(UIAssetCache::GetProgress(), 0.0f);
    CoroutineEx* preload = CoroutineMgr::StartRoutine(UIAssetCache::StartPreload());
    ASSERT_TRUE(FramesUntil([&] { return !preload->get_IsRunning(); }));

    EXPECT_FLOAT_EQ(UIAssetCache::GetProgress(), 1.0f);
    ASSERT_EQ(AssetRequests().size(), 13u);
    // Each warm-up load starts once the one before it was counted; the lists start together after
    // the six.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(AssetRequests()[i].name, UIAssetCache::kWarmUpNames[i]);
        EXPECT_FLOAT_EQ(AssetRequests()[i].progress, float(i) / 13.0f);
    }
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(AssetRequests()[6 + i].name, UIAssetCache::kSpriteListNames[i]);
        EXPECT_FLOAT_EQ(AssetRequests()[6 + i].progress, 6.0f / 13.0f);
    }
    for (const char* resident : UIAssetCache::kResidentNames)
        EXPECT_TRUE(ResUpdateMgr::GetUpdater()->IsResident(System::String::NewUtf8(resident))) << resident;

    EXPECT_EQ(UIAssetCache::GetCachedCount(), 3);
    EXPECT_EQ(UIAssetCache::GetAsset(Text("a")), firstA);
    EXPECT_NE(UIAssetCache::GetAsset(Text("b")), nullptr);
    EXPECT_NE(UIAssetCache::GetAsset(Text("c")), nullptr);
    EXPECT_EQ(UIAssetCache::GetAsset(Text("not a list")), nullptr);
    EXPECT_EQ(UIAssetCache::GetAsset(Text("warm")), nullptr);
}

TEST_F(UIAssetCacheTest, LookupsOfNoNameOrAnUnknownNameGiveNone)
{
    Sprite* icon = MakeSprite("icon_1");
    auto* array = System::ArrayOf<Sprite*>::New(1);
    array->At(0) = icon;
    UIAssetCache::CacheSprites(array);
    EXPECT_EQ(UIAssetCache::GetAsset(nullptr), nullptr);
    EXPECT_EQ(UIAssetCache::GetAsset(Text("")), nullptr);
    EXPECT_EQ(UIAssetCache::GetAsset(Text("icon_2")), nullptr);
    EXPECT_EQ(UIAssetCache::GetAsset(Text("icon_1")), icon);
    EXPECT_EQ(UIMgr::GetCachedAsset(Text("icon_1")), icon);

    UIAssetCache::Reset();
    EXPECT_EQ(UIAssetCache::GetAsset(Text("icon_1")), nullptr);
    EXPECT_EQ(UIAssetCache::GetCachedCount(), 0);
}

// A missing name is logged at its first lookup only (the cells look up at every fill), each
// missing name once, and again after a reset.
TEST_F(UIAssetCacheTest, AMissingNameIsLoggedOnceUntilAReset)
{
    LogCapture log;
    auto misses = [&log](const std::string& name) {
        return std::count_if(log.Messages().begin(), log.Messages().end(), [&name](const CapturedMessage& m) {
            return m.text.find("UI sprite not found: " + name) != std::string::npos;
        });
    };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(UIAssetCache::GetAsset(Text("item_301")), nullptr);
        EXPECT_EQ(UIAssetCache::GetAsset(Text("grade_2")), nullptr);
    }
    EXPECT_EQ(misses("item_301"), 1);
    EXPECT_EQ(misses("grade_2"), 1);
    UIAssetCache::Reset();
    EXPECT_EQ(UIAssetCache::GetAsset(Text("item_301")), nullptr);
    EXPECT_EQ(misses("item_301"), 2);
}

TEST_F(UIAssetCacheTest, NamesWithAPrefixComeInTheOrderOfTheirNumbers)
{
    const char* names[] = {"fx_10", "fx_2", "other_0", "fx_1", "fx_01", "xfx_3"};
    auto* array = System::ArrayOf<Sprite*>::New(6);
    for (int32_t i = 0; i < 6; ++i)
        array->At(i) = MakeSprite(names[i]);
    UIAssetCache::CacheSprites(array);

    // Numeric, not text order; equal numbers keep the cache's order; other names are left out.
    EXPECT_THAT(Names(UIAssetCache::GetNamesWithPrefix(Text("fx_"))), testing::ElementsAre("fx_1", "fx_01", "fx_2", "fx_10"));
    EXPECT_THAT(Names(UIMgr::GetCachedAssetNames(Text("fx_"))), testing::ElementsAre("fx_1", "fx_01", "fx_2", "fx_10"));
    EXPECT_EQ(UIAssetCache::GetNamesWithPrefix(Text("none_"))->GetLength(), 0);

    // A matching name without a number fails the query.
    auto* plain = System::ArrayOf<Sprite*>::New(1);
    plain->At(0) = MakeSprite("fx_glow");
    UIAssetCache::CacheSprites(plain);
    EXPECT_THROW(UIAssetCache::GetNamesWithPrefix(Text("fx_")), System::FormatException*);
}
} // namespace
