/*
 * Checks the OpenGL ES function table: how its slots are resolved, what capabilities are derived
 * from the driver, and how extension queries, framebuffer checks and object labels behave. Some
 * tests use the shared Dispatch() on a live context, so their expected values belong to that
 * driver. Others substitute the driver by passing literal strings to the parser, writing a fake
 * into a slot, or installing FakeLookup before a local table loads. The dispatch, capabilities,
 * command line and symbol lookup are global, so a test that alters one puts it back before it
 * ends.
 */
#include "engine/gfx/gles/GLDispatchGLES.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/core/Utilities/CommandLine.h"
#include "tests/engine/gfx/gles/GLTestSupport.h"

#include <GLES3/gl32.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace gles_dispatch_test
{
using gles_test::ConsoleCapture;
using gles_test::Dispatch;

TEST(GLDispatchGLESTest, InitAtLevel2ResolvesCoreNamesAndFillsTheCapabilities)
{
    // The capture starts before the reinitialization because the driver lines checked at the end
    // are printed during it.
    ConsoleCapture console;
    gles_test::ReinitDispatch(2);
    GLDispatchGLES& dispatch = Dispatch();
    EXPECT_EQ(GetCurrentGLDispatch(), &dispatch);

    // The driver exports no EXT name, so the core entry point survives the EXT override.
    void* core = dlsym(RTLD_DEFAULT, "glRenderbufferStorageMultisample");
    // Without this check two null pointers would compare equal below and the test would prove
    // nothing.
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(dispatch.slots[kGL_RenderbufferStorageMultisample], core);
    EXPECT_EQ(dispatch.slots[kGL_BlitFramebuffer], dlsym(RTLD_DEFAULT, "glBlitFramebuffer"));
    EXPECT_NE(dispatch.slots[kGL_PatchParameteri], nullptr);
    // A name that is not resolved leaves its slot null, so code that calls through such a slot has
    // to test it first.
    EXPECT_EQ(dispatch.slots[kGL_ObjectLabel], nullptr);
    EXPECT_EQ(dispatch.slots[kGL_BlendBarrier], nullptr);

    const GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    // The general capabilities point at the one global GLES structure, so a change made through
    // either is seen by both.
    EXPECT_EQ(caps.gles, &gles);
    EXPECT_EQ(gles.level, 2);
    EXPECT_EQ(gles.maxVertexAttribs, 11);
    EXPECT_EQ(caps.maxTextureUnits, 32);
    EXPECT_EQ(gles.maxSamples, 4);
    EXPECT_EQ(caps.supportedRenderTargetCount, 8);
    EXPECT_TRUE(gles.hasFramebufferBlit);
    EXPECT_TRUE(gles.hasInvalidateFramebuffer);
    EXPECT_TRUE(caps.hasTransformFeedback);
    EXPECT_FALSE(caps.supportsComputeShaders);
    EXPECT_EQ(gles.esVersionNumber, 3);
    EXPECT_EQ(gles.majorVersion, 3);
    EXPECT_EQ(caps.graphicsShaderLevel, 40);
    EXPECT_TRUE(gles.isPowerVR);
    EXPECT_TRUE(gles.clearDontCare);
    EXPECT_TRUE(gles.hasTextureStorage);
    EXPECT_EQ(gles.textureSwizzleSupport, 2);
    EXPECT_GT(caps.graphicsMemorySize, 0.0f);
    // Render-texture formats: RGBA8 always, RGBA16F and the integer formats on this driver.
    EXPECT_TRUE(caps.renderTextureFormatSupported[0]);
    EXPECT_TRUE(caps.renderTextureFormatSupported[2]);
    EXPECT_TRUE(caps.renderTextureFormatSupported[17]);
    EXPECT_FALSE(caps.renderTextureFormatSupported[10]);

    EXPECT_TRUE(console.Contains("Renderer: " + caps.graphicsDeviceName + "\n"));
    EXPECT_TRUE(console.Contains("Vendor:   " + caps.graphicsDeviceVendor + "\n"));
    EXPECT_TRUE(console.Contains("Version:  " + caps.graphicsDeviceVersion + "\n"));
    EXPECT_TRUE(console.Contains("GLES:     3\n"));
    // Probing limits and formats must leave no GL error behind, or a later glGetError would report
    // it in an unrelated place.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// One requested level and the capabilities it must lead to. The language tag includes its trailing
// blank.
struct LevelCase
{
    int level;
    bool compute;
    int shaderLevel;
    bool transformFeedback;
    int majorVersion;
    const char* languageTag;
};

// The requested level decides these values, not the version the driver reports: the console shows
// GLES 3 in every row, while level 1 still yields major version 2 and shader level 30.
TEST(GLDispatchGLESTest, LevelDecidesComputeShaderLevelAndVersion)
{
    // Level 2 comes last, so the shared dispatch is left at the level that the later tests rely
    // on.
    const LevelCase cases[] = {
        {1, false, 30, false, 2, "gles "},
        {3, true, 50, true, 3, "gles3 "},
        {2, false, 40, true, 3, "gles3 "},
    };
    for (const LevelCase& item : cases)
    {
        SCOPED_TRACE(item.level);
        ConsoleCapture console;
        gles_test::ReinitDispatch(item.level);
        EXPECT_TRUE(console.Contains("GLES:     3\n"));
        const GraphicsCaps& caps = GetGraphicsCaps();
        const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
        EXPECT_EQ(gles.level, item.level);
        EXPECT_EQ(caps.supportsComputeShaders, item.compute);
        EXPECT_EQ(caps.graphicsShaderLevel, item.shaderLevel);
        EXPECT_EQ(caps.hasTransformFeedback, item.transformFeedback);
        EXPECT_EQ(gles.majorVersion, item.majorVersion);
        // The count is asserted first because the next line reads entry 0.
        ASSERT_EQ(gles.shaderLanguageTagCount, 1);
        EXPECT_STREQ(gles.shaderLanguageTags[0], item.languageTag);
        // Compares two booleans, so it checks both directions: bindings are positive with compute
        // support and zero or less without it. The upper limit of 24 applies to every level.
        EXPECT_EQ(gles.maxShaderStorageBufferBindings > 0, item.compute);
        EXPECT_LE(gles.maxShaderStorageBufferBindings, 24);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// A version and renderer string with the values parsed from them. A null shownVersion skips that
// comparison, as in the row with the very long text.
struct DriverStringCase
{
    const char* version;
    const char* renderer;
    int esVersion;
    const char* shownVersion;
    const char* driverVersion;
    bool adreno;
};

TEST(GLDispatchGLESTest, DriverStringsOfAnyShapeParse)
{
    // Declared before the table because the last row keeps pointers into it. It serves as both
    // renderer and version, to show that length alone does not upset the parser.
    const std::string longText(5000, 'x');
    // The first number after "OpenGL ES" gives the ES version and the text behind it becomes the
    // driver version, or "n/a" if there is none. "OpenGL ES 2.0 build 1.2  with spaces" thus gives
    // 2 and "build 1.2  with spaces", inner blanks kept. Extra blanks between the words are
    // accepted. A string without the ES prefix gives version 0, and "OpenGL " is put in front
    // unless the text already begins that way.
    const DriverStringCase cases[] = {
        {"OpenGL ES 3.2 Mesa 22.3.6", "llvmpipe", 3, "OpenGL ES 3.2 Mesa 22.3.6", "Mesa 22.3.6", false},
        {"OpenGL ES 2.0 build 1.2  with spaces", "PowerVR SGX", 2, "OpenGL ES 2.0 build 1.2  with spaces",
         "build 1.2  with spaces", false},
        {"  OpenGL   ES   3.1", "Adreno (TM) 540", 3, "  OpenGL   ES   3.1", "n/a", true},
        {"WebGL 2.0", "Mali-G71", 0, "OpenGL WebGL 2.0", "n/a", false},
        {"OpenGL 4.6 core", "", 0, "OpenGL 4.6 core", "n/a", false},
        {"OpenGL ES", "", 0, "OpenGL ES", "n/a", false},
        {"", "", 0, "OpenGL ", "n/a", false},
        {nullptr, nullptr, 0, "OpenGL ", "n/a", false},
        {longText.c_str(), longText.c_str(), 0, nullptr, "n/a", false},
    };
    for (const DriverStringCase& item : cases)
    {
        // A std::string must not be built from null, hence the substitute text. Cutting at 40
        // characters keeps the 5000-character row readable in a failure message.
        SCOPED_TRACE(item.version != nullptr ? std::string(item.version).substr(0, 40) : "(null)");
        // Fresh structures for each row, so no flag carries over from the row before and the
        // global capabilities stay untouched.
        GraphicsCaps caps;
        GraphicsCapsGLES gles{};
        ParseGLDriverStrings(caps, gles, "Vendor", item.renderer, item.version);
        EXPECT_EQ(gles.esVersionNumber, item.esVersion);
        if (item.shownVersion != nullptr)
        {
            EXPECT_EQ(caps.graphicsDeviceVersion, item.shownVersion);
        }
        EXPECT_EQ(caps.driverVersion, item.driverVersion);
        // Only these two flags follow the renderer name here. The three below are expected to be
        // true in every row.
        EXPECT_EQ(gles.isAdreno, item.adreno);
        EXPECT_EQ(gles.invalidateDontCare, item.adreno);
        EXPECT_TRUE(gles.isPowerVR);
        EXPECT_TRUE(gles.clearDontCare);
        EXPECT_TRUE(gles.isPowerVROrAdreno);
    }
}

// glGetString standing in for the driver: the extension string of the current case.
const char* g_FakeExtensions = nullptr;
// Returns null for the extension string when g_FakeExtensions is null, which covers a driver that
// has no answer. Any other name gets a harmless non-null text.
const GLubyte* GL_APIENTRY FakeGetString(GLenum name)
{
    if (name == GL_EXTENSIONS)
        return reinterpret_cast<const GLubyte*>(g_FakeExtensions);
    return reinterpret_cast<const GLubyte*>("fake");
}

struct ExtensionCase
{
    const char* extensions;
    const char* name;
    bool found;
};

// At level 1 the extensions arrive as one blank-separated string from glGetString, so a name must
// match a whole word. The other levels read indexed names, which the end of the test covers with
// the real driver.
TEST(GLDispatchGLESTest, Level1ExtensionQueryFindsTheExactNameAfterALongerOne)
{
    GLDispatchGLES& dispatch = Dispatch();
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    // The table and the level are shared, so both are put back further down. Only EXPECT checks
    // stand in between: an ASSERT would return early and leave the fake installed.
    void* realGetString = dispatch.slots[kGL_GetString];
    dispatch.slots[kGL_GetString] = reinterpret_cast<void*>(&FakeGetString);
    gles.level = 1;
    // In the first row the name is found at offset 0 but followed by an underscore, so the search
    // has to continue to offset 15, where it ends with the string. In the second row it ends at a
    // blank. An empty name matches nothing.
    const ExtensionCase cases[] = {
        {"GL_EXT_foo_bar GL_EXT_foo", "GL_EXT_foo", true},
        {"GL_EXT_foo_bar GL_EXT_foo ", "GL_EXT_foo", true},
        {"GL_EXT_foo_bar", "GL_EXT_foo", false},
        {"GL_EXT_foo GL_EXT_bar", "GL_EXT_foo", true},
        {"GL_EXT_foo", "GL_EXT_foo", true},
        {"", "GL_EXT_foo", false},
        {nullptr, "GL_EXT_foo", false},
        {"GL_EXT_foo", "", false},
    };
    for (const ExtensionCase& item : cases)
    {
        SCOPED_TRACE(std::string(item.extensions != nullptr ? item.extensions : "(null)") + " / " + item.name);
        g_FakeExtensions = item.extensions;
        EXPECT_EQ(dispatch.QueryExtension(item.name), item.found);
    }
    g_FakeExtensions = "GL_A GL_B";
    // At level 1 the driver's string comes back as it is, with no blank added in front.
    EXPECT_EQ(dispatch.GetExtensionsString(), "GL_A GL_B");
    gles.level = 2;
    dispatch.slots[kGL_GetString] = realGetString;

    // Other levels compare the indexed names exactly; the string form puts a blank before each.
    EXPECT_TRUE(dispatch.QueryExtension("GL_EXT_texture_format_BGRA8888"));
    // A mere prefix of an existing name must not count as a match.
    EXPECT_FALSE(dispatch.QueryExtension("GL_EXT_texture_format"));
    const std::string all = dispatch.GetExtensionsString();
    // rfind with position 0 can match only at the start, so this tests that the string begins with
    // a blank and a name.
    EXPECT_EQ(all.rfind(" GL_", 0), 0u);
    EXPECT_NE(all.find(" GL_EXT_texture_format_BGRA8888"), std::string::npos);
}

TEST(GLDispatchGLESTest, NoExtensionsSwitchInAnyCaseTurnsEveryQueryOffButKeepsCoreNames)
{
    GLDispatchGLES& dispatch = Dispatch();
    // The extension must be present beforehand, otherwise the false result under the switch would
    // say nothing.
    ASSERT_TRUE(dispatch.QueryExtension("GL_EXT_texture_format_BGRA8888"));
    static const char* const kArguments[] = {"player", "-NO-EXTENSIONS"};
    InitCommandLine(2, kArguments);
    // The same dispatch gives a new answer without reloading, so the switch is consulted at query
    // time.
    EXPECT_FALSE(dispatch.QueryExtension("GL_EXT_texture_format_BGRA8888"));
    // A separate table is loaded while the switch is active, which shows that core names resolve
    // without any extension and leaves the shared table alone.
    GLDispatchGLES fresh;
    fresh.LoadEntryPoints(2);
    EXPECT_NE(fresh.slots[kGL_DrawElementsBaseVertex], nullptr);
    EXPECT_NE(fresh.slots[kGL_TexStorage2D], nullptr);
    EXPECT_NE(fresh.slots[kGL_GenQueries], nullptr);
    static const char* const kNone[] = {"player"};
    InitCommandLine(1, kNone);
    EXPECT_TRUE(dispatch.QueryExtension("GL_EXT_texture_format_BGRA8888"));
}

// A driver that exports the names below (each as its own address) and one extension.
void GL_APIENTRY FakeGetIntegerv(GLenum name, GLint* value)
{
    *value = name == GL_NUM_EXTENSIONS ? 1 : 0;
}
// Ignores the index, which is enough because FakeGetIntegerv reports a single extension.
const GLubyte* GL_APIENTRY FakeGetStringi(GLenum, GLuint)
{
    return reinterpret_cast<const GLubyte*>("GL_EXT_discard_framebuffer");
}
const char* const kFakeExports[] = {
    "glRenderbufferStorageMultisample", "glRenderbufferStorageMultisampleEXT",
    "glRenderbufferStorageMultisampleIMG", "glPatchParameteriEXT", "glPatchParameterfvOES",
    "glPatchParameterfvEXT", "glDiscardFramebufferEXT", "glTextureStorage2DEXT", "glGenQueriesEXT",
};
// One byte per exported name, used only for its distinct address. These are data and not
// functions, so a test may compare the slots but must not call through them.
char g_FakeAddresses[sizeof(kFakeExports) / sizeof(kFakeExports[0])];

// The two query functions have to be callable, since the extension list is read through them
// during loading. Exported names give their marker address and anything else gives null, as a real
// lookup would.
void* FakeLookup(const char* name)
{
    if (std::string(name) == "glGetIntegerv")
        return reinterpret_cast<void*>(&FakeGetIntegerv);
    if (std::string(name) == "glGetStringi")
        return reinterpret_cast<void*>(&FakeGetStringi);
    for (size_t index = 0; index < sizeof(kFakeExports) / sizeof(kFakeExports[0]); ++index)
    {
        if (std::string(name) == kFakeExports[index])
            return &g_FakeAddresses[index];
    }
    return nullptr;
}

void* FakeAddressOf(const char* name)
{
    return FakeLookup(name);
}

TEST(GLDispatchGLESTest, FallbackNamesFillTheirSlotsInTheResolvingOrder)
{
    // The command line keeps the arrays it is given.
    static const char* const kSwitch[] = {"player", "-no-Extensions"};
    static const char* const kNone[] = {"player"};
    SetGLSymbolLookup(&FakeLookup);
    for (bool noExtensions : {false, true})
    {
        SCOPED_TRACE(noExtensions);
        InitCommandLine(noExtensions ? 2 : 1, noExtensions ? kSwitch : kNone);
        // A local table takes the fake addresses, so the shared dispatch keeps its real functions.
        GLDispatchGLES dispatch;
        dispatch.LoadEntryPoints(2);
        // The EXT multisample storage replaces the core one; the IMG one never gets in.
        EXPECT_EQ(dispatch.slots[kGL_RenderbufferStorageMultisample],
                  FakeAddressOf("glRenderbufferStorageMultisampleEXT"));
        // Patch parameters: the EXT name only without core and OES ones.
        EXPECT_EQ(dispatch.slots[kGL_PatchParameteri], FakeAddressOf("glPatchParameteriEXT"));
        // Both the OES and the EXT name are exported for this function and OES wins. For
        // glPatchParameteri only the EXT name exists, so that one is used.
        EXPECT_EQ(dispatch.slots[kGL_PatchParameterfv], FakeAddressOf("glPatchParameterfvOES"));
        // Fill-while-null names resolve whatever the switch says; extension-gated ones need the
        // extension.
        EXPECT_EQ(dispatch.slots[kGL_TextureStorage2D], FakeAddressOf("glTextureStorage2DEXT"));
        EXPECT_EQ(dispatch.slots[kGL_GenQueries], FakeAddressOf("glGenQueriesEXT"));
        // The discard function stands in for glInvalidateFramebuffer only while
        // GL_EXT_discard_framebuffer is reported. The switch hides the extension, so the slot
        // stays null although the name is exported.
        EXPECT_EQ(dispatch.slots[kGL_InvalidateFramebuffer],
                  noExtensions ? nullptr : FakeAddressOf("glDiscardFramebufferEXT"));
        EXPECT_EQ(dispatch.slots[kGL_DrawArrays], nullptr);
    }
    // The command line and the lookup are both global. Passing null removes FakeLookup, so later
    // loads no longer receive marker addresses.
    InitCommandLine(1, kNone);
    SetGLSymbolLookup(nullptr);
}

TEST(GLDispatchGLESTest, FramebufferCheckReportsTheFramebufferUnderTestAndRestoresTheBinding)
{
    GLDispatchGLES& dispatch = Dispatch();
    const uint32_t previous = dispatch.GetBoundFramebuffer(0);
    ASSERT_EQ(previous, gles_test::MainFramebuffer());
    // The second argument turns the console report on. The empty framebuffer below is checked with
    // 0 and then 1 to show that the result is the same and only the output differs.
    EXPECT_TRUE(dispatch.CheckFramebufferStatus(previous, 1));

    GLuint empty = 0;
    glGenFramebuffers(1, &empty);
    {
        ConsoleCapture console;
        EXPECT_FALSE(dispatch.CheckFramebufferStatus(empty, 0));
        EXPECT_TRUE(console.Pieces().empty());
    }
    {
        ConsoleCapture console;
        EXPECT_FALSE(dispatch.CheckFramebufferStatus(empty, 1));
        // Nothing is attached, so the detailed description ends after its heading.
        EXPECT_EQ(console.Text(),
                  "OPENGL ERROR, framebuffer fail: INCOMPLETE_MISSING_ATTACHMENT\nDetailed description:\n");
    }
    EXPECT_EQ(dispatch.GetBoundFramebuffer(0), previous);

    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    // Bound once so that the name is a renderbuffer, but given no storage.
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, empty);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    // The raw GL calls above go round the dispatch, so the earlier binding is put back by hand
    // before the dispatch is used again.
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    {
        ConsoleCapture console;
        EXPECT_FALSE(dispatch.CheckFramebufferStatus(empty, 1));
        // A renderbuffer without storage counts as attached but incomplete, so the status changes
        // and the description now lists the attachment with its type and GL name.
        EXPECT_EQ(console.Text(), "OPENGL ERROR, framebuffer fail: INCOMPLETE_ATTACHMENT\nDetailed description:\n"
                                  "GL_COLOR_ATTACHMENT0 Type:GL_RENDERBUFFER Value:" +
                                      std::to_string(renderbuffer) + "\n");
    }
    EXPECT_EQ(dispatch.GetBoundFramebuffer(0), previous);
    GLint bound = 0;
    // Asks GL itself as well, because the dispatch's own answer would not show a binding that was
    // left changed in the driver.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), previous);

    // DeleteFramebuffer overwrites the variable it is given with kGLNoObject, so it works on a
    // copy here.
    uint32_t name = empty;
    dispatch.DeleteFramebuffer(name);
    EXPECT_EQ(name, kGLNoObject);
    glDeleteRenderbuffers(1, &renderbuffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GLDispatchGLESTest, LabelsThroughSlotsThisDriverLeftEmptyDoNothing)
{
    GLDispatchGLES& dispatch = Dispatch();
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const GraphicsCapsGLES saved = gles;
    // Both slots must be empty, or the calls below would reach the driver with made-up arguments.
    // The checks come before any flag is changed, so an early return leaves the capabilities as
    // they were.
    ASSERT_EQ(dispatch.slots[kGL_ObjectLabel], nullptr);
    ASSERT_EQ(dispatch.slots[kGL_LabelObjectEXT], nullptr);
    // The flag is forced on so that the empty slot, and not a missing capability, is what stops
    // the call. The loop then selects the KHR and the EXT path in turn.
    gles.hasDebugLabels = true;
    for (bool khr : {true, false})
    {
        gles.hasKHRDebug = khr;
        dispatch.SetObjectLabel(8, 1, 4, "name");
        // "keep" and -1 are markers: if GetObjectLabel wrote to either output, the comparison
        // would fail.
        char text[8] = "keep";
        int length = -1;
        dispatch.GetObjectLabel(8, 1, sizeof(text), &length, text);
        EXPECT_STREQ(text, "keep");
        EXPECT_EQ(length, -1);
    }
    gles = saved;
}
} // namespace gles_dispatch_test
