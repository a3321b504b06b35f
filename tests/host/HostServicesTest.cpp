// The host's platform services without a running engine: device facts and fixed answers, the
// preferences in the user defaults, the "res:" asset-catalog files, the hardware survey's form
// and post, and the services' managers (settings, response headers, entity tags, event batches).
#include "host/AssetCatalogFileSystemHandler.h"
#include "host/CloudWebServicesManager.h"
#include "host/HardwareSurvey.h"
#include "host/MediaCapturePermission.h"
#include "host/web/iPhoneWWW.h"
#include "host/PlatformServices.h"
#include "host/PlayerPrefsFile.h"
#include "host/ScreenManagerIPhone.h"
#include "host/ServicesSettings.h"
#include "host/UserDefaultsPrefs.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Files/LocalFileSystemiPhone.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/core/Utilities/Preferences.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/serialize/assets/WWW.h"
#include "platform/ios/Foundation.h"
#include "platform/ios/NSBundle.h"
#include "platform/ios/NSPropertyList.h"
#include "platform/ios/UIDevice.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/host/TestFiles.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"
#include "tests/engine/serialize/SafeReadTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sys/stat.h>
#include <sys/xattr.h>

// Declared here by hand. The first test calls it before reading the host table and then requires
// the table's entries to be filled in.
void InstallScriptHostHooks();

namespace
{
// Writes a property list with the single key "systemVersion" and loads it into UIDevice, where it
// stays for the whole process until TearDown resets the device. ASSERT_TRUE returns from this
// helper only, so after a failed write the calling test goes on with the old device facts.
void UseSystemVersion(const std::string& folder, const char* version)
{
    auto facts = std::make_shared<NSDictionary>();
    facts->setObject("systemVersion", MakeString(version));
    std::string error;
    ASSERT_TRUE(WritePropertyListFile(folder + "/device.plist", facts, error)) << error;
    UIDevice::loadDeviceFile(folder + "/device.plist");
}

// Filled by KeepLogged and emptied by SetUp. The text is copied, so an entry stays valid after the
// logging call has returned.
std::vector<std::string> gLogged;
void KeepLogged(const char* message, const char*, int)
{
    gLogged.emplace_back(message);
}

// A web request that keeps what it was made with; tests finish it by hand.
struct PostRecord
{
    std::string url;
    std::string body;
    WWW::Headers headers;
};
// One record for each call of RecordingFactory, in call order, so the size tells how many requests
// have been started since SetUp.
std::vector<PostRecord> gPosts;

// Makes no progress by itself: IsDone stays false until a test calls Finish, which lets a test
// look at the state while a request is still in flight.
class ScriptedWWW : public WWW
{
public:
    explicit ScriptedWWW(const char* url) : WWW(url) {}
    bool IsDone() const override { return m_Done; }
    // An empty error text is reported as null, so Finish(headers, "") is how a test ends a request
    // successfully.
    const char* GetError() const override { return m_Error.empty() ? nullptr : m_Error.c_str(); }
    void Finish(const std::string& headers, const std::string& error)
    {
        // The headers and the error are in place before IsDone turns true, so whoever sees the
        // request done can read both.
        SetResponseHeaders(headers);
        m_Error = error;
        m_Done = true;
    }

private:
    std::string m_Error;
    bool m_Done = false;
};
// The newest request from RecordingFactory. Nothing here deletes it and SetUp does not reset it,
// so use it only after the same test has started a request and while that request is still held.
ScriptedWWW* gLastRequest = nullptr;

// Installed through WWW::SetFactory, it stands in for the transport: it notes the request and
// returns one that never touches the network. It keeps its own copy of the post data, so the
// caller's buffer need not outlive the call.
WWW* RecordingFactory(const char* url, const void* postData, int postLength, const WWW::Headers& headers, bool)
{
    // The data pointer is read only for a positive length, so a request without post data may pass
    // null and is recorded with an empty body.
    gPosts.push_back({url, postLength > 0 ? std::string(static_cast<const char*>(postData), postLength) : "",
                      headers});
    gLastRequest = new ScriptedWWW(url);
    return gLastRequest;
}

// The settings type of an older player: no platform set.
struct OldAdsSettings
{
    bool enabled = true;
    bool initializeOnStartup = false;
    bool testMode = true;
    EngineString iosGameId{"ios-1"};
    EngineString androidGameId{"and-1"};
    // The order of these calls is the stored layout. The test makes both the type tree and the
    // bytes from an object of this type, so the two agree with each other.
    void TransferFields(Transfer& transfer)
    {
        TransferField(transfer, "m_Enabled", enabled);
        TransferField(transfer, "m_InitializeOnStartup", initializeOnStartup);
        TransferField(transfer, "m_TestMode", testMode);
        // The three flags take three bytes; aligning pads them to four, so the first string starts
        // on a four-byte boundary.
        transfer.Align();
        TransferField(transfer, "m_IosGameId", iosGameId);
        TransferField(transfer, "m_AndroidGameId", androidGameId);
    }
};

// Fixed input for the expected form text in SurveyFormIsBuiltFieldByField. A change to any value
// here changes that text, and projectId is left unset so the form starts without it.
HardwareSurveyFacts TestDevice()
{
    HardwareSurveyFacts facts;
    facts.os = "iPhone OS 9.1";
    facts.cpu = "arm64/v8";
    facts.gfxName = "Apple A9 GPU";
    facts.gfxVendor = "Apple Inc.";
    // Ends with a space and the driver text below, so the form must cut it to "OpenGL ES 3.0 Apple
    // A9 GPU -"; the dash stays.
    facts.gfxVersion = "OpenGL ES 3.0 Apple A9 GPU - 103.1";
    facts.gfxDriver = "103.1";
    facts.cpuCount = 2;
    facts.ram = 2000;
    facts.vram = 512;
    facts.screenWidth = 750;
    facts.screenHeight = 1334;
    // For these arguments the form shows -1056962494, which is 0xC1000842 printed as a signed
    // 32-bit number.
    facts.flags = HardwareSurveyFlags(true, false);
    facts.appId = "com.example.game";
    facts.uuid = "0123-ABC";
    facts.model = "iPhone8,1";
    facts.build = "1.2";
    return facts;
}

// 26 letters and 2 digits give the 28 characters the survey asks for. The 9 characters of "short
// key" in a later test are turned down.
const char* const kSurveyKey = "abcdefghijklmnopqrstuvwxyz01";
} // namespace

