// Window 15's model preview: showing a unit loads the type's model of the unit's skin into the
// scene slot of the pager's line (mod 3), under that line's holder; a skin of 0 or past the type's
// models loads the default model, and without a loader nothing loads.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/UnitTrainingWindow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/features/entries/UnitTrainingFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct LoadedModel
{
    int32_t slot;
    NuvraEngine::Transform* parent;
    uint16_t modelId;
};
std::vector<LoadedModel> s_Loaded;

System::Collections::IEnumerator* RecordModel(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId)
{
    s_Loaded.push_back({slot, parent, modelId});
    return nullptr;
}

// Type 301 with the models 60, 70 and 80; rows 0 (the main unit) and 1 of that type.
class UnitTrainingModelTest : public UnitTrainingFixture
{
protected:
    UnitTrainingModelTest()
    {
        s_Loaded.clear();
        CharacterRow type{};
        type.Init(0);
        type.id = 301;
        for (int32_t i = 0; i < 3; ++i)
            type.modelIds->At(i) = static_cast<uint16_t>(60 + 10 * i);
        DataMgr::get_Instance()->StoreCharacterRows(LoadedRows<CharacterRow>("DataTable07", {type}));
        StoreRow(0, 3, 60, 0, {});
        PlayerDataMgr::get_Instance()->SetUnitCount(2);
        MakeWindow();
        UnitTrainingWindow::SetModelLoader(&RecordModel);
    }
    ~UnitTrainingModelTest() override { UnitTrainingWindow::SetModelLoader(nullptr); }
};
} // namespace

TEST_F(UnitTrainingModelTest, TheUnitsSkinModelLoadsUnderItsLinesHolder)
{
    // Holders for lines 0 to 2, as the pager's items report them.
    NuvraEngine::Transform* holders[3] = {};
    for (int32_t line = 0; line < 3; ++line)
    {
        holders[line] = NewObject("PagerItem")->get_transform();
        window->OnFillPagerItem(line, holders[line]);
    }
    struct Case
    {
        uint16_t skin;
        uint16_t model;
    };
    for (const Case& c : {Case{2, 70}, Case{1, 60}, Case{3, 80}, Case{0, 0}, Case{4, 0}})
    {
        StoreRow(1, 301, 20, 6, {10, 5, 5, 5});
        PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(1);
        row.SetSkinNumber(c.skin);
        PlayerDataMgr::get_Instance()->StoreUnit(1, row);
        s_Loaded.clear();
        Select(1);
        const int32_t line = EntryListMgr::get_Instance()->IndexOfRow(1);
        ASSERT_EQ(s_Loaded.size(), 1u) << c.skin;
        EXPECT_EQ(s_Loaded[0].modelId, c.model) << c.skin;
        EXPECT_EQ(s_Loaded[0].slot, line % 3) << c.skin;
        EXPECT_EQ(s_Loaded[0].parent, holders[line % 3]) << c.skin;
    }
    // Without a loader nothing loads.
    UnitTrainingWindow::SetModelLoader(nullptr);
    s_Loaded.clear();
    Select(1);
    EXPECT_TRUE(s_Loaded.empty());
}
