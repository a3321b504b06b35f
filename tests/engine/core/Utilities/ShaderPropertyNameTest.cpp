/*
 * Exercises the table that turns shader property names into integer IDs and back. Ordinary names
 * are numbered from 0 in order of first use, built-in names get IDs tagged with their table, and
 * names passed to Init before Create wait in a queue that Create resolves. Most tests use a
 * private registry over fake built-in tables, and allocation counts under kMemShader show whether
 * name copies are freed. The last two tests run in child processes, one because it must abort and
 * the other because it initializes the process-wide statics.
 */
#include "engine/core/Utilities/ShaderPropertyName.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Utilities/BuiltinShaderNameTables.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Utilities/internal/ShaderPropertyNameRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Stands in for the real built-in tables with two names in each, so index 0 and 1 are valid and 2
// is the first one out of range. The counters show how often the registry initializes and releases
// it.
class FakeBuiltinNames : public BuiltinShaderNameTables
{
public:
    void Initialize() override { ++initializeCount; }
    void Release() override { ++releaseCount; }
    // On a miss, index is left untouched, so a caller may read it only after a true result.
    bool FindIndex(Table table, const char* name, int& index) const override
    {
        const char* const* names = Names(table);
        for (int i = 0; i < kPerTable; ++i)
        {
            if (std::strcmp(names[i], name) == 0)
            {
                index = i;
                return true;
            }
        }
        return false;
    }
    const char* GetName(Table table, int index) const override
    {
        // A null result marks an index outside the table; the registry turns it into "<noninit>".
        return index >= 0 && index < kPerTable ? Names(table)[index] : nullptr;
    }

    int initializeCount = 0;
    int releaseCount = 0;

private:
    static constexpr int kPerTable = 2;
    static const char* const* Names(Table table)
    {
        static const char* const kVectors[kPerTable] = {"_LightColor", "_Time"};
        static const char* const kMatrices[kPerTable] = {"_ObjectToWorld", "_WorldToObject"};
        static const char* const kTextures[kPerTable] = {"_LightTexture", "_ShadowMap"};
        return table == kVectorTable ? kVectors : table == kMatrixTable ? kMatrices : kTextures;
    }
};

// Counts live allocations under this label for the whole process, so tests compare two readings
// and never rely on an absolute number.
int LiveShaderAllocations()
{
    return GetMemoryManager().GetAllocator(kMemShader)->GetNumberOfAllocations();
}

// A registry of its own, created over the fake built-in tables and destroyed with the fixture.
class ShaderPropertyNameRegistryTest : public ::testing::Test
{
protected:
    ShaderPropertyNameRegistryTest() : registry(new ShaderPropertyNameRegistry())
    {
        // The tables are set before any test calls Create, which initializes them.
        registry->SetBuiltinNameTables(&builtins);
    }
    // Runs before the members are destroyed, so the built-in tables still exist when Destroy
    // releases them. Some tests have already called Destroy themselves, so a repeated call has to
    // be harmless.
    ~ShaderPropertyNameRegistryTest() override { registry->Destroy(); }

    FakeBuiltinNames builtins;
    std::unique_ptr<ShaderPropertyNameRegistry> registry;
};
} // namespace

TEST_F(ShaderPropertyNameRegistryTest, NewNamesTakeIDsInOrderOfFirstUseAndKeepThem)
{
    registry->Create();
    int32_t first = -1, second = -1, again = -1;
    registry->Init(first, "_MainTex");
    registry->Init(second, "_BumpMap");
    registry->Init(again, "_MainTex");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(registry->NameToID("_BumpMap"), 1);
    EXPECT_EQ(registry->GetNameListSize(), 2);
    EXPECT_STREQ(registry->GetName(0), "_MainTex");
    EXPECT_STREQ(registry->GetName(1), "_BumpMap");
}

