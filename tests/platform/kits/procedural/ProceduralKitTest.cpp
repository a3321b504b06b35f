// The procedural kit's stand-in: package checks, linking with renumbering, computation through
// the callbacks, image inputs and memory budgets.
#include "platform/kits/procedural/ProceduralKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

using namespace ProceduralKit;

namespace
{
// Fills a buffer of the size PackageSize foretells and checks that WritePackage reports the same.
// The contents are not validated, which lets tests build packages that break a rule.
std::vector<uint8_t> Package(const std::vector<PackageInput>& inputs, const std::vector<PackageOutput>& outputs)
{
    std::vector<uint8_t> bytes(PackageSize(uint32_t(inputs.size()), uint32_t(outputs.size())));
    size_t size = 0;
    WritePackage(inputs.data(), uint32_t(inputs.size()), outputs.data(), uint32_t(outputs.size()), bytes.data(), &size);
    EXPECT_EQ(size, bytes.size());
    return bytes;
}

// Sizes are powers of two: 2 and 1 give 4 x 2 pixels, black to white and opaque. The last field is
// the UID of the input that steers the generator, with 0 for none.
PackageOutput Gradient(uint32_t uid, uint32_t parameter = 0)
{
    return PackageOutput{uid, 2, 1, kGenGradient, {0, 0, 0, 1}, {1, 1, 1, 1}, 1, 0, 0, 0, parameter};
}

// Input 7 steers the 4 x 2 gradient, output 1; input 8, default 3, seeds the 8 x 8 noise, output
// 2. Several tests rely on these UIDs and on this order.
std::vector<uint8_t> GradientPackage()
{
    return Package({{7, kInputFloat, {0, 0, 0, 0}, "offset"}, {8, kInputInt, {3, 0, 0, 0}, "$randomseed"}},
                   {Gradient(1, 7), PackageOutput{2, 3, 3, kGenNoise, {0, 0, 0, 1}, {1, 1, 1, 1}, 4, 9, 0, 0, 8}});
}

// Each channel comes from the same channel of one source, unchanged, so the linked output shows
// the generator's own pixels.
ChannelMapping Plain(uint32_t uid)
{
    ChannelMapping mapping{};
    for (uint32_t c = 0; c < 4; ++c)
        mapping.channels[c] = {uid, c, 0.0f, 1.0f};
    return mapping;
}

// Per-test record of what the callbacks saw (the kit's callbacks are plain functions).
struct Seen
{
    std::vector<uint32_t> computed;
    // Keyed by the linked output's UID, not the source's. A later run overwrites the entry, so a
    // test comparing two runs must copy the first.
    std::map<uint32_t, std::vector<uint8_t>> pixels;
    // Index 0 holds output UIDs and index 1 input UIDs, each pair as old and new.
    std::vector<std::pair<uint32_t, uint32_t>> renames[2];
    int allocations = 0;
    int budgetRequests = 0;
    std::function<void(Handle*, uint32_t, TextureRecord*)> textureInput;
};
// Points at the running fixture's record from SetUp to the end of TearDown. The callbacks use it
// unchecked, so the kit may compute only in between.
Seen* gSeen = nullptr;

void* OnMalloc(size_t size, size_t alignment)
{
    ++gSeen->allocations;
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes at alignment 16 become 115 / 16 * 16 = 112.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void OnFree(void* block)
{
    std::free(block);
}
void OnBudget(Handle*)
{
    ++gSeen->budgetRequests;
}
void OnTextureInput(Handle* handle, uint32_t index, TextureRecord* request)
{
    if (gSeen->textureInput)
        gSeen->textureInput(handle, index, request);
}
// Takes the finished pixels out of the handle, copies them into the record and frees them, since
// fetching an output hands its block to the caller. An ASSERT here leaves only this callback; the
// test body runs on.
void OnOutput(Handle* handle, uint32_t outputIndex)
{
    OutputDesc desc{};
    ASSERT_EQ(substanceHandleGetOutputDesc(handle, outputIndex, &desc), kOK);
    TextureRecord record{};
    ASSERT_EQ(substanceHandleGetOutputs(handle, 2, desc.uid, 1, &record), kOK);
    size_t bytes = 0;
    // Adds up the bytes of the mip chain, as the record gives no total. A mip count of 0 means the
    // full chain down to 1 x 1: a 4 x 2 image has 8 + 2 + 1 = 11 pixels, or 44 bytes in RGBA.
    for (int level = 0, w = record.width, h = record.height;; ++level, w = std::max(w / 2, 1), h = std::max(h / 2, 1))
    {
        // PVRTC at 4 bits takes half a byte per pixel, and no level is stored smaller than 8 x 8,
        // which is 32 bytes. The other formats are counted at 4 bytes per pixel.
        bytes += record.pixelFormat == kOutputPVRTC4 ? size_t(std::max(w, 8)) * std::max(h, 8) / 2 : size_t(w) * h * 4;
        if ((record.mipCount != 0 && level + 1 == record.mipCount) || (w == 1 && h == 1))
            break;
    }
    const auto* p = static_cast<const uint8_t*>(record.pixels);
    gSeen->pixels[desc.uid].assign(p, p + bytes);
    gSeen->computed.push_back(desc.uid);
    OnFree(record.pixels);
}
void OnRename(int kind, uint32_t from, uint32_t to)
{
    gSeen->renames[kind].push_back({from, to});
}

class ProceduralKitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gSeen = &seen;
        ASSERT_EQ(substanceContextInit(&context, this, kContextVersion, 0), kOK);
        // The cast to AnyCallback hides the signature from the compiler, so each function must
        // match its callback kind by hand.
        substanceContextSetCallback(context, kCallbackMalloc, reinterpret_cast<AnyCallback>(&OnMalloc));
        substanceContextSetCallback(context, kCallbackFree, reinterpret_cast<AnyCallback>(&OnFree));
        substanceContextSetCallback(context, kCallbackMemoryBudget, reinterpret_cast<AnyCallback>(&OnBudget));
        substanceContextSetCallback(context, kCallbackTextureInput, reinterpret_cast<AnyCallback>(&OnTextureInput));
        substanceContextSetCallback(context, kCallbackOutputComputed, reinterpret_cast<AnyCallback>(&OnOutput));
        ASSERT_EQ(substanceLinkerContextInit(&linkerContext, kLinkerVersion, kLinkerTarget), kOK);
        substanceLinkerContextSetCallback(linkerContext, kCallbackUIDChanged, reinterpret_cast<AnyCallback>(&OnRename));
        ASSERT_EQ(substanceLinkerHandleInit(&linker, linkerContext), kOK);
    }
    // Handles are released before the contexts they were made from, and the record is unhooked
    // last, so callbacks during release still find it. The compute handle exists only in tests
    // that linked.
    void TearDown() override
    {
        if (handle != nullptr)
            substanceHandleRelease(handle);
        substanceLinkerHandleRelease(linker);
        substanceLinkerContextRelease(linkerContext);
        substanceContextRelease(context);
        gSeen = nullptr;
    }

