/*
 * Checks what a graphics device does through its base class alone: default answers, built-in
 * shader values, projection handling, default vertex streams, buffer lists and small helpers. Most
 * tests build a NullGfxDevice of their own, and the stream test uses a device that records buffer
 * updates. State inside a device therefore starts fresh in each test, whereas the capability
 * record and the id counters are shared by the process and need care. Several tests repeat a call,
 * to show that the second one changes nothing.
 */
#include "engine/gfx/device/GfxDevice.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/device/GfxTestDevices.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace
{
// The null device implements only the abstract operations, so everything else is the base's.
TEST(GfxDeviceDefaultsTest, OperationsThatAreNotAbstractHaveTheirDefaults)
{
    NullGfxDevice device;
    EXPECT_EQ(device.GetGLLevel(), 0);
    EXPECT_EQ(device.GetDefaultRenderTextureFormat(), 0);
    EXPECT_EQ(device.GetDefaultHDRRenderTextureFormat(), 2);
    EXPECT_TRUE(device.SupportsAsyncCommands());
    EXPECT_TRUE(device.HandleInvalidState());
    EXPECT_FALSE(device.HasRandomWriteTargets());
    EXPECT_EQ(device.QueryTextureResult(1, 2, 3, 4, 5, 6).first, 1);
    EXPECT_EQ(device.QueryTextureResult(1, 2, 3, 4, 5, 6).second, 1);
    EXPECT_EQ(device.CreateIndexBuffer(), nullptr);
    EXPECT_EQ(device.CreateVertexBuffer(), nullptr);
    EXPECT_EQ(device.CreateGPUSkinPoseBuffer(), nullptr);
    EXPECT_EQ(device.CreateComputeProgram(nullptr, 0), nullptr);
    EXPECT_EQ(device.GetNativeGfxDevice(), nullptr);
    EXPECT_EQ(device.GetFrameValue(nullptr), 0u);
    EXPECT_EQ(device.InsertCPUFence(), 0);
    EXPECT_EQ(device.ReservedQuery196(3), 0);
    // Destroying a null program must simply return. Nothing is compared, so the call itself is the
    // test.
    device.DestroyGpuProgram(nullptr);

    // The size limit is the capability record's largest texture side, inclusive.
    const int32_t saved = GetGraphicsCaps().maxTextureSize;
    GetGraphicsCaps().maxTextureSize = 1024;
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(1024, 1024));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(1025, 16));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(16, 1025));
    GetGraphicsCaps().maxTextureSize = saved;

    // Ids come from process-wide counters: texture ids from 11 (other tests of this executable
    // may have taken some), compute buffer ids from 1 (once the counter is back at its start).
    ResetComputeBufferIDCounter();
    const TextureID first = device.CreateTextureID();
    EXPECT_GE(first, 11);
    // Only the step between two ids is fixed, because the starting value depends on which tests
    // ran before.
    EXPECT_EQ(device.CreateTextureID(), first + 1);
    EXPECT_EQ(device.CreateComputeBufferID(), 1);

    // The back-buffer setters alias the given record into the device's own.
    RenderSurfaceBase surface;
    surface.width = 320;
    surface.height = 200;
    device.SetBackBufferColorSurface(&surface);
    EXPECT_NE(device.GetBackBufferColorSurface(), &surface);
    EXPECT_EQ(device.GetBackBufferColorSurface()->width, 320);
    // No render target has been set, so the height comes from the back-buffer surface just
    // aliased.
    EXPECT_EQ(device.GetCurrentTargetHeight(), 200);

    device.SetGlobalDepthBias(1.5f, 2.0f);
    device.SetStencilRefBits(0x30);
    device.SetDeviceHint(7);
    EXPECT_EQ(device.GetGlobalDepthBiasFactor(), 1.5f);
    EXPECT_EQ(device.GetStencilRefBits(), 0x30);
    EXPECT_EQ(device.GetDeviceHint(), 7);
    // Both are moved away from their defaults first, so the checks below show that InvalidateState
    // resets them, the cull mode to -1.
    device.SetInvertWinding(true);
    device.SetForceCullMode(2);
    device.InvalidateState();
    EXPECT_FALSE(device.GetInvertWinding());
    EXPECT_EQ(device.GetForcedCullMode(), -1);
}

