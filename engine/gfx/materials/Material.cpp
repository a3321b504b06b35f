/*
 * Moves property values between a material's saved maps, its cached sheet and the state hashes
 * derived from them. BuildProperties merges the shader's defaults with the saved values into a new
 * sheet, and SetPropertySheet is the one place that swaps the sheet pointer. Most setters update
 * the saved entry if the name has one, then write the sheet, then let NotePropertyChanged decide
 * whether the hashes go stale. PrepareForPass settles that debt: it builds a missing sheet and
 * refreshes stale hashes before the pass is applied. Creation and copying go through the same
 * steps, so the order in which shader, sheet and keywords are assigned matters there.
 */
#include "engine/gfx/materials/Material.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/PassState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ShaderKeywords.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/textures/Texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Nuvra
{
namespace
{
const char* const kEditModeInstanceMessage =
    "Instantiating material due to calling renderer.material during edit mode. This will leak materials into the "
    "scene. You most likely want to use renderer.sharedMaterial instead.";

Material* g_DefaultMaterial = nullptr;
Material::ProceduralCloneHook g_ProceduralCloneHook = nullptr;
Material* g_EmptyMaterial = nullptr;

bool IsLinearSpace()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

// Both conditions must hold: the sheet entry carries the gamma flag and the active colour space is
// linear. Setters use it to convert on the way in and getters to convert back, so a caller reads
// the value it wrote, apart from rounding.
bool ConvertsToLinear(const Marliq::PropertySheet& sheet, int index)
{
    return (sheet.GetPropertyFlags(index) & Marliq::PropertySheet::kGammaValue) != 0 && IsLinearSpace();
}

// An installed resolver takes the place of the PPtr lookup altogether; there is no second try
// through PPtr when the resolver returns null. ID 0 means no texture and reaches neither.
Texture* ResolveTextureID(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    NuvraPropertySheet::TextureResolver resolver = NuvraPropertySheet::GetTextureResolver();
    if (resolver != nullptr)
        return resolver(instanceID);
    return PPtr<Texture>(instanceID).Get();
}

// The caller receives a reference it must hand on, which here means passing the sheet to
// SetPropertySheet.
Marliq::PropertySheet* NewSheetCopy(MemLabel label, const Marliq::PropertySheet& source)
{
    void* memory = AllocateMemory(sizeof(Marliq::PropertySheet), alignof(Marliq::PropertySheet), label);
    return new (memory) Marliq::PropertySheet(label, source);
}

void HashBytes(uint32_t& crc, const void* bytes, size_t length)
{
    crc = CRC32Update(crc, bytes, length);
}
} // namespace

Material::Material(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Material::~Material()
{
    SetPropertySheet(nullptr);
    // The two globals do not own their materials. Clearing them here keeps GetDefaultMaterial and
    // GetEmptyMaterial from returning a destroyed object; the next call creates a new one instead.
    if (g_DefaultMaterial == this)
        g_DefaultMaterial = nullptr;
    if (g_EmptyMaterial == this)
        g_EmptyMaterial = nullptr;
}

void Material::CleanupBeforeDestroy()
{
    NamedObject::CleanupBeforeDestroy();
}

// Takes over the caller's reference without adding one, and gives up the reference to the former
// sheet. Because the former sheet is released before the new one is stored, the argument must be
// null or a different sheet from the one held.
void Material::SetPropertySheet(Marliq::PropertySheet* sheet)
{
    if (m_Properties != nullptr)
    {
        // Others may still hold the sheet after the release below, so the back pointer must not go
        // on naming this material. It is cleared only if it still points here, so that another
        // material's claim is left alone.
        if (m_Properties->GetOwner() == this)
            m_Properties->SetOwner(nullptr);
        m_Properties->Release(m_Properties->GetMemoryLabel());
    }
    m_Properties = sheet;
    if (sheet != nullptr)
        sheet->SetOwner(this);
}

void Material::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    // The set has to be parsed before BuildProperties, which ends in UpdateHashes, and that feeds
    // the set into the shadow caster hash.
    ShaderKeywordSet::Parse(m_ShaderKeywords.c_str(), m_KeywordSet);
    SetPropertySheet(nullptr);
    BuildProperties();
}

// Keyword text, tag overrides, lightmap flags and the owning renderer are left as they are; queue
// override, saved values and sheet are what this method clears.
void Material::Reset()
{
    NamedObject::Reset();
    m_CustomRenderQueue = -1;
    SetPropertySheet(nullptr);
    m_SavedProperties.m_TexEnvs.clear();
    m_SavedProperties.m_Floats.clear();
    m_SavedProperties.m_Colors.clear();
    // A reference that no longer resolves is cleared to 0. With no default shader either there is
    // nothing to build from, so the method leaves with a null sheet, and GetProperties tries again
    // on first use.
    if (GetOwnShader() == nullptr)
    {
        m_Shader = 0;
        if (Shader::GetDefault() == nullptr)
            return;
    }
    ShaderKeywordSet::Parse(m_ShaderKeywords.c_str(), m_KeywordSet);
    BuildProperties();
}

int64_t Material::GetRuntimeMemorySize() const
{
    // Counts the cached sheet alone, so the result is 0 until one has been built.
    return m_Properties != nullptr ? int64_t(m_Properties->GetMemorySize()) : 0;
}

void Material::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    // With a sheet present this step is not needed, since BuildProperties has already merged the
    // defaults into the saved values.
    if (transfer.IsWriting() && m_Properties == nullptr)
    {
        // A written material lists every property of its shader.
        Shader* shader = GetOwnShader();
        Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
        if (runtime != nullptr && runtime->GetDefaultSheet() != nullptr)
            m_SavedProperties.AddMissingShaderProperties(*runtime->GetDefaultSheet());
    }
    TransferPPtr(transfer, "m_Shader", "PPtr<Shader>", m_Shader);
    // Just the text travels. After reading, m_KeywordSet and the sheet still reflect the former
    // state until OnAfterLoad parses the text and rebuilds.
    TransferField(transfer, "m_ShaderKeywords", m_ShaderKeywords);
    TransferField(transfer, "m_LightmapFlags", m_LightmapFlags);
    TransferField(transfer, "m_CustomRenderQueue", m_CustomRenderQueue);

    // Tags travel as texts, ordered by key text.
    std::map<std::string, std::string> byText;
    // Sorting by text instead of by ID makes the written order independent of the numbers the tag
    // registry gave out.
    for (const auto& [tag, value] : m_TagOverrides)
        byText[ShaderTagRegistry::IDToName(tag)] = ShaderTagRegistry::IDToName(value);
    std::vector<std::pair<EngineString, EngineString>> tags;
    for (const auto& [tag, value] : byText)
        tags.emplace_back(EngineString(tag.data(), tag.size()), EngineString(value.data(), value.size()));
    TransferSequence(transfer, "stringTagMap", "map", "pair", tags,
                     [](Transfer& t, std::pair<EngineString, EngineString>& pair) {
                         TransferField(t, "first", pair.first);
                         TransferField(t, "second", pair.second);
                     });
    // Reading replaces the overrides instead of merging into them, so a tag missing from the data
    // does not survive from before. When writing, the map is untouched.
    if (transfer.IsReading())
    {
        m_TagOverrides.clear();
        for (const auto& [tag, value] : tags)
            m_TagOverrides[ShaderTagRegistry::NameToID(tag.c_str())] = ShaderTagRegistry::NameToID(value.c_str());
    }

    if (transfer.BeginField("m_SavedProperties", "NuvraPropertySheet", 0))
    {
        m_SavedProperties.TransferFields(transfer);
        transfer.EndField();
    }
}