    // Shuffles every listed source UID into a plain output of `format`, selects them and links.
    std::vector<uint32_t> LinkOutputs(const std::vector<uint32_t>& sources, int format = kOutputRGBA8, int mips = 1)
    {
        // Keeps the new UIDs in the order of the sources, so linked[i] belongs to sources[i].
        std::vector<uint32_t> linked;
        for (uint32_t source : sources)
        {
            const ChannelMapping mapping = Plain(source);
            uint32_t uid = 0;
            EXPECT_EQ(substanceLinkerHandleConnectOutputs(linker, format, mips, 2, &mapping, &uid), kOK);
            linked.push_back(uid);
            EXPECT_EQ(substanceLinkerHandleSelectOutputs(linker, 1, source), kOK);
        }
        const void* assembly = nullptr;
        size_t size = 0;
        EXPECT_EQ(substanceLinkerHandleLink(linker, &assembly, &size), kOK);
        // The assembly comes from the linker and is not freed here; TearDown releases the linker
        // only after this handle.
        EXPECT_EQ(substanceHandleInit(&handle, context, assembly, size), kOK);
        return linked;
    }

    Seen seen;
    Context* context = nullptr;
    LinkerContext* linkerContext = nullptr;
    LinkerHandle* linker = nullptr;
    Handle* handle = nullptr;
};
} // namespace

