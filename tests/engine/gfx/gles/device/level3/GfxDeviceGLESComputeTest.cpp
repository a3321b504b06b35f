/*
 * Runs small compute programs on a level-3 device and checks both what they write and which GL
 * state and barriers the device leaves behind. The usual path is to build a program, resolve its
 * resources, bind a storage buffer, dispatch and read the buffer back. The fixture collects the
 * programs and buffers it makes, frees them after each test and then drops the device, so no test
 * inherits counters or pending barriers. Tests about barriers set the pending bits in the device
 * state by hand and put a recorder in front of glMemoryBarrier.
 */
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxComputeTypes.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/ComputeBufferGLES.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/shaders/ComputeKernelDescription.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/TextureIDMap.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace gles_device_test;

namespace
{
// The device at level 3 (OpenGL ES 3.1), made when none exists.
GfxDeviceGLES& ComputeDevice()
{
    // Since each test ends by dropping the device, this normally creates a new one for each test.
    if (!IsGfxDeviceCreated())
    {
        InstallHost(4);
        SetGfxDevice(CreateGLESGfxDevice(3));
    }
    return static_cast<GfxDeviceGLES&>(GetGfxDevice());
}

// Every glMemoryBarrier the device sends while a recorder lives (then passed on).
std::vector<GLbitfield> g_Barriers;
// The driver's function that the replacement forwards to. It is a global because a GL entry point
// has no parameter through which a recorder could be passed.
void* g_RealMemoryBarrier = nullptr;
// Forwards after recording, so the GPU work stays synchronized and the data read back is still
// valid.
void GL_APIENTRY RecordMemoryBarrier(GLbitfield bits)
{
    g_Barriers.push_back(bits);
    reinterpret_cast<void(GL_APIENTRY*)(GLbitfield)>(g_RealMemoryBarrier)(bits);
}

// Swaps the dispatch slot of glMemoryBarrier for as long as it lives. Only one may exist at a
// time: a second one would save the replacement as the real function, which would then call itself
// without end. It must also be gone before the device is dropped, because its destructor writes
// into the device's slots.
struct BarrierRecorder
{
    explicit BarrierRecorder(GfxDeviceGLES& device) : slots(device.GetDispatch().slots)
    {
        // Emptied here and not in the destructor, so the counts cover just this recorder's
        // lifetime.
        g_Barriers.clear();
        // The real function is saved before the slot is overwritten, otherwise it could not be
        // called or put back.
        g_RealMemoryBarrier = slots[kGL_MemoryBarrier];
        slots[kGL_MemoryBarrier] = reinterpret_cast<void*>(&RecordMemoryBarrier);
    }
    ~BarrierRecorder() { slots[kGL_MemoryBarrier] = g_RealMemoryBarrier; }
    void** slots;
};

// One group covers 64 elements. The values start at 1, so an element that was never written and is
// still 0 stands out.
const char* const kFillShader = "#version 310 es\n"
                                "layout(local_size_x = 64) in;\n"
                                "layout(std430, binding = 0) buffer Data { uint values[]; };\n"
                                "void main() { uint i = gl_GlobalInvocationID.x; values[i] = i * 3u + 1u; }\n";

// Every component has its own weight, so a missing or swapped component changes the result.
const char* const kScaleShader = "#version 310 es\n"
                                 "layout(local_size_x = 16) in;\n"
                                 "layout(std430, binding = 0) buffer Data { float values[]; };\n"
                                 "uniform vec4 scale;\n"
                                 "void main() {\n"
                                 "  uint i = gl_GlobalInvocationID.x;\n"
                                 "  values[i] = scale.x + scale.y * float(i) + scale.z * 10.0 + scale.w * 100.0;\n"
                                 "}\n";

// Each invocation takes one slot, so one group raises the counter by 64. The texture read is there
// to give the program a texture and a sampler that can be found in it.
const char* const kCountShader = "#version 310 es\n"
                                 "layout(local_size_x = 64) in;\n"
                                 "layout(std430, binding = 0) buffer Items { uint items[]; };\n"
                                 "layout(binding = 0, offset = 0) uniform atomic_uint Items_counter;\n"
                                 "uniform highp sampler2D tex;\n"
                                 "void main() {\n"
                                 "  uint slot = atomicCounterIncrement(Items_counter);\n"
                                 "  items[slot] = uint(texelFetch(tex, ivec2(0, 0), 0).x) + 7u;\n"
                                 "}\n";

// One group of 4 writes the four components of k to four elements, which makes the whole constant
// buffer visible in the output.
const char* const kBlockShader = "#version 310 es\n"
                                 "layout(local_size_x = 4) in;\n"
                                 "layout(std430, binding = 0) buffer Data { float values[]; };\n"
                                 "layout(std140) uniform Params { vec4 k; };\n"
                                 "void main() { uint i = gl_GlobalInvocationID.x; values[i] = k[i]; }\n";

class GfxDeviceGLESCompute : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &ComputeDevice();
        ASSERT_TRUE(GetGraphicsCaps().supportsComputeShaders);
    }
    void TearDown() override
    {
        // Programs and buffers belong to the device, so they are freed while it still exists.
        for (ComputeProgram*& program : programs)
            device->DestroyComputeProgram(program);
        for (ComputeBufferID id : buffers)
            device->DestroyComputeBuffer(id);
        device->ClearRandomWriteTargets();
        // The device's append counters outlive the buffers that used them: the next test gets a
        // device whose counters start at 0.
        DropDevice();
    }

    // A program that compiled but did not link is returned too and is freed with the others; only
    // null is left out of the list.
    ComputeProgram* Program(const char* source)
    {
        ComputeProgram* program =
            device->CreateComputeProgram(reinterpret_cast<const uint8_t*>(source), std::strlen(source));
        if (program != nullptr)
            programs.push_back(program);
        return program;
    }
    // Creates the buffer with flags 0. A test that needs other flags has to create its buffer
    // itself and add it to the list.
    ComputeBufferID Buffer(size_t count, size_t stride)
    {
        const ComputeBufferID id = device->CreateComputeBufferID();
        device->CreateComputeBuffer(id, count, stride, 0);
        buffers.push_back(id);
        return id;
    }
    // Binds the buffer as the dispatch's storage buffer 0, written by the dispatch.
    void WriteTarget(ComputeBufferID id, int counterSlot = -1)
    {
        const TextureID noTexture = 0;
        const uint32_t binding = 0;
        // The tables point at locals and parameters of this method, so they are valid only until
        // SetComputeResources returns.
        ComputeResourceTables tables;
        tables.randomWriteCount = 1;
        tables.randomWriteTextures = &noTexture;
        tables.randomWriteBuffers = &id;
        tables.randomWriteBindings = &binding;
        // -1 stands for a buffer without an append counter.
        tables.randomWriteCounterSlots = &counterSlot;
        device->SetComputeResources(tables);
    }
    std::vector<float> ReadFloats(ComputeBufferID id, size_t count)
    {
        // Filled with -1 first, a value no test here expects, so elements that are not read back
        // are noticed.
        std::vector<float> values(count, -1.0f);
        device->GetComputeBufferData(id, values.data(), count * 4);
        return values;
    }

    GfxDeviceGLES* device = nullptr;
    std::vector<ComputeProgram*> programs;
    std::vector<ComputeBufferID> buffers;
};

