// The UI sprite cache's preload over sprite lists stored in a shipped bundle (written by the UI
// writer, fetched from a local file, loaded through the asset loader): all seven lists load, their
// sprites are filed under their stored names with their rectangles and textures, null entries and
// repeated names are skipped while every list still counts, and the preload ends at 1. A bundle
// that is damaged or cut short ends the preload too, its errors logged. The drawn sprites of a
// bundle without art are found by the game's lookups that name them, each with its digits, packed
// into one atlas texture a list.
#include "engine/gfx/textures/Texture2D.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/gameutil/GameUtil.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/ui/ShippedBundleTestSupport.h"
#include "tools/tables/ItemAppearanceTableFiles.h"
#include "tools/tables/TableFolder.h"
#include "tools/ui/UISpriteListFixture.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/GameSpriteLists.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace
{
using NuvraEngine::Sprite;

class SpriteListBundleTest : public ShippedBundleTest
{
protected:
    SpriteListBundleTest()
    {
        UIAssetCache::Reset();
        UIAssetCache::ResetProgress();
    }
    ~SpriteListBundleTest() override
    {
        UIAssetCache::Reset();
        UIAssetCache::ResetProgress();
    }

    Sprite* AddSprite(const char* name, int width, int height)
    {
        UISpriteSpec spec;
        spec.name = name;
        spec.width = width;
        spec.height = height;
        spec.border = Vector4f(2, 2, 2, 2);
        return m_Sprites.Add(spec);
    }

    // The seven lists the preload asks for, as stored in the bundle: list 0 holds a null entry,
    // list 2 repeats a name of its own (the second sprite of that name is 30 x 30).
    // Made once per test.
    const std::vector<UISpriteListSpec>& PreloadLists()
    {
        if (!m_Lists.empty())
            return m_Lists;
        std::vector<UISpriteListSpec>& lists = m_Lists;
        lists.resize(UIAssetCache::kSpriteListCount);
        for (int32_t i = 0; i < UIAssetCache::kSpriteListCount; ++i)
            lists[i].name = UIAssetCache::kSpriteListNames[i];
        lists[0].sprites = {AddSprite("common_bg", 40, 20), nullptr, AddSprite("common_btn", 24, 12)};
        lists[1].sprites = {AddSprite("icon_10", 16, 16), AddSprite("icon_2", 16, 16), AddSprite("icon_1", 16, 16)};
        lists[2].sprites = {AddSprite("item_box", 20, 28), AddSprite("item_box", 30, 30), AddSprite("item_gem", 8, 8)};
        lists[3].sprites = {AddSprite("frame_gold", 48, 48)};
        lists[4].sprites = {AddSprite("fx_star", 12, 10)};
        lists[5].sprites = {AddSprite("num_0", 10, 14), AddSprite("num_1", 10, 14)};
        lists[6].sprites = {AddSprite("anim_01", 18, 22)};
        return m_Lists;
    }

    std::vector<uint8_t> WriteBundle(bool compressed = true)
    {
        std::string error;
        std::vector<uint8_t> bytes = BuildUISpriteListBundle("uisprites", m_Sprites, PreloadLists(), error, compressed);
        EXPECT_FALSE(bytes.empty()) << error;
        return bytes;
    }

    // Runs the preload to its end; false when it is still running after the frames.
    bool RunPreload()
    {
        CoroutineEx* preload = CoroutineMgr::StartRoutine(UIAssetCache::StartPreload());
        return PumpUntil([&] { return !preload->get_IsRunning(); });
    }

    static std::vector<std::string> Names(System::ArrayOf<System::String*>* names)
    {
        std::vector<std::string> result;
        for (int32_t i = 0; i < names->GetLength(); ++i)
            result.push_back(System::String::ToUtf8(names->At(i)));
        return result;
    }

    UISpriteSet m_Sprites;
    std::vector<UISpriteListSpec> m_Lists;
};

TEST_F(SpriteListBundleTest, ThePreloadFilesTheSpritesOfTheSevenStoredListsUnderTheirNames)
{
    ShipBundle(WriteBundle(), "spritelists");
    EXPECT_FLOAT_EQ(UIAssetCache::GetProgress(), 0.0f);
    ASSERT_TRUE(RunPreload());
    EXPECT_FLOAT_EQ(UIAssetCache::GetProgress(), 1.0f);

    // Every non-null, first-named sprite of the seven lists; the null entry and the second
    // "item_box" are skipped.
    EXPECT_EQ(UIAssetCache::GetCachedCount(), 12);
    struct Expected
    {
        const char* name;
        float width, height;
    };
    const Expected expected[] = {{"common_bg", 40, 20}, {"common_btn", 24, 12}, {"icon_1", 16, 16},
                                 {"icon_2", 16, 16},    {"icon_10", 16, 16},    {"item_box", 20, 28},
                                 {"item_gem", 8, 8},    {"frame_gold", 48, 48}, {"fx_star", 12, 10},
                                 {"num_0", 10, 14},     {"num_1", 10, 14},      {"anim_01", 18, 22}};
    for (const Expected& entry : expected)
    {
        SCOPED_TRACE(entry.name);
        Sprite* sprite = UIAssetCache::GetAsset(Text(entry.name));
        ASSERT_TRUE(NuvraEngine::Object::op_Implicit(sprite));
        // The stored sprite, not the one the writer made.
        EXPECT_GT(sprite->GetInstanceID(), 0);
        EXPECT_NE(sprite, m_Sprites.Find(entry.name));
        EXPECT_EQ(Utf8(sprite->get_name()), entry.name);
        const NuvraEngine::Rect rect = sprite->get_rect();
        EXPECT_FLOAT_EQ(rect.width, entry.width);
        EXPECT_FLOAT_EQ(rect.height, entry.height);
        NuvraEngine::Texture2D* texture = sprite->get_texture();
        ASSERT_TRUE(NuvraEngine::Object::op_Implicit(texture));
        EXPECT_GT(texture->GetInstanceID(), 0);
        EXPECT_EQ(texture->get_width(), int32_t(entry.width));
    }
    // The stored names order by their numbers.
    EXPECT_THAT(Names(UIAssetCache::GetNamesWithPrefix(Text("icon_"))),
                testing::ElementsAre("icon_1", "icon_2", "icon_10"));
    EXPECT_EQ(UIAssetCache::GetAsset(Text("uisprites")), nullptr);
}

// What is shipped in place of a good bundle: the preload still ends with every load counted, and
// what could not be read is logged. A container that cannot be read is one error naming the
// bundle's address and caches nothing; records of the last lists overwritten in a readable
// container are one error each naming the bundle's file, and the lists before them still load.
TEST_F(SpriteListBundleTest, ADamagedOrCutBundleEndsThePreloadWithItsErrorsLogged)
{
    struct Case
    {
        const char* name;
        bool compressed;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* error;
        int errors;
        int32_t cached;
    };
    const char* notFetched = ShippedBundleAssets::kNotFetchedText;
    const char* corrupted = "CAB-uisprites' is corrupted!";
    const Case cases[] = {
        {"cut to half", true, [](std::vector<uint8_t>& bytes) { bytes.resize(bytes.size() / 2); }, notFetched, 1, 0},
        {"header only", true, [](std::vector<uint8_t>& bytes) { bytes.resize(40); }, notFetched, 1, 0},
        {"payload overwritten", true,
         [](std::vector<uint8_t>& bytes) {
             for (size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; ++i)
                 bytes[i] = uint8_t(i * 131u);
         },
         notFetched, 1, 0},
        {"stored and cut", false, [](std::vector<uint8_t>& bytes) { bytes.resize(bytes.size() * 3 / 4); }, notFetched,
         1, 0},
        {"not a bundle", true, [](std::vector<uint8_t>& bytes) { bytes.assign(300, uint8_t('x')); }, notFetched, 1, 0},
        // The last bytes of the stored file are the records of lists 4, 5 and 6; lists 0 to 3
        // hold 8 sprites.
        {"stored, last lists overwritten", false,
         [](std::vector<uint8_t>& bytes) {
             for (size_t i = bytes.size() - 200; i < bytes.size(); ++i)
                 bytes[i] = 0xff;
         },
         corrupted, 3, 8},
    };
    // Written before anything is shipped: the writer works without a persistent manager.
    const std::vector<uint8_t> compressed = WriteBundle(true);
    const std::vector<uint8_t> stored = WriteBundle(false);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        UIAssetCache::Reset();
        UIAssetCache::ResetProgress();
        std::vector<uint8_t> bytes = test.compressed ? compressed : stored;
        test.damage(bytes);
        const std::string stem = "damaged-" + std::to_string(&test - cases);
        ShipBundle(bytes, stem);
        LogCapture log;
        EXPECT_TRUE(RunPreload());
        EXPECT_FLOAT_EQ(UIAssetCache::GetProgress(), 1.0f);
        EXPECT_EQ(UIAssetCache::GetCachedCount(), test.cached);
        int errors = 0;
        for (const CapturedMessage& message : log.Messages())
            if (message.text.find(test.error) != std::string::npos)
            {
                ++errors;
                if (test.error == notFetched)
                {
                    EXPECT_NE(message.text.find(stem), std::string::npos) << message.text;
                }
            }
        EXPECT_EQ(errors, test.errors);
        if (test.cached > 0)
        {
            EXPECT_NE(UIAssetCache::GetAsset(Text("frame_gold")), nullptr);
            EXPECT_EQ(UIAssetCache::GetAsset(Text("fx_star")), nullptr);
        }
    }
}

