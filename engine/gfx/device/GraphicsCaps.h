// `GraphicsCaps`: the engine-wide capability record. It exists with defaults before any device
// does; the device that is created fills it in (the OpenGL ES layer fills the fields below from
// the GL strings, limits and extensions, and its own part `GraphicsCapsGLES`), and destroying
// the device restores the defaults. Main thread only.
#pragma once

#include <cstdint>
#include <string>

struct GraphicsCapsGLES;

// Texture format codes the capability record tracks (codes 0 to kTextureFormatCount - 1).
constexpr int kTextureFormatCount = 64;
// Render-texture format codes the capability record tracks.
constexpr int kRenderTextureFormatCount = 22;

struct GraphicsCaps
{
    GraphicsCaps();

    // The device reads and writes sRGB textures and render targets.
    bool hasSRGBReadWrite;
    // The largest texture side the device accepts.
    int32_t maxTextureSize;
    // One entry per texture format code.
    bool supportsTextureFormat[kTextureFormatCount];

    // Driver texts: renderer, vendor, the raw version string, the version as shown (always
    // beginning with "OpenGL") and the driver's own version ("n/a" when the string has none).
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    std::string rawVersion;
    std::string graphicsDeviceVersion;
    std::string driverVersion;
    int32_t graphicsDeviceVendorID = 0;
    int32_t graphicsDeviceID = 0;
    // 30 for OpenGL ES 2 class hardware, 40 for ES 3.0, 50 for ES 3.1 and compute; 20 before a
    // device fills the record.
    int32_t graphicsShaderLevel = 20;
    // Megabytes, estimated from the system memory.
    float graphicsMemorySize = 16.0f;
    float maxAnisotropy = 1.0f;
    bool hasAnisotropy = false;
    int32_t maxTextureUnits = 8;
    int32_t maxCubeMapSize = 64;
    int32_t maxRenderbufferSize = 128;
    int32_t supportedRenderTargetCount = 1;
    bool isNotLevel1 = false;
    bool isDesktop = false;
    bool hasTextureMaxLevel = false;
    bool hasStereo = false;
    bool hasMultisampleRenderbuffers = false;
    bool hasMultisampleRenderToTexture = false;
    bool hasBlendMinMax = false;
    bool hasAdvancedBlend = false;
    bool hasAdvancedBlendCoherent = false;
    bool hasS3TC = false;
    bool hasTimerQuery = false;
    // One entry per render-texture format code.
    bool renderTextureFormatSupported[kRenderTextureFormatCount] = {};
    bool randomWriteFormatSupported[kRenderTextureFormatCount] = {};
    bool isGLESFamily = false;
    bool supports3DTextures = false;
    // 0 none, 1 restricted, 2 full non-power-of-two support.
    int32_t npotSupport = 0;
    int32_t npotRenderTextures = 0;
    bool supportsComputeShaders = false;
    bool supportsInstancing = false;
    bool supportsRenderTextures = false;
    bool supportsRenderToCubemap = false;
    bool randomWrite3D = false;
    bool supportsStencil = false;
    bool hasShadowMaps = false;
    bool hasDepthStencilTextures = false;
    bool hasDepthTextures = false;
    bool hasDepthStencilDepthTextures = false;
    bool hasTransformFeedback = false;
    bool hasHalfVertices = false;
    // Signed normalised byte vertex components (every OpenGL ES 3 device).
    bool hasByteVertices = true;
    // The device draws quads itself; without it quads are drawn as triangles.
    bool hasNativeQuads = false;
    // Channels every mesh vertex declaration binds, from the default streams when the geometry
    // lacks them (colour on OpenGL ES).
    uint32_t alwaysBoundChannels = 4;
    int32_t supportsSparseTextures = 0;
    bool isGLES2 = false;