TEST_F(GfxDeviceGLESCompute, ADispatchFillsABufferThatIsReadBackAfterExactlyOneBufferUpdateBarrier)
{
    ComputeProgram* program = Program(kFillShader);
    ASSERT_NE(program, nullptr);
    ComputeKernelDescription kernel;
    ComputeConstantBufferList constants;
    ComputeValueList values;
    // With false as the last argument the lists are built from the program; with true, lists that
    // already exist are adjusted to it.
    device->ResolveComputeProgramResources(program, kernel, constants, values, false);
    ASSERT_EQ(kernel.buffers.size(), 1u);
    EXPECT_EQ(kernel.buffers[0].nameID, ShaderPropertyName::NameToID("Data"));
    EXPECT_EQ(kernel.buffers[0].binding, 0);
    // The shader has no atomic counter that goes with this buffer.
    EXPECT_EQ(kernel.buffers[0].counterSlot, -1);

    const ComputeBufferID id = Buffer(64, 4);
    WriteTarget(id);
    device->DispatchComputeProgram(program, 1, 1, 1);

    // Created after the dispatch, so that only the barriers of the read-back are counted.
    BarrierRecorder recorder(*device);
    std::vector<uint32_t> out(64, 0);
    device->GetComputeBufferData(id, out.data(), out.size() * 4);
    ASSERT_EQ(g_Barriers.size(), 1u);
    // Equality, not a bit test: the read-back may wait for buffer updates and for nothing else
    // that is pending.
    EXPECT_EQ(g_Barriers[0], static_cast<GLbitfield>(GL_BUFFER_UPDATE_BARRIER_BIT));
    for (uint32_t i = 0; i < 64; ++i)
        ASSERT_EQ(out[i], i * 3 + 1) << i;
}

