// `IAnimation`: the interface through which lower layers reach the animation module when it is
// present. The module installs its one implementation at start-up (`SetIAnimation`) and clears it
// at shutdown; null means no animation module. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>

class IAnimationBinding;
struct JobFence;
namespace Nuvra
{
class Component;
}

// One skinning job's request for an animator's bone matrices (an animator without its transform
// hierarchy): filled by the skinned renderer, consumed and freed by the skin-matrix hook. Bind
// poses (one column-major 4x4 float matrix per bone) may be null; `release` (may be null) is
// called with `releaseUser` once the request is done with them. The hook's `delete` hands the
// block back for the next request (one block kept), so steady frames take nothing from the heap.
struct SkinMatrixRequest
{
    static void* operator new(size_t bytes);
    static void operator delete(void* block, size_t bytes);

    Nuvra::Component* animator = nullptr;
    const uint16_t* boneNodeIndices = nullptr;
    int32_t rootNodeIndex = 0;
    int32_t boneCount = 0;
    const float* bindPoses = nullptr;
    void (*release)(void* user) = nullptr;
    void* releaseUser = nullptr;
    // boneCount column-major 4x4 float matrices.
    float* output = nullptr;
};

class IAnimation
{
public:
    virtual ~IAnimation() = default;
    // Registers a custom property binding for the class under the custom binding type; the
    // binding stays owned by the caller and must outlive the module's use of it.
    virtual void RegisterIAnimationBinding(int32_t classID, int32_t customBindingType, IAnimationBinding* binding) = 0;
    // The avatar skeleton node of each bone (by the CRC-32 of its path) of an animator without its
    // transform hierarchy; false for one with it, without an avatar, or when a bone is missing.
    virtual bool GetBoneIndices(Nuvra::Component*, const uint32_t*, int32_t, uint16_t*) { return false; }
    // The animator's evaluation fence: skinning jobs depend on it. Null without a module.
    virtual JobFence* GetEvaluationFence(Nuvra::Component*) { return nullptr; }
};

IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);

// The job that turns an animator's pose into a request's bone matrices (installed with the
// animation module; null without it). It frees the request.
using SkinMatrixFunction = void (*)(void* request);
SkinMatrixFunction GetSkinMatrixHook();
void SetSkinMatrixHook(SkinMatrixFunction function);
