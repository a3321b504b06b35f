/*
 * Keeps a subshader's shared passes and works out from them what the subshader can serve. Each
 * entry of the pass list stands for one reference, so copying, handing out and dropping passes
 * pair with AddRef and Release. RemoveUnsupportedPasses prunes the list and calls SetupLightMode
 * on the passes it visits. SetupFromPasses then reads the light modes and tags into the mask,
 * flags, shadow caster index and queue; it does not set up light modes itself.
 */
#include "engine/gfx/shaders/SubShader.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ShaderDamage.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"

#include <cctype>

namespace Marliq
{
namespace
{
constexpr int kLightModeAlways = 0;
constexpr int kLightModeForwardAdd = 5;
// Light modes that contribute to the render-path mask: 1 to 7 and 10.
constexpr uint32_t kLitPathModes = 0x4FE;

void ReportAllPassesRemoved(const std::string& shaderName)
{
    printf_console("WARNING: Shader ");
    printf_console("Unsupported: '%s' - All passes removed\n", shaderName.c_str());
}
} // namespace

SubShader::~SubShader()
{
    for (Pass* pass : m_Passes)
        pass->Release();
}

void SubShader::AddPass(Pass* pass)
{
    m_Passes.push_back(pass);
}

// The copy's own destructor releases the references taken here. Its render-path mask stays 0 and
// its queue -1 until SetupFromPasses runs on it.
SubShader* SubShader::Clone(const SubShader& source)
{
    SubShader* copy = new SubShader();
    copy->m_Passes = source.m_Passes;
    for (Pass* pass : copy->m_Passes)
        pass->AddRef();
    copy->m_Tags = source.m_Tags;
    copy->m_LOD = source.m_LOD;
    copy->m_CastsShadows = source.m_CastsShadows;
    copy->m_ShadowCasterPass = source.m_ShadowCasterPass;
    return copy;
}

void SubShader::AddPassesNamed(const std::string& name, std::vector<Pass*>& list) const
{
    for (Pass* pass : m_Passes)
    {
        if (pass->GetName() == name)
        {
            pass->AddRef();
            list.push_back(pass);
        }
    }
}

void SubShader::RemovePassAt(size_t index)
{
    m_Passes[index]->Release();
    m_Passes.erase(m_Passes.begin() + static_cast<std::ptrdiff_t>(index));
}

// Works in two rounds: the first drops unsupported passes and notes their render paths, the second
// drops the remaining passes of those paths, so that no path is left with only part of its passes.
// An unsupported pass of path 2 sets removedPaths to 4, and every other pass of path 2 then goes
// too.
bool SubShader::RemoveUnsupportedPasses(const std::string& shaderName)
{
    if (m_Passes.empty())
    {
        ReportAllPassesRemoved(shaderName);
        return false;
    }
    uint32_t removedPaths = 0;
    size_t i = 0;
    while (i < m_Passes.size())
    {
        Pass* pass = m_Passes[i];
        pass->SetupLightMode();
        if (pass->IsSupported(shaderName))
        {
            ++i;
            continue;
        }
        // An unsupported pass with no light mode tag, or with one of the vertex modes, rules out
        // the whole subshader at once; the passes not yet visited stay in the list.
        const auto lightMode = pass->GetTags().find(ShaderTagRegistry::kLightMode);
        if (lightMode == pass->GetTags().end() || lightMode->second == ShaderTagRegistry::kVertex ||
            lightMode->second == ShaderTagRegistry::kVertexLM || lightMode->second == ShaderTagRegistry::kVertexLMRGBM)
            return false;
        removedPaths |= 1u << Pass::GetLightModeRenderPath(pass->GetLightMode());
        // The index stays put, because erasing moves the next pass into this place.
        RemovePassAt(i);
    }
    if (removedPaths != 0)
    {
        i = 0;
        while (i < m_Passes.size())
        {
            if ((removedPaths >> Pass::GetLightModeRenderPath(m_Passes[i]->GetLightMode()) & 1u) != 0)
                RemovePassAt(i);
            else
                ++i;
        }
        // Removal shifts the indices, so a shadow caster index found earlier may now name another
        // pass or none.
        if (m_ShadowCasterPass >= 0)
            m_ShadowCasterPass = FindShadowCasterPass();
    }
    if (!m_Passes.empty())
        return true;
    ReportAllPassesRemoved(shaderName);
    return false;
}

int SubShader::FindShadowCasterPass() const
{
    for (size_t i = 0; i < m_Passes.size(); ++i)
    {
        const auto lightMode = m_Passes[i]->GetTags().find(ShaderTagRegistry::kLightMode);
        if (lightMode == m_Passes[i]->GetTags().end())
            continue;
        std::string word = ShaderTagRegistry::IDToName(lightMode->second);
        // Upper-casing makes the tag match in any letter case; the cast to unsigned char is needed
        // because toupper is undefined for negative values.
        for (char& c : word)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (word == "SHADOWCASTER")
            return static_cast<int>(i);
    }
    return -1;
}

void SubShader::SetupFromPasses()
{
    m_RenderPathMask = 0;
    m_ForwardAddShadows = false;
    m_Lit = false;
    bool sawAlways = false;
    for (Pass* pass : m_Passes)
    {
        const int mode = pass->GetLightMode();
        // The range test comes first to keep the shift valid. Mode 5 passes, as 0x4FE >> 5 is 0x27
        // with its low bit set; mode 8 gives 4 and adds nothing.
        if (mode >= 0 && mode < Pass::kLightModeCount && (kLitPathModes >> mode & 1u) != 0)
            m_RenderPathMask |= 1 << Pass::GetLightModeRenderPath(mode);
        // 13 is bits 0, 2 and 3, so paths 1 and 4 alone do not make the subshader lit.
        if ((m_RenderPathMask & 13) != 0)
            m_Lit = true;
        if (mode == kLightModeAlways)
            sawAlways = true;
        if (mode == kLightModeForwardAdd)
        {
            m_HasForwardAdd = true;
            if ((pass->GetKind() == Pass::kNormal && pass->GetState().HasShadowVariants()) ||
                pass->GetTags().count(ShaderTagRegistry::kShadowSupport) != 0)
                m_ForwardAddShadows = true;
        }
    }
    // Passes that are drawn always count only when no lit mode set a bit; 5 is then bits 0 and 2,
    // vertex-lit and forward.
    if (m_RenderPathMask == 0 && sawAlways)
        m_RenderPathMask = 5;
    m_ShadowCasterPass = FindShadowCasterPass();
    const auto noShadows = m_Tags.find(ShaderTagRegistry::kForceNoShadowCasting);
    if (noShadows != m_Tags.end() && noShadows->second == ShaderTagRegistry::kTrue)
        m_CastsShadows = false;
    m_Queue = -1;
    const auto queue = m_Tags.find(ShaderTagRegistry::kQueue);
    if (queue != m_Tags.end())
    {
        const std::string value = ShaderTagRegistry::IDToName(queue->second);
        int parsed = 0;
        // An unknown queue name is reported and leaves -1, so the shader's queue applies.
        if (ParseQueueName(value, parsed))
            m_Queue = parsed;
        else
            ShaderDamageScope::Report(("Undefined Queue: '" + value + "'"));
    }
}
} // namespace Marliq
