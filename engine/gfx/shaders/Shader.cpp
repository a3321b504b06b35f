/*
 * Turns a shader asset's text into the runtime shader used for drawing, with one shared default
 * runtime shader standing in where that fails. Loading, SetScript, ParseIfPending and ReloadAll go
 * through Parse and then FindShadowCasterPass, in that order, because a parse clears the cached
 * pass. g_ParsingShader tells whose dependency list resolves the names met during a build.
 * Failures met while drawing are queued by instance ID and applied later by
 * ProcessPendingFallbacks.
 */
#include "engine/gfx/shaders/Shader.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/PassState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/ShaderBuild.h"
#include "engine/gfx/shaders/ShaderDamage.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "engine/gfx/shaders/parser/ShaderModule.h"
#include "engine/gfx/shaders/parser/ShaderParser.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"

#include <new>
#include <set>

namespace
{
const char* const kErrorShaderName = "Internal-ErrorShader.shader";
const char* const kClearShaderName = "Internal-Clear.shader";
constexpr int32_t kShadowCasterLightMode = 8;

Shader* g_ErrorShader = nullptr;
Shader* g_ClearShader = nullptr;
// Shared by the shaders that have fallen back, so comparing a pointer with it decides both support
// and ownership: a shader does not delete a runtime shader equal to this one.
Marliq::RuntimeShader* g_DefaultRuntimeShader = nullptr;
// The shader whose text is being built: other shaders named by it resolve through its
// dependency list.
Shader* g_ParsingShader = nullptr;

// Holds instance IDs, not pointers, because a queued shader may be destroyed before the frame
// step; entries that resolve to null are skipped there.
DynamicArray<int32_t>& NoUsableProgramList()
{
    static DynamicArray<int32_t> list(kMemShader);
    return list;
}

DynamicArray<int32_t>& FailedVariantList()
{
    static DynamicArray<int32_t> list(kMemShader);
    return list;
}

Shader* ResolveShader(int32_t instanceID)
{
    return PPtr<Shader>(instanceID).Get();
}

// A variant of a stored shader first made when drawn that does not build: the shader is named, as
// for one that fails while it is built (its draws meanwhile use the error shader's programs).
void ReportLateProgramFailure(int32_t owner, const std::string& line)
{
    const Shader* shader = ResolveShader(owner);
    if (shader != nullptr && shader->IsPersistent())
        Shader::ReportDamagedVariant(*shader, "Shader refused: " + line + "; the error shader draws for it");
}
// The comma expression runs the setter during static initialization and yields true, so
// InitializeClass need not install the report.
const bool g_LateReportInstalled =
    (Marliq::ShaderDamageScope::SetLateProgramFailureReport(&ReportLateProgramFailure), true);

// The name lookup of the runtime shader build while a shader asset is parsed.
Marliq::RuntimeShader* LookUpForParsingShader(const std::string& name, bool& found)
{
    Shader* owner = g_ParsingShader;
    Shader* shader = owner != nullptr
                         ? ScriptMapper::FindShaderForDependency(name, &owner->GetDependencies(), owner->IsBaked())
                         : ScriptMapper::FindShaderForDependency(name, nullptr, false);
    // The two results differ for a shader that exists but has no runtime shader at the moment, as
    // in a fallback cycle: found is true and the return value is null.
    found = shader != nullptr;
    return shader != nullptr ? shader->GetRuntimeShader() : nullptr;
}
} // namespace

Shader::Shader(MemLabel label, ObjectCreationMode mode)
    : TextAsset(label, mode), m_Shader(nullptr), m_Dependencies(kMemShader)
{
    if (g_DefaultRuntimeShader == nullptr)
        Marliq::InitializeShaderGlobals();
    m_Shader = g_DefaultRuntimeShader;
    if (mode != kCreateObjectFromLoadingThread)
        FindShadowCasterPass();
}

Shader::~Shader()
{
    // Only the globals are cleared here; the runtime shader was dropped in CleanupBeforeDestroy.
    // For the error shader, g_DefaultRuntimeShader stays set, since other shaders may still point
    // at it.
    if (g_ErrorShader == this)
        g_ErrorShader = nullptr;
    if (g_ClearShader == this)
        g_ClearShader = nullptr;
}