TEST(GfxDeviceDefaultsTest, BuiltinValuesStartAsTheDeviceExpects)
{
    NullGfxDevice device;
    const BuiltinShaderValues& values = device.GetBuiltinValues();
    // Vectors 8 to 15 start with 1 in the first component, and all the others with 0.
    for (int i = 0; i < BuiltinShaderValues::kVectorCount; ++i)
        EXPECT_EQ(values.vectors[i][0], i >= 8 && i <= 15 ? 1.0f : 0.0f) << i;
    EXPECT_EQ(values.textures[23].dimension, 5);
    EXPECT_EQ(values.textures[23].samplerIndex, -1);
    EXPECT_EQ(values.textures[23].scaleOffset[3], 1.0f);
    // An index of -1 means unbound. A start value of 0 could be mistaken for a real binding.
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        EXPECT_EQ(device.GetBuiltinMatrixBindings(static_cast<ShaderStage>(stage))[5].gpuIndex, -1);
}

TEST(GfxDeviceDefaultsTest, LODFadeIsQuantisedInSixteenths)
{
    struct Case
    {
        float fade;
        // The fade is cut down to whole sixteenths and capped at fifteen: 0.1 * 16 = 1.6 gives
        // 1/16 = 0.0625, 0.99 * 16 = 15.84 gives 15/16 = 0.9375, and 1.0 would give 16 but is held
        // at 15.
        float quantized;
    } const cases[] = {{1.0f, 0.9375f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.99f, 0.9375f}, {0.1f, 0.0625f}};
    NullGfxDevice device;
    for (const Case& c : cases)
    {
        device.SetLODFade(c.fade);
        const float* v = device.GetBuiltinValues().vectors[kBuiltinVectorLODFade];
        // The first component keeps the exact fade and the second the quantised one, so a shader
        // can read either.
        EXPECT_EQ(v[0], c.fade);
        EXPECT_EQ(v[1], c.quantized) << c.fade;
        EXPECT_EQ(v[2], 0.0f);
        EXPECT_EQ(v[3], 0.0f);
    }
}

TEST(GfxDeviceDefaultsTest, InvertingTheProjectionNegatesTheSecondRowOnceAndFlagsIt)
{
    NullGfxDevice device;
    Matrix4x4f projection;
    for (int i = 0; i < 16; ++i)
        projection[i] = static_cast<float>(i + 1);
    device.SetProjectionMatrix(projection);
    device.SetInvertProjectionMatrix(true);
    // The repeat must do nothing. A second negation would cancel the first and leave the matrix
    // upright while the flag says inverted.
    device.SetInvertProjectionMatrix(true);
    // This pointer refers to the device's live values, so the check after switching the inversion
    // off sees the updated matrix without fetching it again.
    const float* stored = device.GetBuiltinValues().matrices[kBuiltinMatrixProjection];
    // Of the second row, elements 5 and 13 change sign, so 6 becomes -6 and 14 becomes -14.
    // Elements 1 and 9 keep their values.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(stored[i], i == 5 || i == 13 ? -(i + 1.0f) : i + 1.0f) << i;
    EXPECT_EQ(device.GetBuiltinValues().vectors[kBuiltinVectorProjectionParams][0], -1.0f);
    device.SetInvertProjectionMatrix(false);
    EXPECT_EQ(stored[5], 6.0f);
    EXPECT_EQ(device.GetBuiltinValues().vectors[kBuiltinVectorProjectionParams][0], 1.0f);
}

