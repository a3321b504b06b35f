#include "platform/metal/MetalStandIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ScanCase
{
    std::string text;
    const char* name;
    int expected;
};

TEST(MetalStandInTest, FunctionScanFindsDeclaredFunctionsOnly)
{
    const std::string program = "metal_vs\nvertex Out vs_main(uint id [[vertex_id]]) {}\n"
                                "metal_fs\nfragment  half4\n fs_main (Out in) {}\n";
    const std::vector<ScanCase> cases = {
        {program, "vs_main", 1},
        {program, "fs_main", 2},
        {program, "vs_mai", 0},            // a prefix of a declared name
        {program, "Out", 0},               // a return type is no function
        {"vertexOut T vs_main(", "vs_main", 0}, // the keyword must be a word of its own
        {"vertex Out vs_main", "vs_main", 0},   // the text ends before the parameter list
        {"vertex", "vs_main", 0},
        {"fragment float4", "float4", 0},
        {std::string("vertex Out \0vs_main(", 19), "vs_main", 0},
        {std::string(1 << 20, 'x') + " fragment half4 big(", "big", 2},
        {program, "", 0},
    };
    for (const ScanCase& c : cases)
        EXPECT_EQ(MTLScanFunction(c.text, c.name), c.expected) << c.name;
}

TEST(MetalStandInTest, LibraryAnswersFunctionsByNameWithAReasonForMissingOnes)
{
    auto device = std::make_shared<MTLDevice>();
    auto library = device->NewLibraryWithSource("vertex V vs_a() {}");
    std::string error;
    auto function = library->NewFunctionWithName("vs_a", &error);
    ASSERT_NE(function, nullptr);
    EXPECT_TRUE(function->IsVertexFunction());
    EXPECT_EQ(library->NewFunctionWithName("fs_a", &error), nullptr);
    EXPECT_NE(error.find("fs_a"), std::string::npos);
}

TEST(MetalStandInTest, CompletionHandlersRunOnTheNextTurnInCommitOrder)
{
    MTLRunMainQueueTurn();
    MTLCommandQueue queue;
    auto first = queue.CommandBuffer();
    auto second = queue.CommandBuffer();
    std::vector<int> order;
    first->AddCompletedHandler([&](MTLCommandBuffer&) { order.push_back(1); });
    second->AddCompletedHandler([&](MTLCommandBuffer&) { order.push_back(2); });
    second->Commit();
    first->Commit();
    first->Commit(); // a second commit is ignored
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(MTLRunMainQueueTurn(), 2);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_EQ(MTLRunMainQueueTurn(), 0);

    // A committed buffer nobody holds still completes.
    bool completed = false;
    {
        auto dropped = queue.CommandBuffer();
        dropped->AddCompletedHandler([&](MTLCommandBuffer&) { completed = true; });
        dropped->Commit();
    }
    EXPECT_EQ(MTLRunMainQueueTurn(), 1);
    EXPECT_TRUE(completed);
}

TEST(MetalStandInTest, TexturesAndBlitsMoveRealBytesWithinBounds)
{
    MTLTextureDescriptor desc;
    desc.width = 4;
    desc.height = 2;
    auto source = std::make_shared<MTLTexture>(desc);
    auto destination = std::make_shared<MTLTexture>(desc);
    std::vector<uint8_t> pixels(4 * 2 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i);
    ASSERT_TRUE(source->ReplaceRegion(0, 0, 4, 2, 0, 0, pixels.data(), 16));
    EXPECT_FALSE(source->ReplaceRegion(2, 0, 4, 2, 0, 0, pixels.data(), 16)); // leaves the level
    EXPECT_FALSE(source->ReplaceRegion(0, 0, 1, 1, 3, 0, pixels.data(), 4));  // no such level

    MTLCommandQueue queue;
    auto buffer = queue.CommandBuffer();
    auto blit = buffer->BlitCommandEncoder();
    blit->CopyTexture(source, 1, 1, 2, 1, destination, 0, 0);
    blit->EndEncoding();
    blit->GenerateMipmaps(destination); // after endEncoding: not recorded
    uint8_t row[8] = {};
    ASSERT_TRUE(destination->GetBytes(row, 8, 0, 0, 2, 1, 0, 0));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(row[i], pixels[20 + i]);
    ASSERT_EQ(buffer->Record().size(), 3u);
    EXPECT_EQ(buffer->Record()[1].selector, "copyFromTexture:toTexture:");
    EXPECT_EQ(buffer->Record()[2].selector, "endEncoding");
}

TEST(MetalStandInTest, DeviceAnswersOnlyWhileEnabledAndClassesAreFoundByName)
{
    MTLEnableRecordingDevice(false);
    EXPECT_EQ(MTLCreateSystemDefaultDevice(), nullptr);
    MTLEnableRecordingDevice(true);
    auto device = MTLCreateSystemDefaultDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(MTLCreateSystemDefaultDevice(), device);
    MTLEnableRecordingDevice(false);

    const MTLClass* cls = MTLClassNamed("MTLRenderPassDepthAttachmentDescriptor");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->make()->ClassName(), "MTLRenderPassDepthAttachmentDescriptor");
    EXPECT_NE(MTLClassNamed("MTLSamplerDescriptor"), nullptr);
    EXPECT_EQ(MTLClassNamed("MTLNoSuchThing"), nullptr);
}
} // namespace
