// Opens arbitrary bytes as a serialized file held in memory and reads every joint, constant
// force, wheel, cloth and terrain-collider record in it (HingeJoint, FixedJoint, SpringJoint,
// CharacterJoint, ConfigurableJoint, ConstantForce, WheelCollider, Cloth, TerrainCollider), the
// meshes the cloths take (each cloth gets a skinned mesh renderer over the last mesh read, and is
// fed that mesh's positions before every step) and the TerrainData the colliders may name,
// through whichever transfer the file calls for. Every other component is woken on a fresh game
// object with a rigid body (every third one without, for the joints' missing-body path), the
// joints connect to the body before them, then the scene takes ten steps with the fixed-update
// pass and everything is destroyed. Any crash, sanitizer report or leak is a finding.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/physics/CharacterJoint.h"
#include "engine/modules/physics/Cloth.h"
#include "engine/modules/physics/ConfigurableJoint.h"
#include "engine/modules/physics/ConstantForce.h"
#include "engine/modules/physics/FixedJoint.h"
#include "engine/modules/physics/HingeJoint.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/physics/Rigidbody.h"
#include "engine/modules/physics/TerrainCollider.h"
#include "engine/modules/physics/WheelCollider.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
PhysicsManager* gManager = nullptr;

bool InitializeJointFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterPhysicsClassCallbacks();
    Nuvra::RegisterTerrainClassCallbacks();
    RegisterTerrainPhysicsModule();
    InitializeClassRegistry();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    Nuvra::Behaviour::InitializeClass();
    Collider::InitializeClass();
    Rigidbody::InitializeClass();
    TerrainCollider::InitializeClass();
    BuildMessageMasks();
    CreateJobScheduler(0);
    PhysicsManager::InitializeClass();
    gManager = static_cast<PhysicsManager*>(
        Nuvra::Object::Produce(PhysicsManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kPhysicsManager, gManager);
    gManager->OnAfterLoad(0);
    Nuvra::CreateTerrainManager();
    // The cloth scene steps only while the world plays.
    SetIsWorldPlaying(true);
    return true;
}

bool IsJointClass(int32_t classID)
{
    return classID == HingeJoint::kClassID || classID == FixedJoint::kClassID || classID == SpringJoint::kClassID ||
           classID == CharacterJoint::kClassID || classID == ConfigurableJoint::kClassID;
}

bool IsComponentClass(int32_t classID)
{
    return IsJointClass(classID) || classID == ConstantForce::kClassID || classID == TerrainCollider::kClassID ||
           classID == WheelCollider::kClassID || classID == Cloth::kClassID;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeJointFuzz();
    (void)initialized;

    std::vector<int32_t> made;
    int32_t previousBody = 0;
    int32_t lastMesh = 0;
    std::vector<int32_t> cloths;
    int count = 0;
    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            const int32_t classID = entry.classID;
            if (classID != Nuvra::TerrainData::kClassID && classID != Mesh::kClassID && !IsComponentClass(classID))
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            made.push_back(object->GetInstanceID());
            if (!IsComponentClass(classID))
            {
                object->OnAfterLoad(0);
                if (classID == Mesh::kClassID)
                    lastMesh = object->GetInstanceID();
                continue;
            }
            auto* component = static_cast<Nuvra::Component*>(object);
            Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Fuzz", true, 0, nullptr);
            AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
            go->GetTransform().SetPosition(Vector3f(float(count % 7), 0.0f, float(count / 7)));
            made.push_back(go->GetInstanceID());
            if (classID == Cloth::kClassID)
            {
                auto* renderer = static_cast<SkinnedMeshRenderer*>(
                    AddComponentWithClassID(*go, SkinnedMeshRenderer::kClassID, nullptr, nullptr, nullptr));
                if (renderer != nullptr)
                    renderer->SetMesh(lastMesh);
                cloths.push_back(component->GetInstanceID());
            }
            else if (classID != TerrainCollider::kClassID && ++count % 3 != 0)
            {
                AddComponentWithClassID(*go, SphereCollider::kClassID, nullptr, nullptr, nullptr);
                auto* body = static_cast<Rigidbody*>(
                    AddComponentWithClassID(*go, Rigidbody::kClassID, nullptr, nullptr, nullptr));
                if (IsJointClass(classID) && previousBody != 0)
                    static_cast<Joint*>(component)->SetConnectedBody(previousBody);
                if (body != nullptr)
                    previousBody = body->GetInstanceID();
            }
            go->AddComponentInternal(*component);
        }
    }
    file->Release();
    for (int step = 0; step < 10; ++step)
    {
        Nuvra::GetFixedBehaviourManager().Update();
        gManager->SimulateStep(0.02f);
        auto* mesh = dynamic_cast<Mesh*>(Nuvra::Object::IDToPointer(lastMesh));
        // The vertex count a damaged mesh reports is taken only as far as its vertex bytes back it:
        // a mesh without positions (no bytes per vertex) backs no count at all.
        const VertexData* vertices = mesh != nullptr ? &mesh->GetVertexData() : nullptr;
        const bool backed = vertices != nullptr && vertices->GetDataPtr() != nullptr &&
                            vertices->HasChannel(kShaderChannelVertex) && vertices->GetBytesPerVertex() > 0 &&
                            uint64_t(vertices->GetVertexCount()) * vertices->GetBytesPerVertex() <= vertices->GetDataSize();
        std::vector<Vector3f> positions(backed ? vertices->GetVertexCount() : 0);
        if (backed)
            mesh->CopyPositionsOut(positions.data());
        for (int32_t id : cloths)
            if (auto* cloth = dynamic_cast<Cloth*>(Nuvra::Object::IDToPointer(id)))
            {
                cloth->Feed(reinterpret_cast<const uint8_t*>(positions.data()), nullptr, sizeof(Vector3f), false);
            }
        StepClothScene(0.02f);
        // The fed buffer goes; the next step feeds a new one.
        for (int32_t id : cloths)
            if (auto* cloth = dynamic_cast<Cloth*>(Nuvra::Object::IDToPointer(id)))
                cloth->Feed(nullptr, nullptr, 0, false);
    }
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
