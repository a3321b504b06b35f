/*
 * Checks how a parameter table turns added values, matrices, textures and buffers into a byte
 * size, name lookups and a packed values buffer. The tests add parameters to local tables, read
 * the size, then write values from a stub source and compare bytes and patch records at fixed
 * offsets. The buffer table depends on the global device's renderer, so that test installs a
 * device before filling its table. A last test passes packed texture bindings to a recording
 * device and checks which uniform names count as arrays.
 */
#include "engine/gfx/device/GpuProgramParameters.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "tests/engine/gfx/device/GfxTestDevices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

namespace
{
// Makes an OpenGL ES 3 device (or another renderer) the global device for the test's lifetime.
class GpuProgramParametersTest : public testing::Test
{
protected:
    // Replaces the global device, so a test may call it again to change renderer. The device is
    // built by placement new in engine-allocated memory and handed over through SetGfxDevice;
    // nothing in the fixture deletes it directly.
    void UseRenderer(int32_t renderer)
    {
        DestroyGfxDevice();
        void* memory = AllocateMemory(sizeof(ConfigurableGfxDevice), alignof(ConfigurableGfxDevice), kMemGfxDevice);
        auto* device = new (memory) ConfigurableGfxDevice();
        device->SetRendererForTest(renderer);
        SetGfxDevice(device);
    }
    // Also runs after tests that never called UseRenderer, and keeps a chosen renderer from
    // carrying over into the next test.
    ~GpuProgramParametersTest() override { DestroyGfxDevice(); }
};

TEST_F(GpuProgramParametersTest, ValueSizesFollowTheParameterKinds)
{
    // A four-component value takes 16 bytes and a texture 12, so two colours and a texture give 16
    // + 16 + 12 = 44. The status reads 0 on a new table and 1 once the size has been asked for.
    GpuProgramParameters params;
    EXPECT_EQ(params.GetStatus(), 0);
    params.AddValueParameter(0, 0, 4, "_ColorA", -1, nullptr);
    params.AddValueParameter(1, 0, 4, "_ColorB", -1, nullptr);
    params.AddTextureParameter(0, 0, "_MainTex", 2, nullptr);
    EXPECT_EQ(params.GetValuesSize(), 44);
    EXPECT_EQ(params.GetStatus(), 1);

    // A built-in instance matrix is only bound.
    params.AddMatrixParameter(7, 0, "glstate_matrix_mvp", 4, 4, -1, nullptr);
    EXPECT_EQ(params.GetValuesSize(), 44);
    EXPECT_EQ(params.GetValueParameters().size(), 2u);
    EXPECT_EQ(params.GetBuiltinMatrixBindings()[0].gpuIndex, 7);
    EXPECT_EQ(params.GetBuiltinMatrixBindings()[0].rows, 4);
    EXPECT_EQ(params.GetBuiltinMatrixBindings()[0].constantBuffer, 0);

    // Parameters added with this returned index belong to the buffer; -1 means they are global.
    // Their sizes still count towards the table's total.
    const int cb = params.AddConstantBuffer("_Globals", 96);
    params.AddValueParameter(16, 0, 4, "_InBuffer", cb, nullptr);
    params.AddMatrixParameter(32, 0, "_Object2World", 4, 4, cb, nullptr);
    // A binding inside a constant buffer keeps the buffer's name id in the low bits and its size,
    // 96, from bit 16 up. Outside a buffer the word is 0, as checked above.
    const int32_t cbWord = ShaderPropertyName::NameToID("_Globals") | (96 << 16);
    // The built-in matrix table has a fixed place per matrix rather than the order of adding: this
    // is the second one added, yet it sits at index 2.
    EXPECT_EQ(params.GetBuiltinMatrixBindings()[2].constantBuffer, cbWord);
    params.AddMatrixParameter(48, 0, "_MyMatrix", 4, 4, cb, nullptr);
    // _InBuffer adds 16 and the ordinary matrix 68, which is a 4-byte count plus 64 bytes of
    // floats. _Object2World is built in and adds nothing.
    EXPECT_EQ(params.GetValuesSize(), 44 + 16 + 68);

    // Starts at a value that neither lookup reports, so the checks show that FindParameter really
    // wrote it.
    int foundIn = 99;
    const GpuProgramParameters::ValueParameter* inBuffer =
        params.FindParameter(ShaderPropertyName::NameToID("_InBuffer"), &foundIn);
    ASSERT_NE(inBuffer, nullptr);
    EXPECT_EQ(inBuffer->index, 16);
    EXPECT_EQ(foundIn, cb);
    // A lookup by name moves the status on from 1 to 2.
    EXPECT_EQ(params.GetStatus(), 2);
    const GpuProgramParameters::ValueParameter* global =
        params.FindParameter(ShaderPropertyName::NameToID("_ColorB"), &foundIn);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->index, 1);
    EXPECT_EQ(foundIn, -1);
    EXPECT_EQ(params.FindParameter(ShaderPropertyName::NameToID("_Absent"), &foundIn), nullptr);
    EXPECT_TRUE(params.FindParameter(ShaderPropertyName::NameToID("_MyMatrix"))->isMatrix);

