// The animation runtime's constant readers over arbitrary bytes (see AnimationConstantsFuzzSetup.h
// for the input's layout): a constant the reader keeps is then used as the evaluation uses it
// (local-to-global poses over its skeletons, every curve of a clip sampled forwards and back)
// and written and read again, which must succeed. Memory stays bounded by the input (counts are
// refused before allocation); a crash, a sanitizer report or a broken invariant is a finding.
#include "fuzz/AnimationConstantsFuzzSetup.h"
#include "fuzz/FuzzEngineSetup.h"

#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"

#include <cstdlib>

using namespace quorvin;
using namespace animationfixtures;

namespace
{
struct Layouts
{
    StoredConstant stored[kFuzzConstantCount];
    memory::ChainedAllocator allocator{4096};

    Layouts()
    {
        for (uint8_t c = 0; c < kFuzzConstantCount; ++c)
            StoreAnimationFuzzFixture(c, allocator, stored[c]);
    }
};

void UseSkeleton(const Skeleton* skeleton, memory::Allocator& allocator)
{
    if (skeleton == nullptr || skeleton->m_NodeCount == 0)
        return;
    SkeletonPose* local = CreateSkeletonPose(skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(skeleton, allocator);
    PoseLocalToGlobal(*skeleton, *local, *global);
    const int32_t last = int32_t(skeleton->m_NodeCount) - 1;
    PoseLocalToGlobalChain(*skeleton, *local, *global, last, 0);
    PoseGlobalToLocalChain(*skeleton, *global, *local, last, -1);
}

void UseClip(const Clip& clip, memory::Allocator& allocator)
{
    const uint32_t curves = GetClipCurveCount(clip);
    ClipMemory* memory = CreateClipMemory(clip, curves, allocator);
    ClipOutput* output = CreateClipOutput(clip, allocator);
    for (float time : {0.0f, 0.5f, 3.0f, -1.0f, 1e30f, 0.25f})
    {
        EvaluateClip(clip, time, *memory, *output);
        for (uint32_t i = 0; i <= curves; ++i)
            EvaluateClipCurve(clip, time, *memory, i);
    }
}

// Writes the kept constant and reads it back (little-endian streamed), which must succeed.
template <class T>
void Rewrite(T& constant, const char* holder, const char* name)
{
    memory::ChainedAllocator allocator(4096);
    StoredConstant stored;
    StoreConstant(stored, allocator, holder, name, constant);
    if (ReadStoredConstant<T>(stored, ReadKind::kStreamed, allocator, holder, name) == nullptr)
        abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = InitializeFuzzEngine();
    static Layouts layouts;
    (void)ready;
    if (size < 1)
        return 0;
    const uint8_t constant = data[0] % kFuzzConstantCount;
    const ReadKind kind = kAllReadKinds[(data[0] / kFuzzConstantCount) % 4];
    const TypeTree& tree = layouts.stored[constant].tree;
    const char* holder = AnimationFuzzHolder(constant);
    const char* field = AnimationFuzzField(constant);
    memory::ChainedAllocator allocator(4096);
    ReadFields(tree, data + 1, size - 1, kind, holder,
               [&](Transfer& transfer)
               {
                   switch (constant)
                   {
                   case kFuzzSkeleton:
                       if (Skeleton* skeleton = ReadConstant<Skeleton>(transfer, allocator, field))
                       {
                           UseSkeleton(skeleton, allocator);
                           Rewrite(*skeleton, holder, field);
                       }
                       break;
                   case kFuzzAvatar:
                       if (AvatarConstant* avatar = ReadConstant<AvatarConstant>(transfer, allocator, field))
                       {
                           UseSkeleton(avatar->m_AvatarSkeleton.Get(), allocator);
                           UseSkeleton(avatar->m_RootMotionSkeleton.Get(), allocator);
                           if (!avatar->m_Human.IsNull())
                               UseSkeleton(avatar->m_Human->m_Skeleton.Get(), allocator);
                           Rewrite(*avatar, holder, field);
                       }
                       break;
                   case kFuzzController:
                   {
                       ControllerConstant* slot = nullptr;
                       uint32_t reserved = 0;
                       if (ReadControllerConstant(transfer, allocator, slot, reserved))
                           Rewrite(*slot, holder, field);
                       break;
                   }
                   default:
                       if (Clip* clip = ReadConstant<Clip>(transfer, allocator, field))
                       {
                           UseClip(*clip, allocator);
                           Rewrite(*clip, holder, field);
                       }
                       break;
                   }
                   return true;
               });
    return 0;
}
