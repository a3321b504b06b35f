/*
 * Builds a terrain's collision: one height field shape and, while the world plays, static actors
 * carrying copies of the tree prefabs' colliders. CreateShape drives it all: it removes what
 * exists, asks the terrain manager for the height field, creates the shape, links m_Link to the
 * terrain data and then builds the trees, which copy flags and filters from the finished shape. A
 * rebuild of the height field comes back through m_Link to CreateShape, and the setters end there
 * too. RemoveShape undoes all three parts, while ForgetShape only drops pointers. The module hooks
 * at start and stop install and withdraw the ITerrainPhysics object.
 */
#include "engine/modules/physics/TerrainCollider.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Reached through m_Link with the owner as a plain pointer. CreateShape removes the old shape
// first, so this works whether or not one exists; the node itself is unlinked and linked again
// during the call.
void RecreateShapeOf(void* owner)
{
    static_cast<TerrainCollider*>(owner)->CreateShape(nullptr);
}

// A prefab collider a tree copies: its geometry kind, the collider, its pose relative to the
// prefab's root (unscaled offsets) and its layer.
struct TreeColliderRecord
{
    // Borrowed from the prefab and used only while CreateTreeColliders runs, since the records are
    // local to it.
    Collider* collider;
    physkit::Pose pose;
    uint32_t layer;
};

// Walks depth first, so a parent's colliders come before its children's. Disabled and inactive
// ones are gathered too; RecordsOfPrefab filters them out.
void CollectColliders(Nuvra::Transform& transform, std::vector<Collider*>& out)
{
    Nuvra::GameObject* go = transform.GetGameObjectPtr();
    // A transform without a game object ends the walk for its whole subtree.
    if (go == nullptr)
        return;
    for (int i = 0; i < go->GetComponentCount(); ++i)
        if (auto* collider = dynamic_cast<Collider*>(go->GetComponentPtrAtIndex(i)))
            out.push_back(collider);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectColliders(transform.GetChild(i), out);
}

// False means the prefab could not be resolved. A prefab that resolves but has no usable collider
// gives true with an empty list, which is why the caller tests both.
bool RecordsOfPrefab(int32_t prefabID, std::vector<TreeColliderRecord>& records)
{
    auto* prefab = dynamic_cast<Nuvra::GameObject*>(Nuvra::Object::IDToPointer(prefabID));
    if (prefab == nullptr || prefab->GetTransformPtr() == nullptr)
        return false;
    std::vector<Collider*> colliders;
    CollectColliders(prefab->GetTransform(), colliders);
    Vector3f rootPosition;
    Quaternionf rootRotation;
    prefab->GetTransform().GetPositionAndRotation(rootPosition, rootRotation);
    // For a unit rotation the conjugate is the inverse, so it turns world offsets into the root's
    // frame. With an unrotated root at (10, 0, 0), a collider at (10, 2, 0) gets the offset (0, 2,
    // 0).
    const Quaternionf toRoot = Conjugate(rootRotation);
    for (Collider* collider : colliders)
    {
        if (!collider->GetEnabled() || !collider->GetGameObject().IsActiveInHierarchy())
            continue;
        const int32_t classID = collider->GetClassID();
        // Exact class IDs let only these three kinds through, and TreeGeometry relies on that.
        // Another kind costs one warning and is skipped; the prefab's remaining colliders are
        // still recorded.
        if (classID != BoxCollider::kClassID && classID != SphereCollider::kClassID &&
            classID != CapsuleCollider::kClassID)
        {
            ReportEngineMessage(Format("TerrainCollider: %s is not supported on terrain at the moment.",
                                       GetClassName(classID))
                                    .c_str(),
                                0, "", 183, kLogWarningWithFileLine, prefab->GetInstanceID());
            continue;
        }
        Vector3f position;
        Quaternionf rotation;
        collider->ComputeWorldPose(position, rotation);
        records.push_back({collider,
                           ToKitPose(RotateVectorByQuat(toRoot, position - rootPosition), NormalizeSafe(toRoot * rotation)),
                           collider->GetGameObject().GetLayer()});
    }
    return true;
}