    // Texture and render-texture rules of the texture classes (defaults: the most restrictive
    // device; a device sets what it offers).
    // Block-compressed textures need power-of-two sides unless non-power-of-two support is full.
    bool compressedNeedPowerOfTwo = false;
    // The largest render-texture side.
    int32_t maxRenderTextureSize = 256;
    bool hasRenderTo3D = false;
    bool hasMipmappedRenderTextures = false;
    bool noMipmappedCubemapRenderTextures = false;
    bool noMipmappedVolumeRenderTextures = false;
    // The depth buffer of a 2D render texture can be sampled as a second texture.
    bool hasDepthBufferAsTexture = false;
    bool noDepthBufferAsTexture = false;
    // Render textures are stored the way up the back buffer is (no projection flip).
    bool renderTexturesNeedNoFlip = false;
    bool hasHalfFloatRTFiltering = false;
    bool hasFloatRTFiltering = false;
    // Per render-texture format, bit n set: n samples are possible (linear and sRGB storage);
    // per depth format 0-2 the same for the depth buffer.
    uint32_t msaaSampleMasks[kRenderTextureFormatCount] = {};
    uint32_t msaaSampleMasksSRGB[kRenderTextureFormatCount] = {};
    uint32_t depthMSAASampleMasks[3] = {};

    // Driver workarounds. No detection on this system turns them on; they stay off unless a
    // device or a test sets them.
    // Render-target changes are bound at once instead of before the next draw.
    bool bindRenderTargetsAtOnce = false;
    // sRGB writes are only switched on while the target holds sRGB (or back-buffer) storage.
    bool srgbWritesNeedSRGBTarget = false;
    // The first texture upload of a frame into an existing texture waits for the GPU (glFinish).
    bool finishBeforeFirstUpload = false;

    // The platform names of the shader sub-programs the OpenGL ES device runs ("gles3 " with its
    // trailing blank ...), matched against the names of a shader's sub-programs; none elsewhere.
    const char* shaderPlatformNames[3] = {nullptr, nullptr, nullptr};
    int32_t shaderPlatformNameCount = 0;
    // Blending: colour of a side as a factor of that side (SrcColor as source ...), separate
    // alpha factors and operation, subtract and reverse subtract, logical operations.
    bool hasBlendOwnSideColor = false;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSubtract = false;
    bool hasBlendLogicOps = false;
    // Rendering paths and passes: deferred shading, and copying the frame into a texture (grab
    // passes).
    bool hasDeferredShading = false;
    bool hasGrabPass = false;
    // The light pre-pass render path can run (derived by `FinishDerivedFlags`).
    bool supportsLightPrePass = false;
    // Full-screen projections are shifted by half a pixel (no device of this system needs it).
    bool usesHalfTexelOffset = false;
    // Every `ClearRenderTarget` is a device clear, whatever the viewport (off on OpenGL ES).
    bool allClearsThroughDevice = false;

    // Shadows. Directional shadows are collected into a screen-space texture before receivers
    // draw (else receivers sample the shadow map, with one cascade); point shadows pack distance
    // into an ARGB32 cube map; the filter rule override makes bilinear filtering follow the
    // shadow-map format alone; filtering and soft shadows can be turned off; spot shadows take a
    // doubled depth bias. No device of this system sets them today.
    bool hasScreenSpaceShadows = false;
    bool packedPointShadows = false;
    bool shadowFilterRuleOverride = false;
    bool shadowFilteringDisabled = false;
    bool disableSoftShadows = false;
    bool doubleSpotShadowBias = false;

    // The GL API level the device was created for (1 OpenGL ES 2.0, 2 ES 3.0, 3 and 4 ES 3.1, 6 to
    // 13 desktop core levels; 0 for other devices) and the version its driver reports (2.0 for
    // level 1, which does not ask the driver).
    int32_t glLevel = 0;
    int32_t glMajorVersion = 0;
    int32_t glMinorVersion = 0;

    // Run once the device exists and is the global device: the light pre-pass is supported when
    // the shader level is at least 30, render textures, depth render textures, stencil in render
    // textures and packed depth-stencil are all supported, and the system has at least 450 MB of
    // physical memory (or does not tell its size); deferred shading is never supported.
    void FinishDerivedFlags();

    // The OpenGL ES part, set by the OpenGL ES layer when it fills the record; null otherwise.
    GraphicsCapsGLES* gles = nullptr;
};
