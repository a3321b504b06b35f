/*
 * Simulates cloth for skinned meshes: Initialize turns the renderer's mesh into particles and a
 * kit fabric, Feed hands in skinned vertices as constraints and remembers their buffer, and
 * WriteBack puts the simulated positions and normals into that buffer. RunClothStep drives a
 * frame: skin, simulate and write back, then upload. The cloths share one kit scene, created on
 * demand and dropped by the step once it holds none; each kit cloth's userData leads back to its
 * component. Settings live in the component's fields and reach the kit through the setters while a
 * kit cloth exists, so Initialize ends by applying them all.
 */
#include "engine/modules/physics/Cloth.h"

#include "engine/core/Containers/KeptArrays.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/physics/Collider.h"
#include "engine/modules/physics/MeshCooking.h"
#include "engine/modules/physics/PhysicsKitGlue.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/scripting/bindings/ScriptRandom.h"
#include "platform/kits/physics/ClothKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
// The largest finite float, standing for "unlimited". Feed treats a distance below it as a real
// limit, and setters without an upper bound pass it to Corrected.
constexpr float kNoLimit = 3.4028235e38f;
// Null until a cloth first needs it, and again after a step that finds no cloths or after
// DestroyClothScene.
std::unique_ptr<physkit::ClothScene> gClothScene;
// Running average of the step times; 0 means no sample has been taken yet.
float gClothSmoothedFrameTime = 0;

void TransferPairOfSpheres(Transfer& transfer, std::pair<int32_t, int32_t>& pair)
{
    if (!transfer.BeginField("data", "pair", 0))
        return;
    TransferPPtr(transfer, "first", "PPtr<SphereCollider>", pair.first, 0);
    TransferPPtr(transfer, "second", "PPtr<SphereCollider>", pair.second, 0);
    transfer.EndField();
}

void TransferCoefficient(Transfer& transfer, ClothConstrainCoefficients& c)
{
    if (!transfer.BeginField("data", "ClothConstrainCoefficients", 0))
        return;
    TransferField(transfer, "maxDistance", c.maxDistance);
    TransferField(transfer, "collisionSphereDistance", c.collisionSphereDistance);
    transfer.EndField();
}

