/*
 * Ties a terrain component to its data, its surface materials and a set of renderers for each
 * camera that draws it. Registration with the manager creates the materials and enters the game
 * object as a user of the terrain data; removal undoes both. Renderer sets are built the first
 * time a camera asks for one, receive later lightmap changes directly, and are thrown away when
 * the data changes or they go unused. Loading reads the plain fields first and then sends the two
 * references through their setters, so that users, materials and renderers follow the change.
 */
#include "engine/modules/terrain/Terrain.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/terrain/DetailRenderer.h"
#include "engine/modules/terrain/SplatMaterials.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/modules/terrain/TerrainRenderer.h"
#include "engine/modules/terrain/TerrainTransfer.h"
#include "engine/modules/terrain/TreeRenderer.h"

namespace Nuvra
{
namespace
{
constexpr uint32_t kLightmapMetaFlags = 0x800001;

// SplatMaterials keeps a pointer to the chosen table and compares it by address, so these tables
// need static lifetime and a fixed identity.
const char* const kStandardShaders[3] = {"Nature/Terrain/Standard", "Hidden/TerrainEngine/Splatmap/Standard-AddPass",
                                         "Diffuse"};
const char* const kDiffuseShaders[3] = {"Nature/Terrain/Diffuse", "Hidden/TerrainEngine/Splatmap/Diffuse-AddPass",
                                        "Diffuse"};
const char* const kSpecularShaders[3] = {"Nature/Terrain/Specular", "Hidden/TerrainEngine/Splatmap/Specular-AddPass",
                                         "Hidden/TerrainEngine/Splatmap/Specular-Base"};

uint32_t CurrentFrame()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? uint32_t(time->GetFrameCount()) : 0u;
}
} // namespace

// Types 1 and 3 both reach the default. For type 3 the template's shader takes the first-pass
// place, and the diffuse names fill in for an add-pass or base-map shader it does not supply.
const char* const* TerrainShaderNames(int32_t materialType)
{
    switch (materialType)
    {
    case 0:
        return kStandardShaders;
    case 2:
        return kSpecularShaders;
    default:
        return kDiffuseShaders;
    }
}

// Defaulted here, where the renderer headers are included, because destroying a unique_ptr needs
// the complete type it points to.
TerrainRendererSet::TerrainRendererSet() = default;
TerrainRendererSet::TerrainRendererSet(TerrainRendererSet&&) noexcept = default;
TerrainRendererSet& TerrainRendererSet::operator=(TerrainRendererSet&&) noexcept = default;
TerrainRendererSet::~TerrainRendererSet() = default;

Terrain::Terrain(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    // Reset ends in DestroyQuadMesh, which reads m_QuadMesh, so that pointer has to be initialised
    // before this body runs.
    Reset();
}

Terrain::~Terrain()
{
    DestroyQuadMesh();
}

// Restores the settings but leaves the terrain data and material template references as they are.
void Terrain::Reset()
{
    Behaviour::Reset();
    m_TreeDistance = 5000;
    m_TreeBillboardDistance = 50;
    m_TreeCrossFadeLength = 5;
    m_TreeMaximumFullLODCount = 50;
    m_DetailObjectDistance = 80;
    m_DetailObjectDensity = 1;
    m_HeightmapPixelError = 5;
    m_SplatMapDistance = 1000;
    m_HeightmapMaximumLOD = 0;
    m_CastShadows = true;
    m_DrawHeightmap = true;
    m_DrawTreesAndFoliage = true;
    m_ReflectionProbeUsage = 1;
    m_MaterialType = 0;
    m_LegacySpecular = ColorRGBA32(127, 127, 127, 255);
    m_LegacyShininess = 0.078125f;
    // 65535 is the stored form of "no lightmap", the same value SetLightmapIndex uses for -1.
    m_LightmapIndex = 65535;
    m_LightmapIndexDynamic = 65535;
    // The first two components are the scale and the last two the offset, so (1, 1, 0, 0) leaves
    // the coordinates unchanged.
    m_LightmapTilingOffset = Vector4f(1, 1, 0, 0);
    m_LightmapTilingOffsetDynamic = Vector4f(1, 1, 0, 0);
    m_BakeLightProbesForTrees = true;
    m_DynamicUVST = Vector4f(1, 1, 0, 0);
    m_ChunkDynamicUVST = Vector4f(1, 1, 0, 0);
    DestroyQuadMesh();
}

