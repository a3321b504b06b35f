/*
 * Makes and resets the pieces a streamed world cell is put together from (mesh objects, collision
 * boxes, placed effects) and passes the player's trigger crossings on to WorldCellMgr. Each Create
 * returns an inactive object that survives scene changes; Setup, SetMesh or Play then dresses a
 * piece for use, and Reset strips it again. The dressing steps write some state in one direction
 * only, such as the ground tag or shadows off, so a piece must pass through Reset between two
 * uses. The cell mesh also keeps the lists of the sub-meshes, boxes and effects that belong to it.
 */
#include "game/world/scene/WorldCellTemplates.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/events/GameEventHub.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/WorldCellMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::Vector3;

NuvraEngine::GameObject* WorldCellBox::Create()
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kObjectName));
    WorldCellBox* box = object->AddComponent<WorldCellBox>();
    box->boxCollider = object->AddComponent<NuvraEngine::BoxCollider>();
    NuvraEngine::Object::DontDestroyOnLoad(object);
    object->SetActive(false);
    return object;
}

// Takes world coordinates, unlike Setup, whose position is relative to the parent.
void WorldCellBox::SetPosition(float x, float y, float z)
{
    get_CachedTransform()->set_position(Vector3{x, y, z});
}

void WorldCellBox::Reset()
{
    NuvraEngine::Transform* transform = get_CachedTransform();
    transform->set_localPosition(Vector3{1, 1, 1});
    transform->set_localRotation(NuvraEngine::Quaternion::Euler(0, 0, 0));
    transform->set_localScale(Vector3{1, 1, 1});
    NuvraEngine::GameObject* object = get_CachedGameObject();
    // Undoes the tag and layer a ground box was given; Setup never writes them for other boxes.
    object->set_tag(System::String::NewUtf8(kMeshTag));
    object->set_layer(0);
}

void WorldCellBox::Setup(bool ground, float px, float py, float pz, float ex, float ey, float ez, float sx, float sy,
                         float sz)
{
    NuvraEngine::Transform* transform = get_CachedTransform();
    transform->set_localPosition(Vector3{px, py, pz});
    transform->set_localRotation(NuvraEngine::Quaternion::Euler(ex, ey, ez));
    transform->set_localScale(Vector3{sx, sy, sz});
    // A box that is not ground keeps the tag and layer it already has. Without a Reset in between,
    // a box last used as ground would still count as ground.
    if (!ground)
        return;
    NuvraEngine::GameObject* object = get_CachedGameObject();
    object->set_tag(System::String::NewUtf8(GameUtil::kGroundTag));
    object->set_layer(kGroundLayer);
}

void WorldCellBox::RegisterClass(Runtime::ClassBuilder<WorldCellBox>& builder)
{
    builder.Field("boxCollider", &WorldCellBox::boxCollider);
}

NuvraEngine::GameObject* WorldCellFx::Create()
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kObjectName));
    object->AddComponent<WorldCellFx>();
    NuvraEngine::Object::DontDestroyOnLoad(object);
    object->SetActive(false);
    return object;
}

// Reads the number after kFxPrefix, or gives -1 for a null name, another prefix, no digits, or any
// character that is not a digit. The digits "12" give 1, then 1 * 10 + 2 = 12; leading zeros are
// accepted.
int32_t WorldCellFx::ParseEffectId(System::String* name)
{
    if (name == nullptr)
        return -1;
    const std::string text = System::String::ToUtf8(name);
    const std::string prefix = kFxPrefix;
    if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0)
        return -1;
    int32_t value = 0;
    for (size_t i = prefix.size(); i < text.size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value is at most 65535 before the next step and cannot
        // overflow an int32_t, however long the name. It also makes the cast to uint16_t in Play
        // lossless: "70000" is refused at its last digit.
        if (value > 0xFFFF)
            return -1;
    }
    return value;
}

void WorldCellFx::ResetTransform()
{
    NuvraEngine::Transform* transform = get_CachedTransform();
    transform->set_localPosition(Vector3{0, 0, 0});
    transform->set_localRotation(NuvraEngine::Quaternion::Euler(0, 0, 0));
    transform->set_localScale(Vector3{1, 1, 1});
}

