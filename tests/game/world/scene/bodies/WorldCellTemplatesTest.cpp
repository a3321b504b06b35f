// The world cells' box template: made inactive with its collider and kept across scene loads,
// reset to local (1, 1, 1) with the mesh tag on layer 0, set up as ground with the ground tag on
// layer 30; and the process-wide pool of shared records.
#include "game/world/scene/WorldCellTemplates.h"

#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/windows/events/GameEventHub.h"
#include "game/world/effects/FxHandle.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

namespace
{
using NuvraEngine::Vector3;

class WorldCellTemplatesTest : public SceneTest
{
protected:
    WorldCellTemplatesTest()
    {
        Nuvra::GetTagManager().RegisterTag(20010, EngineString(WorldCellBox::kMeshTag));
        Nuvra::GetTagManager().RegisterTag(20011, EngineString(GameUtil::kGroundTag));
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
    box->Setup(true, 2, 3, 4, 0, 90, 0, 2, 2, 2);
    EXPECT_EQ(transform->get_localPosition(), (Vector3{2, 3, 4}));
    EXPECT_NEAR(transform->get_localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(transform->get_localScale(), (Vector3{2, 2, 2}));
    EXPECT_TRUE(object->CompareTag(SceneText(GameUtil::kGroundTag)));
    EXPECT_EQ(object->get_layer(), WorldCellBox::kGroundLayer);

    box->Reset();
    EXPECT_EQ(transform->get_localPosition(), (Vector3{1, 1, 1})) << "not the origin";
    EXPECT_EQ(transform->get_localScale(), (Vector3{1, 1, 1}));
    EXPECT_NEAR(transform->get_localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_TRUE(object->CompareTag(SceneText(WorldCellBox::kMeshTag)));
    EXPECT_EQ(object->get_layer(), 0);

    // Not ground: the transform only.
    box->Setup(false, 5, 0, 5, 0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(object->CompareTag(SceneText(WorldCellBox::kMeshTag)));
    EXPECT_EQ(object->get_layer(), 0);
    box->SetPosition(7, 1, 7);
    EXPECT_EQ(transform->get_position(), (Vector3{7, 1, 7}));
}

TEST_F(WorldCellTemplatesTest, SharedRecordsComeBackFromTheOnePool)
{
    ObjectPool<PlayerMovedRecord>& pool = SharedRecordPool::Get();
    EXPECT_EQ(&pool, &SharedRecordPool::Get());
    PlayerMovedRecord* record = pool.Get();
    ASSERT_NE(record, nullptr);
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
    transform->set_localPosition(Vector3{4, 4, 4});
    EXPECT_FALSE(fx->Play(SceneText("CellFx_x"), 1, 2, 3, 0, 0, 0, 1, 1, 1));
    EXPECT_EQ(transform->get_localPosition(), (Vector3{0, 0, 0})) << "reset even when nothing plays";
    EXPECT_EQ(fx->GetEffect(), nullptr);
    ASSERT_TRUE(fx->Play(SceneText("CellFx_1043"), 1, 2, 3, 0, 90, 0, 2, 2, 2));
    FxHandle* handle = fx->GetEffect();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->Kind, WorldCellFx::kEffectKind);
    EXPECT_EQ(handle->Id, 1043);
    EXPECT_EQ(handle->Parent, transform);
    EXPECT_TRUE(handle->Has(FxHandle::kLoop));
    EXPECT_EQ(handle->PositionOffset, (Vector3{1, 2, 3}));
    fx->Reset();
    EXPECT_TRUE(handle->IsStopped());
    EXPECT_EQ(fx->GetEffect(), nullptr);
    // The set-up finds no asset here and ends by itself.
    Frame();
    Frame();
}