// ---- Creation ----

Material* Material::CreateFromCode(int loadMode, MemLabel label)
{
    void* memory = AllocateMemory(sizeof(Material), alignof(Material), label);
    Material* material = new (memory) Material(label, kCreateObjectDefault);
    Object::AllocateAndAssignInstanceID(material);
    // m_Shader is still 0 at this point, so any sheet built by these two calls comes from the
    // default shader. Callers that assign a shader afterwards have to build again.
    material->Reset();
    material->OnAfterLoad(loadMode);
    return material;
}

Material* Material::CreateMaterial(Shader* shader, uint32_t hideFlags)
{
    Material* material = CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader);
    material->SetHideFlags(hideFlags);
    if (shader != nullptr)
    {
        // The qualified call picks NamedObject's name directly, whatever Shader itself may declare
        // under GetName.
        material->SetName(shader->NamedObject::GetName());
        material->m_Shader = shader->GetInstanceID();
    }
    // Replaces the sheet CreateFromCode made before the shader was known. It must come after
    // m_Shader is assigned, because BuildProperties looks the shader up through that ID.
    material->BuildProperties();
    return material;
}

// Copies the text and the parsed set together, so the two agree without another parse. Shader,
// saved values, sheet and hashes are not touched; each caller deals with those itself.
void Material::CopyValuesFrom(const Material& source)
{
    m_ShaderKeywords = source.m_ShaderKeywords;
    m_KeywordSet = source.m_KeywordSet;
    m_CustomRenderQueue = source.m_CustomRenderQueue;
    if (&source != this)
        m_TagOverrides = source.m_TagOverrides;
    m_LightmapFlags = source.m_LightmapFlags;
}

