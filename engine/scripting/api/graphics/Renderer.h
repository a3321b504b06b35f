// NuvraEngine.Renderer, NuvraEngine.SpriteRenderer, NuvraEngine.MeshRenderer and
// NuvraEngine.SkinnedMeshRenderer: the script face of renderers (a mesh renderer has only the
// Renderer members; its mesh comes from the game object's MeshFilter).
// Every `Renderer` member forwards to its internal call: the static-batch flag, the world matrix
// and bounds, the enabled flag, the shadow settings, the first material slot (`material` is the
// renderer's own instance of it, made on first read; `sharedMaterial` the asset itself; both
// setters give the renderer at least one slot and set the first) and the sorting layer and
// order. A skinned mesh renderer's bones, root bone, shared mesh and local bounds go through its
// own internal calls. Registered in "NuvraEngine.dll" by `RegisterNuvraEngineGraphicsClasses`.
// Main thread.
#pragma once

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/math/Geometry.h"

namespace System
{
template <class T>
class ArrayOf;
}

namespace NuvraEngine
{
class Material;
class Mesh;
class Transform;
struct Matrix4x4;

namespace Rendering
{
// NuvraEngine.Rendering.ShadowCastingMode.
enum class ShadowCastingMode : int32_t
{
    Off = 0,
    On = 1,
    TwoSided = 2,
    ShadowsOnly = 3,
};
} // namespace Rendering

class Renderer : public Component
{
public:
    bool get_isPartOfStaticBatch();
    Matrix4x4 get_localToWorldMatrix();
    bool get_enabled();
    void set_enabled(bool enabled);
    void set_shadowCastingMode(Rendering::ShadowCastingMode mode);
    void set_receiveShadows(bool receive);
    Material* get_material();
    void set_material(Material* material);
    Material* get_sharedMaterial();
    void set_sharedMaterial(Material* material);
    Bounds get_bounds();
    int32_t get_sortingLayerID();
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t order);

    static void RegisterClass(Runtime::ClassBuilder<Renderer>&) {}
};

class SpriteRenderer : public Renderer
{
public:
    static void RegisterClass(Runtime::ClassBuilder<SpriteRenderer>&) {}
};

class MeshRenderer final : public Renderer
{
public:
    static void RegisterClass(Runtime::ClassBuilder<MeshRenderer>&) {}
};

class SkinnedMeshRenderer final : public Renderer
{
public:
    using TransformArray = System::ArrayOf<Transform*>;

    // One element per bone reference: the transform, or null where it does not resolve.
    TransformArray* get_bones();
    // Null elements store no bone; a null array clears the list.
    void set_bones(TransformArray* bones);
    Transform* get_rootBone();
    void set_rootBone(Transform* bone);
    Mesh* get_sharedMesh();
    void set_sharedMesh(Mesh* mesh);
    void set_localBounds(Bounds bounds);

    static void RegisterClass(Runtime::ClassBuilder<SkinnedMeshRenderer>&) {}
};
} // namespace NuvraEngine
