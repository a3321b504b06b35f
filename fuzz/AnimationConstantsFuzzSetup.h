// The animation constants the fuzz harness reads and its corpus writer stores: input byte 0
// picks the constant (its value mod 4: skeleton, avatar, controller, clip) and the reading kind
// (its value / 4 mod 4: streamed, byte-swapped, safe read, byte-swapped safe read); the rest is
// the stored data. The safe reads use the layout of the writer's fixture of that constant.
#pragma once

#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/Clip.h"
#include "engine/modules/animation/runtime/ConstantIO.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "tools/animation/AnimationFixtures.h"
#include "tools/animation/StoredConstant.h"

#include <cstdint>

enum AnimationFuzzConstant : uint8_t
{
    kFuzzSkeleton,
    kFuzzAvatar,
    kFuzzController,
    kFuzzClip,
    kFuzzConstantCount,
};

inline const char* AnimationFuzzHolder(uint8_t constant)
{
    const char* holders[] = {"Avatar", "Avatar", "AnimatorController", "AnimationClip"};
    return holders[constant % kFuzzConstantCount];
}

inline const char* AnimationFuzzField(uint8_t constant)
{
    const char* fields[] = {"m_Skeleton", "m_Avatar", "m_Controller", "m_Clip"};
    return fields[constant % kFuzzConstantCount];
}

// The writer's fixture of `constant`, stored in every form.
inline void StoreAnimationFuzzFixture(uint8_t constant, quorvin::memory::ChainedAllocator& allocator,
                                      animationfixtures::StoredConstant& stored)
{
    using namespace animationfixtures;
    const char* holder = AnimationFuzzHolder(constant);
    switch (constant % kFuzzConstantCount)
    {
    case kFuzzSkeleton:
        StoreConstant(stored, allocator, holder, "m_Skeleton", *BuildChainSkeleton(6, allocator));
        break;
    case kFuzzAvatar: StoreConstant(stored, allocator, holder, "m_Avatar", *BuildHumanoidAvatar(allocator)); break;
    case kFuzzController:
        StoreFields(stored, holder,
                    [&](Transfer& transfer)
                    {
                        quorvin::ControllerConstant* slot = BuildController(allocator);
                        quorvin::WriteControllerConstant(transfer, allocator, slot, 2048);
                    });
        break;
    default: StoreConstant(stored, allocator, holder, "m_Clip", *BuildStreamedClip(allocator)); break;
    }
}
