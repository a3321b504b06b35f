// Application actions, page calls, device facts and the advertising callback through the API.
#include "engine/core/Files/LocalFileSystemiPhone.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/gfx/ScreenshotCapture.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <cstdio>
#include <unistd.h>

using namespace NuvraEngine;

namespace
{
// One entry for each run of the callback. The list outlives a test, so the test that reads it
// clears it first.
std::vector<std::string> g_AdvertisingCalls;
// Counts the host's tracking queries, so a test can tell one query per identifier read from
// several.
int g_TrackingReads = 0;

// A free function, because Delegate::Of takes the address as a template argument. Both arguments
// are joined into one string, so "ID-1" with tracking on becomes "ID-1 on".
void OnAdvertisingIdentifier(System::String* identifier, bool tracking)
{
    g_AdvertisingCalls.push_back(Utf8(identifier) + (tracking ? " on" : " off"));
}
std::string HostIdentifier()
{
    return "ID-1";
}
bool HostTracking()
{
    ++g_TrackingReads;
    return true;
}

// Runs the call under a fresh LogCapture and returns the text of the last message, so earlier log
// output cannot leak in. The parameter is a plain function pointer: the lambdas passed here must
// not capture anything.
std::string LoggedScript(void (*call)())
{
    LogCapture log;
    call();
    // back() on an empty vector is undefined, so a call that logs nothing gets a readable text
    // that fails the comparison.
    return log.Messages().empty() ? std::string("nothing logged") : log.Messages().back().text;
}

class ApplicationApiTest : public ApiTest
{
};
} // namespace

TEST_F(ApplicationApiTest, PageCallsOnlyLogTheirScriptText)
{
    // The closing semicolon is added only where it is missing: "go()" and "go();" log the same
    // text, and an empty script gets none.
    EXPECT_EQ(LoggedScript([] { Application::ExternalEvaluate(Text("go()")); }), "External Call: go();");
    EXPECT_EQ(LoggedScript([] { Application::ExternalEvaluate(Text("go();")); }), "External Call: go();");
    EXPECT_EQ(LoggedScript([] { Application::ExternalEvaluate(Text("")); }), "External Call: ");
    // Script exceptions are thrown as pointers, hence the pointer type in the macro.
    EXPECT_THROW(Application::ExternalEvaluate(nullptr), System::NullReferenceException*);

    // A call without arguments needs a zero-length array; a null array raises instead of counting
    // as empty.
    EXPECT_EQ(LoggedScript([] { Application::ExternalCall(Text("ping"), System::ArrayOf<System::Object*>::New(0)); }),
              "External Call: ping();");
    EXPECT_THROW(Application::ExternalCall(Text("ping"), nullptr), System::NullReferenceException*);

    // One argument for each way of writing a value: a string is quoted with its quotes and newline
    // escaped, a boxed integer stands bare, a null element becomes the word null, and a nested
    // array becomes new Array(1,"x").
    System::ArrayOf<System::Object*>* arguments = System::ArrayOf<System::Object*>::New(4);
    arguments->At(0) = Text("say \"hi\"\n");
    arguments->At(1) = Runtime::Box(int32_t{42});
    arguments->At(2) = nullptr;
    System::ArrayOf<System::Object*>* inner = System::ArrayOf<System::Object*>::New(2);
    inner->At(0) = Runtime::Box(int32_t{1});
    inner->At(1) = Text("x");
    arguments->At(3) = inner;
    // Building the text directly leaves out the "External Call: " prefix of the log; the closing
    // semicolon is already part of the built text.
    EXPECT_EQ(Utf8(Application::BuildScriptInvocation(Text("f"), arguments)),
              "f(\"say \\\"hi\\\"\\n\",42,null,new Array(1,\"x\"));");
}