void Terrain::CleanupBeforeDestroy()
{
    DestroyQuadMesh();
    Behaviour::CleanupBeforeDestroy();
}

// Clearing the pointer lets this run repeatedly: Reset, CleanupBeforeDestroy and the destructor
// all call it, and GetQuadMesh can build a new mesh afterwards.
void Terrain::DestroyQuadMesh()
{
    if (m_QuadMesh != nullptr)
    {
        DestroySingleObject(m_QuadMesh);
        m_QuadMesh = nullptr;
    }
}

void Terrain::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    transfer.SetVersion(kTransferVersion);
    // The reference is read into a local, because SetTerrainData compares it with the member.
    // Reading straight into m_TerrainData would make the setter see no change and skip the user
    // lists, materials and renderers.
    int32_t terrainData = m_TerrainData;
    if (transfer.IsRemapping())
    {
        // The remapper is told the references; the terrain keeps its own.
        int32_t materialTemplate = m_MaterialTemplate;
        TransferPPtr(transfer, "m_TerrainData", "PPtr<TerrainData>", terrainData);
        TransferPPtr(transfer, "m_MaterialTemplate", "PPtr<Material>", materialTemplate);
        return;
    }
    const bool reading = transfer.IsReading();
    // A safe read that lacks a reference leaves it alone; every other read applies it.
    constexpr int32_t kAbsent = INT32_MIN;
    // The marker survives the transfer only if no value was read, which keeps "not in the data"
    // apart from 0, a real null reference that has to be applied.
    if (reading)
        terrainData = kAbsent;
    TransferPPtr(transfer, "m_TerrainData", "PPtr<TerrainData>", terrainData);
    TransferField(transfer, "m_TreeDistance", m_TreeDistance);
    TransferField(transfer, "m_TreeBillboardDistance", m_TreeBillboardDistance);
    TransferField(transfer, "m_TreeCrossFadeLength", m_TreeCrossFadeLength);
    TransferField(transfer, "m_TreeMaximumFullLODCount", m_TreeMaximumFullLODCount);
    TransferField(transfer, "m_DetailObjectDistance", m_DetailObjectDistance);
    TransferField(transfer, "m_DetailObjectDensity", m_DetailObjectDensity);
    TransferField(transfer, "m_HeightmapPixelError", m_HeightmapPixelError);
    TransferField(transfer, "m_SplatMapDistance", m_SplatMapDistance);
    TransferField(transfer, "m_HeightmapMaximumLOD", m_HeightmapMaximumLOD);
    TransferField(transfer, "m_CastShadows", m_CastShadows);
    TransferField(transfer, "m_DrawHeightmap", m_DrawHeightmap);
    TransferField(transfer, "m_DrawTreesAndFoliage", m_DrawTreesAndFoliage);
    // The three flags above take a byte each, so the stream is realigned before the next field.
    transfer.Align();
    TransferField(transfer, "m_ReflectionProbeUsage", m_ReflectionProbeUsage);
    TransferField(transfer, "m_MaterialType", m_MaterialType);
    TerrainTransfer::ColorRGBA32Field(transfer, "m_LegacySpecular", m_LegacySpecular);
    TransferField(transfer, "m_LegacyShininess", m_LegacyShininess);
    int32_t materialTemplate = reading ? kAbsent : m_MaterialTemplate;
    TransferPPtr(transfer, "m_MaterialTemplate", "PPtr<Material>", materialTemplate);
    // Data up to version 2 has its type derived from the template: a non-null reference gives 3,
    // the template type, and a null or absent one gives 1, the diffuse shaders. This must come
    // before SetMaterialTemplate below, which picks shaders by m_MaterialType.
    if (reading && transfer.IsStoredVersionAtMost(2))
        m_MaterialType = materialTemplate != kAbsent && materialTemplate != 0 ? 3 : 1;
    TransferField(transfer, "m_LightmapIndex", m_LightmapIndex, kLightmapMetaFlags);
    TransferField(transfer, "m_LightmapIndexDynamic", m_LightmapIndexDynamic, kLightmapMetaFlags);
    TransferVector4f(transfer, "m_LightmapTilingOffset", m_LightmapTilingOffset, kLightmapMetaFlags);
    TransferVector4f(transfer, "m_LightmapTilingOffsetDynamic", m_LightmapTilingOffsetDynamic, kLightmapMetaFlags);
    TransferField(transfer, "m_BakeLightProbesForTrees", m_BakeLightProbesForTrees);
    transfer.Align();
    TransferVector4f(transfer, "m_DynamicUVST", m_DynamicUVST, kLightmapMetaFlags);
    TransferVector4f(transfer, "m_ChunkDynamicUVST", m_ChunkDynamicUVST, kLightmapMetaFlags);
    // The references are applied last, when the settings that the setters depend on have been
    // read.
    if (reading)
    {
        if (terrainData != kAbsent)
            SetTerrainData(terrainData);
        if (materialTemplate != kAbsent)
            SetMaterialTemplate(materialTemplate);
    }
}