// The drawn sprites for a bundle without art, preloaded from their stored lists: every name the
// game's sprite lookups compose for the numbers asked is found, and each lookup's fallback names
// a drawn sprite too.
TEST_F(SpriteListBundleTest, TheDrawnGameSpritesAreFoundByTheLookupsThatNameThem)
{
    GameSpriteNumbers numbers;
    numbers.itemIcons = {301, 302, 501, 302};
    numbers.unitIcons = {1, 2};
    numbers.abilityIcons = {7};
    std::string error;
    const std::vector<uint8_t> bytes = BuildGameSpriteBundle(numbers, error);
    ASSERT_FALSE(bytes.empty()) << error;
    ShipBundle(bytes, "gamesprites");
    ASSERT_TRUE(RunPreload());
    EXPECT_EQ(UIAssetCache::GetCachedCount(), int32_t(GameSpriteSpecs(numbers).size()));

    auto nameOf = [](Sprite* sprite) {
        return NuvraEngine::Object::op_Implicit(sprite) ? Utf8(sprite->get_name()) : std::string("(none)");
    };
    struct Lookup
    {
        const char* expected;
        Sprite* found;
    };
    const Lookup lookups[] = {
        {"grade_1", GameUtil::GetSpriteByGrade(1)},      {"grade_5", GameUtil::GetSpriteByGrade(5)},
        {"grade_0", GameUtil::GetSpriteByGrade(0)},      {"grade_0", GameUtil::GetSpriteByGrade(9)},
        {"frame_kind1", GameUtil::GetKindFrameSprite(1)}, {"frame_kind2", GameUtil::GetKindFrameSprite(2)},
        {"slot_3", GameUtil::GetSpriteBySlot(3)},         {"slot_0", GameUtil::GetSpriteBySlot(12)},
        {"icon_7", GameUtil::GetIconSprite(7)},           {"head_0", GameUtil::GetHeadSprite(0, 1)},
        {"num_253", GameUtil::GetNumberedSprite(3)},     {"num_505", GameUtil::GetNumberedSprite(255)},
        {"num_232", GameUtil::GetNumberedSpriteLow(0)},  {"type_110", GameUtil::GetSpriteByType(110)},
        {"type_block", GameUtil::GetSpriteByType(101)},
        // Without the tables an item or unit lookup falls back to the default icon.
        {"icon_default", GameUtil::GetUnitIcon(1)},       {"icon_default", GameUtil::GetItemIconSprite(301)},
    };
    for (const Lookup& lookup : lookups)
        EXPECT_EQ(nameOf(lookup.found), lookup.expected);
    for (const char* name : {"item_301", "item_302", "item_501", "unit_1", "unit_2", "toggle_on", "toggle_off",
                             "button_normal", "btn_upgrade_off", "slot_item_empty", "name_badge_3", "fx_glow_0"})
        EXPECT_EQ(nameOf(UIAssetCache::GetAsset(Text(name))), name);

    // Each list's sprites draw from an atlas texture named after the list (the test host's 256
    // pixels take more than one for the larger lists), each its own rectangle of it, whose pixels
    // are the drawn ones (the item icons' fill just inside their rim).
    const std::pair<const char*, const char*> atlases[] = {
        {"item_301", "uiatlas_item"},  {"item_302", "uiatlas_item"},   {"unit_1", "uiatlas_icon"},
        {"icon_7", "uiatlas_icon"},    {"grade_3", "uiatlas_frame"},   {"toggle_on", "uiatlas_common"},
        {"fx_glow_0", "uiatlas_effect"}, {"num_253", "uiatlas_number"}};
    for (const auto& [sprite, atlas] : atlases)
    {
        SCOPED_TRACE(sprite);
        NuvraEngine::Texture2D* texture = UIAssetCache::GetAsset(Text(sprite))->get_texture();
        ASSERT_TRUE(NuvraEngine::Object::op_Implicit(texture));
        EXPECT_EQ(Utf8(texture->get_name()).substr(0, std::string(atlas).size()), atlas);
    }
    Sprite* first = UIAssetCache::GetAsset(Text("item_301"));
    Sprite* second = UIAssetCache::GetAsset(Text("item_302"));
    EXPECT_EQ(first->get_texture(), second->get_texture());
    NuvraEngine::Texture2D* atlas = first->get_texture();
    EXPECT_GE(atlas->get_width(), 128);
    const std::vector<UISpriteSpec> specs = GameSpriteSpecs(numbers);
    for (Sprite* icon : {first, second})
    {
        const NuvraEngine::Rect rect = icon->get_textureRect();
        EXPECT_FLOAT_EQ(rect.width, 64.0f);
        const std::string name = Utf8(icon->get_name());
        const auto spec = std::find_if(specs.begin(), specs.end(), [&name](const UISpriteSpec& s) { return s.name == name; });
        ASSERT_NE(spec, specs.end());
        const NuvraEngine::Color inside = atlas->GetPixelBilinear((rect.x + 2.5f) / float(atlas->get_width()),
                                                                  (rect.y + 2.5f) / float(atlas->get_height()));
        EXPECT_NEAR(inside.r, spec->fill.r / 255.0f, 0.02f) << name;
        EXPECT_NEAR(inside.g, spec->fill.g / 255.0f, 0.02f) << name;
        EXPECT_NEAR(inside.b, spec->fill.b / 255.0f, 0.02f) << name;
    }
    EXPECT_NE(first->get_textureRect().x + 1000.0f * first->get_textureRect().y,
              second->get_textureRect().x + 1000.0f * second->get_textureRect().y);
}

