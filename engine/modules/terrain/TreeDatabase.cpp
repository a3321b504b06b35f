/*
 * Serializes a terrain's tree instances and prototypes, and derives from each prototype prefab the
 * record that the culling and billboard code reads. RefreshPrototypes rebuilds the records so that
 * record i describes prototype i, and TreePrototypeRecord::Set fills one from its prefab, as
 * either an LOD tree or a legacy mesh tree. A record owns the material copies it makes and
 * releases them when it is reset, moved over or destroyed. ValidateTrees checks instances against
 * the prototype list, not the records, so it does not depend on a refresh.
 */
#include "engine/modules/terrain/TreeDatabase.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainTransfer.h"

#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/Shader.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Nuvra
{
void TreeDatabase::Transfer(::Transfer& transfer)
{
    // A remapping pass concerns object references, and instances hold none, so the possibly long
    // array is skipped. For the same reason only the prefab reference of a prototype is visited
    // then.
    if (!transfer.IsRemapping())
        TerrainTransfer::StructArray(transfer, "m_TreeInstances", m_Instances, 0, [&](TreeInstance& tree) {
            TerrainTransfer::Struct(transfer, kTransferElementName, "TreeInstance", 0, [&] {
                // The field names are part of the stored format; renaming one would stop existing
                // data from matching it.
                TransferVector3f(transfer, "position", tree.position);
                TransferField(transfer, "widthScale", tree.widthScale);
                TransferField(transfer, "heightScale", tree.heightScale);
                TransferField(transfer, "rotation", tree.rotation);
                TerrainTransfer::ColorRGBA32Field(transfer, "color", tree.color);
                TerrainTransfer::ColorRGBA32Field(transfer, "lightmapColor", tree.lightmapColor);
                TransferField(transfer, "index", tree.index);
            });
        });
    TerrainTransfer::StructArray(transfer, "m_TreePrototypes", m_Prototypes, 0, [&](TreePrototype& prototype) {
        TerrainTransfer::Struct(transfer, kTransferElementName, "TreePrototype", 0, [&] {
            TransferPPtr(transfer, "prefab", "PPtr<GameObject>", prototype.prefab);
            if (!transfer.IsRemapping())
                TransferField(transfer, "bendFactor", prototype.bendFactor);
        });
    });
}

// Compacts the array in place and keeps the order of the survivors. With three prototypes, indices
// 0, 5, 2, 5 leave 0 and 2 and report prototype 5 once, because the set merges repeats. Removal
// shifts later instances, so instance indices taken earlier no longer fit.
void TreeDatabase::ValidateTrees()
{
    const int32_t count = int32_t(m_Prototypes.size());
    std::set<int32_t> removed;
    size_t kept = 0;
    for (size_t i = 0; i < m_Instances.size(); ++i)
    {
        TreeInstance tree = m_Instances[i];
        // NaN fails the comparison with itself and becomes 0; std::clamp alone would let it
        // through.
        auto clamp01 = [](float v) { return v == v ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
        tree.position = Vector3f(clamp01(tree.position.x), clamp01(tree.position.y), clamp01(tree.position.z));
        if (tree.index < 0 || tree.index >= count)
        {
            removed.insert(tree.index);
            continue;
        }
        // kept never passes i, so this write cannot overwrite an instance that is still to be
        // read.
        m_Instances[kept++] = tree;
    }
    m_Instances.resize(kept);
    for (int32_t index : removed)
        NUVRA_ERROR_OBJ(Format("Tree removed: invalid prototype %d", index).c_str(),
                        m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
}

void TreeDatabase::RefreshPrototypes()
{
    // Clearing first destroys the old records along with their material copies, and the resize
    // then starts from default ones.
    m_Records.clear();
    m_Records.resize(m_Prototypes.size());
    for (size_t i = 0; i < m_Prototypes.size(); ++i)
    {
        GameObject* prefab = m_Prototypes[i].prefab != 0 ? PPtr<GameObject>(m_Prototypes[i].prefab).Get() : nullptr;
        if (prefab != nullptr)
            m_Records[i].Set(*prefab, m_IgnorePrefabScale, m_Prototypes[i].bendFactor);
        else
            NUVRA_ERROR_OBJ("A tree couldn't be loaded because the prefab is missing.",
                            m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
    }
    // Users are told only after all records are rebuilt, so they do not read a half-filled list.
    if (m_Owner != nullptr)
        m_Owner->NotifyUsers(kTerrainFlushNow);
}

// Releases the materials but keeps the records with their bounds and sizes. The slots become null,
// so a later destructor does not destroy the same copies again.
void TreeDatabase::Cleanup()
{
    for (TreePrototypeRecord& record : m_Records)
        record.DestroyMaterials();
}

namespace
{
// The format must contain exactly one %s, which receives the prefab's name.
void TreeWarning(const char* format, const GameObject& prefab)
{
    ReportEngineMessage(Format(format, prefab.GetName()).c_str(), 0, "", __LINE__, kLogWarningWithFileLine,
                        prefab.GetInstanceID());
}

// Returns null for id 0, for an object that cannot be resolved and for one of another class. The
// class test is what justifies the static_cast, so classID has to name T or a class derived from
// it.
template <class T>
T* ResolveAs(int32_t id, int32_t classID)
{
    Object* object = id != 0 ? PPtr<Object>(id).Get() : nullptr;
    return object != nullptr && IsObjectDerivedFrom(object, classID) ? static_cast<T*>(object) : nullptr;
}

std::vector<int32_t> MaterialList(const Renderer& renderer)
{
    // A negative count is treated as zero, since converting it to size_t would ask for an enormous
    // list.
    std::vector<int32_t> list(size_t(std::max(renderer.GetMaterialCount(), 0)));
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = renderer.GetMaterial(int(i));
    return list;
}

// The box, in the group's local space, around the bounds of every renderer of every LOD.
bool LODGroupLocalBounds(const LODGroup& group, Vector3f& minimum, Vector3f& maximum)
{
    const Transform* transform = group.GetTransformPtr();
    if (transform == nullptr)
        return false;
    const Matrix4x4f toLocal = transform->GetWorldToLocalMatrix();
    bool any = false;
    for (const LOD& lod : group.GetLODs())
        for (int32_t id : lod.renderers)
        {
            auto* renderer = ResolveAs<Renderer>(id, Renderer::kClassID);
            if (renderer == nullptr)
                continue;
            AABB world;
            renderer->GetWorldAABB(world);
            // Transforming a world box gives a box around that box, so under rotation the result
            // can be larger than the geometry.
            const AABB local = TransformAABB(world, toLocal);
            const Vector3f lo = local.GetMin(), hi = local.GetMax();
            // The first renderer seeds the result; merging with the caller's values would pull
            // their zeros into the box. When no renderer resolves, the outputs keep the caller's
            // values.
            minimum = any ? Vector3f(std::min(minimum.x, lo.x), std::min(minimum.y, lo.y), std::min(minimum.z, lo.z)) : lo;
            maximum = any ? Vector3f(std::max(maximum.x, hi.x), std::max(maximum.y, hi.y), std::max(maximum.z, hi.z)) : hi;
            any = true;
        }
    return any;
}
} // namespace

TreePrototypeRecord::~TreePrototypeRecord()
{
    DestroyMaterials();
}

TreePrototypeRecord::TreePrototypeRecord(TreePrototypeRecord&& other) noexcept
{
    *this = std::move(other);
}

TreePrototypeRecord& TreePrototypeRecord::operator=(TreePrototypeRecord&& other) noexcept
{
    // Without this test a self-move would destroy the record's own materials.
    if (this == &other)
        return *this;
    // The materials held so far have to go before their pointers are overwritten, or nothing could
    // release them any more.
    DestroyMaterials();
    prefab = other.prefab;
    kind = other.kind;
    lodGroup = other.lodGroup;
    billboardRenderer = other.billboardRenderer;
    mesh = other.mesh;
    boundsCenter = other.boundsCenter;
    boundsExtents = other.boundsExtents;
    scale = other.scale;
    halfOverCutoff = std::move(other.halfOverCutoff);
    materials = std::move(other.materials);
    materialColors = std::move(other.materialColors);
    imposterMaterials = std::move(other.imposterMaterials);
    // Ownership has moved, so the source must end with no pointers; otherwise its destructor would
    // destroy the copies now held here.
    other.materials.clear();
    other.imposterMaterials.clear();
    height = other.height;
    top = other.top;
    billboardWidth = other.billboardWidth;
    aspect = other.aspect;
    bendFactor = other.bendFactor;
    return *this;
}

// Empties the slots without removing them, so the lists keep their lengths and the call can be
// repeated.
void TreePrototypeRecord::DestroyMaterials()
{
    for (Material*& material : imposterMaterials)
    {
        DestroySingleObject(material);
        material = nullptr;
    }
    for (Material*& material : materials)
    {
        DestroySingleObject(material);
        material = nullptr;
    }
}

bool TreePrototypeRecord::CheckMaterials(const std::vector<int32_t>& list, const GameObject& owner) const
{
    if (list.empty())
    {
        TreeWarning("The tree %s couldn't be instanced because it has no material.", owner);
        return false;
    }
    // One unresolved material rejects the whole prefab, so SetupMaterial later receives a material
    // for each slot.
    for (int32_t id : list)
        if (ResolveAs<Material>(id, Material::kClassID) == nullptr)
        {
            TreeWarning("The tree %s couldn't be instanced because one of the materials is missing.", owner);
            return false;
        }
    return true;
}

// Makes two copies of one prefab material: one for drawing the mesh and one switched to the
// billboard shader for the imposter, leaving the prefab's own material unchanged. The four lists
// must already have a slot k. False means that no billboard shader was found, but both copies are
// stored by then; a bad slot or a null material returns true and does nothing.
bool TreePrototypeRecord::SetupMaterial(int k, Material* material)
{
    if (k < 0 || size_t(k) >= materials.size() || material == nullptr)
        return true;
    static const int32_t color = ShaderPropertyName::NameToID("_Color");
    static const int32_t cutoff = ShaderPropertyName::NameToID("_Cutoff");
    static const int32_t halfOver = ShaderPropertyName::NameToID("_HalfOverCutoff");
    static const int32_t bend = ShaderPropertyName::NameToID("_TerrainEngineBendTree");
    materialColors[size_t(k)] = material->HasProperty(color) ? material->GetColor(color) : ColorRGBAf(1, 1, 1, 1);
    // A cutoff of 0.25 gives 2, which multiplied by the cutoff is always 0.5. A material without
    // the property gets 1, the value for a cutoff of 0.5.
    halfOverCutoff[size_t(k)] = material->HasProperty(cutoff) ? 0.5f / material->GetFloat(cutoff) : 1.0f;
    // Frees the copy from an earlier call for this slot before the pointer is replaced.
    DestroySingleObject(materials[size_t(k)]);
    materials[size_t(k)] = Material::CreateMaterialCopy(*material, kTerrainHideFlags);
    DestroySingleObject(imposterMaterials[size_t(k)]);
    Material* imposter = Material::CreateMaterialCopy(*material, kTerrainHideFlags);
    imposterMaterials[size_t(k)] = imposter;
    Shader* shader = imposter != nullptr ? imposter->GetShader() : nullptr;
    Shader* billboard = shader != nullptr ? shader->GetDependency("BillboardShader") : nullptr;
    // Also covers a failed copy, because a null imposter leaves shader and billboard null; the
    // lines below may therefore use imposter freely.
    if (billboard == nullptr)
        return false;
    imposter->SetShader(billboard);
    imposter->SetColor(color, materialColors[size_t(k)]);
    imposter->SetFloat(halfOver, halfOverCutoff[size_t(k)]);
    Matrix4x4f identity;
    identity.SetIdentity();
    // An identity matrix leaves whatever it multiplies unchanged, so the imposter starts with no
    // bend.
    imposter->SetMatrix(bend, identity);
    return true;
}

// Checks the prefab first and writes the fields afterwards, so each early return leaves a record
// with defaults and only the prefab id set. An LODGroup takes precedence over a mesh on the same
// object. The LOD path fills neither the materials, the billboard sizes nor the bend factor.
void TreePrototypeRecord::Set(GameObject& go, bool ignorePrefabScale, float bend)
{
    DestroyMaterials();
    *this = TreePrototypeRecord();
    prefab = go.GetInstanceID();
    auto* filter = static_cast<MeshFilter*>(go.QueryComponentDerivedFrom(MeshFilter::kClassID));
    auto* renderer = static_cast<Renderer*>(go.QueryComponentDerivedFrom(Renderer::kClassID));
    auto* group = static_cast<LODGroup*>(go.QueryComponentDerivedFrom(LODGroup::kClassID));
    if (group != nullptr)
    {
        int32_t billboard = 0;
        const std::vector<LOD>& lods = group->GetLODs();
        for (size_t l = 0; l < lods.size(); ++l)
            for (int32_t id : lods[l].renderers)
            {
                if (auto* meshRenderer = ResolveAs<Renderer>(id, MeshRenderer::kClassID))
                {
                    if (!CheckMaterials(MaterialList(*meshRenderer), go))
                        return;
                }
                else if (ResolveAs<Renderer>(id, BillboardRenderer::kClassID) != nullptr)
                {
                    // With three LODs only l = 2 passes, as 2 + 1 equals 3. A billboard in an
                    // earlier LOD rejects the prefab.
                    if (l + 1 != lods.size())
                    {
                        TreeWarning("The tree %s couldn't be instanced because billboard can only appear as the last LOD.",
                                    go);
                        return;
                    }
                    billboard = id;
                }
                else
                {
                    // A renderer reference that does not resolve ends up here too, since both
                    // lookups return null for it.
                    TreeWarning("The tree %s couldn't be instanced because one of its LODs contains renderer of type "
                                "other than MeshRenderer and BillboardRenderer.",
                                go);
                    return;
                }
            }
        kind = kTreeKindLOD;
        lodGroup = group->GetInstanceID();
        billboardRenderer = billboard;
        // These zeros remain when the group has no usable renderer, giving an empty box at the
        // origin.
        Vector3f minimum(0, 0, 0), maximum(0, 0, 0);
        LODGroupLocalBounds(*group, minimum, maximum);
        boundsCenter = (minimum + maximum) * 0.5f;
        boundsExtents = (maximum - minimum) * 0.5f;
    }
    else
    {
        Mesh* source = filter != nullptr ? ResolveAs<Mesh>(filter->GetSharedMeshID(), Mesh::kClassID) : nullptr;
        if (source == nullptr || renderer == nullptr)
        {
            TreeWarning("The tree %s couldn't be instanced because the prefab contains no valid mesh renderer.", go);
            return;
        }
        const std::vector<int32_t> list = MaterialList(*renderer);
        if (!CheckMaterials(list, go))
            return;
        kind = kTreeKindLegacy;
        mesh = source->GetInstanceID();
        const size_t n = list.size();
        // The four lists are sized together before the loop, because SetupMaterial writes to slot
        // k of each.
        halfOverCutoff.assign(n, 1.0f);
        materials.assign(n, nullptr);
        materialColors.assign(n, ColorRGBAf(1, 1, 1, 1));
        imposterMaterials.assign(n, nullptr);
        for (size_t k = 0; k < n; ++k)
            if (!SetupMaterial(int(k), ResolveAs<Material>(list[k], Material::kClassID)))
                TreeWarning("The tree %s must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting "
                            "will not work correctly.",
                            go);
        const AABB& b = source->GetBounds();
        const Vector3f c = b.m_Center, e = b.m_Extent;
        boundsCenter = c;
        boundsExtents = e;
        height = 2.0f * e.y;
        top = c.y + e.y;
        // Measures the farthest horizontal reach from the pivot, not from the box centre, so an
        // off-centre mesh gets a wider quad. A centre of (0.5, 4, 0) with extents (2, 5, 1.5)
        // reaches 2.5, giving a width of 4.75, a height of 10, a top of 9 and an aspect of 0.475.
        billboardWidth = 1.9f * std::max({std::fabs(c.x - e.x), std::fabs(c.x + e.x), std::fabs(c.z - e.z),
                                          std::fabs(c.z + e.z)});
        aspect = billboardWidth / height;
        bendFactor = bend;
    }
    const auto* transform = static_cast<const Transform*>(go.QueryComponentDerivedFrom(Transform::kClassID));
    const Vector3f s = ignorePrefabScale || transform == nullptr ? Vector3f(1, 1, 1) : transform->GetWorldScaleLossy();
    scale = s;
    // Both paths deliver bounds in local space, so the scale is applied here once and readers must
    // not apply it again. The height, top and billboard width stay unscaled, and the billboard
    // code multiplies them by scale itself.
    boundsCenter = Scale(boundsCenter, s);
    boundsExtents = Scale(boundsExtents, s);
}

// The position argument is used as it is, and the normalized one in the instance is not read.
// Width scales both x and z: a prefab scale of 2 with a widthScale of 0.5 gives 1.
Matrix4x4f TreePrototypeRecord::GetInstanceMatrix(const Vector3f& position, const TreeInstance& instance) const
{
    const Vector3f s(scale.x * instance.widthScale, scale.y * instance.heightScale, scale.z * instance.widthScale);
    const float r = instance.rotation;
    // Only LOD trees turn, about the y axis by an angle in radians; half the angle enters the
    // quaternion, so a rotation of pi gives (0, 1, 0, 0). Legacy trees keep the identity, in line
    // with the unrotated boxes used for culling.
    const Quaternionf rotation = kind == kTreeKindLOD ? Quaternionf(0, std::sin(r / 2), 0, std::cos(r / 2))
                                                      : Quaternionf(0, 0, 0, 1);
    Matrix4x4f m;
    m.SetTRS(position, rotation, s);
    return m;
}
} // namespace Nuvra
