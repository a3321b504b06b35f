/*
 * Covers lookups inside a bundle, its preload lists, and the cases in which extracting a
 * downloaded bundle succeeds or is refused. Some tests use bundles created in memory and filled by
 * hand; the others download a built file, start the persistent manager and extract the bundle from
 * the stream. Two small classes write older bundle layouts under the current bundle class ID, so
 * that reading them can be checked. Tests that loop over cases tear the fixture down and set it up
 * again between rounds, so a round does not see files or bundles left by the one before.
 */
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/AssetBundleManager.h"
#include "engine/serialize/assets/FileStream.h"
#include "engine/serialize/assets/LoadAssetBundleOperation.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "engine/serialize/files/AssetBundleFileSystem.h"
#include "tests/engine/serialize/assets/bundles/BundleLoadingTestSupport.h"

#include <algorithm>

namespace
{
using Nuvra::AssetBundle;

// A bundle object of the version-1 layout: plain pointers in the container.
class BundleLayoutV1 : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 301;
    BundleLayoutV1(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        NamedObject::TransferFields(transfer);
        transfer.SetVersion(1);
        transfer.BeginField("m_Container", "map", 0);
        // Exactly one pair is written, made of the two members below.
        int32_t size = 1;
        transfer.BeginArray(size, 0);
        transfer.BeginField("data", "pair", 0);
        TransferField(transfer, "first", key);
        TransferPPtr(transfer, "second", "PPtr<Object>", asset);
        transfer.EndField();
        transfer.EndArray();
        transfer.EndField();
        // The same reference is written twice, as the container's value and as the main asset.
        // After reading, both must therefore resolve to the same instance ID.
        TransferPPtr(transfer, "m_MainAsset", "PPtr<Object>", asset);
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "BundleLayoutV1",
                              sizeof(BundleLayoutV1), &ProduceObjectOfClass<BundleLayoutV1>, false);
    }
    EngineString key;
    // Holds a reference as the test fixture encodes it for the file, not the ID of a live object.
    int32_t asset = 0;
};

// A bundle object of the version-2 layout: the current fields but no compatibility word.
class BundleLayoutV2 : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 302;
    BundleLayoutV2(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode), table(label) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        NamedObject::TransferFields(transfer);
        transfer.SetVersion(2);
        // The test leaves this table empty. It is written all the same, because the field belongs
        // to the layout being imitated.
        TransferPPtrArray(transfer, "m_PreloadTable", "PPtr<Object>", table);
        transfer.BeginField("m_Container", "map", 0);
        // An empty container is enough: this layout is recognised after reading by its bundle
        // name.
        int32_t size = 0;
        transfer.BeginArray(size, 0);
        transfer.EndArray();
        transfer.EndField();
        transfer.BeginField("m_MainAsset", "AssetInfo", 0);
        // One variable serves as index, size and asset, so the main asset is written as an empty
        // slice with a null reference.
        int32_t zero = 0;
        TransferField(transfer, "preloadIndex", zero);
        TransferField(transfer, "preloadSize", zero);
        TransferPPtr(transfer, "asset", "PPtr<Object>", zero);
        transfer.EndField();
        TransferField(transfer, "m_AssetBundleName", name);
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "BundleLayoutV2",
                              sizeof(BundleLayoutV2), &ProduceObjectOfClass<BundleLayoutV2>, false);
    }
    DynamicArray<int32_t> table;
    EngineString name;
};

class AssetBundleTest : public BundleLoadingTest
{
protected:
    void SetUp() override
    {
        BundleLoadingTest::SetUp();
        // Both layout classes are registered together, so finding the first one answers for the
        // second as well.
        if (FindClassByID(BundleLayoutV1::kClassID) == nullptr)
        {
            RegisterClassCallback(BundleLayoutV1::kClassID, &BundleLayoutV1::RegisterClassRecord, nullptr, nullptr,
                                  nullptr);
            RegisterClassCallback(BundleLayoutV2::kClassID, &BundleLayoutV2::RegisterClassRecord, nullptr, nullptr,
                                  nullptr);
            InitializeClassRegistry();
        }
    }