TerrainData* Terrain::GetTerrainData() const
{
    return m_TerrainData != 0 ? PPtr<TerrainData>(m_TerrainData).Get()
                              : nullptr;
}

// A template may stay stored while another type is selected; it has an effect only for type 3, and
// 0 means none.
int32_t Terrain::TemplateForType() const
{
    return m_MaterialType == 3 ? m_MaterialTemplate : 0;
}

// The flag is set even when there is no manager, since SetTerrainData uses it to decide whether
// the user lists and materials need updating. The materials are built from the fields as they are
// now.
void Terrain::AddToManager()
{
    if (TerrainManager* manager = GetTerrainManager())
        manager->AddTerrain(*this);
    m_Registered = true;
    m_SplatMaterials = std::make_unique<SplatMaterials>(m_TerrainData, TemplateForType(),
                                                        TerrainShaderNames(m_MaterialType), m_LegacySpecular,
                                                        m_LegacyShininess);
    if (TerrainData* data = GetTerrainData())
        data->AddUser(GetGameObject());
}

void Terrain::RemoveFromManager()
{
    if (TerrainManager* manager = GetTerrainManager())
        manager->RemoveTerrain(*this);
    m_Registered = false;
    // The user is removed from the data that m_TerrainData names now. This matches the earlier
    // AddUser because SetTerrainData moves the registration whenever the reference changes.
    if (TerrainData* data = GetTerrainData())
        data->RemoveUser(GetGameObject());
    m_SplatMaterials.reset();
    FlushRenderers();
}

void Terrain::SetTerrainData(int32_t terrainDataID)
{
    if (terrainDataID == m_TerrainData)
        return;
    // While unregistered only the ID is stored, and AddToManager adds the user later. While
    // registered the old data is released first, because GetTerrainData resolves m_TerrainData,
    // which still holds the old ID until the assignment below.
    if (m_Registered)
    {
        if (TerrainData* old = GetTerrainData())
            old->RemoveUser(GetGameObject());
        if (auto* next = PPtr<TerrainData>(terrainDataID).Get())
            next->AddUser(GetGameObject());
        if (m_SplatMaterials != nullptr)
            m_SplatMaterials->SetTerrainData(terrainDataID);
    }
    m_TerrainData = terrainDataID;
    // The existing sets were built from the old data's heightmap, trees and details, so they
    // cannot be reused.
    FlushRenderers();
}

void Terrain::SetMaterialTemplate(int32_t materialID)
{
    if (materialID == m_MaterialTemplate)
        return;
    m_MaterialTemplate = materialID;
    // For a type other than 3 this passes template 0 and the same name table, which SplatMaterials
    // recognises as no change, so its materials are not rebuilt.
    if (m_SplatMaterials != nullptr)
        m_SplatMaterials->SetMaterialTemplate(TemplateForType(), TerrainShaderNames(m_MaterialType));
}

