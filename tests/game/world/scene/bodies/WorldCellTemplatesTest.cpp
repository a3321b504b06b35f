// The world cells' box template: made inactive with its collider and kept across scene loads,
// reset to local (1, 1, 1) with the mesh tag on layer 0, set up as ground with the ground tag on
// layer 30; the mesh template made inactive with its filter and renderer, given a mesh without
// shadows and reset (collider and trigger removed, lists and overlay cleared, at the origin); the
// cell trigger's collider and its cell bookkeeping for the player's collider only; and the
// process-wide pool of shared records.
#include "game/world/scene/WorldCellTemplates.h"

#include "engine/core/Objects/TagManager.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/world/scene/WorldCellMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/records/MapPropRow.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/events/GameEventHub.h"
#include "game/world/effects/FxHandle.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

namespace
{
using NuvraEngine::Vector3;

// Fixture for the templates' tests. Each test makes its pieces through the templates' own Create
// or by adding the component to a plain object, drives them by direct calls and reads the outcome
// back through the scripting wrappers. The cell manager is process-wide state, so it is destroyed
// on both sides of each test: the trigger test counts on starting with previous cell 0.
class WorldCellTemplatesTest : public SceneTest
{
protected:
    WorldCellTemplatesTest()
    {
        // The tests compare and set these tags by name, so they are registered before any piece
        // exists. The names come from the constants the game code uses, and each needs an id of
        // its own.
        Nuvra::GetTagManager().RegisterTag(20010, EngineString(WorldCellBox::kMeshTag));
        Nuvra::GetTagManager().RegisterTag(20011, EngineString(GameUtil::kGroundTag));
        Nuvra::GetTagManager().RegisterTag(20012, EngineString(WorldCellTrigger::kPlayerColliderTag));
        WorldCellMgr::DestroyInstance();
    }
    ~WorldCellTemplatesTest() override { WorldCellMgr::DestroyInstance(); }
    static uint8_t ShadowMode(NuvraEngine::MeshRenderer* renderer)
    {
        // Reads the mode from the native renderer behind the wrapper. Neither the cast nor the
        // pointer is checked, so the caller must pass a renderer that is still alive.
        return static_cast<::MeshRenderer*>(renderer->GetCachedPtr())->GetShadowCastingMode();
    }
};
} // namespace