// One routine for describing, reading, writing and remapping an array, so the layouts cannot drift
// apart. While a type tree is built the vector may be empty, so one default element is visited to
// describe the element's fields.
template <class T, class F>
void TransferStructVector(Transfer& transfer, const char* name, std::vector<T>& values, uint32_t metaFlags, F element)
{
    if (!transfer.BeginField(name, "vector", metaFlags))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    int32_t size = building ? 1 : int32_t(values.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
        {
            T prototype{};
            element(transfer, prototype);
        }
        else
        {
            // Reading replaces the whole content: the vector is refilled with default elements,
            // which the loop below then loads. A negative stored count is taken as 0.
            if (transfer.IsReading())
                values.assign(size_t(size < 0 ? 0 : size), T());
            for (T& value : values)
                element(transfer, value);
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

void TransferPPtrVector(Transfer& transfer, const char* name, const char* elementType, std::vector<int32_t>& values)
{
    TransferStructVector(transfer, name, values, 0,
                         [elementType](Transfer& t, int32_t& id) { TransferPPtr(t, "data", elementType, id, 0); });
}

// Corrects a value into its range, reporting the bound it crossed.
float Corrected(float value, float low, bool lowInclusive, float high, int lowLine, int highLine)
{
    // NaN compares false with everything and would slip through both range tests, so it is caught
    // by name and becomes the low bound. The message texts name 0 and 1 literally, whatever bounds
    // are passed.
    if (std::isnan(value) || (lowInclusive ? value < low : value <= low))
    {
        ReportEngineMessage(lowInclusive ? "value must be greater than or equal to 0" : "value must be greater than 0",
                            0, "", lowLine, kLogError);
        return low;
    }
    if (value > high)
    {
        ReportEngineMessage("value must be smaller than or equal to 1", 0, "", highLine, kLogError);
        return high;
    }
    return value;
}

// The constraint spheres a feed hands to its kit cloth, which copies them: one array for every
// cloth (main thread), kept so that the frames' feeds take nothing from the heap.
std::vector<physkit::ClothSphere>& FeedConstraintScratch()
{
    static std::vector<physkit::ClothSphere> spheres;
    return spheres;
}

// The frame's cloth step's arrays (its lists, a feed's collision spheres, capsules and sphere
// slots, which the kit cloth copies), kept from frame to frame, main thread.
struct ClothStepArrays;
} // namespace

// Returns null while there is neither a cloth scene nor a physics scene to take the gravity from;
// Initialize treats that as a failed fabric. An existing cloth scene is returned without looking
// at the physics scene.
physkit::ClothScene* GetOrCreateClothScene()
{
    if (gClothScene == nullptr && GetPhysicsScene() != nullptr)
        gClothScene = std::make_unique<physkit::ClothScene>(GetPhysicsScene()->GetGravity());
    return gClothScene.get();
}

void StepClothScene(float dt)
{
    if (gClothScene == nullptr)
        return;
    // The last cloth is gone, so the scene goes too; the next Initialize creates a new one.
    if (gClothScene->GetCloths().empty())
    {
        gClothScene.reset();
        return;
    }
    // Gravity is copied again at each step, so a change in the physics scene reaches cloths that
    // already exist.
    if (GetPhysicsScene() != nullptr)
        gClothScene->SetGravity(GetPhysicsScene()->GetGravity());
    // When the world is not playing or no time has passed, the simulation is skipped but the
    // write-back below still runs, so fed buffers still receive the particles.
    if (IsWorldPlaying() && dt > 0)
        gClothScene->Simulate(dt);
    // A copy: writing back may reach code that adds or removes cloths.
    std::vector<physkit::Cloth*> cloths = TakeKeptArray<ClothStepArrays, physkit::Cloth*>();
    cloths.assign(gClothScene->GetCloths().begin(), gClothScene->GetCloths().end());
    for (physkit::Cloth* kitCloth : cloths)
        if (auto* cloth = static_cast<Cloth*>(kitCloth->userData))
            cloth->WriteBack();
    ReturnKeptArray<ClothStepArrays>(cloths);
}

float GetClothSmoothedFrameTime()
{
    return gClothSmoothedFrameTime;
}

void RunClothStep(float dt)
{
    // The first sample is taken whole, later ones count for a hundredth: 0.02 followed by 0.04
    // gives 0.0198 + 0.0004 = 0.0202. This runs before the scene test, so the average keeps moving
    // without cloths.
    gClothSmoothedFrameTime = gClothSmoothedFrameTime == 0 ? dt : 0.99f * gClothSmoothedFrameTime + 0.01f * dt;
    if (gClothScene == nullptr)
        return;
    std::vector<SkinnedMeshRenderer*> renderers = TakeKeptArray<ClothStepArrays, SkinnedMeshRenderer*>();
    // The order matters: the step writes into buffers handed over by Feed, and the renderers
    // collected by the skinning are uploaded after the step, so that the upload carries the
    // simulated vertices.
    SkinVisibleSkinnedMeshes(renderers);
    StepClothScene(dt);
    UploadClothSkinResults(renderers);
    ReturnKeptArray<ClothStepArrays>(renderers);
}

void DestroyClothScene()
{
    if (gClothScene == nullptr)
        return;
    // Deactivate runs Cleanup, which releases the kit cloth from this scene, so the loop walks a
    // copy of the list. The scene itself goes last, once its cloths have let go of it.
    for (physkit::Cloth* kitCloth : std::vector<physkit::Cloth*>(gClothScene->GetCloths()))
        if (auto* cloth = static_cast<Cloth*>(kitCloth->userData))
            cloth->Deactivate(0);
    gClothScene.reset();
}

Cloth::Cloth(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_LateUpdateNode(this)
{
    SetDefaults();
}

// Shared by the constructor and Reset. It writes the fields alone: a live kit cloth takes the
// values over at the next ApplySettings, and the coefficients and collider lists are left as they
// are.
void Cloth::SetDefaults()
{
    m_StretchingStiffness = 1;
    m_BendingStiffness = 0;
    m_UseTethers = true;
    m_UseGravity = true;
    m_Damping = 0;
    m_ExternalAcceleration = m_RandomAcceleration = Vector3f(0, 0, 0);
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1;
    m_Friction = 0.5f;
    m_CollisionMassScale = 0;
    m_UseContinuousCollision = true;
    m_UseVirtualParticles = true;
    m_SolverFrequency = 120;
    m_SleepThreshold = 0.1f;
}

Cloth::~Cloth() = default;

void Cloth::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Behaviour::kClassID, &Nuvra::Behaviour::RegisterClassRecord, "Cloth",
                          int32_t(sizeof(Cloth)), &ProduceObjectOfClass<Cloth>, false);
}

void Cloth::Reset()
{
    Behaviour::Reset();
    SetDefaults();
    m_Coefficients.clear();
    m_CapsuleColliders.clear();
    m_SphereColliders.clear();
}

// The order, the names and the Align calls together form the stored layout, so moving a field
// changes the format. Align follows each run of bools, padding the stream before the next float or
// integer.
void Cloth::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    // A remapping pass rewrites object references, and in this class the two collider lists are
    // the only fields that hold them; the plain values are skipped.
    if (transfer.IsRemapping())
    {
        TransferPPtrVector(transfer, "m_CapsuleColliders", "PPtr<CapsuleCollider>", m_CapsuleColliders);
        TransferStructVector(transfer, "m_SphereColliders", m_SphereColliders, 0, &TransferPairOfSpheres);
        return;
    }
    TransferField(transfer, "m_StretchingStiffness", m_StretchingStiffness);
    TransferField(transfer, "m_BendingStiffness", m_BendingStiffness);
    TransferField(transfer, "m_UseTethers", m_UseTethers);
    TransferField(transfer, "m_UseGravity", m_UseGravity);
    transfer.Align();
    TransferField(transfer, "m_Damping", m_Damping);
    TransferVector3f(transfer, "m_ExternalAcceleration", m_ExternalAcceleration, 0x200000);
    TransferVector3f(transfer, "m_RandomAcceleration", m_RandomAcceleration, 0x200000);
    TransferField(transfer, "m_WorldVelocityScale", m_WorldVelocityScale);
    TransferField(transfer, "m_WorldAccelerationScale", m_WorldAccelerationScale);
    TransferField(transfer, "m_Friction", m_Friction);
    TransferField(transfer, "m_CollisionMassScale", m_CollisionMassScale);
    TransferField(transfer, "m_UseContinuousCollision", m_UseContinuousCollision);
    TransferField(transfer, "m_UseVirtualParticles", m_UseVirtualParticles);
    transfer.Align();
    TransferField(transfer, "m_SolverFrequency", m_SolverFrequency);
    TransferField(transfer, "m_SleepThreshold", m_SleepThreshold);
    TransferStructVector(transfer, "m_Coefficients", m_Coefficients, 1, &TransferCoefficient);
    transfer.Align();
    TransferPPtrVector(transfer, "m_CapsuleColliders", "PPtr<CapsuleCollider>", m_CapsuleColliders);
    TransferStructVector(transfer, "m_SphereColliders", m_SphereColliders, 0, &TransferPairOfSpheres);
}