TEST_F(ProceduralKitTest, PackagesBreakingARuleAreRefused)
{
    const std::vector<uint8_t> good = GradientPackage();
    ASSERT_EQ(ValidatePackage(good.data(), good.size()), kOK);
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Outputs follow the header and the two inputs, so this is the offset of the gradient's
    // record.
    const size_t firstOutput = kPackageHeaderBytes + 2 * kPackageInputBytes;
    // Each case changes one thing in a valid package. The counts are little-endian: byte 12 claims
    // 3 outputs where 2 are stored, and byte 11 is the top byte of the input count, making it
    // 0x40000002, which multiplied by the record size no longer fits in 32 bits. A size exponent
    // of 12 means 4096 pixels, and 24 letters fill the name field leaving no room for its
    // terminator.
    const Case cases[] = {
        {"magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"one byte long", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"output count past the bytes", [](std::vector<uint8_t>& b) { b[12] = 3; }},
        {"huge input count", [](std::vector<uint8_t>& b) { b[11] = 0x40; }},
        {"zero uid", [&](std::vector<uint8_t>& b) { std::memset(&b[firstOutput], 0, 4); }},
        {"duplicate uid", [&](std::vector<uint8_t>& b) { b[firstOutput + kPackageOutputBytes] = 1; }},
        {"size past 2048", [&](std::vector<uint8_t>& b) { b[firstOutput + 4] = 12; }},
        {"unknown generator", [&](std::vector<uint8_t>& b) { b[firstOutput + 6] = 6; }},
        {"unknown parameter input", [&](std::vector<uint8_t>& b) { b[firstOutput + 56] = 99; }},
        {"name without terminator", [&](std::vector<uint8_t>& b) { std::memset(&b[kPackageHeaderBytes + 24], 'a', 24); }},
        {"input kind 6", [&](std::vector<uint8_t>& b) { b[kPackageHeaderBytes + 4] = 6; }},
        {"infinite colour", [&](std::vector<uint8_t>& b) {
             const float inf = INFINITY;
             std::memcpy(&b[firstOutput + 8], &inf, 4);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        EXPECT_EQ(ValidatePackage(bad.data(), bad.size()), kErrBadPackage);
        // The linker must refuse the same bytes by itself and keep nothing of them; the package
        // count at the end confirms it.
        EXPECT_EQ(substanceLinkerHandlePushAssemblyMemory(linker, bad.data(), bad.size()), kErrBadPackage);
    }
    // A blend may only name earlier outputs, and an image generator only an image input.
    const std::vector<uint8_t> forward = Package(
        {}, {PackageOutput{1, 1, 1, kGenBlend, {}, {}, 0.5f, 0, 2, 2, 0}, Gradient(2)});
    EXPECT_EQ(ValidatePackage(forward.data(), forward.size()), kErrBadPackage);
    const std::vector<uint8_t> notImage =
        Package({{7, kInputFloat, {}, "x"}}, {PackageOutput{1, 1, 1, kGenImage, {1, 1, 1, 1}, {}, 1, 0, 7, 0, 0}});
    EXPECT_EQ(ValidatePackage(notImage.data(), notImage.size()), kErrBadPackage);
    EXPECT_EQ(substanceLinkerHandleGetPackageCount(linker), 0u);
}

TEST_F(ProceduralKitTest, VersionsAndTargetsAreChecked)
{
    Context* other = nullptr;
    // A failed init leaves the pointer null, so there is nothing to release.
    EXPECT_EQ(substanceContextInit(&other, nullptr, kContextVersion + 1, 0), kErrBadVersion);
    EXPECT_EQ(other, nullptr);
    LinkerContext* otherLinker = nullptr;
    EXPECT_EQ(substanceLinkerContextInit(&otherLinker, kLinkerVersion, 26), kErrBadVersion);
    const void* assembly = nullptr;
    size_t size = 0;
    // The linker is valid but no package was pushed, which is an error and not an empty assembly.
    EXPECT_EQ(substanceLinkerHandleLink(linker, &assembly, &size), kErrNothingToLink);
}

TEST_F(ProceduralKitTest, SecondCopyOfAPackageIsRenumberedAndReported)
{
    const std::vector<uint8_t> package = GradientPackage();
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()), kOK);
    EXPECT_TRUE(seen.renames[0].empty());
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()), kOK);
    EXPECT_EQ(substanceLinkerHandleGetPackageCount(linker), 2u);
    // The first copy keeps its UIDs. In the second, both outputs clash and move past the highest
    // in use, 2, to 3 and 4; the inputs move past 8 to 9 and 10. Outputs and inputs are numbered
    // separately.
    EXPECT_EQ(seen.renames[0], (std::vector<std::pair<uint32_t, uint32_t>>{{1, 3}, {2, 4}}));
    EXPECT_EQ(seen.renames[1], (std::vector<std::pair<uint32_t, uint32_t>>{{7, 9}, {8, 10}}));
    const std::vector<uint32_t> linked = LinkOutputs({1, 3});
    ASSERT_EQ(substanceHandleGetOutputCount(handle), 2u);
    InputDesc desc{};
    // Inputs 0 and 1 belong to the first copy, 2 and 3 to the second. The loop leaves the last
    // description in desc for the checks below.
    for (uint32_t index = 0; index < 4; ++index)
        ASSERT_EQ(substanceHandleGetInputDesc(handle, index, &desc), kOK);
    EXPECT_EQ(desc.identifier, 10u);
    EXPECT_STREQ(desc.name, "$randomseed");
    EXPECT_EQ(substanceHandleGetInputDesc(handle, 4, &desc), kErrOutOfRange);
    // The copies compute apart: an offset pushed to the second copy's input leaves the first alone.
    const float offset[4] = {0.5f, 0, 0, 0};
    // Index 2 is the second copy's offset, now UID 9. This also shows that the copy's gradient
    // follows the renumbering: if it still named 7, the push would change neither image and the
    // two would be equal.
    ASSERT_EQ(substanceHandlePushSetInput(handle, 0, 2, kInputFloat, offset), kOK);
    ASSERT_EQ(substanceHandleStart(handle, 0), kOK);
    EXPECT_EQ(seen.computed, linked);
    EXPECT_NE(seen.pixels[linked[0]], seen.pixels[linked[1]]);
}