TEST_F(WorldCellTemplatesTest, BoxesResetOffTheOriginAndSetUpAsGround)
{
    NuvraEngine::GameObject* object = Track(WorldCellBox::Create());
    EXPECT_EQ(Utf8Name(object), WorldCellBox::kObjectName);
    EXPECT_FALSE(object->get_activeSelf());
    auto* box = object->GetComponent<WorldCellBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCollider(), object->GetComponent<NuvraEngine::BoxCollider>());

    NuvraEngine::Transform* transform = object->get_transform();
    // After the ground flag come position, Euler angles and scale, three numbers each: here (2, 3,
    // 4), (0, 90, 0) and (2, 2, 2).
    box->Setup(true, 2, 3, 4, 0, 90, 0, 2, 2, 2);
    EXPECT_EQ(transform->get_localPosition(), (Vector3{2, 3, 4}));
    EXPECT_NEAR(transform->get_localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(transform->get_localScale(), (Vector3{2, 2, 2}));
    EXPECT_TRUE(object->CompareTag(SceneText(GameUtil::kGroundTag)));
    EXPECT_EQ(object->get_layer(), WorldCellBox::kGroundLayer);

    // Runs after a ground set-up on purpose: position, angle, scale, tag and layer all differ from
    // their reset values by now, so each check below proves a change.
    box->Reset();
    EXPECT_EQ(transform->get_localPosition(), (Vector3{1, 1, 1})) << "not the origin";
    EXPECT_EQ(transform->get_localScale(), (Vector3{1, 1, 1}));
    EXPECT_NEAR(transform->get_localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_TRUE(object->CompareTag(SceneText(WorldCellBox::kMeshTag)));
    EXPECT_EQ(object->get_layer(), 0);

    // Not ground: the transform only.
    box->Setup(false, 5, 0, 5, 0, 0, 0, 1, 1, 1);
    // The tag and layer seen here are those the Reset above left; this set-up must not bring back
    // the ground ones.
    EXPECT_TRUE(object->CompareTag(SceneText(WorldCellBox::kMeshTag)));
    EXPECT_EQ(object->get_layer(), 0);
    box->SetPosition(7, 1, 7);
    EXPECT_EQ(transform->get_position(), (Vector3{7, 1, 7}));
}

TEST_F(WorldCellTemplatesTest, SharedRecordsComeBackFromTheOnePool)
{
    ObjectPool<PlayerMovedRecord>& pool = SharedRecordPool::Get();
    // The same address from two calls shows that callers share one pool and not copies of it.
    EXPECT_EQ(&pool, &SharedRecordPool::Get());
    PlayerMovedRecord* record = pool.Get();
    ASSERT_NE(record, nullptr);
    // Counted while the record is out, so the release must add exactly one, whatever number of
    // free records the pool held before.
    const int32_t free = pool.GetFreeCount();
    pool.Release(record);
    EXPECT_EQ(pool.GetFreeCount(), free + 1);
    EXPECT_EQ(pool.Get(), record) << "the last released first";
}

TEST_F(WorldCellTemplatesTest, EffectPiecesPlayTheEffectTheirNameGivesAndStopIt)
{
    NuvraEngine::GameObject* object = Track(WorldCellFx::Create());
    EXPECT_EQ(Utf8Name(object), WorldCellFx::kObjectName);
    EXPECT_FALSE(object->get_activeSelf());
    auto* fx = object->GetComponent<WorldCellFx>();
    ASSERT_NE(fx, nullptr);
    // Ids run from 0 to 65535, so 65536 is the first number refused. Trailing letters, missing
    // digits, a different prefix and a minus sign give -1 as well, which keeps 0 usable as a real
    // id.
    const struct
    {
        const char* name;
        int32_t id;
    } kNames[] = {{"CellFx_1043", 1043}, {"CellFx_0", 0},   {"CellFx_65535", 65535}, {"CellFx_65536", -1},
                  {"CellFx_12a", -1},    {"CellFx_", -1},   {"Fx_12", -1},           {"CellFx_-3", -1}};
    for (const auto& c : kNames)
        EXPECT_EQ(WorldCellFx::ParseEffectId(SceneText(c.name)), c.id) << c.name;
    EXPECT_EQ(WorldCellFx::ParseEffectId(nullptr), -1);

    NuvraEngine::Transform* transform = object->get_transform();
    // Moved away from the origin first; otherwise the check after the failed Play could pass
    // without any reset.
    transform->set_localPosition(Vector3{4, 4, 4});
    EXPECT_FALSE(fx->Play(SceneText("CellFx_x"), 1, 2, 3, 0, 0, 0, 1, 1, 1));
    EXPECT_EQ(transform->get_localPosition(), (Vector3{0, 0, 0})) << "reset even when nothing plays";
    EXPECT_EQ(fx->GetEffect(), nullptr);
    ASSERT_TRUE(fx->Play(SceneText("CellFx_1043"), 1, 2, 3, 0, 90, 0, 2, 2, 2));
    // Kept in a local because Reset clears the piece's own pointer, and the stopped state is read
    // from the handle afterwards.
    FxHandle* handle = fx->GetEffect();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->Kind, WorldCellFx::kEffectKind);
    EXPECT_EQ(handle->Id, 1043);
    EXPECT_EQ(handle->Parent, transform);
    EXPECT_TRUE(handle->Has(FxHandle::kLoop));
    // The position given to Play arrives as the handle's offset, with the piece's transform as the
    // parent.
    EXPECT_EQ(handle->PositionOffset, (Vector3{1, 2, 3}));
    fx->Reset();
    EXPECT_TRUE(handle->IsStopped());
    EXPECT_EQ(fx->GetEffect(), nullptr);
    // The set-up finds no asset here and ends by itself.
    Frame();
    Frame();
}

