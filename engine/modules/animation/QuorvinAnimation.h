// `QuorvinAnimation`: the animation module object, the engine's `IAnimation` while the module is
// loaded. Custom property bindings registered through it go to the generic binding cache; it maps
// a skinned mesh's bones onto an Animator's avatar skeleton and hands out the Animator's
// evaluation fence. `ComputeSkinMatrices` is the skin-matrix hook: for each bone, the inverse of
// the root node's rotation and translation (its scale kept) times the node's global pose, times the
// bind pose when given; without an animated pose every matrix is the identity ("no animated pose.
// thread failure." logged). It frees the request.
// `LoadAnimationModule` creates and installs it (and registers the renderer and behaviour
// bindings that wait for a module); `UnloadAnimationModule` uninstalls and frees it. Main thread.
#pragma once

#include "engine/core/Interfaces/IAnimation.h"

class QuorvinAnimation : public IAnimation
{
public:
    void RegisterIAnimationBinding(int32_t classID, int32_t customBindingType, IAnimationBinding* binding) override;
    // The first bone missing from the skeleton gets 0xFFFF and ends the mapping (logged).
    bool GetBoneIndices(Nuvra::Component* animator, const uint32_t* boneNameHashes, int32_t count,
                        uint16_t* outIndices) override;
    JobFence* GetEvaluationFence(Nuvra::Component* animator) override;
};

void ComputeSkinMatrices(void* request);

void LoadAnimationModule();
void UnloadAnimationModule();