void Cloth::AddToManager()
{
    Nuvra::GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, -1);
}

void Cloth::RemoveFromManager()
{
    Nuvra::GetLateBehaviourManager().RemoveBehaviour(m_LateUpdateNode);
}

// Looked up anew at each call instead of cached, so no renderer pointer can go stale here. Null
// without a game object or without the component; callers have to test it.
SkinnedMeshRenderer* Cloth::FindRenderer() const
{
    return GetGameObjectPtr() != nullptr ? GetGameObject().QueryComponentExact<SkinnedMeshRenderer>() : nullptr;
}

// The frame the cloth lives in: the renderer's root transform if it has one, otherwise the
// component's own. Particle scale, kit pose, collision spheres and the velocity measure all take
// it from here, and they would disagree if one of them used another transform.
Nuvra::Transform* Cloth::ClothTransform() const
{
    if (SkinnedMeshRenderer* renderer = FindRenderer())
        if (Nuvra::Transform* root = renderer->GetRootTransform())
            return root;
    return GetTransformPtr();
}

// The pattern of the setters: store the value, corrected where it has a range, then pass it on if
// a kit cloth exists. Without one the field waits for the ApplySettings at the end of Initialize.
void Cloth::SetBendingStiffness(float value)
{
    m_BendingStiffness = Corrected(value, 0, true, 1, 691, 692);
    if (m_KitCloth != nullptr)
        m_KitCloth->SetStretchStiffness(physkit::kClothPhaseBending, m_BendingStiffness);
}

// One stiffness serves both the vertical and the horizontal phase of the fabric; bending has its
// own setter.
void Cloth::SetStretchingStiffness(float value)
{
    m_StretchingStiffness = Corrected(value, 0, false, 1, 705, 706);
    if (m_KitCloth != nullptr)
    {
        m_KitCloth->SetStretchStiffness(physkit::kClothPhaseVertical, m_StretchingStiffness);
        m_KitCloth->SetStretchStiffness(physkit::kClothPhaseHorizontal, m_StretchingStiffness);
    }
}

void Cloth::SetDamping(float value)
{
    m_Damping = Corrected(value, 0, true, 1, 734, 735);
    if (m_KitCloth != nullptr)
        m_KitCloth->SetDamping(m_Damping);
}

void Cloth::SetFriction(float value)
{
    m_Friction = Corrected(value, 0, true, 1, 790, 791);
    if (m_KitCloth != nullptr)
        m_KitCloth->SetFriction(m_Friction);
}

void Cloth::SetCollisionMassScale(float value)
{
    m_CollisionMassScale = Corrected(value, 0, true, kNoLimit, 801, 0);
    if (m_KitCloth != nullptr)
        m_KitCloth->SetCollisionMassScale(m_CollisionMassScale);
}

// Stored without a range check, and given to the kit for both parts of its inertia scale.
void Cloth::SetWorldAccelerationScale(float value)
{
    m_WorldAccelerationScale = value;
    if (m_KitCloth != nullptr)
        m_KitCloth->SetInertiaScale(value, value);
}

void Cloth::SetUseContinuousCollision(bool use)
{
    m_UseContinuousCollision = use;
    if (m_KitCloth != nullptr)
        m_KitCloth->SetSweptContacts(use);
}

// Reads m_Triangles, so it has an effect only after Initialize has filled that list.
void Cloth::SetUseVirtualParticles(bool use)
{
    m_UseVirtualParticles = use;
    if (m_KitCloth == nullptr)
        return;
    // One per triangle at its centre; the weight table goes to the kit either way.
    const physkit::Vec3 centre{1.0f / 3, 1.0f / 3, 1.0f / 3};
    std::vector<uint32_t> indices;
    if (use)
    {
        indices.reserve(m_Triangles.size() / 3 * 4);
        // Four numbers per virtual particle: its three particle indices and the index of its row
        // in the weight table. The table has one row, hence the 0. A mesh of 200 triangles gives
        // 800 numbers and a count of 200; with the option off the list stays empty and the count
        // is 0.
        for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3)
            indices.insert(indices.end(), {m_Triangles[t], m_Triangles[t + 1], m_Triangles[t + 2], 0u});
    }
    m_KitCloth->SetVirtualParticles(indices.data(), uint32_t(indices.size() / 4), &centre, 1);
}

// The value is unsigned, so 0 is the one input that gets corrected, to 1.
void Cloth::SetSolverFrequency(uint32_t value)
{
    if (value < 1)
    {
        ReportEngineMessage("value must be greater than or equal to 1", 0, "", 842, kLogError);
        value = 1;
    }
    m_SolverFrequency = value;
    if (m_KitCloth != nullptr)
        m_KitCloth->SetSolverFrequency(float(m_SolverFrequency));
}