// Gives each test its own folder, preferences and bundle path, and puts the process-wide hooks
// back afterwards. A test that sets another global must reset it in TearDown or by itself, or the
// next test inherits it.
class HostServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Prefs = std::make_unique<PlayerPrefsFile>(m_Folder.Path() + "/prefs.txt");
        // Built over the file store by reference, so m_Prefs has to exist first and outlive it.
        m_Defaults = std::make_unique<UserDefaultsPrefs>(*m_Prefs);
        // The free functions PrefsSetString, PrefsGetInt and the like work on this process-wide
        // store, so the tests never touch the user's real preferences.
        PlayerPrefs::SetStore(m_Defaults.get());
        // The asset-catalog test creates its "DataAssets" folder under this path, which is where
        // the handler then looks.
        NSBundle::setMainBundlePath(m_Folder.Path());
        gPosts.clear();
        gLogged.clear();
    }
    void TearDown() override
    {
        // The fixture's members are destroyed after TearDown, so the global pointer is cleared
        // while the store still exists; otherwise it would dangle.
        PlayerPrefs::SetStore(nullptr);
        WWW::SetFactory(nullptr);
        // Drops a request that a survey test left behind, so the next test does not start with it.
        ReleaseHardwareSurvey();
        SetHardwareSurveySettings({});
        // The survey tests register a PlayerSettings that is local to the test body and already
        // gone here, so the slot must not keep pointing at it.
        SetManagerInContext(ManagerContext::kPlayerSettings, nullptr);
        SetScriptLogCallback(nullptr, false);
        Scripting::Bindings::SetScriptHostServices(nullptr);
        // Undoes UseSystemVersion; tests that expect "iPhone OS 9.1" rely on the default device.
        UIDevice::resetToDefaults();
        NSBundle::setMainBundlePath(".");
    }

    // The order of these three matters: members are destroyed in reverse, so the wrapper goes
    // first, then the file store, and the folder that holds the file last.
    TemporaryFolder m_Folder;
    std::unique_ptr<PlayerPrefsFile> m_Prefs;
    std::unique_ptr<UserDefaultsPrefs> m_Defaults;
};

