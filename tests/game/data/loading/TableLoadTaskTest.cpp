// The table load routines over a small registered record type: text assets from the built-in
// resources (the asset loads of the content update, bundles off) and JSON tables from the
// loopback content server; what reaches the handler and what the data manager counts.
#include "game/data/DataMgr.h"
#include "game/data/DataMgrGeneric.h"
#include "game/data/GameDataClasses.h"
#include "game/data/loading/JsonTableLoadTask.h"
#include "game/data/loading/TableBytesParser.h"
#include "game/data/loading/TableDownloadTask.h"
#include "game/data/loading/TableLoadTask.h"
#include "game/data/loading/TableLoadedHandler.h"

#include "Classes/Nuvra/WWWConnection/WWWConnection.h"
#include "Classes/Nuvra/WWWConnection/iPhoneWWW.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/scripting/TextAsset.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/RoutineTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The registered element type for both table formats. The JSON loads match the keys "id" and
// "value" to the field names registered below; the binary loads go through ParseProbeRows and
// never use those names.
struct ProbeRow
{
    uint16_t id;
    int32_t value;

    static void RegisterClass(Runtime::ClassBuilder<ProbeRow>& builder)
    {
        builder.Field("id", &ProbeRow::id, Runtime::kFieldPublic);
        builder.Field("value", &ProbeRow::value, Runtime::kFieldPublic);
    }
};

// Rows of six bytes (id LE16, value LE32); another length raises.
System::ArrayOf<ProbeRow>* ParseProbeRows(System::ArrayOf<uint8_t>* bytes)
{
    // An empty array passes this check and gives a table of no rows. The case of compressed bytes
    // read as plain counts on the check raising, so the deflated form of its two rows must not
    // have a length that divides by six.
    if (bytes->GetLength() % 6 != 0)
        Runtime::ThrowInvalidOperation("bad probe table");
    auto* rows = System::ArrayOf<ProbeRow>::New(bytes->GetLength() / 6);
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        // The bytes are put together by shifts, so the host's byte order does not matter. FD FF FF
        // FF gives -3. The top byte is widened to unsigned before its shift, which keeps it from
        // being shifted into the sign bit of an int.
        const uint8_t* at = bytes->Data() + i * 6;
        (*rows)[i].id = static_cast<uint16_t>(at[0] | (at[1] << 8));
        (*rows)[i].value = static_cast<int32_t>(at[2] | (at[3] << 8) | (at[4] << 16) | (uint32_t(at[5]) << 24));
    }
    return rows;
}

