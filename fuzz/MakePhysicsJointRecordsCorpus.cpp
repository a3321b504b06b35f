// Writes the seed corpus of fuzz_physics_joint_records into the folder given as the only
// argument: builder-made files (both byte orders, with and without type trees) holding a hinge
// (limits, spring and motor on), fixed, spring, character and configurable joints, a constant
// force, a wheel collider, a cloth over the physics writer's seamed cloth quad (its top row
// fixed), a terrain collider and the terrain writer's small hilly terrain data with trees.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/physics/CharacterJoint.h"
#include "engine/modules/physics/Cloth.h"
#include "engine/modules/physics/ConfigurableJoint.h"
#include "engine/modules/physics/ConstantForce.h"
#include "engine/modules/physics/FixedJoint.h"
#include "engine/modules/physics/HingeJoint.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/modules/physics/TerrainCollider.h"
#include "engine/modules/physics/WheelCollider.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "tools/physics/PhysicsFixtures.h"
#include "tools/terrain/TerrainFixtures.h"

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
        std::fprintf(stderr, "usage: make_physics_joint_records_corpus <folder>\n");
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterPhysicsClassCallbacks();
    Nuvra::RegisterTerrainClassCallbacks();
    RegisterTerrainPhysicsModule();
    InitializeClassRegistry();
    auto* character = Make<CharacterJoint>();
    character->Reset();
    Nuvra::TerrainData* terrain =
        Nuvra::Tools::CreateTerrainData("Hills", 0, Vector3f(1, 10, 1), Nuvra::Tools::HillsHeight);
    terrain->GetTreeDatabase().GetPrototypes().push_back({0, 1});
    Nuvra::TreeInstance tree;
    tree.position = Vector3f(0.5f, 0, 0.5f);
    tree.widthScale = tree.heightScale = 1;
    terrain->GetTreeDatabase().GetInstances().push_back(tree);
    auto* collider = Make<TerrainCollider>();
    auto* clothMesh = Make<Mesh>();
    BuildClothQuadMesh(*clothMesh, 4);
    return WriteRecordSeedFiles(argv[1], {MakeHingeJointRecord(), Make<FixedJoint>(), MakeSpringJointRecord(), character,
                                          MakeConfigurableJointRecord(), MakeConstantForceRecord(), terrain, collider,
                                          MakeWheelColliderRecord(), clothMesh, MakeClothRecord(4)});
}