Vector3f Terrain::GetPosition() const
{
    const Transform* transform = GetTransformPtr();
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

AABB Terrain::GetWorldBounds() const
{
    AABB bounds;
    if (const TerrainData* data = GetTerrainData())
        bounds = data->GetHeightmap().TerrainBounds();
    // Only the position is applied; the transform's rotation and scale do not affect the bounds.
    // Without terrain data the result is a default box moved to that position.
    bounds.m_Center = bounds.m_Center + GetPosition();
    return bounds;
}

// Finds the camera's renderer set, or builds it if `create` is true and the heightmap is valid.
// The result points into m_RendererSets, so a later call that adds a set, a flush or a garbage
// collection can invalidate it.
TerrainRendererSet* Terrain::GetRendererSet(Camera& camera, bool create)
{
    const GameObject* gameObject = GetGameObjectPtr();
    const uint32_t layer = gameObject != nullptr ? gameObject->GetLayer() : 0;
    // Layer 5 tests mask bit 1 << 5 = 32. A camera that does not see the layer gets null even if
    // it has a set, whose last-used frame then stays as it was and lets it expire.
    if ((camera.GetCullingMask() & (1u << (layer & 31))) == 0)
        return nullptr;
    const uint32_t frame = CurrentFrame();
    // Both address and ID must match, because a new camera can be allocated at the address of a
    // destroyed one.
    for (TerrainRendererSet& set : m_RendererSets)
        if (set.camera == &camera && set.cameraID == camera.GetInstanceID())
        {
            set.lastUsedFrame = frame;
            return &set;
        }
    TerrainData* data = GetTerrainData();
    if (!create || data == nullptr || !data->GetHeightmap().IsValid())
        return nullptr;
    TerrainRendererSet set;
    set.camera = &camera;
    set.cameraID = camera.GetInstanceID();
    set.terrainRenderer = std::make_unique<TerrainRenderer>(*data, GetPosition());
    // A new set starts from the current lightmap state; later changes reach it through the
    // setters, which loop over the existing sets.
    set.terrainRenderer->SetLightmapIndices(GetPackedLightmapIndices());
    set.terrainRenderer->SetLightmapScaleOffset(GetLightmapScaleOffset(0), 0);
    set.terrainRenderer->SetLightmapScaleOffset(GetLightmapScaleOffset(1), 1);
    set.treeRenderer =
        std::make_unique<TreeRenderer>(&data->GetTreeDatabase(), GetPosition(), data->GetHeightmap().GetTerrainSize());
    set.detailRenderer = std::make_unique<DetailRenderer>(*data, GetPosition());
    for (int which = 0; which < 2; ++which)
    {
        set.detailRenderer->SetLightmapIndex(which == 0 ? m_LightmapIndex : m_LightmapIndexDynamic, which);
        set.detailRenderer->SetLightmapScaleOffset(GetLightmapScaleOffset(which), which);
    }
    set.lastUsedFrame = frame;
    m_RendererSets.push_back(std::move(set));
    return &m_RendererSets.back();
}

void Terrain::FlushRenderers()
{
    // clear() destroys the renderers but keeps the vector's capacity; shrink_to_fit asks for that
    // memory back too.
    m_RendererSets.clear();
    m_RendererSets.shrink_to_fit();
}

// Compacts the vector in place and keeps its order. With sets A, B, C and B expired, C moves to
// index 1 and resize(2) drops the emptied tail.
void Terrain::CollectGarbageRenderers()
{
    const uint32_t frame = CurrentFrame();
    size_t kept = 0;
    for (size_t i = 0; i < m_RendererSets.size(); ++i)
    {
        TerrainRendererSet& set = m_RendererSets[i];
        // A camera that went away leaves its ID unresolved.
        const bool cameraGone = PPtr<Camera>(set.cameraID).Get() != set.camera;
        // A set last used exactly 100 frames ago stays and one of 101 goes. The unsigned
        // subtraction still gives the right age if the frame counter has wrapped.
        if (cameraGone || frame - set.lastUsedFrame > 100)
            continue;
        if (kept != i)
            m_RendererSets[kept] = std::move(set);
        ++kept;
    }
    m_RendererSets.resize(kept);
}

void Terrain::ApplyPendingChanges()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr || !data->GetHeightmap().IsValid())
        FlushRenderers();
    // Runs even when there is no valid data, so the materials can let go of textures from data
    // that has disappeared.
    if (m_SplatMaterials != nullptr)
        m_SplatMaterials->Update();
}

void Terrain::OnTerrainChanged(int32_t flags)
{
    if ((flags & kTerrainFlushNow) != 0)
        FlushRenderers();
}