    // A texture matches by name and dimension together, so the right name with dimension 3 finds
    // nothing.
    EXPECT_NE(params.FindTextureParameter(ShaderPropertyName::NameToID("_MainTex"), 2), nullptr);
    EXPECT_EQ(params.FindTextureParameter(ShaderPropertyName::NameToID("_MainTex"), 3), nullptr);
}

TEST_F(GpuProgramParametersTest, NameSetsCountEachOrdinaryNameOnce)
{
    // Both tables share one name set. _Shared counts 16 bytes once although both add it, _Own
    // counts 68 and _Tex 12, while the built-in _Time is left out: three names and 96 bytes.
    GpuProgramParameters first;
    GpuProgramParameters second;
    ShaderParameterNameSet names;
    first.AddValueParameter(0, 0, 4, "_Shared", -1, &names);
    second.AddValueParameter(0, 0, 4, "_Shared", -1, &names);
    second.AddMatrixParameter(1, 0, "_Own", 4, 4, -1, &names);
    first.AddValueParameter(2, 0, 4, "_Time", -1, &names); // a built-in vector
    first.AddTextureParameter(0, 0, "_Tex", 2, &names);
    EXPECT_EQ(names.names.size(), 3u);
    EXPECT_EQ(names.byteTotal, 16 + 68 + 12);
}

TEST_F(GpuProgramParametersTest, BufferTablesAreIndexedByBindingOnOpenGL)
{
    UseRenderer(kGfxRendererOpenGLES3x);
    GpuProgramParameters gl;
    // On OpenGL ES the binding number is the index, so binding 3 grows the table to four entries
    // at 4 bytes each. The gaps below it hold -1, and binding 1 later fills a gap without changing
    // the size.
    gl.AddBufferParameter(3, "_Data", nullptr, 10, 20);
    ASSERT_EQ(gl.GetBufferParameters().size(), 4u);
    EXPECT_EQ(gl.GetValuesSize(), 16);
    EXPECT_EQ(gl.GetBufferParameters()[0].nameID, -1);
    EXPECT_EQ(gl.GetBufferParameters()[2].valueA, -1);
    EXPECT_EQ(gl.GetBufferParameters()[3].valueB, 20);
    gl.AddBufferParameter(1, "_Other", nullptr, 0, 0);
    EXPECT_EQ(gl.GetBufferParameters().size(), 4u);
    EXPECT_EQ(gl.GetValuesSize(), 16);

    // On Metal the same binding 3 is simply appended, giving one entry and 4 bytes.
    UseRenderer(kGfxRendererMetal);
    GpuProgramParameters metal;
    metal.AddBufferParameter(3, "_Data", nullptr, 10, 20);
    EXPECT_EQ(metal.GetBufferParameters().size(), 1u);
    EXPECT_EQ(metal.GetValuesSize(), 4);
}

// Gives fixed answers whatever name is asked for. The returned code says where a value came from
// and decides how its patch record is written, so the getters return different codes.
class RecordingPropertySource : public GpuProgramPropertySource
{
public:
    int GetFloat(int32_t, float& value, int32_t& sourceIndex) override
    {
        value = 2.5f;
        sourceIndex = 8;
        return 4; // missing: a default
    }
    int GetVector(int32_t, float value[4], int32_t& sourceIndex) override
    {
        for (int i = 0; i < 4; ++i)
            value[i] = static_cast<float>(i);
        sourceIndex = 0;
        return 3;
    }
    // Values 1 to 16 differ from one another, so a transposed or shifted copy would show up in the
    // buffer.
    int GetMatrix(int32_t, float value[16], int32_t& sourceIndex) override
    {
        for (int i = 0; i < 16; ++i)
            value[i] = static_cast<float>(i + 1);
        sourceIndex = 3;
        return 1;
    }
    int GetTexture(int32_t, int32_t, TextureID& texture, int32_t& sourceIndex) override
    {
        texture = 77;
        sourceIndex = 5;
        return 2;
    }
    int GetBuffer(int32_t, int32_t& value, int32_t& sourceIndex) override
    {
        value = 0;
        sourceIndex = 0;
        return 3;
    }
};

