// TweenShortcuts: the tweening library's shortcuts over engine transforms, and its frame step.
// DORotate turns a transform's world rotation to Euler angles (rotate mode Fast: each axis the
// shorter way), DOLocalRotate its local rotation; DOMove moves its world position, DOLocalMove its local position, DOScale its local scale; DOMoveY moves its world height, x and z kept as
// they are at each frame; DOAnchorPos moves a rectangle's anchored position, DOAnchorPosX its
// anchored x alone (its y kept as it is at each frame); DOFade a graphic's
// colour alpha (0 to 1), its other channels kept as they are at each frame. All start playing at once with the library's default ease and read
// their start value when they start (after any delay). DOLocalMoveX and DOLocalMoveY move one
// coordinate of the local position (the others kept as they are at each frame), the float DOScale
// scales uniformly, DOShakeRotation shakes the local Euler angles about their start by up to the
// strength and ends on them. DOKill kills the playing tweens made of a target (with completion:
// jumped to their end first). A null or destroyed transform raises
// NullReferenceException when the tween is made; one destroyed later is no longer written.
// `UpdateFrame` steps every tween by the frame's scaled delta time (`TweenDriver` calls it once a
// frame). `InstallWarningLog` sends the library's warnings to the engine's log. Main thread.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class Object;
class RectTransform;
class Transform;
struct Vector2;
struct Vector3;
namespace UI
{
class Graphic;
}
} // namespace NuvraEngine

namespace DG::Tweening
{
class Tweener;
enum class RotateMode : int32_t;
} // namespace DG::Tweening

class TweenShortcuts
{
public:
    static DG::Tweening::Tweener* DORotate(NuvraEngine::Transform* transform, NuvraEngine::Vector3 endValue,
                                           float duration, DG::Tweening::RotateMode mode);
    static DG::Tweening::Tweener* DOLocalRotate(NuvraEngine::Transform* transform, NuvraEngine::Vector3 endValue,
                                                float duration, DG::Tweening::RotateMode mode);
    static DG::Tweening::Tweener* DOMove(NuvraEngine::Transform* transform, NuvraEngine::Vector3 endValue,
                                         float duration);
    static DG::Tweening::Tweener* DOLocalMove(NuvraEngine::Transform* transform, NuvraEngine::Vector3 endValue,
                                              float duration);
    static DG::Tweening::Tweener* DOScale(NuvraEngine::Transform* transform, NuvraEngine::Vector3 endValue,
                                          float duration);
    static DG::Tweening::Tweener* DOScale(NuvraEngine::Transform* transform, float endValue, float duration);
    static DG::Tweening::Tweener* DOLocalMoveX(NuvraEngine::Transform* transform, float endValue, float duration);
    static DG::Tweening::Tweener* DOLocalMoveY(NuvraEngine::Transform* transform, float endValue, float duration);
    static DG::Tweening::Tweener* DOShakeRotation(NuvraEngine::Transform* transform, float duration,
                                                  NuvraEngine::Vector3 strength, int32_t vibrato = 10,
                                                  float randomness = 90.0f);
    static int32_t DOKill(NuvraEngine::Object* target, bool complete = false);
    static DG::Tweening::Tweener* DOAnchorPos(NuvraEngine::RectTransform* transform, NuvraEngine::Vector2 endValue,
                                              float duration);
    static DG::Tweening::Tweener* DOAnchorPosX(NuvraEngine::RectTransform* transform, float endValue, float duration);
    static DG::Tweening::Tweener* DOFade(NuvraEngine::UI::Graphic* graphic, float endAlpha, float duration);
    static DG::Tweening::Tweener* DOMoveY(NuvraEngine::Transform* transform, float endValue, float duration,
                                          bool snapping = false);

    static void UpdateFrame();
    static void InstallWarningLog();
};
