// `GLTranslationTablesGLES`: the lookup tables from the engine's small enumerations to GL
// enumerants. The constant tables are process-wide data; the computed groups are computed once
// per process (thread-safely) from the capabilities of the first build and copied into every
// tables object built afterwards. 0xBEEFBEEF marks an engine value without a GL form.
//
// The lookups take valid engine values and do no range test.
#pragma once

#include <cstddef>
#include <cstdint>

struct GraphicsCaps;
struct GraphicsCapsGLES;

constexpr uint32_t kGLInvalidEnum = 0xBEEFBEEFu;
constexpr int kGLTextureFormatRowCount = 62;
constexpr int kGLRenderTextureFormatCount = 22;
constexpr int kGLCapabilityCount = 27;

// Engine capability numbers (bit n of the dispatch's capability set).
enum GLCapability : int
{
    kGLCapBlend = 0,
    kGLCapCullFace = 2,
    kGLCapDebugOutput = 3,
    kGLCapDebugOutputSynchronous = 4,
    kGLCapDepthTest = 6,
    kGLCapDither = 7,
    kGLCapFramebufferSRGB = 8,
    kGLCapLineSmooth = 9,
    kGLCapMultisample = 10,
    kGLCapPolygonOffsetFill = 11,
    kGLCapPolygonOffsetLine = 12,
    kGLCapSampleAlphaToCoverage = 18,
    kGLCapScissorTest = 23,
    kGLCapStencilTest = 24,
    kGLCapTextureCubeMapSeamless = 25,
};

// Engine buffer kinds (index of the buffer-target table).
enum GLBufferKind : int
{
    kGLBufferElementArray = 0,
    kGLBufferArray = 1,
    kGLBufferCopyWrite = 2,
    kGLBufferCopyRead = 3,
    kGLBufferDispatchIndirect = 6,
    kGLBufferDrawIndirect = 7,
    kGLBufferIndirectParameter = 8,
    kGLBufferQuery = 9,
    kGLBufferKindCount = 14,
};

// One texture format: the GL values to create, allocate and upload it.
struct GLTextureFormatRow
{
    enum Flags : uint32_t
    {
        kCompressed = 1,
        kETC = 2,
        kImmutableStorage = 4,
    };
    uint32_t sizedInternalFormat;
    uint32_t internalFormat;
    uint32_t srgbInternalFormat;
    uint32_t format;
    uint32_t type;
    uint32_t flags;
    uint32_t swizzle;
};

struct GLSwizzle
{
    uint32_t red, green, blue, alpha;
};

// Derived from an engine blend descriptor of 12 bytes: bytes 4-7 are the source-colour,
// destination-colour, source-alpha and destination-alpha factors, bytes 8 and 9 the colour and
// alpha equations.
struct GLBlendRecord
{
    uint8_t descriptor[12];
    uint16_t srcColor, dstColor, srcAlpha, dstAlpha;
    uint16_t colorEquation, alphaEquation;
    // 0 plain; bit 0: min or max; bit 1: an advanced equation.
    uint16_t equationKind;
};

// Derived from an engine stencil descriptor of 12 bytes: 0 enabled, 1 read mask, 2 write mask,
// 4-7 front compare, pass, fail and depth-fail, 8-11 the same for the back faces.
struct GLStencilRecord
{
    uint8_t descriptor[12];
    uint16_t frontCompare, frontPass, frontFail, frontDepthFail;
    uint16_t backCompare, backPass, backFail, backDepthFail;
};

struct GLTranslationTablesGLES
{
    // 0 draw framebuffer, 1 read framebuffer, 2-4 textures of dimension 2 (2D), 3 (3D), 4 (cube).
    uint32_t targets[5];
    GLTextureFormatRow textureFormats[kGLTextureFormatRowCount];
    uint32_t renderTextureFormats[kGLRenderTextureFormatCount];
    uint32_t depthFormats[3];
    uint32_t vertexComponentTypes[5];
    uint32_t bufferTargets[kGLBufferKindCount];
    uint32_t objectLabelKinds[11];