Material* Material::CreateMaterialCopy(const Material& source, uint32_t hideFlags)
{
    Material* material = CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader);
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.AddMissingFrom(source.m_SavedProperties);
    material->BuildProperties();
    material->CopyValuesFrom(source);
    // BuildProperties computed the hashes while the keyword set was still the new material's own.
    // CopyValuesFrom has since replaced the set, and the shadow caster hash depends on it, so the
    // hashes must be recomputed before use.
    material->m_HashesStale = true;
    return material;
}

void Material::SetProceduralCloneHook(ProceduralCloneHook hook)
{
    g_ProceduralCloneHook = hook;
}

Material* Material::GetInstanceForRenderer(Material* material, int32_t rendererInstanceID, int flags)
{
    if (material == nullptr)
        material = GetDefaultMaterial();
    if (material == nullptr)
        return nullptr;
    // If renderer 42 passes in a shared "Stone", it gets "Stone (Instance)" with m_OwnerRenderer
    // 42; passing that copy back returns it unchanged. If renderer 43 passes in the same copy, it
    // gets "Stone (Instance) (Instance)". A renderer ID of 0 equals the initial m_OwnerRenderer,
    // so a material that is nobody's instance is returned as it is.
    if (material->m_OwnerRenderer == rendererInstanceID)
        return material;
    // The report does not stop the work; the instance is still made and returned.
    if ((flags & 1) == 0 && !IsWorldPlaying())
        ReportEngineMessage(kEditModeInstanceMessage, 0, "", 0, kLogTypeError, rendererInstanceID);
    // The source needs its sheet first, because the instance receives a copy of that sheet and of
    // the hashes that BuildProperties computes with it.
    if (material->m_Properties == nullptr)
        material->BuildProperties();

    Material* copy = nullptr;
    if (material->GetClassID() == kProceduralMaterialClassID && g_ProceduralCloneHook != nullptr)
        copy = g_ProceduralCloneHook(*material);
    else if (material->GetClassID() == kProceduralMaterialClassID)
    {
        // Procedural materials copy their own inputs first; none can exist before their class.
        copy = static_cast<Material*>(Object::Produce(kProceduralMaterialClassID, 0, kMemShader, kCreateObjectDefault));
        if (copy != nullptr)
        {
            copy->Reset();
            copy->OnAfterLoad(kLoadModeCreatedAtRunTime);
        }
    }
    // Covers ordinary materials as well as a hook or a Produce call that returned null. The
    // procedural source then gets a plain Material as its instance.
    if (copy == nullptr)
        copy = CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader);

    const std::string name = std::string(material->GetName()) + " (Instance)";
    copy->SetName(name.c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerRenderer = rendererInstanceID;
    // Duplicating the source's sheet, instead of rebuilding one, carries over values with no saved
    // entry, such as those written by SetMatrix. Any sheet the new object built during its
    // creation is released here.
    if (material->m_Properties != nullptr)
        copy->SetPropertySheet(NewSheetCopy(copy->GetMemoryLabel(), *material->m_Properties));
    else
        copy->SetPropertySheet(nullptr);
    copy->CopyValuesFrom(*material);
    // A hook is free to return the source itself, in which case there is nothing to copy.
    if (copy != material)
    {
        copy->m_SavedProperties.m_TexEnvs = material->m_SavedProperties.m_TexEnvs;
        copy->m_SavedProperties.m_Floats = material->m_SavedProperties.m_Floats;
        copy->m_SavedProperties.m_Colors = material->m_SavedProperties.m_Colors;
    }
    // Shader, keywords and sheet now equal the source's, so its hashes hold for the copy too. The
    // stale flag goes along so that a recomputation still pending for the source is also done for
    // the copy.
    copy->m_ShadowCasterHash = material->m_ShadowCasterHash;
    copy->m_RenderStateKey = material->m_RenderStateKey;
    copy->m_HashesStale = material->m_HashesStale;
    return copy;
}

