// Window 15's header lines over unit rows, character rows (the type's trait value) and the
// shipped title ladders: the lowest trait the type holds, and the unit's title with its tier name
// (titles 0 and 1: the no-title texts).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/UnitTrainingWindow.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tools/tables/StageRecordTableFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using HeaderText = NuvraEngine::UI::Text;

std::string HeaderTextOf(HeaderText* text)
{
    return text->get_text() == nullptr ? "<null>" : System::String::ToUtf8(text->get_text());
}

class UnitTrainingHeaderTest : public ApiTest
{
protected:
    UnitTrainingHeaderTest() : texts("t")
    {
        ResetHeader();
        TextUtil::SetTextSource(&texts);
        texts.Set(21395, "trait {0}");
        std::vector<CharacterRow> types;
        for (const auto& [id, trait] : std::vector<std::pair<uint16_t, uint16_t>>{{301, 0}, {302, 0x0014}, {303, 0x8000}})
        {
            CharacterRow type{};
            type.Init(0);
            type.id = id;
            type.value32 = trait;
            types.push_back(type);
        }
        DataMgr::get_Instance()->StoreCharacterRows(LoadedRows<CharacterRow>("DataTable07", types));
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
        TextUtil::SetTextSource(nullptr);
    }
    static void ResetHeader()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        EntryRuleTables::DestroyInstance();
    }
    void ShowUnit(uint8_t slot, uint16_t type, uint8_t title)
    {
        PlayerRow row{};
        row.dataId = type;
        row.valueA = 10;
        row.valuesB[3] = title;
        PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
        PlayerDataMgr::get_Instance()->SetUnitCount(4);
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
    const Case cases[] = {
        {"title 0: no title", 1, 301, 0, "t69510", "t69990", ""},
        {"title 1: no title yet", 1, 301, 1, "t69510", "t69990", ""},
        {"title 2: the ladder's first, tier 0 without a name", 1, 302, 2, "t69600", "", "trait t21056"},
        {"title 12: tier 5", 1, 303, 12, "t69610", "t69505", "trait t21069"},
        {"the main unit's title 128", 0, 302, 128, "t69600", "", "trait t21056"},
        {"a title the table lacks: the zeroed row's texts", 1, 301, 99, "", "", ""},
    };
    for (const Case& c : cases)
    {
        ShowUnit(c.slot, c.type, c.title);
        EXPECT_EQ(HeaderTextOf(window->titleText), c.title1) << c.what;
        EXPECT_EQ(HeaderTextOf(window->titleDescText), c.desc) << c.what;
        EXPECT_EQ(HeaderTextOf(window->traitText), c.trait) << c.what;
    }
}
