/*
 * Drives a GfxDeviceClient against a real device that records its calls as text, then compares
 * those lines, the client's own state and the bytes that reached the buffers. ClientSetup(true)
 * puts a worker thread between client and device, ClientSetup(false) passes calls straight
 * through, and several tests expect the same result from both. In threaded mode a command may
 * still be waiting in the stream when its call returns, so tests go through setup.Calls() or
 * FinishRendering() before they look at the worker's results. Memory the worker reads or writes
 * through a pointer has to live until then.
 */
#include "engine/gfx/threaded/GfxDeviceClient.h"

#include "engine/core/Math/Color.h"
#include "engine/gfx/device/GPUSkinPoseBuffer.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/core/Containers/VersionedIdPool.h"
#include "engine/core/Threads/Semaphore.h"
#include "engine/gfx/device/BatchVertices.h"
#include "engine/gfx/device/GeometryJobData.h"
#include "engine/gfx/device/GfxComputeTypes.h"
#include "engine/gfx/device/MeshChannelData.h"
#include "engine/gfx/device/TransformVertices.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/shaders/ComputeKernelDescription.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "engine/gfx/vr/IVRDevice.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/threaded/ThreadedTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
// A 16 x 16 colour surface of the texture, or a depth surface, made by the client.
RenderSurfaceBase* MakeSurface(GfxDeviceClient& client, bool color, TextureID texture)
{
    SurfaceDescription desc;
    desc.width = 16;
    desc.height = 16;
    return color ? client.CreateRenderColorSurface(texture, desc) : client.CreateRenderDepthSurface(texture, desc);
}

// Reads the state from the client's own record, so the surface must be one that the client handed
// out; the cast is not checked. The values seen below are 0 for nothing known, 1 for cleared, 2
// for drawn into and 3 for left behind with contents.
int32_t ContentState(RenderSurfaceBase* surface)
{
    return static_cast<ClientDeviceRenderSurface*>(surface)->contentState;
}

// Builds an identity matrix with two marked elements, the x scale at 0 and the x translation at
// 12. The recorded matrix lines show these two numbers, so Scaled(2, 3) appears as "2 3", and a
// point at x = 1 would land at 2 * 1 + 3 = 5.
Matrix4x4f Scaled(float scale, float tx)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.GetPtr()[0] = scale;
    matrix.GetPtr()[12] = tx;
    return matrix;
}

