// `GraphicsCapsGLES`: the OpenGL ES part of the capability record, which steers the rest of the
// OpenGL ES layer, and the capability detection that fills it and `GraphicsCaps` from the GL
// strings, limits and extensions of the current context.
//
// GL levels: 1 OpenGL ES 2.0, 2 ES 3.0, 3 ES 3.1, 4 ES 3.1 with the extension pack, 6 to 13
// desktop core contexts in rising version order (5 has no meaning). Main thread only.
#pragma once

#include <cstdint>

struct GraphicsCaps;
class GLDispatchGLES;

struct GraphicsCapsGLES
{
    // Zeroes every field, then max samples 1 and level 0.
    void Init();

    int32_t level;
    bool forceClamped;
    int32_t maxVertexAttribs;
    int32_t maxSamples;
    bool hasVertexTextures;
    int32_t maxUniformBufferBindings;
    int32_t maxTransformFeedbackBuffers;
    int32_t maxShaderStorageBufferBindings;
    int32_t maxAtomicCounterBufferBindings;
    int32_t maxUniformBlockSize;
    int32_t maxVertexUniformComponents;
    int32_t esVersionNumber;
    // 0 none, 1 the EXT form, 2 the core (ARB) form.
    int32_t directStateAccess;
    // Renderer tags matched against a shader's renderer list ("glcore ", "gles ", "gles3 ").
    const char* shaderLanguageTags[3];
    int32_t shaderLanguageTagCount;
    int32_t defaultRenderTextureFormat;
    uint32_t maxSamplesQuery;
    uint32_t halfFloatType;
    uint32_t srgbRGBAFormat;
    int32_t bufferCopyMode;
    bool isPowerVR;
    bool isMali;
    bool isAdreno;
    bool isTegra;
    bool isIntel;
    bool isAMD;
    bool isVivante;
    bool isPowerVROrAdreno;
    bool invalidateDontCare;
    bool clearDontCare;
    bool hasSRGB;
    bool hasSRGBDecode;
    bool hasSRGBCompressed;
    bool hasPVRTCsRGB;
    bool hasES2Compatibility;
    bool hasES3Compatibility;
    bool hasES31Compatibility;
    bool hasGeometryShaders;
    bool hasTessellation;
    bool hasUniformBuffers;
    bool useUniformBufferSkinning;
    bool hasDebugLabels;
    bool hasFramebufferBlit;
    bool hasMultisampleResolve;
    bool hasSRGBWriteControl;
    bool hasBlitScaled;
    bool hasInvalidateFramebuffer;
    bool hasDrawBuffers;
    bool needsExplicitDrawBuffer;
    bool hasDepth24;
    // 0 none, 1 the BGRA8888 texture-format extension, 2 texture swizzle.
    int32_t textureSwizzleSupport;
    bool hasTextureStorage;
    bool isNotDesktop;
    bool halfFloatLinearFiltering;
    bool floatLinearFiltering;
    bool hasMultisampleTextures;
    bool isES3OrLater;
    bool forceDesktopContext;
    bool hasTextureStorageES2;
    bool hasSamplerObjects;
    bool hasMapBuffer;
    bool hasMapBufferRange;
    bool hasQueryBuffer;
    bool hasCopyBuffer;
    bool hasIndirectParameters;
    bool isES31OrDesktop;
    bool hasDrawIndirect;
    bool hasMultiDrawIndirect;
    bool hasBaseVertex;
    bool hasStencilTexturing;
    bool hasHighpFragment;
    bool isMaliCopy;
    bool isDesktopCopy;
    bool hasES2Features;
    bool hasDisjointTimerQuery;
    bool hasReadFormatQuery;
    bool hasInternalFormatQuery;
    bool hasDepthNonlinear;
    bool hasCoverageSample;
    bool canRenderToMipLevels;
    int32_t majorVersion;
    int32_t minorVersion;

    // Flags the detection derives from the level alone (separate stencil on every level, the
    // float depth clear off desktop, polygon modes and seamless cube-map control on desktop) or
    // leaves clear on this system (debug output, KHR debug, program binaries, blend barrier).
    bool hasSeparateStencil;
    bool hasDebugOutput;
    bool hasKHRDebug;
    bool hasProgramBinary;
    bool hasClearDepthFloat;
    bool hasPolygonMode;
    bool hasSeamlessCubeMap;
    bool hasBlendBarrier;
};

// The process-wide OpenGL ES capabilities (its level is the context level of the layer).
GraphicsCapsGLES& GetGraphicsCapsGLES();

inline bool IsDesktopGLLevel(int level)
{
    return level >= 6 && level <= 13;
}
inline bool IsES3GLLevel(int level)
{
    return level >= 2 && level <= 4;
}
inline bool IsES31GLLevel(int level)
{
    return level >= 3 && level <= 4;
}

// Capability detection with the dispatch's entry points (Init has resolved them) for the level:
// fills `caps`, and `gles` (which `caps.gles` then names), prints the driver lines and tests the
// render-texture formats last.
void InitGLESCaps(GLDispatchGLES& dispatch, GraphicsCaps& caps, GraphicsCapsGLES& gles, int level);
// The driver-text part of the detection: the version parsing and the vendor tests.
void ParseGLDriverStrings(GraphicsCaps& caps, GraphicsCapsGLES& gles, const char* vendor,
                          const char* renderer, const char* version);
// Fills `caps.renderTextureFormatSupported` (creates test framebuffers).
void InitRenderTextureFormatCaps(GLDispatchGLES& dispatch, GraphicsCaps& caps, const GraphicsCapsGLES& gles);
// Whether a 16x16 texture of the render-texture format can be rendered to.
bool TestRenderTextureFormat(GLDispatchGLES& dispatch, int renderTextureFormat);

bool HasTextureRG(GLDispatchGLES& dispatch, int level, bool clamped);
bool HasMultisampleRenderToTexture(GLDispatchGLES& dispatch, bool clamped);
bool HasS3TC(GLDispatchGLES& dispatch, bool clamped);
bool HasTextureStorage(GLDispatchGLES& dispatch, const GraphicsCapsGLES& gles, int level, bool clamped);
bool HasDrawBuffers(GLDispatchGLES& dispatch, int level);