void Cloth::SetSleepThreshold(float value)
{
    m_SleepThreshold = Corrected(value, 0, true, kNoLimit, 852, 0);
    if (m_KitCloth != nullptr)
        m_KitCloth->SetSleepLinearVelocity(m_SleepThreshold);
}

void Cloth::SetUseGravity(bool use)
{
    m_UseGravity = use;
    if (m_KitCloth != nullptr)
        m_KitCloth->SetGravityEnabled(use);
}

void Cloth::SetUseTethers(bool use)
{
    m_UseTethers = use;
    // Tethers hold free particles to fixed ones, so without a fixed particle the stiffness is 0
    // whatever the option says. The field keeps the wish itself. Initialize must have set
    // m_HasFixedParticles before this runs.
    if (m_KitCloth != nullptr)
        m_KitCloth->SetTetherStiffness(use && m_HasFixedParticles ? 1.0f : 0.0f);
}

// Sends each field back through its own setter. After a load this corrects stored values that are
// out of range, even with no kit cloth; at the end of Initialize it configures the new kit cloth.
void Cloth::ApplySettings()
{
    SetBendingStiffness(m_BendingStiffness);
    SetStretchingStiffness(m_StretchingStiffness);
    SetUseTethers(m_UseTethers);
    SetUseGravity(m_UseGravity);
    SetDamping(m_Damping);
    SetWorldAccelerationScale(m_WorldAccelerationScale);
    SetFriction(m_Friction);
    SetCollisionMassScale(m_CollisionMassScale);
    SetUseContinuousCollision(m_UseContinuousCollision);
    SetUseVirtualParticles(m_UseVirtualParticles);
    SetSolverFrequency(m_SolverFrequency);
    SetSleepThreshold(m_SleepThreshold);
}

// Three outcomes: on an inactive object the kit side is torn down; a cloth that already runs keeps
// its particles and is merely woken at the next LateUpdate; otherwise it is built now.
void Cloth::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    ApplySettings();
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActiveInHierarchy())
        Cleanup();
    else if (m_KitCloth != nullptr)
        m_WakeRequest = true;
    else
        Initialize();
}

// The destructor releases nothing, and the kit cloth's userData points at this object, so the kit
// cloth and its fabric have to be released here.
void Cloth::CleanupBeforeDestroy()
{
    Cleanup();
    Behaviour::CleanupBeforeDestroy();
}

void Cloth::Deactivate(int operation)
{
    Behaviour::Deactivate(operation);
    Cleanup();
}

// Disabling puts the kit cloth to sleep but keeps it, so enabling again needs no rebuild.
void Cloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Behaviour::SetEnabled(enabled);
    if (m_KitCloth != nullptr)
    {
        if (enabled)
            m_KitCloth->WakeUp();
        else
            m_KitCloth->PutToSleep();
    }
    SkinnedMeshRenderer* renderer = FindRenderer();
    if (enabled)
    {
        // The drawn mesh eases from the skinned to the simulated shape over 0.1 seconds. The reset
        // request makes the next Feed put the particles back on the skin, as their old positions
        // date from before the pause.
        m_BlendWeight = 0;
        m_BlendTarget = 1;
        m_BlendTime = 0.1f;
        m_ResetRequest = true;
        if (renderer != nullptr)
            renderer->SetCloth(this);
        // Starting from the present position keeps a move made while disabled from counting as one
        // huge velocity in LateUpdate.
        if (Nuvra::Transform* transform = ClothTransform())
            m_LastPosition = transform->GetPosition();
    }
    else
    {
        // The renderer draws its own skin again; its buffer is no longer written.
        if (renderer != nullptr)
            renderer->SetCloth(nullptr);
        m_OutPositions = m_OutNormals = nullptr;
        m_OutStride = 0;
    }
}

// Works from any state, including a half-built one, which is why Initialize can start with it. The
// mesh reference and the coefficients stay, so a rebuild for the same mesh finds its coefficients
// again.
void Cloth::Cleanup()
{
    if (m_KitCloth != nullptr)
    {
        if (physkit::ClothScene* scene = m_KitCloth->GetScene())
            scene->ReleaseCloth(m_KitCloth);
        m_KitCloth = nullptr;
    }
    // The fabric goes after the kit cloth that was created from it.
    physkit::ReleaseClothFabric(m_Fabric);
    m_Fabric = nullptr;
    if (SkinnedMeshRenderer* renderer = FindRenderer())
        if (renderer->GetCloth() == this)
            renderer->SetCloth(nullptr);
    m_ParticleCount = m_VertexCount = 0;
    m_OutPositions = m_OutNormals = nullptr;
    m_OutStride = 0;
}

