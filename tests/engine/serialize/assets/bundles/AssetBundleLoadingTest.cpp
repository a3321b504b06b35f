/*
 * Loads asset bundles from downloads built in memory and follows them through the bundle registry,
 * asset requests and unloading. A test builds a serialized file, downloads it as a stream,
 * extracts the bundle object and then drives requests through the preload manager until they are
 * done. Instance IDs are noted before an unload, because the objects behind them may be gone
 * afterwards. The last tests read manifests, including one stored with fewer fields than the
 * current class.
 */
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/AssetBundleManager.h"
#include "engine/serialize/assets/AssetBundleManifest.h"
#include "engine/serialize/assets/LoadAssetBundleOperation.h"
#include "engine/serialize/files/AssetBundleFileSystem.h"
#include "tests/engine/serialize/assets/bundles/BundleLoadingTestSupport.h"

namespace
{
using Nuvra::AssetBundle;

class AssetBundleLoadingTest : public BundleLoadingTest
{
protected:
    // Builds and downloads the file before the persistent manager is started. The manager is
    // started only if there is none, so a test can call this several times and have its bundles
    // loaded side by side. The stream itself is not returned; tests reach it through m_Streams.
    AssetBundle* ExtractBundle(const char* file, const SerializedFileBuilder& builder, const char* name)
    {
        WebStream* stream = Download({{file, builder.Build()}});
        if (GetPersistentManagerPtr() == nullptr)
            StartManager();
        return ExtractAssetBundle(stream, name, true);
    }

    // Files in a bundle are addressed as "archive:/", the name of the bundle's first file, then
    // the file's own name. For a bundle whose first file is CAB-base, that file is
    // "archive:/CAB-base/CAB-base".
    static int32_t IDOf(const char* archivePath, int64_t pathID)
    {
        return GetPersistentManager().GetInstanceIDOfObject(archivePath, pathID);
    }

