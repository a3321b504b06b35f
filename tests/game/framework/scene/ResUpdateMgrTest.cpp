// Asset loads by name against the loopback content server: real asset bundles (written with the
// serialized-file builder and the bundle stream writer) fetched through the engine's web
// requests, loaded asynchronously and unloaded by load count and residency; the bulk-load limit;
// the built-in resources when bundles are off; byte fetches. The process-wide updater is used (as
// the game does), each test with bundle names of its own.
#include "game/framework/update/ResUpdateMgr.h"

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

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace
{
System::String* LoadText(const std::string& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

// What the loads handed back, in order.
class LoadRecorder : public System::Object
{
public:
    void OnAsset(System::String* name, NuvraEngine::Object* asset)
    {
        names.push_back(System::String::ToUtf8(name));
        assets.push_back(asset);
    }
    void OnLoaded(NuvraEngine::Object* asset) { assets.push_back(asset); }
    void OnDone() { ++done; }

    static void RegisterClass(Runtime::ClassBuilder<LoadRecorder>& builder)
    {
        builder.Method<&LoadRecorder::OnAsset>("OnAsset");
        builder.Method<&LoadRecorder::OnLoaded>("OnLoaded");
        builder.Method<&LoadRecorder::OnDone>("OnDone");
    }

    AssetCallback* AssetSink()
    {
        return static_cast<AssetCallback*>(
            System::Delegate::Of<&LoadRecorder::OnAsset>(Runtime::ClassOf<AssetCallback>(), this));
    }
    AssetLoadedCallback* LoadedSink()
    {
        return static_cast<AssetLoadedCallback*>(
            System::Delegate::Of<&LoadRecorder::OnLoaded>(Runtime::ClassOf<AssetLoadedCallback>(), this));
    }
    LoadDoneCallback* DoneSink()
    {
        return static_cast<LoadDoneCallback*>(
            System::Delegate::Of<&LoadRecorder::OnDone>(Runtime::ClassOf<LoadDoneCallback>(), this));
    }

    std::vector<std::string> names;
    std::vector<NuvraEngine::Object*> assets;
    int done = 0;
};

// The text of a loaded text asset ("" for none).
std::string TextOf(NuvraEngine::Object* asset)
{
    if (!NuvraEngine::Object::op_Implicit(asset))
        return "";
    auto* text = dynamic_cast<Nuvra::TextAsset*>(static_cast<Nuvra::Object*>(asset->GetCachedPtr()));
    return text != nullptr ? std::string(text->GetScriptText().c_str()) : "";
}

template <class T, class Fill>
void AddBundleObject(SerializedFileBuilder& builder, int64_t pathID, Fill fill)
{
    T* object = static_cast<T*>(ProduceObjectOfClass<T>(kMemBaseObject, kCreateObjectFromLoadingThread));
    fill(*object);
    builder.AddObject(pathID, *object);
    Nuvra::Object::DestroyPreparedObject(object);
}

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

class ResUpdateMgrTest : public SceneTest
{
protected:
    ResUpdateMgrTest()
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
        m_Bundle = BundleBytes("heroes", {"hero", "villain", "sage"});
        CreatePathNamePersistentManager()->RaiseInstanceIDCounters();
        m_Folder = MakePersistentFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_Recorder = Runtime::New<LoadRecorder>();
        m_RecorderHandle = Runtime::GCHandle::New(m_Recorder);
        FinishTheUpdate();
    }
    ~ResUpdateMgrTest() override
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

    // The process-wide update has run once (with no lists on the server it ends at once, with
    // ListFailed), as every load waits for it.
    void FinishTheUpdate()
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

    // Frames (with the web transfers, the bundle streams and the loading thread's results) until done or 5000 frames.
    bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& eachFrame = nullptr)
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

    // Names the remote list knows: each (name, group); the bundle served for each group.
    void Know(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        for (const auto& [name, group] : entries)
            ResUpdateMgr::GetUpdater()->AddRemoteEntry(
                LoadText(name), Runtime::New<ResEntry>(LoadText("t"), LoadText("res/" + name), LoadText(group), 1, 100));
    }
    void ServeBundle(const std::string& group, int delayMilliseconds = 0)
    {
        LoopbackHttpServer::Route route = Body(m_Bundle);
        route.delayMilliseconds = delayMilliseconds;
        ContentServer().Add(BundleRoute(group), route);
    }

    ResUpdater* Updater() { return ResUpdateMgr::GetUpdater(); }

    bool m_HadFileSystem = false;
    std::string m_Bundle;
    std::string m_Folder;
    LoadRecorder* m_Recorder = nullptr;
    uint32_t m_RecorderHandle = 0;
};
} // namespace

