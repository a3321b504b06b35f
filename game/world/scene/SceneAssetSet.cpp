/*
 * Loads the terrain and part assets a map row names and builds the materials that draw them. The
 * row's set number and variant are compared with the stored key to decide what is released and
 * what is loaded again. The load methods read that key but never write it, so the caller sets it
 * after loading; set earlier, it would make LoadTerrain return at once and keep the old set's
 * parts. Materials are copies of templates owned here, while terrain and parts are only
 * referenced.
 */
#include "game/world/scene/SceneAssetSet.h"

#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/data/DataMgr.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/tables/MapRow.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

using PartTable = System::Collections::Generic::Dictionary<uint8_t, SceneDataAsset*>;
using MaterialTable = System::Collections::Generic::Dictionary<uint8_t, NuvraEngine::Material*>;

namespace
{
constexpr int32_t kPartTemplate = 0;
constexpr int32_t kOverlayTemplate = 4;
constexpr int32_t kPartRenderQueue = 2450;
constexpr float kSplatScale = 5.0f;

// A null array counts as empty, which lets the loops and minimums below go without null checks.
int32_t LengthOf(const System::Array* array)
{
    return array == nullptr ? 0 : array->GetLength();
}

int32_t Id(const char* name)
{
    return NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(name));
}

// The template kind of a terrain with n splats; -1: none.
int32_t TerrainTemplateKind(int32_t n)
{
    // Zero splats, or five and more, give -1, and BuildMaterials then makes no terrain material.
    return n == 1 || n == 2 ? 1 : n == 3 ? 2 : n == 4 ? 3 : -1;
}
} // namespace

int32_t SceneDataAsset::GetPropCount() const
{
    // The shortest array decides, and a trailing incomplete triple is cut by the integer division:
    // 10 colliders with 29 positions, 30 angles and 30 scales give 9 props.
    return std::min({LengthOf(propColliders), LengthOf(propPositions) / 3, LengthOf(propEulers) / 3,
                     LengthOf(propScales) / 3});
}

int32_t SceneDataAsset::GetEffectCount() const
{
    return std::min({LengthOf(effectNames), LengthOf(effectPositions) / 3, LengthOf(effectEulers) / 3,
                     LengthOf(effectScales) / 3});
}

System::String* SceneAssetSet::TerrainPath(uint8_t setId, uint8_t variant)
{
    // The bytes are written as decimal numbers: set 3 with variant 1 gives World/Terrain_3_1.
    return System::String::NewUtf8(("World/Terrain_" + std::to_string(setId) + "_" + std::to_string(variant)).c_str());
}

System::String* SceneAssetSet::CellPartPath(uint8_t setId, uint8_t partKey)
{
    return System::String::NewUtf8(("World/Cells_" + std::to_string(setId) + "_" + std::to_string(partKey)).c_str());
}

System::String* SceneAssetSet::TemplatesPath()
{
    return System::String::NewUtf8("World/MaterialTemplates");
}

NuvraEngine::Material* MaterialTemplateAsset::GetTemplate(int32_t kind) const
{
    if (templates == nullptr || kind < 0 || kind >= templates->GetLength())
        return nullptr;
    NuvraEngine::Material* material = templates->At(kind);
    // An object that fails the engine's own test is turned into a plain null, so callers can
    // compare the pointer.
    return NuvraEngine::Object::op_Implicit(material) ? material : nullptr;
}

void MaterialTemplateAsset::RegisterClass(Runtime::ClassBuilder<MaterialTemplateAsset>& builder)
{
    builder.Field("version", &MaterialTemplateAsset::version, Runtime::kFieldPublic);
    builder.Field("templates", &MaterialTemplateAsset::templates, Runtime::kFieldPublic);
}

NuvraEngine::Object* SceneAssetSet::Load(System::String* path)
{
    return s_Loader != nullptr ? s_Loader(path) : nullptr;
}

// Answers a fresh copy, so textures and keywords set on it leave the shared template as it was;
// the set must destroy the copy itself (ReleaseMaterials). Null when no template source is
// installed or the kind has no template.
NuvraEngine::Material* SceneAssetSet::NewFromTemplate(int32_t kind)
{
    NuvraEngine::Material* source = s_Templates != nullptr ? s_Templates(kind) : nullptr;
    return NuvraEngine::Object::op_Implicit(source) ? Runtime::New<NuvraEngine::Material>(source) : nullptr;
}

void SceneAssetSet::SetKeyFrom(const MapRow& record)
{
    SetKey(record.value4, record.value5);
}

void SceneAssetSet::LoadAll(const MapRow& record, bool withCells)
{
    LoadTerrain(record);
    LoadBackdropPart(record);
    if (withCells)
        LoadCellParts(record);
}

