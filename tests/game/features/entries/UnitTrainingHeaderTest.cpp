// Window 15's header lines over unit rows, character rows (the type's trait value) and the
// shipped title ladders: the lowest trait the type holds, and the unit's title with its tier name
// (titles 0 and 1: the no-title texts); the star, class line and kind icon, and the level's
// attention mark by the unit's notices.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/features/entries/TrainingSpriteCache.h"
#include "tests/support/ScannedRows.h"
#include "tools/tables/StageRecordTableFile.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
using HeaderText = NuvraEngine::UI::Text;

// Gives "<null>" for an unset text, because several cases expect an empty string and the two must
// not look alike.
std::string HeaderTextOf(HeaderText* text)
{
    return text->get_text() == nullptr ? "<null>" : System::String::ToUtf8(text->get_text());
}

// Tests the header by calling the window's fill methods directly, so it needs no UI manager,
// server or tab change. The constructor loads the types, titles and three texts, and ShowUnit then
// stores a unit and redraws.
class UnitTrainingHeaderTest : public ApiTest
{
protected:
    UnitTrainingHeaderTest() : texts("t")
    {
        // Clears what earlier tests left before the rows and the stage table are loaded into fresh
        // managers.
        ResetHeader();
        TextUtil::SetTextSource(&texts);
        // The placeholder receives the trait's own name, so trait text 21056 gives "trait t21056".
        texts.Set(21395, "trait {0}");
        ScannedRows<CharacterRow> types;
        // The trait value is a set of bits. 0 holds none, 0x0014 holds bits 2 and 4, of which the
        // lowest, 2, must win, and 0x8000 holds only bit 15, the top of the 16.
        for (const auto& [id, trait] : std::vector<std::pair<uint16_t, uint16_t>>{{301, 0}, {302, 0x0014}, {303, 0x8000}})
        {
            CharacterRow type{};
            type.Init(0);
            type.id = id;
            type.value32 = trait;
            types.push_back(type);
        }
        DataMgr::get_Instance()->StoreCharacterRows(LoadedRows<CharacterRow>("DataTable07", types));
        // The title rows are written out as a table file and read back through LoadTable, so the
        // test also runs the table's loading code.
        const std::vector<uint8_t> file = StageRecordTableFile(StageDemoRows());
        EXPECT_TRUE(EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::Stages, file.data(), file.size()));
        // Texts under an inactive holder (a text enabled here would need the font engine).
        NuvraEngine::GameObject* holder = NewObject("Holder");
        holder->SetActive(false);
        window = NewObject("Training")->AddComponent<UnitTrainingWindow>();
        window->traitText = NewObject("Trait", holder)->AddComponent<HeaderText>();
        window->titleText = NewObject("Title", holder)->AddComponent<HeaderText>();
        window->titleDescText = NewObject("TitleDesc", holder)->AddComponent<HeaderText>();
    }
    ~UnitTrainingHeaderTest() override
    {
        ResetHeader();
        // Unhooks the text source before the member it points to is destroyed.
        TextUtil::SetTextSource(nullptr);
    }
    static void ResetHeader()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        EntryRuleTables::DestroyInstance();
        EntryListMgr::DestroyInstance();
        FunctionMenuMgr::DestroyInstance();
        UIAssetCache::Reset();
    }
    // Stores one unit with the given type and title, then redraws the header for it. Each call
    // overwrites the slot's row, so cases can follow one another on the same window.
    void ShowUnit(uint8_t slot, uint16_t type, uint8_t title)
    {
        PlayerRow row{};
        row.dataId = type;
        row.valueA = 10;
        row.valuesB[3] = title;
        PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
        // A count of 4 covers slots 0 to 3, enough for both slots the cases use.
        PlayerDataMgr::get_Instance()->SetUnitCount(4);
        // The index has to be set before FillInfo, which takes no argument and draws the window's
        // current entry.
        window->set_EntryIndex(slot);
        window->FillInfo();
    }

    EchoTextSource texts;
    UnitTrainingWindow* window = nullptr;
};
} // namespace

TEST_F(UnitTrainingHeaderTest, TitleLinesAndTheLowestTrait)
{
    struct Case
    {
        const char* what;
        uint8_t slot;
        uint16_t type;
        uint8_t title;
        const char* title1;
        const char* desc;
        const char* trait;
    };
    // Trait texts run from 21054 plus the bit: bit 2 gives 21056 and bit 15 gives 21069. Title
    // texts step the same way, 69600 for title 2 and 69610 for title 12, while the main unit's
    // title 128 reads the same as title 2. Type 301 holds no trait and expects an empty line.
    const Case cases[] = {
        {"title 0: no title", 1, 301, 0, "t69510", "t69990", ""},
        {"title 1: no title yet", 1, 301, 1, "t69510", "t69990", ""},
        {"title 2: the ladder's first, tier 0 without a name", 1, 302, 2, "t69600", "", "trait t21056"},
        {"title 12: tier 5", 1, 303, 12, "t69610", "t69505", "trait t21069"},
        {"the main unit's title 128", 0, 302, 128, "t69600", "", "trait t21056"},
        {"a title the table lacks: the zeroed row's texts", 1, 301, 99, "", "", ""},
    };
    // The window is reused, so an empty expectation also proves that the text of the case before
    // was cleared.
    for (const Case& c : cases)
    {
        ShowUnit(c.slot, c.type, c.title);
        EXPECT_EQ(HeaderTextOf(window->titleText), c.title1) << c.what;
        EXPECT_EQ(HeaderTextOf(window->titleDescText), c.desc) << c.what;
        EXPECT_EQ(HeaderTextOf(window->traitText), c.trait) << c.what;
    }
}

