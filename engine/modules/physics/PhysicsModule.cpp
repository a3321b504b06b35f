#include "engine/modules/physics/PhysicsModule.h"

#include "engine/modules/physics/MeshCooking.h"
#include "platform/kits/physics/PhysicsKit.h"

void* PhysicsModule::CookMesh(Mesh& mesh, int convex)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    return CreateKitMeshFromMesh(mesh, convex != 0, identity, 0);
}

void* PhysicsModule::CreateMeshFromCookedData(bool convex, const uint8_t* bytes, size_t length)
{
    if (convex)
        return physkit::CreateConvexMesh(bytes, length);
    return physkit::CreateTriangleMesh(bytes, length);
}

void PhysicsModule::ReleaseTriangleMesh(void* handle)
{
    physkit::ReleaseTriangleMesh(static_cast<physkit::TriangleMesh*>(handle));
}

void PhysicsModule::ReleaseConvexMesh(void* handle)
{
    physkit::ReleaseConvexMesh(static_cast<physkit::ConvexMesh*>(handle));
}

PhysicsModule& GetPhysicsModule()
{
    static PhysicsModule module;
    return module;
}