// The tree's geometry: the prefab collider's own, scaled by (width, height, width).
physkit::Geometry TreeGeometry(const Collider& collider, float widthScale, float heightScale)
{
    // Width applies to both horizontal axes: a width scale of 2 and a height scale of 3 give (2,
    // 3, 2).
    const Vector3f multiplier(widthScale, heightScale, widthScale);
    physkit::Geometry geometry;
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
    {
        float radius = 0, height = 0;
        capsule->GetScaledDimensions(multiplier, radius, height);
        geometry.type = physkit::GeometryType::kCapsule;
        geometry.radius = radius;
        geometry.halfHeight = height * 0.5f;
    }
    else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
    {
        geometry.type = physkit::GeometryType::kSphere;
        geometry.radius = sphere->GetScaledRadius(multiplier);
    }
    else
    {
        // The cast needs no check because RecordsOfPrefab admits only boxes besides the two kinds
        // handled above.
        geometry.type = physkit::GeometryType::kBox;
        geometry.halfExtents = ToKit(static_cast<const BoxCollider&>(collider).GetScaledHalfExtents(multiplier));
    }
    return geometry;
}

// Trees that fail this are skipped before their position is converted to an integer cell, a
// conversion that is undefined for NaN.
bool FiniteTree(const TerrainTreeView& tree)
{
    return std::isfinite(tree.position.x) && std::isfinite(tree.position.y) && std::isfinite(tree.position.z) &&
           std::isfinite(tree.widthScale) && std::isfinite(tree.heightScale);
}

// Owns the module object; SetITerrainPhysics is only handed the raw pointer.
std::unique_ptr<TerrainPhysicsModule> gTerrainPhysics;

void StartTerrainPhysics()
{
    gTerrainPhysics = std::make_unique<TerrainPhysicsModule>();
    SetITerrainPhysics(gTerrainPhysics.get());
}

void StopTerrainPhysics()
{
    // The interface pointer is cleared before the object dies, so nobody can fetch a dangling one
    // in between.
    SetITerrainPhysics(nullptr);
    gTerrainPhysics.reset();
}
} // namespace

TerrainCollider::TerrainCollider(MemLabel label, ObjectCreationMode mode) : Collider(label, mode)
{
    // The node stores this object's address, so it must be unlinked before the object goes away.
    m_Link.owner = this;
    m_Link.recreateShape = &RecreateShapeOf;
}

TerrainCollider::~TerrainCollider()
{
    m_Link.Unlink();
}

void TerrainCollider::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Collider::kClassID, &Collider::RegisterClassRecord, "TerrainCollider",
                          int32_t(sizeof(TerrainCollider)), &ProduceObjectOfClass<TerrainCollider>, false);
}

void TerrainCollider::InitializeClass()
{
    // Data saved under the former field name still loads into the present field.
    RegisterAllowNameConversion("TerrainCollider", "m_CreateTreeColliders", "m_EnableTreeColliders");
    RegisterMessage(
        kClassID, kOnTerrainChanged,
        [](Nuvra::Object* o, int32_t, MessageData& data) {
            // Only the value 256 acts. RemoveShape also unlinks the node, so afterwards the
            // collider is no longer told of rebuilds until CreateShape succeeds again.
            if (data.intValue == 256)
                static_cast<TerrainCollider*>(static_cast<Nuvra::Component*>(o))->RemoveShape();
        },
        kMessageArgumentInt);
}

// Nothing is installed at once: the ITerrainPhysics object appears when the module start callbacks
// run.
void RegisterTerrainPhysicsModule()
{
    RegisterClassCallback(TerrainCollider::kClassID, &TerrainCollider::RegisterClassRecord,
                          &TerrainCollider::InitializeClass, nullptr, nullptr);
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    CallbackArray::RegisterOnce(callbacks.moduleStart, &StartTerrainPhysics);
    CallbackArray::RegisterOnce(callbacks.moduleStop, &StopTerrainPhysics);
}

void TerrainPhysicsModule::AddTerrainCollider(Nuvra::GameObject& gameObject, int32_t terrainDataID)
{
    // When the component cannot be added the cast yields null and nothing happens. Otherwise
    // setting the terrain data is what builds the shape.
    if (auto* collider =
            dynamic_cast<TerrainCollider*>(AddComponentByName(gameObject, "TerrainCollider", nullptr)))
        collider->SetTerrainData(terrainDataID);
}

void TerrainCollider::CleanupBeforeDestroy()
{
    Collider::CleanupBeforeDestroy();
    // Keeps a later height field rebuild from calling into an object that is being destroyed.
    m_Link.Unlink();
}

void TerrainCollider::TransferFields(Transfer& transfer)
{
    Collider::TransferFields(transfer);
    TransferPPtr(transfer, "m_TerrainData", "PPtr<TerrainData>", m_TerrainData, 0);
    // A remapping pass is only concerned with object references, so the plain flag is left out.
    if (transfer.IsRemapping())
        return;
    TransferField(transfer, "m_EnableTreeColliders", m_EnableTreeColliders);
}