    // The hero bundle: two entries under one key, a second key, the main asset first.
    static SerializedFileBuilder HeroFile(const char* name = "hero")
    {
        // Each entry gives a container key, the path ID of its asset and the path IDs in its
        // preload slice. The first hero entry is asset 2 and needs 2 and 3; the second one needs
        // only itself.
        return BundleFile(name, {{"assets/prefabs/hero.prefab", 2, {2, 3}},
                                 {"assets/prefabs/hero.prefab", 4, {4}},
                                 {"assets/textures/sky.png", 5, {5}}});
    }

    AssetBundle* ExtractHero(bool compressed = true)
    {
        const std::vector<uint8_t> file = HeroFile().Build();
        // The bundle carries a second file of three plain bytes beside the serialized one, which
        // lets a test check that such companion files are published too. The download is made
        // before the persistent manager is started.
        WebStream* stream = Download({{"CAB-hero", file}, {"CAB-hero.resS", {9, 9, 9}}}, compressed);
        StartManager();
        return ExtractAssetBundle(stream, "hero", true);
    }
};

// Produces a bundle that comes from no file and registers it nowhere. The caller fills it in and
// has to destroy it.
AssetBundle* NewRuntimeBundle()
{
    return static_cast<AssetBundle*>(Nuvra::Object::Produce(AssetBundle::kClassID, 0, kMemDefault, kCreateObjectDefault));
}

TEST_F(AssetBundleTest, FindByPathLowersNamesAndFallsBackToFileNames)
{
    AssetBundle* bundle = NewRuntimeBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetHideFlags(), 61u);
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
    // The three values are preload index, preload size and asset ID. The IDs 11 to 13 stand for no
    // loaded object; lookups by name do not need one.
    bundle->m_Container.emplace("assets/prefabs/hero.prefab", Nuvra::AssetInfo{0, 0, 11});
    bundle->m_Container.emplace("assets/prefabs/hero.prefab", Nuvra::AssetInfo{0, 0, 12});
    bundle->m_Container.emplace("assets/scenes/forest.scene", Nuvra::AssetInfo{0, 0, 13});
    struct Case
    {
        const char* name;
        size_t found;
    };
    // A full path matches after lowering its case and turning backslashes into slashes. Otherwise
    // the bare file name is tried, with or without extension. "prefabs/hero" is neither and finds
    // nothing, and "hero.png" has the wrong extension. Matches count 2 because two entries share
    // the key.
    for (const Case& c : {Case{"Assets\\Prefabs\\Hero.prefab", 2}, Case{"hero", 2}, Case{"hero.prefab", 2},
                          Case{"HERO", 2}, Case{"prefabs/hero", 0}, Case{"hero.png", 0}, Case{"", 0}})
    {
        const AssetBundle::Range range = bundle->FindByPath(c.name);
        EXPECT_EQ(size_t(std::distance(range.first, range.second)), c.found) << c.name;
        if (c.found > 0)
        {
            EXPECT_EQ(range.first->first, "assets/prefabs/hero.prefab");
        }
    }
    std::vector<std::string> scenes;
    bundle->GetSceneNames(scenes);
    // A bundle not marked as holding streamed scenes reports none, whatever its keys look like.
    EXPECT_TRUE(scenes.empty());
    bundle->m_IsStreamedSceneAssetBundle = true;
    bundle->GetSceneNames(scenes);
    // Once the mark is set, each entry contributes its file name without looking at the extension.
    // The two prefab entries thus give "hero" twice, ahead of "forest" because keys are kept
    // sorted.
    EXPECT_EQ(scenes, (std::vector<std::string>{"hero", "hero", "forest"}));

    // The classes whose objects hold no references to follow answer the class query.
    EXPECT_TRUE(bundle->QueryClassFlag());
    for (int32_t classID : {Nuvra::PreloadData::kClassID, Nuvra::ResourceManager::kClassID})
    {
        // ResourceManager may not be registered yet. This happens at most once, since the second
        // turn of the loop finds the class.
        if (FindClassByID(Nuvra::ResourceManager::kClassID) == nullptr)
        {
            RegisterClassCallback(Nuvra::ResourceManager::kClassID, &Nuvra::ResourceManager::RegisterClassRecord,
                                  nullptr, nullptr, nullptr);
            InitializeClassRegistry();
        }
        Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemDefault, kCreateObjectDefault);
        ASSERT_NE(object, nullptr) << classID;
        EXPECT_TRUE(object->QueryClassFlag()) << classID;
        DestroySingleObject(object);
    }
    DestroySingleObject(bundle);
}