// Returns false when the name holds no usable id or no effect was started. The handle is
// overwritten without stopping the effect it held, so a piece that is still playing needs Reset
// first.
bool WorldCellFx::Play(System::String* name, float px, float py, float pz, float ex, float ey, float ez, float sx, float sy,
                       float sz)
{
    // The placement is handed to SceneFx as arguments, so the piece's own transform must be
    // neutral or an earlier offset would remain on it.
    ResetTransform();
    const int32_t id = ParseEffectId(name);
    if (id < 0)
        return false;
    effect = SceneFx::PlayEffectPlaced(kEffectKind, static_cast<uint16_t>(id), true, get_CachedTransform(), true,
                                       Vector3{px, py, pz}, Vector3{ex, ey, ez}, Vector3{sx, sy, sz});
    return effect != nullptr;
}

void WorldCellFx::Reset()
{
    // Clearing the handle after the stop makes a second Reset harmless: the same effect is not
    // stopped twice.
    if (effect != nullptr)
    {
        SceneFx::StopEffect(effect);
        effect = nullptr;
    }
    ResetTransform();
}

void WorldCellFx::RegisterClass(Runtime::ClassBuilder<WorldCellFx>& builder)
{
    builder.Field("effect", &WorldCellFx::effect);
}

NuvraEngine::GameObject* WorldCellMesh::Create()
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kObjectName));
    WorldCellMesh* cell = object->AddComponent<WorldCellMesh>();
    cell->meshFilter = object->AddComponent<NuvraEngine::MeshFilter>();
    cell->meshRenderer = object->AddComponent<NuvraEngine::MeshRenderer>();
    NuvraEngine::Object::DontDestroyOnLoad(object);
    object->SetActive(false);
    return object;
}

void WorldCellMesh::FindParts()
{
    // A pooled copy's references are not carried over by the clone: they are found again.
    if (!NuvraEngine::Object::op_Implicit(meshFilter))
        meshFilter = get_CachedGameObject()->GetComponent<NuvraEngine::MeshFilter>();
    if (!NuvraEngine::Object::op_Implicit(meshRenderer))
        meshRenderer = get_CachedGameObject()->GetComponent<NuvraEngine::MeshRenderer>();
}

// noShadow can only switch shadow casting off; passing false leaves the renderer as it is, and
// Reset is what turns shadows on again.
void WorldCellMesh::SetMesh(NuvraEngine::Mesh* mesh, NuvraEngine::Material* material, bool noShadow)
{
    FindParts();
    meshFilter->set_sharedMesh(mesh);
    meshRenderer->set_sharedMaterial(material);
    if (noShadow)
        meshRenderer->set_shadowCastingMode(NuvraEngine::Rendering::ShadowCastingMode::Off);
}

// Returns the cell to a bare state by removing what WorldCellTrigger::Setup added and dropping the
// mesh, material and overlay references.
void WorldCellMesh::Reset()
{
    NuvraEngine::GameObject* object = get_CachedGameObject();
    if (auto* box = object->GetComponent<NuvraEngine::BoxCollider>(); NuvraEngine::Object::op_Implicit(box))
        NuvraEngine::Object::Destroy(box);
    if (auto* trigger = object->GetComponent<WorldCellTrigger>(); NuvraEngine::Object::op_Implicit(trigger))
        NuvraEngine::Object::Destroy(trigger);
    object->set_tag(System::String::NewUtf8(WorldCellBox::kMeshTag));
    FindParts();
    meshFilter->set_sharedMesh(nullptr);
    meshRenderer->set_sharedMaterial(nullptr);
    meshRenderer->set_shadowCastingMode(NuvraEngine::Rendering::ShadowCastingMode::On);
    overlay = nullptr;
    // Only the references are dropped here. The pieces in the three lists are neither reset nor
    // released, so the caller must deal with them before this point or lose track of them.
    GetSubObjects()->Clear();
    GetProps()->Clear();
    GetEffects()->Clear();
    get_CachedTransform()->set_position(Vector3{0, 0, 0});
}