Material* Material::GetDefaultMaterial()
{
    if (g_DefaultMaterial != nullptr)
        return g_DefaultMaterial;
    Shader* shader = nullptr;
    if (ScriptMapper* mapper = GetScriptMapper())
        shader = mapper->FindShader("Standard");
    if (shader == nullptr)
        shader = Shader::GetDefault();
    // Whatever the lookup gave is used, even null, which leaves the material without a shader of
    // its own. The result is cached, so later calls do not search again.
    g_DefaultMaterial = CreateMaterial(shader, kInternalHideFlags);
    return g_DefaultMaterial;
}

Material* Material::GetEmptyMaterial()
{
    if (g_EmptyMaterial != nullptr)
        return g_EmptyMaterial;
    g_EmptyMaterial = CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader);
    g_EmptyMaterial->SetHideFlags(kInternalHideFlags);
    return g_EmptyMaterial;
}

void Material::CleanupDefaultMaterials()
{
    // Only the pointers are dropped; no material is destroyed here. Asking for a default material
    // after this creates a new one.
    g_DefaultMaterial = nullptr;
    g_EmptyMaterial = nullptr;
}

void Material::CollectDependencies(void (*mark)(void* context, int32_t instanceID), void* context) const
{
    // IDs are passed on unfiltered, so `mark` has to accept 0 for a missing shader or an empty
    // texture slot.
    mark(context, m_Shader);
    for (const auto& [name, texEnv] : m_SavedProperties.m_TexEnvs)
        mark(context, texEnv.m_Texture);
}

// ---- Shader and queue ----

Shader* Material::GetOwnShader() const
{
    return m_Shader != 0 ? PPtr<Shader>(m_Shader).Get() : nullptr;
}

Shader* Material::GetShader() const
{
    if (Shader* shader = GetOwnShader())
        return shader;
    return Shader::GetDefault();
}

void Material::SetShader(Shader* shader)
{
    if (shader == nullptr)
    {
        m_Shader = 0;
        return;
    }
    m_Shader = shader->GetInstanceID();
    // The ID must already be stored, since BuildProperties finds the shader through it.
    // m_SavedProperties is not cleared, so values set under the former shader are still there to
    // be assigned. Values that lived only in the old sheet are lost.
    BuildProperties();
    Marliq::RuntimeShader* runtime = shader->GetRuntimeShader();
    // This overwrites any earlier queue override, so a caller that wants its own queue has to set
    // it after SetShader. The number is stored as an override, and GetRenderQueue returns it from
    // then on without asking the shader.
    m_CustomRenderQueue = runtime != nullptr ? runtime->GetQueue() : -1;
}

int Material::GetRenderQueue() const
{
    // Zero is a valid override; a negative number means to follow the shader. With -1 stored and a
    // shader queue of 2450 the result is 2450, while a stored 0 gives 0.
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    const Shader* shader = GetShader();
    const Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetQueue() : -1;
}

// ---- Keywords ----

void Material::RewriteKeywordString()
{
    // The text is regenerated from the set after each change, so the serialized form cannot drift
    // from what rendering uses. The hashes go stale because the shadow caster hash takes the
    // keywords as input.
    const std::string text = ShaderKeywordSet::ToString(m_KeywordSet);
    m_ShaderKeywords.assign(text.data(), text.size());
    m_HashesStale = true;
}

void Material::EnableKeyword(const char* name)
{
    const int index = ShaderKeywords::Create(name);
    // An unchanged keyword returns early, which spares the text rewrite and, above all, a needless
    // recomputation of the hashes at the next pass.
    if (m_KeywordSet.IsEnabled(index))
        return;
    m_KeywordSet.Enable(index);
    RewriteKeywordString();
}

void Material::DisableKeyword(const char* name)
{
    const int index = ShaderKeywords::Create(name);
    if (!m_KeywordSet.IsEnabled(index))
        return;
    m_KeywordSet.Disable(index);
    RewriteKeywordString();
}

void Material::SetShaderKeywords(const char* text)
{
    // The text replaces the whole set; it does not add to it. Parsing into a local set lets
    // SetShaderKeywordSet compare it with the current one and do nothing if they are equal.
    ShaderKeywordSet set;
    ShaderKeywordSet::Parse(text != nullptr ? text : "", set);
    SetShaderKeywordSet(set);
}