// The table bundle's own rows lead the demo's items and characters to sprites drawn for them: a
// folder of the bundle's tables (its item table with rows for the items that have appearances),
// loaded through the start-up and table-file loads, gives each such item the icon "item_<its
// icon number>" and each shipped character the portrait "unit_<its icon number>", not the
// fallback, once the sprites drawn for AppearanceDemoIconNumbers and CharacterIconNumbers are in.
TEST_F(SpriteListBundleTest, TheShippedItemsAndCharactersFindTheirOwnDrawnIcons)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nuvra-sprite-tables-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::string> written;
    ASSERT_TRUE(TableFolder::Gen(folder.string(), 1, written));
    std::vector<TableFolder::HandItem> items;
    for (uint16_t id : kItemAppearanceDemoItems)
        items.push_back(TableFolder::HandItem{id, 0, 1, 1});
    const std::vector<uint8_t> itemTable = TableFolder::ItemTableWith(1, items);
    std::ofstream(folder / "EntryTable", std::ios::binary)
        .write(reinterpret_cast<const char*>(itemTable.data()), std::streamsize(itemTable.size()));
    TableFolder::Load(folder.string(), DataMgr::get_Instance());
    std::filesystem::remove_all(folder);

    GameSpriteNumbers numbers;
    numbers.itemIcons = AppearanceDemoIconNumbers();
    numbers.unitIcons = TableFolder::CharacterIconNumbers(1);
    ASSERT_FALSE(numbers.unitIcons.empty());
    std::string error;
    const std::vector<uint8_t> bytes = BuildGameSpriteBundle(numbers, error);
    ASSERT_FALSE(bytes.empty()) << error;
    ShipBundle(bytes, "tablesprites");
    ASSERT_TRUE(RunPreload());

    auto nameOf = [](Sprite* sprite) {
        return NuvraEngine::Object::op_Implicit(sprite) ? Utf8(sprite->get_name()) : std::string("(none)");
    };
    for (const AppearanceRecord& record : AppearanceDemoRows())
        EXPECT_EQ(nameOf(GameUtil::GetItemIconSprite(record.id)), "item_" + std::to_string(record.iconNumber));
    // The shop's paid goods, the gem pouch, among them.
    EXPECT_EQ(nameOf(GameUtil::GetItemIconSprite(303)), "item_303");
    int32_t characters = 0;
    for (const auto& entry : *DataMgr::get_Instance()->GetCharacterTable())
    {
        ++characters;
        EXPECT_EQ(nameOf(GameUtil::GetUnitIcon(entry.key)), "unit_" + std::to_string(entry.value.iconNumber));
    }
    EXPECT_GT(characters, 0);
    DataMgr::DestroyInstance();
    ItemAppearanceTables::DestroyInstance();
}