void Shader::CleanupBeforeDestroy()
{
    TextAsset::CleanupBeforeDestroy();
    DropRuntimeShader();
}

void Shader::DropRuntimeShader()
{
    // The default is shared, so a shader merely lets go of it. The cached shadow caster points
    // into a runtime shader and has to be cleared with it.
    if (m_Shader != g_DefaultRuntimeShader)
        delete m_Shader;
    m_Shader = nullptr;
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
}

void Shader::OnAfterLoad(int mode)
{
    TextAsset::OnAfterLoad(mode);
    Parse(GetScriptText().c_str(), GetScriptText().size());
    FindShadowCasterPass();
}

void Shader::OnAfterLoadThreaded()
{
    // Gives up the placeholder taken in the constructor. The pending flag then lets ParseIfPending
    // build the shader on request before OnAfterLoad runs.
    if (m_Shader != nullptr && m_Shader == g_DefaultRuntimeShader)
    {
        m_Shader = nullptr;
        m_ShadowCasterPass = nullptr;
        m_ShadowCasterPassIndex = 0;
        m_ParsePending = true;
    }
}

void Shader::TransferFields(Transfer& transfer)
{
    TextAsset::TransferFields(transfer);
    TransferPPtrArray(transfer, "m_Dependencies", "PPtr<Shader>", m_Dependencies);
    // Stored shaders are always baked: their references travel with them.
    bool baked = transfer.IsWriting() ? true : m_ShaderIsBaked;
    TransferField(transfer, "m_ShaderIsBaked", baked);
    transfer.Align();
    // A write stores true without changing the live flag, so an unbaked shader goes on resolving
    // names through the name map after it is saved.
    if (transfer.IsReading())
        m_ShaderIsBaked = baked;
}

bool Shader::AssignText(const EngineString& text, int)
{
    return SetScript(text);
}

EngineString Shader::NamedScriptClass() const
{
    return EngineString(m_ParsedName.c_str());
}

void Shader::Parse(const char* text, size_t length)
{
    // Cleared before the build, so that ParseIfPending, reached again through a cycle of names,
    // returns at once instead of parsing this shader recursively.
    m_ParsePending = false;
    if (m_Shader != g_DefaultRuntimeShader)
        delete m_Shader;
    // While the build runs this shader has no runtime shader: a cycle of fallbacks back to it
    // finds none.
    m_Shader = nullptr;

    // Builds can nest, since looking up a fallback may parse another shader. Without the restore
    // below, the rest of the outer build would resolve names through the inner shader's
    // dependencies.
    Shader* const outer = g_ParsingShader;
    g_ParsingShader = this;
    Marliq::SetShaderNameLookup(&LookUpForParsingShader);
    Marliq::DiagnosticList diagnostics;
    Marliq::ParserShader* parsed = nullptr;
    const int32_t renderer = IsGfxDeviceCreated() ? GetGfxDevice().GetRenderer() : kGfxRendererNull;
    Marliq::ShaderDamageScope damage(GetInstanceID());
    Marliq::RuntimeShader* built =
        Marliq::ParseAndBuildShader(text != nullptr ? text : "", length, parsed, diagnostics, renderer);
    // The parser's tree can be handed back even when no runtime shader was built, so it is freed
    // on both paths.
    delete parsed;
    g_ParsingShader = outer;

    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    // BuildRuntimeShader leaves the declared name as the current one; it has to be read before
    // another parse replaces it.
    m_ParsedName = Marliq::GetCurrentShaderName();
    if (built == nullptr)
    {
        printf_console("WARNING: Shader ");
        printf_console("Unsupported: '%s' - Setting to default shader.\n", m_ParsedName.c_str());
        // A stored shader whose text does not parse is damaged data, named with its file (one
        // the renderer cannot run, a pass without a program for it, is not).
        if (IsPersistent() && Marliq::DiagnosticList::HasErrors(diagnostics))
            ReportUnusableProgram(*this, "Shader refused: its text does not parse; the default shader stands in");
        else
            ReportDamage(damage, true);
        // The default may itself be null, for instance while the error shader is first parsed;
        // this shader is then left without a runtime shader.
        built = g_DefaultRuntimeShader;
    }
    else
        ReportDamage(damage, false);
    m_Shader = built;
}

