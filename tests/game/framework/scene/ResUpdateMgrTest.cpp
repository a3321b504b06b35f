// Asset loads by name against the loopback content server: real asset bundles (written with the
// serialized-file builder and the bundle stream writer) fetched through the engine's web
// requests, loaded asynchronously and unloaded by load count and residency; the bulk-load limit;
// the built-in resources when bundles are off; byte fetches. The process-wide updater is used (as
// the game does), each test with bundle names of its own.
#include "game/framework/update/ResUpdateMgr.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TextAsset.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/BundleSlot.h"
#include "game/framework/update/DataHolder.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResUpdater.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/AssetLoadTestSupport.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/RoutineTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Each test puts the names it loads into the process-wide content list under a group of its own;
// "loner" is known by one test only.
class ResUpdateMgrTest : public AssetLoadTest
{
protected:
    ResUpdateMgrTest() : AssetLoadTest({"hero", "villain", "sage", "loner"}) {}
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

// Disposed load routines end: a later step loads nothing and calls nothing, the holder keeps its
// value. Reset is not supported.
TEST_F(ResUpdateMgrTest, DisposedLoadRoutinesEndWithoutLoading)
{
    Know({{"sage", "disposegroup"}});
    ServeBundle("disposegroup");
    ASSERT_TRUE(PumpUntil([] { return CoroutineMgr::get_Count() == 0; }));
    NuvraEngine::TextAsset* kept = Runtime::New<NuvraEngine::TextAsset>();
    ObjectHolder* holder = Runtime::New<ObjectHolder>(kept);
    const uint32_t handle = Runtime::GCHandle::New(holder);
    const std::vector<std::pair<const char*, System::Collections::IEnumerator*>> routines = {
        {"two arguments", ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(LoadText("sage"), holder)},
        {"three arguments",
         ResUpdateMgr::LoadAssetRoutine<NuvraEngine::TextAsset>(LoadText("sage"), holder, m_Recorder->LoadedSink())},
        {"per asset", Updater()->LoadAsset(LoadText("sage"), m_Recorder->AssetSink(), m_Recorder->DoneSink())},
    };
    for (const auto& [label, routine] : routines)
    {
        SCOPED_TRACE(label);
        auto* disposable = dynamic_cast<System::IDisposable*>(routine);
        ASSERT_NE(disposable, nullptr);
        disposable->Dispose();
        EXPECT_FALSE(routine->MoveNext());
        EXPECT_EQ(routine->get_Current(), nullptr);
        EXPECT_THROW(routine->Reset(), System::NotSupportedException*);
    }
    EXPECT_EQ(CoroutineMgr::get_Count(), 0) << "nothing started";
    EXPECT_EQ(holder->get_Value(), kept);
    EXPECT_TRUE(m_Recorder->assets.empty());
    EXPECT_EQ(m_Recorder->done, 0);
    EXPECT_EQ(RequestCountOf(BundleRoute("disposegroup")), 0);
    Runtime::GCHandle::Free(handle);
}

// A load disposed while it fetches its bundle gives the fetch up: the load waiting for that
// bundle ends with nothing instead of waiting for good, the bundle's load count returns to 0, and
// a later load fetches the bundle again and loads its asset.
TEST_F(ResUpdateMgrTest, DisposingAFetchingLoadEndsTheLoadsWaitingForIt)
{
    Know({{"loner", "givenupgroup"}});
    ServeBundle("givenupgroup", 200);
    System::String* group = LoadText("givenupgroup");
    System::Collections::IEnumerator* fetching =
        Updater()->LoadAsset(LoadText("loner"), m_Recorder->AssetSink(), m_Recorder->DoneSink());
    CoroutineMgr::StartRoutine(fetching);
    CoroutineMgr::StartRoutine(Updater()->LoadAsset(LoadText("loner"), m_Recorder->AssetSink(), m_Recorder->DoneSink()));
    // Both loads hold the bundle while its fetch (slowed by the server) is under way.
    ASSERT_TRUE(PumpUntil([&] { return Updater()->GetLoadCount(group) == 2; }));
    ASSERT_NE(Updater()->GetBundleSlot(group), nullptr);
    ASSERT_EQ(Updater()->GetBundleSlot(group)->state, BundleSlot::kLoading);

    dynamic_cast<System::IDisposable*>(fetching)->Dispose();
    EXPECT_EQ(Updater()->GetBundleSlot(group), nullptr);
    EXPECT_EQ(Updater()->GetLoadCount(group), 1);
    ASSERT_TRUE(PumpUntil([&] { return m_Recorder->done == 1; }));
    EXPECT_EQ(m_Recorder->assets, (std::vector<NuvraEngine::Object*>{nullptr}));
    EXPECT_EQ(Updater()->GetLoadCount(group), 0);

    CoroutineMgr::StartRoutine(Updater()->LoadAsset(LoadText("loner"), m_Recorder->AssetSink(), m_Recorder->DoneSink()));
    ASSERT_TRUE(PumpUntil([&] { return m_Recorder->done == 2; }));
    EXPECT_EQ(TextOf(m_Recorder->assets[1]), "text of loner");
    EXPECT_EQ(Updater()->GetLoadCount(group), 0);
    EXPECT_GE(RequestCountOf(BundleRoute("givenupgroup")), 1);
}