// The list is made on first use, so callers never get null, and Reset also works on a cell that
// never had sub-objects. GetProps and GetEffects follow the same pattern.
System::Collections::Generic::List<WorldCellMesh*>* WorldCellMesh::GetSubObjects()
{
    if (subObjects == nullptr)
        subObjects = Runtime::New<System::Collections::Generic::List<WorldCellMesh*>>();
    return subObjects;
}

System::Collections::Generic::List<WorldCellBox*>* WorldCellMesh::GetProps()
{
    if (props == nullptr)
        props = Runtime::New<System::Collections::Generic::List<WorldCellBox*>>();
    return props;
}

System::Collections::Generic::List<WorldCellFx*>* WorldCellMesh::GetEffects()
{
    if (effects == nullptr)
        effects = Runtime::New<System::Collections::Generic::List<WorldCellFx*>>();
    return effects;
}

void WorldCellMesh::RegisterClass(Runtime::ClassBuilder<WorldCellMesh>& builder)
{
    builder.Field("meshFilter", &WorldCellMesh::meshFilter);
    builder.Field("meshRenderer", &WorldCellMesh::meshRenderer);
    builder.Field("overlay", &WorldCellMesh::overlay);
    builder.Field("subObjects", &WorldCellMesh::subObjects);
    builder.Field("props", &WorldCellMesh::props);
    builder.Field("effects", &WorldCellMesh::effects);
}

// Each call adds another collider, so call it once per use of a cell; WorldCellMesh::Reset takes
// the collider and the trigger off again. cellId is not set here and must hold the cell's key
// before the player can touch the box.
void WorldCellTrigger::Setup()
{
    NuvraEngine::GameObject* object = get_CachedGameObject();
    object->set_tag(System::String::NewUtf8(GameUtil::kGroundTag));
    auto* box = object->AddComponent<NuvraEngine::BoxCollider>();
    box->set_center(Vector3{0, 0, 0});
    // The box reaches half of kCellSize to each side of the object, so on an unscaled object at
    // the cell's centre it covers the cell's footprint exactly and meets its neighbours' boxes at
    // the edges.
    box->set_size(Vector3{kCellSize, kCellSize, kCellSize});
    box->set_isTrigger(true);
}

bool WorldCellTrigger::IsPlayerCollider(NuvraEngine::Collider* other)
{
    // The object test comes first, so CompareTag is not called on a missing collider. Colliders
    // with other tags are ignored, which keeps other moving objects from shifting the current
    // cell.
    return NuvraEngine::Object::op_Implicit(other) && other->CompareTag(System::String::NewUtf8(kPlayerColliderTag));
}

void WorldCellTrigger::OnTriggerEnter(NuvraEngine::Collider* other)
{
    if (IsPlayerCollider(other))
        WorldCellMgr::get_Instance()->EnterCell(cellId);
}

void WorldCellTrigger::OnTriggerExit(NuvraEngine::Collider* other)
{
    // Only the key is passed on; the manager compares it with its current and previous cells to
    // decide what to release.
    if (IsPlayerCollider(other))
        WorldCellMgr::get_Instance()->LeaveCell(cellId);
}

void WorldCellTrigger::RegisterClass(Runtime::ClassBuilder<WorldCellTrigger>& builder)
{
    builder.Field("cellId", &WorldCellTrigger::cellId);
    // The handlers are registered under these strings, and nothing in this code calls them
    // directly, so a renamed method must keep its registered name.
    builder.Method<&WorldCellTrigger::OnTriggerEnter>("OnTriggerEnter");
    builder.Method<&WorldCellTrigger::OnTriggerExit>("OnTriggerExit");
}

// The first call makes the pool and every later call returns the same one, so all users share its
// capacity and limit.
ObjectPool<PlayerMovedRecord>& SharedRecordPool::Get()
{
    // Never destroyed: records may come back while the process ends.
    static auto* pool = new ObjectPool<PlayerMovedRecord>(kCapacity, kLimit, nullptr, nullptr);
    return *pool;
}