// Each kind of command the client writes, performed on the real device by the worker thread
// with the caller's values, in order.
TEST(GfxDeviceClientTest, EveryCommandKindRoundTripsThroughTheWorker)
{
    ClientSetup setup(true);
    GfxDeviceClient& client = *setup.client;
    ASSERT_TRUE(client.IsThreaded());
    GfxBlendState blendDesc;
    // The descriptors get values that show up in the recorded lines, so a descriptor lost or
    // swapped on its way to the worker changes the text.
    blendDesc.colorMask = 7;
    GfxDepthState depthDesc;
    depthDesc.compare = 4;
    GfxStencilState stencilDesc;
    stencilDesc.enabled = 1;
    GfxRasterState rasterDesc;
    rasterDesc.cullMode = 1;
    const GfxTextureBinding bindings[2] = {{0, 1, 11}, {2, 3, 12}};
    GfxTextureParams params;
    params.filter = 2;
    params.mipBias = 0.5f;
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    // One byte more than half the ring, to force the path for data that is too large to be written
    // into the stream in one piece.
    std::vector<uint8_t> bigTexture(GfxDeviceClient::kMainStreamSize / 2 + 1);
    uint32_t bigSum = 0;
    for (size_t i = 0; i < bigTexture.size(); ++i)
    {
        bigTexture[i] = static_cast<uint8_t>(i * 7);
        // The recording device prints a sum instead of the bytes. Multiplying by 31 before adding
        // makes the order count, so pieces that arrive swapped give another number; the arithmetic
        // wraps at 32 bits on both sides.
        bigSum = bigSum * 31u + bigTexture[i];
    }
    // Rows of 1024 RGBA32 texels, one row more than half the ring holds.
    const int bigRegionRows = static_cast<int>(GfxDeviceClient::kMainStreamSize / 2 / 4096 + 1);
    std::vector<uint8_t> bigRegion(size_t(bigRegionRows) * 4096);
    uint32_t bigRegionSum = 0;
    for (size_t i = 0; i < bigRegion.size(); ++i)
    {
        // The i / 4096 term makes neighbouring rows differ. Without it every row would be the
        // same, because 13 * 4096 is a multiple of 256, and a piece uploaded to the wrong row
        // would leave the sum unchanged.
        bigRegion[i] = static_cast<uint8_t>(i * 13 + i / 4096);
        bigRegionSum = bigRegionSum * 31u + bigRegion[i];
    }
    uint8_t bytes24[24];
    uint32_t sum24 = 0;
    for (int i = 0; i < 24; ++i)
    {
        // Runs from 200 down to 200 - 3 * 23 = 131, so the 24 values are distinct and fit a byte
        // without wrapping.
        bytes24[i] = static_cast<uint8_t>(200 - 3 * i);
        sum24 = sum24 * 31u + bytes24[i];
    }
    VertexChannelsLayout layout = {};
    layout.channels[0].format = 3;
    ChannelMap channels;
    channels.slotMask = 5;
    const uint32_t constantSizes[2] = {64, 32};
    ComputeConstantBuffer* constants[2] = {};
    uint8_t pixels[4 * 4] = {};
    uint8_t readBack[8] = {};
    int pluginRan = 0;

    // The cases share one client and one real device, so their order matters. The real device
    // numbers its handles in the order they are made: 1 to 4 are the state objects, 5 the vertex
    // declaration, 6 and 7 the constant buffers and 8 the compute program. A new case that makes
    // such an object shifts the numbers expected after it.
    const struct
    {
        std::function<void(GfxDeviceClient&)> call;
        std::vector<std::string> expected;
    } cases[] = {
        {[](GfxDeviceClient& c) { c.Clear(3, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), 1.0f, 7); },
         {"Clear 3 0.25 0.5 0.75 1 1 7"}},
        {[&](GfxDeviceClient& c) {
             // The client's state object is usable at once, although the worker may not have made
             // the real one yet. The set command follows the create command in the stream, so the
             // real handle exists by the time it is needed.
             c.SetBlendState(c.CreateBlendState(blendDesc));
             c.SetDepthState(c.CreateDepthState(depthDesc));
             c.SetStencilState(c.CreateStencilState(stencilDesc), 9);
             c.SetRasterState(c.CreateRasterState(rasterDesc));
         },
         {"CreateBlendState 7", "SetBlendState 1", "CreateDepthState 0 4", "SetDepthState 2", "CreateStencilState 1",
          "SetStencilState 3 9", "CreateRasterState 1", "SetRasterState 4"}},
        {[](GfxDeviceClient& c) {
             c.SetSRGBWrite(true);
             c.SetInvertWinding(true);
             c.SetForceCullMode(2);
             c.SetWireframe(true);
             c.SetFrontFaceFlip(true);
             c.SetLODFade(0.5f);
         },
         {"SetSRGBWrite 1", "SetInvertWinding 1", "SetForceCullMode 2", "SetWireframe 1", "SetFrontFaceFlip 1",
          "SetLODFade 0.5"}},
        {[](GfxDeviceClient& c) {
             c.SetWorldMatrix(Scaled(2, 3));
             c.SetViewMatrix(Scaled(4, 5));
             c.SetProjectionMatrix(Scaled(6, 7));
         },
         {"SetWorldMatrix 2 3", "SetViewMatrix 4 5", "SetProjectionMatrix 6 7"}},
        {[](GfxDeviceClient& c) {
             c.SetViewport(RectInt{1, 2, 3, 4});
             c.SetScissorRect(RectInt{5, 6, 7, 8});
             c.DisableScissor();
         },
         {"SetViewport 1 2 3 4", "SetScissorRect 5 6 7 8", "DisableScissor"}},
        {[&](GfxDeviceClient& c) {
             c.SetTextures(kShaderStageFragment, 2, bindings);
             c.SetTextureParams(11, params);
         },
         {"SetTextures 1 2 (0 1 11) (2 3 12)", "SetTextureParams 11 2 2 0 0.5 0"}},
        {[&](GfxDeviceClient& c) {
             IndexBuffer* ib = c.CreateIndexBuffer();
             VertexBuffer* vb = c.CreateVertexBuffer();
             c.UpdateIndexBuffer(ib, 1, 0, 6, bytes, 0);
             c.UpdateVertexBuffer(vb, 2, 1, 6, bytes, 1);
             // The caller fills the returned memory between begin and end. The bytes are taken
             // from bytes + 2, so the end line must show 3 4 5 6; the 1 2 3 4 from the start of
             // the array would mean that the staged contents were not used.
             auto* staged = static_cast<uint8_t*>(c.BeginVertexBufferWrite(vb, 2, 4));
             memcpy(staged, bytes + 2, 4);
             c.EndVertexBufferWrite(vb, 4);
             VertexDeclaration* declaration = c.GetVertexDeclaration(layout);
             const VertexStreamSource streams[1] = {{vb, 12, 0, 0}};
             const DrawBuffersRange range = {0, 0, 6, 0, 0, 6, 1};
             c.DrawBuffers(ib, streams, 1, &range, 1, declaration, channels);
             c.SetVertexBufferDebugName(vb, "Quad");
             // Both buffers are deleted right behind the draw that uses them. The deletes are
             // commands as well and stay behind the draw in the stream, so the worker still finds
             // the real buffers when it draws.
             c.DeleteIndexBuffer(ib);
             c.DeleteVertexBuffer(vb);
         },
         {"CreateIndexBuffer", "CreateVertexBuffer", "UpdateIndexBuffer 1 0 6 1 2 3 4 5 6",
          "UpdateVertexBuffer 2 1 6 1 2 3 4 5 6", "BeginVertexBufferWrite 2 4", "EndVertexBufferWrite 4 3 4 5 6",
          "GetVertexDeclaration 3", "DrawBuffers index 1 streams 1 first 1 stride 12 ranges 1 count 6 decl 5 mask 5",
          "SetVertexBufferDebugName 1 Quad", "DeleteIndexBuffer", "DeleteVertexBuffer"}},
        {[](GfxDeviceClient& c) {
             SurfaceDescription desc;
             desc.width = 64;
             desc.height = 32;
             RenderSurfaceBase* color = c.CreateRenderColorSurface(21, desc);
             RenderSurfaceBase* depth = c.CreateRenderDepthSurface(0, desc);
             RenderTargetSetup targets;
             targets.color[0] = color;
             targets.depth = depth;
             targets.colorCount = 1;
             c.SetRenderTargets(targets);
             c.GrabIntoRenderTexture(color, 1, 2, 3, 4);
             c.DiscardContents(color);
             // Goes back to the back buffer before the two surfaces are destroyed, so that they
             // are no longer the current targets at that point. The line shows 0x0 for it because
             // the client's back-buffer record carries no size.
             RenderTargetSetup back;
             back.color[0] = c.GetBackBufferColorSurface();
             back.depth = c.GetBackBufferDepthSurface();
             back.colorCount = 1;
             c.SetRenderTargets(back);
             c.DestroyRenderSurface(color);
             c.DestroyRenderSurface(depth);
         },
         {"CreateRenderColorSurface 21 64x32", "CreateRenderDepthSurface 0 64x32", "SetRenderTargets 1 color 64x32 back 0",
          "GrabIntoRenderTexture 21 1 2 3 4", "DiscardContents", "SetRenderTargets 1 color 0x0 back 1",
          "DestroyRenderSurface", "DestroyRenderSurface"}},
        {[&](GfxDeviceClient& c) {
             // Six bytes are few enough to check by hand: the sum goes 1, 33, 1026, 31810, 986115,
             // 30569571. The next upload is the one past half the ring.
             c.UploadTexture2D(31, 2, bytes, 6, 4, 1, 1, 1, 0, 0);
             c.UploadTexture2D(32, 2, bigTexture.data(), static_cast<int>(bigTexture.size()), 4, 1, 1, 1, 0, 0);
             c.SetTextureDebugName(31, "Tex");
             c.DeleteTexture(31);
         },
         {"UploadTexture2D 31 1x1 6 sum 30569571", "UploadTexture2D 32 1x1 " + std::to_string(bigTexture.size()) +
                                                     " sum " + std::to_string(bigSum),
          "SetTextureDebugName 31 Tex", "DeleteTexture 31"}},
        // A region's bytes come from its size in the format: 2 x 3 RGBA32 texels, 24 bytes; a
        // region past the ring's chunk travels in pieces; one without data sends nothing. No
        // ownership hand-over: the uploads are commands.
        {[&](GfxDeviceClient& c) {
             c.UploadTextureSubData2D(31, bytes24, 1, RectInt{4, 5, 2, 3}, kTexFormatRGBA32, 1);
             c.UploadTextureSubData2D(32, bigRegion.data(), 0, RectInt{0, 0, 1024, bigRegionRows}, kTexFormatRGBA32, 0);
             c.UploadTextureSubData2D(33, nullptr, 0, RectInt{0, 0, 2, 2}, kTexFormatRGBA32, 0);
             // A width of -2 gives no bytes to send. Like the upload without data above it, this
             // call must leave no line, which is why four calls have two expected lines.
             c.UploadTextureSubData2D(33, bytes24, 0, RectInt{0, 0, -2, 2}, kTexFormatRGBA32, 0);
         },
         {"UploadTextureSubData2D 31 level 1 at 4 5 2x3 format 4 space 1 sum " + std::to_string(sum24),
          "UploadTextureSubData2D 32 level 0 at 0 0 1024x" + std::to_string(bigRegionRows) + " format 4 space 0 sum " +
              std::to_string(bigRegionSum)}},
        {[](GfxDeviceClient& c) {
             ChannelMap map;
             map.slotMask = 3;
             // The map is a local of this lambda, while the worker may run the command later. The
             // 3 in the expected line therefore has to come from the map's value at the time of
             // the call, not from the map's address.
             c.ImmediateBegin(0, &map);
             c.ImmediateVertex(1, 2, 3);
             c.ImmediateEnd();
         },
         {"ImmediateBegin 0 3", "ImmediateVertex 1 2 3", "ImmediateEnd"}},
        {[&](GfxDeviceClient& c) {
             c.CreateComputeConstantBuffers(2, constantSizes, constants);
             const uint32_t offsets[2] = {0, 64};
             const int slots[2] = {0, 1};
             const uint8_t values[96] = {};
             // The values of both buffers lie in one block of 64 + 32 = 96 bytes. The offsets 0
             // and 64 say where each buffer's part starts, and mask 3 has one bit set for each of
             // the two.
             c.SetComputeConstantBuffers(2, constants, 3, values, constantSizes, offsets, slots);
             c.DestroyComputeConstantBuffers(2, constants);
         },
         {"CreateComputeConstantBuffers 2 first size 64", "SetComputeConstantBuffers 2 mask 3 first 6",
          "DestroyComputeConstantBuffers 2 live 2"}},
        {[&](GfxDeviceClient& c) { EXPECT_TRUE(c.CaptureScreenshot(0, 0, 2, 2, pixels)); },
         {"CaptureScreenshot 0 0 2 2"}},
        {[&](GfxDeviceClient& c) {
             // The size is above 2147483647, the largest signed 32-bit number, so narrowing it to
             // int anywhere on the way would change the printed value.
             c.CreateComputeBuffer(41, 3000000000ull, 16, 2);
             c.SetComputeBufferData(41, bigTexture.data(), bigTexture.size());
             // The result goes into the caller's array, which is checked after the loop. Its last
             // byte is compared there, so a copy that stops short is noticed.
             c.GetComputeBufferData(41, readBack, sizeof(readBack));
             c.CopyComputeBufferCount(41, 42, 8);
             c.SetRandomWriteTargetTexture(1, 31);
             c.SetRandomWriteTargetBuffer(2, 41);
             c.ClearRandomWriteTargets();
             c.DrawNullGeometry(3, 6, 2);
             c.DrawNullGeometryIndirect(3, 41, 16);
             // Buffer id 0 is ignored and leaves no line; the one destroy line expected belongs to
             // buffer 41.
             c.DestroyComputeBuffer(0);
             c.DestroyComputeBuffer(41);
         },
         {"CreateComputeBuffer 41 3000000000 16 2",
          "SetComputeBufferData 41 " + std::to_string(bigTexture.size()) + " sum " + std::to_string(bigSum),
          "GetComputeBufferData 41 8", "CopyComputeBufferCount 41 42 8", "SetRandomWriteTargetTexture 1 31",
          "SetRandomWriteTargetBuffer 2 41", "ClearRandomWriteTargets", "DrawNullGeometry 3 6 2",
          "DrawNullGeometryIndirect 3 41 16", "DestroyComputeBuffer 41"}},
        {[&](GfxDeviceClient& c) {
             // The native handle needs 33 bits. Cut to 32 bits it would print as 591751049 instead
             // of 4886718345.
             c.RegisterNativeTexture(51, 0x123456789, 2);
             c.UnregisterNativeTexture(51);
             GpuProgram program;
             c.SetGpuProgramDebugName(&program, "Blur");
             ImageReference image;
             EXPECT_TRUE(c.ReadbackImage(image, 1, 2, 3, 4, 5, 6));
             c.RunPluginCallback([](void* flag) { *static_cast<int*>(flag) = 1; }, &pluginRan);
             // Waits for the worker while program and image still exist, since both are locals of
             // this lambda and were handed to commands. The wait itself leaves no line on the real
             // device.
             c.FinishRendering();
         },
         {"RegisterNativeTexture 51 4886718345 2", "UnregisterNativeTexture 51", "SetGpuProgramDebugName Blur",
          "ReadbackImage 1 2 3 4 5 6", "RunPluginCallback"}},
        {[](GfxDeviceClient& c) {
             c.BeginFrame();
             c.EndFrame();
             c.PresentFrame();
         },
         {"BeginFrame", "EndFrame", "PresentFrame"}},
        {[&](GfxDeviceClient& c) {
             c.SetRenderSurfaceFlags(c.GetBackBufferColorSurface(), 4, 1);
             // The answer is made by the real device, so this call cannot return before the worker
             // has performed the query and everything queued ahead of it.
             const GfxDevice::IntPair answer = c.QueryTextureResult(1, 2, 3, 4, 5, 6);
             EXPECT_EQ(answer.first, 3);
             EXPECT_EQ(answer.second, 11);
             c.UploadTextureRaw(33, 1, 2, 3, 4, bytes, 6, 8);
             // Unlike a sub-data upload, a raw upload without data is still sent, and the real
             // device is told that there is none.
             c.UploadTextureRaw(34, 1, 2, 3, 4, nullptr, 0, 0);
             // The context is a plain number in a pointer's clothing. It is passed on by value and
             // shows up as 77, so nothing may dereference it.
             c.SetActiveContext(reinterpret_cast<void*>(uintptr_t{77}));
             c.AddDynamicBatchStats(10, 20, 3);
         },
         {"SetRenderSurfaceFlags back 4 1", "QueryTextureResult 1 2 3 4 5 6", "UploadTextureRaw 33 1 2 3 4 flags 8 1 2 3 4 5 6",
          "UploadTextureRaw 34 1 2 3 4 flags 0 no data", "SetActiveContext 77", "AddDynamicBatchStats 10 20 3"}},
        // The program is the client's cell; the real device sees its own program (handle 8: seven
        // handles were made above).
        {[&](GfxDeviceClient& c) {
             const uint8_t code[3] = {'a', 'b', 'c'};
             ComputeProgram* program = c.CreateComputeProgram(code, sizeof(code));
             // A failing ASSERT inside a lambda leaves the lambda alone. The loop goes on, and the
             // comparison with the expected lines then fails as well.
             ASSERT_NE(program, nullptr);
             ComputeKernelDescription kernel;
             ComputeConstantBufferList buffers;
             ComputeValueList values;
             c.ResolveComputeProgramResources(program, kernel, buffers, values, true);
             const TextureID textures[2] = {5, 6};
             const int32_t units[2] = {0, 1};
             const ComputeBufferID computeBuffers[1] = {41};
             const int32_t bufferBindings[1] = {3};
             const int32_t counterSlots[1] = {-1};
             const uint32_t writeBindings[1] = {2};
             // The tables are a set of counts and pointers to the arrays above. Pointers not set
             // here appear as null in the line: textures 5 6, null, units 0 1, null. This shows
             // that missing arrays arrive as missing and not as empty or stale ones.
             ComputeResourceTables tables;
             tables.textureCount = 2;
             tables.textures = textures;
             tables.textureUnits = units;
             tables.bufferCount = 1;
             tables.buffers = computeBuffers;
             tables.bufferBindings = bufferBindings;
             tables.bufferCounterSlots = counterSlots;
             tables.randomWriteCount = 1;
             tables.randomWriteBindings = writeBindings;
             c.SetComputeResources(tables);
             c.ReservedComputeHook(program);
             c.DispatchComputeProgram(program, 4, 5, 6);
             // A null program is dropped by the client, so one dispatch line is expected for two
             // calls.
             c.DispatchComputeProgram(nullptr, 1, 1, 1);
             // The caller's pointer is cleared during the call, without waiting for the worker to
             // destroy the real program.
             c.DestroyComputeProgram(program);
             EXPECT_EQ(program, nullptr);
         },
         {"CreateComputeProgram 3 abc", "ResolveComputeProgramResources 8 update 1",
          "SetComputeResources textures 2 5 6 null 0 1 null buffers 1 41 null writes 1 2 null", "ReservedComputeHook 8",
          "DispatchComputeProgram 8 4 5 6", "DestroyComputeProgram 8"}},
    };
    // Whatever the set-up has already made the real device record is left out: each case is
    // compared with the lines added since the previous count.
    size_t seen = setup.Calls().size();
    for (const auto& c : cases)
    {
        c.call(client);
        const std::vector<std::string> calls = setup.Calls();
        const std::vector<std::string> added(calls.begin() + static_cast<long>(seen), calls.end());
        EXPECT_EQ(added, c.expected);
        seen = calls.size();
    }
    // These values were written by the real device through pointers taken in the cases. They can
    // be read here because Calls() in the last round has brought the worker up to date.
    EXPECT_EQ(pixels[0], 0x7F) << "the screenshot landed in the caller's memory";
    EXPECT_EQ(readBack[7], 41) << "the compute buffer's data landed in the caller's memory";
    EXPECT_EQ(pluginRan, 1);
    EXPECT_EQ(constants[0], nullptr);
}

