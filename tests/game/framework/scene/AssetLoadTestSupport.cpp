#include "tests/game/framework/scene/AssetLoadTestSupport.h"

#include "Classes/Nuvra/WWWConnection/WWWConnection.h"
#include "Classes/Nuvra/WWWConnection/iPhoneWWW.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/TextAsset.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/files/MemoryFileSystem.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/AssetCallback.h"
#include "game/framework/update/AssetLoadedCallback.h"
#include "game/framework/update/BundleSlot.h"
#include "game/framework/update/DataHolder.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/serialize/FixtureReferenceTestSupport.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/RoutineTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tools/serialize/BundleStreamWriter.h"
#include "tools/serialize/SerializedFileBuilder.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

System::String* LoadText(const std::string& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

// The text of a loaded text asset ("" for none).
std::string TextOf(NuvraEngine::Object* asset)
{
    if (!NuvraEngine::Object::op_Implicit(asset))
        return "";
    auto* text = dynamic_cast<Nuvra::TextAsset*>(static_cast<Nuvra::Object*>(asset->GetCachedPtr()));
    return text != nullptr ? std::string(text->GetScriptText().c_str()) : "";
}

namespace
{
template <class T, class Fill>
void AddBundleObject(SerializedFileBuilder& builder, int64_t pathID, Fill fill)
{
    T* object = static_cast<T*>(ProduceObjectOfClass<T>(kMemBaseObject, kCreateObjectFromLoadingThread));
    fill(*object);
    builder.AddObject(pathID, *object);
    Nuvra::Object::DestroyPreparedObject(object);
}

} // namespace

// A "NuvraWeb" bundle of text assets: each name is an asset whose text is "text of <name>".
std::string BundleBytes(const std::string& bundleName, const std::vector<std::string>& names)
{
    PersistentManagerHooks hooks{};
    hooks.instanceIDToSerializedObjectIdentifier = &FixtureIDToIdentifier;
    SetPersistentManagerHooks(&hooks);
    SerializedFileBuilder builder;
    AddBundleObject<Nuvra::AssetBundle>(builder, 1, [&](Nuvra::AssetBundle& bundle) {
        bundle.m_AssetBundleName = bundleName.c_str();
        for (size_t i = 0; i < names.size(); ++i)
        {
            Nuvra::AssetInfo info;
            info.preloadIndex = static_cast<int32_t>(bundle.m_PreloadTable.size());
            info.preloadSize = 1;
            info.asset = FixtureReference(0, static_cast<int64_t>(i) + 2);
            bundle.m_PreloadTable.PushBack(FixtureReference(0, static_cast<int64_t>(i) + 2));
            bundle.m_Container.emplace(names[i].c_str(), info);
            if (i == 0)
                bundle.m_MainAsset = info;
        }
    });
    for (size_t i = 0; i < names.size(); ++i)
        AddBundleObject<Nuvra::TextAsset>(builder, static_cast<int64_t>(i) + 2, [&](Nuvra::TextAsset& text) {
            text.SetName(names[i].c_str());
            text.SetScriptText(("text of " + names[i]).c_str());
        });
    SetPersistentManagerHooks(nullptr);
    FixtureReferences().clear();
    BundleStreamWriter writer;
    writer.AddFile("CAB-" + bundleName, builder.Build());
    const std::vector<uint8_t> container = writer.Build();
    return std::string(container.begin(), container.end());
}

std::string BundleRoute(const std::string& group)
{
    return RoutePathOf(ResPath::RemoteUrl(ResListKind::Main, LoadText(group + ResPath::kBundleExtension)));
}

AssetLoadTest::AssetLoadTest(const std::vector<std::string>& assetNames)
{
    PointContentAtLoopback();
    InstallWWWTransport();
    // Downloaded bundles keep their files in the memory file system.
    m_HadFileSystem = GetFileSystem() != nullptr;
    if (!m_HadFileSystem || GetFileSystem()->MemoryFileSystem() == nullptr)
    {
        DestroyFileSystem();
        InstallMemoryFileSystemFactory();
        CreateFileSystem();
    }
    if (FindClassByID(Nuvra::AssetBundle::kClassID) == nullptr)
    {
        RegisterClassCallback(Nuvra::AssetBundle::kClassID, &Nuvra::AssetBundle::RegisterClassRecord, nullptr,
                              nullptr, nullptr);
        InitializeClassRegistry();
        RefreshClassTables();
    }
    static const bool registered = [] {
        Runtime::RegisterClass<LoadRecorder, System::Object>(Runtime::MetadataRegistry::CreateImage("AssetLoadTests.dll"),
                                                             "Tests", "LoadRecorder");
        return true;
    }();
    (void)registered;
    // Fixtures are written before the persistent manager exists (references go through the
    // fixture hook); the manager then loads them.
    if (GetPersistentManagerPtr() != nullptr)
        CleanupPersistentManager();
    m_Bundle = BundleBytes("heroes", assetNames);
    CreatePathNamePersistentManager()->RaiseInstanceIDCounters();
    m_Folder = MakePersistentFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    m_Recorder = Runtime::New<LoadRecorder>();
    m_RecorderHandle = Runtime::GCHandle::New(m_Recorder);
    FinishTheUpdate();
}

AssetLoadTest::~AssetLoadTest()
{
    ContentSettings::assetBundles = true;
    DownloadMgr::CancelAll();
    DownloadMgr::DestroyInstance();
    ResUpdateMgr::ResetDialogHost();
    GetPreloadManager().WaitForAll();
    // Loaded objects have positive IDs, which the next test's manager hands out again.
    std::vector<int32_t> loaded;
    for (const auto& item : Nuvra::Object::GetInstanceIDTable())
        if (item.first > 0)
            loaded.push_back(item.first);
    for (int32_t id : loaded)
        DestroyObjectWithInstanceID(id);
    CleanupPersistentManager();
    DestroyFileSystem();
    SetMemoryFileSystemFactory(nullptr);
    if (m_HadFileSystem)
        CreateFileSystem();
    Runtime::GCHandle::Free(m_RecorderHandle);
    std::filesystem::remove_all(m_Folder);
}

void AssetLoadTest::FinishTheUpdate()
{
    ResUpdateMgr::ResetDialogHost();
    if (!ResUpdateMgr::GetUpdater()->IsDone())
    {
        CoroutineMgr::StartRoutine(ResUpdateMgr::EnsureUpdated());
        PumpUntil([] { return ResUpdateMgr::GetUpdater()->IsDone(); });
    }
    ASSERT_TRUE(ResUpdateMgr::GetUpdater()->IsDone());
    ResUpdateMgr::SetFailState(0);
}

bool AssetLoadTest::PumpUntil(const std::function<bool()>& done, const std::function<void()>& eachFrame)
{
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
    for (const auto& [name, group] : entries)
        ResUpdateMgr::GetUpdater()->AddRemoteEntry(
            LoadText(name), Runtime::New<ResEntry>(LoadText("t"), LoadText("res/" + name), LoadText(group), 1, 100));
}

void AssetLoadTest::ServeBundle(const std::string& group, int delayMilliseconds)
{
    LoopbackHttpServer::Route route = Body(m_Bundle);
    route.delayMilliseconds = delayMilliseconds;
    ContentServer().Add(BundleRoute(group), route);
}

ResUpdater* AssetLoadTest::Updater()
{
    return ResUpdateMgr::GetUpdater();
}
