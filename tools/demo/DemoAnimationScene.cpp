// The demo writer's side of the demo animation (DemoAnimation.h): the clip and the cube's
// Animation. The script class lives in DemoAnimation.cpp, which the script assembly compiles.
#include "tools/demo/DemoAnimation.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/modules/animation/Animation.h"
#include "engine/modules/animation/AnimationClip.h"
#include "tools/animation/LegacyAnimationFixtures.h"

bool AddDemoAnimation(const std::function<Nuvra::Object*(int32_t)>& make, Nuvra::GameObject& holder,
                      const char* cubePath, const Vector3f& base, const Quaternionf& baseRotation,
                      std::vector<Nuvra::Object*>& made, std::string& error)
{
    auto* clip = static_cast<AnimationClip*>(make(AnimationClip::kClassID));
    auto* animation = static_cast<Animation*>(make(Animation::kClassID));
    if (clip == nullptr || animation == nullptr)
    {
        error = "cannot make the demo animation";
        return false;
    }
    animationfixtures::FillBobAndSpinClip(*clip, "Bob And Spin", "OnDemoAnimationEvent");
    // The bob around the cube's resting place and the spin from its resting turn; the event hands
    // its time over.
    clip->m_PositionCurves[0].path = cubePath;
    for (KeyframeTpl<Vector3f>& key : clip->m_PositionCurves[0].curve.GetKeys())
        key.value = Vector3f(base.x, base.y + key.value.y, base.z);
    clip->m_PositionCurves[0].curve.InvalidateCache();
    clip->m_RotationCurves[0].path = cubePath;
    for (KeyframeTpl<Quaternionf>& key : clip->m_RotationCurves[0].curve.GetKeys())
    {
        const Quaternionf& a = key.value;
        const Quaternionf& b = baseRotation;
        key.value = Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    }
    clip->m_RotationCurves[0].curve.InvalidateCache();
    clip->m_Events[0].floatParameter = 1.0f;
    animation->m_Animation = clip->GetInstanceID();
    animation->m_Animations.PushBack(clip->GetInstanceID());
    animation->m_WrapMode = kWrapRepeat;
    holder.AppendComponentRaw(*animation);
    made.insert(made.end(), {clip, animation});
    return true;
}