// Recording in pass-through mode gives a stream whose size can be compared exactly. The getters
// are answered from values the client keeps itself, so the stream must not grow through them.
TEST(GfxDeviceClientTest, MirroredAnswersWriteNoCommand)
{
    ClientSetup setup(false);
    GfxDeviceClient& client = *setup.client;
    ASSERT_TRUE(client.BeginRecording());
    ThreadedStreamBuffer& stream = client.GetCurrentStream();
    client.SetWorldMatrix(Scaled(3, 1));
    // Follows a world matrix on purpose. If the world matrix survived, the product would hold a
    // scale of 3 * 2 = 6 instead of the 2 expected below.
    client.SetViewMatrix(Scaled(2, 9));
    const uint32_t size = stream.GetCurrentSize();
    // The view matrix resets the world matrix: world-view is the view itself.
    const Matrix4x4f& worldView = client.GetWorldViewMatrix();
    EXPECT_EQ(worldView.GetPtr()[0], 2.0f);
    EXPECT_EQ(worldView.GetPtr()[12], 9.0f);
    client.SetViewport(RectInt{1, 2, 3, 4});
    const uint32_t afterViewport = stream.GetCurrentSize();
    EXPECT_EQ(client.GetViewport(), (RectInt{1, 2, 3, 4}));
    EXPECT_FALSE(client.IsScissorEnabled());
    EXPECT_GT(afterViewport, size);
    client.SetInvertProjectionMatrix(client.GetInvertProjectionMatrix());
    // The size also covers the GetViewport, IsScissorEnabled and GetInvertProjectionMatrix calls
    // since afterViewport was taken; one command from any of them would break the equality.
    EXPECT_EQ(stream.GetCurrentSize(), afterViewport) << "an unchanged invert-projection writes nothing";
    client.SetInvertProjectionMatrix(!client.GetInvertProjectionMatrix());
    // A changed flag costs 8 bytes: the 4-byte id, the flag's byte and 3 bytes of padding.
    EXPECT_EQ(stream.GetCurrentSize(), afterViewport + 8);
    ThreadedDisplayList* list = nullptr;
    EXPECT_TRUE(client.EndRecording(&list, nullptr));
    ASSERT_NE(list, nullptr);
    // The recording is handed to the caller through the list pointer, and the caller has to give
    // it up.
    list->ReleaseDeleting();
}

