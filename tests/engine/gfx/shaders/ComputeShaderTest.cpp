// The compute shader asset: the variant chosen for a device, the kernel state prepared from it
// (binding tables, constant-buffer layout and staging block, the device calls and their
// release), the refusal of data past the 16-entry tables, and the stored layout.
#include "engine/gfx/shaders/ComputeShader.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxComputeTypes.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/shaders/ComputeKernelDescription.h"
#include "engine/gfx/shaders/ComputeKernelState.h"
#include "engine/serialize/CopySerializedData.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/device/GfxTestDevices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Nuvra::ComputeShader;
using Nuvra::ComputeShaderCB;
using Nuvra::ComputeShaderKernel;
using Nuvra::ComputeShaderResource;
using Nuvra::ComputeShaderVariant;

namespace
{
// A device that makes fake compute programs and constant buffers and records the calls; on a GL
// renderer its resolve step adds the uniform blocks its programs are given (by kernel).
class ComputeRecordingDevice : public ConfigurableGfxDevice
{
public:
    // The fake program keeps nothing but the code size. It is allocated here and has to come back
    // through DestroyComputeProgram, which deletes it and clears the caller's pointer.
    ComputeProgram* CreateComputeProgram(const uint8_t*, size_t size) override
    {
        ++programsMade;
        return new ComputeProgram{uint32_t(size)};
    }
    void DestroyComputeProgram(ComputeProgram*& program) override
    {
        // Null is accepted but not counted, so the counter holds real releases only and can be
        // compared with programsMade.
        if (program != nullptr)
            ++programsDestroyed;
        delete program;
        program = nullptr;
    }
    // Replaces the kernel's constant buffers with the next list of block names and adds each name
    // not yet known to the shared list. With {U_A, U_B} and then {U_B, U_C}, the second call adds
    // only U_C to the shared list, but gives its kernel U_B at bind point 0 and U_C at 1.
    void ResolveComputeProgramResources(ComputeProgram*, ComputeKernelDescription& kernel,
                                        ComputeConstantBufferList& shared, ComputeValueList&, bool) override
    {
        // Without lists the description stays as it was stored. The return also keeps the
        // remainder below from dividing by zero.
        if (blocksPerKernel.empty())
            return;
        kernel.constantBuffers.clear();
        // The call does not say which kernel it is for, so the lists are handed out in the order
        // of the calls and start again after the last.
        for (const std::string& name : blocksPerKernel[resolved % blocksPerKernel.size()])
        {
            const int32_t id = ShaderPropertyName::NameToID(name.c_str());
            bool known = false;
            for (const ComputeShaderConstantBuffer& entry : shared.entries)
                known = known || entry.nameID == id;
            // Every block is given 16 bytes, so the expected staging size is 16 times the number
            // of different names.
            if (!known)
                shared.entries.push_back({id, 16, {}});
            // The size is read before the push, so the first block gets bind point 0 and each
            // later one the next number.
            kernel.constantBuffers.push_back({id, -1, int32_t(kernel.constantBuffers.size())});
        }
        ++resolved;
    }
    void CreateComputeConstantBuffers(int count, const uint32_t* sizes, ComputeConstantBuffer** out) override
    {
        // The sizes are those of the latest call only, while buffersMade adds up over all calls.
        bufferSizes.assign(sizes, sizes + count);
        // The handles are addresses of array elements: distinct and not null, but never to be read
        // through. The array limits one call to 16 buffers.
        for (int i = 0; i < count; ++i)
            out[i] = reinterpret_cast<ComputeConstantBuffer*>(&fakeBuffers[i]);
        buffersMade += count;
    }
    void DestroyComputeConstantBuffers(int count, ComputeConstantBuffer** buffers) override
    {
        for (int i = 0; i < count; ++i)
        {
            // Entries already cleared are not counted, so releasing the same array twice adds
            // nothing the second time.
            if (buffers[i] != nullptr)
                ++buffersDestroyed;
            buffers[i] = nullptr;
        }
    }