// Stores one 16-bit index and leaves the other alone. From packed 0xFFFFFFFF, value 3 with `which`
// 1 gives 0x0003FFFF.
void Terrain::SetLightmapIndex(int32_t value, int which)
{
    uint16_t stored;
    // -1 is the accepted way to say "none". Other negative values turn into large unsigned
    // numbers, so they fail the range test below just like 65536 and are reported and stored as
    // 65535.
    if (value == -1)
        stored = 65535;
    else if (uint32_t(value) < 65536u)
        stored = uint16_t(value);
    else
    {
        NUVRA_ERROR_MSG(Format("Lightmap index must be less than %d", 65535).c_str());
        stored = 65535;
    }
    uint32_t packed = GetPackedLightmapIndices();
    if (which == 0)
        packed = (packed & 0xFFFF0000u) | stored;
    else
        packed = (packed & 0x0000FFFFu) | uint32_t(stored) << 16;
    SetPackedLightmapIndices(packed);
}

// The low half is the first index and the high half the dynamic one. Equal values return early, so
// the renderers are touched only on a real change.
void Terrain::SetPackedLightmapIndices(uint32_t packed)
{
    if (packed == GetPackedLightmapIndices())
        return;
    m_LightmapIndex = uint16_t(packed);
    m_LightmapIndexDynamic = uint16_t(packed >> 16);
    for (TerrainRendererSet& set : m_RendererSets)
    {
        set.terrainRenderer->SetLightmapIndices(packed);
        if (set.detailRenderer)
        {
            set.detailRenderer->SetLightmapIndex(m_LightmapIndex, 0);
            set.detailRenderer->SetLightmapIndex(m_LightmapIndexDynamic, 1);
        }
    }
}

void Terrain::SetLightmapScaleOffset(const Vector4f& scaleOffset, int which)
{
    Vector4f& stored = which == 0 ? m_LightmapTilingOffset : m_LightmapTilingOffsetDynamic;
    if (stored.x == scaleOffset.x && stored.y == scaleOffset.y && stored.z == scaleOffset.z && stored.w == scaleOffset.w)
        return;
    stored = scaleOffset;
    // The renderers get the combined value, not the raw argument: for the dynamic lightmap it also
    // includes m_DynamicUVST.
    const Vector4f used = GetLightmapScaleOffset(which);
    for (TerrainRendererSet& set : m_RendererSets)
    {
        set.terrainRenderer->SetLightmapScaleOffset(used, which);
        if (set.detailRenderer)
            set.detailRenderer->SetLightmapScaleOffset(used, which);
    }
}

// The dynamic result chains two transforms, m_DynamicUVST first and the tiling second: t * (uv *
// u.scale + u.offset) + t.offset. With t scale 0.5 and offset 0.25, and u scale 0.5 and offset
// 0.5, the scale is 0.25 and the offset 0.25 + 0.5 * 0.5 = 0.5.
Vector4f Terrain::GetLightmapScaleOffset(int which) const
{
    if (which == 0)
        return m_LightmapTilingOffset;
    const Vector4f& t = m_LightmapTilingOffsetDynamic;
    const Vector4f& u = m_DynamicUVST;
    return Vector4f(t.x * u.x, t.y * u.y, t.z + t.x * u.z, t.w + t.y * u.w);
}

// Built on first use and then cached. The terrain owns the mesh, so callers must not destroy it or
// keep the pointer past a Reset. Returns null if the mesh cannot be produced, and the next call
// tries again.
Mesh* Terrain::GetQuadMesh()
{
    if (m_QuadMesh != nullptr)
        return m_QuadMesh;
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemTerrain, kCreateObjectDefault));
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->OnAfterLoad(4);
    mesh->SetHideFlags(kTerrainHideFlags);
    const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 1)};
    const Vector2f uvs[4] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1), Vector2f(1, 1)};
    // The two triangles share the edge between vertices 1 and 2 and wind the same way, so both
    // face the same side.
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    mesh->SetVertices(positions, 4);
    // The quad is its own lightmap layout: the baked and realtime lightmap coordinates are its UVs.
    for (int channel = 0; channel < 3; ++channel)
        mesh->SetUv(channel, uvs, 4);
    mesh->SetSubMeshCount(1, false);
    mesh->SetSubMeshIndices16(indices, 6, 0, 0);
    m_QuadMesh = mesh;
    return mesh;
}

void Terrain::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "Terrain",
                          int32_t(sizeof(Terrain)), &ProduceObjectOfClass<Terrain>, false);
}
} // namespace Nuvra