void Material::SetShaderKeywordSet(const ShaderKeywordSet& set)
{
    if (set == m_KeywordSet)
        return;
    m_KeywordSet = set;
    RewriteKeywordString();
}

void Material::GetShaderKeywords(std::vector<std::string>& out) const
{
    ShaderKeywordSet::GetNames(m_KeywordSet, out);
}

// ---- Tags ----

int32_t Material::GetTagID(int32_t tag, bool currentSubShaderOnly) const
{
    const auto it = m_TagOverrides.find(tag);
    // A negative override counts as no override and falls through to the shader's own tag, whereas
    // GetOwnTagID returns the stored number as it is. The error shader is not consulted: without a
    // resolving shader the answer is -1.
    if (it != m_TagOverrides.end() && it->second >= 0)
        return it->second;
    const Shader* shader = GetOwnShader();
    const Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetTag(tag, currentSubShaderOnly) : -1;
}

std::string Material::GetTag(const std::string& tag, bool currentSubShaderOnly, const std::string& defaultValue) const
{
    const int32_t value = GetTagID(ShaderTagRegistry::NameToID(tag), currentSubShaderOnly);
    return value < 0 ? defaultValue : ShaderTagRegistry::IDToName(value);
}

int32_t Material::GetOwnTagID(int32_t tag) const
{
    const auto it = m_TagOverrides.find(tag);
    return it != m_TagOverrides.end() ? it->second : -1;
}

// ---- Properties ----

void Material::BuildProperties()
{
    // The old sheet goes first, so if no runtime shader is found m_Properties stays null, the
    // state callers test for. Values held only in the old sheet, such as matrices, do not survive
    // a rebuild.
    SetPropertySheet(nullptr);
    Shader* shader = GetShader();
    Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return;
    SetPropertySheet(shader->CreatePropertySheet(GetMemoryLabel()));
    // Suppose the shader's default for a float is 0.5. If the material has 0.8 saved, that entry
    // stays and AssignTo puts 0.8 into the sheet; if it has none, 0.5 is added to the saved values
    // and assigned. Assigning before the merge would miss the added entries.
    if (const Marliq::PropertySheet* defaults = runtime->GetDefaultSheet())
        m_SavedProperties.AddMissingShaderProperties(*defaults);
    m_SavedProperties.AssignTo(*m_Properties);
    UpdateHashes();
}

void Material::DropProperties()
{
    SetPropertySheet(nullptr);
}

Marliq::PropertySheet& Material::EnsureProperties()
{
    if (m_Properties == nullptr)
        BuildProperties();
    return *m_Properties;
}

// Not const, because asking may build the sheet. Setters call it for that effect and then work on
// m_Properties.
const Marliq::PropertySheet* Material::GetProperties()
{
    if (m_Properties == nullptr)
        BuildProperties();
    return m_Properties;
}

void Material::SetFloat(int32_t nameID, float value)
{
    // The saved value is written before the sheet is requested, so a sheet built by GetProperties
    // already contains it, and it is kept even if no sheet can be made. A name without a saved
    // entry gets none here: its value lives in the sheet alone and is neither serialized nor kept
    // across a rebuild.
    auto saved = m_SavedProperties.m_Floats.find(nameID);
    if (saved != m_SavedProperties.m_Floats.end())
        saved->second = value;
    if (GetProperties() == nullptr)
        return;
    Marliq::PropertySheet& sheet = *m_Properties;
    const int index = sheet.FindPropertyIndexOfKind(Marliq::PropertySheet::kFloat, nameID);
    // For a gamma-flagged float in linear space, setting 0.5 saves 0.5 but stores roughly 0.2 in
    // the sheet, and GetFloat converts that back to 0.5. A name the sheet lacks takes the other
    // branch and is added unconverted.
    if (index >= 0)
        *sheet.GetValueFloats(sheet.GetPropertyOffset(index)) =
            ConvertsToLinear(sheet, index) ? GammaToLinearSpace(value) : value;
    else
        sheet.SetFloat(nameID, value);
    NotePropertyChanged(nameID);
}

float Material::GetFloat(int32_t nameID)
{
    if (GetProperties() == nullptr)
        return 0.0f;
    const Marliq::PropertySheet& sheet = *m_Properties;
    const int index = sheet.FindPropertyIndexOfKind(Marliq::PropertySheet::kFloat, nameID);
    // A name that is unknown, or known as another kind, reads as 0, so the result alone cannot
    // tell a missing property from a zero one; HasProperty can help there.
    if (index < 0)
        return 0.0f;
    const float value = *sheet.GetValueFloats(sheet.GetPropertyOffset(index));
    return ConvertsToLinear(sheet, index) ? LinearToGammaSpace(value) : value;
}