// Device facts in the engine's words and the fixed answers of this host.
TEST_F(HostServicesTest, DeviceFactsAndFixedAnswers)
{
    InstallScriptHostHooks();
    const Scripting::Bindings::ScriptHostServices& host = Scripting::Bindings::GetScriptHostServices();
    ASSERT_NE(host.operatingSystem, nullptr);
    // No device file is loaded in this test, so this is the default version of UIDevice, given
    // with the "iPhone OS " prefix.
    EXPECT_EQ(host.operatingSystem(), "iPhone OS 9.1");
    EXPECT_GT(host.systemMemorySize(), 0);
    EXPECT_EQ(host.systemMemorySize(), GetSystemMemorySizeMB());
    EXPECT_FALSE(host.processorType().empty());

    using CanShowAds = int32_t (*)(void*);
    // The call is looked up by its full name and cast to a plain function pointer. The compiler
    // cannot check the cast, so the type alias has to match the registered function by hand.
    const auto canShow = reinterpret_cast<CanShowAds>(
        ResolveInternalCall("NuvraEngine.Advertisements.NuvraAdsInternal::CanShowAds"));
    ASSERT_NE(canShow, nullptr);
    EXPECT_EQ(canShow(nullptr), 0);
    using RelativeMouseAt = int32_t (*)(int32_t, int32_t, int32_t*, int32_t*);
    const auto relative =
        reinterpret_cast<RelativeMouseAt>(ResolveInternalCall("NuvraEngine.Display::RelativeMouseAtImpl"));
    // Starting from 5 shows that the call writes zeros to both outputs and does not merely leave
    // them alone when it returns 0.
    int32_t x = 5, y = 5;
    EXPECT_EQ(relative(10, -3, &x, &y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    // Each row is the argument and the expected answer. 3 contains the bits of both 1 and 2 yet
    // gets a different answer, so the argument is compared as a value and not tested as a mask.
    const int permissions[][2] = {{1, 1}, {2, 1}, {3, 2}, {0, 2}};
    for (const auto& row : permissions)
        EXPECT_EQ(GetMediaCapturePermission(row[0]), row[1]) << row[0];

    // The MD5 of "abc" is a well-known test value that starts with byte 90 and ends with byte 72;
    // checking both ends shows that all 16 bytes were written in order.
    uint8_t digest[16];
    ComputeMD5("abc", 3, digest);
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[15], 0x72);
}

// "@" is stored as "_": two keys that differ only there are one preference; a value of the
// other kind reads as the default.
TEST_F(HostServicesTest, PreferencesLiveInTheUserDefaults)
{
    EXPECT_TRUE(PrefsSetString("user@name", "ann"));
    EXPECT_EQ(PrefsGetString("user_name", "?"), "ann");
    // Replaces the text "ann" under the same stored key with a number, so the next two reads see a
    // number whichever spelling they use.
    EXPECT_TRUE(PrefsSetInt("user_name", 7));
    EXPECT_EQ(PrefsGetInt("user@name", -1), 7);
    EXPECT_EQ(PrefsGetString("user@name", "default"), "default") << "a number is no text";
    PrefsSetString("level", "12");
    // The text is not parsed: "12" does not become 12, and the caller's default of -3 comes back.
    EXPECT_EQ(PrefsGetInt("level", -3), -3) << "a text is no number";
    PrefsSync();
    std::string stored;
    int number = 0;
    // Looks beneath the wrapper into the file store, where only the translated key exists; the
    // spelling with "@" is not found.
    EXPECT_TRUE(m_Prefs->GetInt("user_name", number)) << "the defaults hold the underscore key";
    EXPECT_FALSE(m_Prefs->GetString("user@name", stored));
}

// "res:" names assets of the bundle's asset folder; reads stop at the end; nothing is written;
// names never leave the folder; before system 9 every lookup logs and finds nothing.
TEST_F(HostServicesTest, AssetCatalogFilesAreReadOnlyAndStayInTheirFolder)
{
    ASSERT_EQ(mkdir((m_Folder.Path() + "/DataAssets").c_str(), 0755), 0);
    WriteTestFile(m_Folder.Path() + "/DataAssets/intro", "0123456789");
    // Placed next to the asset folder, so a path that climbs out with ".." would hit a real file.
    // Without it the refusals below would prove no more than a missing file.
    WriteTestFile(m_Folder.Path() + "/secret", "outside");
    AssetCatalogFileSystemHandler handler("res:");
    EXPECT_TRUE(handler.ClaimsPath("res:intro"));
    // The prefix is compared with its case, so "RES:" is left to other handlers.
    EXPECT_FALSE(handler.ClaimsPath("RES:intro"));
    EXPECT_STREQ(handler.Name(), "AssetCatalog");

    // Never opened: size and existence are answered from the path alone.
    FileSystemEntry unopened;
    unopened.Set("res:intro", handler);
    EXPECT_EQ(handler.Size(unopened), 10u);
    EXPECT_TRUE(handler.Exists(unopened));

    FileSystemEntry entry;
    entry.Set("res:///intro", handler);
    // Opening for writing fails even though the file exists, and the entry can still be opened for
    // reading afterwards.
    EXPECT_FALSE(handler.Open(entry, kFileWrite));
    ASSERT_TRUE(handler.Open(entry, kFileRead)) << "slashes after the prefix are skipped";
    char buffer[16] = {};
    uint64_t count = 0;
    // Eight bytes are asked for at offset 6 of a 10-byte file. Only 4 are left, and a short read
    // still counts as success, so callers must look at the count.
    EXPECT_TRUE(handler.ReadAt(entry, 6, 8, buffer, &count));
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    // An offset past the end is no error either: the call succeeds with a count of 0.
    EXPECT_TRUE(handler.ReadAt(entry, 12, 4, buffer, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(handler.Seek(entry, 0, kSeekEnd));
    EXPECT_EQ(handler.Position(entry), 10u);
    // An offset from the end counts backwards, so 3 from the end of 10 bytes is position 7 and not
    // 13.
    EXPECT_TRUE(handler.Seek(entry, 3, kSeekEnd));
    EXPECT_EQ(handler.Position(entry), 7u);
    // Position 11 lies past the end. The seek is refused and the position stays at 7, which the
    // read of "78" below depends on.
    EXPECT_FALSE(handler.Seek(entry, 11, kSeekBegin));
    EXPECT_EQ(handler.Position(entry), 7u);
    EXPECT_TRUE(handler.Read(entry, 2, buffer, &count));
    EXPECT_EQ(std::string(buffer, 2), "78");
    EXPECT_FALSE(handler.Write(entry, 1, "x", &count));
    EXPECT_FALSE(handler.SetLength(entry, 0));
    EXPECT_TRUE(handler.Close(entry));
    // The first Close ended the entry's open state, so a second one reports failure.
    EXPECT_FALSE(handler.Close(entry));

    // Two paths that climb out of the folder, one directly and one through a subfolder, then a
    // missing asset and an empty name. All four fail to open and report size 0, so a caller cannot
    // tell them apart.
    for (const char* path : {"res:../secret", "res:a/../../secret", "res:missing", "res:"})
    {
        FileSystemEntry outside;
        outside.Set(path, handler);
        EXPECT_FALSE(handler.Open(outside, kFileRead)) << path;
        EXPECT_EQ(handler.Size(outside), 0u) << path;
    }

    // Has to come after the checks above: from here on the device reports system 8.4 and lookups
    // no longer reach the folder.
    UseSystemVersion(m_Folder.Path(), "8.4");
    SetScriptLogCallback(&KeepLogged, true);
    FileSystemEntry old;
    old.Set("res:x", handler);
    EXPECT_FALSE(handler.Exists(old));
    ASSERT_FALSE(gLogged.empty());
    EXPECT_NE(gLogged.back().find("Asset catalog file system is since iOS9 (path: \"res:x\")"), std::string::npos);
}

// The form for the test device, byte for byte: spaces "+", "/" "%2f", the negative flags, the
// version without " " + driver, no "&projectId=" when it is empty.
TEST_F(HostServicesTest, SurveyFormIsBuiltFieldByField)
{
    // The comma in "iPhone8,1" and the dots and dashes go through unescaped, while the screen size
    // is built with spaces that turn into "+". The hash is fixed because the facts and the key are
    // fixed.
    const std::string expected =
        "os=iPhone+OS+9.1&cpu=arm64%2fv8&gfxname=Apple+A9+GPU&gfxvendor=Apple+Inc.&gfxversion=OpenGL+ES+3.0+Apple+"
        "A9+GPU+-&gfxdriver=103.1&cpucount=2&ram=2000&vram=512&screen=750+x+1334&platform=8&flags=-1056962494&hash="
        "b0fe7602bb04c8ceecd6bb3e72558f0e&appId=com.example.game&uuid=0123-ABC&model=iPhone8,1&nuvra=5.2.5f1&build="
        "1.2";
    HardwareSurveyFacts facts = TestDevice();
    EXPECT_EQ(BuildHardwareSurveyBody(facts, kSurveyKey), expected);
    facts.projectId = "p-1";
    // The project id is appended at the very end and the hash before it stays the same, so the id
    // takes no part in the hash.
    EXPECT_EQ(BuildHardwareSurveyBody(facts, kSurveyKey), expected + "&projectId=p-1");

    // The driver text is cut off only when it is found at index 2 or later, together with the one
    // character before it. In "A v12" it sits at index 2, so the result is "A"; in " v12" it sits
    // at index 1 and nothing is cut. A driver text that is empty or not found leaves the version
    // as it is.
    const struct
    {
        const char* version;
        const char* driver;
        const char* cleaned;
    } versions[] = {
        {"OpenGL ES 3.0 v12", "v12", "OpenGL ES 3.0"},
        {"v12 OpenGL", "v12", "v12 OpenGL"}, // at index 0: kept
        {"A v12", "v12", "A"},               // index 2: the character before goes too
        {" v12", "v12", " v12"},             // index 1: kept
        {"OpenGL", "", "OpenGL"},
        {"v1", "v12", "v1"},
    };
    for (const auto& row : versions)
        EXPECT_EQ(CleanGraphicsVersion(row.version, row.driver), row.cleaned) << row.version;
    // Escapes use lower-case hex digits, and control characters are escaped too, while "~" passes
    // unchanged. When adding characters here, note that a hex digit straight after \x1f would
    // become part of that escape.
    EXPECT_EQ(FormEncode("a b@&;:<>=?\"'/\\!#%+\x7f\x1f~"),
              "a+b%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%7f%1f~");
}

// The survey goes out once: one POST to "<endpoint>/HWStats.cgi" with the form header; the
// marker is set first, so a second start sends nothing. Without analytics, or without the
// settings, nothing is sent.
TEST_F(HostServicesTest, SurveyIsPostedOnceWhenAllowed)
{
    WWW::SetFactory(&RecordingFactory);
    Nuvra::PlayerSettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.bundleIdentifier = "com.example.game";
    SetManagerInContext(ManagerContext::kPlayerSettings, &settings);
    SetHardwareSurveySettings({"http://127.0.0.1:9", kSurveyKey});
    SendHardwareSurvey();
    EXPECT_TRUE(gPosts.empty()) << "analytics are off";
    // A send that was not allowed leaves the marker unset, so the survey can still go out once
    // analytics are turned on.
    EXPECT_FALSE(GetBoolPreference("StatsDone", false));

    settings.submitAnalytics = true;
    SetHardwareSurveySettings({"http://127.0.0.1:9", "short key"});
    SendHardwareSurvey();
    EXPECT_TRUE(gPosts.empty()) << "no key of 28 characters";

    SetHardwareSurveySettings({"http://127.0.0.1:9", kSurveyKey});
    SendHardwareSurvey();
    ASSERT_EQ(gPosts.size(), 1u);
    EXPECT_EQ(gPosts[0].url, "http://127.0.0.1:9/HWStats.cgi");
    ASSERT_EQ(gPosts[0].headers.count("Content-Type"), 1u);
    EXPECT_EQ(gPosts[0].headers.at("Content-Type"), "application/x-www-form-urlencoded");
    // The body is built a second time from freshly gathered facts, so those facts must not change
    // between the two calls within one process.
    EXPECT_EQ(gPosts[0].body, BuildHardwareSurveyBody(GatherHardwareSurveyFacts(), kSurveyKey));
    // The key itself must never travel in the form.
    EXPECT_EQ(gPosts[0].body.find(kSurveyKey), std::string::npos);
    EXPECT_NE(gPosts[0].body.find("&appId=com.example.game&"), std::string::npos);
    EXPECT_TRUE(GetBoolPreference("StatsDone", false));
    // The survey keeps its request after sending, until ReleaseHardwareSurvey drops it.
    EXPECT_EQ(GetHardwareSurveyRequest(), gLastRequest);

    // The request is still unfinished at this point, so it is the marker and not the reply that
    // stops the second send.
    SendHardwareSurvey();
    EXPECT_EQ(gPosts.size(), 1u);
    ReleaseHardwareSurvey();
    EXPECT_EQ(GetHardwareSurveyRequest(), nullptr);
}

// Over the web transport: the loopback server gets one POST "/HWStats.cgi" with the form's
// content type and the body the form builds for this device; a second start sends nothing.
TEST_F(HostServicesTest, SurveyReachesTheStatisticsServiceOnce)
{
    LoopbackHttpServer server(4, 30);
    server.Add("/HWStats.cgi", LoopbackHttpServer::Route{});
    // Replaces whatever factory is set with the real transport; TearDown takes it out again.
    InstallWWWTransport();
    GraphicsCaps& caps = GetGraphicsCaps();
    // caps refers to the process-wide capabilities, so a full copy is kept to put back once the
    // form has been built.
    const GraphicsCaps saved = caps;
    caps.graphicsDeviceName = "Apple A9 GPU";
    caps.graphicsDeviceVendor = "Apple Inc.";
    caps.graphicsDeviceVersion = "OpenGL ES 3.0 Apple A9 GPU - 103.1";
    caps.driverVersion = "103.1";
    Nuvra::PlayerSettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.submitAnalytics = true;
    settings.bundleIdentifier = "com.example.game";
    SetManagerInContext(ManagerContext::kPlayerSettings, &settings);
    SetHardwareSurveySettings({server.Url(""), kSurveyKey});
    SendHardwareSurvey();
    ASSERT_NE(GetHardwareSurveyRequest(), nullptr);
    // Waits for the reply, so the server has certainly recorded the request before the list is
    // read.
    GetHardwareSurveyRequest()->WaitUntilDone();
    SendHardwareSurvey();
    // Must be built before the capabilities are restored, because the graphics fields of the form
    // have to match what was sent.
    const std::string body = BuildHardwareSurveyBody(GatherHardwareSurveyFacts(), kSurveyKey);
    caps = saved;
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/HWStats.cgi");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].body, body);
    // rfind with position 0 can match only at the start, so this tests how the body begins.
    EXPECT_EQ(body.rfind("os=iPhone+OS+9.1&cpu=", 0), 0u) << body;
    EXPECT_NE(body.find("&gfxversion=OpenGL+ES+3.0+Apple+A9+GPU+-&gfxdriver=103.1&"), std::string::npos) << body;
    EXPECT_EQ(body.find("&projectId="), std::string::npos);
}

// Older data without the platform set keeps every platform; a swapped file reads the same set;
// resets: ads back to defaults, analytics keep their URLs.
TEST_F(HostServicesTest, SettingsManagersReadOldAndSwappedData)
{
    // Fills the process-wide conversion table for the reads below; ClearConversions at the end
    // empties it again.
    RegisterDefaultConversions();
    OldAdsSettings old;
    TypeTree oldTree;
    BuildStoredTree(old, "NuvraAdsSettings", oldTree);
    const DynamicArray<uint8_t> oldBytes = WriteStoredBytes(old, "NuvraAdsSettings");
    Nuvra::NuvraAdsSettings ads(kMemBaseObject, kCreateObjectDefault);
    // Any value other than the default, so the check after Reset shows that all 32 bits were
    // really set again.
    ads.enabledPlatforms = 3;
    ads.Reset();
    EXPECT_EQ(ads.enabledPlatforms, 0xFFFFFFFFu);
    EXPECT_FALSE(SafeReadStored(ads, "NuvraAdsSettings", oldTree, oldBytes, 0).failed);
    // The old tree has no such field, so the read leaves the member at the value from Reset: every
    // platform stays on.
    EXPECT_EQ(ads.enabledPlatforms, 0xFFFFFFFFu);
    EXPECT_TRUE(ads.enabled);
    EXPECT_FALSE(ads.initializeOnStartup);
    EXPECT_STREQ(ads.androidGameId.c_str(), "and-1");

    // Not the same backwards: with its bytes reversed it would read 0x05010100, so a missed swap
    // shows up.
    ads.enabledPlatforms = 0x00010105u;
    TypeTree tree;
    BuildStoredTree(ads, "NuvraAdsSettings", tree);
    DynamicArray<uint8_t> bytes = WriteStoredBytes(ads, "NuvraAdsSettings");
    // 32 bytes in all: one 4 is the platform set and the other the flags after padding, and each
    // string takes a 4-byte length plus 5 characters padded to 8.
    EXPECT_EQ(bytes.size(), 4u + 4u + (4u + 8u) + (4u + 8u)); // "ios-1" and "and-1" padded to 8
    SwapStoredBytes(tree, bytes);
    // A new object, so the values checked below can only have come from the swapped bytes.
    Nuvra::NuvraAdsSettings swapped(kMemBaseObject, kCreateObjectDefault);
    EXPECT_FALSE(SafeReadStored(swapped, "NuvraAdsSettings", tree, bytes, kTransferSwapBytes).failed);
    EXPECT_EQ(swapped.enabledPlatforms, 0x00010105u);
    EXPECT_STREQ(swapped.iosGameId.c_str(), "ios-1");
    swapped.Reset();
    EXPECT_TRUE(swapped.iosGameId.empty());

    Nuvra::NuvraAnalyticsManager analytics(kMemBaseObject, kCreateObjectDefault);
    analytics.enabled = true;
    analytics.testMode = true;
    analytics.testEventUrl = "http://127.0.0.1/e";
    analytics.Reset();
    EXPECT_FALSE(analytics.enabled);
    EXPECT_FALSE(analytics.testMode);
    EXPECT_STREQ(analytics.testEventUrl.c_str(), "http://127.0.0.1/e");
    EXPECT_EQ(analytics.GetClassID(), 303);
    ClearConversions();
}

// Header texts: the status from the status line, from the error, or 200; names upper-cased,
// lines without ": " skipped, numbers too large for the status give 0.
TEST(CloudResponseHeadersTest, StatusAndHeadersFromTheText)
{
    // An error text outranks the status line: "abc" gives 0 despite the 200 in the header, and
    // "404 Not Found" gives 404. Without an error, a status line whose number is missing or does
    // not fit 32 bits ends at 200, just like a text with no status line.
    const struct
    {
        const char* text;
        const char* error;
        uint32_t status;
    } rows[] = {
        {"Content-Type: text/plain\n", nullptr, 200},
        {"HTTP/1.1 304 Not Modified\r\nETag: \"x\"\r\n", nullptr, 304},
        {"HTTP/1.1 200 OK\n", "abc", 0},
        {"HTTP/1.1 200 OK\n", "404 Not Found", 404},
        {"HTTP/1.1 99999999999 Big\n", nullptr, 200},
        {"HTTP/1.1\n", nullptr, 200},
        {"", nullptr, 200},
    };
    for (const auto& row : rows)
    {
        Nuvra::CloudHeaderMap headers;
        // 7 appears in no row, so a status left unwritten would be noticed.
        uint32_t status = 7;
        Nuvra::ParseResponseHeaders(row.text, headers, status, row.error);
        EXPECT_EQ(status, row.status) << row.text;
    }
    Nuvra::CloudHeaderMap headers;
    uint32_t status = 0;
    // The name ends at the first ": ", so "x-One: a: b" is stored under X-ONE and the later
    // "x-one: c" replaces it. "Broken:value" and ":" have no space after the colon and are
    // dropped, which leaves one entry.
    Nuvra::ParseResponseHeaders("HTTP/1.0 200 OK\nx-One: a: b\nBroken:value\nx-one: c\n:\n", headers, status, nullptr);
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers.at("X-ONE"), "c");
}

// A request's reply: an "ETag" equal to the request's "If-None-Match" is unchanged, whatever the
// case of the stored name; the listener hears every request in queue order, one in flight.
TEST_F(HostServicesTest, RequestsRevalidateWithEntityTagsInQueueOrder)
{
    struct Listener : Nuvra::CloudRequestListener
    {
        int successes = 0, failures = 0;
        void OnReceived(const uint8_t*, size_t) override {}
        void OnSucceeded() override { ++successes; }
        void OnFailed() override { ++failures; }
    } listener;
    // Static, so the lambda below can use it without a capture. It outlives the test and is
    // therefore cleared first, which matters when tests are repeated.
    static std::vector<std::pair<std::string, bool>> heard;
    heard.clear();
    WWW::SetFactory(&RecordingFactory);
    // Declared after the request listener and so destroyed before it; the queued requests hold a
    // plain pointer to that listener.
    Nuvra::CloudServiceRunner runner;
    runner.listener = [](const std::string& url, const std::string&, bool changed, uint32_t) {
        heard.emplace_back(url, changed);
    };
    for (const char* url : {"http://127.0.0.1/a", "http://127.0.0.1/b"})
    {
        auto request = std::make_unique<Nuvra::CloudServiceRequest>();
        request->url = url;
        request->requestHeaders["If-None-Match"] = "\"v1\"";
        request->listener = &listener;
        runner.Queue(std::move(request));
    }
    // Queue starts the first request at once, and the second waits until the first is finished.
    ASSERT_EQ(gPosts.size(), 1u) << "one request in flight";
    // The transfer is not done yet, so this step reports nothing and leaves the queue alone.
    runner.RequestStep();
    EXPECT_TRUE(heard.empty());
    gLastRequest->Finish("HTTP/1.1 200 OK\netag: \"v1\"\n", "");
    // One step both reports the finished request and starts the next, so gLastRequest now points
    // at the request for "/b".
    runner.RequestStep();
    ASSERT_EQ(gPosts.size(), 2u);
    gLastRequest->Finish("HTTP/1.1 200 OK\nETag: \"v2\"\n", "");
    runner.RequestStep();
    ASSERT_EQ(heard.size(), 2u);
    // The stored tag is "v1" and so is the reply's, though its name came in lower case: not
    // changed. The second reply carries "v2" and counts as changed.
    EXPECT_EQ(heard[0], std::make_pair(std::string("http://127.0.0.1/a"), false));
    EXPECT_EQ(heard[1], std::make_pair(std::string("http://127.0.0.1/b"), true));
    // An unchanged reply is still a success for the request's own listener.
    EXPECT_EQ(listener.successes, 2);
    EXPECT_EQ(runner.GetQueueLength(), 0u);

    Nuvra::CloudServiceRequest plain;
    plain.CheckEntityTag();
    EXPECT_TRUE(plain.changed) << "no ETag in the response";
}

// The same over the web transport: a loopback reply whose "ETag" equals the request's
// "If-None-Match" is unchanged, with status 200.
TEST_F(HostServicesTest, RequestsRevalidateOverTheWebTransport)
{
    LoopbackHttpServer server(4, 30);
    LoopbackHttpServer::Route page;
    page.headers = {{"ETag", "\"v7\""}};
    page.body = "config";
    server.Add("/config", page);
    InstallWWWTransport();
    struct Listener : Nuvra::CloudRequestListener
    {
        std::string received;
        void OnReceived(const uint8_t* data, size_t size) override
        {
            received.assign(reinterpret_cast<const char*>(data), size);
        }
        void OnSucceeded() override {}
        void OnFailed() override {}
    } listener;
    static std::vector<std::pair<bool, uint32_t>> heard;
    heard.clear();
    Nuvra::CloudServiceRunner runner;
    runner.listener = [](const std::string&, const std::string&, bool changed, uint32_t status) {
        heard.emplace_back(changed, status);
    };
    auto request = std::make_unique<Nuvra::CloudServiceRequest>();
    request->url = server.Url("/config");
    request->requestHeaders["If-None-Match"] = "\"v7\"";
    request->listener = &listener;
    // Queue takes over the ownership, so a plain pointer is kept to reach the transfer. It may be
    // used only until RequestStep has dealt with the finished request.
    const Nuvra::CloudServiceRequest* queued = request.get();
    runner.Queue(std::move(request));
    ASSERT_NE(queued->transfer, nullptr);
    queued->transfer->WaitUntilDone();
    runner.RequestStep();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].first);
    // The server answers 200 and not 304, so "unchanged" comes from comparing the tags and not
    // from the status.
    EXPECT_EQ(heard[0].second, 200u);
    // The body is handed to the listener even though the reply counts as unchanged.
    EXPECT_EQ(listener.received, "config");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Header("If-None-Match"), "\"v7\"");
}