TEST_F(ShaderPropertyNameRegistryTest, BuiltInNamesGetTaggedIDsOutsideTheNameList)
{
    registry->Create();
    struct Case
    {
        const char* name;
        uint32_t id;
    };
    // The top two bits choose the table and the rest is the index in it: 0x40000001 is vector 1
    // ("_Time"), 0x80000000 is matrix 0 and 0xC0000001 is texture 1. The values are compared
    // unsigned because IDs from 0x80000000 up are negative as int32_t.
    const Case cases[] = {
        {"_Time", 0x40000001u},
        {"_ObjectToWorld", 0x80000000u},
        {"_WorldToObject", 0x80000001u},
        {"_ShadowMap", 0xC0000001u},
    };
    for (const Case& c : cases)
    {
        int32_t id = -1;
        registry->Init(id, c.name);
        EXPECT_EQ(static_cast<uint32_t>(id), c.id) << c.name;
        EXPECT_STREQ(registry->GetName(id), c.name);
    }
    EXPECT_EQ(registry->GetNameListSize(), 0);
    // The four built-in names used up no numbers, so the first ordinary name still gets 0.
    EXPECT_EQ(registry->NameToID("_Color"), 0);
}

TEST_F(ShaderPropertyNameRegistryTest, NamesQueuedBeforeCreationAreFilledInQueueOrder)
{
    // 77 is a value Init would not produce here, so it shows that a slot stays unwritten while
    // queued. The registry writes to these variables later, in Create, so a queued slot must stay
    // alive until then.
    int32_t a = 77, b = 77, tagged = 77, duplicate = 77;
    registry->Init(a, "_QueuedA");
    registry->Init(tagged, "_LightColor");
    registry->Init(b, "_QueuedB");
    registry->Init(duplicate, "_QueuedA");
    EXPECT_EQ(a, 77);
    EXPECT_EQ(registry->GetQueuedCount(), 4);
    // NameToID has no slot to fill in later, so before creation it returns -1 and leaves the queue
    // at 4.
    EXPECT_EQ(registry->NameToID("_TooEarly"), -1);
    EXPECT_EQ(registry->GetQueuedCount(), 4);

    registry->Create();
    EXPECT_EQ(builtins.initializeCount, 1);
    EXPECT_EQ(a, 0);
    // "_QueuedB" gets 1 although it was queued third: the built-in name ahead of it took a tagged
    // ID and no number.
    EXPECT_EQ(b, 1);
    EXPECT_EQ(static_cast<uint32_t>(tagged), 0x40000000u);
    EXPECT_EQ(duplicate, 0);
    EXPECT_EQ(registry->GetQueuedCount(), 0);
    EXPECT_EQ(registry->NameToID("_Later"), 2);
}

TEST_F(ShaderPropertyNameRegistryTest, IDsThatNameNothingReadAsNoninit)
{
    EXPECT_STREQ(registry->GetName(0), "<noninit>"); // before creation
    registry->Create();
    registry->NameToID("_MainTex");
    // Only ID 0 is in use. 1 is just past the list, 0x3FFFFFFF is the largest untagged ID,
    // 0x40000002 is vector index 2 in a table of two, and 0xC0000005 is texture index 5.
    const int32_t cases[] = {-1, 1, 0x3FFFFFFF, static_cast<int32_t>(0x40000002u), static_cast<int32_t>(0xC0000005u)};
    for (int32_t id : cases)
        EXPECT_STREQ(registry->GetName(id), "<noninit>") << std::hex << id;
    int32_t none = 5;
    registry->Init(none, nullptr);
    EXPECT_EQ(none, -1);
}

TEST_F(ShaderPropertyNameRegistryTest, FindIDByNameHashKeepsTheLastMatchInNameOrder)
{
    registry->Create();
    // Two names with one CRC-32; "_8BA1RKBN" sorts before "_QaxL4r1".
    ASSERT_EQ(PropertyNameHash("_8BA1RKBN"), PropertyNameHash("_QaxL4r1"));
    // Interned first, so this name gets ID 0 and "_8BA1RKBN" gets 1. The hash lookup must still
    // return 0, because the last match counts by name order and not by ID.
    const int32_t later = registry->NameToID("_QaxL4r1");
    registry->NameToID("_8BA1RKBN");
    registry->NameToID("_Other");

    int32_t id = 123;
    registry->FindIDByNameHash(id, PropertyNameHash("_QaxL4r1"));
    EXPECT_EQ(id, later);
    registry->FindIDByNameHash(id, PropertyNameHash("_Other"));
    EXPECT_EQ(id, 2);
    // A hash without a match overwrites the slot with -1, so the 2 from the previous lookup does
    // not linger.
    registry->FindIDByNameHash(id, PropertyNameHash("_Missing"));
    EXPECT_EQ(id, -1);
}

