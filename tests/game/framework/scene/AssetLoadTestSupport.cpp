/*
 * Builds text-asset bundles in memory, serves them from the loopback content server and pumps
 * frames until loads finish. The constructor makes one bundle before the persistent manager
 * exists, and ServeBundle hands out those same bytes under whichever group a test names. Know adds
 * asset names to the updater's remote list, which ties each name to a group. Content host, updater
 * and download manager outlive a single test, so the constructor and destructor set them up and
 * put them back in a fixed order.
 */
#include "tests/game/framework/scene/AssetLoadTestSupport.h"

#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/TextAsset.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/files/MemoryFileSystem.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/support/BundleLoadingHost.h"
#include "tools/serialize/TextAssetBundleWriter.h"

#include <chrono>
#include <filesystem>
#include <thread>

System::String* LoadText(const std::string& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

// The text of a loaded text asset ("" for none).
std::string TextOf(NuvraEngine::Object* asset)
{
    // The engine's own truth test comes first, so the native pointer is read only from an object
    // it accepts. An asset of another native type fails the cast below and gives an empty text
    // too.
    if (!NuvraEngine::Object::op_Implicit(asset))
        return "";
    auto* text = dynamic_cast<Nuvra::TextAsset*>(static_cast<Nuvra::Object*>(asset->GetCachedPtr()));
    return text != nullptr ? std::string(text->GetScriptText().c_str()) : "";
}

// A "NuvraWeb" bundle of text assets: each name is an asset whose text is "text of <name>".
std::string BundleBytes(const std::string& bundleName, const std::vector<std::string>& names)
{
    std::vector<BundleStreamFile> assets;
    for (const std::string& name : names)
    {
        // For "hero" the stored text is "text of hero", 12 bytes with no terminator.
        const std::string text = "text of " + name;
        assets.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
    }
    const std::vector<uint8_t> container = BuildTextAssetBundle(bundleName, assets);
    return std::string(container.begin(), container.end());
}

std::string BundleRoute(const std::string& group)
{
    // The route is cut from the address that the game's own ResPath builds, so it follows any
    // change in how that places bundles.
    return RoutePathOf(ResPath::RemoteUrl(ResListKind::Main, LoadText(group + ResPath::kBundleExtension)));
}

AssetLoadTest::AssetLoadTest(const std::vector<std::string>& assetNames)
{
    PointContentAtLoopback();
    InstallWWWTransport();
    m_Host = std::make_unique<BundleLoadingHost>([this] { RefreshClassTables(); });
    // A fixture is constructed for every test, but a static's initialiser runs once per process,
    // so the class is registered a single time.
    static const bool registered = [] {
        Runtime::RegisterClass<LoadRecorder, System::Object>(Runtime::MetadataRegistry::CreateImage("AssetLoadTests.dll"),
                                                             "Tests", "LoadRecorder");
        return true;
    }();
    (void)registered;
    // Fixtures are written before the persistent manager exists (references go through the
    // fixture hook); the manager then loads them.
    m_Bundle = BundleBytes("heroes", assetNames);
    CreatePathNamePersistentManager()->RaiseInstanceIDCounters();
    m_Folder = MakePersistentFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    m_Recorder = Runtime::New<LoadRecorder>();
    // The fixture holds a bare pointer, so this handle keeps the recorder alive until the
    // destructor frees it.
    m_RecorderHandle = Runtime::GCHandle::New(m_Recorder);
    FinishTheUpdate();
}

AssetLoadTest::~AssetLoadTest()
{
    ContentSettings::assetBundles = true;
    DownloadMgr::CancelAll();
    DownloadMgr::DestroyInstance();
    ResUpdateMgr::ResetDialogHost();
    // The objects' downloads still hold files of the host's file system.
    DestroyTestObjects();
    m_Host->TearDown();
    Runtime::GCHandle::Free(m_RecorderHandle);
    std::filesystem::remove_all(m_Folder);
}

// A void helper because ASSERT_TRUE returns from its function, which a constructor does not allow.
void AssetLoadTest::FinishTheUpdate()
{
    ResUpdateMgr::ResetDialogHost();
    // Later tests find the process-wide updater already done and skip the pumping.
    if (!ResUpdateMgr::GetUpdater()->IsDone())
    {
        CoroutineMgr::StartRoutine(ResUpdateMgr::EnsureUpdated());
        PumpUntil([] { return ResUpdateMgr::GetUpdater()->IsDone(); });
    }
    ASSERT_TRUE(ResUpdateMgr::GetUpdater()->IsDone());
    // Clears whatever failure the update ended with, so a test starts from state 0.
    ResUpdateMgr::SetFailState(0);
}

bool AssetLoadTest::PumpUntil(const std::function<bool()>& done, const std::function<void()>& eachFrame)
{
    // The condition is tested before each frame, so one that already holds costs no frame; the
    // call after the loop covers the last frame. The sleep gives the server's and loader's threads
    // real time to work.
    for (int i = 0; i < 5000; ++i)
    {
        if (done())
            return true;
        // The player loop's web-stream and preload steps, then the frame.
        PumpWWWConnections();
        WebStream::UpdateAll();
        GetPreloadManager().UpdatePerFrame();
        Frame();
        if (eachFrame)
            eachFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

void AssetLoadTest::Know(const std::vector<std::pair<std::string, std::string>>& entries)
{
    ResList* remote = ResUpdateMgr::GetUpdater()->GetRemoteList();
    for (const auto& [name, group] : entries)
    {
        // The list is the process's: the group an earlier test gave the name goes first.
        if (remote != nullptr)
            remote->get_Entries()->Remove(LoadText(name));
        // The pair ("hero", "chars") makes an entry with the path "res/hero" and the group
        // "chars"; the other values are the same for all names.
        ResUpdateMgr::GetUpdater()->AddRemoteEntry(
            LoadText(name), Runtime::New<ResEntry>(LoadText("t"), LoadText("res/" + name), LoadText(group), 1, 100));
    }
}

void AssetLoadTest::ServeBundle(const std::string& group, int delayMilliseconds)
{
    // Every group gets the same bytes, so the bundle name written inside stays "heroes" whatever
    // the route.
    LoopbackHttpServer::Route route = Body(m_Bundle);
    route.delayMilliseconds = delayMilliseconds;
    ContentServer().Add(BundleRoute(group), route);
}

ResUpdater* AssetLoadTest::Updater()
{
    return ResUpdateMgr::GetUpdater();
}
