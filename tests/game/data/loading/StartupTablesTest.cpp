// The game's own start-up list end to end: every binary table written by the table tools'
// layouts as the fake provider's asset, the JSON asset, and the two downloads from the loopback
// content server, all 77 counted by their parsers and stores; and the in-order routine's eleven.
#include "game/data/loading/StartupTables.h"

#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/StartupTableRoutine.h"
#include "game/data/loading/TableLoadStep.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResPath.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/data/loading/FakeAssets.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/tables/TableLayouts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace
{
class StartupTablesTest : public SceneTest
{
protected:
    StartupTablesTest()
    {
        // The content address and the web transport are set up before the routes are added, since
        // RouteOf derives each route from ResPath::DataUrl.
        PointContentAtLoopback();
        InstallWWWTransport();
        const std::string servers = R"([{"id":3,"state":1,"name":"Alpha","host":"a"},{"id":9,"state":0,"name":"Beta","host":"b"}])";
        const std::string notices = R"([{"key":1,"text":"Welcome"}])";
        ContentServer().Add(RouteOf("DataTable04"), Body(servers));
        ContentServer().Add(RouteOf("NoticeTable"), Body(notices));
        const std::string timings = R"([{"id":1},{"id":2}])";
        // This JSON table comes from the asset provider as compressed bytes, unlike the two
        // downloads, which the server sends as plain text.
        fakes.Add("ActionTimingTable", TableFileWriter::Compress(std::vector<uint8_t>(timings.begin(), timings.end())));
        // Each step whose name has a binary layout gets a file of three rows. DataTable04 has a
        // layout too but arrives as a download, so it is left out. The loads take 1, 2, 3, 1
        // frames and so on, which mixes their finish order.
        for (int i = 0; i < 77; ++i)
        {
            const std::string name = StartupTables::Steps()[i].assetName;
            if (const TableLayout* layout = TableLayouts::Find(name))
                if (name != "DataTable04")
                    fakes.Add(name, TableLayouts::WriteAsset(*layout, 3), 1 + i % 3);
        }
    }
    // Goes through the same DataUrl as the game, so the server listens on the path that the game
    // will ask for.
    static std::string RouteOf(const char* name)
    {
        return RoutePathOf(ResPath::DataUrl(System::String::NewUtf8((std::string("tables/") + name + ".json").c_str())));
    }
    // Gives up silently after 600 rounds, so callers must check the result themselves. The pause
    // leaves the loopback transfers real time to move between frames.
    void RunToEnd(System::Collections::IEnumerator* routine, const std::function<bool()>& done)
    {
        CoroutineMgr::StartRoutine(routine);
        for (int frame = 0; frame < 600 && !done(); ++frame)
        {
            PumpWWWConnections();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    FakeAssets fakes;
};
} // namespace

TEST_F(StartupTablesTest, TheGameListLoadsAllSeventySevenTables)
{
    DataMgr* data = Runtime::New<DataMgr>();
    LogCapture log;
    // The enumerator interface is first cast across to System::Object with a checked cast; the
    // step down to the routine type is unchecked.
    auto* routine = static_cast<StartupTableRoutine*>(dynamic_cast<System::Object*>(data->LoadTablesRoutine()));
    RunToEnd(routine, [&] { return routine->GetState() == -1; });
    // Looks at each load before the total, so a failure names its table and not just a short
    // count.
    for (int i = 0; i < 77; ++i)
    {
        const TableLoadRoutine* load = routine->GetLoad(i);
        EXPECT_TRUE(load != nullptr && load->IsCounted()) << StartupTables::Steps()[i].assetName;
    }
    EXPECT_TRUE(data->get_TablesLoaded());
    EXPECT_EQ(data->GetLoadedTableCount(), 77.0f);
    // The mode is a set of bits; a message without the error bit does not fail the test.
    for (const CapturedMessage& message : log.Messages())
        EXPECT_EQ(message.mode & kLogError, 0) << message.text;
    EXPECT_GT(data->GetLoadedByteCount(), 0);
}

TEST_F(StartupTablesTest, TheInOrderRoutineLoadsItsElevenTablesOneAfterAnother)
{
    DataMgr* data = Runtime::New<DataMgr>();
    const int32_t before = static_cast<int32_t>(fakes.log.size());
    System::Collections::IEnumerator* routine = data->LoadTablesInOrderRoutine();
    RunToEnd(routine, [&] { return data->GetLoadedTableCount() >= 11.0f; });
    // The wait above stops as soon as the count reaches eleven; these frames would let a twelfth
    // table show itself.
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_EQ(data->GetLoadedTableCount(), 11.0f);
    EXPECT_FALSE(data->get_TablesLoaded());
    ASSERT_EQ(fakes.log.size() - size_t(before), 10u) << "ten assets (the eleventh is the download)";
    for (size_t i = 1; i < fakes.log.size(); ++i)
        EXPECT_GE(fakes.log[i].startFrame, fakes.log[i - 1].finishFrame) << fakes.log[i].name;
}