TEST_F(GfxDeviceGLESCompute, UniformDataOfTheWrongSizeIsTruncatedOrRefused)
{
    ComputeProgram* program = Program(kScaleShader);
    ASSERT_NE(program, nullptr);
    ComputeKernelDescription kernel;
    ComputeConstantBufferList constants;
    ComputeValueList values;
    device->ResolveComputeProgramResources(program, kernel, constants, values, false);
    const ComputeValueParameter* scale = nullptr;
    // Keeps the matching entry and otherwise leaves the pointer as it was, so it stays null when
    // the name is missing.
    for (const ComputeValueParameter& value : values.entries)
        scale = value.nameID == ShaderPropertyName::NameToID("scale") ? &value : scale;
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->baseType, 0);
    // A vec4 is described as one row of four columns, and a uniform that is no array has size 1.
    EXPECT_EQ(scale->columns, 4);
    EXPECT_EQ(scale->rows, 1);
    EXPECT_EQ(scale->arraySize, 1);

    const ComputeBufferID id = Buffer(16, 4);
    // 20 bytes for a uniform of 16. The 99 is the excess and must not appear in any result.
    const float five[5] = {1.0f, 2.0f, 3.0f, 4.0f, 99.0f};
    {
        ConsoleCapture console;
        device->SetComputeUniform(program, *scale, sizeof(five), five);
        EXPECT_TRUE(console.Contains("ComputeShader: Trying to set uniform with 5 elements whereas only 4 were "
                                     "expected. The excess data is being discarded."))
            << console.Text();
    }
    WriteTarget(id);
    device->DispatchComputeProgram(program, 1, 1, 1);
    std::vector<float> first = ReadFloats(id, 16);
    // The sum is 431 for i = 0 and 461 for i = 15.
    for (int i = 0; i < 16; ++i)
        ASSERT_FLOAT_EQ(first[i], 1.0f + 2.0f * static_cast<float>(i) + 30.0f + 400.0f) << i;

    // 12 bytes are too few. Had they been applied even in part, the second result would differ
    // from the first.
    const float three[3] = {100.0f, 100.0f, 100.0f};
    {
        ConsoleCapture console;
        device->SetComputeUniform(program, *scale, sizeof(three), three);
        EXPECT_TRUE(console.Contains("ComputeShader: Trying to set uniform with 3 elements whereas 4 were expected. "
                                     "Could not set uniform."))
            << console.Text();
    }
    WriteTarget(id);
    device->DispatchComputeProgram(program, 1, 1, 1);
    EXPECT_EQ(ReadFloats(id, 16), first) << "the uniform keeps its value";
}

