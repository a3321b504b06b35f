// The map's areas as boxes: whole-unit trigger boxes half-way between their corners (in either
// order, without wrapping), named by their ids under the areas' root, shown and hidden by their
// states, a waiting update applied when the area is created, and destroyed by Clear; the map's
// area table making each area once; an entered scene's areas made from the scene's area table.
#include "game/world/scene/AreaBox.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/SceneAreaTable.h"
#include "game/data/tables/TextTable.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneModelMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/WorldCellMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// Corners go in as given, in thousandths of a unit and in either order; nothing is sorted here, so
// a test can hand over swapped corners on purpose.
AreaState Update(int32_t x1, int32_t z1, int32_t x2, int32_t z2, uint8_t state)
{
    AreaState update;
    update.x1 = x1;
    update.z1 = z1;
    update.x2 = x2;
    update.z2 = z2;
    update.state = state;
    return update;
}
} // namespace

TEST_F(SceneTest, AnAreaIsABoxOfWholeUnitsBetweenItsCorners)
{
    // The manager outlives a single test, so it is dropped first; areas left under the same ids
    // would otherwise mix with the ones made here.
    SceneAreaMgr::DestroyInstance();
    SceneAreaMgr* areas = SceneAreaMgr::get_Instance();
    // The centre keeps its fraction while the size drops it. For the first row x is (1000 + 3500)
    // / 2 = 2250, so 2.25, and the width 2500 becomes 2. The second row swaps the corners and
    // expects the same box. In the third, 1999 gives 1 and 999 gives 0, yet the centre stays at
    // 0.9995 and 0.4995. The height is 1 throughout.
    struct Case
    {
        int32_t x1, z1, x2, z2;
        NuvraEngine::Vector3 position, size;
    } cases[] = {
        {1000, 2000, 3500, 4000, {2.25f, 0, 3}, {2, 1, 2}},
        {3500, 4000, 1000, 2000, {2.25f, 0, 3}, {2, 1, 2}},
        {0, 0, 1999, 999, {0.9995f, 0, 0.4995f}, {1, 1, 0}},
        {-2000, -1000, 2000, 1000, {0, 0, 0}, {4, 1, 2}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        // Ids run from 80 to 83 in row order; the checks after the loop rely on 80 being the first
        // row and 83 the last.
        const uint16_t id = static_cast<uint16_t>(80 + i);
        areas->CreateArea(id);
        // The area already exists, so the update reaches its box at once instead of waiting.
        areas->UpdateArea(id, Update(c.x1, c.z1, c.x2, c.z2, AreaBox::kShown));
        AreaBox* box = areas->GetArea(id)->GetBox();
        ASSERT_NE(box, nullptr) << i;
        const NuvraEngine::Vector3 position = box->get_CachedTransform()->get_position();
        // Positions carry fractions and get a tolerance; sizes are whole numbers and are compared
        // exactly.
        EXPECT_NEAR(position.x, c.position.x, 1e-4f) << i;
        EXPECT_NEAR(position.z, c.position.z, 1e-4f) << i;
        EXPECT_EQ(box->GetBox()->get_size(), c.size) << i;
        EXPECT_TRUE(box->GetBox()->get_isTrigger());
    }
    // Corners whose sum and difference leave 32 bits neither wrap nor resize the box.
    AreaBox* last = areas->GetArea(83)->GetBox();
    // The x span here is 4294967295, more than an int32_t holds. SetBox answers false and the box
    // keeps the last row's size and centre, which the next two checks read back.
    EXPECT_FALSE(last->SetBox(INT32_MIN, 0, INT32_MAX, 1000));
    EXPECT_EQ(last->GetBox()->get_size(), (NuvraEngine::Vector3{4, 1, 2}));
    EXPECT_EQ(last->get_CachedTransform()->get_position(), (NuvraEngine::Vector3{0, 0, 0}));
    // 65535999 thousandths drop to 65535 whole units, and a depth of 0 is accepted beside them.
    EXPECT_TRUE(last->SetBox(0, 0, 65535999, 0)) << "the largest size";

    AreaBox* box = areas->GetArea(80)->GetBox();
    NuvraEngine::GameObject* object = box->get_CachedGameObject();
    EXPECT_EQ(Utf8Name(object), "80");
    NuvraEngine::GameObject* root = object->get_transform()->get_parent()->get_gameObject();
    EXPECT_EQ(Utf8Name(root), SceneAreaMgr::kRootName);
    EXPECT_EQ(root->get_layer(), SceneAreaMgr::kRootLayer);
    // The area's states: 1 hides its object, 0 shows it, another state changes nothing.
    areas->SetAllStates(AreaBox::kHidden);
    EXPECT_FALSE(object->get_activeSelf());
    // 7 is neither state, so both the object's activity and the stored state must stay as they
    // were.
    box->SetState(7);
    EXPECT_FALSE(object->get_activeSelf());
    EXPECT_EQ(box->GetState(), AreaBox::kHidden);
    // The bounds equal the ones the box already has, so only the state differs in this update.
    areas->UpdateArea(80, Update(1000, 2000, 3500, 4000, AreaBox::kShown));
    EXPECT_TRUE(object->get_activeSelf());
    // A waiting update gives the area's box its bounds and state when it is created.
    areas->UpdateArea(90, Update(0, 0, 5000, 3000, AreaBox::kHidden));
    // An update for an unknown id is kept but makes no area by itself.
    EXPECT_EQ(areas->GetArea(90), nullptr);
    AreaBox* late = areas->CreateArea(90)->GetBox();
    EXPECT_EQ(late->GetBox()->get_size(), (NuvraEngine::Vector3{5, 1, 3}));
    EXPECT_FALSE(late->get_CachedGameObject()->get_activeSelf());
    areas->Clear();
    Frame();
    // The pointers themselves are not null after Clear; the engine's own conversion is what tells
    // that the object behind them is gone.
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(late));
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(box));
    SceneAreaMgr::DestroyInstance();
}

