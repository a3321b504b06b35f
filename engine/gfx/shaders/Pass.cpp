/*
 * Runs one shader pass at draw time, in a way chosen by its kind. A normal pass hands the call on
 * to its `PassState`; a grab pass asks the installed query for the current camera, takes a texture
 * from the installed pool, copies the frame into it and publishes it as a global shader texture.
 * All passes share the grab textures, so `ReleaseGrabTextures` has to run between cameras, or a
 * named grab would be reused with the last camera's frame. The rest derives the light mode from
 * the tags, tests device support and hashes constant data.
 */
#include "engine/gfx/shaders/Pass.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/HashMurmur.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/GrabPassServices.h"
#include "engine/gfx/shaders/PassPropertySource.h"
#include "engine/gfx/shaders/Program.h"
#include "engine/gfx/shaders/ShaderDamage.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/SubProgram.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>
#include <string_view>

namespace Marliq
{
namespace
{
// Indexed by light mode, in step with `kLightModeRenderPaths`: a tag value of "ForwardBase"
// matches entry 4, whose render path is 2. An entry added or moved here has to be added or moved
// there too.
const char* const kLightModeNames[Pass::kLightModeCount] = {
    "ALWAYS",      "VERTEX",       "VERTEXLM",     "VERTEXLMRGBM",    "FORWARDBASE", "FORWARDADD",
    "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR", "DEFERRED",    "META",
};
const int kLightModeRenderPaths[Pass::kLightModeCount] = {5, 0, 1, 1, 2, 2, 3, 3, 5, 5, 4, 5};

// The frames grabbed during the current camera's render: the default grab texture and the named
// ones, each a temporary of the render-texture pool until `ReleaseGrabTextures`.
struct GrabTextures
{
    Nuvra::RenderTexture* defaultTexture = nullptr;
    std::vector<std::pair<int32_t, Nuvra::RenderTexture*>> named;
};

GrabTextures& GetGrabTextures()
{
    static GrabTextures textures;
    return textures;
}

// Fills in the camera being rendered and returns false when there is none; while this is null,
// grab passes do nothing.
GrabPassCameraQuery g_GrabPassCameraQuery = nullptr;
const GrabPassTexturePool* g_GrabPassTexturePool = nullptr;

constexpr int kGrabDepthFormat = 2;
constexpr int kDefaultHDRFormat = 9;
constexpr int kDefaultFormat = 7;
constexpr int kBilinearFilter = 1;

// Takes a temporary texture the size of the active colour surface, or of the camera's viewport
// when there is no device or no sized surface. Returns null without a pool or when the pool gives
// none.
Nuvra::RenderTexture* TakeGrabTexture(const GrabPassCamera& camera)
{
    if (g_GrabPassTexturePool == nullptr)
        return nullptr;
    int width = 0;
    int height = 0;
    const RenderSurfaceBase* surface = IsGfxDeviceCreated() ? GetGfxDevice().GetActiveRenderColorSurface(0) : nullptr;
    if (surface != nullptr && surface->width > 0 && surface->height > 0)
    {
        width = surface->width;
        height = surface->height;
    }
    else
    {
        const Rectf viewport = camera.screenViewport;
        width = static_cast<int>(viewport.width + 0.5f);
        height = static_cast<int>(viewport.height + 0.5f);
    }
    Nuvra::RenderTexture* texture = g_GrabPassTexturePool->getTempBuffer(
        width, height, kGrabDepthFormat, camera.hdr ? kDefaultHDRFormat : kDefaultFormat, 0, 0, 1);
    if (texture != nullptr)
        texture->SetName("GrabPass Temp");
    return texture;
}

void GrabInto(Nuvra::RenderTexture& texture, const GrabPassCamera& camera)
{
    // `floor` after adding 0.5 rounds negative origins to the nearest pixel too: -0.7 becomes
    // floor(-0.2) = -1, where casting -0.2 alone would give 0.
    const Rectf rect = camera.pixelRect;
    const int left = static_cast<int>(std::floor(rect.x + 0.5f));
    const int bottom = static_cast<int>(std::floor(rect.y + 0.5f));
    const int width = static_cast<int>(std::floor(rect.width + 0.5f));
    const int height = static_cast<int>(std::floor(rect.height + 0.5f));
    texture.GrabPixels(left, bottom, width, height);
    texture.CorrectVerticalTexelSize(true);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
} // namespace

Pass::Pass(Kind kind) : m_Kind(kind)
{
}

void Pass::Release()
{
    // The count isn't atomic. A caller can't touch the pass after giving up its reference, since
    // this may have been the last one.
    if (--m_RefCount == 0)
        delete this;
}

const char* Pass::GetLightModeName(int32_t mode)
{
    return mode >= 0 && mode < kLightModeCount ? kLightModeNames[mode] : "";
}

int Pass::GetLightModeRenderPath(int32_t mode)
{
    return mode >= 0 && mode < kLightModeCount ? kLightModeRenderPaths[mode] : 5;
}

void Pass::SetupLightMode()
{
    m_LightMode = 0;
    const auto lightMode = m_Tags.find(ShaderTagRegistry::kLightMode);
    if (lightMode != m_Tags.end())
    {
        const std::string value = ShaderTagRegistry::IDToName(lightMode->second);
        int found = -1;
        for (int i = 0; i < kLightModeCount && found < 0; ++i)
        {
            if (EqualsIgnoringCase(value, kLightModeNames[i]))
                found = i;
        }
        if (found >= 0)
            m_LightMode = found;
        else
            ShaderDamageScope::Report(("Invalid lightMode: " + value));
    }
    m_SoftVegetation = false;
    const auto options = m_Tags.find(ShaderTagRegistry::kRequireOptions);
    if (options != m_Tags.end())
    {
        std::string value = ShaderTagRegistry::IDToName(options->second);
        for (char& c : value)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A substring test, so the option is found anywhere in a longer list, whatever separates
        // the entries.
        m_SoftVegetation = value.find("SOFTVEGETATION") != std::string::npos;
    }
}

bool Pass::IsSupported(const std::string& shaderName) const
{
    // Grab passes are judged by device capabilities alone, as they run no programs. The texture
    // takes the size of a surface or viewport, which needn't be a power of two, hence the
    // `npotRenderTextures` test.
    if (m_Kind == kGrab)
    {
        const GraphicsCaps& caps = GetGraphicsCaps();
        return caps.supportsRenderTextures && caps.npotRenderTextures > 0 && caps.hasGrabPass;
    }
    if (m_State.GetProgram(1) == nullptr)
    {
        printf_console("WARNING: Shader ");
        printf_console("Unsupported: '%s' - Pass '%s' has no vertex shader\n", shaderName.c_str(), m_Name.c_str());
        return false;
    }
    if (m_State.GetProgram(2) == nullptr)
    {
        printf_console("WARNING: Shader ");
        printf_console("Unsupported: '%s' - Pass '%s' has no fragment shader\n", shaderName.c_str(), m_Name.c_str());
        return false;
    }
    return m_State.IsSupported();
}

// Works in two rounds: the first picks each slot's variant and adds up the sizes, the second
// writes the pass address, the keyword words and the variants' values into one buffer and hashes
// it. The address makes two passes with equal values hash differently, and ties the hash to the
// running process.
uint32_t Pass::ComputeStateHash(const ShaderKeywordSet& keywords, const PropertySheet* properties)
{
    SubProgram* chosen[PassState::kSlotCount] = {};
    size_t size = sizeof(Pass*) + sizeof(ShaderKeywordSet);
    for (int k = 0; k < PassState::kSlotCount; ++k)
    {
        Program* program = m_State.GetProgram(k);
        if (program == nullptr)
            continue;
        ShaderKeywordSet used;
        int status = 0;
        chosen[k] = program->FindSubProgram(keywords, used, status);
        if (chosen[k] != nullptr)
        {
            // Parameters are prepared before their size is read, because the sum sizes the buffer.
            GpuProgramParameters& params = chosen[k]->GetParameters();
            if (params.GetStatus() != 2)
                params.PrepareParameters();
            size += static_cast<size_t>(params.GetValuesSize());
        }
    }
    // Small buffers live on the stack.
    uint8_t local[1984];
    std::vector<uint8_t> heap;
    uint8_t* buffer = local;
    // The same as size > 1984, the length of `local`: 1984 bytes stay on the stack, 1985 go to the
    // heap.
    if (size + 15 > 1999)
    {
        heap.resize(size);
        buffer = heap.data();
    }
    // Bytes that no value is written to would otherwise carry leftover stack contents into the
    // hash and make equal inputs differ.
    std::memset(buffer, 0, size);
    const Pass* self = this;
    std::memcpy(buffer, &self, sizeof(self));
    std::memcpy(buffer + sizeof(self), keywords.words, sizeof(keywords.words));
    uint8_t* cursor = buffer + sizeof(self) + sizeof(keywords.words);
    PassPropertySource source(properties);
    for (SubProgram* sub : chosen)
    {
        // Each call returns where the next variant's values begin; the two nulls leave out the
        // bookkeeping used for recording.
        if (sub != nullptr)
            cursor = sub->GetParameters().WriteParameterValues(source, cursor, buffer, nullptr, nullptr);
    }
    return MurmurHash2A(buffer, size, 0x9747b28c);
}

const ChannelMap* Pass::Apply(uint32_t key, const PropertySheet* properties, PassState::SelectionFailure* failure)
{
    // Set before the branch because a grab pass selects no programs and would otherwise leave the
    // caller's variable untouched.
    if (failure != nullptr)
        *failure = PassState::kSelectionOk;
    if (m_Kind == kNormal)
        return m_State.Apply(key, properties, failure);
    // Grab passes copy the frame of the camera being rendered into a temporary render texture;
    // outside a camera's render there is nothing to grab.
    GrabPassCamera camera;
    if (g_GrabPassCameraQuery == nullptr || !g_GrabPassCameraQuery(camera))
        return nullptr;
    GrabTextures& grabs = GetGrabTextures();
    Nuvra::RenderTexture* texture = nullptr;
    if (m_GrabTextureName == -1)
    {
        // The old default texture goes back first, because the assignment below overwrites the
        // only pointer to it. Unlike a named grab, an unnamed one copies the frame again at every
        // apply, so it includes what was drawn since the last.
        if (g_GrabPassTexturePool != nullptr)
            g_GrabPassTexturePool->releaseTempBuffer(grabs.defaultTexture);
        grabs.defaultTexture = texture = TakeGrabTexture(camera);
        if (texture != nullptr)
            GrabInto(*texture, camera);
    }
    else
    {
        for (const auto& [name, grabbed] : grabs.named)
        {
            if (name == m_GrabTextureName)
                texture = grabbed;
        }
        // A name the pool gave no texture is not listed, so a later pass under it tries again.
        if (texture == nullptr)
        {
            texture = TakeGrabTexture(camera);
            if (texture != nullptr)
            {
                grabs.named.emplace_back(m_GrabTextureName, texture);
                GrabInto(*texture, camera);
            }
        }
    }
    if (texture == nullptr)
        return nullptr;
    // Done for a reused named texture as well as a fresh one, so every apply binds it globally
    // again.
    texture->SetFilterMode(kBilinearFilter);
    texture->SetGlobalShaderTexture(
        m_GrabTextureName == -1 ? "_GrabTexture" : ShaderPropertyName::GetName(m_GrabTextureName));
    return nullptr;
}

void ReleaseGrabTextures()
{
    GrabTextures& grabs = GetGrabTextures();
    if (g_GrabPassTexturePool != nullptr)
    {
        // Has to come before `ResetGrabTextures`, which drops the pointers; with no pool installed
        // they are only forgotten.
        g_GrabPassTexturePool->releaseIfPooled(grabs.defaultTexture);
        for (const auto& entry : grabs.named)
            g_GrabPassTexturePool->releaseIfPooled(entry.second);
    }
    ResetGrabTextures();
}

void SetGrabPassCameraQuery(GrabPassCameraQuery query)
{
    g_GrabPassCameraQuery = query;
}

void SetGrabPassTexturePool(const GrabPassTexturePool* pool)
{
    g_GrabPassTexturePool = pool;
}

void ResetGrabTextures()
{
    GrabTextures& grabs = GetGrabTextures();
    grabs.defaultTexture = nullptr;
    grabs.named.clear();
}
} // namespace Marliq