// Two batches written in the same second get different names; "e" and "s" hold the lines and
// the data and are kept out of backups.
TEST_F(HostServicesTest, EventBatchesGetTheirOwnFoldersAndFiles)
{
    // Creates a file system only when none exists and destroys only the one made here, so the test
    // runs alone as well as among others.
    const bool madeFileSystem = GetFileSystem() == nullptr;
    if (madeFileSystem)
        CreateFileSystem();
    Nuvra::CloudEventBuffer first;
    first.folder = m_Folder.Path();
    first.data = "session";
    // Each line carries a number that is written in front of it in parentheses, except for 0:
    // {"start", 0} becomes "start" and {"tap", 3} becomes "(3)tap".
    first.lines = {{"start", 0}, {"tap", 3}};
    first.dirty = true;
    // Copied before the first write, so both batches start from the same state and any difference
    // in their names comes from writing.
    Nuvra::CloudEventBuffer second = first;
    ASSERT_TRUE(Nuvra::WriteEventBufferToDisk(first));
    ASSERT_TRUE(Nuvra::WriteEventBufferToDisk(second));
    EXPECT_NE(first.batchName, second.batchName);
    EXPECT_FALSE(first.dirty);
    // The last five decimal digits of the id are a running count, for example 00041 and then
    // 00042. That keeps names apart within one second.
    EXPECT_EQ(first.batchId % 100000 + 1, second.batchId % 100000);
    const std::string folder = m_Folder.Path() + "/" + first.batchName;
    EXPECT_EQ(ReadTestFile(folder + "/e"), "start\n(3)tap\n");
    EXPECT_EQ(ReadTestFile(folder + "/s"), "session");
    if (madeFileSystem)
        DestroyFileSystem();
    char flag = 0;
    // Only ENOTSUP skips the rest, since such a folder cannot show the backup mark. Other errors,
    // such as a missing attribute, go on to the checks and fail there.
    if (getxattr((folder + "/e").c_str(), "user.com.apple.MobileBackup", &flag, 1) < 0 && errno == ENOTSUP)
        GTEST_SKIP() << "the test folder keeps no extended attributes";
    EXPECT_TRUE(LocalFileSystemiPhone::IsExcludedFromBackup((folder + "/e").c_str()));
    EXPECT_TRUE(LocalFileSystemiPhone::IsExcludedFromBackup((folder + "/s").c_str()));
}