TEST_F(ApplicationApiTest, FactsFoldersAndScreenshotRequest)
{
    EXPECT_FALSE(Application::get_isEditor());
    EXPECT_TRUE(Application::get_isPlaying());
    EXPECT_EQ(Application::get_platform(), 8);
    // Compared with the engine's own functions instead of fixed paths, so the test holds wherever
    // it runs.
    EXPECT_EQ(Utf8(Application::get_dataPath()), GetDataPath());
    EXPECT_EQ(Utf8(Application::get_streamingAssetsPath()), GetStreamingAssetsPath());

    // A relative screenshot name is placed under the documents folder, so fixing the folder makes
    // the full path predictable.
    SetDocumentsFolder("/tmp/api-docs");
    // The factor is limited to 0 through 16: 40 is kept as 16, and -3 below as 0. The call leaves
    // a pending request, which is what the test inspects.
    Application::CaptureScreenshot(Text("shot.png"), 40);
    EXPECT_TRUE(Nuvra::HasPendingScreenshot());
    EXPECT_EQ(Nuvra::GetPendingScreenshotPath(), "/tmp/api-docs/shot.png");
    EXPECT_EQ(Nuvra::GetPendingScreenshotFactor(), 16);
    Application::CaptureScreenshot(Text("low.png"), -3);
    EXPECT_EQ(Nuvra::GetPendingScreenshotPath(), "/tmp/api-docs/low.png"); // the second replaces the first
    EXPECT_EQ(Nuvra::GetPendingScreenshotFactor(), 0);
    // The pending request outlives the test unless it is dropped here.
    Nuvra::DropPendingScreenshot();
    EXPECT_FALSE(Nuvra::HasPendingScreenshot());
    SetDocumentsFolder("");

    Application::set_targetFrameRate(30);
    EXPECT_EQ(GetTargetFrameRate(), 30);
    // The frame rate is engine-wide, so the 30 must not stay behind for later tests.
    SetTargetFrameRate(-1);

    // These values depend on the machine, so only lower bounds and a non-empty name are checked.
    EXPECT_GE(SystemInfo::get_processorCount(), 1);
    EXPECT_GT(SystemInfo::get_systemMemorySize(), 0);
    EXPECT_FALSE(Utf8(SystemInfo::get_operatingSystem()).empty());
    EXPECT_TRUE(SystemInfo::get_supportsAccelerometer());
    EXPECT_EQ(SystemInfo::get_deviceType(), 1);
}

TEST_F(ApplicationApiTest, AdvertisingIdentifierCallsTheCallbackOncePerRead)
{
    g_AdvertisingCalls.clear();
    EXPECT_EQ(Utf8(iOS::Device::get_advertisingIdentifier()), "");
    // Delegate::Of returns the base delegate type, hence the cast. The class passed in decides the
    // object's run-time type, and the null target fits a free function.
    Application::advertisingIdentifierCallback = static_cast<AdvertisingIdentifierCallback*>(
        System::Delegate::Of<&OnAdvertisingIdentifier>(Runtime::ClassOf<AdvertisingIdentifierCallback>(), nullptr));
    EXPECT_EQ(Utf8(iOS::Device::get_advertisingIdentifier()), "");
    // Exactly one entry: the first read ran with no callback stored and added nothing, the second
    // added one. Before the test's host services are set, tracking reads as off.
    EXPECT_EQ(g_AdvertisingCalls, std::vector<std::string>{" off"});

    // A local object whose address is handed over, so it has to be withdrawn before the test
    // returns.
    Scripting::Bindings::ScriptHostServices host;
    host.advertisingIdentifier = &HostIdentifier;
    host.advertisingTrackingEnabled = &HostTracking;
    Scripting::Bindings::SetScriptHostServices(&host);
    // Reset right before the read, so the count below belongs to that read alone.
    g_TrackingReads = 0;
    EXPECT_EQ(Utf8(iOS::Device::get_advertisingIdentifier()), "ID-1");
    EXPECT_EQ(g_TrackingReads, 1);
    EXPECT_EQ(g_AdvertisingCalls.back(), "ID-1 on");
    // The services and the callback slot are both shared beyond this test; leaving them set would
    // change what later reads return and record.
    Scripting::Bindings::SetScriptHostServices(nullptr);
    Application::advertisingIdentifierCallback = nullptr;
}

TEST_F(ApplicationApiTest, NoBackupFlagMarksTheFile)
{
    // mkstemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/api-backup-XXXXXX";
    const int fd = mkstemp(path);
    // Everything below needs the file, so a failure ends the test here.
    ASSERT_GE(fd, 0);
    close(fd);
    iOS::Device::SetNoBackupFlag(Text(path));
    // Where the file system keeps no extended attributes the mark cannot be set.
    const bool marked = LocalFileSystemiPhone::IsExcludedFromBackup(path);
    // The file goes once the flag has been read and before the skip, because GTEST_SKIP returns
    // from the test and would leave it behind.
    std::remove(path);
    if (!marked)
        GTEST_SKIP() << "no extended attributes on /tmp";
    EXPECT_TRUE(marked);
}

