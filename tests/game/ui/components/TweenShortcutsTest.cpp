// The tween shortcuts over engine transforms that move one local coordinate, scale uniformly,
// shake the rotation and kill a target's tweens, stepped by the frame's driver call.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/TweenShortcuts.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tweener.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using NuvraEngine::Vector3;

namespace
{
class TweenShortcutsTest : public UIComponentTest
{
protected:
    ~TweenShortcutsTest() override { DG::Tweening::DOTween::KillAll(); }
    static void Step(float seconds) { DG::Tweening::DOTween::ManualUpdate(seconds); }
};
} // namespace

TEST_F(TweenShortcutsTest, LocalAxisMovesScaleShakeAndKillByTarget)
{
    NuvraEngine::Transform* a = MakeElement("A", canvas, 0, 0, 10, 10)->get_transform();
    NuvraEngine::Transform* b = MakeElement("B", canvas, 0, 0, 10, 10)->get_transform();
    a->set_localPosition(Vector3{1.0f, 2.0f, 3.0f});
    TweenShortcuts::DOLocalMoveX(a, 11.0f, 0.5f);
    TweenShortcuts::DOScale(b, 2.0f, 0.5f);
    Step(0.25f);
    // The y tween starts later and finds x where the first tween left it.
    TweenShortcuts::DOLocalMoveY(a, -8.0f, 0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a->get_localPosition().x, 11.0f);
    EXPECT_FLOAT_EQ(a->get_localPosition().z, 3.0f);
    Step(0.25f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a->get_localPosition().y, -8.0f);
    EXPECT_FLOAT_EQ(a->get_localPosition().x, 11.0f);
    const Vector3 scale = b->get_localScale();
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);
    EXPECT_FLOAT_EQ(scale.z, 2.0f);

    // A rotation shake swings about the start and ends on it.
    b->set_localEulerAngles(Vector3{0.0f, 0.0f, 30.0f});
    DG::Tweening::Tweener* shake = TweenShortcuts::DOShakeRotation(b, 1.0f, Vector3{0.0f, 0.0f, 90.0f}, 10, 90.0f);
    Step(0.1f);
    Step(0.13f);
    EXPECT_GT(std::fabs(b->get_localEulerAngles().z - 30.0f), 1.0f);
    Step(1.0f);
    EXPECT_NEAR(b->get_localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_FALSE(shake->IsActive());

    // Killing a target's tweens leaves the other target's playing.
    DG::Tweening::Tweener* moveA = TweenShortcuts::DOLocalMoveX(a, 0.0f, 1.0f);
    DG::Tweening::Tweener* moveB = TweenShortcuts::DOLocalMoveX(b, 5.0f, 1.0f);
    EXPECT_EQ(TweenShortcuts::DOKill(a, true), 1);
    EXPECT_FLOAT_EQ(a->get_localPosition().x, 0.0f);
    EXPECT_FALSE(moveA->IsActive());
    EXPECT_TRUE(moveB->IsActive());
}
