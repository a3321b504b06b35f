// The start-up table routine over a list of 77 fake binary tables: the pacing of the starts,
// the count that ends it, the progress, the held table bundle, finish orders, and the wait
// limit that names the tables never counted.
#include "game/data/loading/StartupTableRoutine.h"

#include "engine/scripting/api/core/Time.h"
#include "game/data/DataMgr.h"
#include "game/data/TableParser.h"
#include "game/data/loading/DataMgrLoading.h"
#include "game/data/loading/TableLoadStep.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/data/TableFixtures.h"
#include "tests/game/data/loading/FakeAssets.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kTables = 77;

// The strings are built once and never changed afterwards, because Steps and MakeLoad hand out
// pointers to their characters that must stay valid while loads run.
const std::vector<std::string>& TableNames()
{
    static const std::vector<std::string> s_Names = [] {
        std::vector<std::string> names;
        for (int i = 1; i <= kTables; ++i)
            names.push_back("T" + std::to_string(i));
        return names;
    }();
    return s_Names;
}

// Makes the load for one step. The label is taken from TableNames and not from the local text,
// whose characters would be gone by the time the store runs. The name must be in the list, as the
// find result is dereferenced unchecked. The const_cast only fits the store's void pointer;
// RecordStore reads it back as const char.
TableLoadRoutine* MakeLoad(DataMgr* data, System::String* name)
{
    const std::string text = System::String::ToUtf8(name);
    const auto& names = TableNames();
    const char* label = std::find(names.begin(), names.end(), text)->c_str();
    return data->LoadTable<TextTable>(name, false, &TableParser::LoadTextTable,
                                      TableStore<TextTable>(const_cast<char*>(label), &RecordStore<TextTable>));
}

// The routine gets a bare pointer to the first step with no length, so the array is static and
// holds exactly kTables entries.
const TableLoadStep* Steps()
{
    static const std::vector<TableLoadStep> s_Steps = [] {
        std::vector<TableLoadStep> steps;
        for (const std::string& name : TableNames())
            steps.push_back({name.c_str(), &MakeLoad});
        return steps;
    }();
    return s_Steps.data();
}

bool BundleHeld()
{
    return ResUpdateMgr::GetUpdater()->IsResident(System::String::NewUtf8(StartupTableRoutine::kTableBundleName));
}

class StartupTableRoutineTest : public SceneTest
{
protected:
    // Every table present, table i finishing after frames(i) frames.
    void AddTables(const std::vector<int>& frames)
    {
        // Table i holds a single row with the number i + 1, so T1 carries 1 and T77 carries 77.
        // The frames vector is indexed unchecked and needs kTables entries.
        for (int i = 0; i < kTables; ++i)
            fakes.Add(TableNames()[size_t(i)], WriteTextTableFile({{uint32_t(i + 1), u"row"}}, false), frames[size_t(i)]);
    }

    FakeAssets fakes;
};
} // namespace

namespace
{
// How often the managers that rebuild from the tables were told they are all in.
int s_TablesLoadedTold = 0;
void CountTablesLoaded()
{
    ++s_TablesLoadedTold;
}
} // namespace

TEST_F(StartupTableRoutineTest, ThreeAwaitedLoadsThenTenAFrameAndTheEndExactlyAtSeventySeven)
{
    // The first three loads take three frames and the rest one, so a start that did not wait for
    // the load before it would show up as a start frame below that load's finish frame.
    std::vector<int> frames(kTables, 1);
    frames[0] = frames[1] = frames[2] = 3;
    AddTables(frames);
    DataMgr::AddTablesLoadedListener(&CountTablesLoaded);
    s_TablesLoadedTold = 0;
    DataMgr* data = Runtime::New<DataMgr>();
    StartupTableRoutine* routine = Runtime::New<StartupTableRoutine>(data, Steps());
    CoroutineMgr::StartRoutine(routine);
    // Checked before the first Frame call: StartRoutine already runs the routine up to its first
    // wait, which takes the bundle.
    EXPECT_EQ(data->GetLoadProgress(), 0.0f);
    EXPECT_TRUE(BundleHeld());
    int loadedFrame = -1;
    for (int frame = 0; frame < 60 && routine->GetState() != -1; ++frame)
    {
        Frame();
        // While the count is short the loaded flag must be down in every frame, not just at the
        // end. The other branch notes the first frame in which the count is full and the flag is
        // up.
        if (data->GetLoadedTableCount() < 77.0f)
            EXPECT_FALSE(data->get_TablesLoaded()) << "at count " << data->GetLoadedTableCount();
        else if (loadedFrame < 0 && data->get_TablesLoaded())
            loadedFrame = NuvraEngine::Time::get_frameCount();
    }
    ASSERT_EQ(routine->GetState(), -1);
    EXPECT_TRUE(data->get_TablesLoaded());
    EXPECT_EQ(s_TablesLoadedTold, 1) << "the managers that rebuild from the tables are told once";
    EXPECT_EQ(data->GetLoadProgress(), 1.0f);
    EXPECT_FALSE(BundleHeld());

    // Fatal, because the loops below index the log up to kTables.
    ASSERT_EQ(fakes.log.size(), size_t(kTables));
    for (int i = 0; i < kTables; ++i)
        EXPECT_EQ(fakes.log[size_t(i)].name, TableNames()[size_t(i)]) << "started in table order";
    // Each of the first three starts after the one before it ended.
    for (int i = 1; i < 3; ++i)
        EXPECT_GE(fakes.log[size_t(i)].startFrame, fakes.log[size_t(i - 1)].finishFrame) << i;
    // The fourth load is the first of a batch, yet it too waits for the third to finish.
    EXPECT_GE(fakes.log[3].startFrame, fakes.log[2].finishFrame);
    // Then ten a frame on consecutive frames, the last four together.
    const int firstBatch = fakes.log[3].startFrame;
    // The integer division gives the batch: loads 3 to 12 fall in batch 0, 13 in batch 1, and 73
    // to 76 in batch 7, which is why the last frame starts four.
    for (int i = 3; i < kTables; ++i)
        EXPECT_EQ(fakes.log[size_t(i)].startFrame, firstBatch + (i - 3) / 10) << "load " << i + 1;
    // The last loads need a frame to finish, so the flag has to come up later than their start.
    EXPECT_GT(loadedFrame, fakes.log[kTables - 1].startFrame);
    EXPECT_EQ(StoreLog().size(), size_t(kTables));
}