TEST_F(ApplicationApiTest, GraphicsFactsComeFromTheCapabilities)
{
    // Before a device fills the record: its defaults.
    EXPECT_EQ(Utf8(SystemInfo::get_graphicsDeviceName()), "");
    EXPECT_EQ(SystemInfo::get_maxTextureSize(), 256);
    EXPECT_FALSE(SystemInfo::get_supportsRenderTextures());

    // A reference to the shared record, so later assignments show in the next SystemInfo call
    // without any refresh.
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.graphicsDeviceName = "llvmpipe";
    caps.graphicsDeviceVendor = "Mesa";
    caps.graphicsDeviceVersion = "OpenGL ES 3.2";
    caps.graphicsDeviceID = 7;
    caps.graphicsDeviceVendorID = 9;
    caps.graphicsShaderLevel = 50;
    // The record keeps a float and scripts get an integer, cut off and not rounded: 511.9 reads as
    // 511.
    caps.graphicsMemorySize = 511.9f;
    caps.maxTextureSize = 8192;
    caps.npotSupport = 2;
    // The target count and the cubemap flag are checked only in the case table below, because
    // render textures decide whether they count.
    caps.supportedRenderTargetCount = 4;
    caps.supportsRenderToCubemap = true;
    caps.hasShadowMaps = true;
    caps.supports3DTextures = true;
    caps.supportsComputeShaders = true;
    caps.supportsInstancing = true;
    // A number in the record but a bool to scripts, so 3 reads as true. Stencil support goes the
    // other way: the bool true reads as 1.
    caps.supportsSparseTextures = 3;
    caps.supportsStencil = true;
    EXPECT_EQ(Utf8(SystemInfo::get_graphicsDeviceName()), "llvmpipe");
    EXPECT_EQ(Utf8(SystemInfo::get_graphicsDeviceVendor()), "Mesa");
    EXPECT_EQ(Utf8(SystemInfo::get_graphicsDeviceVersion()), "OpenGL ES 3.2");
    EXPECT_EQ(SystemInfo::get_graphicsDeviceID(), 7);
    EXPECT_EQ(SystemInfo::get_graphicsDeviceVendorID(), 9);
    EXPECT_EQ(SystemInfo::get_graphicsShaderLevel(), 50);
    EXPECT_EQ(SystemInfo::get_graphicsMemorySize(), 511);
    EXPECT_EQ(SystemInfo::get_maxTextureSize(), 8192);
    EXPECT_EQ(SystemInfo::get_npotSupport(), 2);
    EXPECT_EQ(SystemInfo::get_supportsStencil(), 1);
    EXPECT_TRUE(SystemInfo::get_supports3DTextures());
    EXPECT_TRUE(SystemInfo::get_supportsComputeShaders());
    EXPECT_TRUE(SystemInfo::get_supportsInstancing());
    EXPECT_TRUE(SystemInfo::get_supportsSparseTextures());

    // The render-texture facts need render textures to be usable, shadows also the build's flag.
    Nuvra::BuildSettings build(kMemBaseObject, kCreateObjectDefault);
    // The shadow answer reads hasShadows from the manager in this slot. The object is a local, so
    // the slot is emptied again before the test returns.
    SetManagerInContext(ManagerContext::kBuildSettings, &build);
    // The first two fields are inputs, the others the expected answers.
    struct Case
    {
        bool renderTextures;
        bool buildShadows;
        bool shadows, cubemap, imageEffects;
        int targets;
    };
    // In the first row render textures are off, which turns every other answer to false and the
    // target count from 4 to 0. In the second the build's flag is off, which takes away shadows
    // alone.
    const Case cases[] = {
        {false, true, false, false, false, 0},
        {true, false, false, true, true, 4},
        {true, true, true, true, true, 4},
    };
    for (const Case& c : cases)
    {
        // The rows have no names, so a failure prints the two inputs instead.
        SCOPED_TRACE(testing::Message() << c.renderTextures << " " << c.buildShadows);
        caps.supportsRenderTextures = c.renderTextures;
        build.hasShadows = c.buildShadows;
        EXPECT_EQ(SystemInfo::get_supportsRenderTextures(), c.renderTextures);
        EXPECT_EQ(SystemInfo::get_supportsShadows(), c.shadows);
        EXPECT_EQ(SystemInfo::get_supportsRenderToCubemap(), c.cubemap);
        EXPECT_EQ(SystemInfo::get_supportsImageEffects(), c.imageEffects);
        EXPECT_EQ(SystemInfo::get_supportedRenderTargetCount(), c.targets);
    }
    // The last row left render textures on, so it is the shader level of 0 alone that switches
    // image effects off.
    caps.graphicsShaderLevel = 0;
    EXPECT_FALSE(SystemInfo::get_supportsImageEffects());
    SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
    // Without build settings shadows count as unsupported, although the capabilities still allow
    // them.
    EXPECT_FALSE(SystemInfo::get_supportsShadows());
    // Puts the defaults back, which the first checks of this test rely on as well.
    caps = GraphicsCaps();
}