// Works from m_ParticlePositions and m_Triangles, so both must be current and each triangle index
// must lie below the particle count.
void Cloth::ComputeNormals()
{
    m_ParticleNormals.assign(m_ParticlePositions.size(), Vector3f(0, 0, 0));
    for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3)
    {
        const uint16_t a = m_Triangles[t], b = m_Triangles[t + 1], c = m_Triangles[t + 2];
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // large triangles weigh more in the sum. Right triangles with legs of 1 and of 2
        // contribute lengths 1 and 4.
        const Vector3f n =
            Cross(m_ParticlePositions[b] - m_ParticlePositions[a], m_ParticlePositions[c] - m_ParticlePositions[a]);
        m_ParticleNormals[a] += n;
        m_ParticleNormals[b] += n;
        m_ParticleNormals[c] += n;
    }
    for (Vector3f& n : m_ParticleNormals)
    {
        // A particle in no triangle, or one whose normals cancel out, has a sum near zero; it gets
        // a zero normal instead of a division that could yield NaN.
        const float length = Magnitude(n);
        n = length > 0.00001f ? n / length : Vector3f(0, 0, 0);
    }
}

// Builds everything anew from the renderer's current mesh. Any early return leaves m_KitCloth
// null, and then the setters just store and WriteBack leaves the buffer alone.
void Cloth::Initialize()
{
    Cleanup();
    SkinnedMeshRenderer* renderer = FindRenderer();
    if (renderer == nullptr)
    {
        ReportEngineMessage("Cannot initialize Cloth: Missing SkinnedMeshRenderer component", 0, "", 157, kLogError,
                            GetInstanceID());
        return;
    }
    renderer->SetCloth(this);
    Mesh* mesh = renderer->GetMesh();
    if (mesh == nullptr)
        return;
    Nuvra::Transform* transform = ClothTransform();
    m_LastPosition = transform->GetPosition();
    // Coefficients are stored by particle, so they mean nothing on a different mesh. A reference
    // of 0 names no mesh yet, and the coefficients are kept.
    if (m_MeshReference != 0 && m_MeshReference != mesh->GetInstanceID())
        m_Coefficients.clear();
    m_MeshReference = mesh->GetInstanceID();

    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;
    std::vector<uint32_t> remap;
    // Particle indices are held in 16 bits, which caps the particle count. The remap needs an
    // entry for each mesh vertex, because Feed and WriteBack walk the mesh's vertices and look up
    // their particles through it.
    if (!ExtractCollisionData(*mesh, positions, indices, remap) || positions.empty() || positions.size() > 65535 ||
        remap.size() != mesh->GetVertexCount())
    {
        ReportEngineMessage("Cannot initialize Cloth: Unable to extract collision mesh", 0, "", 179, kLogError,
                            GetInstanceID());
        return;
    }
    m_ParticleCount = uint32_t(positions.size());
    m_VertexCount = mesh->GetVertexCount();
    m_VertexToParticle.resize(remap.size());
    // Several vertices may share a particle. The clamp keeps an entry beyond the count from
    // indexing past the particle arrays.
    for (size_t i = 0; i < remap.size(); ++i)
        m_VertexToParticle[i] = uint16_t(std::min<uint32_t>(remap[i], m_ParticleCount - 1));
    // Degenerate triangles go: each is replaced by the last one, which is tested in turn.
    m_Triangles = indices;
    for (size_t t = 0; t + 2 < m_Triangles.size();)
    {
        const uint16_t a = m_Triangles[t], b = m_Triangles[t + 1], c = m_Triangles[t + 2];
        if (a == b || b == c || a == c)
        {
            // With (0,1,2), (3,3,4), (5,6,7) the middle triangle is overwritten by the last and
            // the list shrinks from 9 indices to 6. t stays where it is, so the moved triangle is
            // not skipped.
            const size_t last = m_Triangles.size() - 3;
            std::copy(m_Triangles.begin() + long(last), m_Triangles.end(), m_Triangles.begin() + long(t));
            m_Triangles.resize(last);
            continue;
        }
        t += 3;
    }
    // The kit pose carries position and rotation but no scale, so the scale is multiplied into the
    // particle positions before the fabric is made from them.
    const Vector3f scale = transform->GetWorldScaleLossy();
    m_ParticlePositions.resize(m_ParticleCount);
    for (uint32_t i = 0; i < m_ParticleCount; ++i)
        m_ParticlePositions[i] = Scale(positions[i], scale);
    ComputeNormals();
    physkit::ClothScene* scene = GetOrCreateClothScene();
    m_Coefficients.resize(m_ParticleCount);
    std::vector<physkit::ClothParticle> particles(m_ParticleCount);
    m_HasFixedParticles = false;
    bool anyFree = false;
    for (uint32_t i = 0; i < m_ParticleCount; ++i)
    {
        particles[i].position = ToKit(m_ParticlePositions[i]);
        // A particle that may move by 0 is fixed: inverse weight 0 acts as infinite mass. Max
        // distances of 0, 0.5 and unlimited give the weights 0, 1 and 1.
        const bool free = m_Coefficients[i].maxDistance > 0;
        particles[i].inverseWeight = free ? 1.0f : 0.0f;
        anyFree = anyFree || free;
        m_HasFixedParticles = m_HasFixedParticles || !free;
    }
    // With nothing free to move there is nothing to simulate. This is a plain log entry, not an
    // error.
    if (!anyFree)
    {
        ReportEngineMessage("All cloth particles are fixed so the Cloth component is not initialized", 0, "", 241,
                            kLogLog, GetInstanceID());
        return;
    }
    physkit::ClothMeshDesc desc;
    desc.particles = particles.data();
    desc.particleCount = m_ParticleCount;
    desc.triangles = m_Triangles.data();
    desc.triangleCount = uint32_t(m_Triangles.size() / 3);
    // A missing scene takes the same failure path as a fabric that could not be made, so past the
    // test below the scene is known to exist.
    m_Fabric = scene != nullptr ? physkit::CreateClothFabric(desc, true) : nullptr;
    if (m_Fabric == nullptr)
    {
        ReportEngineMessage("Cannot initialize Cloth: Could not create PhysX PxClothFabric", 0, "", 260, kLogError,
                            GetInstanceID());
        return;
    }
    m_KitCloth = scene->CreateCloth(physkit::Pose{}, *m_Fabric, particles.data(), m_ParticleCount);
    if (m_KitCloth == nullptr)
    {
        physkit::ReleaseClothFabric(m_Fabric);
        m_Fabric = nullptr;
        return;
    }
    m_KitCloth->SetGlobalPose(ToKitPose(transform->GetPosition(), transform->GetRotation()));
    // The way back from the kit: the loops over the scene's cloths find this component through it.
    m_KitCloth->userData = this;
    BuildCollisionSpheres();
    m_OutPositions = m_OutNormals = nullptr;
    RefreshBounds();
    // Comes last because the setters need the kit cloth, and two of them also need m_Triangles and
    // m_HasFixedParticles.
    ApplySettings();
}