TEST_F(AssetBundleTest, MainAssetPreloadReportsAMissingMainAsset)
{
    AssetBundle* bundle = NewRuntimeBundle();
    bundle->SetName("empty");
    DynamicArray<int32_t> list(kMemTempAlloc);
    {
        // The capture has its own block, so it ends before the calls that are expected to succeed.
        LogCapture log;
        bundle->AppendMainAssetPreload(list);
        EXPECT_EQ(ErrorTexts(log), std::vector<std::string>{"AssetBundle empty doesn't have main asset!"});
    }
    bundle->m_PreloadTable.PushBack(7);
    bundle->m_PreloadTable.PushBack(8);
    // Index 0 and size 2 cover the whole table, so both 7 and 8 are appended. Neither is a loaded
    // object, so the main asset still counts as missing from memory.
    bundle->m_MainAsset = Nuvra::AssetInfo{0, 2, 7};
    bundle->AppendMainAssetPreload(list);
    EXPECT_EQ(std::vector<int32_t>(list.begin(), list.end()), (std::vector<int32_t>{7, 8}));
    // A slice reaching past the table stops at its end.
    list.Clear();
    // Starting at 1 in a table of two entries, a request for 1000 is cut to the single entry 8.
    bundle->AppendPreloadSlice(1, 1000, list);
    EXPECT_EQ(list.size(), 1u);
    // A loaded main asset needs nothing.
    list.Clear();
    // The bundle's own ID is used because it surely belongs to an object in memory. The slice of
    // two entries is still set, yet nothing is appended.
    bundle->m_MainAsset.asset = bundle->GetInstanceID();
    bundle->AppendMainAssetPreload(list);
    EXPECT_TRUE(list.empty());
    DestroySingleObject(bundle);
}

TEST_F(AssetBundleTest, DownloadedBundleLoadsRegistersAndPublishesItsFiles)
{
    for (bool compressed : {true, false})
    {
        SCOPED_TRACE(compressed);
        AssetBundle* bundle = ExtractHero(compressed);
        ASSERT_NE(bundle, nullptr);
        EXPECT_GT(bundle->GetInstanceID(), 0);
        EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
        EXPECT_EQ(bundle->m_Container.size(), 3u);
        EXPECT_EQ(std::string(bundle->m_AssetBundleName.c_str()), "hero");
        EXPECT_EQ(GetAssetBundleManager().FindByName("hero"), bundle);
        std::string real;
        // The companion file is reached under the bundle's archive path, which is redirected to
        // the place in memory where the download keeps it.
        EXPECT_TRUE(GetArchiveRedirect().GetRedirect("archive:/CAB-hero/CAB-hero.resS", real));
        EXPECT_EQ(real, "mem:/CAB-hero/CAB-hero.resS");
        // The same download asked again: the same object.
        EXPECT_EQ(ExtractAssetBundle(m_Streams.back(), "hero", true), bundle);

        UnloadAssetBundleFiles(*bundle, true);
        EXPECT_EQ(GetAssetBundleManager().FindByName("hero"), nullptr);
        EXPECT_FALSE(GetArchiveRedirect().GetRedirect("archive:/CAB-hero/CAB-hero.resS", real));
        EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("archive:/CAB-hero/CAB-hero"));
        // Called on the base fixture directly, so the streams are left for the loop below to
        // release. They are cleared from the list afterwards, and the fixture's own teardown does
        // not release them a second time.
        AssetLoadingTest::TearDown();
        for (WebStream* stream : m_Streams)
            stream->Release();
        m_Streams.clear();
        // Prepares the next round and, after the last one, gives the test framework's own teardown
        // a fixture that is set up.
        AssetLoadingTest::SetUp();
    }
}