void SceneAssetSet::LoadTerrain(const MapRow& record)
{
    // A new or released set has the key (0, 0), so a row with both values 0 counts as loaded
    // already.
    if (IsKey(record.value4, record.value5))
        return;
    // Released before the load, so a missing asset or one of another class leaves no terrain and
    // no materials rather than the previous look.
    ReleaseMaterials();
    terrain = Runtime::As<TerrainAsset>(Load(TerrainPath(record.value4, record.value5)));
    if (terrain != nullptr)
        BuildMaterials();
}

// Needs terrain to be set. Materials that exist are kept and only get their textures again;
// missing ones are copied from their templates.
void SceneAssetSet::BuildMaterials()
{
    const int32_t splats = LengthOf(terrain->splats);
    if (terrainMaterial == nullptr)
    {
        const int32_t kind = TerrainTemplateKind(splats);
        if (kind >= 0)
            terrainMaterial = NewFromTemplate(kind);
    }
    if (terrainMaterial != nullptr && TerrainTemplateKind(splats) >= 0)
    {
        for (int32_t i = 0; i < splats; ++i)
        {
            // The shader's names count from 1: splat 0 goes to _Splat1, splat 3 to _Splat4.
            const std::string name = "_Splat" + std::to_string(i + 1);
            terrainMaterial->SetTexture(Id(name.c_str()), terrain->splats->At(i));
            terrainMaterial->SetTextureScale(System::String::NewUtf8(name.c_str()), {kSplatScale, kSplatScale});
        }
    }
    if (materials == nullptr)
        materials = Runtime::New<MaterialTable>();
    for (int32_t i = 0; i < LengthOf(terrain->partTextures); ++i)
    {
        // Keys start at 1 because GetMaterial gives 0 to the terrain material: the first texture
        // gets key 1.
        const auto key = static_cast<uint8_t>(i + 1);
        NuvraEngine::Material* material = nullptr;
        if (!materials->TryGetValue(key, material))
        {
            material = NewFromTemplate(kPartTemplate);
            // Without a part template the key stays out of the table, and GetMaterial answers null
            // for it.
            if (material == nullptr)
                continue;
            material->SetFloat(Id("_Cull"), 1.0f);
            material->SetFloat(Id("_ZWrite"), 0.0f);
            material->SetFloat(Id("_Blend"), 1.0f);
            // A copied material brings its template's keywords along, so the other two modes are
            // switched off explicitly.
            material->EnableKeyword(System::String::NewUtf8("CELL_PART"));
            material->DisableKeyword(System::String::NewUtf8("CELL_SPLAT"));
            material->DisableKeyword(System::String::NewUtf8("CELL_OVERLAY"));
            material->set_renderQueue(kPartRenderQueue);
            materials->Set(key, material);
        }
        // Outside the creation branch, so a material already in the table gets the current texture
        // too.
        material->SetTexture(Id("_MainTex"), terrain->partTextures->At(i));
    }
    const int32_t overlays = LengthOf(terrain->overlayTextures);
    if (overlays > 0)
    {
        if (overlayMaterial == nullptr)
            overlayMaterial = NewFromTemplate(kOverlayTemplate);
        if (overlayMaterial != nullptr)
        {
            overlayMaterial->SetTexture(Id("_MainTex"), terrain->overlayTextures->At(0));
            // Slots without a texture are set to null, which clears whatever the template had
            // there: two overlays fill _MainTex and _SecondTex and empty _ThirdTex.
            overlayMaterial->SetTexture(Id("_SecondTex"), overlays > 1 ? terrain->overlayTextures->At(1) : nullptr);
            overlayMaterial->SetTexture(Id("_ThirdTex"), overlays > 2 ? terrain->overlayTextures->At(2) : nullptr);
        }
    }
}

void SceneAssetSet::LoadPart(uint8_t setNumber, uint8_t key)
{
    if (parts == nullptr)
        parts = Runtime::New<PartTable>();
    // The table is keyed by part only, not by set number, so parts of another set must be released
    // before this is called.
    if (parts->ContainsKey(key))
        return;
    NuvraEngine::Object* asset = Load(CellPartPath(setNumber, key));
    // A failed load is not stored and is tried again on the next call. An asset of another class
    // is stored as null, so its key counts as loaded; GetPart answers null in both cases.
    if (asset != nullptr)
        parts->Set(key, Runtime::As<SceneDataAsset>(asset));
}

void SceneAssetSet::LoadCellParts(const MapRow& record)
{
    // Compares with the key of the previous load, which is still in place here.
    if (setId != record.value4)
        ReleaseParts();
    auto* table = DataMgr::get_Instance()->GetDataTable02();
    System::ArrayOf<MapCellRow>* rows = table->GetValues();
    // Rows may share a part key; LoadPart skips the repeats.
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        LoadPart(record.value4, rows->At(i).value3);
}