TEST(GfxDeviceClientTest, OwnershipNestsAndHandsTheDeviceOverOnce)
{
    ClientSetup setup(true);
    GfxDeviceClient& client = *setup.client;
    // Lets the worker finish its start-up before the two counts are taken, so that hand-overs
    // belonging to the set-up are not counted below.
    client.FinishRendering();
    const int releases = setup.real->Count("ReleaseThreadOwnership");
    const int acquires = setup.real->Count("AcquireThreadOwnership");
    client.AcquireThreadOwnership();
    // The second acquire raises the nesting depth and nothing else. It takes two releases to give
    // the device back, which is why IsSerializing is still false after the first one.
    client.AcquireThreadOwnership();
    EXPECT_FALSE(client.IsSerializing());
    // With the device held, calls reach it at once on this thread.
    client.SetViewport(RectInt{0, 0, 8, 8});
    EXPECT_EQ(setup.real->lastThread, Thread::GetCurrentThreadID());
    client.ReleaseThreadOwnership();
    EXPECT_FALSE(client.IsSerializing());
    client.ReleaseThreadOwnership();
    EXPECT_TRUE(client.IsSerializing());
    // With the device back at the worker, the same call goes through the stream again.
    // FinishRendering has to come before lastThread is read, or the thread of the earlier direct
    // call could still be stored there.
    client.SetViewport(RectInt{0, 0, 4, 4});
    client.FinishRendering();
    EXPECT_NE(setup.real->lastThread, Thread::GetCurrentThreadID());
    // One hand-over each way: the worker lets go and takes back once, the client takes and lets
    // go once.
    EXPECT_EQ(setup.real->Count("ReleaseThreadOwnership") - releases, 2);
    EXPECT_EQ(setup.real->Count("AcquireThreadOwnership") - acquires, 2);
}

TEST(GfxDeviceClientTest, CpuFencesWaitForIssuedFencesAndRefuseLaterOnes)
{
    ClientSetup setup(true);
    GfxDeviceClient& client = *setup.client;
    // Looking at the next fence does not use it up: the insert right after returns the same 1.
    EXPECT_EQ(client.GetNextCPUFence(), 1);
    const int fence = client.InsertCPUFence();
    EXPECT_EQ(fence, 1);
    client.WaitOnCPUFence(fence);
    // The worker raises its counter when it reaches the fence command, so after the wait it must
    // have arrived at 1.
    EXPECT_EQ(client.GetWorker()->GetFenceCounter(), 1);
    ConsoleCapture capture;
    // Fence 2 has not been issued, so no command in the stream would ever raise the counter to it
    // and a real wait would hang. The client reports it and returns at once.
    client.WaitOnCPUFence(fence + 1);
    EXPECT_TRUE(capture.Contains("CPU fence is invalid or very old!"));
}

// Follows the signal that links a present to the next frame start. The first present asks for it,
// the second finds one pending and does not ask again, BeginFrame consumes it, and the third
// present asks anew for the second BeginFrame. A mismatch in this pairing shows up as a hang or as
// a leftover signal.
TEST(GfxDeviceClientTest, PresentsSignalOncePerPendingFrame)
{
    ClientSetup setup(true);
    GfxDeviceClient& client = *setup.client;
    // Two presents without a frame start: only the first asks for a signal, and the next frame
    // start waits for it once (a second wait would never return).
    client.PresentFrame();
    client.PresentFrame();
    client.BeginFrame();
    client.EndFrame();
    client.PresentFrame();
    client.BeginFrame();
    client.EndFrame();
    setup.Calls();
    EXPECT_EQ(setup.real->Count("PresentFrame"), 3);
    // Counts presents and not signals, so the second one, which asked for no signal, is included.
    EXPECT_EQ(client.GetPresentCounter(), 3u);
}

TEST(GfxDeviceClientTest, StateObjectsAreMadeOncePerDescriptor)
{
    ClientSetup setup(true);
    GfxDeviceClient& client = *setup.client;
    GfxBlendState blend;
    blend.srcColor = 5;
    // Equal descriptors give the same object, so callers may compare state pointers instead of
    // descriptors.
    EXPECT_EQ(client.CreateBlendState(blend), client.CreateBlendState(blend));
    // Only the two descriptor bytes count, not what follows them in the caller's memory.
    struct
    {
        GfxDepthState state;
        uint8_t after[2];
    } first = {{1, 4}, {1, 2}}, second = {{1, 4}, {9, 9}};
    EXPECT_EQ(client.CreateDepthState(first.state), client.CreateDepthState(second.state));
    EXPECT_NE(client.CreateDepthState(GfxDepthState{0, 4}), client.CreateDepthState(first.state));
    VertexChannelsLayout layout = {};
    EXPECT_EQ(client.GetVertexDeclaration(layout), client.GetVertexDeclaration(layout));
    setup.Calls();
    EXPECT_EQ(setup.real->Count("CreateBlendState"), 1);
    // Four calls were made with two different descriptors, {1, 4} and {0, 4}, so the real device
    // makes two objects.
    EXPECT_EQ(setup.real->Count("CreateDepthState"), 2);
    EXPECT_EQ(setup.real->Count("GetVertexDeclaration"), 1);
}

// Staging happens on the client, while the range check is made by the worker against the real
// buffer. A bad range therefore shows as a message and a missing real call, and the client still
// goes through its normal begin and end.
TEST(GfxDeviceClientTest, BufferWritesStageTheirSizeAndRejectBadRanges)
{
    ClientSetup setup(true);
    GfxDeviceClient& client = *setup.client;
    VertexBuffer* buffer = client.CreateVertexBuffer();
    // An update without data gives the buffer its size of 48 bytes, which the whole-buffer write
    // and the range check below are measured against.
    client.UpdateVertexBuffer(buffer, 0, 0, 48, nullptr, 0);
    auto* proxy = static_cast<ThreadedVertexBuffer*>(buffer);
    ASSERT_NE(client.BeginVertexBufferWrite(buffer, 0, 0), nullptr);
    EXPECT_EQ(proxy->stagingSize, 48u) << "offset and size 0 stage the whole buffer";
    client.EndVertexBufferWrite(buffer, 48);
    // Ending the write takes the staging memory away from the proxy, so the pointer returned by
    // the begin must not be used after this point.
    EXPECT_EQ(proxy->staging, nullptr);
    // A write past the real buffer's end is refused by the worker.
    ConsoleCapture capture;
    // Offset 1 plus 48 bytes ends at 49, one past the buffer. Offset 8 plus 40 bytes below ends at
    // exactly 48 and has to pass.
    client.BeginVertexBufferWrite(buffer, 1, 48);
    client.EndVertexBufferWrite(buffer, 48);
    client.BeginVertexBufferWrite(buffer, 8, 40);
    client.EndVertexBufferWrite(buffer, 40);
    // The message comes from the worker thread, so the stream has to be drained while the capture
    // is still in place.
    setup.Calls();
    EXPECT_TRUE(capture.Contains("Illegal offset/size in BeginWriteVertices()"));
    // The two are the whole-buffer write and the exact fit; the refused write never reaches the
    // real device.
    EXPECT_EQ(setup.real->Count("BeginVertexBufferWrite"), 2) << "the exact fit is accepted";
    client.DeleteVertexBuffer(buffer);
}

// Forty buffers become groups of 16, 16 and 8, both when they are made and when they are
// destroyed. The pass-through client is held to the same split, so the real device sees no more
// than 16 per call in either mode.
TEST(GfxDeviceClientTest, ConstantBufferCallsAreSplitIntoGroupsOfSixteen)
{
    for (bool threaded : {true, false})
    {
        ClientSetup setup(threaded);
        GfxDeviceClient& client = *setup.client;
        std::vector<uint32_t> sizes(40, 16);
        std::vector<ComputeConstantBuffer*> buffers(40, nullptr);
        client.CreateComputeConstantBuffers(40, sizes.data(), buffers.data());
        client.DestroyComputeConstantBuffers(40, buffers.data());
        const std::vector<std::string> calls = setup.Calls();
        const std::vector<std::string> expected = {
            "CreateComputeConstantBuffers 16 first size 16", "CreateComputeConstantBuffers 16 first size 16",
            "CreateComputeConstantBuffers 8 first size 16", "DestroyComputeConstantBuffers 16 live 16",
            "DestroyComputeConstantBuffers 16 live 16", "DestroyComputeConstantBuffers 8 live 8"};
        EXPECT_EQ(calls, expected) << threaded;
        // Looks at the whole array, so that a later group's pointers left uncleared would be
        // noticed.
        for (ComputeConstantBuffer* buffer : buffers)
            EXPECT_EQ(buffer, nullptr);
    }
}