void Cloth::RefreshBounds()
{
    if (m_KitCloth == nullptr)
        return;
    physkit::Vec3 low, high;
    m_KitCloth->GetWorldBounds(low, high);
    // Turns two corners into centre and half size: low 1 and high 5 on an axis give centre 3 and
    // extent 2.
    m_Bounds = AABB((FromKit(low) + FromKit(high)) * 0.5f, (FromKit(high) - FromKit(low)) * 0.5f);
    if (SkinnedMeshRenderer* renderer = FindRenderer())
        if (renderer->GetCloth() == this)
            renderer->SetClothBounds(m_Bounds);
}

// Rebuilds the whole collision set at each Feed, since both the colliders and the cloth may have
// moved. World positions are brought into the cloth's frame by subtracting its origin and undoing
// its rotation; the conjugate is the inverse for a unit quaternion.
void Cloth::BuildCollisionSpheres()
{
    if (m_KitCloth == nullptr)
        return;
    Nuvra::Transform* transform = ClothTransform();
    const Vector3f origin = transform->GetPosition();
    const Quaternionf inverse = Conjugate(transform->GetRotation());
    std::vector<physkit::ClothSphere> spheres = TakeKeptArray<ClothStepArrays, physkit::ClothSphere>();
    std::vector<std::pair<uint32_t, uint32_t>> capsules =
        TakeKeptArray<ClothStepArrays, std::pair<uint32_t, uint32_t>>();
    std::vector<int> slots = TakeKeptArray<ClothStepArrays, int>();
    auto addSphere = [&](int32_t id) -> int {
        auto* sphere = PPtr<SphereCollider>(id).Get();
        if (sphere == nullptr)
            return -1;
        physkit::ClothSphere s;
        s.centre = ToKit(RotateVectorByQuat(inverse, sphere->GetTransform().TransformPoint(sphere->GetCenter()) - origin));
        s.radius = sphere->GetScaledRadius(Vector3f(1, 1, 1));
        spheres.push_back(s);
        return int(spheres.size() - 1);
    };
    m_UniqueSpheres.clear();
    // Gives a sphere collider used in several pairs a single kit sphere. slots runs parallel to
    // m_UniqueSpheres, so the two must grow together. The pairs (A,B) and (B,C) make three spheres
    // and the capsules 0-1 and 1-2.
    auto slotOf = [&](int32_t id) -> int {
        for (size_t i = 0; i < m_UniqueSpheres.size(); ++i)
            if (m_UniqueSpheres[i] == id)
                return slots[i];
        const int slot = addSphere(id);
        if (slot >= 0)
        {
            m_UniqueSpheres.push_back(id);
            slots.push_back(slot);
        }
        return slot;
    };
    for (const auto& [first, second] : m_SphereColliders)
    {
        const int a = slotOf(first);
        const int b = slotOf(second);
        // If one collider of a pair is missing, the other still collides as a lone sphere. The
        // same collider named twice also stays one sphere, with no capsule.
        if (a >= 0 && b >= 0 && a != b)
            capsules.emplace_back(uint32_t(a), uint32_t(b));
    }
    // Each capsule collider: a sphere at each end of its cylinder, joined by a capsule.
    for (int32_t id : m_CapsuleColliders)
    {
        auto* capsule = PPtr<CapsuleCollider>(id).Get();
        if (capsule == nullptr)
            continue;
        float radius = 0, cylinderHeight = 0;
        capsule->GetScaledDimensions(Vector3f(1, 1, 1), radius, cylinderHeight);
        Vector3f centre;
        Quaternionf rotation;
        capsule->ComputeWorldPose(centre, rotation);
        // The kit's capsule lies along its local x axis.
        const Vector3f half = RotateVectorByQuat(rotation, Vector3f(cylinderHeight * 0.5f, 0, 0));
        // The spheres sit at the ends of the cylinder, so their outer halves form the caps. A
        // cylinder height of 2 puts them at +1 and -1 along the rotated axis.
        for (const Vector3f& end : {centre + half, centre - half})
        {
            physkit::ClothSphere s;
            s.centre = ToKit(RotateVectorByQuat(inverse, end - origin));
            s.radius = radius;
            spheres.push_back(s);
        }
        // Joins the two spheres just added: with 5 in the list, they are 3 and 4.
        capsules.emplace_back(uint32_t(spheres.size() - 2), uint32_t(spheres.size() - 1));
    }
    // Capsules refer to spheres by index, so the old ones are cleared before the sphere list is
    // replaced, and the new ones are added once it is in place.
    m_KitCloth->ClearCollisionCapsules();
    m_KitCloth->SetCollisionSpheres(spheres.data(), uint32_t(spheres.size()));
    for (const auto& [a, b] : capsules)
        m_KitCloth->AddCollisionCapsule(a, b);
    ReturnKeptArray<ClothStepArrays>(spheres);
    ReturnKeptArray<ClothStepArrays>(capsules);
    ReturnKeptArray<ClothStepArrays>(slots);
}

