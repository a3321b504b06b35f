// UI assets named from two numbers: each kind's name and format, the kinds that name nothing, and
// the cache lookup by the composed name.
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/lib/misc/ui/AssetNames.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
using UIAssetNameTest = UIComponentTest;

TEST(ComposeAssetNameTest, EachKindCombinesItsNameAndTheValueByItsFormat)
{
    struct Case
    {
        int32_t kind;
        int32_t value;
        const char* name;
    };
    const Case cases[] = {
        {0, 231, "ui_231"},         {1, 7, "feature_7"},      {1, 0, "feature_0"},      {2, 7, "item_icon_7"},
        {3, 12, "unit_head_12"},    {4, 7, "skill_007"},      {4, 1234, "skill_1234"},  {5, 3, "mark3"},
        {0, -4, "ui_-4"},           {2, INT_MAX, "item_icon_2147483647"},
        // No kind past the table, nor below it.
        {6, 1, ""},                 {99, 1, ""},              {INT_MAX, 1, ""},         {-1, 1, ""},
        {INT_MIN, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(System::String::ToUtf8(ComposeAssetName(c.kind, c.value)), c.name) << c.kind << " " << c.value;
}

TEST_F(UIAssetNameTest, TheCacheIsAskedForTheComposedName)
{
    NuvraEngine::Sprite* territory = MakeSprite("ui_231");
    NuvraEngine::Sprite* feature = MakeSprite("feature_2");
    // A sprite whose name a kind past the table would make if it were read as kind 0's format.
    NuvraEngine::Sprite* stray = MakeSprite("_5");
    auto* array = System::ArrayOf<NuvraEngine::Sprite*>::New(3);
    array->At(0) = territory;
    array->At(1) = feature;
    array->At(2) = stray;
    UIAssetCache::CacheSprites(array);

    EXPECT_EQ(UIMgr::GetCachedAssetByIds(0, 231), territory);
    EXPECT_EQ(UIMgr::GetCachedAssetByIds(1, 2), feature);
    EXPECT_EQ(UIMgr::GetCachedAssetByIds(1, 231), nullptr) << "the value under another kind";
    EXPECT_EQ(UIMgr::GetCachedAssetByIds(0, 2), nullptr) << "a name the cache lacks";
    EXPECT_EQ(UIMgr::GetCachedAssetByIds(6, 5), nullptr);
    EXPECT_EQ(UIMgr::GetCachedAssetByIds(-1, 231), nullptr);
}
} // namespace
