#include "engine/scripting/api/graphics/Sprite.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/InternalCallTable.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using NuvraEngine::Sprite;

namespace
{
std::map<NuvraEngine::Object*, std::string>& SpriteNames()
{
    static std::map<NuvraEngine::Object*, std::string> names;
    return names;
}

System::String* NamedSpriteName(NuvraEngine::Object* object)
{
    return System::String::NewUtf8(SpriteNames().at(object).c_str());
}

class GameUtilSpriteTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Runtime::InternalCallTable::Add("NuvraEngine.Object::get_name()", reinterpret_cast<const void*>(&NamedSpriteName));
    }
    void SetUp() override { UIAssetCache::Reset(); }
    void TearDown() override { UIAssetCache::Reset(); }

    // Caches one sprite of each name, as a loaded sprite list files them.
    static void CacheNamed(std::initializer_list<const char*> names)
    {
        auto* sprites = System::ArrayOf<Sprite*>::New(static_cast<int32_t>(names.size()));
        int32_t i = 0;
        for (const char* name : names)
        {
            Sprite* sprite = Runtime::New<Sprite>();
            SpriteNames()[sprite] = name;
            sprites->At(i++) = sprite;
        }
        Runtime::GCHandle::New(sprites);
        UIAssetCache::CacheSprites(sprites);
    }
    static std::string NameOf(Sprite* sprite) { return sprite == nullptr ? "null" : SpriteNames().at(sprite); }
};
} // namespace

TEST_F(GameUtilSpriteTest, SpritesAreFoundByTheirAssetNames)
{
    CacheNamed({"icon_7", "icon2_65535", "num_253", "num_235", "grade_5", "grade_0", "stage_a", "stage_b", "stage_c",
                "slot_8", "slot_0", "type_block", "type_115", "type_0"});
    struct Case
    {
        const char* what;
        Sprite* sprite;
        const char* expected;
    };
    const Case cases[] = {
        {"icon", GameUtil::GetIconSprite(7), "icon_7"},
        {"icon missing", GameUtil::GetIconSprite(8), "null"},
        {"alt icon", GameUtil::GetAltIconSprite(65535), "icon2_65535"},
        {"numbered 3", GameUtil::GetNumberedSprite(3), "num_253"},
        {"numbered low 3", GameUtil::GetNumberedSpriteLow(3), "num_235"},
        {"grade 5", GameUtil::GetSpriteByGrade(5), "grade_5"},
        {"grade 0", GameUtil::GetSpriteByGrade(0), "grade_0"},
        {"grade 6", GameUtil::GetSpriteByGrade(6), "grade_0"},
        {"stage 2", GameUtil::GetSpriteByStage(2), "stage_a"},
        {"stage 4", GameUtil::GetSpriteByStage(4), "stage_b"},
        {"stage 5", GameUtil::GetSpriteByStage(5), "stage_c"},
        {"slot 8", GameUtil::GetSpriteBySlot(8), "slot_8"},
        {"slot 9", GameUtil::GetSpriteBySlot(9), "slot_0"},
        {"slot -1", GameUtil::GetSpriteBySlot(-1), "slot_0"},
        {"slot 0", GameUtil::GetSpriteBySlot(0), "null"},
        {"type 105", GameUtil::GetSpriteByType(105), "type_block"},
        {"type 115", GameUtil::GetSpriteByType(115), "type_115"},
        {"type 116", GameUtil::GetSpriteByType(116), "type_0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(c.sprite), c.expected) << c.what;

    // A name cached again keeps its first sprite.
    Sprite* first = GameUtil::GetIconSprite(7);
    CacheNamed({"icon_7"});
    EXPECT_EQ(GameUtil::GetIconSprite(7), first);
}

TEST(GameUtilNameTest, ResourceNamesArePaddedToFiveDigits)
{
    EXPECT_EQ(System::String::ToUtf8(GameUtil::GetResourceName(42)), "res_00042");
    EXPECT_EQ(System::String::ToUtf8(GameUtil::GetResourceName(123456)), "res_123456");
    EXPECT_EQ(System::String::ToUtf8(GameUtil::GetResourceName(0)), "res_00000");
}