// An alias copies the description from the source and leaves the link between the client's record
// and its real record alone. If the link were copied too, two client records would share one real
// surface and both would give it up at the end.
TEST(GfxDeviceClientTest, CopiedSurfaceKeepsItsOwnRealSurface)
{
    ClientSetup setup(false);
    GfxDeviceClient& client = *setup.client;
    SurfaceDescription desc;
    desc.width = 128;
    desc.height = 64;
    RenderSurfaceBase* source = client.CreateRenderColorSurface(5, desc);
    RenderSurfaceBase* destination = client.AllocRenderSurface(true);
    // Remembered before the copy, so the check below can tell a kept real record from one replaced
    // by the source's.
    RenderSurfaceBase* real = destination->realSurface;
    client.AliasRenderSurface(destination, source);
    EXPECT_EQ(destination->width, 128);
    EXPECT_EQ(destination->textureID, 5);
    EXPECT_EQ(destination->realSurface, real);
    EXPECT_EQ(real->width, 128) << "the real record was copied too";
    // A record from AllocRenderSurface goes back through DeallocRenderSurface, while the created
    // surface is destroyed.
    client.DeallocRenderSurface(destination);
    client.DestroyRenderSurface(source);
}

TEST(GfxDeviceClientTest, TargetsOfDifferentSizesAreReported)
{
    ClientSetup setup(true);
    GfxDeviceClient& client = *setup.client;
    SurfaceDescription colorDesc;
    colorDesc.width = 1024;
    colorDesc.height = 768;
    SurfaceDescription depthDesc = colorDesc;
    // Differs from the 768 rows of the colour surface, which is enough for the mismatch report
    // although the widths agree.
    depthDesc.height = 512;
    RenderSurfaceBase* color = client.CreateRenderColorSurface(1, colorDesc);
    RenderSurfaceBase* depth = client.CreateRenderDepthSurface(0, depthDesc);
    RenderTargetSetup targets;
    targets.color[0] = color;
    targets.depth = depth;
    targets.colorCount = 1;
    ConsoleCapture capture;
    client.SetRenderTargets(targets);
    EXPECT_EQ(client.GetActiveRenderColorSurface(0), color);
    // The size of the current target is taken from the colour surface, 1024 x 768, and not from
    // the smaller depth surface.
    EXPECT_EQ(client.GetCurrentTargetWidth(), 1024);
    EXPECT_EQ(client.GetCurrentTargetHeight(), 768);
    // The back-buffer record has no size of its own: the real back buffer's is answered.
    setup.real->GetBackBufferColorSurface()->width = 320;
    setup.real->GetBackBufferColorSurface()->height = 200;
    // Keeps the 1024 x 512 depth surface next to the back buffer. This pair differs in size as
    // well, but it is not reported.
    targets.color[0] = client.GetBackBufferColorSurface();
    client.SetRenderTargets(targets);
    EXPECT_EQ(client.GetCurrentTargetWidth(), 320);
    EXPECT_EQ(client.GetCurrentTargetHeight(), 200);
    int reports = 0;
    for (const CapturedConsoleLine& line : capture.lines)
        reports += line.text.find("Dimensions of color surface does not match dimensions of depth surface") !=
                           std::string::npos
                       ? 1
                       : 0;
    // One report for two SetRenderTargets calls: it belongs to the pair of created surfaces, and
    // the pair with the back buffer adds none.
    EXPECT_EQ(reports, 1);
    client.DestroyRenderSurface(color);
    client.DestroyRenderSurface(depth);
}
// Skinning goes through pose proxies in both modes: the real device sees its own pose buffer and
// vertex buffers, and the proxy keeps the bone count of the last update.
TEST(GfxDeviceClientTest, SkinningReachesTheRealDeviceWithItsOwnObjects)
{
    for (bool threaded : {true, false})
    {
        ClientSetup setup(threaded);
        GfxDeviceClient& client = *setup.client;
        GPUSkinPoseBuffer* pose = client.CreateGPUSkinPoseBuffer();
        ASSERT_NE(pose, nullptr);
        // A new pose buffer has no bones until its first update.
        EXPECT_EQ(pose->GetBoneCount(), 0);
        VertexBuffer* source = client.CreateVertexBuffer();
        VertexBuffer* influences = client.CreateVertexBuffer();
        VertexBuffer* destination = client.CreateVertexBuffer();
        // The 7 in the last bone is what the expected update line ends with, after the bone count
        // of 3. It shows that the matrices arrive up to the last one.
        Matrix4x4f bones[3] = {Scaled(1, 0), Scaled(1, 0), Scaled(1, 7)};
        client.UpdateSkinPoseBuffer(pose, bones, 3);
        // Read straight after the update, without draining the worker: the count is kept in the
        // client's proxy.
        EXPECT_EQ(pose->GetBoneCount(), 3);
        GPUSkinningInputs inputs = {};
        inputs.source = VertexStreamSource{source, 12, 0, 0};
        inputs.skinStream = influences;
        inputs.pose = pose;
        inputs.vertexCount = 24;
        inputs.bonesPerVertex = 2;
        inputs.channelMask = 3;
        inputs.runNow = true;
        // The inputs name the client's proxies for source, influences, pose and destination. They
        // have to be exchanged for the real objects before the real device sees them, which the
        // four 1s in the expected line confirm; 24 2 3 1 are the vertex count, bones per vertex,
        // channel mask and runNow.
        client.SkinOnGPU(inputs, destination);
        client.DeleteGPUSkinPoseBuffer(pose);
        for (VertexBuffer* buffer : {source, influences, destination})
            client.DeleteVertexBuffer(buffer);
        const std::vector<std::string> calls = setup.Calls();
        const std::vector<std::string> expected = {"CreateGPUSkinPoseBuffer",
                                                   "UpdateSkinPoseBuffer 1 3 7",
                                                   "SkinOnGPU pose 1 source 1 skin 1 destination 1 24 2 3 1",
                                                   "DeleteGPUSkinPoseBuffer"};
        std::vector<std::string> skinning;
        // Keeps the lines that contain "Skin", because the vertex buffers made and deleted around
        // the skinning are recorded too and are of no interest here.
        for (const std::string& line : calls)
        {
            if (line.find("Skin") != std::string::npos)
                skinning.push_back(line);
        }
        EXPECT_EQ(skinning, expected) << threaded;
    }
}
} // namespace

namespace
{
// The job's body. It writes 4 bytes without looking at the output's size, so a job that uses it
// has to declare a vertexSize of at least 4.
void WriteOneToFour(GeometryJobOutput* output)
{
    const uint8_t values[4] = {1, 2, 3, 4};
    memcpy(output->vertices, values, sizeof(values));
}
} // namespace

// The job is done and its bytes are in the real buffer once its wait returns, in both modes; a
// stale fence ends nothing, and ending all ends the rest.
TEST(GfxDeviceClientTest, GeometryJobsAreDoneWhenTheirWaitReturns)
{
    for (bool threaded : {true, false})
    {
        ClientSetup setup(threaded);
        GfxDeviceClient& client = *setup.client;
        VertexBuffer* buffers[2] = {client.CreateVertexBuffer(), client.CreateVertexBuffer()};
        // Outputs and job records live on this stack frame and are handed over by pointer, so they
        // have to stay in place until the last wait below has returned.
        GeometryJobOutput outputs[2];
        GeometryJobData jobs[2];
        GeometryJobData* records[2] = {&jobs[0], &jobs[1]};
        for (int i = 0; i < 2; ++i)
        {
            // Gives the buffer 8 bytes, room for job 1, which writes 4 bytes at offset 4 and ends
            // exactly at the buffer's end.
            client.UpdateVertexBuffer(buffers[i], 0, 0, 8, nullptr, 0);
            // The fence comes from the client's pool and is stored in the job before it is
            // started; the waits below find the job by it.
            jobs[i].fence = client.GetAsyncFencePool().Allocate();
            jobs[i].output = &outputs[i];
            jobs[i].vertexBuffer = buffers[i];
            jobs[i].vertexOffset = 4 * i;
            jobs[i].vertexSize = 4;
        }
        client.ExecuteAsync(&WriteOneToFour, records, 2);
        client.WaitOnAsyncFence(jobs[0].fence);
        // Waits again on a fence that has already been dealt with. It must return, and the count
        // of 1 below shows that it did not write job 0's bytes a second time.
        client.WaitOnAsyncFence(jobs[0].fence);
        std::vector<std::string> calls = setup.Calls();
        // Job 1 is not counted yet, even if its function has already run: its bytes go to the real
        // buffer when its own wait, or the wait for all, ends it.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "EndVertexBufferWrite 4 1 2 3 4"), 1) << threaded;
        client.WaitOnAllAsync();
        calls = setup.Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "EndVertexBufferWrite 4 1 2 3 4"), 2) << threaded;
        // The write of job 1, with offset 4 * 1 and size 4; it proves that the job's range was
        // used and not the start of the buffer.
        EXPECT_NE(std::find(calls.begin(), calls.end(), "BeginVertexBufferWrite 4 4"), calls.end()) << threaded;
        for (VertexBuffer* buffer : buffers)
            client.DeleteVertexBuffer(buffer);
    }
}