// The cases set the pending bits directly, then check how the dispatch splits them: bits inside
// its mask go out in one barrier, the others stay pending for a later command that needs them.
TEST_F(GfxDeviceGLESCompute, DispatchesSendOnlyThePendingBitsOfTheDispatchMask)
{
    ComputeProgram* program = Program(kFillShader);
    ASSERT_NE(program, nullptr);
    const ComputeBufferID id = Buffer(64, 4);
    DeviceStateGLES& state = device->GetState();

    struct Case
    {
        const char* name;
        GLbitfield pending;
        size_t barrierCalls;
        GLbitfield sent;
    };
    // The first case has nothing in the mask, so no barrier at all may be sent. The second mixes
    // one bit inside the mask with one outside it.
    const Case cases[] = {
        {"texture update only", GL_TEXTURE_UPDATE_BARRIER_BIT, 0, 0},
        {"storage and texture update", GL_SHADER_STORAGE_BARRIER_BIT | GL_TEXTURE_UPDATE_BARRIER_BIT, 1,
         GL_SHADER_STORAGE_BARRIER_BIT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteTarget(id);
        // Set after the buffer is bound, so that whatever binding does to the pending bits is
        // overwritten.
        state.pendingBarriers = c.pending;
        const uint64_t serial = state.serialCounter;
        BarrierRecorder recorder(*device);
        device->DispatchComputeProgram(program, 1, 1, 1);
        // Must hold before the first entry is read below.
        ASSERT_EQ(g_Barriers.size(), c.barrierCalls);
        if (c.barrierCalls != 0)
        {
            EXPECT_EQ(g_Barriers[0], c.sent);
            // The barrier is stamped with the current serial and the counter then moves on: with a
            // counter of 7, the stamp is 7 and the counter becomes 8. Later writes therefore get a
            // higher number than the barrier.
            EXPECT_EQ(state.lastBarrierSerials[kBarrierShaderStorage], serial);
            EXPECT_EQ(state.serialCounter, serial + 1);
            EXPECT_EQ(state.barrierMask, kBarrierMaskDraw);
        }
        EXPECT_EQ(state.pendingBarriers & GL_TEXTURE_UPDATE_BARRIER_BIT,
                  static_cast<uint32_t>(GL_TEXTURE_UPDATE_BARRIER_BIT))
            << "bits outside the mask stay pending";
    }
    // The state was edited by hand, so it is put back before the fixture frees its objects.
    state.pendingBarriers = 0;
    state.barrierMask = kBarrierMaskDraw;
}

// The two failures end differently: a compile error gives null, while a link error gives a program
// object without a native program, which callers may still pass to the device.
TEST_F(GfxDeviceGLESCompute, ProgramsThatDoNotBuildAreReported)
{
    {
        ConsoleCapture console;
        EXPECT_EQ(Program("#version 310 es\nlayout(local_size_x = 1) in;\nvoid main() { nonsense; }\n"), nullptr);
        EXPECT_TRUE(console.Contains("Shader compilation failed")) << console.Text();
    }
    // A second capture, opened after the first one closed, so the compile message cannot be
    // mistaken for the link message.
    ConsoleCapture console;
    // Compiles, but a compute program needs a fixed local group size to link.
    ComputeProgram* program = Program("#version 310 es\nvoid main() {}\n");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->nativeProgram, kGLNoObject);
    EXPECT_TRUE(console.Contains("ERROR: Unable to link compute shader!")) << console.Text();
    // What a failed program is asked to do changes nothing.
    device->DispatchComputeProgram(program, 1, 1, 1);
    ComputeKernelDescription kernel;
    ComputeConstantBufferList constants;
    ComputeValueList values;
    device->ResolveComputeProgramResources(program, kernel, constants, values, false);
    // The lists started out empty and must not gain entries from a program without a native
    // program.
    EXPECT_TRUE(kernel.buffers.empty() && values.entries.empty());
}

TEST_F(GfxDeviceGLESCompute, RandomWriteTargetIndicesOutsideZeroToSevenAreRefused)
{
    const ComputeBufferID id = Buffer(4, 4);
    // The first index past the end, one below the start and one far outside.
    for (int index : {8, -1, 100})
    {
        ConsoleCapture console;
        device->SetRandomWriteTargetBuffer(index, id);
        device->SetRandomWriteTargetTexture(index, 11);
        EXPECT_TRUE(console.Contains("Random write target index out of bounds")) << index;
        // Both setters were called, so this shows that neither of them stored its target.
        EXPECT_FALSE(device->HasRandomWriteTargets()) << index;
    }
    device->SetRandomWriteTargetBuffer(7, id);
    EXPECT_TRUE(device->HasRandomWriteTargets());
    EXPECT_EQ(device->GetState().randomWriteHighest, 7);
    device->ClearRandomWriteTargets();
    EXPECT_FALSE(device->HasRandomWriteTargets());
    // Clearing also empties the entry itself, not only the flag that targets exist.
    EXPECT_EQ(device->GetState().randomWriteBuffers[7], 0);
}

