/*
 * Checks how stored format, filter, blend and stencil values are turned into GL enums. The texture
 * format rows are computed straight from hand-made capability records, so both levels can be
 * compared whatever the driver offers. The lookups are checked at valid indices and past the ends
 * of their tables, and the blend and stencil records are traced byte by byte. The last test relies
 * on state shared by the whole executable: groups computed by the first build stay in use for
 * later builds, even with other capabilities.
 */
#include "engine/gfx/gles/GLTranslationTablesGLES.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "tests/engine/gfx/gles/GLTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace gles_tables_test
{
// A level 1 record in which everything except the level and the swizzle support keeps its
// value-initialised state.
GraphicsCapsGLES Level1Caps(int swizzle)
{
    GraphicsCapsGLES gles{};
    gles.level = 1;
    gles.textureSwizzleSupport = swizzle;
    return gles;
}

TEST(GLTranslationTablesGLESTest, Level1RowsUseUnsizedFormsAndHalfFloatOES)
{
    GLTextureFormatRow rows[kGLTextureFormatRowCount];
    GlesComputeTextureFormatRows(Level1Caps(0), rows);

    // Compared as raw bytes, so a difference in any field of the row fails the check.
    const GLTextureFormatRow alpha = {GL_ALPHA8, GL_ALPHA, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0, 7};
    EXPECT_EQ(std::memcmp(&rows[1], &alpha, sizeof(alpha)), 0);
    EXPECT_EQ(rows[4].sizedInternalFormat, static_cast<uint32_t>(GL_RGBA8));
    EXPECT_EQ(rows[4].internalFormat, static_cast<uint32_t>(GL_RGBA));
    EXPECT_EQ(rows[4].srgbInternalFormat, static_cast<uint32_t>(GL_SRGB_ALPHA));
    EXPECT_EQ(rows[4].flags, 0u);
    // At level 1 half floats come from an extension whose type enum is not the core GL_HALF_FLOAT.
    // Row 17 is checked for the core enum in the level 2 test.
    for (int row : {15, 16, 17})
        EXPECT_EQ(rows[row].type, static_cast<uint32_t>(GL_HALF_FLOAT_OES)) << row;
    EXPECT_EQ(rows[34].internalFormat, static_cast<uint32_t>(GL_ETC1_RGB8_OES));
    // Without texture storage the flags are 3; the level 2 test expects 7 for the same row, which
    // is these bits plus 4.
    EXPECT_EQ(rows[34].flags, 3u);
    // Formats without a GL form, and the empty row 0.
    for (int row : {21, 22, 24, 29, 37, 40, 60, 61})
    {
        EXPECT_EQ(rows[row].sizedInternalFormat, kGLInvalidEnum) << row;
        EXPECT_EQ(rows[row].type, kGLInvalidEnum) << row;
        EXPECT_EQ(rows[row].flags, 0u) << row;
    }
    const GLTextureFormatRow zero{};
    EXPECT_EQ(std::memcmp(&rows[0], &zero, sizeof(zero)), 0);

    // The BGRA row with the BGRA8888 extension and no texture storage.
    GlesComputeTextureFormatRows(Level1Caps(1), rows);
    // The extension wants the same unsized enum as internal format and as pixel format, so both
    // fields hold GL_BGRA_EXT.
    EXPECT_EQ(rows[14].internalFormat, static_cast<uint32_t>(GL_BGRA_EXT));
    EXPECT_EQ(rows[14].format, static_cast<uint32_t>(GL_BGRA_EXT));
}

TEST(GLTranslationTablesGLESTest, Level2RowsAllocateWithTextureStorage)
{
    GraphicsCapsGLES gles{};
    gles.level = 2;
    gles.hasTextureStorage = true;
    gles.textureSwizzleSupport = 2;
    GLTextureFormatRow rows[kGLTextureFormatRowCount];
    GlesComputeTextureFormatRows(gles, rows);

    // Row 1, an alpha format at level 1, is a single red channel here. The internal formats are
    // sized, since texture storage does not accept unsized ones.
    const GLTextureFormatRow red = {GL_R8, GL_R8, GL_R8, GL_RED, GL_UNSIGNED_BYTE, 4, 7};
    EXPECT_EQ(std::memcmp(&rows[1], &red, sizeof(red)), 0);
    // ETC2 decoders also read ETC1 data, so the row that used the ETC1 enum at level 1 can use the
    // core format here.
    EXPECT_EQ(rows[34].internalFormat, static_cast<uint32_t>(GL_COMPRESSED_RGB8_ETC2));
    EXPECT_EQ(rows[34].flags, 7u);
    EXPECT_EQ(rows[17].type, static_cast<uint32_t>(GL_HALF_FLOAT));
    // Starts at 1 because row 0 is the empty row and carries no flags.
    for (int row = 1; row < kGLTextureFormatRowCount; ++row)
    {
        // Rows without a GL form and compressed rows are left out, as their flags differ from the
        // plain 4 expected below.
        const bool uncompressed = rows[row].sizedInternalFormat != kGLInvalidEnum &&
                                  (rows[row].flags & GLTextureFormatRow::kCompressed) == 0;
        if (uncompressed)
        {
            EXPECT_EQ(rows[row].flags, 4u) << row;
        }
    }
}

TEST(GLTranslationTablesGLESTest, ConstantTablesAndDerivedRecords)
{
    GLTranslationTablesGLES tables{};
    tables.Build(GetGraphicsCaps(), GetGraphicsCapsGLES(), 2);
    // A reverse lookup from GL format to table index: 0 is found at index 1 and GL_RGBA16F at
    // index 2, while a format that is not in the table gives the invalid enum.
    EXPECT_EQ(tables.FindRenderTextureFormat(0), 1u);
    EXPECT_EQ(tables.FindRenderTextureFormat(GL_RGBA16F), 2u);
    EXPECT_EQ(tables.FindRenderTextureFormat(GL_RGB8), kGLInvalidEnum);
    EXPECT_EQ(tables.BufferTarget(kGLBufferIndirectParameter), 0x80EEu);

    EXPECT_EQ(GLCompareFunction(0), static_cast<uint32_t>(GL_ALWAYS));
    EXPECT_EQ(GLCompareFunction(8), static_cast<uint32_t>(GL_ALWAYS));
    // Filter 2 needs mipmaps: without them it has no GL form, and with them it is trilinear.
    EXPECT_EQ(GLMinFilter(2, false), kGLInvalidEnum);
    EXPECT_EQ(GLMinFilter(2, true), static_cast<uint32_t>(GL_LINEAR_MIPMAP_LINEAR));
    // The equation numbers have a gap: 12 lies between valid ones but has no GL form, so a range
    // check alone would not be enough.
    EXPECT_EQ(GLBlendEquation(12), kGLInvalidEnum);
    EXPECT_EQ(GLBlendEquation(35), static_cast<uint32_t>(GL_HSL_LUMINOSITY_KHR));
    EXPECT_EQ(FindGLShaderStage(GL_FRAGMENT_SHADER), 4u);
    EXPECT_EQ(FindGLShaderStage(GL_TEXTURE_2D), kGLInvalidEnum);
    EXPECT_EQ(GLVertexAttribComponentBits(4), 12u);
    EXPECT_EQ(GLCapabilityEnum(kGLCapStencilTest), static_cast<uint32_t>(GL_STENCIL_TEST));

    // An index from stored data past either end of a table answers the invalid enum (or no bits).
    EXPECT_EQ(GLWrapMode(16), kGLInvalidEnum);
    EXPECT_EQ(GLWrapMode(-3), kGLInvalidEnum);
    EXPECT_EQ(GLMagFilter(17), kGLInvalidEnum);
    EXPECT_EQ(GLMinFilter(17, true), kGLInvalidEnum);
    EXPECT_EQ(GLBlendFactor(11), kGLInvalidEnum);
    EXPECT_EQ(GLBlendEquation(36), kGLInvalidEnum);
    EXPECT_EQ(GLStencilOperation(8), kGLInvalidEnum);
    EXPECT_EQ(GLCompareFunction(-1), kGLInvalidEnum);
    EXPECT_EQ(GLVertexAttribComponentBits(0), 0u);
    EXPECT_EQ(GLBlitMask(4), 0u);
    // This lookup still answers a usable channel, where the others answer the invalid enum.
    EXPECT_EQ(GLSwizzleRow(9).red, static_cast<uint32_t>(GL_RED));
    // A row is returned even for an index outside the table, and its fields hold the invalid enum.
    // Both ends are tried, -1 and the row count itself.
    EXPECT_EQ(tables.TextureFormat(-1).internalFormat, kGLInvalidEnum);
    EXPECT_EQ(tables.TextureFormat(kGLTextureFormatRowCount).internalFormat, kGLInvalidEnum);
    EXPECT_EQ(tables.TextureTarget(5), kGLInvalidEnum);
    EXPECT_EQ(tables.RenderTextureFormat(kGLRenderTextureFormatCount), kGLInvalidEnum);

    struct BlendCase
    {
        uint8_t colorEquation, alphaEquation;
        uint16_t kind;
    };
    // In these cases the kind behaves like two bits gathered from both equations: 3 or 4
    // contributes 1, and 21 or 35 contributes 2. Colour 4 with alpha 21 therefore gives 1 + 2 = 3,
    // while 5 with 0 contributes nothing.
    const BlendCase blends[] = {{0, 0, 0}, {4, 0, 1}, {0, 3, 1}, {21, 0, 2}, {4, 21, 3}, {35, 3, 3}, {5, 0, 0}};
    for (const BlendCase& item : blends)
    {
        // Bytes 4 to 7 hold the blend factors: the 1 in byte 4 becomes GL_ONE for source colour,
        // and the 10 in byte 7 becomes GL_ONE_MINUS_SRC_ALPHA for destination alpha. Bytes 8 and 9
        // are the two equations.
        uint8_t descriptor[12] = {0, 0, 0, 0, 1, 0, 5, 10, item.colorEquation, item.alphaEquation, 0, 0};
        const GLBlendRecord record = MakeGLBlendRecord(descriptor);
        EXPECT_EQ(record.equationKind, item.kind) << int(item.colorEquation) << "/" << int(item.alphaEquation);
        EXPECT_EQ(record.srcColor, GL_ONE);
        EXPECT_EQ(record.dstAlpha, GL_ONE_MINUS_SRC_ALPHA);
        // The record also keeps the twelve source bytes unchanged.
        EXPECT_EQ(std::memcmp(record.descriptor, descriptor, 12), 0);
    }

    // Bytes 4 to 7 are the front face's compare, pass, fail and depth-fail values, and bytes 8 to
    // 11 the same for the back. The eight values all differ, so two fields swapped by mistake
    // would show up.
    const uint8_t stencil[12] = {1, 0xF0, 0x0F, 0, 0, 2, 3, 7, 4, 1, 6, 5};
    const GLStencilRecord record = MakeGLStencilRecord(stencil);
    EXPECT_EQ(record.frontCompare, GL_ALWAYS);
    EXPECT_EQ(record.frontPass, GL_REPLACE);
    EXPECT_EQ(record.frontFail, GL_INCR);
    EXPECT_EQ(record.frontDepthFail, GL_DECR_WRAP);
    EXPECT_EQ(record.backCompare, GL_LEQUAL);
    EXPECT_EQ(record.backPass, GL_ZERO);
    EXPECT_EQ(record.backFail, GL_INCR_WRAP);
    EXPECT_EQ(record.backDepthFail, GL_INVERT);
}

TEST(GLTranslationTablesGLESTest, LaterBuildsKeepTheFirstBuildsComputedGroups)
{
    // The executable's dispatch made the first build, at level 2 on this driver.
    const GLTranslationTablesGLES& first = gles_test::Dispatch().GetTables();
    // Confirms that the first build had 3D textures and separate framebuffer targets, so there is
    // something to keep when the builds below are given other capabilities.
    ASSERT_EQ(first.TextureTarget(3), static_cast<uint32_t>(GL_TEXTURE_3D));
    ASSERT_EQ(first.FramebufferTarget(0), static_cast<uint32_t>(GL_DRAW_FRAMEBUFFER));

    GraphicsCaps caps;
    caps.supports3DTextures = false;
    caps.supportsStencil = false;
    // The level is 1 and the debug flag is the opposite of the driver's, so matching tables below
    // point to reuse of the first build and not to a fresh computation from these records.
    GraphicsCapsGLES gles = Level1Caps(1);
    gles.hasMultisampleResolve = false;
    gles.hasKHRDebug = !GetGraphicsCapsGLES().hasKHRDebug;

    // Concurrent builds: the one-time computation is safe from any thread.
    std::vector<GLTranslationTablesGLES> built(4);
    // Each thread builds its own element, and the vector is not resized while they run, so the
    // references stay valid. The capability records are captured by reference too, which is why
    // all threads are joined before the comparison.
    std::vector<std::thread> threads;
    for (GLTranslationTablesGLES& tables : built)
        threads.emplace_back([&] { tables.Build(caps, gles, 1); });
    for (std::thread& thread : threads)
        thread.join();
    for (const GLTranslationTablesGLES& tables : built)
    {
        // Each computed group must equal the first build's byte for byte, in all four tables.
        EXPECT_EQ(std::memcmp(tables.targets, first.targets, sizeof(first.targets)), 0);
        EXPECT_EQ(std::memcmp(tables.textureFormats, first.textureFormats, sizeof(first.textureFormats)), 0);
        EXPECT_EQ(std::memcmp(tables.depthFormats, first.depthFormats, sizeof(first.depthFormats)), 0);
        EXPECT_EQ(std::memcmp(tables.vertexComponentTypes, first.vertexComponentTypes,
                              sizeof(first.vertexComponentTypes)),
                  0);
        EXPECT_EQ(std::memcmp(tables.objectLabelKinds, first.objectLabelKinds, sizeof(first.objectLabelKinds)), 0);
    }
    // Although built at level 1, the table answers the core half-float enum that the first, level
    // 2 build computed.
    EXPECT_EQ(built[0].VertexComponentType(1), static_cast<uint32_t>(GL_HALF_FLOAT));
    EXPECT_EQ(built[0].DepthFormat(2), static_cast<uint32_t>(GL_DEPTH24_STENCIL8));
}
} // namespace gles_tables_test