// Two loads from one bundle started in the same frame fetch it once; the bundle stays open while
// either load is under way and is unloaded after the second, keeping the loaded assets.
TEST_F(ResUpdateMgrTest, TwoLoadsOfOneBundleFetchItOnceAndUnloadItAfterTheLast)
{
    Know({{"hero", "twogroup"}, {"villain", "twogroup"}});
    ServeBundle("twogroup");
    System::String* group = LoadText("twogroup");
    ObjectHolder* first = Runtime::New<ObjectHolder>();
    ObjectHolder* second = Runtime::New<ObjectHolder>();
    const uint32_t handles[2] = {Runtime::GCHandle::New(first), Runtime::GCHandle::New(second)};
    CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(LoadText("hero"), first));
    CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(LoadText("villain"), second));

    NuvraEngine::AssetBundle* bundle = nullptr;
    bool closedEarly = false;
    ASSERT_TRUE(PumpUntil([&] { return first->get_Value() != nullptr && second->get_Value() != nullptr &&
                                       Updater()->GetLoadCount(group) == 0; },
                          [&] {
                              BundleSlot* slot = Updater()->GetBundleSlot(group);
                              if (slot != nullptr && slot->bundle != nullptr)
                                  bundle = slot->bundle;
                              if (Updater()->GetLoadCount(group) > 0 && bundle != nullptr &&
                                  (slot == nullptr || !NuvraEngine::Object::op_Implicit(slot->bundle)))
                                  closedEarly = true;
                          }));
    EXPECT_EQ(RequestCountOf(BundleRoute("twogroup")), 1);
    EXPECT_FALSE(closedEarly) << "the bundle was unloaded while a load still used it";
    EXPECT_EQ(TextOf(first->get_Value()), "text of hero");
    EXPECT_EQ(TextOf(second->get_Value()), "text of villain");
    EXPECT_EQ(Updater()->GetBundleSlot(group), nullptr);
    ASSERT_NE(bundle, nullptr);
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(bundle)) << "unloaded after the last load";

    // A later load starts again from a new slot.
    CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(LoadText("hero"), first));
    ASSERT_TRUE(PumpUntil([&] { return first->get_Value() != nullptr && Updater()->GetLoadCount(group) == 0; }));
    EXPECT_EQ(RequestCountOf(BundleRoute("twogroup")), 2);
    for (uint32_t handle : handles)
        Runtime::GCHandle::Free(handle);
}

// A resident bundle stays loaded when no load uses it; releasing it unloads it at once.
TEST_F(ResUpdateMgrTest, AResidentBundleStaysUntilReleased)
{
    Know({{"sage", "keptgroup"}});
    ServeBundle("keptgroup");
    System::String* group = LoadText("keptgroup");
    EXPECT_TRUE(ResUpdateMgr::Retain(group));
    ResUpdateMgr::LoadAsset<NuvraEngine::TextAsset>(LoadText("sage"), m_Recorder->LoadedSink());
    ASSERT_TRUE(PumpUntil([&] { return m_Recorder->assets.size() == 1 && Updater()->GetLoadCount(group) == 0; }));
    EXPECT_EQ(TextOf(m_Recorder->assets[0]), "text of sage");
    BundleSlot* slot = Updater()->GetBundleSlot(group);
    ASSERT_NE(slot, nullptr);
    NuvraEngine::AssetBundle* bundle = slot->bundle;
    EXPECT_TRUE(NuvraEngine::Object::op_Implicit(bundle));

    ResUpdateMgr::Release(group);
    EXPECT_EQ(Updater()->GetBundleSlot(group), nullptr);
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(bundle));
    EXPECT_FALSE(Updater()->IsResident(group));
    ResUpdateMgr::Release(group);
    EXPECT_EQ(TextOf(m_Recorder->assets[0]), "text of sage") << "the loaded asset outlives its bundle";
}