void SceneAssetSet::LoadBackdropPart(const MapRow& record)
{
    if (setId != record.value4)
        ReleaseParts();
    LoadPart(record.value4, kBackdropPart);
}

SceneDataAsset* SceneAssetSet::GetPart(uint8_t key) const
{
    SceneDataAsset* part = nullptr;
    if (parts != nullptr)
        parts->TryGetValue(key, part);
    return part;
}

NuvraEngine::Material* SceneAssetSet::GetMaterial(uint8_t key) const
{
    // The two fixed keys are answered before the table is searched, so a part material stored
    // under either of them would not be reached.
    if (key == kTerrainMaterialKey)
        return terrainMaterial;
    if (key == kOverlayMaterialKey)
        return overlayMaterial;
    NuvraEngine::Material* material = nullptr;
    if (materials != nullptr)
        materials->TryGetValue(key, material);
    return material;
}

void SceneAssetSet::ReleaseMaterials()
{
    // The terrain came from the loader and is only let go, while the materials are this set's own
    // copies and are destroyed.
    terrain = nullptr;
    if (terrainMaterial != nullptr)
        NuvraEngine::Object::Destroy(terrainMaterial);
    if (overlayMaterial != nullptr)
        NuvraEngine::Object::Destroy(overlayMaterial);
    terrainMaterial = nullptr;
    overlayMaterial = nullptr;
    if (materials == nullptr)
        return;
    // The values are fetched while the table is still filled; the emptied table is kept for the
    // next build.
    System::ArrayOf<NuvraEngine::Material*>* all = materials->GetValues();
    for (int32_t i = 0; i < all->GetLength(); ++i)
        if (all->At(i) != nullptr)
            NuvraEngine::Object::Destroy(all->At(i));
    materials->Clear();
}

void SceneAssetSet::ReleaseParts()
{
    // Drops the references without destroying the assets, and keeps the table for reuse.
    if (parts != nullptr)
        parts->Clear();
}

void SceneAssetSet::Release()
{
    // Resetting the key lets the same row load again; with the old key kept, LoadTerrain would
    // return early and leave the set without terrain.
    SetKey(0, 0);
    ReleaseMaterials();
    ReleaseParts();
}

void TerrainAsset::RegisterClass(Runtime::ClassBuilder<TerrainAsset>& builder)
{
    builder.Field("version", &TerrainAsset::version, Runtime::kFieldPublic);
    builder.Field("splats", &TerrainAsset::splats, Runtime::kFieldPublic);
    builder.Field("partTextures", &TerrainAsset::partTextures, Runtime::kFieldPublic);
    builder.Field("overlayTextures", &TerrainAsset::overlayTextures, Runtime::kFieldPublic);
}

void SceneDataAsset::RegisterClass(Runtime::ClassBuilder<SceneDataAsset>& builder)
{
    builder.Field("version", &SceneDataAsset::version, Runtime::kFieldPublic);
    builder.Field("mainMesh", &SceneDataAsset::mainMesh, Runtime::kFieldPublic);
    builder.Field("overlayMesh", &SceneDataAsset::overlayMesh, Runtime::kFieldPublic);
    builder.Field("subMeshes", &SceneDataAsset::subMeshes, Runtime::kFieldPublic);
    builder.Field("propColliders", &SceneDataAsset::propColliders, Runtime::kFieldPublic);
    builder.Field("propPositions", &SceneDataAsset::propPositions, Runtime::kFieldPublic);
    builder.Field("propEulers", &SceneDataAsset::propEulers, Runtime::kFieldPublic);
    builder.Field("propScales", &SceneDataAsset::propScales, Runtime::kFieldPublic);
    builder.Field("effectNames", &SceneDataAsset::effectNames, Runtime::kFieldPublic);
    builder.Field("effectPositions", &SceneDataAsset::effectPositions, Runtime::kFieldPublic);
    builder.Field("effectEulers", &SceneDataAsset::effectEulers, Runtime::kFieldPublic);
    builder.Field("effectScales", &SceneDataAsset::effectScales, Runtime::kFieldPublic);
}

// Registers the key numbers along with the object references, without the public flag that the
// data assets' fields carry.
void SceneAssetSet::RegisterClass(Runtime::ClassBuilder<SceneAssetSet>& builder)
{
    builder.Field("setId", &SceneAssetSet::setId);
    builder.Field("variant", &SceneAssetSet::variant);
    builder.Field("parts", &SceneAssetSet::parts);
    builder.Field("terrain", &SceneAssetSet::terrain);
    builder.Field("terrainMaterial", &SceneAssetSet::terrainMaterial);
    builder.Field("overlayMaterial", &SceneAssetSet::overlayMaterial);
    builder.Field("materials", &SceneAssetSet::materials);
}
