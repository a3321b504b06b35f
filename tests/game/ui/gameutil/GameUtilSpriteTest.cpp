/*
 * Fills the UI asset cache with freshly made sprites and checks which of them GameUtil returns for
 * a given number, grade, slot, type or portrait. A map from object to name, filled by the fixture,
 * answers the engine's name call, and the tests compare results by those names. The cache is reset
 * around every test, so each test caches its sprites before it asks for one. The second test also
 * loads character and model rows into the data manager and destroys that instance at its end.
 */
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ModelRow.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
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
// A function-local static, built on first use and shared by the internal call and the fixture.
// Entries are not removed, so names from earlier tests stay in the map; the keys are plain
// pointers and do not keep a sprite alive.
std::map<NuvraEngine::Object*, std::string>& SpriteNames()
{
    static std::map<NuvraEngine::Object*, std::string> names;
    return names;
}

// Uses at(), which throws std::out_of_range for an object without an entry, so a sprite needs its
// name in the map before anything asks for it.
System::String* NamedSpriteName(NuvraEngine::Object* object)
{
    return System::String::NewUtf8(SpriteNames().at(object).c_str());
}

class GameUtilSpriteTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The cast drops the function's type, so the compiler cannot check it: NamedSpriteName has
        // to keep the shape the caller of get_name expects, one object in and a managed string
        // out.
        Runtime::InternalCallTable::Add("NuvraEngine.Object::get_name()", reinterpret_cast<const void*>(&NamedSpriteName));
    }
    // The cache is static and keeps the first sprite filed under a name, so without the reset a
    // sprite of an earlier test would answer for a new one of the same name.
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
            // Stored before CacheSprites runs below, since a name call for an unregistered object
            // throws.
            SpriteNames()[sprite] = name;
            sprites->At(i++) = sprite;
        }
        // The handle keeps the array, and through it the sprites, from being collected while the
        // map and the case tables hold only raw pointers. It is not saved, so nothing here frees
        // it.
        Runtime::GCHandle::New(sprites);
        UIAssetCache::CacheSprites(sprites);
    }
    // A lookup that found nothing becomes the text null, so a miss can stand in the expected
    // column like any name.
    static std::string NameOf(Sprite* sprite) { return sprite == nullptr ? "null" : SpriteNames().at(sprite); }
};
} // namespace