// A program is a cell in both modes; the real device sees its own program, and null cells are
// ignored without a command.
TEST(GfxDeviceClientTest, ComputeProgramsAreCellsAroundTheRealProgram)
{
    for (bool threaded : {true, false})
    {
        ClientSetup setup(threaded);
        GfxDeviceClient& client = *setup.client;
        const uint8_t code[2] = {'c', 's'};
        ComputeProgram* program = client.CreateComputeProgram(code, sizeof(code));
        client.DispatchComputeProgram(program, 1, 2, 3);
        // The worker has to make the real program before the cell can hold it, so the stream is
        // drained before the cell is looked into. In pass-through mode the wait changes nothing.
        setup.Calls();
        ASSERT_NE(RealComputeProgram(program), nullptr) << threaded;
        EXPECT_NE(RealComputeProgram(program), program);
        // A named null pointer is needed because destroying takes the caller's variable by
        // reference in order to clear it.
        ComputeProgram* none = nullptr;
        ComputeKernelDescription kernel;
        ComputeConstantBufferList buffers;
        ComputeValueList values;
        client.ResolveComputeProgramResources(none, kernel, buffers, values, false);
        client.DispatchComputeProgram(none, 1, 1, 1);
        client.ReservedComputeHook(none);
        client.DestroyComputeProgram(none);
        client.DestroyComputeProgram(program);
        EXPECT_EQ(program, nullptr);
        // Handle 1, since this set-up has made no other object. The four calls on the null cell
        // must add nothing between the dispatch and the destroy.
        const std::vector<std::string> expected = {"CreateComputeProgram 2 cs", "DispatchComputeProgram 1 1 2 3",
                                                   "DestroyComputeProgram 1"};
        std::vector<std::string> compute;
        for (const std::string& line : setup.Calls())
        {
            // Keeps the compute lines and drops whatever else the set-up has recorded.
            if (line.find("Compute") != std::string::npos)
                compute.push_back(line);
        }
        EXPECT_EQ(compute, expected) << threaded;
    }
}

// While the statistics timer runs: clears mark their targets cleared, draws drawn into, a target
// left with something in it keeps it, a discard forgets it. With the timer stopped nothing moves.
TEST(GfxDeviceClientTest, SurfaceContentStatesFollowTheFrame)
{
    ClientSetup setup(true);
    GfxDeviceClient& client = *setup.client;
    RenderSurfaceBase* color = MakeSurface(client, true, 3);
    RenderSurfaceBase* depth = MakeSurface(client, false, 0);
    // A short name for the helper, which reads the state the client keeps. The states change
    // during the call itself, so nothing here waits for the worker.
    const auto state = &ContentState;
    RenderTargetSetup targets;
    targets.color[0] = color;
    targets.depth = depth;
    targets.colorCount = 1;
    RenderTargetSetup back;
    back.color[0] = client.GetBackBufferColorSurface();
    back.depth = client.GetBackBufferDepthSurface();
    back.colorCount = 1;
    const ColorRGBAf black(0, 0, 0, 0);

    client.SetRenderTargets(targets);
    // Clear and draw both reach the stream, but with the statistics timer stopped they leave the
    // states at 0.
    client.Clear(7, black, 1, 0);
    client.DrawNullGeometry(0, 3, 1);
    EXPECT_EQ(state(color), 0) << "the timer is stopped";
    client.BeginFrameStats();
    // Flag 1 clears colour alone, so the depth surface stays at 0 until the clear with flag 4
    // marks it.
    client.Clear(1, black, 1, 0);
    EXPECT_EQ(state(color), 1);
    EXPECT_EQ(state(depth), 0);
    client.Clear(4, black, 1, 0);
    EXPECT_EQ(state(depth), 1);
    // A draw marks colour and depth together and overrides the cleared state, 1 becoming 2 for
    // both.
    client.DrawNullGeometry(0, 3, 1);
    EXPECT_EQ(state(color), 2);
    EXPECT_EQ(state(depth), 2);
    // Setting the same targets again is not leaving them. Without that distinction both states
    // would go from 2 to 3 here.
    client.SetRenderTargets(targets);
    EXPECT_EQ(state(color), 2) << "a target that stays keeps its state";
    // Now both surfaces stop being targets while they hold something drawn, so both move from 2 to
    // 3.
    client.SetRenderTargets(back);
    EXPECT_EQ(state(color), 3);
    EXPECT_EQ(state(depth), 3);
    // A discard works on a surface that is not a current target as well, and takes it from 3 back
    // to 0.
    client.DiscardContents(color);
    EXPECT_EQ(state(color), 0);
    client.Clear(1, black, 1, 0);
    EXPECT_EQ(state(client.GetBackBufferColorSurface()), 1);
    client.EndFrameStats();
    client.PresentFrame();
    // The present drops the back buffer's state although the timer has already been stopped: this
    // reset does not depend on it.
    EXPECT_EQ(state(client.GetBackBufferColorSurface()), 0);
    client.DestroyRenderSurface(color);
    client.DestroyRenderSurface(depth);
}

// Sorts calls by who answers them. In threaded mode BeginFrameQuery is answered by the client with
// 1 and leaves no line; passed through, it reaches the real device, which answers 0.
// CheckCapsLevel reaches the real device in both modes.
TEST(GfxDeviceClientTest, FrameQueriesAndCapabilityChecksReachTheRealDeviceByMode)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "pass-through");
        ClientSetup setup(threaded);
        GfxDeviceClient& client = *setup.client;
        const size_t before = setup.Calls().size();
        EXPECT_EQ(client.BeginFrameQuery(), threaded) << "threaded: 1; else the real device's answer";
        client.CheckCapsLevel();
        EXPECT_TRUE(client.IsThreadable()) << "the real device's answer";
        // SignalCommandStream and RecreateDeviceState must reach the real device in neither mode,
        // so neither expected list has a line for them.
        client.SignalCommandStream();
        client.RecreateDeviceState();
        const std::vector<std::string> calls = setup.Calls();
        const std::vector<std::string> added(calls.begin() + static_cast<long>(before), calls.end());
        const std::vector<std::string> expected = threaded ? std::vector<std::string>{"CheckCapsLevel"}
                                                           : std::vector<std::string>{"BeginFrameQuery", "CheckCapsLevel"};
        EXPECT_EQ(added, expected);
    }
}

TEST(GfxDeviceClientTest, ResettingSurfaceStatesClearsTheCurrentTargetsOrOneSurface)
{
    ClientSetup setup(true);
    GfxDeviceClient& client = *setup.client;
    RenderSurfaceBase* color = MakeSurface(client, true, 3);
    RenderSurfaceBase* depth = MakeSurface(client, false, 0);
    RenderSurfaceBase* other = MakeSurface(client, true, 4);
    const auto state = &ContentState;
    RenderTargetSetup targets;
    targets.color[0] = other;
    targets.colorCount = 1;
    client.BeginFrameStats();
    client.SetRenderTargets(targets);
    // Leaves something drawn in the other surface, so that the change of targets below moves it
    // from 2 to 3. It then serves as a surface with a state that is not a current target.
    client.DrawNullGeometry(0, 3, 1);
    targets.color[0] = color;
    targets.depth = depth;
    client.SetRenderTargets(targets);
    client.DrawNullGeometry(0, 3, 1);
    ASSERT_EQ(state(other), 3);
    ASSERT_EQ(state(color), 2);
    ASSERT_EQ(state(depth), 2);
    // Taken after the last command of the preparation. Equality at the end proves that the resets
    // are changes to the client's records and send the worker nothing.
    const uint32_t written = client.GetCurrentStream().GetCurrentSize();
    client.ResetActiveSurfaceStates();
    EXPECT_EQ(state(color), 0);
    EXPECT_EQ(state(depth), 0);
    EXPECT_EQ(state(other), 3) << "not a current target";
    client.ResetSurfaceState(other);
    EXPECT_EQ(state(other), 0);
    // Null is accepted and does nothing; it must not fall back to resetting the current targets or
    // write a command.
    client.ResetSurfaceState(nullptr);
    EXPECT_EQ(client.GetCurrentStream().GetCurrentSize(), written) << "no command";
    client.EndFrameStats();
    client.DestroyRenderSurface(color);
    client.DestroyRenderSurface(depth);
    client.DestroyRenderSurface(other);
}