// Sets the acceleration for the coming simulation, advances the blend and carries out a pending
// wake request.
void Cloth::LateUpdate()
{
    if (m_KitCloth != nullptr)
    {
        // Three successive draws of the engine's generator, each in [0, 1).
        float u[3];
        // The draws happen even when the random acceleration is zero, so each live cloth advances
        // the shared generator by three per call; skipping them would shift the numbers other
        // users get.
        for (float& draw : u)
            draw = float(Scripting::Bindings::NextScriptRandom() & 0x7FFFFF) * 1.1920930e-7f;
        // 1 - 2u maps a draw onto the range from -1 to 1: 0 gives 1, 0.5 gives 0 and 0.75 gives
        // -0.5. Each axis thus varies around the external acceleration by at most its random
        // amount.
        Vector3f a = m_ExternalAcceleration + Vector3f(m_RandomAcceleration.x * (1 - 2 * u[0]),
                                                       m_RandomAcceleration.y * (1 - 2 * u[1]),
                                                       m_RandomAcceleration.z * (1 - 2 * u[2]));
        const Vector3f position = ClothTransform()->GetPosition();
        if (m_HasFixedParticles)
        {
            // Air drag from the cloth's own movement, against the motion and growing with the
            // square of the speed. Moving 0.1 along x in 0.02 seconds gives v = -5, and with a
            // scale of 0.5 an acceleration of -5 * 5 * 0.5 = -12.5.
            const Vector3f v = (m_LastPosition - position) * Nuvra::GetTimeManager().GetInvDeltaTime();
            a += v * Magnitude(v) * m_WorldVelocityScale;
        }
        m_LastPosition = position;
        m_KitCloth->SetExternalAcceleration(ToKit(a));
    }
    if (m_BlendWeight != m_BlendTarget)
    {
        // A blend time of 0 or less jumps straight to the target and avoids the division below.
        if (m_BlendTime <= 0)
            m_BlendWeight = m_BlendTarget;
        else
        {
            // At 0.02 seconds a frame and a blend time of 0.1 the step is 0.2, so a full blend
            // takes five frames. The min and max stop it exactly on the target, which the
            // comparisons with 1 elsewhere rely on.
            const float step = Nuvra::GetTimeManager().GetDeltaTime() / m_BlendTime;
            m_BlendWeight = m_BlendWeight < m_BlendTarget ? std::min(m_BlendWeight + step, m_BlendTarget)
                                                          : std::max(m_BlendWeight - step, m_BlendTarget);
        }
    }
    if (m_KitCloth != nullptr && m_WakeRequest)
        m_KitCloth->WakeUp();
    // Cleared even without a kit cloth, so a request does not carry over to one built later.
    m_WakeRequest = false;
}

