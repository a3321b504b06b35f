// The merge of the generic bindings of all clips of a controller (or of a single clip list) into
// one value layout: every distinct binding once, floats first, then object references, then
// transforms (positions, rotations, scales by path hash). Transform bindings that are constant,
// with the same value, in every clip that has them are moved behind the varying ones, and their
// values kept, so that evaluation can stop early. Per clip, the runtime's animation set maps each
// value to the clip's curve component (or -1). With a controller, float curves of class 95 drive
// the parameters they name, and each layer gets a value mask from its skeleton mask.
//
// Everything comes from the allocator passed in and lives until `DestroyAnimationSetBindings`;
// the clips must outlive the result. Nothing fails and nothing is reported: null clips and clips
// without a muscle clip constant are carried as empty entries. Main thread.
#pragma once

#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/runtime/AnimationSet.h"

#include <cstdint>
#include <vector>

namespace quorvin
{
struct ControllerConstant;
}

struct TransformBinding
{
    uint32_t path;
    uint32_t attribute;
};

struct AnimationSetBindings
{
    uint32_t floatCount = 0;
    GenericBinding* floatBindings = nullptr;
    uint32_t referenceCount = 0;
    GenericBinding* referenceBindings = nullptr;
    int32_t varyingTransformCount = 0;
    uint32_t transformCount = 0;
    TransformBinding* transformBindings = nullptr;
    uint32_t constantValueCount = 0;
    float* constantValues = nullptr;
    quorvin::AnimationSet* animationSet = nullptr;
    // Set when any clip's muscle index array names a root curve (its first seven entries).
    bool hasRootCurves = false;
};

// The map order: transform bindings first (by attribute, then path), then by class, reference
// flag, custom type, path, script and attribute.
bool GenericBindingLess(const GenericBinding& a, const GenericBinding& b);
// Components of a binding's value: 4 for rotations, 3 for positions and scales, else 1.
int32_t CurveComponentCount(const GenericBinding& binding);

AnimationSetBindings* CreateAnimationSetBindings(const std::vector<AnimationClip*>& clips, uint32_t layerCount,
                                                 const quorvin::ValueArrayConstant* parameters,
                                                 quorvin::memory::Allocator& allocator);
AnimationSetBindings* CreateClipAnimationSetBindings(const std::vector<AnimationClip*>& clips,
                                                     quorvin::memory::Allocator& allocator);
// Resolves the clip references (a missing clip stays a null entry), then adds a mask per layer.
AnimationSetBindings* CreateControllerAnimationSetBindings(const quorvin::ControllerConstant& controller,
                                                           const std::vector<int32_t>& clipIDs,
                                                           quorvin::memory::Allocator& allocator);
// Null is accepted.
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, quorvin::memory::Allocator& allocator);
