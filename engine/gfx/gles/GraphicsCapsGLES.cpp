/*
 * Works out what the current OpenGL context can do and records it in the general caps and the
 * GL-specific caps that the rest of the renderer reads. InitGLESCaps resets the GL record, then
 * fills both from the context level, the driver strings, integer limits and extension queries;
 * many flags are built from earlier ones, so the order of its statements matters.
 * InitRenderTextureFormatCaps has to run after it, because it reads the stored level, the clamp
 * flag and the depth and shadow results. It creates small textures and attaches them to a
 * framebuffer to see which formats can be rendered to. Both need a live GL context.
 */
#include "engine/gfx/gles/GraphicsCapsGLES.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/GLDispatchGLES.h"
#include "engine/gfx/gles/GLTranslationTablesGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/core/Utilities/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A null text counts as not containing the part, so a driver that returns no string matches no
// vendor test. The match is case sensitive.
bool Contains(const char* text, const char* part)
{
    return text != nullptr && std::strstr(text, part) != nullptr;
}

// The version string split at blanks into at most four tokens (empty tokens skipped); the last
// token keeps the rest of the string.
std::vector<std::string> SplitVersionTokens(const char* version)
{
    std::vector<std::string> tokens;
    if (version == nullptr)
        return tokens;
    const char* cursor = version;
    while (*cursor != '\0' && tokens.size() < 4)
    {
        while (*cursor == ' ')
            ++cursor;
        if (*cursor == '\0')
            break;
        // With three tokens taken, the rest goes in whole, blanks included: "OpenGL ES 3.1 build 7
        // beta" gives "OpenGL", "ES", "3.1" and "build 7 beta".
        if (tokens.size() == 3)
        {
            tokens.emplace_back(cursor);
            break;
        }
        const char* end = std::strchr(cursor, ' ');
        if (end == nullptr)
            end = cursor + std::strlen(cursor);
        tokens.emplace_back(cursor, static_cast<size_t>(end - cursor));
        cursor = end;
    }
    return tokens;
}

// Returns 0 both when the entry point is absent and when GL rejects the name, since a failed query
// leaves the variable as it was. Callers therefore read 0 as "not available".
int32_t QueryGLInteger(GLDispatchGLES& dispatch, GLenum name)
{
    if (dispatch.slots[kGL_GetIntegerv] == nullptr)
        return 0;
    GLint value = 0;
    reinterpret_cast<decltype(&::glGetIntegerv)>(dispatch.slots[kGL_GetIntegerv])(name, &value);
    return value;
}

// Goes through the integer query, so a fractional limit arrives rounded to a whole number.
float QueryGLFloat(GLDispatchGLES& dispatch, GLenum name)
{
    if (dispatch.slots[kGL_GetIntegerv] == nullptr)
        return 0.0f;
    return static_cast<float>(QueryGLInteger(dispatch, name));
}

// Caps from above only; a 0 from a failed query passes through unchanged.
int32_t ClampCount(int32_t value, int32_t limit)
{
    return std::min(value, limit);
}

// 3000 gives 4096, 4096 stays 4096 and 0 gives 1. The second loop condition stops at the top bit:
// one more shift would make `power` 0 and the loop would never end for larger values.
uint32_t SmallestPowerOfTwoNotBelow(uint32_t value)
{
    uint32_t power = 1;
    while (power < value && power < 0x80000000u)
        power <<= 1;
    return power;
}

// The upload base format and type that create a texture of a render-texture internal format.
struct GLUploadForm
{
    GLenum format;
    GLenum type;
};