bool Shader::SetScript(const EngineString& text)
{
    SetScriptText(text);
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    Parse(GetScriptText().c_str(), GetScriptText().size());
    FindShadowCasterPass();
    return m_Shader != g_DefaultRuntimeShader;
}

void Shader::FindShadowCasterPass()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    if (m_Shader == nullptr)
        return;
    {
        Marliq::ShaderDamageScope damage(GetInstanceID());
        m_Shader->PostLoadSetup();
        ReportDamage(damage, false);
    }
    for (int s = 0; s < m_Shader->GetSubShaderCount(); ++s)
    {
        const Marliq::SubShader* subShader = m_Shader->GetSubShader(s);
        for (int p = 0; p < subShader->GetPassCount(); ++p)
        {
            Marliq::Pass* pass = subShader->GetPass(p);
            // The first match in subshader order, then pass order, wins. The index counts within
            // its own subshader: a caster at pass 2 of subshader 1 is stored as 2.
            if (pass->GetLightMode() == kShadowCasterLightMode)
            {
                m_ShadowCasterPass = pass;
                m_ShadowCasterPassIndex = p;
                return;
            }
        }
    }
}

void Shader::ParseIfPending(Shader* shader)
{
    if (shader == nullptr || !shader->m_ParsePending)
        return;
    // Parse leaves its own name as the current one. A caller in the middle of building another
    // shader would otherwise put this name in its messages and its m_ParsedName.
    const std::string savedName = Marliq::GetCurrentShaderName();
    shader->Parse(shader->GetScriptText().c_str(), shader->GetScriptText().size());
    shader->FindShadowCasterPass();
    Marliq::SetCurrentShaderName(savedName);
}

bool Shader::IsSupported() const
{
    return m_Shader != g_DefaultRuntimeShader;
}

int32_t Shader::GetActiveSubShaderIndex() const
{
    return m_Shader != nullptr ? m_Shader->GetActiveSubShaderIndex() : 0;
}

Marliq::Pass* Shader::GetShadowCasterPass(int subShaderIndex, int& passIndex) const
{
    passIndex = 0;
    const Marliq::SubShader* subShader = m_Shader != nullptr ? m_Shader->GetSubShader(subShaderIndex) : nullptr;
    if (subShader == nullptr || !subShader->CastsShadows())
        return nullptr;
    // With two passes, 0 or 1 is accepted here; -1 or 2 falls through to the shader-wide caster,
    // whose index may refer to a different subshader.
    const int own = subShader->GetShadowCasterPass();
    if (own >= 0 && own < subShader->GetPassCount())
    {
        passIndex = own;
        return subShader->GetPass(own);
    }
    passIndex = m_ShadowCasterPassIndex;
    return m_ShadowCasterPass;
}

int Shader::FindSubShaderWithTagValue(int32_t tag, int32_t value) const
{
    if (m_Shader == nullptr)
        return -1;
    for (int s = 0; s < m_Shader->GetSubShaderCount(); ++s)
    {
        const auto& tags = m_Shader->GetSubShader(s)->GetTags();
        const auto it = tags.find(tag);
        if (it != tags.end() && it->second == value)
            return s;
    }
    return -1;
}

Shader* Shader::GetDependency(const std::string& name)
{
    if (m_Shader == nullptr)
        return nullptr;
    // The runtime shader first maps the entry to a shader name; that name is then resolved as
    // during parsing, with the baked flag choosing between the dependencies and the name map.
    const std::string* shaderName = m_Shader->FindDependency(name);
    if (shaderName == nullptr || shaderName->empty())
        return nullptr;
    return ScriptMapper::FindShaderForDependency(*shaderName, &m_Dependencies, m_ShaderIsBaked);
}

Marliq::PropertySheet* Shader::CreatePropertySheet(MemLabel label) const
{
    if (m_Shader == nullptr)
        return nullptr;
    Marliq::PropertySheet* defaults = m_Shader->GetDefaultSheet();
    void* memory = AllocateMemory(sizeof(Marliq::PropertySheet), alignof(Marliq::PropertySheet), label);
    // Without a default sheet the caller still gets a sheet, an empty one.
    if (defaults == nullptr)
        return new (memory) Marliq::PropertySheet(label);
    return new (memory) Marliq::PropertySheet(label, *defaults);
}

