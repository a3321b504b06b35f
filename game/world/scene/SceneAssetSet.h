// The loaded assets of one scene look, keyed by the map row's asset-set number and material
// variant (SceneAssetSet), and the two data assets it loads by path.
//
// TerrainAsset: the splat textures (1-4), one texture per part material (keys 1, 2, ...) and up
// to three overlay textures. SceneDataAsset: one cell kind's data: the main mesh, an optional
// overlay mesh, sub-meshes (each name carries its material key as its fourth '_' part), the props
// (a collider flag and three floats each of position, Euler angles and scale) and the effects
// (a name and three floats each of the same).
//
// SceneAssetSet:
// - LoadAll (row, withCells): LoadTerrain, LoadBackdropPart (part 99), and with cells
//   LoadCellParts over the cell table (DataMgr's table 02).
// - LoadTerrain: nothing for the key already loaded; else the materials released and the terrain
//   at TerrainPath loaded; its materials are built from the installed material templates (kind 1
//   for one or two splats, 2 for three, 3 for four, none otherwise; 0 for the parts, 4 for the
//   overlay). The key is written by the streamer (SetKey / SetKeyFrom), not here.
// - LoadCellParts: the parts released first when the set number differs from the row's; each
//   part key of the cell table loaded once (CellPartPath), an asset of another class kept as none.
// - GetMaterial (key): 0 the terrain material, 100 the overlay material, else the part material.
// - Release: key (0, 0), materials destroyed, parts dropped.
// Assets come through the installed loader (SetAssetLoader: a path to an object, null when there
// is none; without a loader nothing loads), materials from the installed template source
// (SetMaterialTemplates). MaterialTemplateAsset: the templates as the data stores them (under
// TemplatesPath), one material per kind by index. Main thread.
#pragma once

#include "engine/scripting/api/core/ScriptableObject.h"

#include <cstdint>

namespace NuvraEngine
{
class Material;
class Mesh;
class Texture;
} // namespace NuvraEngine
namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace System
struct MapRow;

class TerrainAsset final : public NuvraEngine::ScriptableObject
{
public:
    TerrainAsset() {}
    int32_t version = 0;
    System::ArrayOf<NuvraEngine::Texture*>* splats = nullptr;
    System::ArrayOf<NuvraEngine::Texture*>* partTextures = nullptr;
    System::ArrayOf<NuvraEngine::Texture*>* overlayTextures = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TerrainAsset>& builder);
};

class SceneDataAsset final : public NuvraEngine::ScriptableObject
{
public:
    SceneDataAsset() {}
    int32_t version = 0;
    NuvraEngine::Mesh* mainMesh = nullptr;
    NuvraEngine::Mesh* overlayMesh = nullptr;
    System::ArrayOf<NuvraEngine::Mesh*>* subMeshes = nullptr;
    System::ArrayOf<bool>* propColliders = nullptr;
    System::ArrayOf<float>* propPositions = nullptr;
    System::ArrayOf<float>* propEulers = nullptr;
    System::ArrayOf<float>* propScales = nullptr;
    System::ArrayOf<System::String*>* effectNames = nullptr;
    System::ArrayOf<float>* effectPositions = nullptr;
    System::ArrayOf<float>* effectEulers = nullptr;
    System::ArrayOf<float>* effectScales = nullptr;

    // The props (effects) every array has room for.
    int32_t GetPropCount() const;
    int32_t GetEffectCount() const;

    static void RegisterClass(Runtime::ClassBuilder<SceneDataAsset>& builder);
};

// The material templates the asset sets copy: entry k is the template of kind k (0 the parts',
// 1-3 the terrain's by splat count, 4 the overlay's); a missing or none entry has no template.
class MaterialTemplateAsset final : public NuvraEngine::ScriptableObject
{
public:
    MaterialTemplateAsset() {}
    int32_t version = 0;
    System::ArrayOf<NuvraEngine::Material*>* templates = nullptr;

    NuvraEngine::Material* GetTemplate(int32_t kind) const;

    static void RegisterClass(Runtime::ClassBuilder<MaterialTemplateAsset>& builder);
};

class SceneAssetSet final : public System::Object
{
public:
    static constexpr uint8_t kBackdropPart = 99;
    static constexpr uint8_t kTerrainMaterialKey = 0;
    static constexpr uint8_t kOverlayMaterialKey = 100;

    SceneAssetSet() {}

    void LoadAll(const MapRow& record, bool withCells);
    void LoadTerrain(const MapRow& record);
    void LoadCellParts(const MapRow& record);
    void LoadBackdropPart(const MapRow& record);
    SceneDataAsset* GetPart(uint8_t key) const;
    NuvraEngine::Material* GetMaterial(uint8_t key) const;
    TerrainAsset* GetTerrain() const { return terrain; }
    void ReleaseMaterials();
    void ReleaseParts();
    void Release();

    void SetKey(uint8_t set, uint8_t materialVariant)
    {
        setId = set;
        variant = materialVariant;
    }
    void SetKeyFrom(const MapRow& record);
    bool IsKey(uint8_t set, uint8_t materialVariant) const { return setId == set && variant == materialVariant; }
    uint8_t GetSetId() const { return setId; }
    uint8_t GetVariant() const { return variant; }

    static System::String* TerrainPath(uint8_t setId, uint8_t variant);
    static System::String* CellPartPath(uint8_t setId, uint8_t partKey);
    // The path of the material templates (a MaterialTemplateAsset).
    static System::String* TemplatesPath();
    static void SetAssetLoader(NuvraEngine::Object* (*loader)(System::String* path)) { s_Loader = loader; }
    // Template kinds: 0 part, 1-3 terrain by splat count, 4 overlay.
    static void SetMaterialTemplates(NuvraEngine::Material* (*templates)(int32_t kind)) { s_Templates = templates; }

    static void RegisterClass(Runtime::ClassBuilder<SceneAssetSet>& builder);

private:
    static NuvraEngine::Object* Load(System::String* path);
    static NuvraEngine::Material* NewFromTemplate(int32_t kind);
    void LoadPart(uint8_t setNumber, uint8_t key);
    void BuildMaterials();

    static inline NuvraEngine::Object* (*s_Loader)(System::String* path) = nullptr;
    static inline NuvraEngine::Material* (*s_Templates)(int32_t kind) = nullptr;

    uint8_t setId = 0;
    uint8_t variant = 0;
    System::Collections::Generic::Dictionary<uint8_t, SceneDataAsset*>* parts = nullptr;
    TerrainAsset* terrain = nullptr;
    NuvraEngine::Material* terrainMaterial = nullptr;
    NuvraEngine::Material* overlayMaterial = nullptr;
    System::Collections::Generic::Dictionary<uint8_t, NuvraEngine::Material*>* materials = nullptr;
};