// A bundle the update downloaded into the persistent folder is loaded from there, not from the
// content server.
TEST_F(ResUpdateMgrTest, ADownloadedBundleLoadsFromThePersistentFolder)
{
    Know({{"villain", "localgroup"}});
    {
        std::ofstream out(m_Folder + "/localgroup" + ResPath::kBundleExtension, std::ios::binary);
        out.write(m_Bundle.data(), static_cast<std::streamsize>(m_Bundle.size()));
    }
    ResUpdateMgr::LoadAsset<NuvraEngine::TextAsset>(LoadText("villain"), m_Recorder->LoadedSink());
    ASSERT_TRUE(PumpUntil([&] { return m_Recorder->assets.size() == 1; }));
    EXPECT_EQ(TextOf(m_Recorder->assets[0]), "text of villain");
    EXPECT_EQ(RequestCountOf(BundleRoute("localgroup")), 0);
}

// Loads that find nothing end with null: an absent name, a group name that would leave the
// persistent folder, a bundle the server does not have and a body that is no bundle. Two loads
// of one failing bundle both end, the slot is forgotten and a later load asks the server again.
TEST_F(ResUpdateMgrTest, LoadsThatFindNothingEndWithNull)
{
    struct Case
    {
        const char* label;
        std::string name;
        std::string group;
        int status;
        std::string body;
        int requests;
    };
    const std::vector<Case> cases = {
        {"absent name", "nowhere", "", 0, "", 0},
        {"refused group", "escape", "../outside", 0, "", 0},
        {"missing bundle", "lost", "lostgroup", 404, "gone", 1},
        {"not a bundle", "plain", "plaingroup", 200, "plain text", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        m_Recorder->assets.clear();
        m_Recorder->names.clear();
        m_Recorder->done = 0;
        if (!c.group.empty())
            Know({{c.name, c.group}});
        if (c.status != 0)
        {
            LoopbackHttpServer::Route route = Body(c.body);
            route.status = c.status;
            route.reason = c.status == 404 ? "Not Found" : "OK";
            ContentServer().Add(BundleRoute(c.group), route);
        }
        const int before = c.group.empty() ? 0 : RequestCountOf(BundleRoute(c.group));
        System::String* name = LoadText(c.name);
        for (int i = 0; i < 2; ++i)
            CoroutineMgr::StartRoutine(Updater()->LoadAsset(name, m_Recorder->AssetSink(), m_Recorder->DoneSink()));
        ASSERT_TRUE(PumpUntil([&] { return m_Recorder->done == 2; }));
        EXPECT_EQ(m_Recorder->assets, (std::vector<NuvraEngine::Object*>{nullptr, nullptr}));
        EXPECT_EQ(m_Recorder->names, (std::vector<std::string>{c.name, c.name}));
        if (c.group.empty())
        {
            // The typed form hands its callback null as well.
            ResUpdateMgr::LoadAsset<NuvraEngine::TextAsset>(name, m_Recorder->LoadedSink());
            ASSERT_TRUE(PumpUntil([&] { return m_Recorder->assets.size() == 3; }));
            EXPECT_EQ(m_Recorder->assets[2], nullptr);
            continue;
        }
        System::String* group = LoadText(c.group);
        EXPECT_EQ(Updater()->GetBundleSlot(group), nullptr);
        EXPECT_EQ(Updater()->GetLoadCount(group), 0);
        EXPECT_EQ(RequestCountOf(BundleRoute(c.group)) - before, c.requests) << "one fetch for both loads";
        if (c.requests == 0)
            continue;
        ResUpdateMgr::LoadAsset<NuvraEngine::TextAsset>(name, m_Recorder->LoadedSink());
        ASSERT_TRUE(PumpUntil([&] { return m_Recorder->assets.size() == 3; }));
        EXPECT_EQ(RequestCountOf(BundleRoute(c.group)) - before, 2) << "a later load tries again";
    }
}

// Eleven bulk loads started together start ten; the eleventh waits until one has finished, and
// every asset arrives.
TEST_F(ResUpdateMgrTest, ElevenBulkLoadsStartTenAndQueueTheEleventh)
{
    Know({{"hero", "bulkgroup"}});
    ServeBundle("bulkgroup", 300);
    ASSERT_EQ(ResUpdateMgr::GetLoadLimit(), 10);
    for (int i = 0; i < 11; ++i)
    {
        auto* names = System::ArrayOf<System::String*>::New(1);
        names->At(0) = LoadText("hero");
        CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAll(names, m_Recorder->AssetSink()));
    }
    ASSERT_TRUE(PumpUntil([] { return ResUpdateMgr::GetLoadsInFlight() + ResUpdateMgr::GetPendingLoadCount() == 11; }));
    EXPECT_EQ(ResUpdateMgr::GetLoadsInFlight(), 10);
    EXPECT_EQ(ResUpdateMgr::GetPendingLoadCount(), 1);
    EXPECT_TRUE(m_Recorder->assets.empty());

    ASSERT_TRUE(PumpUntil([&] { return m_Recorder->assets.size() == 11 && ResUpdateMgr::GetLoadsInFlight() == 0; }));
    EXPECT_EQ(ResUpdateMgr::GetPendingLoadCount(), 0);
    for (NuvraEngine::Object* asset : m_Recorder->assets)
        EXPECT_EQ(TextOf(asset), "text of hero");
    EXPECT_EQ(Updater()->GetBundleSlot(LoadText("bulkgroup")), nullptr);
}