namespace
{
std::vector<int32_t> gFlushedBuffers;
// Listener of the dispatcher. The context has to be the dispatcher that owns the buffer, because
// the index comes from the distance to the start of its array.
void RecordFlush(Nuvra::CloudEventBuffer& buffer, void* context)
{
    auto* dispatcher = static_cast<Nuvra::CloudEventDispatcher*>(context);
    gFlushedBuffers.push_back(static_cast<int32_t>(&buffer - dispatcher->buffers));
}
} // namespace

// The dispatcher flushes the buffer it is told to once the pending value has stayed unchanged
// for the whole interval: once, writing a dirty batch, handing it to the listener and clearing
// it unless kept; a change of the value starts the wait again; not while idle.
TEST_F(HostServicesTest, EventBuffersFlushWhenThePendingValueSettles)
{
    const bool madeFileSystem = GetFileSystem() == nullptr;
    if (madeFileSystem)
        CreateFileSystem();
    gFlushedBuffers.clear();
    Nuvra::CloudJobQueue jobs;
    Nuvra::CloudEventDispatcher dispatcher;
    dispatcher.listener = &RecordFlush;
    dispatcher.listenerContext = &dispatcher;
    dispatcher.flushInterval = 2;
    dispatcher.state = Nuvra::CloudEventDispatcher::kRunning;
    // Marks buffer 1 as the one being filled; flushing that very buffer moves the state to 4, as
    // checked below.
    dispatcher.fillState = 1;
    Nuvra::CloudEventBuffer& buffer = dispatcher.buffers[1];
    buffer.folder = m_Folder.Path();
    buffer.data = "batch";
    buffer.lines = {{"open", 2}};
    buffer.dirty = true;
    // Without a ready flag the dispatcher would leave the buffer alone even when told to flush it.
    buffer.readyFlags = 1;
    dispatcher.flushIndex = 1;

    dispatcher.Step(10.0, jobs);
    dispatcher.pendingValue = 5;
    dispatcher.Step(11.5, jobs); // changed: the wait starts at 11.5
    dispatcher.Step(13.4, jobs);
    // Flushing happens in posted jobs, so the queue is drained before each check; otherwise a
    // flush that came too early could go unnoticed.
    jobs.Drain();
    EXPECT_TRUE(gFlushedBuffers.empty()) << "1.9 s unchanged is less than 2 whole seconds";
    // 13.5 minus 11.5 is exactly 2 seconds, so the limit itself is enough.
    dispatcher.Step(13.5, jobs);
    jobs.Drain();
    ASSERT_EQ(gFlushedBuffers, std::vector<int32_t>{1});
    EXPECT_FALSE(dispatcher.IsFlushing(1));
    EXPECT_EQ(dispatcher.fillState.load(), 4) << "the buffer being filled was flushed";
    EXPECT_TRUE(buffer.batchName.empty()) << "cleared after the flush";
    EXPECT_TRUE(buffer.lines.empty());
    EXPECT_EQ(buffer.readyFlags, 0u);
    // The value has been unchanged for 8.5 seconds by now, yet nothing is flushed, because the
    // request in flushIndex was used up the first time.
    dispatcher.Step(20.0, jobs);
    jobs.Drain();
    EXPECT_EQ(gFlushedBuffers.size(), 1u) << "the index was taken";

    // A kept buffer stays; a buffer not ready is left alone; an idle dispatcher never flushes.
    Nuvra::CloudEventBuffer& kept = dispatcher.buffers[3];
    kept.data = "kept";
    kept.keep = true;
    kept.readyFlags = 1;
    dispatcher.flushIndex = 3;
    // The pending value has not changed since 11.5, so a newly set index is served on the next
    // step with no further wait.
    dispatcher.Step(30.0, jobs);
    jobs.Drain();
    EXPECT_EQ(gFlushedBuffers.back(), 3);
    EXPECT_EQ(kept.data, "kept");
    // Keeping a buffer protects its contents but not its readiness, so it must be marked ready
    // again before another flush.
    EXPECT_EQ(kept.readyFlags, 0u);
    dispatcher.flushIndex = 3;
    dispatcher.Step(31.0, jobs);
    jobs.Drain();
    EXPECT_EQ(gFlushedBuffers.size(), 2u) << "no longer ready";
    dispatcher.state = Nuvra::CloudEventDispatcher::kIdle;
    // 0 is a real buffer index, and this buffer is ready, so only the idle state can hold the
    // flush back.
    dispatcher.flushIndex = 0;
    dispatcher.buffers[0].readyFlags = 1;
    dispatcher.Step(40.0, jobs);
    jobs.Drain();
    EXPECT_EQ(gFlushedBuffers.size(), 2u);
    EXPECT_EQ(dispatcher.flushIndex.load(), 0) << "an idle dispatcher takes nothing";
    if (madeFileSystem)
        DestroyFileSystem();
}