TEST_F(GfxDeviceGLESCompute, BufferSizesAndDataTransfersStayInsideTheBuffer)
{
    // Element count x stride beyond 32 bits is refused.
    {
        ConsoleCapture console;
        const ComputeBufferID huge = device->CreateComputeBufferID();
        // 2^20 elements of 2^13 bytes make 2^33 bytes, 8 GB. Cut to 32 bits that product would be
        // 0, so the size has to be checked before it is narrowed.
        device->CreateComputeBuffer(huge, size_t{1} << 20, size_t{1} << 13, 0);
        EXPECT_TRUE(console.Contains("do not fit in 4 GB")) << console.Text();
        EXPECT_EQ(device->FindComputeBuffer(huge), nullptr);
    }

    const ComputeBufferID id = Buffer(16, 4);
    // 128 bytes for a buffer of 64. The added 0.5 keeps every value different from 0.
    std::vector<float> data(32);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<float>(i) + 0.5f;
    device->SetComputeBufferData(id, data.data(), data.size() * 4);
    // The marker shows which elements the read-back leaves alone.
    std::vector<float> out(32, -7.0f);
    device->GetComputeBufferData(id, out.data(), out.size() * 4);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], data[i]) << i;
    for (size_t i = 16; i < 32; ++i)
        EXPECT_EQ(out[i], -7.0f) << "beyond the buffer nothing is written: " << i;

    // Ids without a buffer (and id 0) do nothing.
    std::vector<float> untouched(4, -3.0f);
    // Neither id belongs to a buffer of this test.
    for (ComputeBufferID missing : {ComputeBufferID{0}, ComputeBufferID{987654}})
    {
        device->SetComputeBufferData(missing, data.data(), 16);
        device->GetComputeBufferData(missing, untouched.data(), 16);
        device->CopyComputeBufferCount(missing, id, 0);
    }
    EXPECT_EQ(untouched, std::vector<float>(4, -3.0f));
}

