// `IPhysics`: the interface through which meshes reach the physics module when it is present:
// cooking a mesh's own geometry into a collision mesh, creating one from cooked bytes stored with
// the mesh, and releasing either. The module installs its one implementation at start-up
// (`SetIPhysics`) and clears it at shutdown; null means no physics module, and then nothing is
// cooked or created. Handles are the module's. Main thread (and the loading thread for
// `CreateMeshFromCookedData` and `CookMesh` of a loading mesh).
#pragma once

#include <cstddef>
#include <cstdint>

class Mesh;

class IPhysics
{
public:
    virtual ~IPhysics() = default;
    // Cooks the mesh's geometry: `convex` 1 a convex mesh, 0 a triangle mesh. Null on failure.
    virtual void* CookMesh(Mesh& mesh, int convex) = 0;
    // A collision mesh from cooked bytes (the caller keeps them). Null when refused.
    virtual void* CreateMeshFromCookedData(bool convex, const uint8_t* bytes, size_t length) = 0;
    virtual void ReleaseTriangleMesh(void* handle) = 0;
    virtual void ReleaseConvexMesh(void* handle) = 0;
};

IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);
