// The three table load routines under the routine manager, their assets from the fake provider
// and the download from the loopback content server: what reaches the store, what is counted,
// what is logged, for every failure of each kind.
#include "game/data/loading/JsonTableDownload.h"
#include "game/data/loading/JsonTableLoad.h"
#include "game/data/loading/TableLoader.h"

#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"
#include "engine/scripting/api/web/WWW.h"
#include "game/data/DataMgr.h"
#include "game/data/TableParser.h"
#include "game/data/loading/DataMgrLoading.h"
#include "game/data/records/ActionTimingRow.h"
#include "game/data/records/ServerRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResPath.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/data/TableFixtures.h"
#include "tests/game/data/loading/FakeAssets.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The bytes carry no terminating zero, so they are exactly the JSON text that a case hands over
// raw or compresses first.
std::vector<uint8_t> Utf8Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Counts messages that have the error bit set and contain the name. Callers pass the name with its
// quotes, so an error about a longer name that merely contains it does not match.
int ErrorsNaming(const LogCapture& log, const std::string& name)
{
    int count = 0;
    for (const CapturedMessage& message : log.Messages())
    {
        if ((message.mode & kLogError) != 0 && message.text.find(name) != std::string::npos)
            ++count;
    }
    return count;
}

class TableLoadRoutineTest : public SceneTest
{
protected:
    // Steps the routine under the routine manager until it finished (at most 30 frames).
    void Run(TableLoadRoutine* routine)
    {
        CoroutineMgr::StartRoutine(routine);
        // State -1 means finished. The frame limit turns a routine that never ends into a failed
        // assertion instead of a hanging test.
        for (int frame = 0; frame < 30 && routine->GetState() != -1; ++frame)
            Frame();
        // A failed ASSERT leaves only this helper, not the calling test, so the caller's own
        // checks still run afterwards.
        ASSERT_EQ(routine->GetState(), -1);
    }

    FakeAssets fakes;
};

const char kTextsLabel[] = "texts";
} // namespace

// Runs the compressed or plain binary loader through each outcome. A load counts only after its
// store has returned: the throwing store has received 2 rows, yet the table count stays 0.
TEST_F(TableLoadRoutineTest, BinaryKindFailuresStoreWhatTheTableSaysAndCountOnlySuccess)
{
    // Two rows, which is where the 2 in the stored row counts below comes from.
    const std::vector<uint8_t> plain = WriteTextTableFile({{7, u"seven"}, {9, u"nine"}}, false);
    std::vector<uint8_t> spare = plain;
    // One byte after an otherwise complete table is enough to make the parser throw, so the store
    // is never reached.
    spare.push_back(0);
    struct Case
    {
        const char* what;
        bool present;
        bool text;
        std::vector<uint8_t> bytes;
        // Passed to the loader as its flag and independent of what the bytes really are, so a case
        // can set the two against each other.
        bool compressed;
        bool throwingStore;
        // -2: the store is not called; else the row count it gets.
        int32_t storedRows;
        bool counted;
        bool logged;
    };
    // A missing asset and an asset of the wrong kind differ: the first still calls the store with
    // 0 rows and logs nothing, the second skips the store and logs an error. Neither is counted.
    const Case cases[] = {
        {"good compressed table", true, true, TableFileWriter::Compress(plain), true, false, 2, true, false},
        {"good plain table", true, true, plain, false, false, 2, true, false},
        {"missing asset", false, true, {}, true, false, 0, false, false},
        {"not a text asset", true, false, {}, false, false, -2, false, true},
        {"compressed flag on plain bytes", true, true, plain, true, false, -2, false, true},
        {"damaged zlib stream", true, true, {0x78, 0xDA, 1, 2, 3}, true, false, -2, false, true},
        {"parser throws on a spare byte", true, true, spare, false, false, -2, false, true},
        {"store throws", true, true, plain, false, true, 2, false, true},
    };
    for (const Case& c : cases)
    {
        // The fake assets and the store log outlive one pass of the loop, so both are emptied
        // here. Otherwise the missing asset case would find the table of the case before it.
        fakes.assets.clear();
        StoreLog().clear();
        if (c.present && c.text)
            fakes.Add("TextTable", c.bytes, 2);
        else if (c.present)
            fakes.AddNonText("TextTable");
        // A new owner for each case lets the counters be compared with 0 or 1 rather than with a
        // running total.
        DataMgr* owner = Runtime::New<DataMgr>();
        const TableStore<TextTable> store(const_cast<char*>(kTextsLabel),
                                          c.throwingStore ? &ThrowingStore<TextTable> : &RecordStore<TextTable>);
        TableLoader<TextTable>* load =
            owner->LoadTable<TextTable>(System::String::NewUtf8("TextTable"), c.compressed, &TableParser::LoadTextTable, store);
        LogCapture log;
        Run(load);
        // The marker is -2 because 0 is a real result here: the store called with no rows.
        if (c.storedRows == -2)
            EXPECT_TRUE(StoreLog().empty()) << c.what;
        else
        {
            // Has to be an ASSERT, since the next line reads the first entry of the log.
            ASSERT_EQ(StoreLog().size(), 1u) << c.what;
            EXPECT_EQ(StoreLog()[0].rows, c.storedRows) << c.what;
        }
        EXPECT_EQ(owner->GetLoadedTableCount(), c.counted ? 1.0f : 0.0f) << c.what;
        EXPECT_EQ(load->IsCounted(), c.counted) << c.what;
        EXPECT_EQ(ErrorsNaming(log, "\"TextTable\"") > 0, c.logged) << c.what;
        if (c.counted)
        {
            // The byte count is the size after decompression: the compressed and the plain good
            // case both expect plain.size().
            EXPECT_EQ(owner->GetLoadedByteCount(), static_cast<int32_t>(plain.size())) << c.what;
        }
    }
}