TEST_F(GfxDeviceGLESCompute, AnAppendCounterIsCopiedIntoAnotherBuffer)
{
    ComputeProgram* program = Program(kCountShader);
    ASSERT_NE(program, nullptr);
    ComputeKernelDescription kernel;
    ComputeConstantBufferList constants;
    ComputeValueList values;
    device->ResolveComputeProgramResources(program, kernel, constants, values, false);
    ASSERT_EQ(kernel.buffers.size(), 1u);
    // The counter Items_counter is matched to the buffer Items and gives its own binding, 0, as
    // the slot.
    EXPECT_EQ(kernel.buffers[0].counterSlot, 0);
    ASSERT_EQ(kernel.textures.size(), 1u);
    EXPECT_EQ(kernel.textures[0].nameID, ShaderPropertyName::NameToID("tex"));
    ASSERT_EQ(kernel.samplers.size(), 1u);
    EXPECT_EQ(kernel.samplers[0].samplerKind, 4);

    // Updating against the program drops a texture the program no longer samples, with its
    // sampler entry, and rebinds the buffer it has.
    kernel.textures.push_back(ComputeTextureBinding{ShaderPropertyName::NameToID("_Gone"), -1, 5});
    // The 5 is the same as in the invented texture entry, which ties the sampler to it, so both
    // have to go together.
    kernel.samplers.push_back(ComputeSamplerBinding{4, 5});
    // A wrong binding on purpose; the update has to bring back the 0 from the shader.
    kernel.buffers[0].binding = 3;
    device->ResolveComputeProgramResources(program, kernel, constants, values, true);
    ASSERT_EQ(kernel.textures.size(), 1u);
    EXPECT_EQ(kernel.textures[0].nameID, ShaderPropertyName::NameToID("tex"));
    EXPECT_EQ(kernel.samplers.size(), 1u);
    EXPECT_EQ(kernel.buffers[0].binding, 0);

    const ComputeBufferID items = Buffer(64, 4);
    const ComputeBufferID count = Buffer(4, 4);
    // Passing slot 0 connects the buffer with the counter the shader increments.
    WriteTarget(items, 0);
    device->DispatchComputeProgram(program, 1, 1, 1);
    // Offset 4 is in bytes, so the count lands in the second element, out[1], as 64: one increment
    // for each invocation of the group.
    device->CopyComputeBufferCount(items, count, 4);
    std::vector<uint32_t> out(4, 0xFFFFFFFFu);
    device->GetComputeBufferData(count, out.data(), 16);
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[1], 64u);
    // A destination offset whose 4 bytes do not fit is skipped.
    device->CopyComputeBufferCount(items, count, 14);
    // The skipped copy would have covered bytes 14 to 17 of a 16 byte buffer. Bytes 14 and 15 are
    // part of out[3], so a partial write would show there.
    device->GetComputeBufferData(count, out.data(), 16);
    EXPECT_EQ(out[3], 0u);
}
TEST_F(GfxDeviceGLESCompute, ConstantBuffersOfAKernelReachTheProgram)
{
    ComputeProgram* program = Program(kBlockShader);
    ASSERT_NE(program, nullptr);
    ComputeKernelDescription kernel;
    ComputeConstantBufferList constants;
    ComputeValueList values;
    device->ResolveComputeProgramResources(program, kernel, constants, values, false);
    ASSERT_EQ(constants.entries.size(), 1u);
    EXPECT_EQ(constants.entries[0].nameID, ShaderPropertyName::NameToID("Params"));
    EXPECT_EQ(constants.entries[0].size, 16);
    // The block's member is listed under its buffer, not among the loose uniform values.
    ASSERT_EQ(constants.entries[0].values.size(), 1u);
    EXPECT_EQ(constants.entries[0].values[0].nameID, ShaderPropertyName::NameToID("k"));
    ASSERT_EQ(kernel.constantBuffers.size(), 1u);
    EXPECT_EQ(kernel.constantBuffers[0].binding, 0);

    const uint32_t size = 16;
    ComputeConstantBuffer* buffer = nullptr;
    device->CreateComputeConstantBuffers(1, &size, &buffer);
    ASSERT_NE(buffer, nullptr);
    // Two blocks of 16 bytes, of which only the second is wanted. If the offset were ignored, the
    // program would write zeros.
    const float data[8] = {0.0f, 0.0f, 0.0f, 0.0f, 1.5f, -2.0f, 8.0f, 0.25f};
    // In bytes: 16 bytes are 4 floats, so the buffer's contents begin at data[4].
    const uint32_t offset = 16;
    const int binding = 0;
    device->SetComputeConstantBuffers(1, &buffer, 1u, reinterpret_cast<const uint8_t*>(data), &size, &offset,
                                      &binding);
    const ComputeBufferID id = Buffer(4, 4);
    WriteTarget(id);
    device->DispatchComputeProgram(program, 1, 1, 1);
    EXPECT_EQ(ReadFloats(id, 4), std::vector<float>(data + 4, data + 8));
    // The fixture does not keep track of constant buffers, so the test frees this one. The call
    // also resets the caller's pointer to null.
    device->DestroyComputeConstantBuffers(1, &buffer);
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(GfxDeviceGLESCompute, DrawsBindTheRandomWriteTargetsAndStampTheirWrites)
{
    // A texture with storage, written by draws through image unit 0.
    const TextureID texture = device->CreateTextureID();
    std::vector<uint8_t> pixels(4 * 4 * 4, 0);
    device->UploadTexture2D(texture, 2, pixels.data(), static_cast<int>(pixels.size()), 4, 4, 4, 1, 0, 0);
    ASSERT_NE(FindTextureRecordGLES(texture), nullptr);
    const ComputeBufferID id = Buffer(8, 4);
    device->SetRandomWriteTargetTexture(0, texture);
    device->SetRandomWriteTargetBuffer(1, id);

    // Without an engine texture that owns the id nothing is bound to the image unit.
    Nuvra::TextureIDMap::Create();
    // The reference stays usable for the whole test, so later reads see the device's current
    // serials.
    DeviceStateGLES& state = device->GetState();
    device->BeforeDrawCall();
    // Starts at -1, so a query that wrote nothing would not pass for an unbound unit.
    GLint image = -1;
    glGetIntegeri_v(GL_IMAGE_BINDING_NAME, 0, &image);
    EXPECT_EQ(image, 0);
    // The targets are set again from scratch so that the next draw has to bind them anew, this
    // time with an owner for the texture.
    device->ClearRandomWriteTargets();
    device->SetRandomWriteTargetTexture(0, texture);
    device->SetRandomWriteTargetBuffer(1, id);

    // Owned by a render texture, the id is bound with the render texture's colour format.
    Nuvra::RenderTexture* owner = Nuvra::CreateRenderTextureObject();
    ASSERT_NE(owner, nullptr);
    Nuvra::TextureIDMap::Insert(texture, owner);
    // Taken just before the draw, because the stamps below are relative to it.
    const uint64_t serial = state.serialCounter;
    device->BeforeDrawCall();
    glGetIntegeri_v(GL_IMAGE_BINDING_NAME, 0, &image);
    EXPECT_EQ(static_cast<GLuint>(image), FindTextureRecordGLES(texture)->glName);
    GLint format = 0;
    glGetIntegeri_v(GL_IMAGE_BINDING_FORMAT, 0, &format);
    EXPECT_EQ(format, GL_RGBA8);
    GLint storage = 0;
    // The buffer's target index, 1, is also its storage buffer binding.
    glGetIntegeri_v(GL_SHADER_STORAGE_BUFFER_BINDING, 1, &storage);
    EXPECT_EQ(static_cast<GLuint>(storage), device->FindComputeBuffer(id)->buffer->GetGLName());
    // Texture and buffer are written by the same draw and so share one stamp: a counter of 5
    // before the draw gives 6 for both.
    EXPECT_EQ(FindTextureRecordGLES(texture)->lastWriteSerial, serial + 1);
    EXPECT_EQ(device->FindComputeBuffer(id)->lastWriteSerial, serial + 1);

    // The next draw that writes them again first waits for the writes before.
    BarrierRecorder recorder(*device);
    // The recorder starts after the first draw, so the single barrier counted belongs to this one.
    // It combines the image bit and the storage bit in one call.
    device->BeforeDrawCall();
    ASSERT_EQ(g_Barriers.size(), 1u);
    EXPECT_EQ(g_Barriers[0], static_cast<GLbitfield>(GL_SHADER_IMAGE_ACCESS_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT));
    device->ClearRandomWriteTargets();
    // The map entry goes before its owner is destroyed, so the map never holds a pointer to a dead
    // object.
    Nuvra::TextureIDMap::Remove(texture);
    DestroySingleObject(owner);
    device->DeleteTexture(texture);
}

TEST_F(GfxDeviceGLESCompute, IndirectDrawsSendPendingCommandBarriersAndNeedAnArgumentBuffer)
{
    DeviceStateGLES& state = device->GetState();
    // An argument record of vertex count 0, one instance and first vertex 0: the command is
    // complete, but draws nothing.
    const uint32_t arguments[4] = {0, 1, 0, 0};
    // Created by hand because the fixture's helper cannot pass the flag for indirect arguments;
    // adding the id to the list leaves the release to the fixture.
    const ComputeBufferID id = device->CreateComputeBufferID();
    device->CreateComputeBuffer(id, 4, 4, kComputeBufferIndirectArguments);
    buffers.push_back(id);
    device->SetComputeBufferData(id, arguments, sizeof(arguments));
    // Set after the upload, so that the command bit is the only one pending when the draws begin.
    state.pendingBarriers = GL_COMMAND_BARRIER_BIT;
    {
        BarrierRecorder recorder(*device);
        // Id 0 has no argument buffer. The draw must give up before it sends the barrier, so the
        // bit stays pending for the next draw.
        device->DrawNullGeometryIndirect(kPrimitiveTriangles, 0, 0);
        EXPECT_TRUE(g_Barriers.empty());
        EXPECT_EQ(state.pendingBarriers & GL_COMMAND_BARRIER_BIT, static_cast<uint32_t>(GL_COMMAND_BARRIER_BIT));
    }
    // The first recorder ended with its block, so this one saves the driver's function again and
    // starts with an empty list.
    BarrierRecorder recorder(*device);
    device->DrawNullGeometryIndirect(kPrimitiveTriangles, id, 0);
    ASSERT_EQ(g_Barriers.size(), 1u);
    // Only the command bit is tested, since the draw may send other bits in the same call.
    EXPECT_EQ(g_Barriers[0] & GL_COMMAND_BARRIER_BIT, static_cast<GLbitfield>(GL_COMMAND_BARRIER_BIT));
    EXPECT_EQ(state.pendingBarriers & GL_COMMAND_BARRIER_BIT, 0u);
    EXPECT_EQ(state.barrierMask, kBarrierMaskDraw);
    state.pendingBarriers = 0;
}
} // namespace
