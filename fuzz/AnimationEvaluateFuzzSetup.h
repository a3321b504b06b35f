// The input layout of fuzz_animation_evaluate and its corpus writer: byte 0 picks the constant
// (its value mod 3: humanoid avatar, controller, clip) and the reading kind (its value / 3 mod 4:
// streamed, byte-swapped, safe read, byte-swapped safe read); bytes 1 to 64 are sixteen floats of
// evaluation parameters (times, speeds, weights, blend values: finite or not); the rest is the
// stored constant. The safe reads use the layout of the writer's fixture of that constant.
#pragma once

#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/ConstantIO.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/MuscleClip.h"
#include "tools/animation/AnimationFixtures.h"
#include "tools/animation/StoredConstant.h"

#include <cstdint>

enum AnimationEvaluateConstant : uint8_t
{
    kEvaluateAvatar,
    kEvaluateController,
    kEvaluateClip,
    kEvaluateConstantCount,
};

constexpr size_t kEvaluateParameterCount = 16;
constexpr size_t kEvaluateHeaderBytes = 1 + 4 * kEvaluateParameterCount;

inline const char* AnimationEvaluateHolder(uint8_t constant)
{
    const char* holders[] = {"Avatar", "AnimatorController", "AnimationClip"};
    return holders[constant % kEvaluateConstantCount];
}

inline const char* AnimationEvaluateField(uint8_t constant)
{
    const char* fields[] = {"m_Avatar", "m_Controller", "m_MuscleClip"};
    return fields[constant % kEvaluateConstantCount];
}

inline void StoreAnimationEvaluateFixture(uint8_t constant, quorvin::memory::ChainedAllocator& allocator,
                                          animationfixtures::StoredConstant& stored)
{
    using namespace animationfixtures;
    const char* holder = AnimationEvaluateHolder(constant);
    switch (constant % kEvaluateConstantCount)
    {
    case kEvaluateAvatar:
        StoreConstant(stored, allocator, holder, "m_Avatar", *BuildIKHumanoidAvatar(allocator));
        break;
    case kEvaluateController:
        StoreFields(stored, holder,
                    [&](Transfer& transfer)
                    {
                        quorvin::ControllerConstant* slot = BuildController(allocator);
                        quorvin::WriteControllerConstant(transfer, allocator, slot, 2048);
                    });
        break;
    default: StoreConstant(stored, allocator, holder, "m_MuscleClip", *BuildWalkClip(allocator)); break;
    }
}