    static std::vector<int32_t> Sorted(const std::vector<std::string>& dependencies, std::vector<int32_t> ids)
    {
        std::vector<EngineString> names;
        for (const std::string& dependency : dependencies)
            names.push_back(EngineString(dependency.c_str()));
        // SortPreloadList works in place on this list and can also add to it or drop duplicates,
        // so the result is copied out afterwards and may differ in length from the input.
        DynamicArray<int32_t> list(kMemTempAlloc);
        for (int32_t id : ids)
            list.PushBack(id);
        GetAssetBundleManager().SortPreloadList(names, list);
        return std::vector<int32_t>(list.begin(), list.end());
    }
};

TEST_F(AssetBundleLoadingTest, SortPutsScriptsFirstAndFollowsDependencies)
{
    // Bundle "base": a script (class 115) at path 9 and a thing at 2 whose slice needs path 3.
    SerializedFileBuilder base = BundleFile("base", {{"assets/base.asset", 2, {2, 3}}});
    // Raw bytes are enough here: the sort is given this object's ID and has to recognise it by its
    // class.
    base.AddRawObject(9, 115, {0, 0, 0, 0});
    // Bundle "middle" depends on "third": its asset 2 needs 2 and third's 4.
    SerializedFileBuilder third = BundleFile("third", {{"assets/t.asset", 4, {4}}});
    SerializedFileBuilder middle = BundleFile("middle", {{"assets/m.asset", 2, {2}}}, {"third"});
    // These two are downloaded before ExtractBundle starts the persistent manager, in the same
    // order of steps that ExtractBundle itself follows.
    WebStream* thirdStream = Download({{"CAB-third", third.Build()}});
    WebStream* middleStream = Download({{"CAB-middle", middle.Build()}});
    AssetBundle* baseBundle = ExtractBundle("CAB-base", base, "base");
    ASSERT_NE(baseBundle, nullptr);
    AssetBundle* thirdBundle = ExtractAssetBundle(thirdStream, "third", true);
    ASSERT_NE(thirdBundle, nullptr);
    AssetBundle* middleBundle = ExtractAssetBundle(middleStream, "middle", true);
    ASSERT_NE(middleBundle, nullptr);
    // The middle bundle's asset names third's object in its slice.
    const int32_t thirdThing = IDOf("archive:/CAB-third/CAB-third", 4);
    // The builder's slices name path IDs of their own file, so the reference into another bundle
    // is added to the loaded object. The table grows from one entry to two, and a preloadSize of 2
    // makes the asset's slice cover both.
    middleBundle->m_PreloadTable.PushBack(thirdThing);
    middleBundle->m_Container.begin()->second.preloadSize = 2;

    const int32_t script = IDOf("archive:/CAB-base/CAB-base", 9);
    const int32_t thing2 = IDOf("archive:/CAB-base/CAB-base", 2);
    const int32_t thing3 = IDOf("archive:/CAB-base/CAB-base", 3);
    const int32_t middleThing = IDOf("archive:/CAB-middle/CAB-middle", 2);

    // No dependencies: the list as it is, duplicates kept, the script first, then by file and path.
    EXPECT_EQ(Sorted({}, {thing3, thing2, script, thing3}), (std::vector<int32_t>{script, thing2, thing3, thing3}));
    // With dependencies: one copy each, and what the dependency's slices pull in, transitively.
    const std::vector<int32_t> sorted = Sorted({"missing", "middle"}, {thing3, middleThing, thing3});
    // The unknown name "missing" is skipped. thing3 is reduced to one copy, and middleThing brings
    // in its slice, which adds thirdThing: three objects in total. Membership is checked here, not
    // order.
    EXPECT_EQ(sorted.size(), 3u);
    EXPECT_EQ(std::count(sorted.begin(), sorted.end(), thing3), 1);
    EXPECT_EQ(std::count(sorted.begin(), sorted.end(), thirdThing), 1);
    EXPECT_EQ(std::count(sorted.begin(), sorted.end(), middleThing), 1);
    // Naming a dependency adds nothing by itself: base has a slice of two objects, but no object
    // in the list asks for it.
    EXPECT_TRUE(Sorted({"base"}, {}).empty());
}

TEST_F(AssetBundleLoadingTest, RegistryNamesAndScenes)
{
    AssetBundleManager& manager = GetAssetBundleManager();
    AssetBundle* first = static_cast<AssetBundle*>(
        Nuvra::Object::Produce(AssetBundle::kClassID, 0, kMemDefault, kCreateObjectDefault));
    AssetBundle* second = static_cast<AssetBundle*>(
        Nuvra::Object::Produce(AssetBundle::kClassID, 0, kMemDefault, kCreateObjectDefault));
    for (AssetBundle* bundle : {first, second})
    {
        // The two bundles share a name and the scene "forest", which shows that the two kinds of
        // clash are settled differently: the later bundle takes over the name, while the earlier
        // one keeps the scene and a warning is logged.
        bundle->m_AssetBundleName = "shared";
        bundle->m_IsStreamedSceneAssetBundle = true;
    }
    // Scenes are registered by file name without directory or extension, so this path is found as
    // "forest".
    first->m_Container.emplace("assets/scenes/forest.scene", Nuvra::AssetInfo{});
    second->m_Container.emplace("assets/scenes/cave.scene", Nuvra::AssetInfo{});
    second->m_Container.emplace("assets/scenes/forest.scene", Nuvra::AssetInfo{});
    manager.Register(*first);
    LogCapture log;
    manager.Register(*second);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "Level 'forest' is already registered with another AssetBundle");
    EXPECT_EQ(log.Messages()[0].mode, kLogWarningWithFileLine);
    EXPECT_EQ(manager.FindByName("shared"), second);
    EXPECT_EQ(manager.FindByScene("forest"), first);
    EXPECT_EQ(manager.FindByScene("cave"), second);
    manager.Unregister(*first);
    // The entry for the shared name is gone although it pointed at the second bundle. Scene
    // entries are dropped for the bundle being unregistered, so "cave" stays.
    EXPECT_EQ(manager.FindByName("shared"), nullptr);
    EXPECT_EQ(manager.FindByScene("forest"), nullptr);
    EXPECT_EQ(manager.FindByScene("cave"), second);
    // Destroying a registered bundle leaves no entry behind.
    DestroySingleObject(second);
    EXPECT_EQ(manager.FindByScene("cave"), nullptr);
    DestroySingleObject(first);
}