TEST(GfxDeviceDefaultsTest, DeviceProjectionKeepsFlipsAndRemapsDepth)
{
    NullGfxDevice device;
    Matrix4x4f source;
    // Steps of 1.25 and their halved sums are exact in binary floating point, so the checks below
    // can compare for equality without a tolerance.
    for (int i = 0; i < 16; ++i)
        source[i] = static_cast<float>(i) * 1.25f - 3.0f;
    source[0] = -0.0f; // bit-for-bit: a negative zero stays one

    Matrix4x4f kept = source;
    // With both flags true the matrix must come back untouched. Comparing the bytes also catches a
    // lost sign on zero, which a float comparison would miss.
    device.CalculateDeviceProjectionMatrix(kept, true, true);
    EXPECT_EQ(std::memcmp(kept.GetPtr(), source.GetPtr(), sizeof(float) * 16), 0);

    Matrix4x4f flipped = source;
    device.CalculateDeviceProjectionMatrix(flipped, false, true);
    for (int i = 0; i < 16; ++i)
    {
        // The matrix is stored by columns, so the remainder by 4 gives the row, and element i + 1
        // of a row 2 element is the w row of the same column.
        const int row = i % 4;
        const float expected = row == 1   ? -source[i]
                               : row == 2 ? 0.5f * source[i] + 0.5f * source[i + 1]
                                          : source[i];
        EXPECT_EQ(flipped[i], expected) << i;
    }
    Matrix4x4f remapped = source;
    // With the last flag false the second row keeps its sign, but depth is still remapped from the
    // range -w to w into 0 to w. Element 14 becomes 0.5 * 14.5 + 0.5 * 15.75 = 15.125.
    device.CalculateDeviceProjectionMatrix(remapped, false, false);
    EXPECT_EQ(remapped[5], source[5]);
    EXPECT_EQ(remapped[14], 0.5f * source[14] + 0.5f * source[15]);
}