TEST_F(ProceduralKitTest, ComputesPushedOutputsDeterministically)
{
    const std::vector<uint8_t> package = GradientPackage();
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()), kOK);
    const std::vector<uint32_t> linked = LinkOutputs({1, 2}, kOutputRGBA8, 0);
    // Outputs are pushed by their linked UIDs. Only the gradient is asked for, so the noise must
    // not be computed.
    ASSERT_EQ(substanceHandlePushOutputs(handle, kPushUIDs, &linked[0], 1, nullptr), kOK);
    ASSERT_EQ(substanceHandleStart(handle, 0), kOK);
    substanceHandleCloseBatch(handle);
    ASSERT_EQ(seen.computed, std::vector<uint32_t>{linked[0]});
    // A 4 x 2 gradient from black to white along u: 32, 96, 159, 223 in each row, then the chain
    // down to 1 x 1 (2 x 1, 1 x 1).
    const std::vector<uint8_t>& gradient = seen.pixels[linked[0]];
    ASSERT_EQ(gradient.size(), (8u + 2u + 1u) * 4u);
    // Pixels are sampled at their centres: (x + 0.5) / 4 * 255 gives 31.9, 95.6, 159.4 and 223.1,
    // rounded to these values.
    const uint8_t row[4] = {32, 96, 159, 223};
    for (int x = 0; x < 4; ++x)
    {
        EXPECT_EQ(gradient[size_t(x) * 4], row[x]);
        // Pixel 4 + x lies in the second row. Reading its green channel checks the rows and the
        // grey in one go.
        EXPECT_EQ(gradient[size_t(4 + x) * 4 + 1], row[x]);
        EXPECT_EQ(gradient[size_t(x) * 4 + 3], 255);
    }
    // Nothing pushed: every output; the noise is the same on every run and moves with its seed.
    ASSERT_EQ(substanceHandleStart(handle, 0), kOK);
    // A copy, not a reference, because the next runs write over the map's entry.
    const std::vector<uint8_t> noise = seen.pixels[linked[1]];
    // The full chain of an 8 x 8 image has 85 pixels, 340 bytes.
    ASSERT_EQ(noise.size(), size_t(64 + 16 + 4 + 1) * 4);
    ASSERT_EQ(substanceHandleStart(handle, 0), kOK);
    EXPECT_EQ(seen.pixels[linked[1]], noise);
    // Any value other than the default 3 will do; one step must already change the noise.
    const int32_t seed[4] = {4, 0, 0, 0};
    ASSERT_EQ(substanceHandlePushSetInput(handle, 0, 1, kInputInt, seed), kOK);
    ASSERT_EQ(substanceHandleStart(handle, 0), kOK);
    EXPECT_NE(seen.pixels[linked[1]], noise);
    // The type must match the declared one; input 1 is an integer.
    EXPECT_EQ(substanceHandlePushSetInput(handle, 0, 1, kInputFloat, seed), kErrUnsupportedType);
    const uint32_t unknown = 12345;
    EXPECT_EQ(substanceHandlePushOutputs(handle, kPushUIDs, &unknown, 1, nullptr), kErrUnknownUID);
}