TEST_F(AssetBundleLoadingTest, AssetLoadsCompleteThroughThePreloadManager)
{
    AssetBundle* bundle = ExtractBundle(
        "CAB-hero",
        BundleFile("hero", {{"assets/hero.prefab", 2, {2, 3}}, {"assets/hero.prefab", 4, {4}}, {"assets/sky.png", 5, {5}}}),
        "hero");
    ASSERT_NE(bundle, nullptr);

    // Asked before anything is loaded: queued, empty until done, then the first entry's asset.
    LoadAssetBundleOperation* load = LoadAssetBundleOperation::Create(*bundle, "Hero", AssetThing::kClassID, false);
    std::vector<Nuvra::Object*> early;
    // The request may already be complete at this point, so the check for empty results applies
    // only while it is still pending.
    if (!load->IsDone())
    {
        load->GetAllAssets(early);
        EXPECT_TRUE(early.empty());
    }
    ASSERT_TRUE(RunPreloadUntil([&] { return load->IsDone(); }));
    Nuvra::Object* hero = load->GetAsset();
    ASSERT_NE(hero, nullptr);
    // In this fixture an asset's count is ten times its path ID. 20 therefore identifies path 2,
    // the first entry under the key, and the 30 looked for next is path 3, which came in only
    // through that entry's preload slice.
    EXPECT_EQ(static_cast<AssetThing*>(hero)->m_Count, 20);
    EXPECT_EQ(LiveAssetThings().count(30), 1u);
    load->Release();

    // Already loaded: done at once, still answered.
    LoadAssetBundleOperation* again = LoadAssetBundleOperation::Create(*bundle, "hero", AssetThing::kClassID, false);
    // No preload step is run before this check: the first entry's asset is already in memory, so
    // the request has nothing to wait for.
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(again->GetAsset(), hero);
    // All entries of the key; the second is loaded when the results are taken.
    std::vector<Nuvra::Object*> all;
    again->GetAllAssets(all);
    // Results follow the order of the container: path 2 first, then path 4 with its count of 40.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(static_cast<AssetThing*>(all[1])->m_Count, 40);
    again->Release();

    // A type nothing derives from filters everything out; a missing name gives nothing.
    LoadAssetBundleOperation* wrongType =
        LoadAssetBundleOperation::Create(*bundle, "hero", Nuvra::BuildSettings::kClassID, false);
    // The asset is in memory and its name matches; the requested class alone keeps it out of the
    // result.
    EXPECT_EQ(wrongType->GetAsset(), nullptr);
    wrongType->Release();
    // With 0 as the class an AssetThing passes the filter, as the main asset request below shows
    // by returning the hero object.
    LoadAssetBundleOperation* missing = LoadAssetBundleOperation::Create(*bundle, "villain", 0, false);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->GetAsset(), nullptr);
    std::vector<Nuvra::Object*> none;
    missing->GetAllAssets(none);
    EXPECT_TRUE(none.empty());
    missing->Release();

    // An empty name asks for the main asset (the first entry here).
    LoadAssetBundleOperation* main = LoadAssetBundleOperation::Create(*bundle, "", 0, false);
    EXPECT_TRUE(main->IsMainAssetRequest());
    ASSERT_TRUE(RunPreloadUntil([&] { return main->IsDone(); }));
    EXPECT_EQ(main->GetAsset(), hero);
    main->Release();
}