TEST(GfxDeviceDefaultsTest, DefaultVertexStreamsHoldTheirFillAndGrowByPowersOfTwo)
{
    RecordingBufferDevice device;
    int stride = 0;
    // A vertex count of 0 still yields a usable buffer, holding one vertex of 8 bytes.
    VertexBuffer* stream0 = device.GetDefaultVertexStream(0, 0, stride);
    ASSERT_NE(stream0, nullptr);
    EXPECT_EQ(stride, 8);
    ASSERT_EQ(device.updates.size(), 1u);
    EXPECT_EQ(device.updates[0].bytes, (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    EXPECT_EQ(device.updates[0].usage, 0);
    EXPECT_EQ(device.updates[0].mode, 1);

    VertexBuffer* stream1 = device.GetDefaultVertexStream(1, 1, stride);
    ASSERT_NE(stream1, stream0);
    EXPECT_EQ(device.updates[1].bytes, (std::vector<uint8_t>{0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}));

    // Five vertices round up to eight, so the same buffer object is filled again with 8 * 8 = 64
    // bytes. Pointers handed out earlier stay valid.
    EXPECT_EQ(device.GetDefaultVertexStream(0, 5, stride), stream0);
    ASSERT_EQ(device.updates.size(), 3u);
    ASSERT_EQ(device.updates[2].bytes.size(), 64u);
    // The last vertex, at byte 56, repeats the first, which shows that the fill reaches the end of
    // the grown buffer.
    EXPECT_EQ(std::memcmp(device.updates[2].bytes.data() + 56, device.updates[0].bytes.data(), 8), 0);
    // Three vertices fit into the eight already there, so no further update is recorded.
    device.GetDefaultVertexStream(0, 3, stride);
    EXPECT_EQ(device.updates.size(), 3u);

    // A count whose buffer size would not fit is refused before anything is allocated.
    {
        ConsoleCapture capture;
        EXPECT_EQ(device.GetDefaultVertexStream(0, INT_MAX, stride), nullptr);
        // Stream index 2 is refused in the same way as the oversized count: null is returned and
        // one message is logged.
        EXPECT_EQ(device.GetDefaultVertexStream(2, 1, stride), nullptr);
        EXPECT_EQ(capture.scriptLogs.size(), 2u);
    }
    EXPECT_EQ(device.updates.size(), 3u);

    device.ReleaseDeviceResources();
    EXPECT_EQ(device.deletedBuffers, 2);
    // An empty list is a head that points to itself, so this shows that both stream buffers were
    // unlinked as well as deleted.
    EXPECT_EQ(device.GetVertexBufferList().next, &device.GetVertexBufferList());
}

TEST(GfxDeviceDefaultsTest, BuffersRegisterAtTheFrontOnce)
{
    NullGfxDevice device;
    IndexBuffer a;
    IndexBuffer b;
    device.RegisterIndexBuffer(&a);
    device.RegisterIndexBuffer(&b);
    // Registering a linked buffer again moves it to the front instead of linking it twice: b, a
    // becomes a, b.
    device.RegisterIndexBuffer(&a);
    const ListElement& head = device.GetIndexBufferList();
    EXPECT_EQ(head.next, &a);
    EXPECT_EQ(head.next->next, &b);
    // The list is circular and the head is a sentinel, not a buffer, so a walk ends on coming back
    // to the head.
    EXPECT_EQ(head.next->next->next, &head);
    EXPECT_EQ(head.prev, &b);

    device.UnregisterIndexBuffer(&a);
    EXPECT_FALSE(a.IsInList());
    device.UnregisterIndexBuffer(&a); // not linked: left alone
    device.UnregisterIndexBuffer(&b);
    EXPECT_EQ(head.next, &head);
    EXPECT_EQ(head.prev, &head);
}

// The new origin is height - y - rect height, so y 30 with height 20 in a target of 100 gives 50.
// A negative result is clipped: y 90 with height 30 gives -20, which becomes origin 0 and height
// 10. A height of -30 from y 10 covers -20 to 10 and flips to origin 90 with height 30.
TEST(GfxDeviceDefaultsTest, FlipRectYConvertsOriginsWithinTheTarget)
{
    struct Case
    {
        RectInt rect;
        int height;
        RectInt expected;
    } const cases[] = {
        {{0, 0, 10, 20}, 100, {0, 80, 10, 20}},
        {{5, 30, 10, 20}, 100, {5, 50, 10, 20}},
        {{0, 0, 10, 150}, 100, {0, 0, 10, 100}},   // taller than the target
        {{0, 90, 10, 30}, 100, {0, 0, 10, 10}},    // reaches past the top
        {{0, 120, 10, 10}, 100, {0, 0, 10, 0}},    // wholly outside
        {{0, 10, 10, -30}, 100, {0, 90, 10, 30}},  // negative height
    };
    for (const Case& c : cases)
        EXPECT_EQ(GfxDevice::FlipRectY(c.rect, c.height), c.expected) << c.rect.y << " " << c.rect.height;
}

TEST(GfxDeviceDefaultsTest, ReleaseOwnedBufferFreesOnlyOwnedMemory)
{
    int borrowed[4] = {1, 2, 3, 4};
    // The two records differ in the sign of the last field: -4 marks borrowed memory and 4 owned
    // memory. This one points into the stack, which must not reach the allocator.
    OwnedBufferRecord notOwned{borrowed, kMemGfxDevice, 4, -4};
    EXPECT_EQ(&ReleaseOwnedBuffer(notOwned), &notOwned);
    EXPECT_EQ(notOwned.data, borrowed);
    EXPECT_EQ(borrowed[3], 4);

    OwnedBufferRecord owned{AllocateMemory(16, 16, kMemGfxDevice), kMemGfxDevice, 4, 4};
    ReleaseOwnedBuffer(owned);
    // The pointer is cleared after the free, so the record no longer refers to the released block.
    EXPECT_EQ(owned.data, nullptr);
}

// A global, because the callback below captures nothing and can reach its own counter only this
// way.
int g_PluginCalls = 0;

TEST(GfxDeviceDefaultsTest, PluginCallbacksRunBetweenStateInvalidations)
{
    NullGfxDevice device;
    // Forces a cull mode first. That it reads -1 afterwards shows that the cached state was
    // invalidated, since a plugin may have changed the real state unseen.
    device.SetForceCullMode(1);
    g_PluginCalls = 0;
    int value = 3;
    // The data pointer is handed through unchanged, so the callback reads 3 from the local
    // variable and adds it once.
    device.RunPluginCallback([](void* data) { g_PluginCalls += *static_cast<int*>(data); }, &value);
    EXPECT_EQ(g_PluginCalls, 3);
    EXPECT_EQ(device.GetForcedCullMode(), -1);
}
} // namespace