TEST_F(ProceduralKitTest, PvrtcOutputsAreOpaqueBlocksOfTheMeanColour)
{
    const std::vector<uint8_t> package =
        Package({}, {PackageOutput{5, 3, 3, kGenConstant, {1, 0, 0, 1}, {}, 1, 0, 0, 0, 0}});
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()), kOK);
    const std::vector<uint32_t> linked = LinkOutputs({5}, kOutputPVRTC4, 1);
    ASSERT_EQ(substanceHandleStart(handle, 0), kOK);
    const std::vector<uint8_t>& blocks = seen.pixels[linked[0]];
    // An 8 x 8 image makes four blocks of 8 bytes, with the two block colours in the last 4 bytes
    // of each.
    ASSERT_EQ(blocks.size(), 32u);
    for (size_t block = 0; block < 4; ++block)
    {
        uint32_t colour = 0;
        std::memcpy(&colour, &blocks[block * 8 + 4], 4);
        // Each 16-bit half is 0xFC00: the top bit marks it opaque, the next five are full red, and
        // green and blue are 0. With both colours equal the block shows plain red whatever its
        // modulation bits say.
        EXPECT_EQ(colour, 0xFC00FC00u | 0x80008000u);
    }
}

TEST_F(ProceduralKitTest, ImageInputsAreAskedForAndSampled)
{
    const std::vector<uint8_t> package =
        Package({{3, kInputImage, {}, "picture"}}, {PackageOutput{1, 1, 1, kGenImage, {1, 1, 1, 1}, {}, 1, 0, 3, 0, 0}});
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()), kOK);
    const std::vector<uint32_t> linked = LinkOutputs({1});
    const uint8_t rgb[2 * 2 * 3] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    int requests = 0;
    // Plays the host that supplies the image. The pixels stay the test's own; the request only
    // borrows the pointer until the computation is over.
    seen.textureInput = [&](Handle*, uint32_t index, TextureRecord* request) {
        ++requests;
        EXPECT_EQ(index, 0u);
        // The size asked for is that of the output, 2 x 2 from the exponent 1, so each output
        // pixel meets one picture pixel.
        EXPECT_EQ(request->requestedWidth, 2u);
        request->pixels = const_cast<uint8_t*>(rgb);
        request->width = 2;
        request->height = 2;
        request->pixelFormat = kPixelRGB;
    };
    ASSERT_EQ(substanceHandleStart(handle, 0), kOK);
    EXPECT_EQ(requests, 1);
    // The white colour leaves the picture as it is, and the alpha that RGB lacks is filled in as
    // 255.
    EXPECT_EQ(seen.pixels[linked[0]],
              (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255}));
    // An unanswered request samples nothing: the colour alone.
    seen.textureInput = [](Handle*, uint32_t, TextureRecord*) {};
    ASSERT_EQ(substanceHandleStart(handle, 0), kOK);
    EXPECT_EQ(seen.pixels[linked[0]][0], 255);
}

TEST_F(ProceduralKitTest, BudgetsAboveTheLimitAreRefusedAndSmallOnesAskForMore)
{
    const std::vector<uint8_t> package = GradientPackage();
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()), kOK);
    // One 8 x 8 RGBA output with a single level needs 8 * 8 * 4 = 256 bytes.
    LinkOutputs({2});
    uint8_t record[kBudgetRecordBytes] = {};
    // The amount starts at byte 72, little-endian, so 0x80 in its fifth byte is 128 * 4 GiB.
    record[72 + 4] = 0x80; // 512 GiB
    EXPECT_EQ(substanceHandleSetMemoryBudget(handle, 0, record), kErrBadBudget);
    std::memset(record, 0, sizeof(record));
    record[72] = 100; // 100 bytes: below the 256 an 8 x 8 output needs
    ASSERT_EQ(substanceHandleSetMemoryBudget(handle, 0, record), kOK);
    // Setting a budget only stores it; each change here is followed by an apply before the next
    // start.
    ASSERT_EQ(substanceHandleApplyMemoryBudget(handle, 0), kOK);
    // The callback is asked once for more and grants nothing, so the start fails before it
    // allocates any pixels.
    EXPECT_EQ(substanceHandleStart(handle, 0), kErrBadBudget);
    EXPECT_EQ(seen.budgetRequests, 1);
    EXPECT_EQ(seen.allocations, 0);
    // A zero amount means no limit, so the same handle now computes its output, with one
    // allocation for the pixels.
    record[72] = 0;
    substanceHandleSetMemoryBudget(handle, 0, record);
    substanceHandleApplyMemoryBudget(handle, 0);
    EXPECT_EQ(substanceHandleStart(handle, 0), kOK);
    EXPECT_EQ(seen.allocations, 1);
}
