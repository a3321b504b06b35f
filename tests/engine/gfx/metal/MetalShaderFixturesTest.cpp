// Our built-in shaders on the Metal device: every pass of the error, clear and blit shaders and of
// "Standard" has a Metal variant in each stage, built from the "metal_vs" and "metal_fs" texts
// (never the OpenGL ES ones), whose entry point the device finds and whose constant buffer the
// device's constant ring lays out.
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/Program.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ShaderBuild.h"
#include "engine/gfx/shaders/SubProgram.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "platform/metal/MetalStandIn.h"
#include "tools/builtin/BuiltinShaderTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
class MetalShaderFixtures : public testing::Test
{
protected:
    void SetUp() override
    {
        MTLEnableRecordingDevice(true);
        SetMetalDeviceHost({});
        ASSERT_FALSE(IsGfxDeviceCreated());
        ASSERT_TRUE(SetGfxDevice(CreateMetalGfxDevice()));
    }
    void TearDown() override
    {
        DestroyGfxDevice();
        MTLRunMainQueueTurn();
        MTLEnableRecordingDevice(false);
    }
};

TEST_F(MetalShaderFixtures, EveryPassOfTheBuiltinShadersRunsItsMetalPrograms)
{
    struct Case
    {
        const char* file;
        int passes;
    };
    const Case cases[] = {
        {"Internal-ErrorShader.shader", 1},
        {"Internal-Clear.shader", 8},
        {"Internal-BlitCopy.shader", 1},
        // "Deferred" passes are left out on a device without deferred shading.
        {"Standard.shader", GetGraphicsCaps().hasDeferredShading ? 7 : 6},
    };
    for (const Case& c : cases)
    {
        const char* text = FindBuiltinShaderText(c.file);
        ASSERT_NE(text, nullptr) << c.file;
        Marliq::ParserShader* parsed = nullptr;
        Marliq::DiagnosticList diagnostics;
        Marliq::RuntimeShader* shader =
            Marliq::ParseAndBuildShader(text, std::strlen(text), parsed, diagnostics, kGfxRendererMetal);
        delete parsed;
        ASSERT_NE(shader, nullptr) << c.file;
        ASSERT_EQ(shader->GetSubShaderCount(), 1) << c.file;
        const Marliq::SubShader* subShader = shader->GetSubShader(0);
        ASSERT_EQ(subShader->GetPassCount(), c.passes) << c.file;
        for (int p = 0; p < c.passes; ++p)
        {
            const Marliq::PassState& state = subShader->GetPass(p)->GetState();
            for (int stage = 1; stage <= 2; ++stage)
            {
                const std::string where = std::string(c.file) + " pass " + std::to_string(p) + " stage " +
                                          std::to_string(stage);
                const Marliq::Program* program = state.GetProgram(stage);
                ASSERT_NE(program, nullptr) << where;
                // Only the Metal variant is kept (Standard's keyword variants are OpenGL ES only).
                ASSERT_EQ(program->GetSubProgramCount(), 1) << where;
                Marliq::SubProgram* sub = program->GetSubProgram(0);
                if (sub->GetGpuProgram() == nullptr) // the text is dropped once the program exists
                {
                    EXPECT_EQ(sub->GetText().compare(0, 8, stage == 1 ? "metal_vs" : "metal_fs"), 0) << where;
                }
                sub->CreateGpuProgram();
                const auto* metal = dynamic_cast<const GpuProgramMetal*>(sub->GetGpuProgram());
                ASSERT_NE(metal, nullptr) << where;
                EXPECT_TRUE(metal->IsSupported()) << where;
                EXPECT_EQ(metal->GetStage(), stage) << where;
                if (stage == 1)
                {
                    // The vertex constants: one buffer at index 0 holding the matrix first.
                    const GpuProgramParameters& parameters = sub->GetParameters();
                    ASSERT_EQ(parameters.GetConstantBuffers().size(), 1u) << where;
                    EXPECT_EQ(parameters.GetConstantBuffers()[0].bindIndex, 0) << where;
                    EXPECT_EQ(parameters.GetConstantBuffers()[0].size % 16, 0) << where;
                }
            }
        }
        delete shader;
    }
}
} // namespace
