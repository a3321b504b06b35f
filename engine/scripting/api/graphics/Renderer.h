// NuvraEngine.Renderer, NuvraEngine.SpriteRenderer and NuvraEngine.SkinnedMeshRenderer: the
// script face of renderers. A renderer's sorting layer and order, and a skinned mesh renderer's
// bones, root bone, shared mesh and local bounds go through their internal calls.
// Registered in "NuvraEngine.dll" by `RegisterNuvraEngineGraphicsClasses`. Main thread.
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
class Mesh;
class Transform;

class Renderer : public Component
{
public:
    // The unique id of the renderer's sorting layer, and its order within that layer.
    int32_t get_sortingLayerID();
    int32_t get_sortingOrder();

    static void RegisterClass(Runtime::ClassBuilder<Renderer>&) {}
};

class SpriteRenderer : public Renderer
{
public:
    static void RegisterClass(Runtime::ClassBuilder<SpriteRenderer>&) {}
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