void Material::SetColor(int32_t nameID, const ColorRGBAf& color)
{
    auto saved = m_SavedProperties.m_Colors.find(nameID);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second = color;
    if (GetProperties() == nullptr)
        return;
    Marliq::PropertySheet& sheet = *m_Properties;
    const int index = sheet.FindPropertyIndexOfKind(Marliq::PropertySheet::kVector, nameID);
    if (index >= 0)
    {
        // The pointer leads straight into the sheet's value storage, where a vector takes four
        // consecutive floats in r, g, b, a order.
        float* stored = sheet.GetValueFloats(sheet.GetPropertyOffset(index));
        const bool gamma = (sheet.GetPropertyFlags(index) & Marliq::PropertySheet::kGammaValue) != 0;
        const ColorRGBAf value = gamma && IsLinearSpace() ? GammaToLinearSpace(color) : color;
        stored[0] = value.r;
        stored[1] = value.g;
        stored[2] = value.b;
        stored[3] = value.a;
    }
    else
    {
        sheet.SetVector(nameID, Vector4f(color.r, color.g, color.b, color.a));
    }
    NotePropertyChanged(nameID);
}

ColorRGBAf Material::GetColor(int32_t nameID)
{
    if (GetProperties() == nullptr)
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    const Marliq::PropertySheet& sheet = *m_Properties;
    const int index = sheet.FindPropertyIndexOfKind(Marliq::PropertySheet::kVector, nameID);
    if (index < 0)
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    const float* v = sheet.GetValueFloats(sheet.GetPropertyOffset(index));
    const ColorRGBAf value(v[0], v[1], v[2], v[3]);
    return ConvertsToLinear(sheet, index) ? LinearToGammaSpace(value) : value;
}

void Material::SetColorComponent(int32_t nameID, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    auto saved = m_SavedProperties.m_Colors.find(nameID);
    if (saved != m_SavedProperties.m_Colors.end())
        (&saved->second.r)[component] = value;
    // The components index r, g, b, a as 0 to 3 and rely on those members lying next to each other
    // in ColorRGBAf. The other three keep their values.
    if (GetProperties() == nullptr)
        return;
    Marliq::PropertySheet& sheet = *m_Properties;
    const int index = sheet.FindPropertyIndexOfKind(Marliq::PropertySheet::kVector, nameID);
    if (index >= 0)
    {
        sheet.GetValueFloats(sheet.GetPropertyOffset(index))[component] =
            ConvertsToLinear(sheet, index) ? GammaToLinearSpace(value) : value;
    }
    else
    {
        // With no vector to modify, the remaining components start at zero: component 2 with value
        // 0.7 adds (0, 0, 0.7, 0).
        float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        v[component] = value;
        sheet.SetVector(nameID, Vector4f(v[0], v[1], v[2], v[3]));
    }
    NotePropertyChanged(nameID);
}

void Material::SetMatrix(int32_t nameID, const Matrix4x4f& matrix)
{
    if (GetProperties() == nullptr)
        return;
    // Matrices have no saved counterpart, so this value is not serialized and the next
    // BuildProperties, for example through SetShader, discards it.
    m_Properties->SetMatrix(nameID, matrix.GetPtr());
    NotePropertyChanged(nameID);
}

void Material::SetTexture(int32_t nameID, Texture* texture)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(nameID);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = texture != nullptr ? texture->GetInstanceID() : 0;
    // The sheet is written only if the material's own shader resolves; otherwise an existing saved
    // entry is the only place that remembers the texture. NotePropertyChanged makes its own null
    // checks and can be called either way.
    Shader* own = GetOwnShader();
    if (own != nullptr && own->GetRuntimeShader() != nullptr && GetProperties() != nullptr)
        m_Properties->SetTexture(nameID, texture);
    NotePropertyChanged(nameID);
}

Texture* Material::GetTexture(int32_t nameID) const
{
    // Unlike GetFloat and GetColor, this reads the saved map and not the sheet, which lets it stay
    // const and never trigger a build.
    const auto saved = m_SavedProperties.m_TexEnvs.find(nameID);
    if (saved == m_SavedProperties.m_TexEnvs.end())
        return nullptr;
    return ResolveTextureID(saved->second.m_Texture);
}

