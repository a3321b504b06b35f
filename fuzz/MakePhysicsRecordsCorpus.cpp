// Writes the seed corpus of fuzz_physics_records into the folder given as the only argument:
// builder-made files (both byte orders, with and without type trees) holding a physics manager,
// a material, a rigid body, box, sphere, capsule, mesh colliders and a character controller, and
// the physics writer's strip and quad meshes.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/physics/CharacterController.h"
#include "engine/modules/physics/MeshCollider.h"
#include "engine/modules/physics/PhysicMaterial.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/physics/Rigidbody.h"
#include "tools/physics/PhysicsFixtures.h"

#include <cstdio>

namespace
{
template <class T>
T* Make()
{
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_physics_records_corpus <folder>\n");
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterPhysicsClassCallbacks();
    InitializeClassRegistry();
    auto* strip = Make<Mesh>();
    BuildStripSquareMesh(*strip);
    auto* quads = Make<Mesh>();
    BuildQuadCubeMesh(*quads);
    auto* material = Make<PhysicMaterial>();
    material->bounciness = 1.5f;
    auto* box = Make<BoxCollider>();
    box->SetSize(Vector3f(2, 0, 3));
    auto* capsule = Make<CapsuleCollider>();
    capsule->SetDirection(2);
    auto* convex = Make<MeshCollider>();
    convex->SetConvex(true);
    auto* controller = Make<CharacterController>();
    controller->SetSlopeLimit(120);
    return WriteRecordSeedFiles(argv[1], {Make<PhysicsManager>(), material, Make<Rigidbody>(), box,
                                          Make<SphereCollider>(), capsule, convex, Make<MeshCollider>(), controller,
                                          strip, quads});
}