TEST_F(GameUtilSpriteTest, SpritesAreFoundByTheirAssetNames)
{
    CacheNamed({"icon_7", "num_253", "num_235", "grade_5", "grade_0", "slot_8", "slot_0", "type_block", "type_115", "type_0", "frame_kind1", "frame_kind2", "leader_a0", "leader_a1",
                "leader_a4", "leader_b0", "leader_b2", "leader_b4"});
    // GetPortraitSpriteName yields only a name, so the lambda adds the cache lookup that the other
    // GameUtil calls in the table do themselves.
    const auto portrait = [](uint8_t flag, int32_t kind) { return UIMgr::GetCachedAsset(GameUtil::GetPortraitSpriteName(flag, kind)); };
    struct Case
    {
        const char* what;
        Sprite* sprite;
        const char* expected;
    };
    // The lookups run while this table is initialised, so the sprites must be cached above it; the
    // loop only compares. Slots 9 and -1 fall back to slot_0, but slot 0 itself gives null
    // although slot_0 is cached. Portrait kinds 1 to 8 go in pairs, (kind + 1) / 2: kinds 1 and 2
    // give 1, kind 3 gives 2, kinds 7 and 8 give 4, and 0, 9 and -1 give 0. Flag 0 picks the a
    // set, flags 1 and 2 the b set.
    const Case cases[] = {
        {"icon", GameUtil::GetIconSprite(7), "icon_7"},
        {"icon missing", GameUtil::GetIconSprite(8), "null"},
        {"numbered 3", GameUtil::GetNumberedSprite(3), "num_253"},
        {"numbered low 3", GameUtil::GetNumberedSpriteLow(3), "num_235"},
        {"grade 5", GameUtil::GetSpriteByGrade(5), "grade_5"},
        {"grade 0", GameUtil::GetSpriteByGrade(0), "grade_0"},
        {"grade 6", GameUtil::GetSpriteByGrade(6), "grade_0"},
        {"slot 8", GameUtil::GetSpriteBySlot(8), "slot_8"},
        {"slot 9", GameUtil::GetSpriteBySlot(9), "slot_0"},
        {"slot -1", GameUtil::GetSpriteBySlot(-1), "slot_0"},
        {"slot 0", GameUtil::GetSpriteBySlot(0), "null"},
        {"type 105", GameUtil::GetSpriteByType(105), "type_block"},
        {"type 115", GameUtil::GetSpriteByType(115), "type_115"},
        {"type 116", GameUtil::GetSpriteByType(116), "type_0"},
        {"kind frame 1", GameUtil::GetKindFrameSprite(1), "frame_kind1"},
        {"kind frame 2", GameUtil::GetKindFrameSprite(2), "frame_kind2"},
        {"kind frame 0", GameUtil::GetKindFrameSprite(0), "null"},
        {"kind frame 3", GameUtil::GetKindFrameSprite(3), "null"},
        // The player's portraits: a set per flag, two leader kinds a portrait, the default else.
        {"portrait set 0 kind 1", portrait(0, 1), "leader_a1"},
        {"portrait set 0 kind 2", portrait(0, 2), "leader_a1"},
        {"portrait set 0 kind 8", portrait(0, 8), "leader_a4"},
        {"portrait set 0 kind 9", portrait(0, 9), "leader_a0"},
        {"portrait set 0 kind 0", portrait(0, 0), "leader_a0"},
        {"portrait set 1 kind 3", portrait(1, 3), "leader_b2"},
        {"portrait set 2 kind 7", portrait(2, 7), "leader_b4"},
        {"portrait set 1 kind -1", portrait(1, -1), "leader_b0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(c.sprite), c.expected) << c.what;

    // A name cached again keeps its first sprite.
    Sprite* first = GameUtil::GetIconSprite(7);
    CacheNamed({"icon_7"});
    // Compares pointers, because both sprites are called icon_7 and NameOf could not tell them
    // apart.
    EXPECT_EQ(GameUtil::GetIconSprite(7), first);
}

// A character's icon is the numbered sprite of its icon number, a unit type's portrait the unit
// sprite of that number, its head the portrait of the look its variant picks (variants 1 to 3,
// else the first look); the fallbacks for a missing character, look or asset.
TEST_F(GameUtilSpriteTest, CharacterIconsAndHeadsComeFromTheCharacterTable)
{
    // There is no num_259, unit_9 or head_72 here, so character 21 with icon number 9, and the
    // look with portrait 72, reach the fallbacks. Icon number 4 maps to num_254, that is 250 + 4.
    CacheNamed({"num_254", "icon_default", "head_71", "head_73", "head_0", "unit_4"});
    auto* characters = System::ArrayOf<CharacterRow>::New(2);
    // Init comes before the fields are set, as the modelIds array of the first row is used right
    // after it.
    for (int32_t i = 0; i < 2; ++i)
        characters->At(i).Init(0);
    characters->At(0).id = 20;
    characters->At(0).iconNumber = 4;
    // Writes at most three looks, and fewer if the row's array is shorter, giving model ids 300,
    // 301 and 302 to match the model rows below.
    for (int32_t look = 0; look < characters->At(0).modelIds->GetLength() && look < 3; ++look)
        characters->At(0).modelIds->At(look) = static_cast<uint16_t>(300 + look);
    characters->At(1).id = 21;
    characters->At(1).iconNumber = 9;
    DataMgr* data = DataMgr::get_Instance();
    data->StoreCharacterRows(characters);
    auto* models = System::ArrayOf<ModelRow>::New(3);
    // Variant v takes look v - 1: variant 3 reads modelIds[2] = 302, whose portrait is 73, while
    // variant 4 is out of range and takes 300 with portrait 71.
    const uint16_t portraits[] = {71, 72, 73};
    for (int32_t i = 0; i < 3; ++i)
    {
        models->At(i) = ModelRow{};
        models->At(i).id = static_cast<uint16_t>(300 + i);
        models->At(i).portraitIcon = portraits[i];
    }
    data->StoreModelRows(models);
    struct Case
    {
        const char* what;
        Sprite* sprite;
        const char* expected;
    };
    // Id 0 and an unknown id differ for icons and unit portraits: 0 gives no sprite, 22 gives
    // icon_default. Heads give head_0 for both.
    const Case cases[] = {
        {"icon", GameUtil::GetCharacterIcon(20), "num_254"},
        {"icon without its asset", GameUtil::GetCharacterIcon(21), "icon_default"},
        {"icon of no character", GameUtil::GetCharacterIcon(22), "icon_default"},
        {"icon of id 0", GameUtil::GetCharacterIcon(0), "null"},
        {"unit portrait", GameUtil::GetUnitIcon(20), "unit_4"},
        {"unit portrait without its asset", GameUtil::GetUnitIcon(21), "icon_default"},
        {"portrait of no unit type", GameUtil::GetUnitIcon(22), "icon_default"},
        {"portrait of type 0", GameUtil::GetUnitIcon(0), "null"},
        {"head variant 1", GameUtil::GetHeadSprite(20, 1), "head_71"},
        {"head variant 3", GameUtil::GetHeadSprite(20, 3), "head_73"},
        {"head variant 2 without its asset", GameUtil::GetHeadSprite(20, 2), "head_0"},
        {"head variant 4 takes the first look", GameUtil::GetHeadSprite(20, 4), "head_71"},
        {"head of no character", GameUtil::GetHeadSprite(22, 1), "head_0"},
        {"head of id 0", GameUtil::GetHeadSprite(0, 1), "head_0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(c.sprite), c.expected) << c.what;
    // Drops the rows so that later tests do not find them. EXPECT_EQ carries on after a mismatch,
    // so a failed case does not skip this line; the data pointer taken above must not be used
    // after it.
    DataMgr::DestroyInstance();
}
