// `Shader` (class 48 "Shader", base TextAsset 49): the asset that keeps a shader's description
// text ("m_Script") and the runtime shader parsed from it. A shader whose text cannot be parsed,
// or whose subshaders and fallbacks are all unusable, shares the default runtime shader: the
// runtime shader of the error shader (the built-in resource "Internal-ErrorShader.shader").
// Drawing code queues shaders whose program variants fail (`RecordNoUsableProgram`,
// `RecordFailedVariant`); `ProcessPendingFallbacks`, once per frame, drops their unusable
// subshaders and switches a shader left with none to the default runtime shader; each shader it
// changes is named once as a refused object (ObjectRefusals.h: its name and data file).
//
// Serialized form, after the text asset's fields: "m_Dependencies" ("vector" of "PPtr<Shader>":
// the shaders that its fallback, use-passes and dependencies resolved to) and "m_ShaderIsBaked"
// ("bool", aligned; a streamed write always stores true). A baked shader resolves those names
// only among its dependencies, an unbaked one through the shader name map (ScriptMapper.h).
//
// Ownership: owns its runtime shader unless it is the default one, which the error shader owns
// until `UnloadDefaultRuntimeShader`. Main thread only: loading integration, parsing, drawing and
// the pending lists share process-wide state without a lock.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/TextAsset.h"

#include <cstdint>
#include <string>

namespace Marliq
{
class Pass;
class PropertySheet;
class RuntimeShader;
class ShaderDamageScope;
}

class Shader : public Nuvra::TextAsset
{
public:
    static constexpr int32_t kClassID = 48;

    // The default runtime shader (none yet: the shader module's globals are set up first and
    // the shader has no runtime shader); outside a loading thread the shadow caster is looked
    // up at once.
    Shader(MemLabel label, ObjectCreationMode mode);
    ~Shader() override;

    // Destroys the runtime shader unless it is the default one.
    void CleanupBeforeDestroy() override;
    // Parses "m_Script" and finds the shadow caster.
    void OnAfterLoad(int mode) override;
    // A shader on the default runtime shader drops it and waits for its next parse.
    void OnAfterLoadThreaded() override;
    // The name the text declares (not "m_Name").
    const char* GetName() const override { return m_ParsedName.c_str(); }
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    // `SetScript`.
    bool AssignText(const EngineString& text, int flag) override;
    // The parsed name.
    EngineString NamedScriptClass() const override;

    // ---- Parsing ----
    void Parse(const char* text, size_t length);
    // Takes the text, parses it; true when the shader is supported afterwards.
    bool SetScript(const EngineString& text);
    void FindShadowCasterPass();
    // Parses a shader whose parse is pending, keeping the parser's current shader name.
    static void ParseIfPending(Shader* shader);
    bool IsParsePending() const { return m_ParsePending; }

    // ---- Accessors ----
    // Null only when neither this shader nor the error shader could be built, or while pending.
    Marliq::RuntimeShader* GetRuntimeShader() const { return m_Shader; }
    bool IsSupported() const;
    int32_t GetActiveSubShaderIndex() const;
    // The subshader's shadow caster, else the shader-wide one (both none when the subshader
    // casts no shadows); `passIndex` is its index in its subshader (0 for none).
    Marliq::Pass* GetShadowCasterPass(int subShaderIndex, int& passIndex) const;
    Marliq::Pass* GetShaderWideShadowCaster() const { return m_ShadowCasterPass; }
    int32_t GetShaderWideShadowCasterIndex() const { return m_ShadowCasterPassIndex; }
    // The first subshader whose tags map `tag` to `value`, or -1.
    int FindSubShaderWithTagValue(int32_t tag, int32_t value) const;
    // The shader a "Dependency" entry of the text names, or null.
    Shader* GetDependency(const std::string& name);
    // A copy of the runtime shader's default sheet under `label` (one reference, the caller's);
    // null without a runtime shader.
    Marliq::PropertySheet* CreatePropertySheet(MemLabel label) const;
    // Batching mode 1: always; mode 2: when the LOD fade is not 0.
    bool IsBatchingDisabled(float lodFade) const;
    static int32_t GetGlobalMaximumLOD();

    const std::string& GetParsedName() const { return m_ParsedName; }
    DynamicArray<int32_t>& GetDependencies() { return m_Dependencies; }
    const DynamicArray<int32_t>& GetDependencies() const { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }

    // ---- Built-in shaders ----
    // The error shader, loaded from the built-in resources on first call; its runtime shader
    // becomes the default one. Null when it cannot be loaded.
    static Shader* GetDefault();
    // Makes `shader` the error shader (start-up loads it through `GetDefault`; data tools and
    // tests that have no resource file hand theirs in). Null forgets it.
    static void SetDefault(Shader* shader);
    static Marliq::RuntimeShader* GetDefaultRuntimeShader();
    // "Internal-Clear.shader", loaded on first call and kept.
    static Shader* GetClearShader();
    // Engine shut-down: destroys the default runtime shader, detaches it from the error shader
    // and clears the shader module's globals.
    static void UnloadDefaultRuntimeShader();

    // ---- Whole-set operations ----
    // Drops and re-parses every live shader (the error shader is not re-parsed) and marks every
    // material's hashes stale.
    static void ReloadAll();
    static void RecordNoUsableProgram(const Shader* shader);
    static void RecordFailedVariant(const Shader* shader);
    // Names a stored shader whose variant, made when first drawn, did not build (once a shader,
    // with the refusals of ReportUnusableProgram).
    static void ReportDamagedVariant(const Shader& shader, const std::string& message);
    static void ProcessPendingFallbacks();
    // Empties both pending lists (module clean-up).
    static void ClearPendingFallbacks();
    // Class hooks: the player loop processes the pending fallbacks once per rendered frame while
    // the class is up; clean-up removes the step and empties the lists.
    static void InitializeClass();
    static void CleanupClass();

    // Registers TextAsset first when needed.
    static void RegisterClassRecord();

private:
    void DropRuntimeShader();
    static void ReportUnusableProgram(const Shader& shader, const std::string& message);
    // Names the damage gathered while the shader was built or set up (see ShaderDamage.h): with
    // its data file for a stored shader, once a shader.
    void ReportDamage(const Marliq::ShaderDamageScope& damage, bool defaultStandsIn) const;

    Marliq::RuntimeShader* m_Shader;
    Marliq::Pass* m_ShadowCasterPass = nullptr;
    int32_t m_ShadowCasterPassIndex = 0;
    std::string m_ParsedName;
    DynamicArray<int32_t> m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_ParsePending = false;
};
