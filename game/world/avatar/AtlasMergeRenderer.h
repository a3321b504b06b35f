// AtlasMergeRenderer: the scene's one renderer of avatar texture atlases (a component kept across
// scene loads). It draws the textures of an avatar's four parts, each into its rectangle of the
// atlas layout, into a render texture with its own orthographic camera: one pooled quad per part
// in front of the camera, one render, the quads back to their pool.
// - Awake makes it the Instance and keeps its object across scene loads; Init (at start) makes the
//   quad pool over QuadTemplate's object (no parent, clones at (0, 0, 3), no rotation) and the
//   job pool (32 records, at most 32 kept).
// - AtlasRequest: the atlas size the rectangles refer to and up to four parts (AvatarMeshPart:
//   their Texture is drawn; absent parts are skipped) with their rectangles; SetFrom copies a
//   recipe's atlas size and its present parts' rectangles.
// - MergeTextures (target, request) answers an unstarted routine of two steps. First: a job's
//   overlays 0-3 take the present parts' textures, an atlas of the target's size gets one entry
//   per overlay with textures, its rectangle scaled by target size / request size (512 asked of
//   a 256 target halves every rectangle), and a quad per entry (given a blit material when it
//   has none) under this component, hidden; then a frame's wait. Second: the camera's
//   orthographic size becomes half the atlas height, channel 0 is drawn (AtlasRenderer::
//   RenderChannel: the camera's own target is given back after), the quads go back to the pool
//   and the job, reset, to its pool. A request without part 0 still draws parts 1-3.
// - NewQuadMaterial: a blit material (AtlasRenderer::CreateBlitMaterial).
// Main thread.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class Camera;
class Component;
class Material;
class RenderTexture;
} // namespace NuvraEngine

namespace System
{
template <class T>
class ArrayOf;
namespace Collections
{
class IEnumerator;
}
} // namespace System

class AtlasElement;
class AvatarMeshPart;
class AvatarRecipe;
class PrefabPool;

class AtlasRequest final : public System::Object
{
public:
    static constexpr int32_t kPartCount = 4;

    AtlasRequest() {}
    void SetFrom(AvatarRecipe* recipe);
    AvatarMeshPart* GetPart(int32_t slot) const;
    NuvraEngine::Rect GetRect(int32_t slot) const;
    void SetPart(int32_t slot, AvatarMeshPart* part, NuvraEngine::Rect rect);

    int32_t Width = 0;
    int32_t Height = 0;
    AvatarMeshPart* Part0 = nullptr;
    AvatarMeshPart* Part1 = nullptr;
    AvatarMeshPart* Part2 = nullptr;
    AvatarMeshPart* Part3 = nullptr;
    NuvraEngine::Rect Rect0{};
    NuvraEngine::Rect Rect1{};
    NuvraEngine::Rect Rect2{};
    NuvraEngine::Rect Rect3{};

    static void RegisterClass(Runtime::ClassBuilder<AtlasRequest>& builder);
};

// One merge's record: five overlays (atlas elements with slot indices 0-4).
class AtlasJob final : public System::Object
{
public:
    static constexpr int32_t kOverlayCount = 5;

    AtlasJob();
    void Reset();
    AtlasElement* GetOverlay(int32_t index) const;

    System::ArrayOf<AtlasElement*>* Overlays = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<AtlasJob>& builder);
};

class AtlasMergeRenderer final : public CachedBehaviour
{
public:
    static constexpr int32_t kJobPoolSize = 32;
    static constexpr float kQuadDepth = 3.0f;

    AtlasMergeRenderer() {}

    void Awake();
    void Init();
    System::Collections::IEnumerator* MergeTextures(NuvraEngine::RenderTexture* target, AtlasRequest* request);
    static NuvraEngine::Material* NewQuadMaterial();
    static AtlasMergeRenderer* GetInstance();

    NuvraEngine::Camera* Camera = nullptr;
    NuvraEngine::Component* QuadTemplate = nullptr;
    PrefabPool* QuadPool = nullptr;

    // The merge's steps (the routine calls them).
    void BeginMerge(class AtlasMergeRoutine* merge);
    void FinishMerge(class AtlasMergeRoutine* merge);

    static void RegisterClass(Runtime::ClassBuilder<AtlasMergeRenderer>& builder);
};

// Registers the atlas renderer's classes (and the prefab pool's); called by
// RegisterWorldAvatarClasses.
void RegisterAtlasMergeRendererClasses();