// The inverse of ParseProbeRows: {2, -3} becomes 02 00 FD FF FF FF.
std::string ProbeBytes(const std::vector<std::pair<uint16_t, int32_t>>& rows)
{
    std::string bytes;
    for (const auto& [id, value] : rows)
    {
        const uint32_t v = static_cast<uint32_t>(value);
        const char row[6] = {char(id & 0xFF), char(id >> 8),         char(v & 0xFF),
                             char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
        // The length is given because rows hold zero bytes, at which an append of a C string would
        // stop.
        bytes.append(row, 6);
    }
    return bytes;
}

// Packs with the game's own codec and copies the result into a std::string, so the expected tables
// can keep it without holding a managed array.
std::string Deflated(const std::string& bytes)
{
    System::ArrayOf<uint8_t>* packed = PacketCodec::Compress(ManagedBytes(bytes), 0, static_cast<int32_t>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(packed->Data()), static_cast<size_t>(packed->GetLength()));
}

// Every handler call: the rows it got ("id:value" each), or "null".
class RowsRecorder : public System::Object
{
public:
    // Keeps a null array ("null") apart from an array of no rows (""). The binary load of a
    // missing asset depends on this: its handler is expected to get an empty array, not null.
    void OnRows(System::ArrayOf<ProbeRow>* rows)
    {
        std::string text = rows == nullptr ? "null" : "";
        if (rows != nullptr)
            for (const ProbeRow& row : *rows)
                text += (text.empty() ? "" : " ") + std::to_string(row.id) + ":" + std::to_string(row.value);
        calls.push_back(text);
    }
    // Records only that it ran, so a test can tell which of two handlers was called.
    void OnOtherRows(System::ArrayOf<ProbeRow>* rows) { calls.push_back("other"); }

    static void RegisterClass(Runtime::ClassBuilder<RowsRecorder>& builder)
    {
        builder.Method<&RowsRecorder::OnRows>("OnRows");
        builder.Method<&RowsRecorder::OnOtherRows>("OnOtherRows");
    }

    TableLoadedHandler* Handler()
    {
        return static_cast<TableLoadedHandler*>(
            System::Delegate::Of<&RowsRecorder::OnRows>(Runtime::ClassOf<TableLoadedHandler>(), this));
    }
    TableLoadedHandler* OtherHandler()
    {
        return static_cast<TableLoadedHandler*>(
            System::Delegate::Of<&RowsRecorder::OnOtherRows>(Runtime::ClassOf<TableLoadedHandler>(), this));
    }
    System::ArrayOf<TableLoadedHandler*>* Handlers()
    {
        auto* handlers = System::ArrayOf<TableLoadedHandler*>::New(1);
        (*handlers)[0] = Handler();
        return handlers;
    }

    // One entry per handler call, in call order. An empty list means that no handler ran, which
    // differs from a list holding one empty string.
    std::vector<std::string> calls;
};

// The parser is a free function, so the delegate has no target object.
TableBytesParser* ProbeParser()
{
    return static_cast<TableBytesParser*>(
        System::Delegate::Of<&ParseProbeRows>(Runtime::ClassOf<TableBytesParser>(), nullptr));
}

System::String* Text(const std::string& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

class TableLoadTaskTest : public SceneTest
{
protected:
    TableLoadTaskTest()
    {
        // A static initializer runs once per process, so the classes are registered by the first
        // test only and not again by each new fixture.
        static const bool registered = [] {
            // The data classes install their text source; the other tests keep theirs.
            TextSource* kept = TextUtil::GetTextSource();
            RegisterGameDataClasses();
            TextUtil::SetTextSource(kept);
            Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("TableLoadTests.dll");
            Runtime::RegisterValueType<ProbeRow>(image, "Tests", "ProbeRow");
            Runtime::RegisterClass<RowsRecorder, System::Object>(image, "Tests", "RowsRecorder");
            return true;
        }();
        (void)registered;
        RefreshClassTables();
        PointContentAtLoopback();
        InstallWWWTransport();
        ResUpdateMgr::ResetDialogHost();
        // The updater is shared by the tests. The update is run only while it is not yet done, and
        // is pumped to its end here so that the tests add their entries to an updater that has
        // finished.
        if (!ResUpdateMgr::GetUpdater()->IsDone())
        {
            CoroutineMgr::StartRoutine(ResUpdateMgr::EnsureUpdated());
            PumpUntil([] { return ResUpdateMgr::GetUpdater()->IsDone(); });
        }
        ResUpdateMgr::SetFailState(0);
        // With bundles off the loads look in the resource manager installed on the next line. The
        // setting is global, so the destructor turns it on again.
        ContentSettings::assetBundles = false;
        SetManagerInContext(ManagerContext::kResourceManager, &m_Resources);
        m_Data = Runtime::New<DataMgr>();
        m_Recorder = Runtime::New<RowsRecorder>();
        // The fixture holds both managed objects by raw pointer only; the handles keep them alive
        // across the frames a test pumps, until the destructor frees them.
        m_Handles = {Runtime::GCHandle::New(m_Data), Runtime::GCHandle::New(m_Recorder)};
    }
    ~TableLoadTaskTest() override
    {
        for (Nuvra::TextAsset* asset : m_Assets)
            DestroySingleObject(asset);
        // This has to happen in the destructor's body. m_Resources is a member and is destroyed
        // after the body, and the context would otherwise go on pointing at it.
        SetManagerInContext(ManagerContext::kResourceManager, nullptr);
        ContentSettings::assetBundles = true;
        for (uint32_t handle : m_Handles)
            Runtime::GCHandle::Free(handle);
    }

    // A text asset of these bytes, known to the content update under name.
    void AddAsset(const std::string& name, const std::string& bytes)
    {
        auto* asset = static_cast<Nuvra::TextAsset*>(
            Nuvra::Object::Produce(Nuvra::TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        asset->Reset();
        // The length is passed along since packed rows and deflated text can contain zero bytes.
        asset->SetScriptText(EngineString(bytes.data(), bytes.size()));
        // The path must be the one Know writes into the update entry, "res/" and the name, because
        // the load gets from the name to the asset through that entry.
        m_Resources.AddResource(("res/" + name).c_str(), asset->GetInstanceID());
        m_Assets.push_back(asset);
        Know(name);
    }
    // A name the content update knows but no resource carries.
    void Know(const std::string& name)
    {
        // Nothing here takes an entry out again and the updater outlives the test, so each asset
        // needs a name no other case uses; the tests number theirs.
        ResUpdateMgr::GetUpdater()->AddRemoteEntry(
            Text(name), Runtime::New<ResEntry>(Text("t"), Text("res/" + name), Text("tablegroup"), 1, 100));
    }

    // Tests the condition before each round of connection work and one frame, for at most 2000
    // rounds. A routine that never ends therefore gives false instead of hanging the test.
    bool PumpUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 2000; ++i)
        {
            if (done())
                return true;
            PumpWWWConnections();
            Frame();
        }
        // The last round has not been tested yet, so the condition is read once more.
        return done();
    }
    // Runs the routine to its end; the end reason (1 completed, 4 failed).
    int Run(System::Collections::IEnumerator* routine)
    {
        // The log is shared, and an entry left by an earlier routine would end the wait at once.
        RoutineLog().clear();
        CoroutineMgr::StartRoutine(routine, EndLogger("task"));
        EXPECT_TRUE(PumpUntil([] { return !RoutineLog().empty(); }));
        // The end reason is the last character of the log entry, which works as long as reasons
        // have one digit. 0 stands for a routine that did not end in time, and no case expects it.
        return RoutineLog().empty() ? 0 : RoutineLog()[0].back() - '0';
    }

    Nuvra::ResourceManager m_Resources{kMemBaseObject, kCreateObjectDefault};
    // Owned by the fixture: AddAsset appends and the destructor destroys them.
    std::vector<Nuvra::TextAsset*> m_Assets;
    DataMgr* m_Data = nullptr;
    RowsRecorder* m_Recorder = nullptr;
    std::vector<uint32_t> m_Handles;
};
} // namespace

// A binary table through DataMgr::LoadTable: what the first handler gets, whether the table is
// counted and how many bytes are added, for each kind of source.
TEST_F(TableLoadTaskTest, LoadTableHandsTheRowsToTheFirstHandlerAndCountsTheTable)
{
    // Two rows of six bytes, hence the 12 in the byte counts below.
    const std::string plain = ProbeBytes({{1, 10}, {2, -3}});
    struct Case
    {
        const char* label;
        std::string asset; // "-": no asset
        // What LoadTable is told, not what the asset holds; two cases make them disagree on
        // purpose.
        bool compressed;
        bool parser;
        int handlerCount; // the array's length; -1: no array
        int reason;
        std::vector<std::string> calls;
        float counted;
        int32_t bytes;
    };
    // The failing cases show the order of the steps. Bytes are added after inflating and before
    // parsing: deflated bytes read as plain count at their packed size although the parser then
    // raises. The table itself counts only once a handler got parsed rows, so an empty handler
    // array adds 12 bytes and no table. A missing asset hands an empty array to the first handler,
    // and with no first handler to call the routine fails with 4.
    const std::vector<Case> cases = {
        {"plain", plain, false, true, 1, 1, {"1:10 2:-3"}, 1, 12},
        {"compressed", Deflated(plain), true, true, 1, 1, {"1:10 2:-3"}, 1, 12},
        {"plain bytes read as compressed", plain, true, true, 1, 1, {}, 0, 0},
        {"compressed bytes read as plain", Deflated(plain), false, true, 1, 1, {}, 0,
         static_cast<int32_t>(Deflated(plain).size())},
        {"no parser", plain, false, false, 1, 1, {}, 0, 0},
        {"empty handler array", plain, false, true, 0, 1, {}, 0, 12},
        {"no handler array", plain, false, true, -1, 1, {}, 0, 12},
        {"missing asset", "-", false, true, 1, 1, {""}, 0, 0},
        {"missing asset, empty handler array", "-", false, true, 0, 4, {}, 0, 0},
        {"missing asset, no handler array", "-", false, true, -1, 4, {}, 0, 0},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string name = "probe" + std::to_string(index++);
        if (c.asset == "-")
            Know(name);
        else
            AddAsset(name, c.asset);
        m_Recorder->calls.clear();
        m_Data->SetLoadedTableCount(0);
        // The byte total is not reset between cases, so each case compares the difference.
        const int32_t bytesBefore = m_Data->GetLoadedTableBytes();
        System::ArrayOf<TableLoadedHandler*>* handlers = nullptr;
        if (c.handlerCount >= 0)
        {
            // An array of length 0 and no array at all are separate cases; a load must cope with
            // both before it reads the first element.
            handlers = System::ArrayOf<TableLoadedHandler*>::New(c.handlerCount);
            if (c.handlerCount > 0)
                (*handlers)[0] = m_Recorder->Handler();
        }
        EXPECT_EQ(Run(m_Data->LoadTable<ProbeRow>(Text(name), c.compressed, c.parser ? ProbeParser() : nullptr, handlers)),
                  c.reason);
        EXPECT_EQ(m_Recorder->calls, c.calls);
        EXPECT_EQ(m_Data->GetLoadedTableCount(), c.counted);
        EXPECT_EQ(m_Data->GetLoadedTableBytes() - bytesBefore, c.bytes);
    }
}

// The routine is made unstarted; the handler array is the caller's own, read when the load ends,
// and only its first handler is called. Two routines of the same arguments load twice.
TEST_F(TableLoadTaskTest, LoadTableReadsTheCallersHandlerArrayWhenItEnds)
{
    AddAsset("probe", ProbeBytes({{7, 70}}));
    // Element 0 stays null for now. The handler in element 1 must never run; a call to it would
    // add an entry to the list checked at the end.
    auto* handlers = System::ArrayOf<TableLoadedHandler*>::New(2);
    (*handlers)[1] = m_Recorder->Handler();
    TableLoadTask* first = m_Data->LoadTable<ProbeRow>(Text("probe"), false, ProbeParser(), handlers);
    TableLoadTask* second = m_Data->LoadTable<ProbeRow>(Text("probe"), false, ProbeParser(), handlers);
    EXPECT_NE(first, second);
    // Frames pass with neither task started, and the count must stay 0: making a task does not
    // queue it.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(m_Data->GetLoadedTableCount(), 0.0f);

    (*handlers)[0] = m_Recorder->OtherHandler();
    // Element 0 was filled after both tasks were made, and it changes again before the second run.
    // The recorded "other" and then "7:70" show that each task reads the shared array at its own
    // end.
    EXPECT_EQ(Run(first), 1);
    (*handlers)[0] = m_Recorder->Handler();
    EXPECT_EQ(Run(second), 1);
    EXPECT_EQ(m_Recorder->calls, (std::vector<std::string>{"other", "7:70"}));
    EXPECT_EQ(m_Data->GetLoadedTableCount(), 2.0f);
}

// A JSON table in a text asset is always inflated: rows to the handler and counted; bytes that
// do not inflate or text that is no table of the type are logged and not counted; a missing
// asset calls nothing.
TEST_F(TableLoadTaskTest, LoadJsonTableInflatesMapsAndCounts)
{
    const std::string json = R"([{"id":3,"value":30},{"id":4,"value":-40}])";
    struct Case
    {
        const char* label;
        std::string asset; // "-": no asset
        std::vector<std::string> calls;
        float counted;
    };
    // Every case ends with reason 1, including the failures, so only the calls and the count tell
    // them apart. An empty table still calls the handler and counts as 1, while an object where an
    // array is expected does neither.
    const std::vector<Case> cases = {
        {"compressed", Deflated(json), {"3:30 4:-40"}, 1},
        {"compressed with a byte-order mark", Deflated("\xEF\xBB\xBF" + json), {"3:30 4:-40"}, 1},
        {"empty table", Deflated("[]"), {""}, 1},
        {"not compressed", json, {}, 0},
        {"not a table", Deflated(R"({"id":3})"), {}, 0},
        {"missing asset", "-", {}, 0},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string name = "json" + std::to_string(index++);
        if (c.asset == "-")
            Know(name);
        else
            AddAsset(name, c.asset);
        m_Recorder->calls.clear();
        m_Data->SetLoadedTableCount(0);
        EXPECT_EQ(Run(m_Data->LoadJsonTable<ProbeRow>(Text(name), m_Recorder->Handler())), 1);
        EXPECT_EQ(m_Recorder->calls, c.calls);
        EXPECT_EQ(m_Data->GetLoadedTableCount(), c.counted);
    }
}

// A JSON table from the content server: its path is the prefix, the name and the suffix; the
// text may carry a byte-order mark (UTF-8 or UTF-16). A failed download calls nothing and is not
// counted; text that is no table of the type ends the routine with the error.
TEST_F(TableLoadTaskTest, DownloadJsonTableFetchesMapsAndCounts)
{
    const std::string json = R"([{"id":5,"value":50}])";
    // FF FE is the little-endian mark, so each ASCII character of the text follows as its own byte
    // and then a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (char ch : json)
        utf16 += std::string{ch, '\0'};
    struct Case
    {
        const char* label;
        int status;
        std::string body;
        int reason;
        std::vector<std::string> calls;
        float counted;
    };
    // A 404 ends normally with 1, but text that does not map ends with 4. That differs from the
    // text asset load, where the same kind of error is logged and the routine still completes.
    const std::vector<Case> cases = {
        {"UTF-8", 200, json, 1, {"5:50"}, 1},
        {"UTF-8 with a mark", 200, "\xEF\xBB\xBF" + json, 1, {"5:50"}, 1},
        {"UTF-16 with a mark", 200, utf16, 1, {"5:50"}, 1},
        {"not found", 404, "gone", 1, {}, 0},
        {"not a table", 200, "{\"id\":5}", 4, {}, 0},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string name = "remote" + std::to_string(index++);
        const std::string path = std::string(TableDownloadTask::kPathPrefix) + name + TableDownloadTask::kPathSuffix;
        LoopbackHttpServer::Route route = Body(c.body);
        route.status = c.status;
        route.reason = c.status == 404 ? "Not Found" : "OK";
        // The route comes from the same URL builder and the same prefix and suffix constants, so
        // the server answers at the path the task is expected to ask for.
        const std::string routePath = RoutePathOf(ResPath::DataUrl(Text(path)));
        ContentServer().Add(routePath, route);
        m_Recorder->calls.clear();
        m_Data->SetLoadedTableCount(0);
        EXPECT_EQ(Run(m_Data->DownloadJsonTable<ProbeRow>(Text(name), m_Recorder->Handler())), c.reason);
        // One request even for the 404: a failed download is not tried again. The numbered names
        // keep the requests of earlier cases out of this count.
        EXPECT_EQ(RequestCountOf(routePath), 1);
        EXPECT_EQ(m_Recorder->calls, c.calls);
        EXPECT_EQ(m_Data->GetLoadedTableCount(), c.counted);
    }
}
