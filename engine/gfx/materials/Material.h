// `Nuvra::Material` (class 21 "Material", base NamedObject 130): a shader paired with values for
// its properties. The values are kept twice: the saved properties (`NuvraPropertySheet`, what is
// serialized, as the user set them) and a cached `Marliq::PropertySheet` built from the shader's
// defaults and the saved values, as the GPU programs read them (colours and gamma-declared floats
// converted to linear in linear colour space). The sheet is built on first need and rebuilt when
// the shader or the set of properties changes; setters write it in place.
//
// A material also holds a keyword set (with its text, rewritten sorted whenever the set changes),
// a render-queue override, global-illumination lightmap flags, tag overrides and two hashes of
// the state its shader's passes make from its values, recomputed when a value they read changes.
// `SetPass` prepares one pass for drawing: the material's keywords join the globally enabled ones
// for that one pass set-up only.
//
// Serialized form (version 6): "m_Name", "m_Shader" ("PPtr<Shader>"), "m_ShaderKeywords"
// ("string"), "m_LightmapFlags" ("unsigned int"), "m_CustomRenderQueue" ("int"), "stringTagMap"
// ("map" of string pairs), "m_SavedProperties" ("NuvraPropertySheet", version 2). A written
// material lists every property of its shader.
//
// Ownership: owned by the object registry; holds one reference to its sheet (the sheet's owner
// points back). The two process-wide default materials live until `CleanupDefaultMaterials`.
// Main thread only.
#pragma once

#include "engine/core/Objects/NamedObject.h"
#include "engine/gfx/materials/NuvraPropertySheet.h"
#include "engine/gfx/shaders/ShaderKeywordSet.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ChannelMap;
class GlobalShaderState;
class Matrix4x4f;
class Shader;
struct ColorRGBAf;

namespace Marliq
{
class Pass;
class PropertySheet;
}

namespace Nuvra
{
class Texture;

class Material : public NamedObject
{
public:
    static constexpr int32_t kClassID = 21;
    static constexpr int32_t kClassVersion = 6;
    static constexpr int32_t kProceduralMaterialClassID = 185;
    // Hide flags of the engine's own materials.
    static constexpr uint32_t kInternalHideFlags = 61;

    Material(MemLabel label, ObjectCreationMode mode);
    ~Material() override;

    void CleanupBeforeDestroy() override;
    // Parses the keyword text into the set and rebuilds the sheet.
    void OnAfterLoad(int mode) override;
    // Queue override off, saved values emptied, sheet rebuilt (the shader stays when it resolves).
    void Reset() override;
    int64_t GetRuntimeMemorySize() const override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // ---- Creation ----
    // A new material with a run-time instance ID, reset and loaded with `loadMode`.
    static Material* CreateFromCode(int loadMode, MemLabel label);
    // Named after the shader, with its properties.
    static Material* CreateMaterial(Shader* shader, uint32_t hideFlags);
    static Material* CreateMaterialCopy(const Material& source, uint32_t hideFlags);
    // The renderer's own copy of `material` (the default material for none): the material itself
    // when it already is that renderer's instance, else a new instance named "<name> (Instance)".
    // Outside play mode without flag bit 0 it reports that instancing leaks materials.
    static Material* GetInstanceForRenderer(Material* material, int32_t rendererInstanceID, int flags);
    // The copy a procedural material makes of itself for a renderer; installed by the procedural
    // material class at start (null: a plain procedural object is made).
    using ProceduralCloneHook = Material* (*)(Material& source);
    static void SetProceduralCloneHook(ProceduralCloneHook hook);
    // The "Standard" shader's (else the error shader's) material, hide flags 61; created once.
    static Material* GetDefaultMaterial();
    // A material without shader, hide flags 61; created once.
    static Material* GetEmptyMaterial();
    // Engine shut-down: forgets both default materials.
    static void CleanupDefaultMaterials();
    // Hands the shader and every saved texture to `mark`, in map order.
    void CollectDependencies(void (*mark)(void* context, int32_t instanceID), void* context) const;

    // ---- Shader and queue ----
    // The shader, or the error shader when none is set or it is gone.
    Shader* GetShader() const;
    // The shader the material names (0 = none).
    int32_t GetShaderInstanceID() const { return m_Shader; }
    // None keeps everything else; a shader rebuilds the sheet and takes over its queue.
    void SetShader(Shader* shader);
    int GetRenderQueue() const;
    int32_t GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int32_t queue) { m_CustomRenderQueue = queue; }