TEST_F(AssetBundleTest, TheSameBundleTwiceIsRefusedOpeningNothing)
{
    AssetBundle* first = ExtractHero();
    ASSERT_NE(first, nullptr);
    const std::vector<uint8_t> file = HeroFile().Build();
    // The clash comes from the inner file name CAB-hero, not from the name passed to
    // ExtractAssetBundle. This download differs from the first, having no companion file, and is
    // refused all the same.
    WebStream* again = Download({{"CAB-hero", file}});
    LogCapture log;
    EXPECT_EQ(ExtractAssetBundle(again, "hero again", true), nullptr);
    EXPECT_EQ(ErrorTexts(log), std::vector<std::string>{"The AssetBundle 'hero again' can't be loaded because another "
                                                        "AssetBundle with the same files are already loaded"});
    // 0 means that the stream has no bundle attached. The refused attempt leaves nothing behind in
    // it, and the first bundle stays registered.
    EXPECT_EQ(again->GetBundleInstanceID(), 0);
    EXPECT_EQ(GetAssetBundleManager().FindByName("hero"), first);
}

TEST_F(AssetBundleTest, RefusalsLogOneMessageAndLeaveNothingOpen)
{
    struct Case
    {
        const char* label;
        std::function<void(SerializedFileBuilder&)> edit;
        const char* firstName;
        const char* error;
    };
    // Captured by reference in the two hash cases, so it has to outlive the loop that runs them.
    const uint32_t wrongHash[4] = {1, 2, 3, 4};
    const Case cases[] = {
        {"class hash without trees",
         [&](SerializedFileBuilder& b) {
             // Without type trees there is no stored field description to read by, so a differing
             // class hash must be refused. The next case keeps the trees and the same wrong hash,
             // and loads without an error.
             b.SetTypeTreesPresent(false);
             b.SetStoredType(AssetThing::kClassID, nullptr, nullptr, wrongHash);
         },
         "CAB-hero",
         "The AssetBundle 'hero' could not be loaded because it contains run-time classes of incompatible version. "
         "Rebuild the AssetBundle to fix this error."},
        {"class hash with trees", [&](SerializedFileBuilder& b) { b.SetStoredType(AssetThing::kClassID, nullptr, nullptr, wrongHash); },
         "CAB-hero", nullptr},
        {"other engine version", [](SerializedFileBuilder& b) { b.SetFormatVersion(16); }, "CAB-hero",
         "The AssetBundle 'hero' can't be loaded because it was not built with the right version or build target."},
        {"not a bundle", [](SerializedFileBuilder&) {}, "level0",
         "The nuvra3d file is not a valid AssetBundle."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        SerializedFileBuilder builder = HeroFile();
        c.edit(builder);
        WebStream* stream = Download({{c.firstName, builder.Build()}});
        PersistentManager& manager = StartManager();
        LogCapture log;
        AssetBundle* bundle = ExtractAssetBundle(stream, "hero", true);
        // A null error marks a case that must load without logging any error; other cases must log
        // exactly the given text.
        if (c.error == nullptr)
        {
            EXPECT_NE(bundle, nullptr);
            EXPECT_TRUE(ErrorTexts(log).empty());
        }
        else
        {
            EXPECT_EQ(bundle, nullptr);
            EXPECT_EQ(ErrorTexts(log), std::vector<std::string>{c.error});
            // Also checks that the file opened for the attempt was closed again. For the last case
            // the path is "archive:/level0/level0".
            EXPECT_FALSE(manager.IsStreamLoaded((std::string("archive:/") + c.firstName + "/" + c.firstName).c_str()));
            EXPECT_EQ(GetAssetBundleManager().FindByName("hero"), nullptr);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(AssetBundleTest, OlderBundleLayoutsFailTheRuntimeCheck)
{
    // Four combinations: both layouts with the runtime check on, where they are refused, and off,
    // where they are read as far as their fields go.
    for (bool check : {true, false})
    {
        for (int version : {1, 2})
        {
            SCOPED_TRACE(testing::Message() << "version " << version << " check " << check);
            // Stored as the bundle class with the older layout's tree.
            SerializedFileBuilder file;
            if (version == 1)
            {
                auto* old = static_cast<BundleLayoutV1*>(
                    ProduceObjectOfClass<BundleLayoutV1>(kMemBaseObject, kCreateObjectFromLoadingThread));
                old->key = "assets/a.prefab";
                // Refers to path 2 in the same file, which is the asset added further down. The
                // bundle is read correctly if its container resolves to that object's instance ID.
                old->asset = FixtureReference(0, 2);
                // Stored under the current bundle class ID, so the reader produces an AssetBundle
                // and fills it from the older field description.
                file.AddObject(1, *old, AssetBundle::kClassID);
                Nuvra::Object::DestroyPreparedObject(old);
            }
            else
            {
                auto* old = static_cast<BundleLayoutV2*>(
                    ProduceObjectOfClass<BundleLayoutV2>(kMemBaseObject, kCreateObjectFromLoadingThread));
                old->name = "old";
                file.AddObject(1, *old, AssetBundle::kClassID);
                Nuvra::Object::DestroyPreparedObject(old);
            }
            AddAssetThing(file, 2, 20);
            WebStream* stream = Download({{"CAB-old", file.Build()}});
            PersistentManager& manager = StartManager();
            LogCapture log;
            AssetBundle* bundle = ExtractAssetBundle(stream, "old", check);
            if (check)
            {
                EXPECT_EQ(bundle, nullptr);
                EXPECT_EQ(ErrorTexts(log),
                          std::vector<std::string>{"The AssetBundle 'old' could not be loaded because it is not "
                                                   "compatible with this newer version of the Nuvra runtime. Rebuild "
                                                   "the AssetBundle to fix this error."});
                // The refused bundle object is gone with its files.
                DynamicArray<Nuvra::Object*> bundles;
                // Looks for live objects of the class, since a refused bundle is not returned and
                // its ID is unknown to the test.
                FindObjectsOfClass(AssetBundle::kClassID, bundles, false);
                EXPECT_TRUE(bundles.empty());
                EXPECT_FALSE(manager.IsStreamLoaded("archive:/CAB-old/CAB-old"));
            }
            else
            {
                // Read, outdated, with what the old layout holds.
                ASSERT_NE(bundle, nullptr);
                // Neither layout stores this value, so it reads as 0, whereas a newly produced
                // bundle has 1. This is what the runtime check goes by.
                EXPECT_EQ(bundle->m_RuntimeCompatibility, 0u);
                if (version == 1)
                {
                    ASSERT_EQ(bundle->m_Container.size(), 1u);
                    const Nuvra::AssetInfo& info = bundle->m_Container.begin()->second;
                    // The version-1 container holds bare references without any slice, so the
                    // converted entry keeps its asset and gets an empty preload range.
                    EXPECT_EQ(info.preloadSize, 0);
                    EXPECT_EQ(info.asset, manager.GetInstanceIDOfObject("archive:/CAB-old/CAB-old", 2));
                    EXPECT_EQ(bundle->m_MainAsset.asset, info.asset);
                }
                else
                    EXPECT_EQ(std::string(bundle->m_AssetBundleName.c_str()), "old");
            }
            TearDown();
            SetUp();
        }
    }
}
} // namespace