TEST_F(StartupTableRoutineTest, ReverseAndShuffledFinishOrdersStillReachSeventySeven)
{
    // From index 3 on, the frames fall by one per table: index 3 takes 76 and index 76 takes 3.
    // The late batches therefore finish before the early ones. The awaited first three stay at one
    // frame.
    std::vector<int> reverse(kTables);
    for (int i = 0; i < kTables; ++i)
        reverse[size_t(i)] = i < 3 ? 1 : kTables + 2 - i;
    std::vector<int> shuffled(kTables);
    // Gives 1 to 13 frames. The first three keep 1, 2 and 3, the rest are shuffled, with a fixed
    // seed so that repeated runs of one build use the same order.
    for (int i = 0; i < kTables; ++i)
        shuffled[size_t(i)] = 1 + i % 13;
    std::shuffle(shuffled.begin() + 3, shuffled.end(), std::mt19937(51));
    for (const std::vector<int>* frames : {&reverse, &shuffled})
    {
        // Both rounds share one fixture, so the logs of the first would otherwise be counted in
        // the second. The new DataMgr starts its own count.
        fakes.assets.clear();
        fakes.log.clear();
        StoreLog().clear();
        AddTables(*frames);
        DataMgr* data = Runtime::New<DataMgr>();
        StartupTableRoutine* routine = Runtime::New<StartupTableRoutine>(data, Steps());
        CoroutineMgr::StartRoutine(routine);
        for (int frame = 0; frame < 200 && routine->GetState() != -1; ++frame)
            Frame();
        EXPECT_TRUE(data->get_TablesLoaded());
        EXPECT_EQ(data->GetLoadedTableCount(), 77.0f);
        std::vector<std::string> stored;
        for (const StoreRecord& record : StoreLog())
            stored.push_back(record.label);
        // Stores run in finish order, so both lists are sorted. The order is that of text, with
        // T10 before T2, hence the expected names are sorted too. A table stored twice would also
        // break the equality.
        std::sort(stored.begin(), stored.end());
        std::vector<std::string> expected = TableNames();
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stored, expected);
    }
}

TEST_F(StartupTableRoutineTest, ACountStuckShortEndsAfterTheWaitLimitNamingTheMissingTables)
{
    // 38 tables present; the other 39 are missing (their stores get empty rows, uncounted).
    std::vector<int> frames(kTables, 1);
    // All 77 are added first and indices 38 to 76, T39 to T77, are then erased, which leaves 39
    // missing.
    AddTables(frames);
    std::vector<std::string> missing;
    for (int i = 0; i < kTables; ++i)
    {
        if (i >= 38)
        {
            fakes.assets.erase(TableNames()[size_t(i)]);
            missing.push_back(TableNames()[size_t(i)]);
        }
    }
    // The limit is a static setting that outlasts the routine, so it is put back further down.
    StartupTableRoutine::SetWaitLimit(1.0f);
    DataMgr::AddTablesLoadedListener(&CountTablesLoaded);
    s_TablesLoadedTold = 0;
    DataMgr* data = Runtime::New<DataMgr>();
    StartupTableRoutine* routine = Runtime::New<StartupTableRoutine>(data, Steps());
    LogCapture log;
    CoroutineMgr::StartRoutine(routine);
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    // After 30 frames the loads have ended, but 38 of 77 are counted and the limit has not passed,
    // so the routine neither ends nor logs.
    EXPECT_NE(routine->GetState(), -1) << "still waiting within the limit";
    EXPECT_FLOAT_EQ(data->GetLoadProgress(), 38.0f / 77.0f);
    EXPECT_TRUE(log.Messages().empty());
    for (int frame = 0; frame < 60 && routine->GetState() != -1; ++frame)
        Frame();
    // Restored before the ASSERT below, which could leave the test and pass the short limit on to
    // later ones.
    StartupTableRoutine::SetWaitLimit(StartupTableRoutine::kDefaultWaitLimit);
    ASSERT_EQ(routine->GetState(), -1);
    EXPECT_FALSE(data->get_TablesLoaded());
    EXPECT_EQ(s_TablesLoadedTold, 0) << "tables missing: nothing rebuilds";
    EXPECT_FALSE(BundleHeld());
    std::vector<std::string> named;
    for (const CapturedMessage& message : log.Messages())
    {
        // Takes what stands between the first and the last quote of the message, T39 for the first
        // one. The messages must come in table order to equal the missing list.
        const size_t quote = message.text.find('"');
        named.push_back(message.text.substr(quote + 1, message.text.rfind('"') - quote - 1));
    }
    EXPECT_EQ(named, missing);
    int emptyStores = 0;
    // RecordStore writes -1 for null rows, so counting zeros shows that the missing tables' stores
    // got an empty array and not null.
    for (const StoreRecord& record : StoreLog())
        emptyStores += record.rows == 0 ? 1 : 0;
    EXPECT_EQ(emptyStores, 39);
}