void TerrainCollider::SetIsTrigger(bool trigger)
{
    if (trigger)
        ReportEngineMessage("TerrainColliders can no longer act as triggers since Nuvra 5.0", 0, "", 343,
                            kLogWarningWithFileLine, 0);
}

void TerrainCollider::SetTerrainData(int32_t terrainDataID)
{
    // The same ID does not rebuild; changes inside the same terrain data arrive through m_Link
    // instead.
    if (terrainDataID == m_TerrainData)
        return;
    m_TerrainData = terrainDataID;
    CreateShape(nullptr);
}

void TerrainCollider::SetEnableTreeColliders(bool enable)
{
    if (enable == m_EnableTreeColliders)
        return;
    m_EnableTreeColliders = enable;
    CreateShape(nullptr);
}

// The rotation is the identity whatever the transform says, in step with the tree actors, which
// are also placed by position alone.
void TerrainCollider::ComputeWorldPose(Vector3f& position, Quaternionf& rotation) const
{
    position = GetTransform().GetPosition();
    rotation = Quaternionf(0, 0, 0, 1);
}

void TerrainCollider::CreateShape(Rigidbody* ignore)
{
    // Comes first so that each early return below leaves the collider with no shape, no trees and
    // no link.
    RemoveShape();
    Nuvra::Object* data = Nuvra::Object::IDToPointer(m_TerrainData);
    ITerrainManager* terrains = GetITerrainManager();
    if (data == nullptr || terrains == nullptr || GetGameObjectPtr() == nullptr ||
        !GetGameObject().IsActiveInHierarchy() || !m_Enabled)
        return;
    // GetHeightfield receives this to fill in the scale that goes with the field.
    Vector3f scale(1, 1, 1);
    auto* field = static_cast<physkit::HeightField*>(terrains->GetHeightfield(data, scale));
    if (field == nullptr)
        return;
    physkit::Geometry geometry;
    geometry.type = physkit::GeometryType::kHeightField;
    geometry.heightField = field;
    // Kit heights are integer samples, and a sample of 32766 reaches the full scale.y. With
    // scale.y = 600 one sample step is about 0.0183.
    geometry.heightFieldScale = physkit::Vec3{scale.x, scale.y / 32766.0f, scale.z};
    CreateActorAndShape(geometry, ignore);
    if (m_Shape == nullptr)
        return;
    // Linked only once a shape exists, so a failed build is not followed by callbacks.
    terrains->LinkTerrainCollider(data, m_Link);
    if (m_EnableTreeColliders && IsWorldPlaying())
        CreateTreeColliders();
}