// A VR device that paces frames itself.
class PacingVRDevice : public IVRDevice
{
public:
    // The methods down to FinishCamera are stubs that satisfy the interface. What matters to the
    // frame start is WaitsForFramesItself at the end, which answers true.
    int ProvideTextureStorage(uint32_t, RenderSurfaceBase*, void*, void*) override { return 0; }
    void NotifyA(int) override {}
    void NotifyB(int) override {}
    void NotifyC(int) override {}
    bool HandlesTextureSampling(uint32_t, void*) override { return false; }
    bool IsStereoRenderingActive() override { return false; }
    void SetupCamera(VRCameraView*) override {}
    void GetCullingParameters(Matrix4x4f&, Matrix4x4f&, float&) override {}
    void SetRenderEye(int) override {}
    VREyeParameters GetEyeParameters(int) override { return {}; }
    void EyeRendered(int) override {}
    void FinishCamera() override {}
    bool WaitsForFramesItself() override { return true; }
};

// The worker is held before the present, so its signal cannot have come: a frame start returns
// all the same when the VR device paces frames, and waits for the signal once it no longer does.
TEST(GfxDeviceClientTest, FrameStartSkipsThePresentWaitWhenTheVRDevicePacesFrames)
{
    ClientSetup setup(true);
    GfxDeviceClient& client = *setup.client;
    Semaphore release;
    release.Create();
    // The callback blocks the worker until release is signalled. The present below stays queued
    // behind it, so the outcome does not depend on how fast the worker is.
    client.RunPluginCallback([](void* semaphore) { static_cast<Semaphore*>(semaphore)->WaitForSignal(); }, &release);
    client.PresentFrame();
    PacingVRDevice vr;
    SetIVRDevice(&vr);
    // Must return without the present's signal. Were it to wait, the test would hang, since the
    // semaphore is signalled further down on this same thread.
    client.BeginFrame();
    client.EndFrame();
    // Takes the device out before it goes out of scope, and turns waiting back on for the next
    // frame start.
    SetIVRDevice(nullptr);
    // Has to come before the second BeginFrame. That call waits for the present, and the present
    // cannot run until the worker leaves the callback.
    release.Signal();
    client.BeginFrame();
    client.EndFrame();
    // Drains the stream before the counts are read, and while the semaphore the callback uses
    // still exists.
    setup.Calls();
    EXPECT_EQ(setup.real->Count("PresentFrame"), 1);
    EXPECT_EQ(setup.real->Count("BeginFrame"), 2);
}

// A sprite batch: built on the render thread from commands (threaded) or by the client on the
// real buffer (pass-through), with the same bytes; the batch counts in the real device's
// statistics, which the threaded client fetches.
TEST(GfxDeviceClientTest, DynamicBatchesAreBuiltIntoTheRealBuffer)
{
    // Filled by the threaded round and compared in the pass-through round, so the loop has to run
    // true before false.
    std::vector<uint8_t> firstVertices;
    for (bool threaded : {true, false})
    {
        ClientSetup setup(threaded);
        GfxDeviceClient& client = *setup.client;
        ChannelMap channels;
        const SpriteVertex vertices[4] = {
            {{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{1, 1, 0}, {1, 1}}, {{0, 1, 0}, {0, 1}}};
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        Matrix4x4f moved;
        moved.SetIdentity();
        moved.GetPtr()[12] = 5.0f;
        // Reserves 8 vertices of 24 bytes and 12 indices, more than will be used. The commit must
        // name what was written and not what was reserved.
        client.BeginDynamicBatching(channels, 0, 24, nullptr, 8, 12, kPrimitiveTriangles);
        client.DynamicBatchSprite(moved, vertices, 4, indices, 6, 0xFF00FF00u);
        // A sprite without indices adds nothing, neither vertices nor indices. The batch therefore
        // ends with 4 + 2 = 6 vertices and 6 + 3 = 9 indices.
        client.DynamicBatchSprite(moved, vertices, 4, nullptr, 6, 0xFF00FF00u);
        client.DynamicBatchSprite(moved, vertices, 2, indices, 3, 0xFF00FF00u);
        client.EndDynamicBatching(0);
        const std::vector<std::string> calls = setup.Calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "Commit 6 9"), calls.end()) << threaded;
        EXPECT_NE(std::find(calls.begin(), calls.end(), "DrawChunk indexed first 0 vertices 6 indices 9"), calls.end())
            << threaded;
        const RecordingDynamicVBO& real = static_cast<RecordingDynamicVBO&>(setup.real->GetDynamicVBO());
        ASSERT_EQ(real.committedVertices.size(), 6u * 24u);
        float secondX = 0;
        // The second vertex starts 24 bytes in. Its x is 1 in the sprite and the matrix moves it
        // by 5, which gives 6.
        memcpy(&secondX, real.committedVertices.data() + 24, sizeof(float));
        EXPECT_EQ(secondX, 6.0f) << "the sprite's matrix was applied";
        // The second sprite's indices 0, 1, 2 are moved up by the 4 vertices already in the batch
        // and become 4, 5, 6.
        const std::vector<uint16_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6};
        EXPECT_EQ(real.committedIndices, expected);
        if (threaded)
        {
            firstVertices = real.committedVertices;
            EXPECT_EQ(client.GetWorldMatrix().GetPtr()[12], 0.0f) << "the batch's draw resets the world matrix";
            // The figures are kept by the real device and come back through the worker. The first
            // call sets that going, Calls() lets the worker finish, and the second call picks up
            // the result.
            client.SynchronizeStats();
            setup.Calls();
            client.SynchronizeStats();
            EXPECT_EQ(client.GetFrameStats().dynamicBatches, 1);
            EXPECT_EQ(client.GetFrameStats().dynamicBatchedVertices, 6);
        }
        else
            EXPECT_EQ(real.committedVertices, firstVertices);

        // A mesh: its channel record by value, its positions read from the mesh's memory.
        const float positions[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
        MeshChannelData mesh;
        mesh.channels.channels[0] = {0, 0, 0, 3};
        // The mesh holds a pointer to these positions, not a copy. The array has to stay unchanged
        // until Calls() below has returned.
        mesh.streams[0] = reinterpret_cast<const uint8_t*>(positions);
        mesh.strides[0] = 12;
        mesh.vertexCount = 4;
        client.BeginDynamicBatching(channels, 1, 12, nullptr, 4, 6, kPrimitiveTriangles);
        client.DynamicBatchMesh(moved, &mesh, 0, 4, indices, 6, 0);
        // A null mesh adds nothing, so the commit still holds the 4 vertices of the first one.
        client.DynamicBatchMesh(moved, nullptr, 0, 4, indices, 6, 0);
        client.EndDynamicBatching(0);
        setup.Calls();
        ASSERT_EQ(real.committedVertices.size(), 4u * 12u) << threaded;
        float meshX = 0;
        // Vertices are 12 bytes apart in this batch. The second one has x = 1, moved by 5 to 6.
        memcpy(&meshX, real.committedVertices.data() + 12, sizeof(float));
        EXPECT_EQ(meshX, 6.0f) << threaded;

        // A sprite of more than half the ring's bytes (vertices and indices) arrives whole.
        const int count = static_cast<int>(GfxDeviceClient::kMainStreamSize / 2 / sizeof(SpriteVertex)) + 2;
        std::vector<SpriteVertex> big(static_cast<size_t>(count), SpriteVertex{{0, 0, 0}, {0, 0}});
        // Marks the last vertex with x = 2 while the others are 0. Moved by 5 it must come out as
        // 7, which fails if the end of the large block is lost or put in the wrong place.
        big.back().position[0] = 2.0f;
        const std::vector<uint16_t> bigIndices(3, uint16_t{1});
        client.BeginDynamicBatching(channels, 0, 24, nullptr, count, 3, kPrimitiveTriangles);
        client.DynamicBatchSprite(moved, big.data(), count, bigIndices.data(), 3, 0);
        client.EndDynamicBatching(0);
        setup.Calls();
        ASSERT_EQ(real.committedVertices.size(), static_cast<size_t>(count) * 24u) << threaded;
        float lastX = 0;
        memcpy(&lastX, real.committedVertices.data() + (count - 1) * 24, sizeof(float));
        EXPECT_EQ(lastX, 7.0f) << threaded;
        EXPECT_EQ(real.committedIndices, bigIndices) << threaded;
    }
}

