/*
 * Runs Metal shader programs and their constants on a recording device, checking the bytes written
 * to the constant ring and the calls recorded on the command buffer. A test builds programs from
 * text, describes their constants with hand-filled parameters, and passes programs, parameters and
 * raw values to the device in arrays indexed by stage, 1 for vertex and 2 for fragment. The device
 * lays both stages out in one ring block, which a draw binds and commits. Block positions
 * therefore have to be read with care: before a draw the write position is the block being filled,
 * afterwards it is the next one.
 */
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "tests/engine/gfx/metal/MetalDeviceTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The leading "metal_vs" selects the vertex stage, and xlatMtlMain is the entry point looked up in
// the source.
const char kVertexText[] = "metal_vs\nvertex VOut xlatMtlMain(VIn in [[stage_in]]) { return VOut(); }\n";
const char kFragmentText[] = "metal_fs\nfragment half4 xlatMtlMain(VOut in [[stage_in]]) { return half4(1); }\n";

class GpuProgramMetalTest : public MetalDeviceTest
{
protected:
    void SetUp() override
    {
        // The base sets up the device and its command buffer, which binding a target needs.
        MetalDeviceTest::SetUp();
        m_Color = BindColorTarget(16);
    }
    void TearDown() override
    {
        // Programs and surface go back to the device first, because the base TearDown destroys it.
        for (GpuProgram* program : m_Programs)
            m_Device->DestroyGpuProgram(program);
        m_Device->DestroyRenderSurface(m_Color);
        MetalDeviceTest::TearDown();
    }
    // Records each result for TearDown, including the null that the GLES text gives, so a test
    // must not also delete what it gets.
    GpuProgram* Program(const char* text)
    {
        CreateGpuProgramOutput output;
        m_Programs.push_back(m_Device->CreateGpuProgram(text, output));
        return m_Programs.back();
    }

    RenderSurfaceBase* m_Color = nullptr;
    std::vector<GpuProgram*> m_Programs;
};

TEST_F(GpuProgramMetalTest, TheTextsPrefixGivesTheStageAndAMissingEntryPointFails)
{
    struct Case
    {
        std::string text;
        int stage;
        bool supported;
    };
    const std::vector<Case> cases = {
        {kVertexText, 1, true},
        {kFragmentText, 2, true},
        {"metal_vx fragment half4 xlatMtlMain(", 2, true}, // anything but "metal_vs" is a fragment program
        {"metal_vs\nvertex VOut otherMain() {}", 1, false},
        {"metal_vs", 1, false},
        {std::string("metal_fs\0fragment F xlatMtlMain", 30), 2, false},
    };
    for (const Case& c : cases)
    {
        // Created without the device's CreateGpuProgram, so the unique_ptr owns it. A missing
        // entry point still yields an object whose stage can be read; only its function is null.
        std::unique_ptr<GpuProgramMetal> program(GpuProgramMetal::Create(m_Device->GetMetalDevice(), c.text));
        EXPECT_EQ(program->GetStage(), c.stage) << c.text;
        EXPECT_EQ(program->IsSupported(), c.supported) << c.text;
        EXPECT_EQ(program->GetFunction() != nullptr, c.supported);
    }
    // Only the Metal prefixes reach the Metal programs.
    EXPECT_NE(dynamic_cast<GpuProgramMetal*>(Program(kFragmentText)), nullptr);
    EXPECT_EQ(Program("!!GLES3#version 300 es"), nullptr);
}

