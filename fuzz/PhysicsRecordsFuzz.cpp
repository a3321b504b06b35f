// Opens arbitrary bytes as a serialized file held in memory and reads every 3D physics record in
// it (PhysicsManager, PhysicMaterial, Rigidbody, the box, sphere, capsule and mesh colliders,
// CharacterController) and every Mesh through whichever transfer the file calls for. Meshes are
// cooked both ways; components are woken on fresh game objects of their own (mesh colliders over
// the input's first mesh), then the scene takes ten steps and everything is destroyed. Any crash,
// sanitizer report or leak is a finding; refused records and cooking are the expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/physics/CharacterController.h"
#include "engine/modules/physics/MeshCollider.h"
#include "engine/modules/physics/MeshCooking.h"
#include "engine/modules/physics/PhysicMaterial.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/physics/Rigidbody.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "platform/kits/physics/PhysicsKit.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
PhysicsManager* gManager = nullptr;

bool InitializePhysicsFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterPhysicsClassCallbacks();
    InitializeClassRegistry();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    Collider::InitializeClass();
    Rigidbody::InitializeClass();
    PhysicMaterial::InitializeClass();
    CharacterController::InitializeClass();
    BuildMessageMasks();
    CreateJobScheduler(0);
    PhysicsManager::InitializeClass();
    gManager = static_cast<PhysicsManager*>(
        Nuvra::Object::Produce(PhysicsManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kPhysicsManager, gManager);
    gManager->OnAfterLoad(0);
    return true;
}

bool IsComponentClass(int32_t classID)
{
    switch (classID)
    {
    case Rigidbody::kClassID:
    case BoxCollider::kClassID:
    case SphereCollider::kClassID:
    case CapsuleCollider::kClassID:
    case MeshCollider::kClassID:
    case CharacterController::kClassID:
        return true;
    default:
        return false;
    }
}

void CookBothWays(const Mesh& mesh)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    for (const bool convex : {false, true})
    {
        std::vector<uint8_t> bytes;
        if (!CookMesh(mesh, convex, identity, 0, bytes))
            continue;
        // Read back as baked bytes are: through a stream over them.
        void* created = CreateKitMeshFromCookedData(convex, bytes.data(), bytes.size());
        if (convex)
            physkit::ReleaseConvexMesh(static_cast<physkit::ConvexMesh*>(created));
        else
            physkit::ReleaseTriangleMesh(static_cast<physkit::TriangleMesh*>(created));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializePhysicsFuzz();
    (void)initialized;

    std::vector<int32_t> made;
    int32_t firstMesh = 0;
    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            const int32_t classID = entry.classID;
            if (classID != Mesh::kClassID && classID != PhysicsManager::kClassID && classID != PhysicMaterial::kClassID &&
                !IsComponentClass(classID))
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            made.push_back(object->GetInstanceID());
            if (classID == Mesh::kClassID)
            {
                auto* mesh = static_cast<Mesh*>(object);
                CookBothWays(*mesh);
                if (firstMesh == 0)
                    firstMesh = mesh->GetInstanceID();
                continue;
            }
            if (!IsComponentClass(classID))
            {
                // Managers and materials take their post-load hook; the installed manager stays.
                object->OnAfterLoad(0);
                continue;
            }
            auto* component = static_cast<Nuvra::Component*>(object);
            Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Fuzz", true, 0, nullptr);
            AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
            made.push_back(go->GetInstanceID());
            if (classID == MeshCollider::kClassID)
                static_cast<MeshCollider*>(component)->SetSharedMesh(firstMesh);
            go->AddComponentInternal(*component);
        }
    }
    file->Release();
    for (int step = 0; step < 10; ++step)
        gManager->SimulateStep(0.02f);
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
        {
            auto* component = dynamic_cast<Nuvra::Component*>(object);
            if (component != nullptr && component->GetGameObjectPtr() != nullptr)
                continue; // destroyed with its game object
            DestroyObjectHighLevel(object, true);
        }
    gManager->SimulateStep(0.02f);
    return 0;
}