bool Shader::IsBatchingDisabled(float lodFade) const
{
    if (m_Shader == nullptr)
        return false;
    switch (m_Shader->GetBatchingMode())
    {
    case 1: return true;
    case 2: return lodFade != 0.0f;
    default: return false;
    }
}

int32_t Shader::GetGlobalMaximumLOD()
{
    return Marliq::GetGlobalMaximumLOD();
}

Shader* Shader::GetDefault()
{
    if (g_ErrorShader != nullptr)
        return g_ErrorShader;
    // A resource of another class is refused before the cast. A failure is not remembered, so the
    // next call tries again.
    Nuvra::Object* resource = GetBuiltinResourceManager().GetResource(kClassID, kErrorShaderName);
    if (resource == nullptr || !IsDerivedFrom(resource->GetClassID(), kClassID))
        return nullptr;
    SetDefault(static_cast<Shader*>(resource));
    return g_ErrorShader;
}

void Shader::SetDefault(Shader* shader)
{
    g_ErrorShader = shader;
    // Takes the pointer as it is now. If the error shader were parsed again, this global and
    // PassState would still hold the earlier runtime shader, which is why ReloadAll does not parse
    // it.
    g_DefaultRuntimeShader = shader != nullptr ? shader->m_Shader : nullptr;
    Marliq::PassState::SetErrorShader(g_DefaultRuntimeShader);
}

Marliq::RuntimeShader* Shader::GetDefaultRuntimeShader()
{
    return g_DefaultRuntimeShader;
}

Shader* Shader::GetClearShader()
{
    if (g_ClearShader != nullptr)
        return g_ClearShader;
    Nuvra::Object* resource = GetBuiltinResourceManager().GetResource(kClassID, kClearShaderName);
    if (resource != nullptr && IsDerivedFrom(resource->GetClassID(), kClassID))
        g_ClearShader = static_cast<Shader*>(resource);
    return g_ClearShader;
}

void Shader::UnloadDefaultRuntimeShader()
{
    // The global, PassState and the error shader all give up the pointer before the delete. An
    // error shader holding a different runtime shader keeps it.
    Marliq::RuntimeShader* runtime = g_DefaultRuntimeShader;
    g_DefaultRuntimeShader = nullptr;
    Marliq::PassState::SetErrorShader(nullptr);
    if (g_ErrorShader != nullptr && g_ErrorShader->m_Shader == runtime)
        g_ErrorShader->m_Shader = nullptr;
    delete runtime;
    // The pool that lent the grab textures goes away with the engine.
    Marliq::ResetGrabTextures();
    Marliq::CleanupShaderGlobals();
}

void Shader::ReloadAll()
{
    DynamicArray<Nuvra::Object*> shaders(kMemTempAlloc);
    FindObjectsOfClass(kClassID, shaders, false);
    for (Nuvra::Object* object : shaders)
    {
        Shader* shader = static_cast<Shader*>(object);
        // Shaders on the default own nothing to drop. Apart from the error shader, the second loop
        // still parses them, so one that failed earlier gets another try.
        if (shader->m_Shader == g_DefaultRuntimeShader)
            continue;
        shader->DropRuntimeShader();
        shader->m_ParsePending = true;
    }
    // Starts only after all the drops, so names looked up by these parses meet no runtime shader
    // from before the reload except the default.
    for (Nuvra::Object* object : shaders)
    {
        Shader* shader = static_cast<Shader*>(object);
        if (shader == g_ErrorShader)
            continue;
        shader->Parse(shader->GetScriptText().c_str(), shader->GetScriptText().size());
        shader->FindShadowCasterPass();
    }
    DynamicArray<Nuvra::Object*> materials(kMemTempAlloc);
    FindObjectsOfClass(Nuvra::Material::kClassID, materials, false);
    for (Nuvra::Object* object : materials)
        static_cast<Nuvra::Material*>(object)->MarkHashesStale();
}

// Only queues the ID, leaving the switch to the frame step. Duplicates make no difference, as a
// shader already on the default is skipped there.
void Shader::RecordNoUsableProgram(const Shader* shader)
{
    if (shader != nullptr)
        NoUsableProgramList().PushBack(shader->GetInstanceID());
}