TEST_F(AssetBundleLoadingTest, UnloadWithAndWithoutObjects)
{
    // Written while the fixture hooks are in place; the same bundle is downloaded twice.
    const SerializedFileBuilder file = BundleFile("u", {{"assets/u.asset", 2, {2}}});
    // The second round loads the same files again, which would be refused if the first round had
    // left them open. Each round therefore also depends on its own cleanup at the end of the loop.
    for (bool unloadObjects : {false, true})
    {
        SCOPED_TRACE(unloadObjects);
        AssetBundle* bundle = ExtractBundle("CAB-u", file, "u");
        ASSERT_NE(bundle, nullptr);
        const int32_t bundleID = bundle->GetInstanceID();
        LoadAssetBundleOperation* load = LoadAssetBundleOperation::Create(*bundle, "u", 0, false);
        ASSERT_TRUE(RunPreloadUntil([&] { return load->IsDone(); }));
        Nuvra::Object* asset = load->GetAsset();
        ASSERT_NE(asset, nullptr);
        const int32_t assetID = asset->GetInstanceID();
        // Released before the unload, after its result has been reduced to an ID. A request that
        // was still pending would hold the unload back.
        load->Release();

        UnloadAssetBundleFiles(*bundle, unloadObjects);
        EXPECT_EQ(Nuvra::Object::IDToPointer(bundleID), nullptr);
        EXPECT_EQ(GetAssetBundleManager().FindByName("u"), nullptr);
        EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("archive:/CAB-u/CAB-u"));
        // Kept objects stay usable without a link to their file.
        EXPECT_EQ(Nuvra::Object::IDToPointer(assetID) != nullptr, !unloadObjects);
        SerializedObjectIdentifier identifier;
        // The link from ID to file is gone in both rounds, whether or not the object itself was
        // kept.
        EXPECT_FALSE(GetPersistentManager().InstanceIDToIdentifier(assetID, identifier));
        if (!unloadObjects)
            DestroySingleObject(Nuvra::Object::IDToPointer(assetID));
        // The download's own reference was the last: its memory files go with it.
        m_Streams.back()->Release();
        // Removed from the list because its reference has just been given up; the list must not
        // keep a pointer to a released stream.
        m_Streams.pop_back();
        EXPECT_FALSE(PathPresentInMemory("mem:/CAB-u/CAB-u"));
    }
}

TEST_F(AssetBundleLoadingTest, PendingRequestKeepsItsBundleUntilItCompletes)
{
    AssetBundle* bundle = ExtractBundle("CAB-p", BundleFile("p", {{"assets/p.asset", 2, {2}}}), "p");
    ASSERT_NE(bundle, nullptr);
    const int32_t bundleID = bundle->GetInstanceID();
    LoadAssetBundleOperation* load = LoadAssetBundleOperation::Create(*bundle, "p", 0, false);
    // The request must still be pending here. If it were done, the unload would run at once and
    // the deferred case would not be tested.
    ASSERT_FALSE(load->IsDone());
    UnloadAssetBundleFiles(*bundle, false);
    EXPECT_NE(Nuvra::Object::IDToPointer(bundleID), nullptr);
    ASSERT_TRUE(RunPreloadUntil([&] { return load->IsDone(); }));
    // The deferred unload ran at completion; the results no longer reach the bundle.
    EXPECT_EQ(Nuvra::Object::IDToPointer(bundleID), nullptr);
    EXPECT_EQ(GetAssetBundleManager().FindByName("p"), nullptr);
    EXPECT_EQ(load->GetAsset(), nullptr);
    load->Release();
}