TEST_F(TableLoadRoutineTest, BinaryKindWithoutParserDoesNothingAndParsedBytesAddUp)
{
    DataMgr* data = Runtime::New<DataMgr>();
    fakes.Add("TextTable", WriteTextTableFile({{1, u"a"}}, false));
    // The asset is present, so the empty store log and the zero count come from the null parser
    // alone. The routine must still run to its end.
    TableLoader<TextTable>* idle = data->LoadTable<TextTable>(System::String::NewUtf8("TextTable"), false, nullptr,
                                                              TableStore<TextTable>(nullptr, &RecordStore<TextTable>));
    Run(idle);
    EXPECT_TRUE(StoreLog().empty());
    EXPECT_EQ(data->GetLoadedTableCount(), 0.0f);

    const std::vector<uint8_t> small = WriteTextTableFile({{1, u"a"}}, false);
    const std::vector<uint8_t> large = WriteTextTableFile({{1, u"a longer text"}, {2, u"and one more"}}, false);
    fakes.Add("small", TableFileWriter::Compress(small));
    fakes.Add("large", TableFileWriter::Compress(large));
    // Both loads share the owner that ran the idle load, and use its real store method instead of
    // the recording one.
    for (const char* name : {"small", "large"})
        Run(data->LoadTable<TextTable>(System::String::NewUtf8(name), true, &TableParser::LoadTextTable,
                                       TableStore<TextTable>(data, &DataMgr::StoreTextTable)));
    // The total is the sum of the uncompressed sizes, although both assets were added compressed.
    // It also shows that the idle load added no bytes.
    EXPECT_EQ(data->GetLoadedByteCount(), static_cast<int32_t>(small.size() + large.size()));
    EXPECT_EQ(data->GetLoadedTableCount(), 2.0f);
}