// GL ES checks that format and type fit a sized internal format, and integer formats need the
// _INTEGER base formats. A wrong pair would make glTexImage2D fail, and TestRenderTextureFormat
// would then report a usable format as unsupported. Anything not listed is uploaded as RGBA bytes.
GLUploadForm UploadFormOf(uint32_t internalFormat)
{
    switch (internalFormat)
    {
    case GL_RGBA16F: return {GL_RGBA, GL_HALF_FLOAT};
    case GL_RGB565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case GL_RGBA4: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case GL_RGB5_A1: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case GL_RGB10_A2: return {GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV};
    case GL_RGBA32F: return {GL_RGBA, GL_FLOAT};
    case GL_RG32F: return {GL_RG, GL_FLOAT};
    case GL_RG16F: return {GL_RG, GL_HALF_FLOAT};
    case GL_R32F: return {GL_RED, GL_FLOAT};
    case GL_R16F: return {GL_RED, GL_HALF_FLOAT};
    case GL_R8: return {GL_RED, GL_UNSIGNED_BYTE};
    case GL_RGBA32I: return {GL_RGBA_INTEGER, GL_INT};
    case GL_RG32I: return {GL_RG_INTEGER, GL_INT};
    case GL_R32I: return {GL_RED_INTEGER, GL_INT};
    case GL_BGRA8_EXT: return {GL_BGRA_EXT, GL_UNSIGNED_BYTE};
    default: return {GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

GraphicsCapsGLES g_GraphicsCapsGLES{};
} // namespace

// Resetting the whole record matters because InitGLESCaps writes several fields only under a
// condition, such as the uniform buffer limits. Without it a second initialisation would keep
// values from the earlier context.
void GraphicsCapsGLES::Init()
{
    *this = GraphicsCapsGLES{};
    maxSamples = 1;
    level = 0;
}

GraphicsCapsGLES& GetGraphicsCapsGLES()
{
    return g_GraphicsCapsGLES;
}

// Needs no GL call, only the three strings, each of which may be null. It must run before
// HasTextureStorage, which reads esVersionNumber.
void ParseGLDriverStrings(GraphicsCaps& caps, GraphicsCapsGLES& gles, const char* vendor, const char* renderer,
                          const char* version)
{
    caps.graphicsDeviceVendor = vendor != nullptr ? vendor : "";
    caps.graphicsDeviceName = renderer != nullptr ? renderer : "";
    caps.rawVersion = version != nullptr ? version : "";

    const std::vector<std::string> tokens = SplitVersionTokens(version);
    // The stored version begins with "OpenGL" either way: "4.5.0 Core" becomes "OpenGL 4.5.0
    // Core", while "OpenGL ES 3.1" is kept as it is.
    if (!tokens.empty() && tokens[0] == "OpenGL")
        caps.graphicsDeviceVersion = caps.rawVersion;
    else
        caps.graphicsDeviceVersion = "OpenGL " + caps.rawVersion;
    caps.driverVersion = "n/a";
    gles.esVersionNumber = 0;
    if (tokens.size() >= 3 && tokens[0] == "OpenGL" && tokens[1] == "ES")
    {
        // atoi stops at the dot, so "3.1" gives 3. A string that does not start with "OpenGL ES"
        // leaves the number at 0 and the driver version at "n/a".
        gles.esVersionNumber = std::atoi(tokens[2].c_str());
        if (tokens.size() == 4)
            caps.driverVersion = tokens[3];
    }

    gles.isPowerVR = true;
    gles.isMali = Contains(renderer, "Mali");
    gles.isAdreno = Contains(renderer, "Adreno");
    gles.isTegra = Contains(renderer, "Tegra");
    gles.isIntel = Contains(renderer, "Intel");
    gles.isAMD = Contains(renderer, "AMD") || Contains(renderer, "ATI");
    // Looked up in the vendor string, whereas Mali, Adreno, Tegra, Intel and AMD are looked up in
    // the renderer string.
    gles.isVivante = Contains(vendor, "Vivante");
    gles.isPowerVROrAdreno = gles.isPowerVR || gles.isAdreno;
    gles.invalidateDontCare = gles.isAdreno;
    gles.clearDontCare = gles.isPowerVR || gles.isMali;
}

// The level alone can guarantee the one- and two-channel formats; clamping removes only the
// extension route. InitRenderTextureFormatCaps calls this again and must pass the same level and
// clamp flag to get the same answer.
bool HasTextureRG(GLDispatchGLES& dispatch, int level, bool clamped)
{
    if ((level >= 6 && level <= 13) || IsES3GLLevel(level))
        return true;
    return !clamped && (dispatch.QueryExtension("GL_EXT_texture_rg") || dispatch.QueryExtension("GL_ARB_texture_rg"));
}

bool HasMultisampleRenderToTexture(GLDispatchGLES& dispatch, bool clamped)
{
    return !clamped && (dispatch.QueryExtension("GL_EXT_multisampled_render_to_texture") ||
                        dispatch.QueryExtension("GL_IMG_multisampled_render_to_texture"));
}

bool HasS3TC(GLDispatchGLES& dispatch, bool clamped)
{
    return !clamped && (dispatch.QueryExtension("GL_EXT_texture_compression_s3tc") ||
                        dispatch.QueryExtension("WEBGL_compressed_texture_s3tc") ||
                        dispatch.QueryExtension("WEBKIT_WEBGL_compressed_texture_s3tc"));
}

bool HasTextureStorage(GLDispatchGLES& dispatch, const GraphicsCapsGLES& gles, int level, bool clamped)
{
    if (level >= 10 && level <= 13)
        return true;
    // When clamped, only an ES 3 level still has texture storage, where it is part of the core
    // API. For an ES 3 level the extensions need not be asked for at all.
    if (IsES3GLLevel(level) || clamped)
        return IsES3GLLevel(level);
    if (dispatch.QueryExtension("GL_ARB_texture_storage"))
        return true;
    if (dispatch.QueryExtension("GL_EXT_texture_storage"))
    {
        // On level 1 the extension counts by itself only together with the max-level extension.
        // Without that one, the driver must report an ES version above 2 in its version string.
        if (level == 1 && !dispatch.QueryExtension("GL_APPLE_texture_max_level"))
            return gles.esVersionNumber > 2;
        return true;
    }
    return false;
}

// Takes no clamp flag, so the level 1 extensions count even in a clamped run. The NV route needs
// both names: one to select several buffers, the other to have more than one color attachment to
// select.
bool HasDrawBuffers(GLDispatchGLES& dispatch, int level)
{
    if (level >= 2 && level <= 13 && level != 5)
        return true;
    if (level == 1)
        return dispatch.QueryExtension("WEBGL_draw_buffers") ||
               (dispatch.QueryExtension("GL_NV_draw_buffers") && dispatch.QueryExtension("GL_NV_fbo_color_attachments"));
    return false;
}

// `level` selects the GL flavour: 1 is GL ES 2 and 1 to 4 are the ES family. A typical check first
// accepts the levels that include the feature, then rejects it when clamped, and only then asks
// for extensions.
void InitGLESCaps(GLDispatchGLES& dispatch, GraphicsCaps& caps, GraphicsCapsGLES& gles, int level)
{
    auto ext = [&dispatch](const char* name) { return dispatch.QueryExtension(name); };
    const bool desktop = IsDesktopGLLevel(level);
    const bool es3 = IsES3GLLevel(level);
    const bool es31 = IsES31GLLevel(level);

    // Init sets the level to 0, so the real level has to be stored after it. `caps` keeps a
    // pointer to `gles`, which therefore must live as long as `caps` is used.
    gles.Init();
    gles.level = level;
    caps.gles = &gles;

    // Level-derived version and shader level.
    gles.majorVersion = 2;
    gles.minorVersion = 0;
    // Taken from the level alone: level 1 gives 30, level 8 gives 40, and levels 3, 4 and 12 give
    // 50.
    if (level == 1 || level == 5)
        caps.graphicsShaderLevel = 30;
    else if (level == 2 || (level >= 6 && level <= 10))
        caps.graphicsShaderLevel = 40;
    else
        caps.graphicsShaderLevel = 50;

    const char* vendor = dispatch.GetDriverString(0);
    const char* renderer = dispatch.GetDriverString(1);
    const char* version = dispatch.GetDriverString(2);
    // The option keeps what the level itself guarantees but turns off many of the extension routes
    // below. It is stored so that InitRenderTextureFormatCaps follows the same choice.
    const bool clamped = CommandLineHasOption("force-clamped");
    gles.forceClamped = clamped;
    ParseGLDriverStrings(caps, gles, vendor, renderer, version);

    caps.graphicsDeviceVendorID = 0;
    caps.graphicsDeviceID = 0;
    // An estimate from system memory, not a GL query: 3000 MB is rounded up to 4096 and a quarter,
    // 1024, is reported.
    caps.graphicsMemorySize =
        static_cast<float>(SmallestPowerOfTwoNotBelow(static_cast<uint32_t>(GetPhysicalMemoryMB()))) / 4.0f;

    // Limits and feature flags.
    gles.maxVertexAttribs = ClampCount(QueryGLInteger(dispatch, GL_MAX_VERTEX_ATTRIBS), kGLMaxVertexAttribs);
    gles.hasVertexTextures = QueryGLInteger(dispatch, GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS) > 0;
    // GL ES 2 has no GL_MAJOR_VERSION or GL_MINOR_VERSION to query, so level 1 keeps the 2.0 set
    // above.
    if (level != 1)
    {
        gles.majorVersion = QueryGLInteger(dispatch, GL_MAJOR_VERSION);
        gles.minorVersion = QueryGLInteger(dispatch, GL_MINOR_VERSION);
    }
    caps.glLevel = level;
    caps.glMajorVersion = gles.majorVersion;
    caps.glMinorVersion = gles.minorVersion;
    // The limit may be queried only where an extension defines it; otherwise 1.0 stands for no
    // anisotropic filtering and hasAnisotropy becomes false. The clamp flag affects the first name
    // only.
    if (ext("GL_EXT_texture_filter_anisotropic") && !clamped)
        caps.maxAnisotropy = QueryGLFloat(dispatch, GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT);
    else if (ext("WEBKIT_EXT_texture_filter_anisotropic"))
        caps.maxAnisotropy = QueryGLFloat(dispatch, GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT);
    else
        caps.maxAnisotropy = 1.0f;
    caps.hasAnisotropy = caps.maxAnisotropy > 1.0f;
    caps.maxTextureUnits =
        ClampCount(QueryGLInteger(dispatch, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), kGLMaxTextureUnits);
    caps.maxTextureSize = QueryGLInteger(dispatch, GL_MAX_TEXTURE_SIZE);
    caps.maxCubeMapSize = QueryGLInteger(dispatch, GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps.supportsRenderTextures = true;
    caps.supportsRenderToCubemap = true;
    caps.maxRenderbufferSize = QueryGLInteger(dispatch, GL_MAX_RENDERBUFFER_SIZE);
    // A render target may pair a texture with a renderbuffer of the same size, so the smaller
    // limit counts: 8192 and 4096 give 4096.
    caps.maxRenderTextureSize = std::min(caps.maxTextureSize, caps.maxRenderbufferSize);
    gles.hasDrawBuffers = HasDrawBuffers(dispatch, level);
    // The lower bound of 1 also covers a failed query that returned 0.
    caps.supportedRenderTargetCount =
        gles.hasDrawBuffers ? std::clamp(QueryGLInteger(dispatch, GL_MAX_COLOR_ATTACHMENTS), 1, 8) : 1;
    caps.isNotLevel1 = level != 1;
    caps.isDesktop = desktop;
    caps.isGLESFamily = level >= 1 && level <= 4;
    caps.isGLES2 = level == 1;
    caps.hasTextureMaxLevel = level != 1 || ext("GL_APPLE_texture_max_level");
    caps.hasStereo = desktop && QueryGLInteger(dispatch, GL_STEREO) == 1;

    // Set first because the renderbuffer chain below falls back on it. In that chain the NV
    // multisample extension counts only with the NV blit extension, which provides the resolve
    // from the multisampled buffer.
    caps.hasMultisampleRenderToTexture = HasMultisampleRenderToTexture(dispatch, clamped);
    if (level >= 2 && level <= 13 && level != 5)
        caps.hasMultisampleRenderbuffers = true;
    else if (clamped || caps.hasMultisampleRenderToTexture)
        caps.hasMultisampleRenderbuffers = caps.hasMultisampleRenderToTexture;
    else if (ext("GL_ARB_framebuffer_object") || ext("GL_APPLE_framebuffer_multisample"))
        caps.hasMultisampleRenderbuffers = true;
    else if (ext("GL_NV_framebuffer_multisample"))
        caps.hasMultisampleRenderbuffers = ext("GL_NV_framebuffer_blit");
    else
        caps.hasMultisampleRenderbuffers = false;
    // The IMG extension has its own enum for the sample limit. The chosen enum is stored, and the
    // query is made only when some form of multisampling exists; otherwise the maximum stays 1.
    gles.maxSamplesQuery = ext("GL_IMG_multisampled_render_to_texture") ? GL_MAX_SAMPLES_IMG : GL_MAX_SAMPLES;
    gles.maxSamples = 1;
    if (caps.hasMultisampleRenderbuffers || caps.hasMultisampleRenderToTexture)
        gles.maxSamples = QueryGLInteger(dispatch, gles.maxSamplesQuery);

    // ES 3 levels have uniform buffers in core; other levels, desktop included, depend on the
    // extension. DiscoverUniforms lists uniform blocks only when this is set.
    gles.hasUniformBuffers = es3 ? true : (clamped ? false : ext("GL_ARB_uniform_buffer_object"));
    if (gles.hasUniformBuffers)
    {
        gles.maxUniformBufferBindings =
            ClampCount(QueryGLInteger(dispatch, GL_MAX_UNIFORM_BUFFER_BINDINGS), kGLMaxUniformBufferBindings);
        gles.maxUniformBlockSize = QueryGLInteger(dispatch, GL_MAX_UNIFORM_BLOCK_SIZE);
    }
    // Only levels 8 to 13 ask GL for the number of buffers. Other ES 3 or desktop levels get 1,
    // and the rest 0, which later turns hasTransformFeedback off.
    if (level == 1)
        gles.maxTransformFeedbackBuffers = 0;
    else if (level >= 8 && level <= 13)
        gles.maxTransformFeedbackBuffers = ClampCount(QueryGLInteger(dispatch, GL_MAX_TRANSFORM_FEEDBACK_BUFFERS),
                                                      kGLMaxTransformFeedbackBindings);
    else
        gles.maxTransformFeedbackBuffers = (es3 || desktop) ? 1 : 0;

    if (level >= 11 && level <= 13)
        caps.supportsComputeShaders = true;
    else if (es31)
        caps.supportsComputeShaders = true;
    else if (clamped)
        caps.supportsComputeShaders = false;
    else
        caps.supportsComputeShaders = ext("GL_ARB_compute_shader") && ext("GL_ARB_shader_image_load_store") &&
                                      ext("GL_ARB_shader_storage_buffer_object");
    if (caps.supportsComputeShaders)
    {
        gles.maxShaderStorageBufferBindings = ClampCount(
            QueryGLInteger(dispatch, GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS), kGLMaxShaderStorageBindings);
        gles.maxAtomicCounterBufferBindings = ClampCount(
            QueryGLInteger(dispatch, GL_MAX_ATOMIC_COUNTER_BUFFER_BINDINGS), kGLMaxAtomicCounterBindings);
    }
    // GL ES 2 states the limit in four-component vectors, later versions in components. 256
    // vectors become 1024 components, so both branches use the same unit.
    gles.maxVertexUniformComponents = level == 1 ? QueryGLInteger(dispatch, GL_MAX_VERTEX_UNIFORM_VECTORS) * 4
                                                 : QueryGLInteger(dispatch, GL_MAX_VERTEX_UNIFORM_COMPONENTS);

    // 2 stands for the ARB form of direct state access, 1 for the EXT form and 0 for none. ARB is
    // tried first, so it wins when a driver offers both.
    if (level == 13)
        gles.directStateAccess = 2;
    else if (clamped)
        gles.directStateAccess = 0;
    else if (ext("GL_ARB_direct_state_access"))
        gles.directStateAccess = 2;
    else if (ext("GL_EXT_direct_state_access"))
        gles.directStateAccess = 1;
    else
        gles.directStateAccess = 0;

    // The order of the tags is kept when they are copied to the platform names, and the trailing
    // blank is part of each tag. Desktop adds at most three, which is what the copy loop below has
    // room for; unused names become null.
    gles.shaderLanguageTagCount = 0;
    if (desktop)
    {
        gles.shaderLanguageTags[gles.shaderLanguageTagCount++] = "glcore ";
        if (ext("GL_ARB_ES2_compatibility"))
            gles.shaderLanguageTags[gles.shaderLanguageTagCount++] = "gles ";
        if (ext("GL_ARB_ES3_compatibility"))
            gles.shaderLanguageTags[gles.shaderLanguageTagCount++] = "gles3 ";
    }
    else if (level == 1)
    {
        gles.shaderLanguageTags[gles.shaderLanguageTagCount++] = "gles ";
    }
    else if (es3)
    {
        gles.shaderLanguageTags[gles.shaderLanguageTagCount++] = "gles3 ";
    }

    caps.shaderPlatformNameCount = gles.shaderLanguageTagCount;
    for (int i = 0; i < 3; ++i)
        caps.shaderPlatformNames[i] = i < gles.shaderLanguageTagCount ? gles.shaderLanguageTags[i] : nullptr;

    gles.defaultRenderTextureFormat = 0;
    // Describes the framebuffer bound at this moment, so the default framebuffer should be bound
    // when this runs. Only an exact 5-6-5 layout selects format 4.
    if (!desktop && QueryGLInteger(dispatch, GL_RED_BITS) == 5 && QueryGLInteger(dispatch, GL_GREEN_BITS) == 6 &&
        QueryGLInteger(dispatch, GL_BLUE_BITS) == 5)
        gles.defaultRenderTextureFormat = 4;
    // The half-float enum of the ES 2 extension has a different value from the core one, so level
    // 1 must not be given GL_HALF_FLOAT. The sRGB format differs too: the ES 2 extension uses an
    // unsized format.
    gles.halfFloatType = level == 1 ? GL_HALF_FLOAT_OES : GL_HALF_FLOAT;
    gles.srgbRGBAFormat = level == 1 ? GL_SRGB_ALPHA_EXT : GL_SRGB8_ALPHA8;
    gles.bufferCopyMode = (desktop || es3 || (!clamped && ext("GL_ARB_copy_buffer"))) ? 2 : 1;

    if (desktop || es3)
        gles.hasSRGB = true;
    else
        gles.hasSRGB = !clamped && (ext("GL_EXT_sRGB") || ext("GL_EXT_texture_sRGB"));
    gles.hasSRGBDecode = !clamped && ext("GL_EXT_texture_sRGB_decode");
    caps.hasS3TC = HasS3TC(dispatch, clamped);
    // Reads hasS3TC from the line above. On desktop the sRGB variants are taken to come with S3TC;
    // elsewhere, or without it, the NV extension decides.
    gles.hasSRGBCompressed = (desktop && caps.hasS3TC) ? true : ext("GL_NV_sRGB_formats");
    gles.hasPVRTCsRGB = (level >= 1 && level <= 4) ? ext("GL_EXT_pvrtc_sRGB") : false;
    if (desktop)
    {
        // These three are asked for on desktop only and stay at their reset values on ES levels.
        // needsExplicitDrawBuffer below reads the first one.
        gles.hasES2Compatibility = ext("GL_ARB_ES2_compatibility");
        gles.hasES3Compatibility = ext("GL_ARB_ES3_compatibility");
        gles.hasES31Compatibility = ext("GL_ARB_ES3_1_compatibility");
    }
    if (desktop)
        gles.hasGeometryShaders = true;
    else if (clamped && level != 4)
        gles.hasGeometryShaders = false;
    else
        gles.hasGeometryShaders =
            ext("GL_ARB_geometry_shader4") || ext("GL_OES_geometry_shader") || ext("GL_EXT_geometry_shader");
    if (level >= 8 && level <= 13)
        gles.hasTessellation = true;
    else if (clamped && level != 4)
        gles.hasTessellation = false;
    else
        gles.hasTessellation = ext("GL_ARB_tessellation_shader") || ext("GL_OES_tessellation_shader") ||
                               ext("GL_EXT_tessellation_shader");
    gles.useUniformBufferSkinning = gles.hasUniformBuffers && !gles.isAdreno;
    gles.hasDebugLabels = ext("GL_EXT_debug_label");
    if (desktop || es3)
        gles.hasFramebufferBlit = true;
    else if (clamped)
        gles.hasFramebufferBlit = false;
    else if (ext("GL_NV_framebuffer_blit") && ext("GL_NV_read_buffer"))
        gles.hasFramebufferBlit = true;
    else
        gles.hasFramebufferBlit = ext("GL_ARB_framebuffer_blit");
    gles.hasMultisampleResolve = gles.hasFramebufferBlit || ext("GL_APPLE_framebuffer_multisample");
    if (desktop)
        gles.hasSRGBWriteControl = true;
    else if (clamped)
        gles.hasSRGBWriteControl = false;
    else
        gles.hasSRGBWriteControl = ext("GL_EXT_sRGB_write_control") || ext("GL_ARB_framebuffer_sRGB");
    gles.hasBlitScaled = !clamped && ext("GL_EXT_framebuffer_multisample_blit_scaled");
    if ((level >= 11 && level <= 13) || es3)
        gles.hasInvalidateFramebuffer = true;
    else if (clamped)
        gles.hasInvalidateFramebuffer = false;
    else
        gles.hasInvalidateFramebuffer = ext("GL_ARB_invalidate_subdata") || ext("GL_EXT_discard_framebuffer");
    gles.needsExplicitDrawBuffer = desktop && (!gles.hasES2Compatibility || gles.isIntel || gles.isAMD);
    gles.hasDepth24 = level != 1 || ext("GL_OES_depth24");
    // 2 means full channel swizzling, 1 only a BGRA texture format, 0 neither. The format table
    // below depends on it: entry 9 needs 2, while entry 14 accepts either nonzero value.
    if ((es3 || desktop) && level != 5)
        gles.textureSwizzleSupport = 2;
    else if (clamped)
        gles.textureSwizzleSupport = 0;
    else if (ext("GL_ARB_texture_swizzle") || ext("GL_EXT_texture_swizzle"))
        gles.textureSwizzleSupport = 2;
    else if (ext("GL_APPLE_texture_format_BGRA8888") || ext("GL_EXT_texture_format_BGRA8888"))
        gles.textureSwizzleSupport = 1;
    else
        gles.textureSwizzleSupport = ext("GL_IMG_texture_format_BGRA8888") ? 1 : 0;
    gles.hasTextureStorage = HasTextureStorage(dispatch, gles, level, clamped);
    gles.isNotDesktop = !desktop;
    gles.halfFloatLinearFiltering =
        level != 1 || ext("GL_OES_texture_half_float_linear") || ext("GL_ARB_texture_float");
    gles.floatLinearFiltering = desktop || ext("GL_OES_texture_float_linear") || ext("GL_ARB_texture_float");
    if (desktop || es31)
        gles.hasMultisampleTextures = true;
    else
        gles.hasMultisampleTextures = !clamped && ext("GL_ARB_texture_multisample");
    gles.isES3OrLater = level != 1;
    gles.forceDesktopContext = desktop || CommandLineHasOption("force-desktop-glcontext");

    printf_console("Renderer: %s\n", caps.graphicsDeviceName.c_str());
    printf_console("Vendor:   %s\n", caps.graphicsDeviceVendor.c_str());
    printf_console("Version:  %s\n", caps.graphicsDeviceVersion.c_str());
    printf_console("GLES:     %d\n", gles.esVersionNumber);
    const std::string extensions = dispatch.GetExtensionsString();
    // An empty list is only logged; initialisation goes on with the flags already worked out.
    if (extensions.empty())
        printf_console("glGetString(GL_EXTENSIONS) - failure\n");
    else if (CommandLineHasOption("verbose"))
        printf_console("Extensions: %s\n", extensions.c_str()); // whole, on one line

    // The same test as hasTextureStorage, recorded separately so that it is true only for a level
    // 1 context.
    gles.hasTextureStorageES2 = level == 1 && HasTextureStorage(dispatch, gles, 1, clamped);
    if ((level >= 7 && level <= 13) || es3)
        gles.hasSamplerObjects = true;
    else
        gles.hasSamplerObjects = !clamped && ext("GL_ARB_sampler_objects");
    gles.hasMapBuffer = desktop || (!clamped && (ext("GL_OES_mapbuffer") || ext("GL_ARB_vertex_buffer_object")));
    gles.hasMapBufferRange =
        desktop || es3 || (!clamped && (ext("GL_EXT_map_buffer_range") || ext("GL_ARB_map_buffer_range")));
    gles.hasQueryBuffer = (level >= 12 && level <= 13) ||
                          (!clamped && (ext("GL_ARB_query_buffer_object") || ext("GL_AMD_query_buffer_object")));
    gles.hasCopyBuffer = desktop || es3 || (!clamped && ext("GL_ARB_copy_buffer"));
    gles.hasIndirectParameters = !clamped && ext("GL_ARB_indirect_parameters");
    gles.isES31OrDesktop = es31 || desktop;
    gles.hasDrawIndirect = (level >= 8 && level <= 13) || es31 || (!clamped && ext("GL_ARB_draw_indirect"));
    gles.hasMultiDrawIndirect = (level >= 11 && level <= 13) ||
                                (!clamped && (ext("GL_EXT_multi_draw_indirect") || ext("GL_ARB_multi_draw_indirect")));
    gles.hasBaseVertex = desktop || (!clamped && (ext("GL_EXT_draw_elements_base_vertex") ||
                                                  ext("GL_OES_draw_elements_base_vertex") ||
                                                  ext("GL_ARB_draw_elements_base_vertex")));
    gles.hasStencilTexturing =
        (level >= 11 && level <= 13) || es31 || (!clamped && ext("GL_ARB_stencil_texturing"));
    // GL ES 2 makes high precision in fragment shaders optional, so on level 1 only the Tegra and
    // Adreno renderers are taken to have it.
    gles.hasHighpFragment = level != 1 || gles.isTegra || gles.isAdreno;
    gles.isMaliCopy = gles.isMali;
    gles.isDesktopCopy = desktop;
    gles.hasES2Features = (level >= 9 && level <= 13) || (level >= 1 && level <= 4) ||
                          (!clamped && ext("GL_ARB_ES2_compatibility"));
    gles.hasDisjointTimerQuery = !clamped && ext("GL_EXT_disjoint_timer_query");
    // The Intel exclusion belongs to the second group only; an ES level keeps the flag whatever
    // the renderer.
    gles.hasReadFormatQuery =
        (level >= 1 && level <= 4) ||
        (((level >= 9 && level <= 13) || (!clamped && ext("GL_ARB_ES2_compatibility"))) && !gles.isIntel);
    gles.hasInternalFormatQuery =
        (level >= 11 && level <= 13) || (!clamped && ext("GL_ARB_internalformat_query2"));
    gles.hasDepthNonlinear = !clamped && ext("GL_NV_depth_nonlinear");
    gles.hasCoverageSample = !clamped && ext("GL_NV_coverage_sample");
    gles.canRenderToMipLevels = true;
    gles.hasSeparateStencil = true;
    gles.hasClearDepthFloat = !desktop;
    gles.hasPolygonMode = desktop;
    gles.hasSeamlessCubeMap = desktop;

    caps.hasBlendMinMax = level != 1 || ext("GL_EXT_blend_minmax");
    caps.hasBlendOwnSideColor = true;
    caps.hasSeparateAlphaBlend = true;
    caps.hasBlendSubtract = true;
    caps.hasBlendLogicOps = false;
    caps.hasGrabPass = true;
    caps.hasAdvancedBlend = (clamped && level != 4)
                                ? false
                                : (ext("GL_KHR_blend_equation_advanced") || ext("GL_NV_blend_equation_advanced"));
    caps.hasAdvancedBlendCoherent = clamped ? false
                                            : (ext("GL_KHR_blend_equation_advanced_coherent") ||
                                               ext("GL_NV_blend_equation_advanced_coherent"));
    if (level >= 7 && level <= 13)
        caps.hasTimerQuery = true;
    else
        caps.hasTimerQuery = !clamped && (ext("GL_ARB_timer_query") || ext("GL_NV_timer_query") ||
                                          ext("GL_EXT_disjoint_timer_query") || ext("GL_INTEL_timer_query"));

    // Texture formats.
    const bool rgTextures = HasTextureRG(dispatch, level, clamped);
    const bool floatTextures =
        desktop || es3 || (!clamped && (ext("GL_OES_texture_float") || ext("GL_ARB_texture_float")));
    const bool halfFloatTextures =
        desktop || es3 || (!clamped && (ext("GL_OES_texture_half_float") || ext("GL_ARB_texture_float")));
    // Withheld on AMD whatever the level or extensions say. ETC2 decoders also read ETC1 data,
    // which is why entry 34 below accepts either kind of support.
    const bool etc2 = !gles.isAMD && ((level >= 11 && level <= 13) || es3 ||
                                      (!clamped && (ext("GL_ARB_ES3_compatibility") ||
                                                    ext("WEBGL_compressed_texture_es3"))));
    // Indexed by the engine's texture format number. Numbers not assigned below, such as 0 or 13,
    // keep whatever `caps` already held.
    bool* formats = caps.supportsTextureFormat;
    formats[2] = false;
    formats[5] = false;
    formats[6] = false;
    formats[8] = desktop;
    formats[9] = gles.textureSwizzleSupport == 2 && (desktop || ext("GL_EXT_texture_norm16"));
    formats[10] = !clamped && (ext("GL_EXT_texture_compression_dxt1") || ext("GL_ANGLE_texture_compression_dxt1"));
    formats[11] =
        !clamped && (ext("GL_CHROMIUM_texture_compression_dxt3") || ext("GL_ANGLE_texture_compression_dxt3"));
    formats[12] =
        !clamped && (ext("GL_CHROMIUM_texture_compression_dxt5") || ext("GL_ANGLE_texture_compression_dxt5"));
    formats[14] = gles.textureSwizzleSupport != 0;
    // Needs both properties: the reduced channel layout and the half-float component type. Entries
    // 18 and 19 combine the layout with full floats in the same way.
    formats[15] = rgTextures && halfFloatTextures;
    formats[16] = rgTextures && halfFloatTextures;
    formats[17] = halfFloatTextures;
    formats[18] = rgTextures && floatTextures;
    formats[19] = rgTextures && floatTextures;
    formats[20] = floatTextures;
    const bool pvrtc =
        !clamped && (ext("GL_IMG_texture_compression_pvrtc") || ext("WEBGL_compressed_texture_pvrtc"));
    for (int format = 30; format <= 33; ++format)
        formats[format] = pvrtc;
    formats[34] = (!clamped && (ext("GL_OES_compressed_ETC1_RGB8_texture") || ext("WEBGL_compressed_texture_etc1"))) ||
                  etc2;
    const bool atc = !clamped && (ext("GL_AMD_compressed_ATC_texture") || ext("GL_ATI_texture_compression_atitc") ||
                                  ext("WEBGL_compressed_texture_atc"));
    formats[35] = atc;
    formats[36] = atc;
    for (int format = 41; format <= 47; ++format)
        formats[format] = etc2;
    const bool astc = (!clamped || level == 4) &&
                      (ext("GL_KHR_texture_compression_astc_ldr") || ext("WEBGL_compressed_texture_astc_ldr"));
    for (int format = 48; format <= 59; ++format)
        formats[format] = astc;

    // Cleared first, so without compute shaders no format is marked for random writes. Desktop GL
    // allows more image formats than GL ES, hence the second list.
    std::fill(std::begin(caps.randomWriteFormatSupported), std::end(caps.randomWriteFormatSupported), false);
    if (caps.supportsComputeShaders)
    {
        for (int format : {0, 2, 11, 14, 17, 19})
            caps.randomWriteFormatSupported[format] = true;
        if (desktop)
        {
            for (int format : {8, 12, 13, 15, 16, 18})
                caps.randomWriteFormatSupported[format] = true;
        }
    }
    caps.supports3DTextures = level != 1 || ext("GL_OES_texture_3D");
    // 2 means textures of any size without restriction. 1 is the basic ES 2 rule, where such
    // textures work only with clamped wrapping and no mip levels.
    if (desktop || es3)
        caps.npotSupport = 2;
    else if (level == 1)
        caps.npotSupport =
            (!clamped && (ext("GL_OES_texture_npot") || ext("GL_ARB_texture_non_power_of_two"))) ? 2 : 1;
    else
        caps.npotSupport = 1;
    caps.npotRenderTextures = caps.npotSupport;
    if (desktop || es3)
        caps.supportsInstancing = true;
    else
        caps.supportsInstancing = !clamped && (ext("GL_NV_draw_instanced") || ext("GL_EXT_draw_instanced") ||
                                               ext("GL_ARB_draw_instanced"));
    caps.randomWrite3D = caps.supports3DTextures && caps.supportsComputeShaders;
    caps.supportsStencil = level != 1 || ext("GL_OES_packed_depth_stencil") || ext("GL_EXT_packed_depth_stencil");
    // On level 1 an Adreno renderer needs the cube map depth extension as well as packed
    // depth-stencil. This result feeds hasDepthStencilDepthTextures below, so it has to be set
    // first.
    if (level == 1)
        caps.hasDepthStencilTextures =
            (ext("GL_OES_packed_depth_stencil") || ext("GL_EXT_packed_depth_stencil")) &&
            (!gles.isAdreno || ext("GL_OES_depth_texture_cube_map"));
    else
        caps.hasDepthStencilTextures = level >= 2 && level <= 13 && level != 5;
    if (level != 1)
    {
        caps.hasDepthTextures = true;
        caps.hasDepthStencilDepthTextures = caps.hasDepthStencilTextures;
        caps.hasShadowMaps = true;
    }
    else
    {
        if (ext("GL_OES_depth_texture") || ext("GL_GOOGLE_depth_texture") || ext("WEBGL_depth_texture") ||
            ext("GL_WEBGL_depth_texture"))
        {
            caps.hasDepthTextures = true;
            caps.hasDepthStencilDepthTextures = caps.hasDepthStencilTextures;
        }
        else
        {
            caps.hasDepthTextures = ext("GL_ARB_depth_texture");
            // On this route the combined flag also requires the depth texture extension itself,
            // because the branch is reached without any of the names tested above.
            caps.hasDepthStencilDepthTextures = caps.hasDepthTextures && caps.hasDepthStencilTextures;
        }
        caps.hasShadowMaps = ext("GL_EXT_shadow_samplers");
    }
    caps.hasTransformFeedback = gles.maxTransformFeedbackBuffers > 0;
    if (desktop || es3)
        caps.hasHalfVertices = true;
    else
        caps.hasHalfVertices = !clamped && ext("GL_OES_vertex_half_float");
    caps.supportsSparseTextures = 0;
}

// Attaches a 16 by 16 texture of the format to a temporary framebuffer and returns whether GL
// calls it complete. The draw framebuffer is put back afterwards, but the 2D texture binding of
// the active unit ends at 0, so callers must not rely on a texture bound before.
bool TestRenderTextureFormat(GLDispatchGLES& dispatch, int renderTextureFormat)
{
    void* const* slots = dispatch.slots;
    const uint32_t internalFormat = dispatch.GetTables().RenderTextureFormat(renderTextureFormat);
    const GLUploadForm upload = UploadFormOf(internalFormat);
    const uint32_t previousDraw = dispatch.GetBoundFramebuffer(0);

    GLuint framebuffer = 0;
    reinterpret_cast<decltype(&::glGenFramebuffers)>(slots[kGL_GenFramebuffers])(1, &framebuffer);
    dispatch.BindFramebuffer(0, framebuffer);
    GLuint texture = 0;
    reinterpret_cast<decltype(&::glGenTextures)>(slots[kGL_GenTextures])(1, &texture);
    auto bindTexture = reinterpret_cast<decltype(&::glBindTexture)>(slots[kGL_BindTexture]);
    auto texParameter = reinterpret_cast<decltype(&::glTexParameteri)>(slots[kGL_TexParameteri]);
    bindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mip levels, and this texture has only level 0. Integer
    // formats cannot be filtered linearly at all.
    texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    texParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    reinterpret_cast<decltype(&::glTexImage2D)>(slots[kGL_TexImage2D])(
        GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), 16, 16, 0, upload.format, upload.type, nullptr);
    const GLenum target = dispatch.GetTables().FramebufferTarget(0);
    reinterpret_cast<decltype(&::glFramebufferTexture2D)>(slots[kGL_FramebufferTexture2D])(
        target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = dispatch.CheckFramebufferStatus(framebuffer, 0);
    bindTexture(GL_TEXTURE_2D, 0);
    // The previous framebuffer is restored before the temporary one is deleted, so the deleted
    // name is not the bound one.
    dispatch.BindFramebuffer(0, previousDraw);
    const GLuint textures[1] = {texture};
    reinterpret_cast<decltype(&::glDeleteTextures)>(slots[kGL_DeleteTextures])(1, textures);
    uint32_t framebufferName = framebuffer;
    dispatch.DeleteFramebuffer(framebufferName);
    return complete;
}

// Each format starts as unsupported and is probed only when the features it needs are there, so a
// format that is never tried stays false. Entries 0, 1, 3 and 16 are set from known caps without a
// probe.
void InitRenderTextureFormatCaps(GLDispatchGLES& dispatch, GraphicsCaps& caps, const GraphicsCapsGLES& gles)
{
    const int level = gles.level;
    const bool desktop = IsDesktopGLLevel(level);
    const bool es3 = IsES3GLLevel(level);
    const bool clamped = gles.forceClamped;
    auto ext = [&dispatch](const char* name) { return dispatch.QueryExtension(name); };
    bool* supported = caps.renderTextureFormatSupported;
    std::fill(supported, supported + kRenderTextureFormatCount, false);

    supported[0] = true;
    supported[1] = caps.hasDepthTextures;
    supported[3] = caps.hasShadowMaps;
    supported[10] = false;
    const bool rgTextures = HasTextureRG(dispatch, level, clamped);
    supported[16] = rgTextures;

    bool floatTargets = false;
    bool halfFloatTargets = false;
    if (desktop)
    {
        floatTargets = true;
        halfFloatTargets = true;
    }
    else if (es3 || clamped)
    {
        floatTargets = es3;
        halfFloatTargets = es3;
    }
    else
    {
        floatTargets = ext("GL_EXT_color_buffer_float") || ext("GL_ARB_texture_float") ||
                       ext("WEBGL_color_buffer_float");
        halfFloatTargets = ext("GL_EXT_color_buffer_half_float") || ext("GL_ARB_texture_float");
    }
    // From level 2 up the packed 10-bit type is taken as given; level 1 needs the extension before
    // format 8 is probed.
    const bool tenBitFormats = level == 1 ? ext("GL_EXT_texture_type_2_10_10_10_REV") : true;

    for (int format : {4, 5, 6})
        supported[format] = TestRenderTextureFormat(dispatch, format);
    if (halfFloatTargets)
        supported[2] = TestRenderTextureFormat(dispatch, 2);
    if (floatTargets)
        supported[11] = TestRenderTextureFormat(dispatch, 11);
    // Two conditions, because these formats combine a float component with a one- or two-channel
    // layout. The half-float pair below follows the same pattern.
    if (floatTargets && rgTextures)
    {
        supported[12] = TestRenderTextureFormat(dispatch, 12);
        supported[14] = TestRenderTextureFormat(dispatch, 14);
    }
    if (halfFloatTargets && rgTextures)
    {
        supported[13] = TestRenderTextureFormat(dispatch, 13);
        supported[15] = TestRenderTextureFormat(dispatch, 15);
    }
    if (tenBitFormats)
        supported[8] = TestRenderTextureFormat(dispatch, 8);
    // Skipped on level 1, so these three formats stay unsupported under GL ES 2.
    if (level != 1)
    {
        for (int format : {17, 18, 19})
            supported[format] = TestRenderTextureFormat(dispatch, format);
    }
}