// The timed task tells a ready source to proceed on every step and steps it on the job queue once
// its delay has passed, a single time.
TEST(CloudTimedTaskTest, ProceedsWhenReadyAndStepsOnceAfterTheDelay)
{
    struct Source : Nuvra::CloudTimedTaskSource
    {
        bool ready = false;
        int proceeded = 0;
        // Atomic because the queue may run Step on a worker thread while the test thread reads the
        // count.
        std::atomic<int> steps{0};
        bool IsReady() override { return ready; }
        void Proceed() override { ++proceeded; }
        void Step() override { ++steps; }
    } source;
    Nuvra::CloudJobQueue jobs;
    Nuvra::CloudTimedTask task;
    task.source = &source;
    task.delay = 3;
    task.startTime = 10.0;
    task.Step(20.0, jobs);
    EXPECT_EQ(source.steps.load(), 0) << "not running";
    task.state = Nuvra::CloudTimedTask::kRunning;
    source.ready = true;
    // Only 2.9 of the 3 seconds have passed: the ready source is told to proceed, but no step is
    // posted.
    task.Step(12.9, jobs);
    jobs.Drain();
    EXPECT_EQ(source.proceeded, 1);
    EXPECT_EQ(source.steps.load(), 0);
    // Being ready matters only for Proceed; the step that falls due at 13.0 runs all the same.
    source.ready = false;
    task.Step(13.0, jobs);
    task.Step(14.0, jobs);
    jobs.Drain();
    EXPECT_EQ(source.proceeded, 1);
    EXPECT_EQ(source.steps.load(), 1);
    // A delay of 0 marks the task as spent, which is why the call at 14.0 posted nothing. Setting
    // a delay again arms it anew.
    EXPECT_EQ(task.delay, 0u);

    // On the job system's workers the posted steps run one after another.
    const bool madeScheduler = GetJobScheduler() == nullptr;
    if (madeScheduler)
        CreateJobScheduler(2);
    for (int i = 0; i < 20; ++i)
    {
        // Arms the task again in each round. With a start of 50 + i and a delay of 1 it is due
        // exactly at 51 + i, so every round posts one step.
        task.delay = 1;
        task.startTime = 50.0 + i;
        task.Step(51.0 + i, jobs);
    }
    jobs.Drain();
    // One step from the first part and 20 from the loop; none may be lost or run twice.
    EXPECT_EQ(source.steps.load(), 21);
    if (madeScheduler)
        DestroyJobScheduler();
}