void Material::SetTextureScale(int32_t nameID, float x, float y)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(nameID);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Scale = Vector2f(x, y);
    if (GetProperties() == nullptr)
        return;
    m_Properties->SetTextureScale(nameID, x, y);
    NotePropertyChanged(nameID);
}

void Material::SetTextureOffset(int32_t nameID, float x, float y)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(nameID);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Offset = Vector2f(x, y);
    if (GetProperties() == nullptr)
        return;
    m_Properties->SetTextureOffset(nameID, x, y);
    NotePropertyChanged(nameID);
}

void Material::SetTextureScaleOffsetComponent(int32_t nameID, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    auto saved = m_SavedProperties.m_TexEnvs.find(nameID);
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        // Components 0 and 1 are scale x and y, 2 and 3 are offset x and y. For 3, the test
        // `component < 2` fails and selects the offset, and 3 % 2 is 1, which selects y.
        Vector2f& pair = component < 2 ? saved->second.m_Scale : saved->second.m_Offset;
        (component % 2 == 0 ? pair.x : pair.y) = value;
    }
    if (GetProperties() == nullptr)
        return;
    m_Properties->SetTextureScaleOffsetComponent(nameID, component, value);
    NotePropertyChanged(nameID);
}

bool Material::HasProperty(int32_t nameID)
{
    // The answer comes from the sheet, so it includes names that setters added there, and for a
    // material whose shader does not resolve it describes the default shader's properties.
    return GetProperties() != nullptr && m_Properties->FindPropertyIndex(nameID) >= 0;
}

void Material::CopyPropertiesFromMaterial(Material& source)
{
    if (&source != this)
    {
        m_SavedProperties.m_TexEnvs = source.m_SavedProperties.m_TexEnvs;
        m_SavedProperties.m_Floats = source.m_SavedProperties.m_Floats;
        m_SavedProperties.m_Colors = source.m_SavedProperties.m_Colors;
    }
    const Marliq::PropertySheet* sourceSheet = source.GetProperties();
    // The copy must exist before SetPropertySheet runs: when a material is copied onto itself, the
    // source sheet is the very one about to be released.
    Marliq::PropertySheet* copy = sourceSheet != nullptr ? NewSheetCopy(GetMemoryLabel(), *sourceSheet) : nullptr;
    SetPropertySheet(copy);
    CopyValuesFrom(source);
    // The hashes are not taken from the source as GetInstanceForRenderer does, because this
    // material keeps its own shader, and that shader decides which properties and keywords count.
    m_HashesStale = true;
}

// ---- Passes ----

int Material::GetPassCount() const
{
    const Shader* shader = GetShader();
    const Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return 0;
    // Counts the passes of the active subshader, whereas SetPass takes its subshader index from
    // the caller; the count is a valid bound for SetPass only when both mean the same subshader.
    const Marliq::SubShader* subShader = runtime->GetSubShader(runtime->GetActiveSubShaderIndex());
    return subShader != nullptr ? subShader->GetPassCount() : 0;
}

const ChannelMap* Material::SetPass(int passIndex, GlobalShaderState& state, int subShaderIndex)
{
    Shader* shader = GetShader();
    Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    const Marliq::SubShader* subShader = runtime != nullptr ? runtime->GetSubShader(subShaderIndex) : nullptr;
    if (subShader == nullptr || passIndex < 0 || passIndex >= subShader->GetPassCount())
        return nullptr;
    return PrepareForPass(*subShader->GetPass(passIndex), state, *shader, passIndex);
}

