/*
 * Checks how the prefix of a program snippet, the renderer and the GL level decide whether it is
 * supported, whether a program is made and what is logged. The fixture installs a configurable
 * global device and a factory that records the source it receives, so no real compiler is
 * involved. Separate tests cover cutting #ifdef blocks out of stage sources and mapping channel
 * names to numbers and slots.
 */
#include "engine/gfx/device/GpuProgram.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/device/GfxTestDevices.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace
{
// Adds nothing to its base; it only gives the factory a non-null program to return.
class SnippetTestProgram : public GpuProgram
{
};

// Global because the factory is installed as a plain function pointer and has no object to store
// into. It is cleared before each table case.
std::vector<std::string> g_GlslSources;

GpuProgram* RecordingGlslFactory(std::string_view source, CreateGpuProgramOutput&)
{
    g_GlslSources.emplace_back(source);
    return new SnippetTestProgram();
}

// A global device with a chosen renderer and GL level, and the OpenGL program factory installed.
class GpuProgramSnippetTest : public testing::Test
{
protected:
    GpuProgramSnippetTest()
    {
        DestroyGfxDevice();
        void* memory = AllocateMemory(sizeof(ConfigurableGfxDevice), alignof(ConfigurableGfxDevice), kMemGfxDevice);
        device = new (memory) ConfigurableGfxDevice();
        SetGfxDevice(device);
        SetGlslGpuProgramFactory(&RecordingGlslFactory);
        g_GlslSources.clear();
    }
    // The factory and the acceptance flags are process-wide, so they are put back here or they
    // would affect later tests.
    ~GpuProgramSnippetTest() override
    {
        SetGlslGpuProgramFactory(nullptr);
        GetGlslProgramAcceptance() = GlslProgramAcceptance{};
        DestroyGfxDevice();
    }

    // Points at the global device, so it must not be used once a test has called DestroyGfxDevice.
    ConfigurableGfxDevice* device;
};

TEST_F(GpuProgramSnippetTest, SnippetKindsDecideSupportCreationAndMessages)
{
    // A view shorter than its buffer: the prefix test stops at the view's end.
    static const char kLonger[] = "!!GLES31AEPxyz";
    // Support and creation are checked apart: a snippet can report 0 and still give no program, as
    // metal_fs does on renderer 16. Longer prefixes must win over shorter ones, so
    // "!!GLES31AEPbody" yields "body" and not "1AEPbody". Unknown text is quoted up to ten
    // characters and printed literally, which the row full of percent signs proves.
    struct Case
    {
        std::string_view text;
        int32_t renderer;
        int level;
        GlslProgramAcceptance accept;
        int unsupported;
        const char* createdFrom; // source handed to the factory, null: no program
        const char* message;     // console text, null: none
        bool errorReport;
    } const cases[] = {
        {"!!GLES3void main(){}", 11, 2, {}, 0, "void main(){}", nullptr, false},
        {"!!GLES3void main(){}", 11, 1, {}, 1, nullptr, nullptr, false},
        {"!!GLES3void main(){}", 11, 1, {false, true, false}, 0, "void main(){}", nullptr, false},
        {"!!GLES31AEPbody", 11, 4, {false, false, true}, 0, "body", nullptr, false},
        {"!!GLES31body", 11, 2, {}, 1, nullptr, nullptr, false},
        {"!!GLESbody", 8, 1, {}, 0, "body", nullptr, false},
        {std::string_view(kLonger, 7), 11, 2, {}, 0, "", nullptr, false},
        {"!!GL4xbody", 17, 11, {}, 0, "body", nullptr, false},
        {"!!GL4xbody", 17, 6, {}, 1, nullptr, nullptr, false},
        {"!!GL3xbody", 11, 2, {}, 1, nullptr, nullptr, false},
        {"!!GLESbody", 16, 0, {}, 1, nullptr, nullptr, false},
        {"metal_vs source", 11, 2, {}, 1, nullptr, nullptr, false},
        {"metal_fs source", 16, 0, {}, 0, nullptr, nullptr, false},
        {"agal_vs body", 11, 2, {}, 0, nullptr, nullptr, false},
        {"!!GLSL body", 11, 2, {}, 1, nullptr, nullptr, false},
        {"vs_4_0_level_9 body", 11, 2, {}, 1, nullptr, nullptr, false},
        {"!!ARBfp1.0 body", 11, 2, {}, 1, nullptr,
         "Failed to create a shader variant (starts with '!!ARBfp1.0'). You probably have precompiled shader asset "
         "from an old Nuvra version.",
         true},
        {"!!error", 11, 2, {}, 0, nullptr, "Shader had programs with errors, disabling subshader\n", false},
        {"", 11, 2, {}, 0, nullptr, "GpuProgram creation error: empty shader string", true},
        {"%s%n%s%n unknown", 11, 2, {}, 0, nullptr, "(starts with '%s%n%s%n u')", true},
        {"abc", 11, 2, {}, 0, nullptr, "(starts with 'abc')", true},
        {"!!GLES3body", 4, 0, {}, 0, nullptr, nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " on " + std::to_string(c.renderer) + " level " + std::to_string(c.level));
        device->SetRendererForTest(c.renderer);
        device->SetGLLevelForTest(c.level);
        // Acceptance flags can let a snippet through that the level alone refuses: "!!GLES3" at
        // level 1 is unsupported until the second flag is set.
        GetGlslProgramAcceptance() = c.accept;
        g_GlslSources.clear();

        EXPECT_EQ(IsGpuProgramSnippetUnsupported(c.text), c.unsupported);
        // Starts after the support query, so the text compared below comes from creating and
        // destroying the program.
        ConsoleCapture capture;
        CreateGpuProgramOutput output;
        GpuProgram* program = device->CreateGpuProgram(c.text, output);
        if (c.createdFrom != nullptr)
        {
            EXPECT_NE(program, nullptr);
            // Stops the test here if the factory did not run exactly once, since the next line
            // reads the first element.
            ASSERT_EQ(g_GlslSources.size(), 1u);
            EXPECT_EQ(g_GlslSources[0], c.createdFrom);
        }
        else
        {
            EXPECT_EQ(program, nullptr);
            EXPECT_TRUE(g_GlslSources.empty());
        }
        // Also called with null for the cases that made no program, and must stay silent then.
        device->DestroyGpuProgram(program);
        if (c.message != nullptr)
            EXPECT_TRUE(capture.Contains(c.message)) << capture.Text();
        else
            EXPECT_EQ(capture.Text(), "");
        // Some messages are plain console text and others are also reported as an error: "!!error"
        // prints a line but leaves this list empty.
        EXPECT_EQ(capture.scriptLogs.size(), c.errorReport ? 1u : 0u);
    }
}

TEST_F(GpuProgramSnippetTest, WithoutADeviceOrFactoryNoProgramIsMade)
{
    device->SetRendererForTest(11);
    device->SetGLLevelForTest(2);
    SetGlslGpuProgramFactory(nullptr);
    CreateGpuProgramOutput output;
    EXPECT_EQ(CreateGpuProgramFromSnippet("!!GLES3body", output), nullptr);
    // From here the member pointer is stale. With no device nothing is called unsupported, so
    // "!!GLSL" gives 0 here although the table above expects 1 for it on renderer 11.
    DestroyGfxDevice();
    EXPECT_EQ(IsGpuProgramSnippetUnsupported("!!GLSL"), 0);
    EXPECT_EQ(CreateGpuProgramFromSnippet("!!GLES3body", output), nullptr);
}

TEST(ExtractDefineBlockTest, BlocksAndRemaindersOfStageSources)
{
    // A block runs from just after the name up to its matching #endif, counting nested #if lines,
    // and the newline after that #endif is dropped: "X\n", block, "\nY" leaves "X\nY". Several
    // blocks are joined. The name must be followed by white space, so VERTEXCOLOR and a name
    // ending the text do not match. An unclosed block stays in the remainder.
    struct Case
    {
        const char* name;
        const char* text;
        const char* result;
        const char* remainder;
    } const cases[] = {
        {"VERTEX", "X\n#ifdef VERTEX\nA\n#if B\nC\n#endif\nD\n#endif\nY", "\nA\n#if B\nC\n#endif\nD\n", "X\nY"},
        {"VERTEX", "#ifdef VERTEXCOLOR\nA\n#endif\n", "", "#ifdef VERTEXCOLOR\nA\n#endif\n"},
        {"VERTEX", "P\n#ifdef VERTEX\nA\n#endif\nQ\n#ifdef VERTEX\nB\n#endif\nR", "\nA\n\nB\n", "P\nQ\nR"},
        {"FRAGMENT", "#ifdef VERTEX\nA\n#endif\n#ifdef FRAGMENT\tB\n#endif", "\tB\n", "#ifdef VERTEX\nA\n#endif\n"},
        {"VERTEX", "text\n#ifdef VERTEX", "", "text\n#ifdef VERTEX"},
        {"VERTEX", "#ifdef VERTEX\nA\n#if B\n#endif\n", "", "#ifdef VERTEX\nA\n#if B\n#endif\n"},
        {"VERTEX", "#ifdef VERTEX\nA\n#endif\nB\n#ifdef VERTEX\nC", "\nA\n", "B\n#ifdef VERTEX\nC"},
        {"VERTEX", "#ifdef VERTEX\nA\n#endif#ifdef VERTEX\nB\n#endif", "\nA\n\nB\n", ""},
        {"VERTEX", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Old content must be replaced even when the text is empty, so it starts out non-empty.
        EngineString remainder = "stale";
        EXPECT_EQ(ExtractDefineBlock(c.name, c.text, &remainder), c.result);
        EXPECT_EQ(remainder, c.remainder);
        // The remainder is optional; passing null must not change the extracted text.
        EXPECT_EQ(ExtractDefineBlock(c.name, c.text, nullptr), c.result);
    }
}

TEST(ShaderChannelTest, ChannelNamesAndBindings)
{
    // Case is ignored but the whole name must match, so a trailing space gives -1. Texture
    // coordinates start at channel 3, which makes texcoord2 channel 5.
    const struct
    {
        const char* name;
        int channel;
    } cases[] = {{"texcoord2", 5}, {"Vertex", 0}, {"TANGENT", 7}, {"color", 2},
                 {"texcoord4", -1}, {"", -1}, {"COLOR ", -1}, {"t\xC3\xa9xcoord", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GetShaderChannelFromName(c.name), c.channel) << c.name;

    ChannelMap map;
    EXPECT_EQ(map.sourceChannel[0], -1);
    // Binding to slot -1 marks channel 3 as used without giving it a slot. The source table is
    // indexed by slot, so binding channel 1 to slot 2 sets entry 2 to 1.
    map.Bind(3, -1);
    map.Bind(1, 2);
    EXPECT_EQ(map.channelMask, (1u << 3) | (1u << 1));
    EXPECT_EQ(map.slotMask, 1u << 2);
    EXPECT_EQ(map.sourceChannel[2], 1);
    EXPECT_EQ(map.sourceChannel[3], -1);
}
} // namespace