void Shader::RecordFailedVariant(const Shader* shader)
{
    if (shader != nullptr)
        FailedVariantList().PushBack(shader->GetInstanceID());
}

void Shader::ReportDamage(const Marliq::ShaderDamageScope& damage, bool defaultStandsIn) const
{
    if (damage.GetCount() == 0)
        return;
    // Only the first damage is reported. A program failure "X" with no default standing in reads
    // "Shader refused: X; its failing sub-shaders are dropped"; other damage keeps its text
    // unchanged. For a shader that is not persistent, a program failure is not logged here.
    std::string line = damage.GetFirst();
    // A program that does not build is data the device was meant to run: the shader is damaged
    // (a program for another device, or beyond this one's limits, is no damage and never noted).
    if (damage.IsFirstAProgram())
        line = "Shader refused: " + line +
               (defaultStandsIn ? "; the default shader stands in" : "; its failing sub-shaders are dropped");
    if (IsPersistent())
        ReportUnusableProgram(*this, line);
    else if (!damage.IsFirstAProgram())
        NUVRA_ERROR_MSG(line.c_str());
}

void Shader::ReportDamagedVariant(const Shader& shader, const std::string& message)
{
    ReportUnusableProgram(shader, message);
}

void Shader::ReportUnusableProgram(const Shader& shader, const std::string& message)
{
    // One line a shader: a failing program is found again at each draw until the fallback runs.
    static std::set<int32_t> reported;
    // The second member is true only for an ID new to the set. The set is not emptied, so a shader
    // named for one failure is not named again for a later one, even after a reload.
    if (reported.insert(shader.GetInstanceID()).second)
        ReportRefusedObject(message, shader);
}

void Shader::ProcessPendingFallbacks()
{
    DynamicArray<int32_t>& noUsable = NoUsableProgramList();
    DynamicArray<int32_t>& failed = FailedVariantList();
    if (noUsable.empty() && failed.empty())
        return;
    // Failed variants go first, because removing subshaders can leave a shader with none and add
    // it to the second list, handled in the same call. A shader queued twice here may land twice
    // in noUsable; the second visit finds the default in place and skips it.
    for (size_t i = 0; i < failed.size(); ++i)
    {
        Shader* shader = ResolveShader(failed[i]);
        if (shader == nullptr || shader->m_Shader == nullptr || shader->m_Shader == g_DefaultRuntimeShader)
            continue;
        ReportUnusableProgram(*shader, "Shader refused: a program of it does not compile; its failing sub-shaders are "
                                       "dropped");
        shader->m_Shader->RemoveUnsupportedSubShaders(shader->m_ParsedName);
        if (shader->m_Shader->GetSubShaderCount() == 0)
            noUsable.PushBack(failed[i]);
    }
    failed.Clear();
    for (size_t i = 0; i < noUsable.size(); ++i)
    {
        Shader* shader = ResolveShader(noUsable[i]);
        if (shader == nullptr || shader->m_Shader == g_DefaultRuntimeShader)
            continue;
        ReportUnusableProgram(*shader, "Shader refused: none of its programs can be used; the default shader "
                                       "stands in");
        // Deletes the old runtime shader and clears the cached pass pointing into it. It leaves
        // m_Shader null, so the default has to be assigned afterwards.
        shader->DropRuntimeShader();
        shader->m_Shader = g_DefaultRuntimeShader;
    }
    noUsable.Clear();
}

void Shader::ClearPendingFallbacks()
{
    NoUsableProgramList().ClearDealloc();
    FailedVariantList().ClearDealloc();
}

void Shader::InitializeClass()
{
    // The services are read, changed in one field and written back whole, so the other hooks stay
    // in place.
    PlayerLoopServices services = GetPlayerLoopServices();
    services.processShaderFallbacks = &Shader::ProcessPendingFallbacks;
    SetPlayerLoopServices(services);
}

void Shader::CleanupClass()
{
    PlayerLoopServices services = GetPlayerLoopServices();
    services.processShaderFallbacks = nullptr;
    SetPlayerLoopServices(services);
    ClearPendingFallbacks();
}

void Shader::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::TextAsset::kClassID, &Nuvra::TextAsset::RegisterClassRecord, "Shader",
                          int32_t(sizeof(Shader)), &ProduceObjectOfClass<Shader>, false);
}