// Needs a live m_Shape, whose flags, contact offset and filters are copied to each tree shape, and
// an empty m_TreeActors, which RemoveShape provides.
void TerrainCollider::CreateTreeColliders()
{
    ITerrainManager* terrains = GetITerrainManager();
    physkit::Scene* scene = GetPhysicsScene();
    Nuvra::Object* data = Nuvra::Object::IDToPointer(m_TerrainData);
    if (terrains == nullptr || scene == nullptr || data == nullptr)
        return;
    std::vector<int32_t> prefabs;
    std::vector<TerrainTreeView> trees;
    terrains->GetTrees(data, prefabs, trees);
    std::vector<std::vector<TreeColliderRecord>> records(prefabs.size());
    bool any = false;
    // The |= does not short-circuit, so the records of every prefab are filled even after one has
    // been found usable.
    for (size_t p = 0; p < prefabs.size(); ++p)
        any |= RecordsOfPrefab(prefabs[p], records[p]) && !records[p].empty();
    if (!any || trees.empty())
        return;
    // The grid is e by e cells, with 0.015625 being 1/64. For 1000 trees, 1000/64 is 15.6, its
    // root 3.95, so e is 4 and the 16 cells hold about 62 trees each on average.
    const int e = int(std::ceil(std::sqrt(double(trees.size()) * 0.015625)));
    m_TreeActors.assign(size_t(e) * size_t(e), nullptr);
    const Vector3f size = terrains->GetHeightmapSize(data);
    // All tree actors share the terrain's position; what sets trees apart is the local pose of
    // their shapes.
    const physkit::Pose actorPose = ToKitPose(GetTransform().GetPosition(), Quaternionf(0, 0, 0, 1));
    physkit::Material* material = ChooseKitMaterial();
    if (material == nullptr)
        return;
    for (const TerrainTreeView& tree : trees)
    {
        if (tree.prototype < 0 || size_t(tree.prototype) >= records.size() || !FiniteTree(tree))
            continue;
        // Positions past the edges fall into the first or last cell.
        const int64_t cell = std::clamp<int64_t>(int64_t(std::clamp(e * tree.position.x, -1e9f, 1e9f)) +
                                                     int64_t(e) * int64_t(std::clamp(e * tree.position.z, -1e9f, 1e9f)),
                                                 0, int64_t(e) * e - 1);
        // With e = 4, a tree at x 0.3 and z 0.6 falls into column 1 and row 2, so slot 1 + 4 * 2 =
        // 9. The reference lets the actor created below land in its slot.
        physkit::Actor*& actor = m_TreeActors[size_t(cell)];
        if (actor == nullptr)
        {
            actor = scene->CreateActor(physkit::ActorType::kStatic, actorPose);
            if (actor == nullptr)
            {
                ReportEngineMessage("Could not create tree colliders. Maybe there are more trees than PhysX can handle?",
                                    0, "", 325, kLogError, GetInstanceID());
                // One failure drops all tree actors, so no partly planted terrain remains. The
                // height field shape stays.
                ReleaseTreeActors();
                return;
            }
            actor->userData = nullptr;
        }
        for (const TreeColliderRecord& record : records[size_t(tree.prototype)])
        {
            physkit::Pose pose = record.pose;
            // The tree's position is a fraction of the terrain size, and the prefab offset grows
            // with the tree. With size.x 500, position 0.5, width scale 2 and offset 1, x becomes
            // 250 + 2 = 252. The rotation stays the one recorded from the prefab.
            pose.p = physkit::Vec3{size.x * tree.position.x + tree.widthScale * record.pose.p.x,
                                   size.y * tree.position.y + tree.heightScale * record.pose.p.y,
                                   size.z * tree.position.z + tree.widthScale * record.pose.p.z};
            physkit::Shape* shape = actor->CreateShape(TreeGeometry(*record.collider, tree.widthScale, tree.heightScale),
                                                       *material, m_Shape->GetFlags());
            if (shape == nullptr)
            {
                ReportEngineMessage("Could not create tree colliders. Maybe there are more Trees than PhysX can handle?",
                                    0, "", 334, kLogError, 0);
                ReleaseTreeActors();
                return;
            }
            shape->SetLocalPose(pose);
            shape->SetFlags(m_Shape->GetFlags());
            shape->SetContactOffset(m_Shape->GetContactOffset());
            // Tree shapes name the terrain collider as their owner, not the prefab's collider.
            shape->userData = this;
            physkit::FilterData simulation = m_Shape->GetSimulationFilterData();
            // The low byte is replaced by the prefab collider's layer and the other bits stay the
            // terrain's: 0x1208 with layer 3 becomes 0x1203.
            simulation.word0 = (simulation.word0 & ~0xFFu) | (record.layer & 0xFFu);
            shape->SetSimulationFilterData(simulation);
            physkit::FilterData query = m_Shape->GetQueryFilterData();
            query.word0 = (query.word0 & ~0xFFu) | (record.layer & 0xFFu);
            shape->SetQueryFilterData(query);
        }
    }
}

// Without a scene there is nothing to release the actors from, so the pointers are just dropped.
void TerrainCollider::ReleaseTreeActors()
{
    physkit::Scene* scene = GetPhysicsScene();
    for (physkit::Actor* actor : m_TreeActors)
        if (actor != nullptr && scene != nullptr)
            scene->ReleaseActor(actor);
    m_TreeActors.clear();
}

void TerrainCollider::RemoveShape()
{
    Collider::RemoveShape();
    ReleaseTreeActors();
    m_Link.Unlink();
}

// For actors that are already gone: nothing is released here, unlike in RemoveShape, and the link
// to the terrain data is left as it is.
void TerrainCollider::ForgetShape()
{
    Collider::ForgetShape();
    m_TreeActors.clear();
}

void TerrainCollider::TransformChanged(int32_t mask)
{
    Collider::TransformChanged(mask);
    if (m_Shape != nullptr)
        PlaceStaticActor();
}

void TerrainCollider::PlaceStaticActor()
{
    // The base placement runs only when the height field sits on a static actor. A shape on
    // another kind of actor is not placed here, but the tree actors are static in any case and
    // move below.
    if (m_Shape != nullptr && m_Shape->GetActor() != nullptr && m_Shape->GetActor()->GetType() == physkit::ActorType::kStatic)
        Collider::PlaceStaticActor();
    // Must match the pose CreateTreeColliders gives new actors, or trees would shift against the
    // terrain after a move.
    const physkit::Pose pose = ToKitPose(GetTransform().GetPosition(), Quaternionf(0, 0, 0, 1));
    for (physkit::Actor* actor : m_TreeActors)
        if (actor != nullptr)
            actor->SetGlobalPose(pose, true);
}