TEST_F(AssetBundleLoadingTest, ManifestReadsWithAndWithoutVariants)
{
    using Nuvra::AssetBundleManifest;
    SerializedFileBuilder full;
    AddFixtureObject<AssetBundleManifest>(full, 1, [](AssetBundleManifest& manifest) {
        // Bundles are referred to by index: 0 is "hero", 1 is "base". The variant list and the
        // dependencies use the same numbers, so {1} in both places means "base", and the info
        // entry belongs to "hero".
        manifest.m_AssetBundleNames = {{0, EngineString("hero")}, {1, EngineString("base")}};
        manifest.m_AssetBundlesWithVariant = {1};
        Nuvra::AssetBundleInfo info;
        for (int i = 0; i < 16; ++i)
            info.hash.bytes[i] = uint8_t(i + 1);
        info.dependencies = {1};
        manifest.m_AssetBundleInfos = {{0, info}};
    });
    // The second object is written with nothing filled in, to show that empty lists are read back
    // as empty.
    AddFixtureObject<AssetBundleManifest>(full, 2, [](AssetBundleManifest&) {});
    const std::string fullPath = Write(full, "manifest");
    PersistentManager& manager = StartManager();
    // Dereference brings the object into memory from its ID. The cast gives null for an object of
    // another class as well as for a null pointer, so the assertion that follows covers both.
    auto* read = dynamic_cast<AssetBundleManifest*>(PPtrBase::Dereference(manager.GetInstanceIDOfObject(fullPath.c_str(), 1)));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->m_AssetBundleNames.size(), 2u);
    EXPECT_EQ(std::string(read->m_AssetBundleNames[1].second.c_str()), "base");
    EXPECT_EQ(read->m_AssetBundlesWithVariant, std::vector<int32_t>{1});
    ASSERT_EQ(read->m_AssetBundleInfos.size(), 1u);
    // Byte i was stored as i + 1, so the last of the sixteen, index 15, must be 16. A shifted or
    // shortened hash would show up here.
    EXPECT_EQ(read->m_AssetBundleInfos[0].second.hash.bytes[15], 16);
    EXPECT_EQ(read->m_AssetBundleInfos[0].second.dependencies, std::vector<int32_t>{1});
    EXPECT_EQ(read->GetHideFlags(), 61u);
    auto* empty = dynamic_cast<AssetBundleManifest*>(PPtrBase::Dereference(manager.GetInstanceIDOfObject(fullPath.c_str(), 2)));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->m_AssetBundleNames.empty() && empty->m_AssetBundlesWithVariant.empty() &&
                empty->m_AssetBundleInfos.empty());
}

// A manifest stored before variants existed.
class ManifestWithoutVariants : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 303;
    ManifestWithoutVariants(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        // The order of these calls is the stored layout: base fields, then a map with one pair of
        // index and name. The lists for variants and infos are not written, and the reader has to
        // leave them empty.
        NamedObject::TransferFields(transfer);
        transfer.BeginField("AssetBundleNames", "map", 0);
        int32_t size = 1;
        transfer.BeginArray(size, 0);
        transfer.BeginField("data", "pair", 0);
        // The index is fixed in the writer, while the name comes from the member. The test expects
        // to read back the pair 3 and "legacy".
        int32_t index = 3;
        TransferField(transfer, "first", index);
        TransferField(transfer, "second", name);
        transfer.EndField();
        transfer.EndArray();
        transfer.EndField();
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord,
                              "ManifestWithoutVariants", sizeof(ManifestWithoutVariants),
                              &ProduceObjectOfClass<ManifestWithoutVariants>, false);
    }
    EngineString name;
};

TEST_F(AssetBundleLoadingTest, ManifestMissingVariantsKeepsThemEmpty)
{
    using Nuvra::AssetBundleManifest;
    // The class registry outlives a single test, so the class is registered only if it is not
    // there yet.
    if (FindClassByID(ManifestWithoutVariants::kClassID) == nullptr)
    {
        RegisterClassCallback(ManifestWithoutVariants::kClassID, &ManifestWithoutVariants::RegisterClassRecord,
                              nullptr, nullptr, nullptr);
        InitializeClassRegistry();
    }
    SerializedFileBuilder old;
    auto* stored = static_cast<ManifestWithoutVariants*>(
        ProduceObjectOfClass<ManifestWithoutVariants>(kMemBaseObject, kCreateObjectFromLoadingThread));
    stored->name = "legacy";
    // The third argument stores the object under the manifest's class ID. On reading, an
    // AssetBundleManifest is produced and filled from the fields that the older class described.
    old.AddObject(1, *stored, AssetBundleManifest::kClassID);
    Nuvra::Object::DestroyPreparedObject(stored);
    const std::string path = Write(old, "oldmanifest");
    PersistentManager& manager = StartManager();
    auto* read = dynamic_cast<AssetBundleManifest*>(PPtrBase::Dereference(manager.GetInstanceIDOfObject(path.c_str(), 1)));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->m_AssetBundleNames.size(), 1u);
    EXPECT_EQ(read->m_AssetBundleNames[0].first, 3);
    EXPECT_EQ(std::string(read->m_AssetBundleNames[0].second.c_str()), "legacy");
    EXPECT_TRUE(read->m_AssetBundlesWithVariant.empty());
    EXPECT_TRUE(read->m_AssetBundleInfos.empty());
}
} // namespace
