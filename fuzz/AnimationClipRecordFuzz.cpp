// Opens arbitrary bytes as a serialized file held in memory and reads every AnimationClip,
// Animation and AnimatorOverrideController record in it through whichever transfer the file calls
// for. Each clip wakes as a
// loaded clip would, answers its range, length and event walks, and lends a frame range to a copy;
// each Animation goes onto a small hierarchy with the file's clips as its clip list and plays every
// state, stepped at a few times (with events, cross-fades and a queued clone) and sampled; each
// override controller wakes, answers its clip lists and builds its bindings. Any
// crash, sanitizer report or leak is a finding.
#include "fuzz/AnimationRecordFuzzSetup.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/modules/animation/Animation.h"
#include "engine/modules/animation/AnimatorOverrideController.h"
#include "engine/modules/animation/ClipRangeExtraction.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{

void WalkEvents(void*, AnimationEvent&) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeAnimationRecordFuzz();
    (void)initialized;

    std::vector<int32_t> clips;
    std::vector<int32_t> made;
    std::vector<Animation*> animations;
    std::vector<int32_t> controllers;
    SerializedFile* file = new SerializedFile();
    if (file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1) ==
        kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (entry.classID != AnimationClip::kClassID && entry.classID != Animation::kClassID &&
                entry.classID != AnimatorOverrideController::kClassID)
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            if (entry.classID == AnimationClip::kClassID)
            {
                auto* clip = static_cast<AnimationClip*>(object);
                clip->m_Legacy = true;
                clip->OnAfterLoad(kLoadModeFromFile);
                clips.push_back(clip->GetInstanceID());
                continue;
            }
            if (entry.classID == AnimatorOverrideController::kClassID)
            {
                controllers.push_back(object->GetInstanceID());
                continue;
            }
            Nuvra::GameObject* root = MakeFuzzNode("Root", nullptr);
            MakeFuzzNode("Body", &root->GetTransform());
            made.push_back(root->GetInstanceID());
            auto* animation = static_cast<Animation*>(object);
            root->AddComponentInternal(*animation);
            animations.push_back(animation);
        }
    }
    file->Release();

    for (int32_t id : clips)
    {
        auto* clip = static_cast<AnimationClip*>(Nuvra::Object::IDToPointer(id));
        const std::pair<float, float> range = clip->GetRange();
        clip->GetLength();
        clip->IsHumanMotion();
        clip->FireEvents(range.second, range.first, false, &WalkEvents, nullptr);
        clip->FireEvents(range.second, range.first, true, &WalkEvents, nullptr);
        std::vector<CompressedAnimationCurve> compressed;
        clip->CompressRotationCurves(compressed);
        auto* copy = static_cast<AnimationClip*>(
            Nuvra::Object::Produce(AnimationClip::kClassID, 0, kMemDefault, kCreateObjectDefault));
        CopyCurvesInRange(*clip, *copy, true, range.first + 0.1f, range.second - 0.1f);
        copy->DecompressRotationCurves(compressed);
        DestroySingleObject(copy);
    }
    for (Animation* animation : animations)
    {
        animation->m_Animations.Clear();
        for (int32_t id : clips)
            animation->m_Animations.PushBack(id);
        animation->m_CullingType = Animation::kCullingOff;
        animation->OnAfterLoad(kLoadModeCreatedAtRunTime);
        const int32_t count = animation->GetStateCount();
        for (int32_t i = 0; i < count; ++i)
        {
            const std::string name = animation->GetStateAtIndex(i)->GetName();
            animation->Play(name, i == 0 ? Animation::kPlayModeAllLayers : Animation::kPlayModeSameLayer);
            animation->CrossFade(name, 0.25f);
        }
        if (count != 0)
            animation->Play(animation->GetStateAtIndex(0)->GetName(), Animation::kPlayModeQueued);
        for (double now : {0.1, 0.5, 1.7, -3.0, 40.0})
            animation->UpdateAnimation(now);
        animation->Sample();
    }

    for (int32_t id : controllers)
    {
        auto* controller = static_cast<AnimatorOverrideController*>(Nuvra::Object::IDToPointer(id));
        // The fuzzed base references resolve to nothing here; the file's clips stand in as the
        // pairs' originals and overrides.
        for (size_t i = 0; i < controller->m_Clips.size() && i < clips.size(); ++i)
            controller->m_Clips[i].m_OverrideClip = clips[i];
        controller->OnAfterLoad(kLoadModeFromFile);
        controller->GetAnimationClips();
        controller->GetOverriddenClipIDs();
        controller->GetAnimationSetBindings();
        GetEffectiveAnimatorController(controller);
        DestroySingleObject(controller);
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
            DestroyObjectHighLevel(object, true);
    for (int32_t id : clips)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(id))
            DestroySingleObject(object);
    return 0;
}