TEST_F(ShaderPropertyNameRegistryTest, DestroyFreesEveryNameCopyAndReleasesTheBuiltInTables)
{
    const int before = LiveShaderAllocations();
    registry->Create();
    registry->NameToID("_MainTex");
    registry->NameToID("_Color");
    // Taken after Create and two ordinary names, so the next difference measures the built-in name
    // alone: one allocation on first use, none when it is asked for again.
    const int withTwoNames = LiveShaderAllocations();
    registry->NameToID("_Time"); // a built-in name: a key copy, no list entry
    EXPECT_EQ(LiveShaderAllocations(), withTwoNames + 1);
    registry->NameToID("_Time");
    EXPECT_EQ(LiveShaderAllocations(), withTwoNames + 1);
    registry->Destroy();
    EXPECT_EQ(LiveShaderAllocations(), before);
    EXPECT_EQ(builtins.releaseCount, 1);
    EXPECT_STREQ(registry->GetName(0), "<noninit>");

    // A second life starts numbering again.
    registry->Create();
    EXPECT_EQ(registry->NameToID("_Color"), 0);
}

// The loading thread interns the names of the records it reads while the main thread builds
// shaders: names asked for from several threads at once each get one ID and one key copy.
TEST_F(ShaderPropertyNameRegistryTest, NamesAskedForFromSeveralThreadsAtOnceGetOneIDEach)
{
    // Read before Create, so the final comparison covers everything the registry allocated in its
    // life.
    const int before = LiveShaderAllocations();
    registry->Create();
    constexpr int kThreads = 4;
    constexpr int kNames = 200;
    std::vector<std::string> names;
    for (int i = 0; i < kNames; ++i)
        names.push_back("_Prop" + std::to_string(i));
    // Every thread writes only to its own row, sized in advance, so the results need no lock and
    // the registry is the only shared object being changed.
    std::vector<std::vector<int32_t>> ids(kThreads, std::vector<int32_t>(kNames, -1));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread walks the names from another start, so first uses meet.
            for (int k = 0; k < kNames; ++k)
            {
                // The threads start at names 0, 37, 74 and 111 and wrap at 200, so each still
                // visits every name once.
                const int i = (k + t * 37) % kNames;
                ids[t][i] = registry->NameToID(names[i].c_str());
                EXPECT_STREQ(registry->GetName(ids[t][i]), names[i].c_str());
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Which ID a name gets depends on the race, so the rows are compared with each other and not
    // with fixed numbers.
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(ids[t], ids[0]);
    // A name added twice by two threads would push the list past 200.
    EXPECT_EQ(registry->GetNameListSize(), kNames);
    // A key copy made for a name another thread had just added would not be in the map: Destroy
    // would not free it.
    registry->Destroy();
    EXPECT_EQ(LiveShaderAllocations(), before);
}

TEST(ShaderPropertyNameRegistryDeathTest, QueueingMoreThan256NamesStopsTheProgram)
{
    // Create is never called, so every Init goes into the queue. The same name is used throughout,
    // which shows that duplicates count towards the limit: 256 calls fit and the 257th stops the
    // program.
    EXPECT_DEATH(
        {
            static ShaderPropertyNameRegistry registry;
            static int32_t slots[257];
            for (int32_t& slot : slots)
                registry.Init(slot, "_Name");
        },
        "more than 256 names");
}

TEST(ShaderPropertyName, TheProcessTableIsARuntimeStatic)
{
    EXPECT_STREQ(ShaderPropertyName::GetName(-1), "<noninit>");
    // If the process table already exists, Init fills the slot at once; otherwise the slot stays
    // -1 until InitializeRuntimeStatics creates the table and resolves the queue. Both paths must
    // end with the same name and a stable ID. Running in a child keeps the created statics out of
    // the other tests.
    EXPECT_EXIT(
        {
            static int32_t slot = -1;
            ShaderPropertyName::Init(slot, "_ProcessWideName");
            if (slot == -1)
                InitializeRuntimeStatics();
            const bool named = slot >= 0 && std::strcmp(ShaderPropertyName::GetName(slot), "_ProcessWideName") == 0;
            const bool stable = ShaderPropertyName::NameToID("_ProcessWideName") == slot;
            std::exit(named && stable ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
