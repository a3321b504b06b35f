// The battle ground's scenery: the opening's slide (1.6 s and -22.5 on z at time factor 0.8, the
// routine running until the move ends, at once without a scenery root), the scenery placed 90
// units apart, and showing and hiding.
#include "game/features/battle/BattleGroundSlide.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

namespace
{
// Drives the ground without a game loop. The slide test pulls the routine's enumerator by hand and
// pushes DOTween's clock forward in fixed steps, then reads the transform back. The scenery test
// calls the ground directly and checks what became of the objects it was given.
class BattleGroundTest : public BattleFlowTest
{
protected:
    void TearDown() override
    {
        // DOTween keeps its tweens in static state, so one left by a test that stopped early is
        // killed here and cannot run on into the next test.
        DG::Tweening::DOTween::KillAll();
        BattleFlowTest::TearDown();
    }
};
} // namespace

TEST_F(BattleGroundTest, TheOpeningSlideTakesTwiceTheTimeFactor)
{
    auto* ground = Runtime::New<BattleGroundEffects>();
    NuvraEngine::GameObject* root = NewObject("ground");
    NuvraEngine::GameObject* scenery = NewObject("scenery", root);
    // Starting at z 4 instead of 0 shows that the slide is relative: it ends at 4 - 22.5 = -18.5.
    scenery->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 4.0f});
    ground->SetRoots(root, scenery);
    // Set beforehand, so the false read after the first step must come from the routine itself.
    ground->SetSlideDone(true);
    turns->SetTimeFactor(0.8f);
    System::Collections::IEnumerator* slide = ground->SlideRoutine();
    EXPECT_TRUE(slide->MoveNext());
    EXPECT_FALSE(ground->IsSlideDone());
    float elapsed = 0.0f;
    // 1.6 s takes about 32 passes of 0.05 s; the 5 s limit keeps a slide that never finishes from
    // hanging the test.
    while (slide->MoveNext() && elapsed < 5.0f)
    {
        DG::Tweening::DOTween::ManualUpdate(0.05f);
        elapsed += 0.05f;
    }
    EXPECT_NEAR(elapsed, 1.6f, 0.051f);
    EXPECT_TRUE(ground->IsSlideDone());
    EXPECT_FLOAT_EQ(scenery->get_transform()->get_localPosition().z, 4.0f - 22.5f);

    // Without a scenery root it is done at once.
    auto* bare = Runtime::New<BattleGroundEffects>();
    EXPECT_FALSE(bare->SlideRoutine()->MoveNext());
    EXPECT_TRUE(bare->IsSlideDone());
}

TEST_F(BattleGroundTest, SceneryStandsNinetyUnitsApartAndHidesWithTheGround)
{
    auto* ground = Runtime::New<BattleGroundEffects>();
    NuvraEngine::GameObject* scenery = NewObject("scenery");
    ground->SetRoots(NewObject("ground"), scenery);
    auto* objects = Runtime::New<System::Collections::Generic::List<NuvraEngine::GameObject*>>();
    for (const char* name : {"hill", "tree", "rock"})
    {
        NuvraEngine::GameObject* object = NewObject(name);
        // Starts inactive, so the check below proves that placing switches it on.
        object->SetActive(false);
        objects->Add(object);
    }
    ground->PlaceScenery(objects);
    for (int32_t i = 0; i < 3; ++i)
    {
        NuvraEngine::GameObject* object = (*objects)[i];
        EXPECT_EQ(object->get_transform()->get_parent(), scenery->get_transform());
        EXPECT_FLOAT_EQ(object->get_transform()->get_localPosition().z, 90.0f * i);
        EXPECT_TRUE(object->get_activeSelf());
    }
    ground->SetVisible(false);
    EXPECT_FALSE(scenery->get_activeSelf());
    ground->SetVisible(true);
    EXPECT_TRUE(scenery->get_activeSelf());
}