const ChannelMap* Material::PrepareForPass(Marliq::Pass& pass, GlobalShaderState& state, Shader& shader, int)
{
    // The material's keywords take part in this one pass set-up only.
    struct KeywordRestore
    {
        // `target` is a reference to the global set and `saved` a value copy taken before the
        // merge, so the destructor restores the set however the function is left.
        ShaderKeywordSet& target;
        const ShaderKeywordSet saved;
        ~KeywordRestore() { target = saved; }
    } restore{state.GetEnabledKeywords(), state.GetEnabledKeywords()};
    // With global bits 0101 and material bits 0011 the pass sees 0111. Restoring the saved copy
    // gives 0101 again; clearing the material's bits instead would give 0100 and lose a keyword
    // that was enabled globally as well.
    state.GetEnabledKeywords().words[0] |= m_KeywordSet.words[0];
    state.GetEnabledKeywords().words[1] |= m_KeywordSet.words[1];

    // The sheet has to come before the hash check, since UpdateHashes without a sheet leaves zeros
    // and clears the stale flag. Both have to come before Apply, which receives the render state
    // key and the sheet.
    if (m_Properties == nullptr)
        BuildProperties();
    if (m_HashesStale)
        UpdateHashes();
    if (IsGfxDeviceCreated())
        GetGfxDevice().AddSetPassCall();
    Marliq::PassState::SelectionFailure failure = Marliq::PassState::kSelectionOk;
    const ChannelMap* channels = pass.Apply(m_RenderStateKey, m_Properties, &failure);
    // The shader gives up its failing subshaders at the next pending-fallback pass.
    if (failure == Marliq::PassState::kSelectionFailedVariant)
        Shader::RecordFailedVariant(&shader);
    else if (failure == Marliq::PassState::kSelectionNoUsableProgram)
        Shader::RecordNoUsableProgram(&shader);
    return channels;
}

// ---- Content ----

uint32_t Material::ComputeContentHash() const
{
    uint32_t crc = CRC32Init();
    // Shader and textures enter as instance IDs, so the hash tells which objects are used, not
    // what they contain. Queue, tags, lightmap flags and values held only in the sheet do not
    // affect it.
    HashBytes(crc, &m_Shader, sizeof(m_Shader));
    HashBytes(crc, m_KeywordSet.words, sizeof(m_KeywordSet.words));
    for (const auto& [name, texEnv] : m_SavedProperties.m_TexEnvs)
    {
        // The name is hashed along with its values, so exchanging the values of two properties
        // changes the result.
        HashBytes(crc, &name, sizeof(name));
        const float placement[4] = {texEnv.m_Scale.x, texEnv.m_Scale.y, texEnv.m_Offset.x, texEnv.m_Offset.y};
        HashBytes(crc, placement, sizeof(placement));
        HashBytes(crc, &texEnv.m_Texture, sizeof(texEnv.m_Texture));
    }
    for (const auto& [name, value] : m_SavedProperties.m_Floats)
    {
        HashBytes(crc, &name, sizeof(name));
        HashBytes(crc, &value, sizeof(value));
    }
    for (const auto& [name, color] : m_SavedProperties.m_Colors)
    {
        HashBytes(crc, &name, sizeof(name));
        const float rgba[4] = {color.r, color.g, color.b, color.a};
        HashBytes(crc, rgba, sizeof(rgba));
    }
    return CRC32Finish(crc);
}

void Material::UpdateHashes()
{
    // Resetting everything first gives the early return a defined outcome: both hashes are 0 and
    // not stale, so a material without a resolving shader does not repeat this work at each pass.
    // A shader without a shadow caster likewise leaves that hash at 0.
    m_ShadowCasterHash = 0;
    m_RenderStateKey = 0;
    m_HashesStale = false;
    Shader* shader = GetOwnShader();
    Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || m_Properties == nullptr)
        return;
    if (Marliq::Pass* caster = shader->GetShaderWideShadowCaster())
        m_ShadowCasterHash = caster->ComputeStateHash(m_KeywordSet, m_Properties);
    m_RenderStateKey = Marliq::PassState::ComputeRenderStateKey(runtime->GetPropertyUsage(), m_Properties);
    // The state objects are requested as soon as the key is known, from the same values, so the
    // key and the objects describe the same state.
    runtime->CreateStateObjects(m_RenderStateKey, m_Properties);
}

// Only raises the stale flag, leaving the recomputation to the next pass set-up; ten changes
// between two draws cost one update. A property that neither the shadow caster nor the shader's
// usage list names, such as a tint that affects no state, leaves the hashes valid.
void Material::NotePropertyChanged(int32_t nameID)
{
    Shader* shader = GetOwnShader();
    Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || m_Properties == nullptr)
        return;
    if (Marliq::Pass* caster = shader->GetShaderWideShadowCaster())
    {
        if (caster->GetPropertyUsage().names.Contains(nameID))
        {
            m_HashesStale = true;
            return;
        }
    }
    const std::vector<int32_t>& usage = runtime->GetPropertyUsage();
    if (std::find(usage.begin(), usage.end(), nameID) != usage.end())
        m_HashesStale = true;
}

void Material::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "Material",
                          int32_t(sizeof(Material)), &ProduceObjectOfClass<Material>, false);
}
} // namespace Nuvra