TEST_F(WorldCellTemplatesTest, MeshPiecesTakeAMeshAndResetToAnEmptyCellAtTheOrigin)
{
    NuvraEngine::GameObject* object = Track(WorldCellMesh::Create());
    EXPECT_EQ(Utf8Name(object), WorldCellMesh::kObjectName);
    EXPECT_FALSE(object->get_activeSelf());
    auto* cell = object->GetComponent<WorldCellMesh>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetMeshFilter(), object->GetComponent<NuvraEngine::MeshFilter>());
    EXPECT_EQ(cell->GetMeshRenderer(), object->GetComponent<NuvraEngine::MeshRenderer>());
    NuvraEngine::MeshRenderer* renderer = cell->GetMeshRenderer();

    NuvraEngine::Mesh* mesh = NuvraEngine::Mesh::New();
    // The last argument means "no shadow": false leaves casting on, true turns it off. The second
    // call leaves it off, so the check after Reset shows that casting is switched back on.
    cell->SetMesh(mesh, nullptr, false);
    EXPECT_EQ(cell->GetMeshFilter()->get_sharedMesh(), mesh);
    EXPECT_EQ(ShadowMode(renderer), kShadowCastingOn);
    cell->SetMesh(mesh, nullptr, true);
    EXPECT_EQ(ShadowMode(renderer), kShadowCastingOff) << "no shadow";

    // What the streamer hangs on a cell goes on reset.
    NuvraEngine::GameObject* child = Track(WorldCellMesh::Create());
    cell->SetOverlay(child->GetComponent<WorldCellMesh>());
    cell->GetSubObjects()->Add(child->GetComponent<WorldCellMesh>());
    cell->GetProps()->Add(Track(WorldCellBox::Create())->GetComponent<WorldCellBox>());
    cell->GetEffects()->Add(Track(WorldCellFx::Create())->GetComponent<WorldCellFx>());
    object->AddComponent<WorldCellTrigger>()->Setup();
    // Makes sure the trigger's Setup really added a collider; without one, the check that Reset
    // removed it would prove nothing.
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(object->GetComponent<NuvraEngine::BoxCollider>()));
    object->get_transform()->set_position(Vector3{22.5f, 0, 67.5f});

    cell->Reset();
    // A frame passes before the components are looked up again, so a removal that is put off until
    // the frame's end has taken effect.
    Frame();
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(object->GetComponent<NuvraEngine::BoxCollider>()));
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(object->GetComponent<WorldCellTrigger>()));
    EXPECT_TRUE(object->CompareTag(SceneText(WorldCellBox::kMeshTag)));
    EXPECT_EQ(cell->GetMeshFilter()->get_sharedMesh(), nullptr);
    EXPECT_EQ(renderer->get_sharedMaterial(), nullptr);
    EXPECT_EQ(ShadowMode(renderer), kShadowCastingOn);
    EXPECT_EQ(cell->GetOverlay(), nullptr);
    EXPECT_EQ(cell->GetSubObjects()->GetCount(), 0);
    EXPECT_EQ(cell->GetProps()->GetCount(), 0);
    EXPECT_EQ(cell->GetEffects()->GetCount(), 0);
    EXPECT_EQ(object->get_transform()->get_position(), (Vector3{0, 0, 0}));
}

TEST_F(WorldCellTemplatesTest, CellTriggersFollowThePlayersColliderFromCellToCell)
{
    // Gives each cell its id before Setup, so the trigger is complete before any collider reaches
    // it.
    const auto makeCell = [&](uint16_t id) {
        NuvraEngine::GameObject* object = Track(NewObject("Cell"));
        auto* trigger = object->AddComponent<WorldCellTrigger>();
        trigger->SetCellId(id);
        trigger->Setup();
        return trigger;
    };
    WorldCellTrigger* a = makeCell(101);
    WorldCellTrigger* b = makeCell(102);
    auto* box = a->get_gameObject()->GetComponent<NuvraEngine::BoxCollider>();
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(box));
    EXPECT_TRUE(box->get_isTrigger());
    // Centred on the object, the cube reaches 22.5 to each side.
    EXPECT_EQ(box->get_size(), (Vector3{45, 45, 45}));
    EXPECT_EQ(box->get_center(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(a->get_gameObject()->CompareTag(SceneText(GameUtil::kGroundTag)));

    NuvraEngine::GameObject* playerObject = Track(NewObject("PlayerCollider"));
    auto* player = playerObject->AddComponent<NuvraEngine::SphereCollider>();
    playerObject->set_tag(SceneText(WorldCellTrigger::kPlayerColliderTag));
    // Same collider type as the player's but without the tag, so the tag alone tells the two
    // apart.
    auto* other = Track(NewObject("Other"))->AddComponent<NuvraEngine::SphereCollider>();

    // Entering a cell looks its row up: the cell table is loaded (empty) whatever ran before.
    DataMgr::get_Instance()->StoreDataTable02(System::ArrayOf<MapCellRow>::New(0));
    WorldCellMgr* cells = WorldCellMgr::get_Instance();
    // Expected cells after each call, each row building on the one before. Entering 102 from 101
    // gives 102 with previous 101; entering the current cell again changes nothing, so previous
    // stays 0 in the second row. Leaving a cell that is not current is ignored, as the new cell
    // may be entered before the old one is left. Leaving the current cell falls back to the
    // previous one: from 101 with previous 102 to 102, previous still 102. The untagged collider
    // and null change nothing.
    struct Step
    {
        WorldCellTrigger* trigger;
        bool enter;
        NuvraEngine::Collider* collider;
        uint16_t current, previous;
    } steps[] = {
        {a, true, player, 101, 0},   {a, true, player, 101, 0},    {b, true, other, 101, 0},
        {b, true, player, 102, 101}, {a, false, player, 102, 101}, {b, false, other, 102, 101},
        {a, true, player, 101, 102}, {b, false, player, 101, 102}, {a, false, player, 102, 102},
        {b, false, nullptr, 102, 102},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        const Step& s = steps[i];
        if (s.enter)
            s.trigger->OnTriggerEnter(s.collider);
        else
            s.trigger->OnTriggerExit(s.collider);
        // The row index is printed on failure; the first failing row matters most, since later
        // rows inherit its state.
        EXPECT_EQ(cells->GetCurrentCell(), s.current) << i;
        EXPECT_EQ(cells->GetPreviousCell(), s.previous) << i;
    }
}