    // ---- Keywords ----
    void EnableKeyword(const char* name);
    void DisableKeyword(const char* name);
    void SetShaderKeywords(const char* text);
    void SetShaderKeywordSet(const ShaderKeywordSet& set);
    const ShaderKeywordSet& GetShaderKeywordSet() const { return m_KeywordSet; }
    // Sorted names.
    void GetShaderKeywords(std::vector<std::string>& out) const;
    const EngineString& GetShaderKeywordString() const { return m_ShaderKeywords; }

    // ---- Tags ----
    int32_t GetTagID(int32_t tag, bool currentSubShaderOnly) const;
    std::string GetTag(const std::string& tag, bool currentSubShaderOnly, const std::string& defaultValue) const;
    int32_t GetOwnTagID(int32_t tag) const;
    void SetOwnTag(int32_t tag, int32_t value) { m_TagOverrides[tag] = value; }

    // ---- Properties ----
    void BuildProperties();
    void DropProperties();
    // Null when neither the shader nor the error shader has a runtime shader.
    const Marliq::PropertySheet* GetProperties();
    bool HasProperties() const { return m_Properties != nullptr; }
    void SetFloat(int32_t nameID, float value);
    float GetFloat(int32_t nameID);
    void SetColor(int32_t nameID, const ColorRGBAf& color);
    ColorRGBAf GetColor(int32_t nameID);
    void SetColorComponent(int32_t nameID, int component, float value);
    void SetMatrix(int32_t nameID, const Matrix4x4f& matrix);
    void SetTexture(int32_t nameID, Texture* texture);
    // The saved texture of the name, or null.
    Texture* GetTexture(int32_t nameID) const;
    void SetTextureScale(int32_t nameID, float x, float y);
    void SetTextureOffset(int32_t nameID, float x, float y);
    void SetTextureScaleOffsetComponent(int32_t nameID, int component, float value);
    bool HasProperty(int32_t nameID);
    // The source's saved values, sheet, keywords, queue, tags and lightmap flags; not its shader.
    void CopyPropertiesFromMaterial(Material& source);

    // ---- Passes ----
    int GetPassCount() const;
    // Prepares pass `passIndex` of subshader `subShaderIndex` of the shader for drawing; the
    // vertex program's channels, or null (grab pass, no such pass, no device).
    const ChannelMap* SetPass(int passIndex, GlobalShaderState& state, int subShaderIndex);
    const ChannelMap* PrepareForPass(Marliq::Pass& pass, GlobalShaderState& state, Shader& shader, int passIndex);

    // ---- Content ----
    // CRC-32 of the shader, keywords and saved values.
    uint32_t ComputeContentHash() const;
    uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    uint32_t GetRenderStateKey() const { return m_RenderStateKey; }
    bool AreHashesStale() const { return m_HashesStale; }
    void MarkHashesStale() { m_HashesStale = true; }
    void UpdateHashes();
    void NotePropertyChanged(int32_t nameID);

    NuvraPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    const NuvraPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    int32_t GetOwnerRenderer() const { return m_OwnerRenderer; }
    uint32_t GetLightmapFlags() const { return m_LightmapFlags; }
    void SetLightmapFlags(uint32_t flags) { m_LightmapFlags = flags; }

    // Registers NamedObject first when needed.
    static void RegisterClassRecord();

private:
    // The shader the material names, when it resolves (never the error shader in its place).
    Shader* GetOwnShader() const;
    void SetPropertySheet(Marliq::PropertySheet* sheet);
    Marliq::PropertySheet& EnsureProperties();
    void RewriteKeywordString();
    void CopyValuesFrom(const Material& source);

    int32_t m_Shader = 0;
    Marliq::PropertySheet* m_Properties = nullptr;
    int32_t m_CustomRenderQueue = -1;
    int32_t m_OwnerRenderer = 0;
    NuvraPropertySheet m_SavedProperties;
    EngineString m_ShaderKeywords;
    ShaderKeywordSet m_KeywordSet;
    uint32_t m_ShadowCasterHash = 0;
    uint32_t m_RenderStateKey = 0;
    uint32_t m_LightmapFlags = 5;
    bool m_HashesStale = false;
    std::map<int32_t, int32_t> m_TagOverrides;
};
} // namespace Nuvra