// With bundles off a known name is loaded from the built-in resources by its entry's path, one
// frame after its routine started.
TEST_F(ResUpdateMgrTest, WithoutBundlesAKnownNameLoadsFromTheBuiltInResourcesAFrameLater)
{
    Nuvra::ResourceManager resources(kMemBaseObject, kCreateObjectDefault);
    SetManagerInContext(ManagerContext::kResourceManager, &resources);
    auto* logo = static_cast<Nuvra::TextAsset*>(
        Nuvra::Object::Produce(Nuvra::TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    logo->Reset();
    logo->SetScriptText("built-in logo");
    resources.AddResource("res/logo", logo->GetInstanceID());
    ContentSettings::assetBundles = false;
    Know({{"logo", "uigroup"}});

    CoroutineMgr::StartRoutine(Updater()->LoadAsset(LoadText("logo"), m_Recorder->AssetSink(), m_Recorder->DoneSink()));
    EXPECT_TRUE(m_Recorder->assets.empty());
    Frame();
    ASSERT_EQ(m_Recorder->assets.size(), 1u);
    EXPECT_EQ(TextOf(m_Recorder->assets[0]), "built-in logo");
    EXPECT_EQ(m_Recorder->done, 1);
    EXPECT_EQ(RequestCountOf(BundleRoute("uigroup")), 0);
    EXPECT_EQ(Updater()->GetLoadCount(LoadText("uigroup")), 0);

    SetManagerInContext(ManagerContext::kResourceManager, nullptr);
    DestroySingleObject(logo);
}

// The typed load routines are returned unstarted: the holder keeps its value until a routine is
// started. Both forms then fill it from the built-in resources; the two-argument form runs the
// three-argument one as a routine of its own.
TEST_F(ResUpdateMgrTest, LoadRoutinesRunOnlyWhenStartedAndFillTheHolder)
{
    Nuvra::ResourceManager resources(kMemBaseObject, kCreateObjectDefault);
    SetManagerInContext(ManagerContext::kResourceManager, &resources);
    auto* icon = static_cast<Nuvra::TextAsset*>(
        Nuvra::Object::Produce(Nuvra::TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    icon->Reset();
    icon->SetScriptText("built-in icon");
    resources.AddResource("res/icon", icon->GetInstanceID());
    ContentSettings::assetBundles = false;
    Know({{"icon", "icongroup"}});
    // Routines of the set-up (and of earlier tests) end first, so the count below is this test's.
    ASSERT_TRUE(PumpUntil([] { return CoroutineMgr::get_Count() == 0; }));

    for (const bool withCallback : {false, true})
    {
        SCOPED_TRACE(withCallback ? "three arguments" : "two arguments");
        m_Recorder->assets.clear();
        // A wrapper with no native object: a value the routine would replace.
        ObjectHolder* holder = Runtime::New<ObjectHolder>(Runtime::New<NuvraEngine::TextAsset>());
        const uint32_t handle = Runtime::GCHandle::New(holder);
        System::Collections::IEnumerator* routine =
            withCallback ? ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(LoadText("icon"), holder,
                                                                                  m_Recorder->LoadedSink())
                         : ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(LoadText("icon"), holder);
        const int32_t running = CoroutineMgr::get_Count();
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_NE(holder->get_Value(), nullptr) << "untouched before the start";
        EXPECT_EQ(CoroutineMgr::get_Count(), running);

        CoroutineMgr::StartRoutine(routine);
        ASSERT_TRUE(PumpUntil([&] { return TextOf(holder->get_Value()) == "built-in icon" &&
                                           CoroutineMgr::get_Count() == running; }));
        EXPECT_EQ(m_Recorder->assets.size(), withCallback ? 1u : 0u);
        Runtime::GCHandle::Free(handle);
    }
    SetManagerInContext(ManagerContext::kResourceManager, nullptr);
    DestroySingleObject(icon);
}

// A missing holder fails the routine with NullReferenceException before anything is loaded or
// called; the two-argument form's inner routine fails the same way and the outer one still ends.
TEST_F(ResUpdateMgrTest, AMissingHolderFailsTheRoutine)
{
    Know({{"hero", "nullgroup"}});
    ServeBundle("nullgroup");
    RoutineLog().clear();
    EndRecorder* recorder = nullptr;
    CoroutineMgr::StartRoutine(
        ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(LoadText("hero"), nullptr, m_Recorder->LoadedSink()),
        EndLogger("three", &recorder));
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(RoutineLog(), (std::vector<std::string>{"three end 4"}));
    EXPECT_NE(recorder->m_SawError.find("Object reference not set"), std::string::npos) << recorder->m_SawError;

    RoutineLog().clear();
    CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(LoadText("hero"), nullptr),
                               EndLogger("two"));
    ASSERT_TRUE(PumpUntil([] { return RoutineLog().size() == 1; }));
    EXPECT_EQ(RoutineLog(), (std::vector<std::string>{"two end 1"}));
    int frames = 0;
    PumpUntil([&] { return ++frames > 10; });
    EXPECT_TRUE(m_Recorder->assets.empty());
    EXPECT_EQ(RequestCountOf(BundleRoute("nullgroup")), 0);
    EXPECT_EQ(Updater()->GetLoadCount(LoadText("nullgroup")), 0);
}

// A byte fetch from the content folder: the body into the holder, null when the request fails.
TEST_F(ResUpdateMgrTest, FetchBytesFillsTheHolderOrNull)
{
    const std::string base = RoutePathOf(ResPath::BaseUrl());
    ContentServer().Add(base + "table.bin", Body(std::string("\x01\x00\x02", 3)));
    EXPECT_EQ(System::String::ToUtf8(ResUpdateMgr::BytesUrl(LoadText("table.bin"), false)),
              System::String::ToUtf8(ResPath::BaseUrl()) + "table.bin");
    EXPECT_NE(System::String::ToUtf8(ResUpdateMgr::BytesUrl(LoadText("table.bin"), true)).find("table.bin?"),
              std::string::npos);
    for (const bool withTime : {false, true})
    {
        SCOPED_TRACE(withTime);
        DataHolder* found = Runtime::New<DataHolder>();
        DataHolder* missing = Runtime::New<DataHolder>(System::ArrayOf<uint8_t>::New(1));
        const uint32_t handles[2] = {Runtime::GCHandle::New(found), Runtime::GCHandle::New(missing)};
        CoroutineMgr::StartRoutine(ResUpdateMgr::FetchBytes(LoadText("table.bin"), found, withTime));
        CoroutineMgr::StartRoutine(ResUpdateMgr::FetchBytes(LoadText("absent.bin"), missing, withTime));
        ASSERT_TRUE(PumpUntil([&] { return found->get_Value() != nullptr && missing->get_Value() == nullptr; }));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(found->get_Value()->Data()),
                              static_cast<size_t>(found->get_Value()->GetLength())),
                  std::string("\x01\x00\x02", 3));
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
    }
}