// Unlike the binary kind, this one counts the table before calling the store, so a throwing store
// leaves the count at 1 and an error in the log.
TEST_F(TableLoadRoutineTest, JsonAssetKindCountsOnceDecodedEvenWhenTheStoreThrows)
{
    const std::string good = R"([{"id":3},{"id":4}])";
    struct Case
    {
        const char* what;
        bool present;
        bool text;
        std::vector<uint8_t> bytes;
        bool throwingStore;
        int32_t storedRows; // -2: not called
        bool counted;
        bool logged;
    };
    // A missing asset does not reach the store at all here, where the binary kind passes 0 rows.
    // There is no compressed flag either: plain JSON bytes are an error because the loader expects
    // a zlib stream.
    const Case cases[] = {
        {"good table", true, true, TableFileWriter::Compress(Utf8Bytes(good)), false, 2, true, false},
        {"missing asset", false, true, {}, false, -2, false, false},
        {"not a text asset", true, false, {}, false, -2, false, true},
        {"plain bytes, not zlib", true, true, Utf8Bytes(good), false, -2, false, true},
        {"malformed JSON", true, true, TableFileWriter::Compress(Utf8Bytes("[{\"key\":")), false, -2, false, true},
        {"store throws", true, true, TableFileWriter::Compress(Utf8Bytes(good)), true, 2, true, true},
    };
    for (const Case& c : cases)
    {
        fakes.assets.clear();
        StoreLog().clear();
        if (c.present && c.text)
            fakes.Add("ActionTimingTable", c.bytes);
        else if (c.present)
            fakes.AddNonText("ActionTimingTable");
        DataMgr* owner = Runtime::New<DataMgr>();
        JsonTableLoad<ActionTimingRow>* load = owner->LoadJsonTable<ActionTimingRow>(
            System::String::NewUtf8("ActionTimingTable"),
            TableStore<ActionTimingRow>(const_cast<char*>("timings"),
                                        c.throwingStore ? &ThrowingStore<ActionTimingRow> : &RecordStore<ActionTimingRow>));
        LogCapture log;
        Run(load);
        if (c.storedRows == -2)
            EXPECT_TRUE(StoreLog().empty()) << c.what;
        else
        {
            ASSERT_EQ(StoreLog().size(), 1u) << c.what;
            EXPECT_EQ(StoreLog()[0].rows, c.storedRows) << c.what;
        }
        EXPECT_EQ(owner->GetLoadedTableCount(), c.counted ? 1.0f : 0.0f) << c.what;
        EXPECT_EQ(ErrorsNaming(log, "\"ActionTimingTable\"") > 0, c.logged) << c.what;
    }
}

TEST_F(TableLoadRoutineTest, DisposeBeforeTheSecondStepStoresNothingAndResetIsRefused)
{
    DataMgr* data = Runtime::New<DataMgr>();
    fakes.Add("TextTable", WriteTextTableFile({{1, u"a"}}, false));
    TableLoader<TextTable>* load = data->LoadTable<TextTable>(System::String::NewUtf8("TextTable"), false,
                                                              &TableParser::LoadTextTable,
                                                              TableStore<TextTable>(nullptr, &RecordStore<TextTable>));
    // Stepped by hand instead of through the manager, to stop exactly at the first yield, where
    // the state is 1 and nothing has been stored yet.
    ASSERT_TRUE(load->MoveNext());
    EXPECT_EQ(load->GetState(), 1);
    load->Dispose();
    // After Dispose the routine reports that it is finished instead of resuming at state 1, so the
    // available asset is neither parsed nor counted.
    EXPECT_FALSE(load->MoveNext());
    EXPECT_TRUE(StoreLog().empty());
    EXPECT_EQ(data->GetLoadedTableCount(), 0.0f);

    bool refused = false;
    try
    {
        load->Reset();
    }
    catch (System::Exception*)
    {
        // Exceptions travel as pointers in this code, so the handler names the pointer type.
        // Reaching it is the expected result.
        refused = true;
    }
    EXPECT_TRUE(refused);
}