namespace
{
std::string gCallbackHeard;

class CloudCallbackProbe : public System::Object
{
public:
    // The parameters must match what a finished request passes: URL, entity tag, changed flag and
    // status. Each call adds one entry ending in ";", so the text also shows the order of the
    // calls.
    void OnRequestDone(System::String* url, System::String* entityTag, bool changed, int32_t status)
    {
        gCallbackHeard += System::String::ToUtf8(url) + " " + System::String::ToUtf8(entityTag) + " " +
                          (changed ? "changed " : "same ") + std::to_string(status) + ";";
    }
    void Fails(System::String*, System::String*, bool, int32_t)
    {
        Runtime::ThrowInvalidOperation("callback failed");
    }
    // The names given here are the ones SetScriptCallback is called with, so both places must
    // change together.
    static void RegisterClass(Runtime::ClassBuilder<CloudCallbackProbe>& builder)
    {
        builder.Method<&CloudCallbackProbe::OnRequestDone>("OnRequestDone");
        builder.Method<&CloudCallbackProbe::Fails>("Fails");
    }
};

// In a child process with its own managed runtime: a finished request calls its script method
// with the URL, the entity tag, the changed flag and the status, before the runner's listener; a
// method that throws is logged and the queue goes on.
[[noreturn]] void RunScriptCallbackProbe()
{
    // The exit code tells where the child stopped: 2 when the runtime does not start, 3 when
    // requests are left in the queue, 0 when all is well.
    if (!Runtime::ManagedRuntime::Initialize("Cloud Callback Domain"))
        std::exit(2);
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("CloudCallbackTests");
    Runtime::RegisterClass<CloudCallbackProbe, System::Object>(image, "", "CloudCallbackProbe");
    WWW::SetFactory(&RecordingFactory);
    struct Listener : Nuvra::CloudRequestListener
    {
        void OnReceived(const uint8_t*, size_t) override {}
        void OnSucceeded() override {}
        void OnFailed() override {}
    } listener;
    Nuvra::CloudServiceRunner runner;
    runner.listener = [](const std::string& url, const std::string&, bool, uint32_t) {
        gCallbackHeard += "listener " + url + ";";
    };
    CloudCallbackProbe* probe = Runtime::New<CloudCallbackProbe>();
    // The method that throws comes first, so the second request can succeed only if the exception
    // did not stop the queue.
    for (const char* method : {"Fails", "OnRequestDone"})
    {
        auto request = std::make_unique<Nuvra::CloudServiceRequest>();
        request->url = std::string("http://127.0.0.1/") + method;
        request->requestHeaders["If-None-Match"] = "\"t\"";
        request->listener = &listener;
        request->SetScriptCallback(probe, method);
        runner.Queue(std::move(request));
    }
    // Drops the local reference and collects, so the callbacks below work only if the waiting
    // requests keep the object alive themselves.
    probe = nullptr;
    Runtime::GarbageCollector::Collect();
    gLastRequest->Finish("HTTP/1.1 200 OK\nETag: \"t\"\n", "");
    runner.RequestStep();
    // By now the second request is in flight and gLastRequest points at it. Its tag "u" differs
    // from the "t" that was asked with, hence "changed".
    gLastRequest->Finish("HTTP/1.1 200 OK\nETag: \"u\"\n", "");
    runner.RequestStep();
    // Goes to the error stream because that is the output of the child which EXPECT_EXIT matches.
    std::fprintf(stderr, "heard: %s\n", gCallbackHeard.c_str());
    std::exit(runner.GetQueueLength() == 0 ? 0 : 3);
}
} // namespace

TEST(CloudScriptCallbackTest, FinishedRequestsCallTheirScriptMethod)
{
    // In this style the child runs the test program anew instead of continuing a forked copy, so
    // the managed runtime starts in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The throwing method leaves only its listener entry, while the other shows its own entry
    // first and the listener's after it. The text is a regular expression, so characters with a
    // special meaning need escaping when it is changed.
    EXPECT_EXIT(RunScriptCallbackProbe(), ::testing::ExitedWithCode(0),
                "heard: listener http://127.0.0.1/Fails;http://127.0.0.1/OnRequestDone \"u\" changed 200;"
                "listener http://127.0.0.1/OnRequestDone;");
}
