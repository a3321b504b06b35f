/*
 * Translates small engine indices for formats, targets, blending, stencil and sampling into GL
 * enums. Fixed tables are read through bounds-checked lookup functions, while groups that depend
 * on the device are computed once per process and copied into a GLTranslationTablesGLES by Build.
 * Texture rows come from one function, which is reached either through that cached path or through
 * a call that recomputes them. The blend and stencil record makers pass descriptor bytes through
 * the same lookups. Position carries the meaning in these tables, so reordering or inserting
 * entries changes what an existing index yields.
 */
#include "engine/gfx/gles/GLTranslationTablesGLES.h"

#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"

#include <array>
#include <cstring>

namespace
{
using TextureFormatRows = std::array<GLTextureFormatRow, kGLTextureFormatRowCount>;

// Marks an index that has no GL counterpart. Lookups that yield an enum return it for a bad index,
// while lookups that yield bits or masks return 0 instead.
constexpr uint32_t kInvalid = kGLInvalidEnum;

// Fills the rows by texture format index. Rows 1 to 61 are each assigned below; row 0 is not and
// keeps the zeros of the value initialisation.
TextureFormatRows ComputeTextureFormatRows(const GraphicsCapsGLES& gles)
{
    const bool level1 = gles.level == 1;
    const bool desktop = IsDesktopGLLevel(gles.level);
    const bool storage = gles.hasTextureStorage;
    const int swizzle = gles.textureSwizzleSupport;
    // Sized internal formats are used above level 1, and also on level 1 when texture storage
    // exists, because the glTexStorage calls accept sized formats only. Plain level 1 gets the
    // unsized names that glTexImage2D expects there.
    const bool sized = !level1 || storage;
    const uint32_t ts = storage ? GLTextureFormatRow::kImmutableStorage : 0u;
    auto pick = [sized](uint32_t sizedForm, uint32_t unsizedForm) { return sized ? sizedForm : unsizedForm; };
    // The OES token and the core token for half floats have different numeric values, so they
    // cannot be swapped for each other.
    const uint32_t halfFloat = level1 ? GL_HALF_FLOAT_OES : GL_HALF_FLOAT;

    TextureFormatRows rows{};
    // Builds an uncompressed row. The first field is the sized format on every device, while the
    // second and third are the linear and sRGB internal formats picked for this one. With level 1
    // and no storage, row 4 gets GL_RGBA8, GL_RGBA, GL_SRGB_ALPHA; on a higher level it gets
    // GL_RGBA8, GL_RGBA8, GL_SRGB8_ALPHA8. A format without an sRGB form passes its linear names
    // again, as row 7 does.
    auto plain = [&](int index, uint32_t sizedFormat, uint32_t unsized, uint32_t srgbSized, uint32_t srgbUnsized,
                     uint32_t format, uint32_t type, uint32_t swizzleRow) {
        rows[index] = {sizedFormat, pick(sizedFormat, unsized), pick(srgbSized, srgbUnsized), format, type, ts,
                       swizzleRow};
    };
    // Builds a compressed row. Pixel format and type stay 0 because the compressed upload calls
    // take neither. The storage flag is merged into the caller's flags, so those must not be
    // overwritten afterwards.
    auto compressed = [&](int index, uint32_t format, uint32_t srgbFormat, uint32_t flags, uint32_t swizzleRow) {
        rows[index] = {format, format, srgbFormat, 0, 0, flags | ts, swizzleRow};
    };
    auto invalid = [&](int index) { rows[index] = {kInvalid, kInvalid, kInvalid, kInvalid, kInvalid, 0, 0}; };

    // With swizzle support 2 the single channel is stored as red, and swizzle row 7 then reads
    // alpha from red and sets the colour channels to zero. Otherwise the alpha formats are used.
    if (swizzle == 2)
        rows[1] = {GL_R8, GL_R8, GL_R8, GL_RED, GL_UNSIGNED_BYTE, (storage && !level1) ? 4u : 0u, 7};
    else
        rows[1] = {GL_ALPHA8, GL_ALPHA, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, (storage && !level1) ? 4u : 0u, 7};
    plain(2, GL_RGBA4, GL_RGBA, GL_RGBA4, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 6);
    plain(3, GL_RGB8, GL_RGB, GL_SRGB8, GL_SRGB, GL_RGB, GL_UNSIGNED_BYTE, 4);
    plain(4, GL_RGBA8, GL_RGBA, GL_SRGB8_ALPHA8, GL_SRGB_ALPHA, GL_RGBA, GL_UNSIGNED_BYTE, 4);
    plain(5, GL_RGBA8, GL_RGBA, GL_SRGB8_ALPHA8, GL_SRGB_ALPHA, GL_RGBA, GL_UNSIGNED_BYTE, 8);
    plain(6, GL_RGBA32F, GL_RGBA, GL_RGBA32F, GL_RGBA, GL_RGBA, GL_FLOAT, 4);
    plain(7, GL_RGB565, GL_RGB, GL_RGB565, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 3);
    plain(8, GL_RGB8, GL_RGB, GL_SRGB8, GL_SRGB, GL_RGB, GL_UNSIGNED_BYTE, 5);
    rows[9] = {GL_R16, GL_R16, GL_R16, GL_RED, GL_UNSIGNED_SHORT, ts, 7};
    // Without sRGB support for compressed formats the linear token fills the sRGB field as well,
    // so the row still names a usable format but the sampler does no sRGB decoding. The PVRTC rows
    // follow the same scheme with their own capability.
    const bool s3tcSRGB = gles.hasSRGBCompressed;
    compressed(10, GL_COMPRESSED_RGB_S3TC_DXT1_EXT,
               s3tcSRGB ? GL_COMPRESSED_SRGB_S3TC_DXT1_EXT : GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 1, 4);
    compressed(11, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT,
               s3tcSRGB ? GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT : GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 1, 4);
    compressed(12, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT,
               s3tcSRGB ? GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 1, 4);
    plain(13, GL_RGBA4, GL_RGBA, GL_RGBA4, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 4);

    uint32_t bgraInternal = pick(GL_RGBA8, GL_RGBA);
    // With swizzle support 1 the data is uploaded as GL_BGRA_EXT. Desktop GL takes that upload
    // format with an RGBA8 internal format, while the ES extension wants BGRA as the internal
    // format too: the sized name for immutable storage, the unsized one for glTexImage2D. With
    // other values the bytes go up as GL_RGBA, and swizzle row 6 exchanges red and blue.
    if (swizzle == 1)
        bgraInternal = desktop ? GL_RGBA8 : (storage ? GL_BGRA8_EXT : GL_BGRA_EXT);
    const uint32_t bgraSRGB = gles.hasSRGB ? pick(GL_SRGB8_ALPHA8, GL_SRGB_ALPHA) : pick(GL_RGBA8, GL_RGBA);
    rows[14] = {GL_BGRA8_EXT, bgraInternal, bgraSRGB, swizzle == 1 ? uint32_t{GL_BGRA_EXT} : uint32_t{GL_RGBA}, GL_UNSIGNED_BYTE, ts, 6};

    plain(15, GL_R16F, GL_RED, GL_R16F, GL_RED, GL_RED, halfFloat, 1);
    plain(16, GL_RG16F, GL_RG, GL_RG16F, GL_RG, GL_RG, halfFloat, 2);
    plain(17, GL_RGBA16F, GL_RGBA, GL_RGBA16F, GL_RGBA, GL_RGBA, halfFloat, 4);
    plain(18, GL_R32F, GL_RED, GL_R32F, GL_RED, GL_RED, GL_FLOAT, 1);
    plain(19, GL_RG32F, GL_RG, GL_RG32F, GL_RG, GL_RG, GL_FLOAT, 2);
    plain(20, GL_RGBA32F, GL_RGBA, GL_RGBA32F, GL_RGBA, GL_RGBA, GL_FLOAT, 4);
    invalid(21);
    invalid(22);
    plain(23, GL_RGB32F, GL_RGB, GL_RGB32F, GL_RGB, GL_RGB, GL_FLOAT, 3);
    for (int index = 24; index <= 29; ++index)
        invalid(index);

    const bool pvrtcSRGB = gles.hasPVRTCsRGB;
    compressed(30, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG,
               pvrtcSRGB ? GL_COMPRESSED_SRGB_PVRTC_2BPPV1_EXT : GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 1, 3);
    compressed(31, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG,
               pvrtcSRGB ? GL_COMPRESSED_SRGB_ALPHA_PVRTC_2BPPV1_EXT : GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 1, 4);
    compressed(32, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG,
               pvrtcSRGB ? GL_COMPRESSED_SRGB_PVRTC_4BPPV1_EXT : GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 1, 3);
    compressed(33, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG,
               pvrtcSRGB ? GL_COMPRESSED_SRGB_ALPHA_PVRTC_4BPPV1_EXT : GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 1, 4);
    // ETC2 decoders also read ETC1 data, so above level 1 the ETC1 row loads as
    // GL_COMPRESSED_RGB8_ETC2. The first field still names the ETC1 format.
    const uint32_t etc1 = level1 ? GL_ETC1_RGB8_OES : GL_COMPRESSED_RGB8_ETC2;
    rows[34] = {GL_ETC1_RGB8_OES, etc1, etc1, 0, 0, 3u | ts, 3};
    compressed(35, GL_ATC_RGB_AMD, GL_ATC_RGB_AMD, 1, 3);
    compressed(36, GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, 1, 4);
    for (int index = 37; index <= 40; ++index)
        invalid(index);
    compressed(41, GL_COMPRESSED_R11_EAC, GL_COMPRESSED_R11_EAC, 3, 1);
    compressed(42, GL_COMPRESSED_SIGNED_R11_EAC, GL_COMPRESSED_SIGNED_R11_EAC, 3, 1);
    compressed(43, GL_COMPRESSED_RG11_EAC, GL_COMPRESSED_RG11_EAC, 3, 2);
    compressed(44, GL_COMPRESSED_SIGNED_RG11_EAC, GL_COMPRESSED_SIGNED_RG11_EAC, 3, 2);
    compressed(45, GL_COMPRESSED_RGB8_ETC2, GL_COMPRESSED_RGB8_ETC2, 3, 3);
    compressed(46, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 3, 4);
    compressed(47, GL_COMPRESSED_RGBA8_ETC2_EAC, GL_COMPRESSED_RGBA8_ETC2_EAC, 3, 4);
    const uint32_t astc[6] = {GL_COMPRESSED_RGBA_ASTC_4x4_KHR, GL_COMPRESSED_RGBA_ASTC_5x5_KHR,
                              GL_COMPRESSED_RGBA_ASTC_6x6_KHR, GL_COMPRESSED_RGBA_ASTC_8x8_KHR,
                              GL_COMPRESSED_RGBA_ASTC_10x10_KHR, GL_COMPRESSED_RGBA_ASTC_12x12_KHR};
    for (int index = 0; index < 6; ++index)
    {
        // Each block size fills two rows with the same GL format, which differ only in the swizzle
        // row: 3 forces alpha to one, 4 keeps the stored alpha. For index 2, the 6x6 format goes
        // to rows 50 and 56.
        compressed(48 + index, astc[index], astc[index], 1, 3);
        compressed(54 + index, astc[index], astc[index], 1, 4);
    }
    invalid(60);
    invalid(61);
    return rows;
}

// Indexed by render texture format. A 0 marks an index without a GL format.
const uint32_t kGLRenderTextureFormatTable[kGLRenderTextureFormatCount] = {
    GL_RGBA8, 0, GL_RGBA16F, 0, GL_RGB565, GL_RGBA4, GL_RGB5_A1, 0, GL_RGB10_A2, 0, 0,
    GL_RGBA32F, GL_RG32F, GL_RG16F, GL_R32F, GL_R16F, GL_R8, GL_RGBA32I, GL_RG32I, GL_R32I, GL_BGRA8_EXT, 0};

const uint32_t kGLBufferTargetTable[kGLBufferKindCount] = {
    GL_ELEMENT_ARRAY_BUFFER, GL_ARRAY_BUFFER, GL_COPY_WRITE_BUFFER, GL_COPY_READ_BUFFER, GL_PIXEL_PACK_BUFFER,
    GL_PIXEL_UNPACK_BUFFER, GL_DISPATCH_INDIRECT_BUFFER, GL_DRAW_INDIRECT_BUFFER, GL_PARAMETER_BUFFER,
    GL_QUERY_BUFFER, GL_UNIFORM_BUFFER, GL_TRANSFORM_FEEDBACK_BUFFER, GL_SHADER_STORAGE_BUFFER,
    GL_ATOMIC_COUNTER_BUFFER};

// The groups a build computes from the capabilities of the first build of the process.
struct ComputedTableGroups
{
    // In order: draw framebuffer, read framebuffer, 2D, 3D and cube map texture.
    uint32_t targets[5];
    uint32_t depthFormats[3];
    uint32_t vertexComponentTypes[5];
    uint32_t objectLabelKinds[11];
};

// Computes the device-dependent groups. The level argument is used just for the vertex half-float
// token; the other choices come from the two capability structures.
ComputedTableGroups ComputeTableGroups(const GraphicsCaps& caps, const GraphicsCapsGLES& gles, int level)
{
    ComputedTableGroups groups{};
    // Separate draw and read binding points are used only with multisample resolve support.
    // Without it both entries are GL_FRAMEBUFFER, so binding either one replaces the other.
    const bool separate = gles.hasMultisampleResolve;
    groups.targets[0] = separate ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER;
    groups.targets[1] = separate ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
    groups.targets[2] = GL_TEXTURE_2D;
    groups.targets[3] = caps.supports3DTextures ? GL_TEXTURE_3D : kInvalid;
    groups.targets[4] = GL_TEXTURE_CUBE_MAP;

    groups.depthFormats[0] = 0;
    groups.depthFormats[1] = gles.hasDepthNonlinear ? GL_DEPTH_COMPONENT16_NONLINEAR_NV : GL_DEPTH_COMPONENT16;
    // Picks the best 24-bit format on offer, with stencil first. The last branch reuses entry 1,
    // which must therefore be set before this point: with neither stencil nor 24-bit depth but
    // with nonlinear depth, entries 1 and 2 are both GL_DEPTH_COMPONENT16_NONLINEAR_NV.
    if (caps.supportsStencil)
        groups.depthFormats[2] = GL_DEPTH24_STENCIL8;
    else if (gles.hasDepth24)
        groups.depthFormats[2] = GL_DEPTH_COMPONENT24;
    else
        groups.depthFormats[2] = groups.depthFormats[1];

    const uint32_t types[5] = {GL_FLOAT, level == 1 ? uint32_t{GL_HALF_FLOAT_OES} : uint32_t{GL_HALF_FLOAT}, GL_UNSIGNED_BYTE, GL_BYTE,
                               GL_UNSIGNED_INT};
    std::memcpy(groups.vertexComponentTypes, types, sizeof(types));

    const uint32_t khr[6] = {GL_BUFFER, GL_SHADER, GL_PROGRAM, GL_VERTEX_ARRAY, GL_QUERY, GL_PROGRAM_PIPELINE};
    const uint32_t ext[6] = {GL_BUFFER_OBJECT_EXT, GL_SHADER_OBJECT_EXT, GL_PROGRAM_OBJECT_EXT,
                             GL_VERTEX_ARRAY_OBJECT_EXT, GL_QUERY_OBJECT_EXT, GL_PROGRAM_PIPELINE_OBJECT_EXT};
    // KHR_debug and EXT_debug_label name the first six object kinds with different enums, so the
    // whole run is chosen at once. Both arrays must keep the same length and order, as one sizeof
    // serves for either. Entries 6 to 10 use the same names under both extensions.
    std::memcpy(groups.objectLabelKinds, gles.hasKHRDebug ? khr : ext, sizeof(khr));
    groups.objectLabelKinds[6] = GL_TRANSFORM_FEEDBACK;
    groups.objectLabelKinds[7] = GL_SAMPLER;
    groups.objectLabelKinds[8] = GL_TEXTURE;
    groups.objectLabelKinds[9] = GL_RENDERBUFFER;
    groups.objectLabelKinds[10] = GL_FRAMEBUFFER;
    return groups;
}

// Each row lists the sources for red, green, blue and alpha. Rows 1 to 4 expose that many stored
// channels and fill the rest with zero and an alpha of one; rows 5 and 6 exchange red and blue;
// row 7 supplies alpha from red.
const GLSwizzle kGLSwizzleTable[9] = {
    {GL_ZERO, GL_ZERO, GL_ZERO, GL_ONE},  {GL_RED, GL_ZERO, GL_ZERO, GL_ONE},
    {GL_RED, GL_GREEN, GL_ZERO, GL_ONE},  {GL_RED, GL_GREEN, GL_BLUE, GL_ONE},
    {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, {GL_BLUE, GL_GREEN, GL_RED, GL_ONE},
    {GL_BLUE, GL_GREEN, GL_RED, GL_ALPHA}, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED},
    {GL_ALPHA, GL_RED, GL_GREEN, GL_BLUE}};

// Indices 0 and 8 both mean GL_ALWAYS, so the mapping cannot be reversed uniquely.
const uint32_t kGLCompareTable[9] = {GL_ALWAYS, GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                     GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const uint32_t kGLStencilOpTable[8] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                       GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
const uint32_t kGLBlendFactorTable[11] = {GL_ZERO,           GL_ONE,       GL_DST_COLOR,
                                          GL_SRC_COLOR,      GL_ONE_MINUS_DST_COLOR,
                                          GL_SRC_ALPHA,      GL_ONE_MINUS_SRC_COLOR,
                                          GL_DST_ALPHA,      GL_ONE_MINUS_DST_ALPHA,
                                          GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
// Indices 0 to 4 are the basic equations, 5 to 20 have no GL equation, and 21 to 35 are the
// advanced ones. MakeGLBlendRecord tests these index ranges as literal numbers, so a change here
// has to be made there too.
const uint32_t kGLBlendEquationTable[36] = {
    GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX,
    kInvalid, kInvalid, kInvalid, kInvalid, kInvalid, kInvalid, kInvalid, kInvalid,
    kInvalid, kInvalid, kInvalid, kInvalid, kInvalid, kInvalid, kInvalid, kInvalid,
    GL_MULTIPLY_KHR, GL_SCREEN_KHR, GL_OVERLAY_KHR, GL_DARKEN_KHR, GL_LIGHTEN_KHR, GL_COLORDODGE_KHR,
    GL_COLORBURN_KHR, GL_HARDLIGHT_KHR, GL_SOFTLIGHT_KHR, GL_DIFFERENCE_KHR, GL_EXCLUSION_KHR,
    GL_HSL_HUE_KHR, GL_HSL_SATURATION_KHR, GL_HSL_COLOR_KHR, GL_HSL_LUMINOSITY_KHR};
const uint32_t kGLShaderStageTable[6] = {GL_VERTEX_SHADER,   GL_TESS_CONTROL_SHADER, GL_TESS_EVALUATION_SHADER,
                                         GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER,     GL_COMPUTE_SHADER};
const uint32_t kGLTopologyTable[6] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, kInvalid, GL_LINES, GL_LINE_STRIP, GL_POINTS};
// Selectors from 3 on map to attachment selector - 3, so 5 gives GL_COLOR_ATTACHMENT2.
const uint32_t kGLColorBufferTable[11] = {GL_NONE,
                                          kInvalid,
                                          GL_BACK,
                                          GL_COLOR_ATTACHMENT0,
                                          GL_COLOR_ATTACHMENT1,
                                          GL_COLOR_ATTACHMENT2,
                                          GL_COLOR_ATTACHMENT3,
                                          GL_COLOR_ATTACHMENT4,
                                          GL_COLOR_ATTACHMENT5,
                                          GL_COLOR_ATTACHMENT6,
                                          GL_COLOR_ATTACHMENT7};
const uint32_t kGLMinFilterTable[3] = {GL_NEAREST, GL_LINEAR, kInvalid};
const uint32_t kGLMinFilterMipTable[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                                          GL_LINEAR_MIPMAP_LINEAR};
// Magnification never reads mip levels, so index 2, which blends between mips when minifying,
// becomes plain GL_LINEAR here.
const uint32_t kGLMagFilterTable[3] = {GL_NEAREST, GL_LINEAR, GL_LINEAR};
const uint32_t kGLWrapTable[2] = {GL_REPEAT, GL_CLAMP_TO_EDGE};
const uint32_t kGLBlitMaskTable[4] = {GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_STENCIL_BUFFER_BIT,
                                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT};
const uint32_t kGLCapabilityTable[kGLCapabilityCount] = {
    GL_BLEND, GL_COLOR_LOGIC_OP, GL_CULL_FACE, GL_DEBUG_OUTPUT, GL_DEBUG_OUTPUT_SYNCHRONOUS, GL_DEPTH_CLAMP,
    GL_DEPTH_TEST, GL_DITHER, GL_FRAMEBUFFER_SRGB, GL_LINE_SMOOTH, GL_MULTISAMPLE, GL_POLYGON_OFFSET_FILL,
    GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT, GL_POLYGON_SMOOTH, GL_PRIMITIVE_RESTART,
    GL_PRIMITIVE_RESTART_FIXED_INDEX, GL_RASTERIZER_DISCARD, GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_ALPHA_TO_ONE,
    GL_SAMPLE_COVERAGE, GL_SAMPLE_SHADING, GL_SAMPLE_MASK, GL_SCISSOR_TEST, GL_STENCIL_TEST,
    GL_TEXTURE_CUBE_MAP_SEAMLESS, GL_PROGRAM_POINT_SIZE};
// The three attribute tables use separate bit fields: kind in bits 0 and 1, component count less
// one in bits 2 and 3, format in bits 4 to 6. Kind 1 with three components and format 2 gives 1, 8
// and 48, together 57.
const uint32_t kGLAttribKindBits[4] = {0, 1, 2, 3};
const uint32_t kGLAttribComponentBits[4] = {0, 4, 8, 12};
// Formats 2 and 3 map to 48 and 32, out of numeric order, so a shift of the index cannot replace
// this table.
const uint32_t kGLAttribFormatBits[5] = {0, 16, 48, 32, 64};
const uint32_t kGLMemoryBarrierTable[13] = {
    GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT, GL_ELEMENT_ARRAY_BARRIER_BIT,   GL_UNIFORM_BARRIER_BIT,
    GL_TEXTURE_FETCH_BARRIER_BIT,       GL_SHADER_IMAGE_ACCESS_BARRIER_BIT, GL_COMMAND_BARRIER_BIT,
    GL_PIXEL_BUFFER_BARRIER_BIT,        GL_TEXTURE_UPDATE_BARRIER_BIT,  GL_BUFFER_UPDATE_BARRIER_BIT,
    GL_FRAMEBUFFER_BARRIER_BIT,         GL_TRANSFORM_FEEDBACK_BARRIER_BIT, GL_ATOMIC_COUNTER_BARRIER_BIT,
    GL_SHADER_STORAGE_BARRIER_BIT};

// The table's entry, or `outside` for an index past either end: the indices come from render
// states, texture settings and vertex layouts that stored data fills.
template <class T, size_t N>
T Entry(const T (&table)[N], int index, T outside)
{
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. T
    // is deduced from both the table and the fallback, which is why callers write 0u: a plain 0 is
    // an int and would not match a uint32_t table.
    return index >= 0 && size_t(index) < N ? table[index] : outside;
}
} // namespace

// Computes the rows afresh from the given capabilities on each call and neither reads nor sets the
// cached copy, so the result can differ from what Build installs.
void GlesComputeTextureFormatRows(const GraphicsCapsGLES& gles, GLTextureFormatRow (&rows)[kGLTextureFormatRowCount])
{
    const TextureFormatRows computed = ComputeTextureFormatRows(gles);
    std::memcpy(rows, computed.data(), sizeof(rows));
}

void GlesLoadTextureFormatTable(GLTranslationTablesGLES& tables, const GraphicsCaps& caps,
                                const GraphicsCapsGLES& gles)
{
    (void)caps;
    // Computed once, from the first caller's capabilities, whatever later callers pass.
    static const TextureFormatRows s_Rows = ComputeTextureFormatRows(gles);
    // The byte count is that of the destination, so the member array must have the same row type
    // and no more rows than the cached array.
    std::memcpy(tables.textureFormats, s_Rows.data(), sizeof(tables.textureFormats));
}

// Fills the whole set of tables. Just the first call in the process evaluates caps, gles and level
// for the computed groups; later calls copy the same values whatever they pass. The texture rows
// sit in a cache of their own, which an earlier direct call to GlesLoadTextureFormatTable may
// already have fixed from other capabilities.
void GLTranslationTablesGLES::Build(const GraphicsCaps& caps, const GraphicsCapsGLES& gles, int level)
{
    static const ComputedTableGroups s_Groups = ComputeTableGroups(caps, gles, level);
    targets[2] = s_Groups.targets[2];
    targets[3] = s_Groups.targets[3];
    targets[4] = s_Groups.targets[4];
    GlesLoadTextureFormatTable(*this, caps, gles);
    std::memcpy(renderTextureFormats, kGLRenderTextureFormatTable, sizeof(renderTextureFormats));
    std::memcpy(depthFormats, s_Groups.depthFormats, sizeof(depthFormats));
    std::memcpy(vertexComponentTypes, s_Groups.vertexComponentTypes, sizeof(vertexComponentTypes));
    std::memcpy(bufferTargets, kGLBufferTargetTable, sizeof(bufferTargets));
    std::memcpy(objectLabelKinds, s_Groups.objectLabelKinds, sizeof(objectLabelKinds));
    targets[0] = s_Groups.targets[0];
    targets[1] = s_Groups.targets[1];
}

// Reverse lookup in this object's own table, so Build has to run first. The lowest matching index
// wins: GL_RGBA16F gives 2, and 0 matches the first empty entry, index 1.
uint32_t GLTranslationTablesGLES::FindRenderTextureFormat(uint32_t glFormat) const
{
    for (int index = 0; index < kGLRenderTextureFormatCount; ++index)
    {
        if (renderTextureFormats[index] == glFormat)
            return static_cast<uint32_t>(index);
    }
    return kInvalid;
}

// Returns a reference to static storage, so it stays valid for the life of the program. The
// literal 9 must follow the size of the swizzle table.
const GLSwizzle& GLSwizzleRow(int row)
{
    // An unknown row keeps the channels as they are.
    static const GLSwizzle kIdentity{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    return row >= 0 && row < 9 ? kGLSwizzleTable[row] : kIdentity;
}
uint32_t GLCompareFunction(int compare)
{
    return Entry(kGLCompareTable, compare, kInvalid);
}
uint32_t GLStencilOperation(int operation)
{
    return Entry(kGLStencilOpTable, operation, kInvalid);
}
uint32_t GLBlendFactor(int factor)
{
    return Entry(kGLBlendFactorTable, factor, kInvalid);
}
uint32_t GLBlendEquation(int equation)
{
    return Entry(kGLBlendEquationTable, equation, kInvalid);
}
uint32_t GLShaderStage(int stage)
{
    return Entry(kGLShaderStageTable, stage, kInvalid);
}
// Inverse of GLShaderStage: GL_FRAGMENT_SHADER gives 4. A type not in the table gives kInvalid as
// an unsigned value, so callers must compare with that and not test for a negative number.
uint32_t FindGLShaderStage(uint32_t glShaderType)
{
    for (int stage = 0; stage < 6; ++stage)
    {
        if (kGLShaderStageTable[stage] == glShaderType)
            return static_cast<uint32_t>(stage);
    }
    return kInvalid;
}
uint32_t GLPrimitiveTopology(int topology)
{
    return Entry(kGLTopologyTable, topology, kInvalid);
}
uint32_t GLColorBufferSelector(int selector)
{
    return Entry(kGLColorBufferTable, selector, kInvalid);
}
// A mipmap filter on a texture without its mip levels makes the texture incomplete in GL, so the
// flag chooses the table. Filter 1 gives GL_LINEAR_MIPMAP_NEAREST with mips and GL_LINEAR without.
uint32_t GLMinFilter(int filter, bool hasMipmaps)
{
    return hasMipmaps ? Entry(kGLMinFilterMipTable, filter, kInvalid) : Entry(kGLMinFilterTable, filter, kInvalid);
}
uint32_t GLMagFilter(int filter)
{
    return Entry(kGLMagFilterTable, filter, kInvalid);
}
uint32_t GLWrapMode(int wrap)
{
    return Entry(kGLWrapTable, wrap, kInvalid);
}
// Selector 3 combines colour and depth. An unknown selector gives an empty mask, with which a blit
// copies nothing.
uint32_t GLBlitMask(int selector)
{
    return Entry(kGLBlitMaskTable, selector, 0u);
}
uint32_t GLCapabilityEnum(int capability)
{
    return Entry(kGLCapabilityTable, capability, kInvalid);
}
uint32_t GLVertexAttribKindBits(int kind)
{
    return Entry(kGLAttribKindBits, kind, 0u);
}
// Takes a count from 1 to 4, not an index. A count of 0 becomes index -1 and yields 0, the same
// bits as a count of 1.
uint32_t GLVertexAttribComponentBits(int componentCount)
{
    return Entry(kGLAttribComponentBits, componentCount - 1, 0u);
}
uint32_t GLVertexAttribFormatBits(int format)
{
    return Entry(kGLAttribFormatBits, format, 0u);
}
uint32_t GLMemoryBarrierBit(int barrier)
{
    return Entry(kGLMemoryBarrierTable, barrier, 0u);
}

// Resolves a packed blend descriptor once, so that the GL enums are at hand afterwards. Bytes 4 to
// 7 are the factors, source before destination and colour before alpha; bytes 8 and 9 are the
// equations. The remaining bytes are only kept in the raw copy. The enums of these tables fit in
// 16 bits, which lets the record store them narrowed.
GLBlendRecord MakeGLBlendRecord(const uint8_t (&descriptor)[12])
{
    GLBlendRecord record{};
    std::memcpy(record.descriptor, descriptor, sizeof(record.descriptor));
    record.srcColor = static_cast<uint16_t>(GLBlendFactor(descriptor[4]));
    record.dstColor = static_cast<uint16_t>(GLBlendFactor(descriptor[5]));
    record.srcAlpha = static_cast<uint16_t>(GLBlendFactor(descriptor[6]));
    record.dstAlpha = static_cast<uint16_t>(GLBlendFactor(descriptor[7]));
    record.colorEquation = static_cast<uint16_t>(GLBlendEquation(descriptor[8]));
    record.alphaEquation = static_cast<uint16_t>(GLBlendEquation(descriptor[9]));
    auto isMinMax = [](uint8_t equation) { return equation == 3 || equation == 4; };
    auto isAdvanced = [](uint8_t equation) { return equation >= 21 && equation <= 35; };
    // Bit 0 is set if either equation is min or max, for which GL ignores the blend factors. Bit 1
    // is set if either is an advanced equation, which glBlendEquationSeparate does not accept.
    // Colour equation 3 with alpha equation 21 sets both and gives 3.
    uint16_t kind = 0;
    if (isMinMax(descriptor[8]) || isMinMax(descriptor[9]))
        kind |= 1;
    if (isAdvanced(descriptor[8]) || isAdvanced(descriptor[9]))
        kind |= 2;
    record.equationKind = kind;
    return record;
}

// Bytes 4 to 7 describe the front face and 8 to 11 the back face, each as compare, pass, fail,
// depth fail. glStencilOpSeparate takes its operations as fail, depth fail, pass, so the fields
// cannot be handed over in descriptor order.
GLStencilRecord MakeGLStencilRecord(const uint8_t (&descriptor)[12])
{
    GLStencilRecord record{};
    std::memcpy(record.descriptor, descriptor, sizeof(record.descriptor));
    record.frontCompare = static_cast<uint16_t>(GLCompareFunction(descriptor[4]));
    record.frontPass = static_cast<uint16_t>(GLStencilOperation(descriptor[5]));
    record.frontFail = static_cast<uint16_t>(GLStencilOperation(descriptor[6]));
    record.frontDepthFail = static_cast<uint16_t>(GLStencilOperation(descriptor[7]));
    record.backCompare = static_cast<uint16_t>(GLCompareFunction(descriptor[8]));
    record.backPass = static_cast<uint16_t>(GLStencilOperation(descriptor[9]));
    record.backFail = static_cast<uint16_t>(GLStencilOperation(descriptor[10]));
    record.backDepthFail = static_cast<uint16_t>(GLStencilOperation(descriptor[11]));
    return record;
}