TEST_F(GpuProgramMetalTest, ConstantsAreWrittenByTypeAndTheNextDrawStartsFromACopy)
{
    GpuProgram* vertex = Program(kVertexText);
    GpuProgram* fragment = Program(kFragmentText);
    GpuProgramParameters vertexParameters;
    vertexParameters.AddConstantBuffer("VGlobals", 96);
    // The built-in matrix fills bytes 0 to 63 and takes nothing from the value block. For the
    // values that follow, the first argument is the byte offset, the second the type (0 float, 1
    // int, 2 byte flag, 3 half, 4 short) and the third the component count.
    vertexParameters.AddMatrixParameter(0, 0, "glstate_matrix_mvp", 4, 4, 0, nullptr);
    vertexParameters.AddValueParameter(64, 0, 3, "_Tint", 0, nullptr);
    vertexParameters.AddValueParameter(80, 3, 2, "_HalfPair", 0, nullptr);
    vertexParameters.AddValueParameter(84, 1, 1, "_Count", 0, nullptr);
    vertexParameters.AddValueParameter(88, 2, 4, "_Flags", 0, nullptr);
    GpuProgramParameters fragmentParameters;
    fragmentParameters.AddConstantBuffer("FGlobals", 16);
    fragmentParameters.AddValueParameter(0, 0, 4, "_Color", 0, nullptr);

    // Each value parameter reads its own row of four floats, in the order added. Row 0 gives _Tint
    // 1, 2, 3 and its 9 is dropped; row 2 gives _Count 7 from 7.9; row 3 gives _Flags 0, 1, 0, 1,
    // as any nonzero value becomes 1.
    const float vertexValues[16] = {1, 2, 3, 9, 0.5f, -2, 0, 0, 7.9f, 0, 0, 0, 0, 2, 0, -1};
    const float fragmentValues[4] = {0.25f, 0.5f, 0.75f, 1};
    GfxPassPrograms programs = {};
    programs.programs[1] = vertex;
    programs.programs[2] = fragment;
    programs.parameters[1] = &vertexParameters;
    programs.parameters[2] = &fragmentParameters;
    const void* blocks[6] = {nullptr, vertexValues, fragmentValues, nullptr, nullptr, nullptr};

    Matrix4x4f world;
    world.SetIdentity();
    // Row 0, column 3 is the x translation. Stored column by column it is element 3 * 4 + 0 = 12,
    // the one checked below.
    world.Get(0, 3) = 3.0f;
    m_Device->SetWorldMatrix(world);
    m_Device->SetShadersThreadable(programs, blocks);
    EXPECT_TRUE(m_Device->IsShaderActive(ShaderStage(1)));
    EXPECT_FALSE(m_Device->IsShaderActive(ShaderStage(3)));
    ConstantBufferRingMetal& ring = m_Device->GetConstantRing();
    // Taken before the draw, since the draw commits this block and moves the position on by 128.
    const int32_t first = ring.GetWritePosition();
    EXPECT_EQ(ring.GetBlockSize(), 128); // 96 + 16, rounded up to 64
    m_Device->BeforeDrawCall();

    const uint8_t* block = ring.GetBuffer(ring.GetCurrent())->Contents() + first;
    float mvp[16];
    std::memcpy(mvp, block, 64);
    EXPECT_EQ(mvp[12], 3.0f); // the world translation reaches the built-in matrix
    float tint[4];
    std::memcpy(tint, block + 64, 16);
    EXPECT_EQ(tint[0], 1.0f);
    EXPECT_EQ(tint[2], 3.0f);
    EXPECT_EQ(tint[3], 0.0f); // three components only
    uint16_t halves[2];
    std::memcpy(halves, block + 80, 4);
    EXPECT_EQ(halves[0], 0x3800); // 0.5
    EXPECT_EQ(halves[1], 0xC000); // -2
    int32_t count;
    std::memcpy(&count, block + 84, 4);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(std::vector<uint8_t>(block + 88, block + 92), (std::vector<uint8_t>{0, 1, 0, 1}));
    float color[4];
    std::memcpy(color, block + 96, 16);
    EXPECT_EQ(color[1], 0.5f);

    // The next block is a byte copy, bound at its own offset.
    EXPECT_EQ(ring.GetWritePosition(), first + 128);
    EXPECT_EQ(std::memcmp(block, block + 128, 128), 0);
    // Nothing changed since the first draw, yet the constants are bound again, at the copy's
    // offset.
    m_Device->BeforeDrawCall();
    const auto vertexBinds = Calls("setVertexBuffer:offset:atIndex:");
    ASSERT_EQ(vertexBinds.size(), 2u);
    EXPECT_EQ(vertexBinds[0]->values[0], double(first));
    EXPECT_EQ(vertexBinds[1]->values[0], double(first + 128));
    // The fragment part starts right after the vertex stage's 96 bytes.
    EXPECT_EQ(Calls("setFragmentBuffer:offset:atIndex:")[0]->values[0], double(first + 96));

    // Destroying a bound program unbinds it.
    m_Device->DestroyGpuProgram(fragment);
    // Index 1 is the fragment program; left in the list, it would be destroyed a second time in
    // TearDown.
    m_Programs.erase(m_Programs.begin() + 1);
    EXPECT_FALSE(m_Device->IsShaderActive(ShaderStage(2)));
}

