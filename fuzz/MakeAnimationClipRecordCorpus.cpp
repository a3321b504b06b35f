// Writes the seed corpus of fuzz_animation_clip_record into the folder given as the only
// argument: builder-made files holding a legacy bob-and-spin clip with an event, the same clip
// compressed, a clip with float, object-reference and position curves, a clip never read (a
// default muscle clip constant), an Animation component and an override controller whose table
// names the clips, stored little-endian with type
// trees, big-endian, and without type trees.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/modules/animation/Animation.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/modules/animation/AnimatorOverrideController.h"
#include "tools/animation/LegacyAnimationFixtures.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterAnimationModuleClasses();
    InitializeClassRegistry();

    AnimationClip* bob = animationfixtures::BuildBobAndSpinClip("Bob", "OnBob");
    AnimationClip* compressed = animationfixtures::BuildBobAndSpinClip("Packed");
    compressed->m_Compressed = true;
    AnimationClip* curves = animationfixtures::BuildBobAndSpinClip("Curves");
    animationfixtures::AddFloatCurve(*curves, "Body", 4, "m_LocalPosition.x", {{0, 0}, {0.5f, 2}, {1, 0}});
    animationfixtures::AddPositionCurve(*curves, "Body", {{0, 0}, {2, 1}});
    PPtrCurve swap;
    swap.attribute = "m_Sprite";
    swap.classID = 212;
    swap.curve = {{0.0f, 0}, {0.5f, 0}};
    curves->m_PPtrCurves.push_back(swap);
    animationfixtures::AddEvent(*curves, 0.25f, "OnStep");
    auto* empty = static_cast<AnimationClip*>(
        Nuvra::Object::Produce(AnimationClip::kClassID, 0, kMemDefault, kCreateObjectDefault));
    auto* animation = static_cast<Animation*>(
        Nuvra::Object::Produce(Animation::kClassID, 0, kMemDefault, kCreateObjectDefault));
    animation->m_WrapMode = 2;
    animation->m_CullingType = 1;
    auto* overrides = static_cast<AnimatorOverrideController*>(
        Nuvra::Object::Produce(AnimatorOverrideController::kClassID, 0, kMemDefault, kCreateObjectDefault));
    overrides->m_Clips = {{bob->GetInstanceID(), compressed->GetInstanceID()}, {curves->GetInstanceID(), 0}};
    return WriteRecordSeedFiles(argv[1], {bob, compressed, curves, empty, animation, overrides});
}