TEST_F(SceneTest, TheSceneChangeForgetsTheUnitsAndModelsAndDestroysTheAreas)
{
    WorldCellMgr::InstallSceneHooks();
    SceneAreaMgr::DestroyInstance();
    SceneObjectMgr::DestroyInstance();
    AreaBox* box = SceneAreaMgr::get_Instance()->CreateArea(5)->GetBox();
    // Area 6 is never created, so this update is still waiting when the reset runs.
    SceneAreaMgr::get_Instance()->UpdateArea(6, Update(0, 0, 1000, 1000, AreaBox::kShown));
    SceneObjectRecord unit;
    unit.objectId = 31;
    SceneObjectMgr::get_Instance()->LoadUnits(&unit, 1);
    // Without a batch running beforehand, the later check that it has ended would prove nothing.
    ASSERT_TRUE(SceneObjectMgr::get_Instance()->IsBatchActive());
    const ModelListEntry model{44, 0, 0, 0, 0};
    SceneModelMgr::get_Instance()->LoadModels(&model, 1);
    SceneMgr::get_Instance()->RunResetSteps();
    Frame();
    // The instance is fetched anew for each check, so no pointer from before the reset is relied
    // on.
    EXPECT_EQ(SceneAreaMgr::get_Instance()->GetArea(5), nullptr);
    EXPECT_FALSE(SceneAreaMgr::get_Instance()->IsPending(6)) << "waiting updates dropped too";
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(box));
    EXPECT_EQ(SceneObjectMgr::get_Instance()->GetObjectCount(), 0);
    EXPECT_FALSE(SceneObjectMgr::get_Instance()->IsBatchActive()) << "the world reset ends the batch";
    EXPECT_EQ(SceneModelMgr::get_Instance()->Find(44), nullptr) << "no model of the last scene kept";
    SceneAreaMgr::DestroyInstance();
    SceneObjectMgr::DestroyInstance();
    SceneModelMgr::DestroyInstance();
}