TEST_F(GpuProgramParametersTest, ValuesBufferLayoutAndPatchRecords)
{
    GpuProgramParameters params;
    params.AddMatrixParameter(4, 0, "_LayoutMatrix", 4, 4, -1, nullptr);
    params.AddValueParameter(9, 0, 1, "_LayoutFloat", -1, nullptr);
    params.AddTextureParameter(2, 1, "_LayoutTex", 2, nullptr);
    // The matrix fills bytes 0 to 67, the float 68 to 83 because it is padded to four components,
    // and the texture 84 to 95.
    ASSERT_EQ(params.GetValuesSize(), 68 + 16 + 12);

    // Eight extra bytes hold a marker, so a write past the values size is noticed.
    std::vector<uint8_t> buffer(static_cast<size_t>(params.GetValuesSize()) + 8, 0xAB);
    RecordingPropertySource source;
    GpuProgramPatchList patches;
    bool missingTexture = false;
    uint8_t* end = params.WriteParameterValues(source, buffer.data(), buffer.data(), &patches, &missingTexture);
    ASSERT_EQ(end - buffer.data(), params.GetValuesSize());
    EXPECT_EQ(buffer[params.GetValuesSize()], 0xAB); // nothing past the values size

    auto int32At = [&](size_t offset) {
        int32_t v;
        std::memcpy(&v, buffer.data() + offset, 4);
        return v;
    };
    auto floatAt = [&](size_t offset) {
        float v;
        std::memcpy(&v, buffer.data() + offset, 4);
        return v;
    };
    // The matrix is preceded by its number of floats, 4 * 4 = 16, which is why its data begins at
    // byte 4.
    EXPECT_EQ(int32At(0), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(floatAt(4 + 4 * i), i + 1.0f);
    EXPECT_EQ(floatAt(68), 2.5f);
    EXPECT_EQ(floatAt(72), 0.0f);
    EXPECT_EQ(floatAt(76), 0.0f);
    EXPECT_EQ(floatAt(80), 0.0f);
    // A texture is written as three integers: its index, its sampler index and the texture id from
    // the source.
    EXPECT_EQ(int32At(84), 2);
    EXPECT_EQ(int32At(88), 1);
    EXPECT_EQ(int32At(92), 77);
    EXPECT_FALSE(missingTexture);

    const int32_t matrixID = ShaderPropertyName::NameToID("_LayoutMatrix");
    const int32_t floatID = ShaderPropertyName::NameToID("_LayoutFloat");
    ASSERT_EQ(patches.matrices.size(), 1u);
    EXPECT_EQ(patches.matrices[0].sourceIndex, 3);
    EXPECT_EQ(patches.matrices[0].nameWord, matrixID);
    EXPECT_EQ(patches.matrices[0].byteOffset, 0);
    ASSERT_EQ(patches.floats.size(), 1u);
    // The source reported index 8, but its code 4 marks a default, so the record holds -1 instead.
    EXPECT_EQ(patches.floats[0].sourceIndex, -1); // a default value
    EXPECT_EQ(patches.floats[0].nameWord, floatID);
    EXPECT_EQ(patches.floats[0].byteOffset, 68);
    ASSERT_EQ(patches.textures.size(), 1u);
    // Texture records keep the source index 5 in the low bits with the two top bits set, where the
    // matrix and float records keep the name id.
    EXPECT_EQ(static_cast<uint32_t>(patches.textures[0].nameWord), 5u | 0xC0000000u);
    EXPECT_EQ(patches.textures[0].byteOffset, 84);
    EXPECT_EQ(patches.textures[0].index, 2);
    EXPECT_EQ(patches.textures[0].samplerIndex, 1);
    EXPECT_TRUE(patches.vectors.empty());
    patches.Clear();
    EXPECT_TRUE(patches.matrices.empty());
}

// Keeps the pointer it is given rather than a copy, so the test can tell that the bindings reached
// the device in place.
class TextureBindingDevice : public NullGfxDevice
{
public:
    void SetTextures(ShaderStage stage, int count, const GfxTextureBinding* textures) override
    {
        lastStage = stage;
        lastCount = count;
        lastTextures = textures;
    }
    ShaderStage lastStage = kShaderStageCompute;
    int lastCount = 0;
    const GfxTextureBinding* lastTextures = nullptr;
};

TEST_F(GpuProgramParametersTest, TextureValuesGoToTheDeviceAndArrayNamesAreRecognised)
{
    GpuProgramParameters params;
    TextureBindingDevice device;
    const GfxTextureBinding bindings[2] = {{0, 0, 11}, {1, 1, 12}};
    // The return value points just past the bindings used. With no texture parameters it is the
    // start; with two it is bindings + 2.
    EXPECT_EQ(BindTextureValues(bindings, device, kShaderStageFragment, params), bindings);
    EXPECT_EQ(device.lastCount, 0);
    params.AddTextureParameter(0, 0, "_A", 2, nullptr);
    params.AddTextureParameter(1, 1, "_B", 2, nullptr);
    EXPECT_EQ(BindTextureValues(bindings, device, kShaderStageFragment, params), bindings + 2);
    EXPECT_EQ(device.lastStage, kShaderStageFragment);
    EXPECT_EQ(device.lastCount, 2);
    EXPECT_EQ(device.lastTextures, bindings);

    const struct
    {
        const char* name;
        int arraySize;
        bool result;
        bool endsWithIndex;
    } cases[] = {{"a[0]", 1, true, true}, {"ab", 1, false, false}, {"[0]", 1, false, false}, {"lights", 4, true, false}};
    for (const auto& c : cases)
    {
        // Begins as the opposite of the expected value, so the check fails unless the function
        // sets it, even when it returns false.
        bool endsWithIndex = !c.endsWithIndex;
        EXPECT_EQ(IsArrayUniformName(c.name, static_cast<int>(std::strlen(c.name)), c.arraySize, endsWithIndex), c.result)
            << c.name;
        EXPECT_EQ(endsWithIndex, c.endsWithIndex) << c.name;
    }
}
} // namespace