    // In this order: texture targets, texture format rows, render-texture formats, depth
    // formats, vertex component types, buffer targets, object label kinds, framebuffer targets.
    void Build(const GraphicsCaps& caps, const GraphicsCapsGLES& gles, int level);

    // Each lookup answers kGLInvalidEnum (an invalid row for a texture format) for an index
    // outside its table: formats, dimensions and kinds come from stored data.
    uint32_t FramebufferTarget(int index) const { return Entry(targets, index); }
    uint32_t TextureTarget(int dimension) const { return Entry(targets, dimension); }
    const GLTextureFormatRow& TextureFormat(int format) const
    {
        static const GLTextureFormatRow kInvalidRow{kGLInvalidEnum, kGLInvalidEnum, kGLInvalidEnum, kGLInvalidEnum,
                                                    kGLInvalidEnum, 0, 0};
        return format >= 0 && format < kGLTextureFormatRowCount ? textureFormats[format] : kInvalidRow;
    }
    uint32_t RenderTextureFormat(int format) const { return Entry(renderTextureFormats, format); }
    // The first render-texture format whose entry equals the GL format, or kGLInvalidEnum.
    uint32_t FindRenderTextureFormat(uint32_t glFormat) const;
    uint32_t DepthFormat(int kind) const { return Entry(depthFormats, kind); }
    uint32_t VertexComponentType(int format) const { return Entry(vertexComponentTypes, format); }
    uint32_t BufferTarget(int kind) const { return Entry(bufferTargets, kind); }
    uint32_t ObjectLabelKind(int kind) const { return Entry(objectLabelKinds, kind); }

private:
    template <size_t N>
    static uint32_t Entry(const uint32_t (&table)[N], int index)
    {
        return index >= 0 && size_t(index) < N ? table[index] : kGLInvalidEnum;
    }
};

// Object kinds of the label operations (indices of `ObjectLabelKind`).
enum GLObjectLabelKind : int
{
    kGLLabelBuffer = 0,
    kGLLabelShader = 1,
    kGLLabelProgram = 2,
    kGLLabelVertexArray = 3,
    kGLLabelQuery = 4,
    kGLLabelProgramPipeline = 5,
    kGLLabelTransformFeedback = 6,
    kGLLabelSampler = 7,
    kGLLabelTexture = 8,
    kGLLabelRenderbuffer = 9,
    kGLLabelFramebuffer = 10,
};

// The 62 texture format rows for the capabilities (level, texture storage, swizzle mode, sRGB
// flags), without the once-per-process rule.
void GlesComputeTextureFormatRows(const GraphicsCapsGLES& gles, GLTextureFormatRow (&rows)[kGLTextureFormatRowCount]);
// Fills the 62 texture format rows (computed once per process from the first caller's values).
void GlesLoadTextureFormatTable(GLTranslationTablesGLES& tables, const GraphicsCaps& caps,
                                const GraphicsCapsGLES& gles);

const GLSwizzle& GLSwizzleRow(int row);
uint32_t GLCompareFunction(int compare);
uint32_t GLStencilOperation(int operation);
uint32_t GLBlendFactor(int factor);
uint32_t GLBlendEquation(int equation);
uint32_t GLShaderStage(int stage);
// The stage index of a GL shader type, or kGLInvalidEnum.
uint32_t FindGLShaderStage(uint32_t glShaderType);
uint32_t GLPrimitiveTopology(int topology);
uint32_t GLColorBufferSelector(int selector);
uint32_t GLMinFilter(int filter, bool hasMipmaps);
uint32_t GLMagFilter(int filter);
uint32_t GLWrapMode(int wrap);
uint32_t GLBlitMask(int selector);
uint32_t GLCapabilityEnum(int capability);
uint32_t GLVertexAttribKindBits(int kind);
uint32_t GLVertexAttribComponentBits(int componentCount);
uint32_t GLVertexAttribFormatBits(int format);
uint32_t GLMemoryBarrierBit(int barrier);

GLBlendRecord MakeGLBlendRecord(const uint8_t (&descriptor)[12]);
GLStencilRecord MakeGLStencilRecord(const uint8_t (&descriptor)[12]);