TEST_F(SceneTest, TheAreaTableMakesEachAreaOnceAndAWaitingUpdateTakesOver)
{
    SceneAreaMgr::DestroyInstance();
    SceneAreaMgr* areas = SceneAreaMgr::get_Instance();
    // 901 is the text id that each row below carries as its name.
    auto* texts = System::ArrayOf<TextTable>::New(1);
    texts->At(0) = TextTable{901, System::String::NewUtf8("Old quarry")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    const auto row = [](uint16_t id, int32_t x1, int32_t z1, int32_t x2, int32_t z2) {
        AreaRecord record;
        record.areaId = id;
        record.x1 = x1;
        record.z1 = z1;
        record.x2 = x2;
        record.z2 = z2;
        record.nameTextId = 901;
        return record;
    };
    // The update is accepted although area 71 does not exist yet.
    ASSERT_TRUE(areas->UpdateArea(71, Update(0, 0, 2000, 2000, AreaBox::kHidden)));
    // Four cases in one table: a new id, an id with a waiting update, a repeated id with other
    // corners, and id 0. The repeat would give a size of 9, so a size of 2 shows that the first
    // row stayed.
    const AreaRecord rows[] = {row(70, 1000, 2000, 3500, 4000), row(71, 0, 0, 5000, 5000), row(70, 0, 0, 9000, 9000),
                               row(0, 0, 0, 1000, 1000)};
    areas->Load(rows, 4);

    SceneArea* quarry = areas->GetArea(70);
    ASSERT_NE(quarry, nullptr);
    AreaBox* box = quarry->GetBox();
    EXPECT_EQ(box->GetBox()->get_size(), (NuvraEngine::Vector3{2, 1, 2})) << "the first row of an id holds";
    EXPECT_NEAR(box->get_CachedTransform()->get_position().x, 2.25f, 1e-4f);
    // The row sets no state and no update waits for 70, so the box starts shown.
    EXPECT_TRUE(box->get_CachedGameObject()->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(quarry->GetNameText()), "Old quarry");
    // The record keeps the raw thousandths; the repeated row would have left 9000.
    EXPECT_EQ(quarry->GetRecord().x2, 3500);

    SceneArea* late = areas->GetArea(71);
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(areas->IsPending(71));
    EXPECT_EQ(late->GetState(), SceneArea::kHidden) << "the waiting update is applied";
    // The update's 2000 wins over the row's 5000, which would have given a size of 5.
    EXPECT_EQ(late->GetBox()->GetBox()->get_size(), (NuvraEngine::Vector3{2, 1, 2}));
    EXPECT_FALSE(late->GetBox()->get_CachedGameObject()->get_activeSelf());
    // The parent is the areas' root, and its two children are 70 and 71.
    EXPECT_EQ(box->get_CachedTransform()->get_parent()->get_childCount(), 2) << "no object for a held id or id 0";
    EXPECT_EQ(areas->GetArea(0), nullptr);
    areas->Clear();
    SceneAreaMgr::DestroyInstance();
}

TEST_F(SceneTest, AnEnteredSceneMakesItsAreasFromTheScenesAreaTable)
{
    WorldCellMgr::InstallSceneHooks();
    SceneAreaMgr::DestroyInstance();
    // The first corner is left at the record's defaults; the size of 3 by 1 expected for area 8
    // holds with that corner at zero.
    const auto row = [](uint16_t id, int32_t x2) {
        AreaRecord record;
        record.areaId = id;
        record.x2 = x2;
        record.z2 = 1000;
        return record;
    };
    const AreaRecord first[] = {row(7, 2000), row(8, 3000)};
    // The table must be stored before the scene is entered, since entering reads the areas from
    // it.
    SceneAreaTable::Store(first, 2);
    SceneMgr::get_Instance()->OnSceneEntered();
    ASSERT_NE(SceneAreaMgr::get_Instance()->GetArea(7), nullptr);
    ASSERT_NE(SceneAreaMgr::get_Instance()->GetArea(8), nullptr);
    EXPECT_EQ(SceneAreaMgr::get_Instance()->GetArea(8)->GetBox()->GetBox()->get_size(), (NuvraEngine::Vector3{3, 1, 1}));
    // The next scene: the reset destroys the areas, the entry makes the new table's.
    SceneMgr::get_Instance()->RunResetSteps();
    // The second table shares no id with the first, so finding area 7 afterwards could only mean
    // that it survived the reset.
    const AreaRecord second[] = {row(9, 1000)};
    SceneAreaTable::Store(second, 1);
    SceneMgr::get_Instance()->OnSceneEntered();
    EXPECT_EQ(SceneAreaMgr::get_Instance()->GetArea(7), nullptr);
    EXPECT_NE(SceneAreaMgr::get_Instance()->GetArea(9), nullptr);
    // The table is shared through static calls and is emptied so that its row does not reach a
    // later test.
    SceneAreaTable::Clear();
    SceneAreaMgr::DestroyInstance();
}