// An icon carries its number in block glyphs of 3 x 5 cells in the edge colour, inside the 1-pixel
// rim of that colour: the count of such pixels is the rim's plus each digit's cells at the size
// the 64-pixel icon takes (cells of 5 pixels for three digits, 12 for one).
TEST_F(SpriteListBundleTest, ADrawnIconCarriesItsNumbersDigits)
{
    struct Case
    {
        uint16_t icon;
        int cells;
        int cellSize;
    };
    // Cells set: "0" 12, "1" 8, "2" 11, "3" 11, "5" 11.
    const Case cases[] = {{301, 11 + 12 + 8, 5}, {302, 11 + 12 + 11, 5}, {5, 11, 12}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.icon);
        GameSpriteNumbers numbers;
        numbers.itemIcons = {test.icon};
        const UISpriteSpec spec = GameSpriteSpecs(numbers).front();
        ASSERT_EQ(spec.name, "item_" + std::to_string(test.icon));
        UISpriteSet set;
        ASSERT_NE(set.Add(spec), nullptr);
        std::vector<ColorRGBA32> pixels(size_t(spec.width * spec.height));
        ASSERT_TRUE(set.Entries().front().texture->GetPixels32Rect(0, 0, spec.width, spec.height, 0, pixels.data(), 0));
        const auto inEdge = std::count_if(pixels.begin(), pixels.end(), [&spec](ColorRGBA32 c) { return c == spec.edge; });
        const int rim = 2 * spec.width + 2 * spec.height - 4;
        EXPECT_EQ(inEdge, rim + test.cells * test.cellSize * test.cellSize);
    }
}
} // namespace