TEST_F(UnitTrainingHeaderTest, StarClassKindIconAndTheAttentionMark)
{
    // Types {id, class, kind}: kinds 1 to 8 have their own icon, higher kinds the ninth, kind 0 none.
    ScannedRows<CharacterRow> types;
    // The three types cover a kind with its own icon (3), no kind (0) and one above 8 (12).
    for (const auto& [id, klass, kind] : std::vector<std::tuple<uint16_t, uint8_t, uint8_t>>{{304, 2, 3}, {305, 0, 0}, {306, 1, 12}})
    {
        CharacterRow type{};
        type.Init(0);
        type.id = id;
        type.classKind = klass;
        type.typeKind = kind;
        types.push_back(type);
    }
    DataMgr::get_Instance()->StoreCharacterRows(LoadedRows<CharacterRow>("DataTable07", types));
    UISpriteSet set;
    // Exactly the sprites the cases expect: stars 4 and 0 as 250 plus the star, kind 3 as slot_3
    // and the shared icon for higher kinds as slot_0.
    CacheTrainingSprites(set, {"num_254", "num_250", "slot_3", "slot_0"});
    NuvraEngine::GameObject* holder = NewObject("HeaderHolder");
    holder->SetActive(false);
    window->starImage = NewObject("Star", holder)->AddComponent<NuvraEngine::UI::Image>();
    window->classText = NewObject("Class", holder)->AddComponent<HeaderText>();
    window->kindIcon = NewObject("Kind", holder)->AddComponent<NuvraEngine::UI::Image>();
    const auto sprite = [](NuvraEngine::UI::Image* image) {
        return image->get_sprite() == nullptr ? std::string("none") : image->get_sprite()->get_name()->ToUtf8();
    };
    struct Case
    {
        uint16_t type;
        uint8_t star;
        const char* star1;
        const char* klass;
        const char* kind;
    };
    // The class line is text 20189 plus the class, so class 2 reads t20191. Type 305 comes after
    // 304 on purpose of order: its "none" holds only if the earlier slot_3 is removed.
    const Case cases[] = {
        {304, 4, "num_254", "t20191", "slot_3"},
        {305, 0, "num_250", "t20189", "none"},
        {306, 0, "num_250", "t20190", "slot_0"},
    };
    for (const Case& c : cases)
    {
        // Switched off before each case, so the check at the end of the loop proves that FillInfo
        // turns the icon on, even for kind 0, which has no sprite.
        window->kindIcon->get_gameObject()->SetActive(false);
        PlayerRow row{};
        row.dataId = c.type;
        row.valueA = 10;
        row.status = c.star;
        PlayerDataMgr::get_Instance()->StoreUnit(1, row);
        PlayerDataMgr::get_Instance()->SetUnitCount(2);
        window->set_EntryIndex(1);
        window->FillInfo();
        EXPECT_EQ(sprite(window->starImage), c.star1) << c.type;
        EXPECT_EQ(HeaderTextOf(window->classText), c.klass) << c.type;
        EXPECT_EQ(sprite(window->kindIcon), c.kind) << c.type;
        // The object's own flag is read because its holder is inactive, which would make it count
        // as inactive in the hierarchy whatever FillInfo did.
        EXPECT_TRUE(window->kindIcon->get_gameObject()->get_activeSelf()) << c.type;
    }

    // The attention mark: unit 1 (level 5, below the main unit's 20, nothing needed) could level
    // up, which counts only while it stands in the current lineup.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The main unit's level 20 leaves room above unit 1's level 5, so being able to level up is
    // settled and only the lineup varies below.
    PlayerRow main{};
    main.dataId = 3;
    main.valueA = 20;
    player->StoreUnit(0, main);
    PlayerRow unit{};
    unit.dataId = 304;
    unit.valueA = 5;
    player->StoreUnit(1, unit);
    player->SetUnitCount(2);
    player->ResetFormations();
    player->SetCurrentFormation(0);
    // Only entry 0 of formation 0 is set at first, which leaves unit 1 out of the lineup.
    player->SetFormationEntry(0, 0, 0);
    window->levelHintMark = NewObject("Hint", holder);
    // FillLevel draws entry 1, the index left over from the last case of the loop above.
    window->FillLevel();
    EXPECT_FALSE(window->levelHintMark->get_activeSelf());
    // The value is 0x0101, a 1 in each byte, and it puts unit 1 in the lineup. Nothing else
    // changes between the two FillLevel calls, so the mark's switch from off to on comes from this
    // entry alone.
    player->SetFormationEntry(0, 1, static_cast<uint16_t>(1 | (1 << 8)));
    window->FillLevel();
    EXPECT_TRUE(window->levelHintMark->get_activeSelf());
}
