// `PhysicsModule`: the physics module's implementation of `IPhysics`, through which meshes have
// their collision meshes cooked and released without depending on physics. Installed at kit
// start-up, cleared at shut-down. Main thread (and loading threads for cooking).
#pragma once

#include "engine/core/Interfaces/IPhysics.h"

class PhysicsModule : public IPhysics
{
public:
    void* CookMesh(Mesh& mesh, int convex) override;
    void* CreateMeshFromCookedData(bool convex, const uint8_t* bytes, size_t length) override;
    void ReleaseTriangleMesh(void* handle) override;
    void ReleaseConvexMesh(void* handle) override;
};

// The one instance, installed with `SetIPhysics` by kit start-up.
PhysicsModule& GetPhysicsModule();
