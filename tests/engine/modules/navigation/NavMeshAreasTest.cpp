/*
 * Tests the table of 32 navigation areas, each with a name and a cost. StoredAreas builds streams
 * by hand in either byte order and Read passes them through TransferFields, so the reading code is
 * checked against a layout that it did not write itself. The other tests cover the defaults, the
 * written bytes, lookups past the table and the class registration.
 */
#include "engine/modules/navigation/NavMeshAreas.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/navigation/NavigationClassRegistration.h"

#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using Nuvra::NavMeshAreas;

namespace
{
// The streamed form, written by hand: count, then per area the name (length, bytes, padding to
// 4) and the cost.
std::vector<uint8_t> StoredAreas(const std::vector<std::pair<std::string, float>>& areas, bool swapped = false)
{
    std::vector<uint8_t> bytes;
    // Swapping before the copy gives the bytes that a machine of the other order would write.
    // Names go in as plain bytes and are not swapped.
    auto word = [&](uint32_t v) {
        if (swapped)
            v = __builtin_bswap32(v);
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + 4);
    };
    word(static_cast<uint32_t>(areas.size()));
    for (const auto& [name, cost] : areas)
    {
        word(static_cast<uint32_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        // Every part before the name is a multiple of 4 long, so padding the whole stream pads the
        // name: "Area0" has 5 bytes and gets 3 zeros. An empty name gets none.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        uint32_t bits;
        // The cost travels as its bit pattern, so the same helper can swap it like an integer.
        std::memcpy(&bits, &cost, 4);
        word(bits);
    }
    return bytes;
}

// Reads the bytes into the table with the reader for their order. The end position must equal the
// size, which also holds for a stream with more areas than the table takes: the surplus has to be
// consumed, not left behind.
void Read(NavMeshAreas& areas, const std::vector<uint8_t>& bytes, bool swapped = false)
{
    MemoryCacheReader reader(bytes.data(), bytes.size());
    if (swapped)
    {
        SwappedStreamReadTransfer transfer(kTransferSwapBytes);
        transfer.GetCursor().Begin(reader, 0, bytes.size());
        areas.TransferFields(transfer);
        EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
        return;
    }
    StreamReadTransfer transfer(kTransferNoFlags);
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    areas.TransferFields(transfer);
    EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
}

// Costs start at 10, away from the defaults of 1 and 2, so an area that was read can be told from
// an untouched one.
std::vector<std::pair<std::string, float>> Entries(int count)
{
    std::vector<std::pair<std::string, float>> entries;
    for (int i = 0; i < count; ++i)
        entries.emplace_back("Area" + std::to_string(i), 10.0f + i);
    return entries;
}
} // namespace

class NavMeshAreasTest : public testing::Test
{
protected:
    // Reset fills in the defaults that the tests start from.
    NavMeshAreasTest() : areas(kMemBaseObject, kCreateObjectDefault) { areas.Reset(); }
    NavMeshAreas areas;
};

TEST_F(NavMeshAreasTest, ResetGivesTheDefaults)
{
    EXPECT_STREQ(areas.GetArea(0).name.c_str(), "Walkable");
    EXPECT_STREQ(areas.GetArea(1).name.c_str(), "Not Walkable");
    EXPECT_STREQ(areas.GetArea(2).name.c_str(), "Jump");
    for (uint32_t i = 0; i < 32; ++i)
        EXPECT_FLOAT_EQ(areas.GetAreaCost(i), i == 2 ? 2.0f : 1.0f) << i;
}

