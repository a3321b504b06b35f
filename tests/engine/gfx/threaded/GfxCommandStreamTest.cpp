/*
 * Checks how many bytes the client's calls add to a recording stream, and that a reader can step
 * over a command's payload without decoding it. The size checks measure the stream before and
 * after a call made on a recording client. The skip check writes raw commands into a growable
 * stream and reads them back through a read-only view of the same memory. Both depend on addresses
 * being aligned to 8 bytes, so a payload's size varies with the position its command starts at.
 */
#include "engine/gfx/threaded/GfxCommandStream.h"

#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/threaded/ThreadedDisplayList.h"
#include "tests/engine/gfx/threaded/ThreadedTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
// Bytes a client call writes into the recording stream, starting at a position 0 or 4 past a
// multiple of 8.
TEST(GfxCommandStreamTest, PayloadSizesAndPaddings)
{
    ClientSetup setup(false);
    GfxDeviceClient& client = *setup.client;
    const DeviceBlendState* blend = client.CreateBlendState(GfxBlendState{});
    IndexBuffer* indices = client.CreateIndexBuffer();
    VertexBuffer* vertices = client.CreateVertexBuffer();
    // Holds one record for each of the two allocation cases below; nextSurface is not checked
    // against the length, so a third such case needs a longer array.
    RenderSurfaceBase* surfaces[2] = {};
    int nextSurface = 0;
    ComputeProgram* program = client.CreateComputeProgram(nullptr, 0);
    ASSERT_TRUE(client.BeginRecording());
    ThreadedStreamBuffer& stream = client.GetCurrentStream();

    // A size is made of the 4-byte command id, padding up to a multiple of 8 before an address,
    // and the values. One address from 0 takes 4 + 4 + 8 = 16 bytes, from 4 it takes 4 + 8 = 12.
    // Two from 4 take 12 + 16 = 28, because the first ends on a multiple of 8 and the second has
    // to pad.
    const struct
    {
        const char* what;
        uint32_t startMod8;
        std::function<void()> write;
        uint32_t bytes;
    } cases[] = {
        {"front-face flip: a byte and 3 padding bytes", 0, [&] { client.SetFrontFaceFlip(true); }, 8},
        {"front-face flip at 4", 4, [&] { client.SetFrontFaceFlip(true); }, 8},
        {"surface allocation: address and byte+3", 0, [&] { surfaces[nextSurface++] = client.AllocRenderSurface(true); }, 20},
        {"surface allocation at 4", 4, [&] { surfaces[nextSurface++] = client.AllocRenderSurface(true); }, 16},
        {"one address at 4", 4, [&] { client.SetBlendState(blend); }, 12},
        {"one address at 0", 0, [&] { client.SetBlendState(blend); }, 16},
        {"two addresses from 4", 4, [&] { client.SetBlendState(blend); client.SetBlendState(blend); }, 28},
        {"two addresses from 0", 0, [&] { client.SetBlendState(blend); client.SetBlendState(blend); }, 32},
        {"a 3-character name", 0, [&] { client.SetTextureDebugName(7, "Tex"); }, 16},
        {"a 4-character name", 0, [&] { client.SetTextureDebugName(7, "Text"); }, 20},
        {"vertex update without data", 0, [&] { client.UpdateVertexBuffer(vertices, 1, 2, 64, nullptr, 0); }, 40},
        {"surface flags: [8] address and two words", 0,
         [&] { client.SetRenderSurfaceFlags(client.GetBackBufferColorSurface(), 1, 2); }, 24},
        {"surface flags at 4", 4, [&] { client.SetRenderSurfaceFlags(client.GetBackBufferColorSurface(), 1, 2); }, 20},
        {"dispatch: address and three words at 4", 4, [&] { client.DispatchComputeProgram(program, 1, 2, 3); }, 24},
        {"index write ended with 0 bytes", 0,
         [&] {
             client.BeginIndexBufferWrite(indices, 0, 16);
             client.EndIndexBufferWrite(indices, 0);
         },
         0},
    };
    for (const auto& c : cases)
    {
        // The startMod8 column relies on BlendBarrier moving the position by 4 modulo 8.
        if (stream.GetCurrentSize() % 8 != c.startMod8)
            client.BlendBarrier();
        const uint32_t start = stream.GetCurrentSize();
        c.write();
        EXPECT_EQ(stream.GetCurrentSize() - start, c.bytes) << c.what;
        if (std::strcmp(c.what, "a 3-character name") == 0)
        {
            uint32_t length = 0;
            // The length follows the id and the texture, 8 bytes in. It is 4 for "Tex" because the
            // terminating zero counts; "Text" counts 5 bytes and is padded to 8, which gives the
            // 20 in the table.
            memcpy(&length, stream.GetBuffer() + start + 8, 4);
            EXPECT_EQ(length, 4u);
            EXPECT_EQ(std::memcmp(stream.GetBuffer() + start + 12, "Tex\0", 4), 0);
        }
        if (std::strcmp(c.what, "vertex update without data") == 0)
        {
            int32_t hasData = -1;
            // The flag is the last word of the 40 bytes, at 8 + 28 = 36.
            memcpy(&hasData, stream.GetBuffer() + start + 8 + 28, 4);
            EXPECT_EQ(hasData, 0);
        }
    }
    for (RenderSurfaceBase* surface : surfaces)
        client.DeallocRenderSurface(surface);
    EXPECT_FALSE(client.EndRecording(nullptr, nullptr)) << "a recording that frees records is not kept";
    client.DestroyComputeProgram(program);
    client.DeleteIndexBuffer(indices);
    client.DeleteVertexBuffer(vertices);
}

TEST(GfxCommandStreamTest, FixedPayloadShapesSkipWhereTheNextCommandStarts)
{
    ThreadedStreamBuffer stream(ThreadedStreamBuffer::kModeGrowable, 0);
    const struct
    {
        uint32_t id;
        int words;
        bool address;
    } cases[] = {{10002, 0, false}, {10003, 1, false}, {10013, 0, true}, {10018, 16, false}, {10126, 0, false}};
    for (const auto& c : cases)
    {
        stream.ResetGrowable();
        WriteGfxCommand(stream, c.id);
        for (int i = 0; i < c.words; ++i)
            WriteGfxValue<int32_t>(stream, i);
        if (c.address)
            WriteGfxPointer(stream, &stream);
        // This second id marks where the payload ends. For 10018 it lies at 4 + 16 * 4 = 68. For
        // 10013 the address is aligned to 8 and the mark lies at 16, so a skip that ignored the
        // padding would read the wrong word.
        WriteGfxCommand(stream, 10025);
        ThreadedStreamBuffer reader;
        reader.CreateReadOnly(stream.GetBuffer(), stream.GetCurrentSize());
        EXPECT_EQ(ReadGfxCommand(reader), c.id);
        const GfxCommandPayloadShape shape = GetGfxCommandPayloadShape(c.id);
        ASSERT_TRUE(shape.known) << c.id;
        SkipGfxCommandPayload(reader, shape);
        EXPECT_EQ(ReadGfxCommand(reader), 10025u) << c.id;
    }
    EXPECT_FALSE(GetGfxCommandPayloadShape(10026).known) << "a counted array has no fixed shape";
    EXPECT_FALSE(GetGfxCommandPayloadShape(10164).known);
}
} // namespace
