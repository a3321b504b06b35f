// NuvraEngine.Renderer and NuvraEngine.SkinnedMeshRenderer: the script face of renderers.
// `Renderer` is only the managed base yet (its identity as a component). A skinned mesh
// renderer's bones, root bone, shared mesh and local bounds go through its internal calls.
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
    static void RegisterClass(Runtime::ClassBuilder<Renderer>&) {}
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