TEST_F(NavMeshAreasTest, StoredCountsChangeOnlyTheirAreas)
{
    struct Case
    {
        int stored;
        bool swapped;
    };
    // The counts lie on either side of the table's 32, and the short one is repeated in the other
    // byte order.
    for (const Case c : {Case{3, false}, Case{40, false}, Case{3, true}})
    {
        SCOPED_TRACE(c.stored);
        NavMeshAreas fresh(kMemBaseObject, kCreateObjectDefault);
        fresh.Reset();
        // The last area is marked to show how far a read reaches. Three stored areas leave "Kept"
        // in place, while forty overwrite it with "Area31" at cost 41.
        fresh.SetArea(31, EngineString("Kept"), 1.0f);
        Read(fresh, StoredAreas(Entries(c.stored), c.swapped), c.swapped);
        const NavMeshAreas& areas = fresh;
        const int changed = c.stored < 32 ? c.stored : 32;
        for (int i = 0; i < 32; ++i)
        {
            const bool stored = i < changed;
            EXPECT_EQ(std::string(areas.GetArea(i).name.c_str()),
                      stored ? "Area" + std::to_string(i) : std::string(i == 31 ? "Kept" : ""))
                << i;
            EXPECT_FLOAT_EQ(areas.GetAreaCost(static_cast<uint32_t>(i)), stored ? 10.0f + i : (i == 2 ? 2.0f : 1.0f));
        }
    }
}

TEST_F(NavMeshAreasTest, TheOldFirstAreaNameReadsAsWalkable)
{
    // The replacement matches the exact spelling: "Default" becomes "Walkable", but "default" is
    // kept as it is.
    Read(areas, StoredAreas({{"Default", 1.0f}}));
    EXPECT_STREQ(areas.GetArea(0).name.c_str(), "Walkable");
    Read(areas, StoredAreas({{"default", 1.0f}}));
    EXPECT_STREQ(areas.GetArea(0).name.c_str(), "default");
}

TEST_F(NavMeshAreasTest, WriteStoresAll32AndReadsBack)
{
    areas.SetArea(5, EngineString("Water"), 4.5f);
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(kTransferNoFlags);
    writer.GetCursor().Begin(sink);
    areas.TransferFields(writer);
    ASSERT_TRUE(writer.GetCursor().CompleteWriting());
    // The expected bytes are built from the table's own contents, so what is compared is the
    // layout: a count of 32 and every area in order, the unnamed ones included.
    std::vector<std::pair<std::string, float>> expected;
    for (int i = 0; i < 32; ++i)
        expected.emplace_back(areas.GetArea(i).name.c_str(), areas.GetAreaCost(static_cast<uint32_t>(i)));
    const std::vector<uint8_t> stored = StoredAreas(expected);
    ASSERT_EQ(bytes.size(), stored.size());
    EXPECT_EQ(std::memcmp(bytes.data(), stored.data(), stored.size()), 0);
}

TEST_F(NavMeshAreasTest, CostsOutsideTheTableLogAndGiveZero)
{
    ConsoleCapture capture;
    // 32 is the first index past the table, and -1 becomes the largest unsigned value. Both must
    // be caught by the range check.
    for (uint32_t index : {32u, static_cast<uint32_t>(-1)})
    {
        EXPECT_FLOAT_EQ(areas.GetAreaCost(index), 0.0f);
    }
    int errors = 0;
    // Adds one for a message with exactly this text at error level, so other log output does not
    // disturb the count. Each of the two lookups must log once.
    for (const CapturedScriptLog& log : capture.scriptLogs)
        errors += log.message == "Index out of bounds" && log.logType == kLogTypeError;
    EXPECT_EQ(errors, 2);
}

// The child's exit status tells which step failed: 1 for the class record, its base or the lookup
// by name, 2 for the object produced from it.
TEST(NavMeshAreasRegistrationTest, RegisteredAsGlobalManager)
{
    // The class registry is process-wide: registered in a child process.
    EXPECT_EXIT(
        {
            RegisterNavigationClassCallbacks();
            InitializeClassRegistry();
            const ClassRecord* record = FindClassByID(NavMeshAreas::kClassID);
            if (record == nullptr || std::string(record->name) != "NavMeshAreas" || record->isAbstract ||
                GetBaseClassID(126) != 6 || ClassIDFromName("NavMeshAreas") != 126)
                exit(1);
            Nuvra::Object* object = Nuvra::Object::Produce(126, 0, kMemBaseObject, kCreateObjectDefault);
            if (object == nullptr || object->GetClassID() != 126 || std::string(object->GetName()) != "NavMeshAreas")
                exit(2);
            exit(0);
        },
        testing::ExitedWithCode(0), "");
}