namespace
{
// Lays the instances out as plain 32-bit words, as the batch call takes them. The copy relies on
// ShapeInstance being exactly kShapeInstanceWords words long without padding: a template index, a
// colour and six floats, 8 words.
std::vector<uint32_t> ShapeInstanceWords(std::initializer_list<ShapeInstance> instances)
{
    std::vector<uint32_t> words(instances.size() * kShapeInstanceWords);
    std::memcpy(words.data(), instances.begin(), words.size() * sizeof(uint32_t));
    return words;
}
} // namespace

// Shape instances: sent as 10040 with their template records and words, written on the render
// thread into the real buffer with the bytes the pass-through client writes itself; calls whose
// instances do not give the declared counts, or name a template past the records, write nothing.
TEST(GfxDeviceClientTest, ShapeInstancesAreBuiltIntoTheRealBufferFromTheirRecords)
{
    const SpriteVertex quad[4] = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{1, 1, 0}, {1, 1}}, {{0, 1, 0}, {0, 1}}};
    const uint16_t quadIndices[6] = {0, 1, 2, 0, 2, 3};
    const SpriteVertex triangle[3] = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{0, 1, 0}, {0, 1}}};
    const uint16_t triangleIndices[3] = {0, 1, 2};
    // The third template is empty. It serves below as a record that exists in memory but lies past
    // the count passed, and later as a shape that adds nothing.
    const ShapeInstanceTemplate templates[3] = {
        {quad, quadIndices, 4, 6, {}}, {triangle, triangleIndices, 3, 3, {}}, {nullptr, nullptr, 0, 0, {}}};
    // Template 0 moved by x = 5, template 1 moved by x = -1, and template 0 again with x doubled
    // and y moved by 3. Together they need 4 + 3 + 4 = 11 vertices and 6 + 3 + 6 = 15 indices, the
    // counts declared in the first call.
    std::vector<uint32_t> words = ShapeInstanceWords({{0, 0xFF0000FFu, {1, 0, 0, 1, 5, 0}},
                                                      {1, 0xFF00FF00u, {1, 0, 0, 1, -1, 0}},
                                                      {0, 0xFFFF0000u, {2, 0, 0, 1, 0, 3}}});
    words.push_back(7); // a partial instance is no instance
    const std::vector<uint32_t> pastTheRecords = ShapeInstanceWords({{2, 0, {1, 0, 0, 1, 0, 0}}});
    std::vector<uint8_t> firstVertices;
    for (bool threaded : {true, false})
    {
        ClientSetup setup(threaded);
        GfxDeviceClient& client = *setup.client;
        ChannelMap channels;
        client.BeginDynamicBatching(channels, 0, 24, nullptr, 11, 15, kPrimitiveTriangles);
        // Passes 25 words, three instances of 8 and one left over. The left-over word must not be
        // read as the start of a fourth instance.
        client.DynamicBatchShapeInstances(templates, 2, words.data(), 25, 11, 15);
        // Declares 10 vertices where the instances need 11, so the whole call is refused; nothing
        // is written for the instances that would have fitted.
        client.DynamicBatchShapeInstances(templates, 2, words.data(), 25, 10, 15);
        // Two records are passed and the instance names record 2, the first one past them. The
        // declared counts of 0 and 0 would match the empty template behind them, so the index
        // alone is the reason for refusing.
        client.DynamicBatchShapeInstances(templates, 2, pastTheRecords.data(), 8, 0, 0);
        client.EndDynamicBatching(0);
        const std::vector<std::string> calls = setup.Calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "Commit 11 15"), calls.end()) << threaded;
        const RecordingDynamicVBO& real = static_cast<RecordingDynamicVBO&>(setup.real->GetDynamicVBO());
        ASSERT_EQ(real.committedVertices.size(), 11u * 24u) << threaded;
        // Reads one float of a committed vertex, 24 bytes per vertex and 4 per word. It refers to
        // the real buffer and not to a copy, so the call at the end of the round sees the later
        // commit.
        const auto vertex = [&](int index, int word) {
            float value = 0;
            memcpy(&value, real.committedVertices.data() + index * 24 + word * 4, sizeof(float));
            return value;
        };
        // Vertex 1 is the quad's second corner, 1 + 5 = 6. Vertex 4 opens the triangle, 0 - 1 =
        // -1. Vertex 8 is the second corner of the last quad, whose vertices are 7 to 10: x is 2 *
        // 1 = 2 and y is 0 + 3 = 3.
        EXPECT_EQ(vertex(1, 0), 6.0f) << "placed by its own instance";
        EXPECT_EQ(vertex(4, 0), -1.0f);
        EXPECT_EQ(vertex(8, 0), 2.0f) << "scaled";
        EXPECT_EQ(vertex(8, 1), 3.0f);
        uint32_t color = 0;
        // The colour lies behind the three position floats, 12 bytes into the vertex. Vertex 4
        // belongs to the triangle, so it must carry the second instance's colour.
        memcpy(&color, real.committedVertices.data() + 4 * 24 + 12, sizeof(color));
        EXPECT_EQ(color, 0xFF00FF00u);
        // Each shape's indices are moved up by the vertices written before it: by 0, then 4, then
        // 4 + 3 = 7. The last quad's 0, 2, 3 thus end as 7, 9, 10.
        const std::vector<uint16_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 7, 8, 9, 7, 9, 10};
        EXPECT_EQ(real.committedIndices, expected) << threaded;
        if (threaded)
        {
            firstVertices = real.committedVertices;
            // Two commands with 25 words arrive: the accepted one and the one with the wrong
            // vertex count. The refusal is thus made when the worker writes the shapes, not when
            // the client sends them.
            EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                    [](const std::string& line) {
                                        return line.rfind("DynamicBatchShapeInstances 2 25 ", 0) == 0 &&
                                               line.find(" (4) (3) sum ") != std::string::npos;
                                    }),
                      2);
            client.SynchronizeStats();
            setup.Calls();
            client.SynchronizeStats();
            // One draw is counted per accepted instance, three here, and the refused calls add
            // neither draws nor vertices.
            EXPECT_EQ(client.GetFrameStats().dynamicBatchedDraws, 3);
            EXPECT_EQ(client.GetFrameStats().dynamicBatchedVertices, 11);
        }
        else
            EXPECT_EQ(real.committedVertices, firstVertices);

        // Instance words of more than half the ring arrive whole: empty shapes, then one triangle.
        const size_t count = GfxDeviceClient::kMainStreamSize / 2 / (kShapeInstanceWords * 4) + 2;
        // Zero words make every instance name template 0 and need no vertices, provided the empty
        // template comes first in the list passed below.
        std::vector<uint32_t> many(count * kShapeInstanceWords, 0);
        const std::vector<uint32_t> last = ShapeInstanceWords({{1, 0, {1, 0, 0, 1, 7, 0}}});
        static_assert(GfxDeviceClient::kMainStreamSize / 2 / (kShapeInstanceWords * 4) < INT32_MAX);
        // Puts the one visible shape into the last 8 words. If the end of the large block were
        // lost, the 3 declared vertices would not be found and the call would write nothing.
        std::copy(last.begin(), last.end(), many.end() - kShapeInstanceWords);
        client.BeginDynamicBatching(channels, 0, 24, nullptr, 3, 3, kPrimitiveTriangles);
        // Reorders the templates so that index 0 is the empty one and index 1 the triangle, which
        // the last instance names.
        const ShapeInstanceTemplate emptyThenTriangle[2] = {templates[2], templates[1]};
        client.DynamicBatchShapeInstances(emptyThenTriangle, 2, many.data(), static_cast<int>(many.size()), 3, 3);
        client.EndDynamicBatching(0);
        setup.Calls();
        ASSERT_EQ(real.committedVertices.size(), 3u * 24u) << threaded;
        // The triangle's second vertex has x = 1 and its instance moves it by 7, giving 8.
        EXPECT_EQ(vertex(1, 0), 8.0f) << threaded;
    }
}