TEST_F(GpuProgramMetalTest, BlocksThatDoNotFitMoveOnAndBuffersInFlightAreReplaced)
{
    ConstantBufferRingMetal& ring = m_Device->GetConstantRing();
    // A frame is in flight: its buffers are not rewritten.
    m_Device->PrepareBackBufferMetal(&m_Device->GetBackBufferColorRecord(), &m_Device->GetBackBufferDepthRecord());
    const int slot = ring.GetCurrent();
    const MTLBuffer* inFlight = ring.GetBuffer(slot).get();
    ring.BeginLayout();
    // Leaves 64 bytes of the buffer, too few for another block of this size, so the commit has to
    // go to the next buffer and carry the contents along.
    ring.AddStage(1, ConstantBufferRingMetal::kBufferSize - 64);
    ring.AlignBlock();
    std::memset(ring.StageData(1), 0x5A, 64);
    ring.CommitBlock(); // the next block does not fit behind this one
    EXPECT_NE(ring.GetCurrent(), slot);
    EXPECT_EQ(ring.GetWritePosition(), 0);
    EXPECT_EQ(ring.StageData(1)[63], 0x5A);

    // The commit already advanced one buffer, so one step less than a full round returns to the
    // slot.
    for (int i = 0; i < ConstantBufferRingMetal::kBufferCount - 1; ++i)
        ring.NextBuffer();
    ASSERT_EQ(ring.GetCurrent(), slot);
    EXPECT_NE(ring.GetBuffer(slot).get(), inFlight);
    EXPECT_EQ(ring.GetBuffer(slot)->Label(), "ConstBuffer_" + std::to_string(GfxDeviceMetal::GetFrameCounter()));

    // Once the frame completed, the slot's buffer is taken again.
    std::shared_ptr<MTLCommandBuffer> buffer = m_Device->TakeCommandBufferForCommit();
    buffer->Commit();
    MTLRunMainQueueTurn();
    const MTLBuffer* reused = ring.GetBuffer(slot).get();
    // A full round this time, as no commit has moved the ring.
    for (int i = 0; i < ConstantBufferRingMetal::kBufferCount; ++i)
        ring.NextBuffer();
    EXPECT_EQ(ring.GetBuffer(slot).get(), reused);
    // The previous command buffer was taken and committed, so the device gets a new current one.
    m_Device->AcquireCommandBuffer();
}
TEST_F(GpuProgramMetalTest, PropertiesWriteTheirEntriesByTypeAndBindTexturesOfTheirDimension)
{
    GpuProgram* vertex = Program(kVertexText);
    GpuProgram* fragment = Program(kFragmentText);
    GpuProgramParameters vertexParameters;
    vertexParameters.AddConstantBuffer("VGlobals", 80);
    // Sixteen halves take 32 bytes, which is why _Color starts at 32.
    vertexParameters.AddMatrixParameter(0, 3, "_HalfMatrix", 4, 4, 0, nullptr);
    vertexParameters.AddValueParameter(32, 0, 4, "_Color", 0, nullptr);
    vertexParameters.AddValueParameter(48, 4, 2, "_Shorts", 0, nullptr);
    vertexParameters.AddValueParameter(52, 1, 1, "_Level", 0, nullptr);
    GpuProgramParameters fragmentParameters;
    fragmentParameters.AddConstantBuffer("FGlobals", 16);
    fragmentParameters.AddValueParameter(0, 0, 4, "_Color", 0, nullptr);
    // Texture index 2, sampler index 1, dimension 2. The property for _MainTex below has dimension
    // 4 and must leave this binding alone.
    fragmentParameters.AddTextureParameter(2, 1, "_MainTex", 2, nullptr);
    fragmentParameters.AddTextureParameter(3, 3, "_Cube", 4, nullptr);

    const TextureID texture = m_Device->CreateTextureID();
    const TextureID other = m_Device->CreateTextureID();
    m_Device->CreateDefaultTextureMetal(texture);
    m_Device->CreateDefaultTextureMetal(other);
    // The fragment values: one vector, then the two texture bindings.
    struct
    {
        float color[4] = {1, 1, 1, 1};
        GfxTextureBinding textures[2];
    } fragmentValues;
    fragmentValues.textures[0] = {2, 1, texture};
    fragmentValues.textures[1] = {3, 3, 0}; // no record: not bound
    GfxPassPrograms programs = {};
    programs.programs[1] = vertex;
    programs.programs[2] = fragment;
    programs.parameters[1] = &vertexParameters;
    programs.parameters[2] = &fragmentParameters;
    const void* blocks[6] = {nullptr, nullptr, &fragmentValues, nullptr, nullptr, nullptr};
    m_Device->SetShadersThreadable(programs, blocks);
    ASSERT_EQ(Calls("setFragmentTexture:atIndex:").size(), 1u);
    EXPECT_EQ(Calls("setFragmentTexture:atIndex:")[0]->values[0], 2.0);
    EXPECT_EQ(Calls("setFragmentSamplerState:atIndex:")[0]->values[0], 1.0);

    PropertyBlock properties;
    const float color[4] = {0.5f, 2, 3, 4};
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i);
    properties.AddVector(ShaderPropertyName::NameToID("_Color"), color);
    properties.AddMatrix(ShaderPropertyName::NameToID("_HalfMatrix"), matrix);
    properties.AddVector(ShaderPropertyName::NameToID("_Shorts"), color);
    // Too large for 16 bits, so the check also shows that a full int is written.
    properties.AddFloat(ShaderPropertyName::NameToID("_Level"), 70000.7f);
    // Neither stage has an entry of this name.
    properties.AddFloat(ShaderPropertyName::NameToID("_Unused"), 1);
    properties.AddTexture(ShaderPropertyName::NameToID("_MainTex"), 4, other); // wrong dimension
    properties.AddTexture(ShaderPropertyName::NameToID("_Cube"), 4, other);
    m_Device->SetShaderProperties(properties);

    ConstantBufferRingMetal& ring = m_Device->GetConstantRing();
    // No draw has happened, so the block being filled is still at the write position.
    const uint8_t* block = ring.GetBuffer(ring.GetCurrent())->Contents() + ring.GetWritePosition();
    uint16_t halves[2];
    // Skips element 0. Elements 1 and 2 read back as 1 and 2, so the matrix is written in array
    // order; transposed they would be 4 and 8.
    std::memcpy(halves, block + 2, 4);
    EXPECT_EQ(halves[0], 0x3C00); // 1
    EXPECT_EQ(halves[1], 0x4000); // 2
    float vertexColor[4];
    std::memcpy(vertexColor, block + 32, 16);
    EXPECT_EQ(vertexColor[0], 0.5f);
    EXPECT_EQ(vertexColor[3], 4.0f);
    int16_t shorts[2];
    std::memcpy(shorts, block + 48, 4);
    EXPECT_EQ(shorts[1], 2);
    int32_t level;
    std::memcpy(&level, block + 52, 4);
    EXPECT_EQ(level, 70000);
    float fragmentColor[4];
    std::memcpy(fragmentColor, block + 80, 16); // the fragment stage's part follows the vertex's
    EXPECT_EQ(fragmentColor[1], 2.0f);
    const auto textures = Calls("setFragmentTexture:atIndex:");
    // One call came from setting the shaders and one from _Cube; the mismatched _MainTex added
    // none.
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[1]->values[0], 3.0);
    EXPECT_EQ(m_Device->GetBoundTexture(kMetalStageFragment, 2), texture);
    EXPECT_EQ(m_Device->GetBoundTexture(kMetalStageFragment, 3), other);
    m_Device->DeleteTexture(texture);
    m_Device->DeleteTexture(other);
}
} // namespace