class TableDownloadTest : public TableLoadRoutineTest
{
protected:
    TableDownloadTest()
    {
        // Done in the constructor so that the content address and the transport are in place
        // before a test body starts a download.
        PointContentAtLoopback();
        InstallWWWTransport();
    }
    // The route the download of a table of that name asks for.
    static std::string RouteOf(const char* name)
    {
        // For "Servers0" this takes the URL of tables/Servers0.json and keeps its route part.
        // Going through ResPath keeps the served route in step with the URL rules.
        return RoutePathOf(ResPath::DataUrl(System::String::NewUtf8((std::string("tables/") + name + ".json").c_str())));
    }
    // Runs the download to its end; the manager's report of a failed step is in the log.
    void RunDownload(TableLoadRoutine* routine)
    {
        CoroutineMgr::StartRoutine(routine);
        Frame();
        // Taken while the routine is still waiting on the request it yielded. If it yielded
        // anything else the cast gives null, which also replaces the pointer left by an earlier
        // case.
        download = dynamic_cast<NuvraEngine::WWW*>(routine->get_Current());
        for (int frame = 0; frame < 400 && routine->GetState() != -1; ++frame)
        {
            // Connections are pumped before the frame so that the routine's next step can see what
            // has arrived.
            PumpWWWConnections();
            Frame();
            // The answer comes over a real loopback socket, so time has to pass between frames.
            // With 400 passes of at least 2 ms, the wait lasts 0.8 seconds or more before the test
            // gives up.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(routine->GetState(), -1);
    }
    // Whether the download was disposed (every member of a disposed one raises).
    bool Disposed() const
    {
        try
        {
            // Called only to see whether it raises; the value is ignored. The download pointer
            // must not be null here.
            download->get_isDone();
        }
        catch (System::Exception*)
        {
            return true;
        }
        return false;
    }

    NuvraEngine::WWW* download = nullptr;
};

TEST_F(TableDownloadTest, DownloadKindFailuresAndTheLongerName)
{
    const std::string good = R"([{"id":3,"state":1,"name":"Alpha","host":"a"},{"id":9,"state":0,"name":"Beta","host":"b"}])";
    struct Case
    {
        const char* what;
        int status;
        std::string body;
        bool throwingStore;
        int32_t storedRows; // -2: not called
        bool counted;
        bool logged;
    };
    // A 404 ends quietly: no store call, no count and no error logged. Malformed JSON is logged,
    // and a throwing store still leaves the table counted, as with the JSON asset kind.
    const Case cases[] = {
        {"good download", 200, good, false, 2, true, false},
        {"download error", 404, "missing", false, -2, false, false},
        {"malformed JSON", 200, "[{\"id\":", false, -2, false, true},
        {"store throws", 200, good, true, 2, true, true},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        StoreLog().clear();
        // Each case gets its own name, Servers0 to Servers3, so its route and its request count
        // are separate from those of the other cases.
        const std::string name = "Servers" + std::to_string(index++);
        LoopbackHttpServer::Route route = Body(c.body);
        route.status = c.status;
        ContentServer().Add(RouteOf(name.c_str()), route);
        DataMgr* owner = Runtime::New<DataMgr>();
        JsonTableDownload<ServerRow>* load = owner->DownloadJsonTable<ServerRow>(
            System::String::NewUtf8(name.c_str()),
            TableStore<ServerRow>(const_cast<char*>("servers"), c.throwingStore ? &ThrowingStore<ServerRow> : &RecordStore<ServerRow>));
        LogCapture log;
        RunDownload(load);
        // The routine reports the longer name: a load asked for as "Servers0" is called
        // "tables/Servers0".
        EXPECT_EQ(System::String::ToUtf8(load->GetAssetName()), "tables/" + name) << c.what;
        if (c.storedRows == -2)
            EXPECT_TRUE(StoreLog().empty()) << c.what;
        else
        {
            ASSERT_EQ(StoreLog().size(), 1u) << c.what;
            EXPECT_EQ(StoreLog()[0].rows, c.storedRows) << c.what;
        }
        EXPECT_EQ(owner->GetLoadedTableCount(), c.counted ? 1.0f : 0.0f) << c.what;
        bool anyError = false;
        // Looks for an error or scripting exception in any message, whether or not it names the
        // table, so the quiet cases must log no error at all.
        for (const CapturedMessage& message : log.Messages())
            anyError = anyError || (message.mode & (kLogError | kLogScriptingException)) != 0;
        EXPECT_EQ(anyError, c.logged) << c.what;
        // Exactly one request in every case, so a failed download is not retried.
        EXPECT_EQ(RequestCountOf(RouteOf(name.c_str())), 1) << c.what;
        // Guards the next line, which calls through this pointer.
        ASSERT_NE(download, nullptr) << c.what;
        // The request must be disposed on every way out, including the download error, the
        // malformed body and the throwing store.
        EXPECT_TRUE(Disposed()) << c.what;
    }
}