// Each vertex's position, and its normal if given, is read as three floats at multiples of stride.
// The pointers are kept and later written through, so the buffer must be writable and stay alive
// until the next Feed, a disable or Cleanup.
void Cloth::Feed(const uint8_t* positions, const uint8_t* normals, size_t stride, bool writeBackNow)
{
    if (positions == nullptr || stride < sizeof(Vector3f))
    {
        // No buffer: nothing is written back until the next feed.
        m_OutPositions = m_OutNormals = nullptr;
        m_OutStride = 0;
        return;
    }
    SkinnedMeshRenderer* renderer = FindRenderer();
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    // The renderer's mesh was swapped or its vertex count changed, so particles and fabric no
    // longer match it. Initialize may fail, hence the test for the kit cloth afterwards.
    if (mesh != nullptr && (mesh->GetInstanceID() != m_MeshReference || mesh->GetVertexCount() != m_VertexCount))
        Initialize();
    if (m_KitCloth == nullptr || positions == nullptr || stride < sizeof(Vector3f))
        return;
    // A reset or a load may have left another count; missing entries are unlimited.
    m_Coefficients.resize(m_ParticleCount);
    Nuvra::Transform* transform = ClothTransform();
    const physkit::Pose pose = ToKitPose(transform->GetPosition(), transform->GetRotation());
    // A target is moved to in the course of the simulation, so the cloth feels the motion; the
    // reset below sets the pose outright instead.
    m_KitCloth->SetTargetPose(pose);
    auto vertex = [&](const uint8_t* base, uint32_t i) {
        Vector3f v;
        std::memcpy(&v, base + size_t(i) * stride, sizeof(v));
        return v;
    };
    if (m_ResetRequest || !IsWorldPlaying())
    {
        m_ResetRequest = false;
        // Starts from the kit's own particles so that their inverse weights survive; just the
        // positions are replaced by the skinned ones.
        std::vector<physkit::ClothParticle> particles = m_KitCloth->GetParticles();
        for (uint32_t i = 0; i < m_VertexCount; ++i)
            particles[m_VertexToParticle[i]].position = ToKit(vertex(positions, i));
        m_KitCloth->SetParticles(particles.data(), particles.data(), uint32_t(particles.size()));
        m_KitCloth->SetGlobalPose(pose);
        m_KitCloth->ClearInterpolation();
    }
    const Vector3f s = transform->GetWorldScaleLossy();
    // A sphere has a single radius, so the three axes are averaged: a scale of (1, 1, 4) gives 2,
    // and a max distance of 0.5 becomes a radius of 1.
    const float meanScale = (s.x + s.y + s.z) / 3;
    std::vector<physkit::ClothSphere>& constraints = FeedConstraintScratch();
    constraints.assign(m_ParticleCount, physkit::ClothSphere{});
    bool anyFinite = false;
    for (uint32_t i = 0; i < m_VertexCount; ++i)
    {
        const uint16_t k = m_VertexToParticle[i];
        constraints[k].centre = ToKit(vertex(positions, i));
        float radius = m_Coefficients[k].maxDistance;
        // An unlimited distance stays unscaled: a scale above 1 would overflow it to infinity, and
        // one below 1 would make it look like a real limit.
        if (radius < kNoLimit)
        {
            radius *= meanScale;
            anyFinite = true;
        }
        constraints[k].radius = radius;
    }
    // While blending, the spheres are sent even if all are unlimited, because WriteBack takes the
    // skinned positions from their centres. Otherwise a set without a finite limit is removed.
    if (anyFinite || m_BlendWeight != 1)
        m_KitCloth->SetMotionConstraints(constraints.data(), m_ParticleCount);
    else
        m_KitCloth->SetMotionConstraints(nullptr, 0);
    // The kit has copied the motion spheres, so the same array is now turned into separation
    // spheres that start from those centres. This has to stay after SetMotionConstraints.
    bool anySeparation = false;
    if (normals != nullptr)
    {
        const Vector3f extents = mesh != nullptr ? mesh->GetBounds().m_Extent : Vector3f(0, 0, 0);
        const float g = Magnitude(extents);
        for (uint32_t i = 0; i < m_VertexCount; ++i)
        {
            const uint16_t k = m_VertexToParticle[i];
            // r is the sphere's radius before scaling, capped by the mesh's size so that an
            // unlimited max distance still gives a usable sphere. With g = 10, a max distance of
            // 0.5 and a collision distance of 0.1, r is 1 and d is 1.1: at scale 1 the sphere's
            // near side lies 0.1 behind the skin.
            const float r = std::min(g, 2 * m_Coefficients[k].maxDistance);
            const float d = m_Coefficients[k].collisionSphereDistance + r;
            constraints[k].centre = ToKit(FromKit(constraints[k].centre) - vertex(normals, i) * d);
            constraints[k].radius = d < kNoLimit ? r * meanScale : r;
            anySeparation = anySeparation || d < kNoLimit;
        }
    }
    if (anySeparation)
        m_KitCloth->SetSeparationConstraints(constraints.data(), m_ParticleCount);
    else
        m_KitCloth->SetSeparationConstraints(nullptr, 0);
    m_OutPositions = const_cast<uint8_t*>(positions);
    m_OutNormals = const_cast<uint8_t*>(normals);
    m_OutStride = stride;
    BuildCollisionSpheres();
    // Lets a caller have the current particles in the buffer at once, without waiting for the next
    // step.
    if (writeBackNow)
        WriteBack();
}

// Overwrites the skinned vertices in place. Vertices that share a particle receive the same
// position and normal.
void Cloth::WriteBack()
{
    if (m_KitCloth == nullptr || m_OutPositions == nullptr)
        return;
    const std::vector<physkit::ClothParticle>& particles = m_KitCloth->GetParticles();
    const std::vector<physkit::ClothSphere>& motion = m_KitCloth->GetMotionConstraints();
    // Blending needs a skinned centre for each particle. If the kit holds no matching set of
    // motion spheres, the simulated positions are written unblended.
    const bool blend = m_BlendWeight != 1 && motion.size() == particles.size();
    for (uint32_t i = 0; i < m_VertexCount; ++i)
    {
        const uint16_t k = m_VertexToParticle[i];
        Vector3f p = FromKit(particles[k].position);
        // The sphere centres are the skinned positions from the last Feed. A weight of 0.25 gives
        // a quarter of the simulated position and three quarters of the skinned one.
        if (blend)
            p = p * m_BlendWeight + FromKit(motion[k].centre) * (1 - m_BlendWeight);
        m_ParticlePositions[k] = p;
        std::memcpy(m_OutPositions + size_t(i) * m_OutStride, &p, sizeof(p));
    }
    if (m_OutNormals != nullptr)
    {
        // Must follow the loop above, which has just stored the drawn positions in
        // m_ParticlePositions; the normals then match the blended shape.
        ComputeNormals();
        for (uint32_t i = 0; i < m_VertexCount; ++i)
            std::memcpy(m_OutNormals + size_t(i) * m_OutStride, &m_ParticleNormals[m_VertexToParticle[i]],
                        sizeof(Vector3f));
    }
    RefreshBounds();
}