    // Names of the uniform blocks, one list per kernel. While it is empty the resolve step does
    // nothing.
    std::vector<std::vector<std::string>> blocksPerKernel;
    // Number of resolve calls that used a list; it selects the list for the next one.
    size_t resolved = 0;
    int programsMade = 0;
    int programsDestroyed = 0;
    int buffersMade = 0;
    int buffersDestroyed = 0;
    std::vector<uint32_t> bufferSizes;
    int fakeBuffers[16] = {};
};

int32_t Name(const char* text)
{
    return ShaderPropertyName::NameToID(text);
}

// Sets only the name and the bind point. The other members keep their defaults, which the tests of
// dimensions and of the stored layout rely on.
ComputeShaderResource Resource(const char* name, int32_t bindPoint)
{
    ComputeShaderResource resource;
    resource.name = Name(name);
    resource.bindPoint = bindPoint;
    return resource;
}

ComputeShaderCB Buffer(const char* name, int32_t size)
{
    ComputeShaderCB buffer;
    buffer.name = Name(name);
    buffer.byteSize = size;
    return buffer;
}

ComputeShaderVariant Variant(int32_t renderer, int32_t level)
{
    ComputeShaderVariant variant;
    variant.targetRenderer = renderer;
    variant.targetLevel = level;
    return variant;
}

// The tests work on the global device and capabilities, so each one makes its own device and
// TearDown removes it.
class ComputeShaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The class registry lasts for the whole process, so it is filled only if no earlier test
        // has done so. The callbacks have to be registered before the registry is initialized from
        // them.
        if (FindClassByID(ComputeShader::kClassID) == nullptr)
        {
            RegisterCoreClassCallbacks();
            RegisterGfxClassCallbacks();
            InitializeClassRegistry();
        }
    }
    void TearDown() override
    {
        DestroyGfxDevice();
        // Back to the defaults, so that the glLevel set by MakeDevice does not reach the next
        // test.
        GetGraphicsCaps() = GraphicsCaps();
    }

    // Installs a new device with all counters at zero. The reference is valid until the next
    // MakeDevice call or TearDown, as both destroy the current device.
    ComputeRecordingDevice& MakeDevice(int32_t renderer, int32_t glLevel)
    {
        DestroyGfxDevice();
        // The device is given back by DestroyGfxDevice and not by this fixture, so it is built in
        // memory of the engine's allocator under the device label instead of with plain new.
        void* memory =
            AllocateMemory(sizeof(ComputeRecordingDevice), alignof(ComputeRecordingDevice), kMemGfxDevice);
        auto* device = new (memory) ComputeRecordingDevice();
        device->SetRendererForTest(renderer);
        EXPECT_TRUE(SetGfxDevice(device));
        GetGraphicsCaps().glLevel = glLevel;
        return *device;
    }

    // The caller owns the object and ends it with DestroySingleObject.
    static ComputeShader* Produce()
    {
        return static_cast<ComputeShader*>(
            Nuvra::Object::Produce(ComputeShader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
};
} // namespace

// A request for (21, 0) is answered from the device: on an (11, 2) device without a matching
// renderer it appends (11, 2). The choice is then the exact level, or else the highest one below
// it: with level 4 and stored levels 1, 3 and 2, level 3 wins at index 1. A request that names
// (11, 2) itself does not settle for (11, 1) and gets an empty variant.
TEST_F(ComputeShaderTest, GetVariantChoosesTheDevicesVariantOrAppendsAnEmptyOne)
{
    struct Case
    {
        const char* name;
        int32_t deviceRenderer;
        int32_t deviceLevel;
        // Renderer and level of the stored variants. Their order matters, as the first of two
        // equal candidates is taken.
        std::vector<std::pair<int32_t, int32_t>> variants;
        int32_t requestRenderer;
        int32_t requestLevel;
        // Index of the chosen variant; -1: an empty (renderer, level) variant was appended.
        int chosen;
        std::pair<int32_t, int32_t> appended;
    };
    const Case cases[] = {
        {"ES 3 at level 2: (11, 3) is above the level", 11, 2, {{11, 1}, {11, 3}}, 21, 0, 0, {}},
        {"two equal candidates: the first", 11, 2, {{11, 1}, {11, 1}}, 21, 0, 0, {}},
        {"exact level wins over a lower one", 11, 2, {{11, 1}, {11, 2}}, 21, 0, 1, {}},
        {"highest lower level of the family", 11, 4, {{11, 1}, {11, 3}, {11, 2}}, 21, 0, 1, {}},
        {"desktop family skips ES levels", 17, 8, {{17, 2}, {17, 6}, {17, 9}}, 21, 0, 1, {}},
        {"no variant of the renderer", 11, 2, {{8, 1}}, 21, 0, -1, {11, 2}},
        {"explicit request: no fallback", 11, 2, {{11, 1}}, 11, 2, -1, {11, 2}},
        {"Metal: the level is not looked at", 16, 0, {{16, 5}, {16, 0}}, 21, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeDevice(c.deviceRenderer, c.deviceLevel);
        ComputeShader* shader = Produce();
        for (const auto& [renderer, level] : c.variants)
            shader->GetVariants().push_back(Variant(renderer, level));
        // The address is kept because two rows can hold equal variants, and only the address tells
        // the first from the second. An append may move the list, so it is compared with the list
        // as it stands after the call.
        ComputeShaderVariant* chosen = &shader->GetVariant(c.requestRenderer, c.requestLevel);
        if (c.chosen >= 0)
        {
            EXPECT_EQ(chosen, &shader->GetVariants()[size_t(c.chosen)]);
            // A hit must not add anything to the stored variants.
            EXPECT_EQ(shader->GetVariants().size(), c.variants.size());
        }
        else
        {
            ASSERT_EQ(shader->GetVariants().size(), c.variants.size() + 1);
            EXPECT_EQ(chosen, &shader->GetVariants().back());
            EXPECT_EQ(chosen->targetRenderer, c.appended.first);
            EXPECT_EQ(chosen->targetLevel, c.appended.second);
            EXPECT_TRUE(chosen->kernels.empty());
        }
        DestroySingleObject(shader);
    }
}

// The variant's constant buffers give the table index and each kernel's own resources give the
// bind point stored there. Two kernels can therefore use one buffer at different bind points.
TEST_F(ComputeShaderTest, PreparationLaysOutConstantBuffersAndFillsEachKernelsTables)
{
    ComputeRecordingDevice& device = MakeDevice(16, 0);
    ComputeShader* shader = Produce();
    ComputeShaderVariant variant = Variant(16, 0);
    variant.constantBuffers = {Buffer("CB_A", 16), Buffer("CB_B", 64), Buffer("CB_C", 32)};
    ComputeShaderKernel first;
    // The order differs from the variant's on purpose: CB_B comes first here but has index 1
    // there, so its bind point 3 belongs at table index 1. CB_Unknown has no index to go to.
    first.cbs = {Resource("CB_B", 3), Resource("CB_Unknown", 9), Resource("CB_A", 1)};
    first.textures = {Resource("_Input", 5)};
    first.builtinSamplers = {{4, 3}};
    first.inBuffers = {Resource("_Data", 2)};
    first.inBuffers[0].counter = {6, 8};
    first.outBuffers = {Resource("_Result", 7)};
    first.code = {'a', 'b', 0};
    ComputeShaderKernel second;
    second.cbs = {Resource("CB_B", 0)};
    variant.kernels = {first, second};
    shader->GetVariants().push_back(variant);

    shader->OnAfterLoad(0);
    ASSERT_EQ(shader->GetKernelCount(), 2);
    EXPECT_EQ(device.programsMade, 2);
    // Each offset is the sum of the sizes before it: 0, then 16, then 16 + 64 = 80. With the last
    // 32 bytes the staging block takes 112.
    EXPECT_EQ(shader->GetConstantBufferOffset(0), 0);
    EXPECT_EQ(shader->GetConstantBufferOffset(1), 16);
    EXPECT_EQ(shader->GetConstantBufferOffset(2), 80);
    EXPECT_EQ(shader->GetConstantBufferSize(2), 32);
    ASSERT_EQ(shader->GetStagingSize(), 112);
    // The staging block starts as zeros. The assertion ends the test at the first other byte
    // instead of reporting up to 112 of them.
    for (int32_t i = 0; i < shader->GetStagingSize(); ++i)
        ASSERT_EQ(shader->GetStagingMemory()[i], 0);
    EXPECT_EQ(device.bufferSizes, (std::vector<uint32_t>{16, 64, 32}));
    EXPECT_NE(shader->GetDeviceConstantBuffer(2), nullptr);

    const ComputeKernelState& a = shader->GetKernelState(0);
    // Each kernel keeps its own bind point for a shared buffer; an unknown name sets nothing.
    EXPECT_EQ(a.constantBufferBindPoints[0], 1);
    EXPECT_EQ(a.constantBufferBindPoints[1], 3);
    // CB_C is not used by this kernel, and index 3 is past the three buffers. Both are marked -1,
    // because 0 is a real bind point, as the second kernel shows.
    EXPECT_EQ(a.constantBufferBindPoints[2], -1);
    EXPECT_EQ(a.constantBufferBindPoints[3], -1);
    EXPECT_EQ(shader->GetKernelState(1).constantBufferBindPoints[1], 0);
    EXPECT_EQ(shader->GetKernelState(1).constantBufferBindPoints[0], -1);
    EXPECT_EQ(a.textureBindPoints[0], 5);
    EXPECT_EQ(a.textureDimensions[0], 2);
    // The pair (4, 3) is packed into one number with the first value in the upper 16 bits, which
    // gives 0x40003.
    EXPECT_EQ(a.builtinSamplers[0], (4u << 16) | 3u);
    EXPECT_EQ(a.inputBufferBindPoints[0], 2);
    EXPECT_EQ(a.inputBufferCounters[0].bindpoint, 6);
    EXPECT_EQ(a.inputBufferCounters[0].offset, 8);
    EXPECT_EQ(a.outputBindPoints[0], 7);
    EXPECT_EQ(a.outputTextureDimensions[0], 2);
    EXPECT_NE(a.program, nullptr);

    // Loading again gives back every program and buffer of the first preparation first.
    shader->OnAfterLoad(0);
    // The two programs and three buffers of the first load are gone, and two new programs bring
    // the total made to four.
    EXPECT_EQ(device.programsDestroyed, 2);
    EXPECT_EQ(device.buffersDestroyed, 3);
    EXPECT_EQ(device.programsMade, 4);
    // Clean-up releases the device objects; the records stay until destruction.
    shader->CleanupBeforeDestroy();
    EXPECT_EQ(device.programsDestroyed, 4);
    EXPECT_EQ(device.buffersDestroyed, 6);
    EXPECT_EQ(shader->GetKernelCount(), 2);
    DestroySingleObject(shader);
}

// On this renderer the blocks found in the programs replace the stored constant buffers, in the
// order in which they are first met.
TEST_F(ComputeShaderTest, OnAGLRendererTheConstantBuffersAreTheUnionOfThePrograms)
{
    ComputeRecordingDevice& device = MakeDevice(11, 4);
    device.blocksPerKernel = {{"U_A", "U_B"}, {"U_B", "U_C"}};
    ComputeShader* shader = Produce();
    ComputeShaderVariant variant = Variant(11, 4);
    variant.constantBuffers = {Buffer("Stored", 48)};
    variant.kernels.resize(2);
    shader->GetVariants().push_back(variant);
    shader->OnAfterLoad(0);

    // The preparation rewrites the variant itself, so the result is read from the shader and not
    // from the local copy.
    const ComputeShaderVariant& prepared = shader->GetVariants()[0];
    ASSERT_EQ(prepared.constantBuffers.size(), 3u);
    EXPECT_EQ(prepared.constantBuffers[0].name, Name("U_A"));
    EXPECT_EQ(prepared.constantBuffers[1].name, Name("U_B"));
    EXPECT_EQ(prepared.constantBuffers[2].name, Name("U_C"));
    // Three blocks of 16 bytes. The stored buffer also had 48, so it is the names above that show
    // it was replaced.
    EXPECT_EQ(shader->GetStagingSize(), 48);
    // The table index comes from the union and the bind point from the kernel's own list: U_B has
    // index 1 but is first in the second kernel, so it gets 0.
    EXPECT_EQ(shader->GetKernelState(1).constantBufferBindPoints[1], 0);
    EXPECT_EQ(shader->GetKernelState(1).constantBufferBindPoints[2], 1);
    EXPECT_EQ(shader->GetKernelState(1).constantBufferBindPoints[0], -1);
    DestroySingleObject(shader);
}

// A refused variant must leave nothing half prepared: no kernels, no staging block and no device
// objects that are still alive.
TEST_F(ComputeShaderTest, DataPastTheTablesIsRefusedWithAnErrorAndNoKernels)
{
    struct Case
    {
        const char* name;
        // Changes one thing in a variant with two empty kernels, so the functions may use kernels
        // 0 and 1.
        void (*damage)(ComputeShaderVariant&);
        const char* message;
    };
    // 17 is one more than the tables hold. The negative size follows a buffer of 16, so the sum is
    // 0 and a check of the total alone would not notice it. The last size is positive, so a check
    // of the sign would let it pass.
    const Case cases[] = {
        {"17 constant buffers",
         [](ComputeShaderVariant& v) { v.constantBuffers.assign(17, Buffer("Many", 16)); },
         "ComputeShader: variant exceeds its binding tables"},
        {"17 textures in one kernel",
         [](ComputeShaderVariant& v) { v.kernels[1].textures.assign(17, Resource("_T", 0)); },
         "ComputeShader: variant exceeds its binding tables"},
        {"17 output buffers in one kernel",
         [](ComputeShaderVariant& v) { v.kernels[0].outBuffers.assign(17, Resource("_O", 0)); },
         "ComputeShader: variant exceeds its binding tables"},
        {"a negative size",
         [](ComputeShaderVariant& v) { v.constantBuffers = {Buffer("A", 16), Buffer("B", -16)}; },
         "ComputeShader: constant buffer size out of range"},
        {"a size past any device's buffers",
         [](ComputeShaderVariant& v) { v.constantBuffers = {Buffer("A", 0x7FFFFFF0)}; },
         "ComputeShader: constant buffer size out of range"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ComputeRecordingDevice& device = MakeDevice(16, 0);
        ComputeShader* shader = Produce();
        ComputeShaderVariant variant = Variant(16, 0);
        variant.kernels.resize(2);
        c.damage(variant);
        shader->GetVariants().push_back(variant);
        {
            // Captures only the messages of the load. There must be exactly one, even where the
            // bad kernel comes after a good one.
            ConsoleCapture console;
            shader->OnAfterLoad(0);
            ASSERT_EQ(console.scriptLogs.size(), 1u);
            EXPECT_EQ(console.scriptLogs[0].message, c.message);
        }
        EXPECT_EQ(shader->GetKernelCount(), 0);
        EXPECT_EQ(shader->GetStagingSize(), 0);
        EXPECT_EQ(device.buffersMade, 0);
        // Holds whether the refusal comes before any program is made or after some were: whatever
        // was made has to be released.
        EXPECT_EQ(device.programsDestroyed, device.programsMade);
        DestroySingleObject(shader);
    }
}

// Writes a shader that was never prepared and reads it into a second object, so no device is
// needed.
TEST_F(ComputeShaderTest, StoredLayoutRoundTripsWithNamesAsTextAndAlignedBytes)
{
    ComputeShader* stored = Produce();
    ComputeShaderVariant variant = Variant(11, 3);
    ComputeShaderKernel kernel;
    kernel.name = -1;
    kernel.textures = {Resource("_Input", 5)};
    // Five bytes, not a multiple of four, so what follows is read correctly only if writing and
    // reading pad the code alike.
    kernel.code = {'m', 'a', 'i', 'n', 0};
    variant.kernels = {kernel};
    variant.constantBuffers = {Buffer("CB", 32)};
    variant.constantBuffers[0].params.push_back({Name("_Scale"), 0, 16, 1, 1, 4});
    variant.resourcesResolved = true;
    stored->GetVariants().push_back(variant);

    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*stored, bytes, 0));
    EXPECT_EQ(bytes.size() % 4, 0u);
    const std::string text(bytes.begin(), bytes.end());
    // Looking for the spelling in the raw bytes shows that names are stored as text and not as
    // numeric IDs.
    EXPECT_NE(text.find("<noninit>"), std::string::npos);
    EXPECT_NE(text.find("_Input"), std::string::npos);
    // The resolved flag is the last byte before the variant's padding.
    EXPECT_EQ(bytes[bytes.size() - 4], 1);
    // One flag byte and three bytes of padding make up the last four, so the flag is at size - 4
    // and zeros follow it.
    EXPECT_EQ(bytes[bytes.size() - 3], 0);

    ComputeShader* loaded = Produce();
    ASSERT_TRUE(ReadObjectFromBuffer(*loaded, bytes, 0));
    ASSERT_EQ(loaded->GetVariants().size(), 1u);
    const ComputeShaderVariant& back = loaded->GetVariants()[0];
    EXPECT_EQ(back.targetRenderer, 11);
    EXPECT_EQ(back.targetLevel, 3);
    EXPECT_TRUE(back.resourcesResolved);
    ASSERT_EQ(back.kernels.size(), 1u);
    EXPECT_EQ(back.kernels[0].code, kernel.code);
    EXPECT_EQ(back.kernels[0].textures[0].name, Name("_Input"));
    EXPECT_EQ(back.kernels[0].textures[0].bindPoint, 5);
    // Resource left this name unset. It was stored as the text <noninit>, so after reading it
    // holds the ID of that text.
    EXPECT_EQ(back.kernels[0].textures[0].generatedName, Name("<noninit>"));
    ASSERT_EQ(back.constantBuffers.size(), 1u);
    EXPECT_EQ(back.constantBuffers[0].byteSize, 32);
    // The last value given to the parameter above; it shows that the list nested in the constant
    // buffer was stored too.
    EXPECT_EQ(back.constantBuffers[0].params[0].colCount, 4);
    DestroySingleObject(loaded);
    DestroySingleObject(stored);
}
