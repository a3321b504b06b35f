// The sorted key sets, their hashes and differences, and the radiosity data store's loading,
// commit, unload and removal.
#include "engine/gfx/lighting/gi/GIActiveSet.h"
#include "engine/gfx/lighting/gi/RadiosityDataManager.h"
#include "tests/engine/gfx/lighting/gi/GITestSupport.h"

// Follows GI keys from plain sorted sets to the store that loads data files under them. Sets
// holding the same keys hash equally whatever the insertion order, which lets a wanted set be
// compared with the active one. The store puts a key into its loaded set, moves it to the
// committed set on commit, and frees the record in a separate step after unloading. A failed load
// must leave neither key nor record behind.
TEST(GISortedSets, SameKeysHashEquallyAndDiffToNothing)
{
    SortedHashSet a, b, c;
    for (uint8_t k : {5, 1, 9, 1})
        a.Add(MakeKey(k));
    for (uint8_t k : {9, 5, 1})
        b.Add(MakeKey(k));
    EXPECT_EQ(a.Size(), 3u) << "duplicates go when sorted";
    EXPECT_EQ(a.GetHash(), b.GetHash());
    EXPECT_TRUE(c.GetHash().IsZero());
    std::vector<Hash128> onlyB, onlyA;
    EXPECT_EQ(DiffHashSets(a, b, onlyB, onlyA), 0u);
    // b now holds 1, 7, 9 against 1, 5, 9 in a. The returned count adds both directions, so
    // swapping one key counts as 2.
    b.Remove(MakeKey(5));
    b.Add(MakeKey(7));
    EXPECT_EQ(DiffHashSets(a, b, onlyB, onlyA), 2u);
    EXPECT_EQ(onlyB, std::vector<Hash128>{MakeKey(7)});
    EXPECT_EQ(onlyA, std::vector<Hash128>{MakeKey(5)});
    EXPECT_FALSE(b.Remove(MakeKey(99)));

    // An active set with the same keys hashes as the wanted set; differences walk both ways.
    GIActiveSet active;
    // Added out of order on purpose of the comparison: the hash must match that of the sorted set.
    // Each guid repeats its key's number, so the removed entry can be recognised below.
    active.Add(MakeKey(1), Geo::GeoGuid{1, 0});
    active.Add(MakeKey(9), Geo::GeoGuid{9, 0});
    active.Add(MakeKey(5), Geo::GeoGuid{5, 0});
    GISetDifference d;
    EXPECT_EQ(ComputeSetDifference(active, a, d), 0u);
    EXPECT_EQ(ComputeSetDifference(active, b, d), 2u);
    ASSERT_EQ(d.removed.size(), 1u);
    // A removed entry carries the guid of the active system, while an added one is just a key,
    // since nothing is active for it yet.
    EXPECT_EQ(d.removed[0].value, (Geo::GeoGuid{5, 0}));
    EXPECT_EQ(d.added, std::vector<Hash128>{MakeKey(7)});
}

TEST_F(GITest, StoreLoadsCommitsAndRemovesSystemsAndProbeSets)
{
    const uint8_t guid[16] = {1, 2};
    const Hash128 key = MakeKey(0x10), probeKey = MakeKey(0x20);
    const GIDataWriter::SystemData room = GIDataWriter::MakeRoomSystem(guid, 4, 2.0f);
    ASSERT_TRUE(GIDataWriter::WriteSystemFiles(folder.Path(), key, room));
    const GIDataWriter::ProbeSetData probeData = GIDataWriter::MakeRoomProbeSet(guid, room, {1, 1, 1});
    ASSERT_TRUE(GIDataWriter::WriteProbeSetFiles(folder.Path(), probeKey, probeData));
    RadiosityDataManager store;
    // The four system loads share one key and fill one record, which is looked up below.
    EXPECT_TRUE(store.LoadInputWorkspace(folder.Path(), key));
    EXPECT_TRUE(store.LoadVisibilityData(folder.Path(), key));
    EXPECT_TRUE(store.LoadSystemCore(folder.Path(), key));
    EXPECT_TRUE(store.LoadAlbedoWorkspace(folder.Path(), key));
    EXPECT_TRUE(store.LoadProbeSetCore(folder.Path(), probeKey));
    RadiositySystemData* record = store.FindSystemData(key);
    ASSERT_NE(record, nullptr);
    int32_t w = 0, h = 0;
    EXPECT_TRUE(record->GetOutputSize(w, h));
    // The room's floor and wall lie side by side, so a resolution of 4 gives an output of 8 x 4.
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    ASSERT_NE(record->GetAlbedoBuffer(), nullptr);
    EXPECT_EQ(record->GetAlbedoBuffer()[0], 0);

    // A second load keeps the record and replaces only the core.
    RadiosityProbeSetData* probeRecord = store.FindProbeSetData(probeKey);
    // Not to be read after the second load, which replaces the core it points to.
    const Enlighten::RadProbeSetCore* first = probeRecord->probeSetCore;
    EXPECT_TRUE(store.LoadProbeSetCore(folder.Path(), probeKey));
    EXPECT_EQ(store.FindProbeSetData(probeKey), probeRecord);
    EXPECT_NE(probeRecord->probeSetCore, nullptr);
    (void)first;
    store.CommitLoaded();
    EXPECT_EQ(store.GetCommittedProbeSets().Size(), 1u) << "a key loaded twice is committed once";
    EXPECT_EQ(store.GetCommittedSystems().Size(), 1u);
    EXPECT_TRUE(store.GetLoadedSystems().Empty());

    // Removing what is in no set changes nothing; unloading takes the key out of the committed set,
    // the record waits for its removal.
    store.RemoveSystem(MakeKey(0x77));
    EXPECT_EQ(store.GetSystemRecordCount(), 1u);
    // An empty wanted set makes each committed system unused. Only ReleasePending frees the
    // record, so pointers such as `record` are invalid after that call.
    store.UnloadUnusedSystems(SortedHashSet());
    EXPECT_TRUE(store.GetCommittedSystems().Empty());
    EXPECT_EQ(store.GetSystemRecordCount(), 1u);
    store.ReleasePending();
    EXPECT_EQ(store.GetSystemRecordCount(), 0u);
    EXPECT_EQ(store.FindSystemData(key), nullptr);
}

TEST_F(GITest, StoreDropsASystemWhoseNormalTextureFails)
{
    const uint8_t guid[16] = {1, 3};
    const Hash128 key = MakeKey(0x11);
    ASSERT_TRUE(GIDataWriter::WriteSystemFiles(folder.Path(), key, GIDataWriter::MakeRoomSystem(guid, 4, 2.0f)));
    // The full set is written first and one file taken away, so the failure can come from nothing
    // else. The log capture has to exist before the load to count its message.
    std::filesystem::remove(folder.Path() + "/" + GetGIDataFileName(key, "rnt"));
    RendererLogCapture log;
    RadiosityDataManager store;
    EXPECT_FALSE(store.LoadSystemCore(folder.Path(), key));
    EXPECT_EQ(store.FindSystemData(key), nullptr);
    EXPECT_TRUE(store.GetLoadedSystems().Empty());
    EXPECT_EQ(log.Count("Failed opening GI file"), 1);
}
