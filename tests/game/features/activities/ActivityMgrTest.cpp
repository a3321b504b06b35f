// The activity manager: requests for one activity coalesced into one 15/2 and answered in
// order, the waiters of other activities and of unavailable ones, the opening test at the exact
// start and end and the server times outside 1970-2100, 15/1 and 15/2 bodies from the frame
// writer (short and over-counted ones), the use sent once per press, the claim payloads, the
// result tips, 15/10, the ranking, the two values pushed into the player's data (10/25, 10/26)
// from the loopback server, and a round trip against the scripted world.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/trackers/TrackerMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A date here is a count of days, so kNow - 1 and kNow + 1 are one day either side of the server
// clock.
constexpr double kNow = LoopbackGameWorld::kServerTime;

// The columns of a definition row that matter here. StoreDefs writes them over a row that Init(0)
// has reset, and all other columns keep what Init gave them.
struct DefSpec
{
    uint8_t key;
    uint16_t id;
    uint8_t serverTimed;
    uint8_t minLevel;
};

// Prize track 15 (key 1), level rewards 11 (key 2, not server-timed), fund 10 (key 3), ended
// event 20 (key 4), locked 30 (key 5: level 90), timed 40 (key 6) that the scripted world lacks.
void StoreDefs()
{
    // Columns in order: key, id, serverTimed, minLevel. The tests address an activity by its id,
    // not its key: the prize track is asked for as 15 and goes out as 0f 00.
    const DefSpec specs[] = {{1, 15, 1, 0}, {2, 11, 0, 0}, {3, 10, 1, 0}, {4, 20, 1, 0}, {5, 30, 0, 90}, {6, 40, 1, 0}};
    auto* rows = System::ArrayOf<ActivityDef>::New(6);
    // The bound has to match both the specs and the size given to New above; a new row means
    // changing all three.
    for (int32_t i = 0; i < 6; ++i)
    {
        rows->At(i).Init(0);
        rows->At(i).key = specs[i].key;
        rows->At(i).id = specs[i].id;
        rows->At(i).serverTimed = specs[i].serverTimed;
        rows->At(i).minLevel = specs[i].minLevel;
    }
    ActivityTables::get_Instance()->StoreActivityDefs(rows);
}

// Request callbacks are plain functions without access to the fixture, so they record into
// function-local statics. These outlive a test, which is why the fixture's constructor empties
// them.
std::vector<std::string>& Answers()
{
    static std::vector<std::string> answers;
    return answers;
}

std::vector<std::string>& Tips()
{
    static std::vector<std::string> tips;
    return tips;
}

// Drops the tip's first argument and keeps the text alone, so expectations compare only what would
// be read on screen.
void RecordTip(int32_t, System::String* text)
{
    Tips().push_back(System::String::ToUtf8(text));
}

// Records "<tag> <found> <id>" (id -1 without an entry).
void RecordAnswer(System::Object* target, bool found, ActivityEntry* entry)
{
    // The target is the tag given with the request. The cast is unchecked, so RecordAnswer may
    // only be paired with a System::String target.
    Answers().push_back(System::String::ToUtf8(static_cast<System::String*>(target)) + (found ? " found " : " missing ") +
                        std::to_string(entry != nullptr ? entry->GetId() : -1));
}

System::String* Tag(const char* text)
{
    return System::String::NewUtf8(text);
}

// The body starts with a one-byte record count, followed by the records at ActivityData::kWireSize
// bytes each.
std::vector<uint8_t> Records(const std::vector<LoopbackGameWorld::WorldActivity>& activities)
{
    return LoopbackGameWorld::ActivityListBody(activities);
}

// Calls the handler directly instead of going through the connection, so its effects are complete
// on return and no pumping is needed. The group is fixed at 15; packets of group 10 are built by
// hand in their tests.
void Deliver(void (*handler)(Packet&), uint8_t subtype, const std::vector<uint8_t>& body)
{
    Packet packet = HandlerPacket(15, subtype, body);
    handler(packet);
}

class ActivityMgrTest : public ApiTest
{
protected:
    ActivityMgrTest()
    {
        // The singletons go first, because StoreDefs and SetServerTime below fill the new
        // instances; destroying them later would lose the rows and the clock.
        DataMgr::DestroyInstance();
        ActivityMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        RequestWaitMgr::get_Instance()->ClearAll();
        Answers().clear();
        Tips().clear();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordTip);
        StoreDefs();
        DataMgr::get_Instance()->SetServerTime(kNow);
        // The server must listen before the client connects. EXPECT is used because gtest's ASSERT
        // macros return from the function and cannot be used in a constructor.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~ActivityMgrTest() override
    {
        // The client end closes before the server it is connected to stops.
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        TextUtil::SetTipHandler(nullptr);
        // TextUtil holds a pointer to the fixture's own texts member, so it has to let go of it
        // before that member is destroyed.
        TextUtil::SetTextSource(nullptr);
        // The listeners are static and are not tied to the manager instance, so they are reset
        // separately from DestroyInstance.
        ActivityMgr::SetResultListener(nullptr);
        ActivityMgr::SetResetListener(nullptr);
        ActivityMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    static ActivityMgr* Activities() { return ActivityMgr::get_Instance(); }

    // The frames the server got until a second passed without one, as "group/subtype: bytes".
    std::vector<std::string> Sent()
    {
        std::vector<std::string> frames;
        // Reading removes the frames, so a second call returns only what was sent since. The final
        // wait makes this the way to show that nothing further was sent.
        for (std::string frame = NetTest::NextSentFrame(server); frame != "none"; frame = NetTest::NextSentFrame(server))
            frames.push_back(frame);
        return frames;
    }

    LoopbackGameServer server;
    // Text n reads as "#n", with arguments appended directly: text 20376 with the argument 90
    // becomes "#2037690". A text given through Set is used as a format instead.
    EchoTextSource texts{"#"};
};
} // namespace

TEST_F(ActivityMgrTest, TwoRequestsForOneTimedActivitySendOne15_2AndBothAreAnsweredInOrder)
{
    Activities()->RequestEntryById(15, &RecordAnswer, Tag("first"));
    Activities()->RequestEntryById(15, &RecordAnswer, Tag("second"));
    // The id travels as 16 bits, low byte first: 15 is 0f 00.
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/2: 0f 00");
    EXPECT_FALSE(server.ReadFrame(100).has_value());
    ASSERT_EQ(Activities()->GetWaiterCount(), 2);
    // The request already created an entry for 15, but it stays unloaded until a record arrives.
    // Finding an entry is therefore no proof that its data is there.
    EXPECT_FALSE(Activities()->FindEntry(15)->IsLoaded());

    Deliver(&ActivityHandlers::OnEntryList, 1, Records({{15, 1, 3, kNow - 1, kNow + 1}}));
    // Both waiters are answered by the one record, and answering removes them from the queue.
    EXPECT_EQ(Answers(), (std::vector<std::string>{"first found 15", "second found 15"}));
    EXPECT_EQ(Activities()->GetWaiterCount(), 0);
    ActivityEntry* entry = Activities()->FindEntry(15);
    EXPECT_TRUE(entry->IsLoaded());
    // The state is the third value of the record delivered above.
    EXPECT_EQ(entry->GetState(), 3);
    EXPECT_TRUE(entry->IsOpen());
    // A later request finds no request in flight: the record is fetched again.
    Activities()->RequestEntryById(15);
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/2: 0f 00");
}

TEST_F(ActivityMgrTest, WaitersStayForOtherActivitiesAndHearOfUnavailableOnes)
{
    // Not server-timed: answered at once, nothing sent.
    Activities()->RequestEntryById(11, &RecordAnswer, Tag("rewards"));
    // The answer is there without any frame being delivered, so the callback ran inside
    // RequestEntryById itself.
    EXPECT_EQ(Answers(), (std::vector<std::string>{"rewards found 11"}));
    // A request without a callback still queues a waiter, so the next request sends nothing.
    Activities()->RequestEntryById(10);
    Activities()->RequestEntryById(10, &RecordAnswer, Tag("fund"));
    Activities()->RequestEntryById(20, &RecordAnswer, Tag("event"));
    // Two frames for three requests: 0a is activity 10, asked for once although requested twice,
    // and 14 is activity 20.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"15/2: 0a 00", "15/2: 14 00"}));
    // Another activity's record: the fund's waiter with a callback stays (its entry is not
    // loaded), the callback-less one goes.
    Deliver(&ActivityHandlers::OnEntryList, 1, Records({{15, 1, 0, kNow - 1, kNow + 1}}));
    EXPECT_EQ(Answers().size(), 1u);
    // Three waiters were queued, two for 10 and one for 20. Only the one without a callback has
    // left.
    EXPECT_EQ(Activities()->GetWaiterCount(), 2);
    // 15/2 result 2 answers only that id's waiters; other results read nothing more.
    Deliver(&ActivityHandlers::OnEntryResult, 2, {1, 10, 0});
    // Result 2 with the id missing must not be taken for any activity, so the event's waiter
    // stays.
    Deliver(&ActivityHandlers::OnEntryResult, 2, {2});
    EXPECT_EQ(Activities()->GetWaiterCount(), 2);
    Deliver(&ActivityHandlers::OnEntryResult, 2, {2, 20, 0});
    EXPECT_EQ(Answers().back(), "event missing -1");
    EXPECT_EQ(Activities()->GetWaiterCount(), 1);
    // An unavailable answer leaves the placeholder entry in the cache, still unloaded.
    EXPECT_FALSE(Activities()->FindEntry(20)->IsLoaded());
}

TEST_F(ActivityMgrTest, ARecordCountBeyondTheBodyStopsAtItsEnd)
{
    std::vector<uint8_t> body = Records({{15, 1, 0, kNow - 1, kNow + 1}, {10, 3, 0, kNow - 1, kNow + 1}});
    // The first byte is the record count; it now claims 200 records where the body holds fewer
    // than two.
    body[0] = 200;
    // Half of the second record: read as no record at all.
    body.resize(1 + ActivityData::kWireSize + ActivityData::kWireSize / 2);
    Deliver(&ActivityHandlers::OnEntryList, 1, body);
    EXPECT_EQ(Activities()->GetEntryCount(), 1);
    EXPECT_NE(Activities()->FindEntry(15), nullptr);
    // A body without even the count byte leaves the cached entries as they were; it does not empty
    // the list.
    Deliver(&ActivityHandlers::OnEntryList, 1, {});
    EXPECT_EQ(Activities()->GetEntryCount(), 1);
}

TEST_F(ActivityMgrTest, AnActivityIsOpenStrictlyBetweenItsTimesAndClosedByTimesOutsideTheServersYears)
{
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    // Builds a record around the two times. Init(0) comes first so that it cannot overwrite the
    // fields set after it.
    auto record = [](System::DateTime start, System::DateTime end) {
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        data.startTime = start;
        data.endTime = end;
        return data;
    };
    ActivityEntry* entry = ActivityEntry::New(15, record(now, now.AddDays(1)));
    EXPECT_FALSE(entry->IsOpen()); // exactly at the start
    entry->SetData(record(now.AddDays(-1), now));
    EXPECT_FALSE(entry->IsOpen()); // exactly at the end
    EXPECT_EQ(entry->GetTimeLeft().GetTicks(), 0);
    entry->SetData(record(now.AddDays(-1), now.AddDays(1)));
    EXPECT_TRUE(entry->IsOpen());
    // The server clock stands still between frames: exactly the day that is left.
    EXPECT_EQ(entry->GetTimeLeft().GetTicks(), System::TimeSpan::kTicksPerDay);

    // Each case spoils one of the two times and keeps the other valid. 25568.5 is half a day
    // before 1970-01-01, and 73417.5 is 366.5 days after 2100-01-01.
    struct Case
    {
        const char* what;
        double start;
        double end;
    };
    // 25569 is 1970-01-01, 73051 is 2100-01-01.
    const Case cases[] = {
        {"start before 1970", 25568.5, kNow + 1},
        {"end after 2100", kNow - 1, 73417.5},
        {"start no date", -1.0e12, kNow + 1},
        {"end not a number", kNow - 1, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Case& c : cases)
    {
        // Emptied so that the entry found below can only come from this case's record.
        Activities()->Clear();
        Deliver(&ActivityHandlers::OnEntryList, 1, Records({{15, 1, 0, c.start, c.end}}));
        ActivityEntry* read = Activities()->FindEntry(15);
        ASSERT_NE(read, nullptr) << c.what;
        // A record with an unusable time is still cached; the entry is marked closed instead of
        // being dropped.
        EXPECT_TRUE(read->IsClosed()) << c.what;
        EXPECT_FALSE(read->IsOpen()) << c.what;
        EXPECT_EQ(read->GetTimeLeft().GetTicks(), 0) << c.what;
    }
    // A sound record opens it again.
    Deliver(&ActivityHandlers::OnEntryList, 1, Records({{15, 1, 0, kNow - 1, kNow + 1}}));
    // Nothing was cleared after the last case, so the same activity went from closed to open: the
    // closed mark does not outlast a good record.
    EXPECT_TRUE(Activities()->FindEntry(15)->IsOpen());
}

TEST_F(ActivityMgrTest, AUseIsSentOncePerPressAndOnlyForAnAvailableActivity)
{
    Activities()->RequestEntryById(11);
    Activities()->RequestEntryById(30);
    Deliver(&ActivityHandlers::OnEntryList, 1, Records({{10, 3, 0, kNow - 1, kNow + 1}}));
    // UseEntry needs a cached entry. Activities 11 and 30 got theirs straight from the tables, 10
    // from the delivered record.
    EXPECT_TRUE(Activities()->UseEntry(10));
    EXPECT_FALSE(Activities()->UseEntry(10));
    // The pending use holds back every activity, not only the one pressed: 11 is refused until the
    // result for 10 arrives.
    EXPECT_FALSE(Activities()->UseEntry(11));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"15/3: 0a 00"}));
    Deliver(&ActivityHandlers::OnUseResult, 3, {1, 10, 0});
    EXPECT_TRUE(Activities()->UseEntry(11));
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/3: 0b 00");
    // Ends the pending use, so the refusals below come from the level lock and the missing entry.
    Deliver(&ActivityHandlers::OnUseResult, 3, {1, 11, 0});

    // Locked by level: the lock tip with the level needed, nothing sent; not cached: result 2's
    // tip and the failure action.
    EXPECT_FALSE(Activities()->UseEntry(30));
    // Static so that the lambda can count without a capture, and set to zero separately so that a
    // repeated run starts afresh.
    static int failures = 0;
    failures = 0;
    EXPECT_FALSE(Activities()->UseEntry(77, [](System::Object*) { ++failures; }));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#2037690", "#210613"}));
    EXPECT_FALSE(server.ReadFrame(100).has_value());
}

TEST_F(ActivityMgrTest, ClaimsCarryTheValueAndTheByteRange)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(4);
    for (int32_t i = 0; i < 4; ++i)
        bytes->At(i) = static_cast<uint8_t>(i + 1);
    // The last two arguments are a start and an exclusive end, not a count. With the bytes 1 2 3
    // 4, the range 1 to 0 is empty and only the id is sent, while 1 to 3 sends 02 03.
    Activities()->SendMsg15_4(15, bytes, 1, 0);
    Activities()->SendMsg15_4(15, bytes, 1, 3);
    // The two values follow the id as one byte each. No result has arrived in between, so claims
    // are not held back the way UseEntry is.
    Activities()->SendClaim(11, 1, 2);
    // The end is cut to the array's length: 3 to 9 sends just 04. Activity 40 has no cached entry,
    // so the raw send does not require one.
    Activities()->SendMsg15_3(40, bytes, 3, 9);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"15/4: 0f 00", "15/4: 0f 00 02 03", "15/4: 0b 00 01 02",
                                                 "15/3: 28 00 04"}));
}

TEST_F(ActivityMgrTest, ResultCodesShowTheirTipsAndSuccessesReachTheListener)
{
    struct Case
    {
        uint8_t subtype;
        uint8_t code;
        const char* tip;
    };
    // The same code can lead to different texts: 5 is 210615 for a use but 210616 for a claim.
    // Codes 0 and 18 share text 980024 with the code appended, giving "#9800240" and "#98002418".
    const Case cases[] = {
        {3, 0, "#9800240"}, {4, 0, "#9800240"}, {3, 5, "#210615"}, {4, 5, "#210616"},
        {3, 10, "#210617"}, {4, 10, "#220036"}, {4, 17, "#210622"}, {3, 18, "#98002418"},
    };
    for (const Case& c : cases)
    {
        Tips().clear();
        Deliver(c.subtype == 3 ? &ActivityHandlers::OnUseResult : &ActivityHandlers::OnClaimResult, c.subtype,
                {c.code, 15, 0});
        // Comparing the whole list also proves that one result shows exactly one tip.
        EXPECT_EQ(Tips(), (std::vector<std::string>{c.tip})) << int(c.subtype) << " code " << int(c.code);
    }
    static std::vector<std::string> heard;
    heard.clear();
    ActivityMgr::SetResultListener([](bool claim, uint16_t value, uint8_t extra, bool flag) {
        heard.push_back(std::string(claim ? "claim " : "use ") + std::to_string(value) + " " + std::to_string(extra) +
                        (flag ? " f" : ""));
    });
    Tips().clear();
    Deliver(&ActivityHandlers::OnUseResult, 3, {1, 10, 0});
    Deliver(&ActivityHandlers::OnClaimResult, 4, {1, 19, 0, 7});
    Deliver(&ActivityHandlers::OnClaimResult, 4, {1, 20, 0, 4, 1});
    Deliver(&ActivityHandlers::OnClaimResult, 4, {1, 15});
    // A claim's body is code, 16-bit id, extra byte, flag byte. A missing flag reads as false
    // ("claim 19 7"), while the last body ends inside the id and is not reported at all.
    EXPECT_EQ(heard, (std::vector<std::string>{"use 10 0", "claim 19 7", "claim 20 4 f"}));
    EXPECT_TRUE(Tips().empty());
}

TEST_F(ActivityMgrTest, Only15_10ValuesFrom47To51ResetTheTerritoryMap)
{
    static std::vector<uint16_t> resets;
    resets.clear();
    ActivityMgr::SetResetListener([](uint16_t value) { resets.push_back(value); });
    // 46 and 52 lie just outside the range, 47 and 51 are its ends.
    for (uint16_t value : {46, 47, 51, 52, 0})
        Deliver(&ActivityHandlers::OnHudEntry, 10, {static_cast<uint8_t>(value), 0});
    // 48 is within the range, but the value needs two bytes; half of it resets nothing.
    Deliver(&ActivityHandlers::OnHudEntry, 10, {48});
    EXPECT_EQ(resets, (std::vector<uint16_t>{47, 51}));
}

TEST_F(ActivityMgrTest, RanksSortByValueThenIdAndOnlyValuedPlacesHaveText)
{
    FrameWriter rows;
    // The count promises four rows, while the last one carries only its id.
    rows.PutByte(4);
    rows.PutUInt16(3).PutUInt32(7).PutText(u"Cato");
    rows.PutUInt16(1).PutUInt32(7).PutText(u"Ayla");
    rows.PutUInt16(2).PutUInt32(9).PutText(u"Brin");
    rows.PutUInt16(4); // a row cut short: not read
    Packet packet = HandlerPacket(10, 28, rows.Body());
    ActivityHandlers::OnRankList(packet);
    ASSERT_EQ(Activities()->GetRankCount(), 3);
    // The highest value comes first: id 2 with 9. Ids 1 and 3 tie at 7, so the lower id goes
    // ahead.
    EXPECT_EQ(Activities()->GetRank(0)->id, 2);
    EXPECT_EQ(Activities()->GetRank(1)->id, 1);
    EXPECT_EQ(Activities()->GetRank(2)->id, 3);
    EXPECT_EQ(System::String::ToUtf8(Activities()->GetRankText(1)), "#210551");
    // The rank text in the composite form shows the place, the name and the value.
    texts.Set(ActivityMgr::kRankText, "{0}. {1} ({2})");
    // GetRankText counts places from 1, GetRank counts from 0: place 1 is GetRank(0).
    EXPECT_EQ(System::String::ToUtf8(Activities()->GetRankText(1)), "1. Brin (9)");
    EXPECT_EQ(System::String::ToUtf8(Activities()->GetRankText(3)), "3. Cato (7)");
    EXPECT_EQ(System::String::ToUtf8(Activities()->GetRankText(4)), "");
    // A single-row update changes the stored value and sorts again: id 2 falls from 9 to 0 and
    // moves from first to last, where its place has no text.
    Packet value = HandlerPacket(10, 29, FrameWriter().PutUInt16(2).PutUInt32(0).Body());
    ActivityHandlers::OnRankValue(value);
    EXPECT_EQ(Activities()->GetRank(2)->id, 2);
    EXPECT_EQ(System::String::ToUtf8(Activities()->GetRankText(3)), "");
}

TEST_F(ActivityMgrTest, TheScriptedWorldAnswersRequestsUsesAndClaims)
{
    // From here the world answers the client's frames, so replies arrive over the connection and
    // are handled while PumpUntil runs.
    LoopbackGameWorld world(server, GameWorldConfig{});
    Activities()->RequestEntryById(15, &RecordAnswer, Tag("track"));
    Activities()->RequestEntryById(40, &RecordAnswer, Tag("none"));
    ASSERT_TRUE(NetTest::PumpUntil([] { return Answers().size() == 2; }, 2000));
    EXPECT_EQ(Answers(), (std::vector<std::string>{"track found 15", "none missing -1"}));
    EXPECT_TRUE(Activities()->FindEntry(15)->IsOpen());

    Activities()->RequestAll();
    ASSERT_TRUE(NetTest::PumpUntil([] { return ActivityMgr::get_Instance()->FindEntry(20) != nullptr; }, 2000));
    EXPECT_FALSE(Activities()->FindEntry(20)->IsOpen()); // the world's ended event
    EXPECT_TRUE(Activities()->FindEntry(10)->IsOpen());

    EXPECT_TRUE(Activities()->UseEntry(10));
    // Refused because the world's reply has not been pumped yet; the log count at the end confirms
    // that one use reached the world.
    EXPECT_FALSE(Activities()->UseEntry(10));
    ASSERT_TRUE(NetTest::PumpUntil([] { return !ActivityMgr::get_Instance()->IsUsePending(); }, 2000));
    // SendClaim does not check that the activity is open. The claim on the ended event goes out,
    // and the world refuses it with result 3, which shows as the tip below.
    Activities()->SendClaim(20, 1, 0);
    ASSERT_TRUE(NetTest::PumpUntil([] { return !Tips().empty(); }, 2000));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#38258"}));
    const std::vector<std::string> log = world.GetLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "15/3 use 10 (0 bytes): result 1"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "15/4 claim 20 (2 bytes): result 3"), log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "15/3 use 10 (0 bytes): result 1"), 1);
}

namespace
{
// Window 51 as the tracker manager holds it: counts its redraws.
class CountingTrackerWindow final : public TrackerWindow
{
public:
    int32_t GetShownSlot() override { return 1; }
    void ShowSlot(int32_t) override {}
    void Redraw() override { ++redraws; }
    int32_t redraws = 0;
};

// Read by the captureless party leader source, which could not reach a local variable of the test.
uint32_t s_PartyLeader = 0;
} // namespace

TEST_F(ActivityMgrTest, PushedValuesReachThePlayerAndTheGainShowsForTheGainerInGainScenes)
{
    texts.Set(ActivityHandlers::kGainText, "gained {0}");
    CountingTrackerWindow window;
    TrackerMgr::SetWindow(&window);
    ActivityMgr::SetPartyLeaderSource([] { return s_PartyLeader; });
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetPlayerId(7001);
    SceneMgr* scene = SceneMgr::get_Instance();
    // The body is a 32-bit value, one byte and the 32-bit id of the actor.
    const auto pushValue = [this](uint32_t value, uint8_t byte, uint32_t actor) {
        EXPECT_TRUE(server.SendFrame(10, 25, FrameWriter().PutUInt32(value).PutByte(byte).PutUInt32(actor).Body()));
    };
    // The cases build on each other: the tip shows the difference from the value stored before,
    // including values that showed no tip. 120 after 150 gives -30, and 300 after the hidden 260
    // gives 40. Reordering them changes the expected texts.
    struct Case
    {
        const char* name;
        int32_t sceneKind;
        uint32_t leader; // 0: not in a party
        uint32_t actor;
        uint32_t value;
        std::vector<std::string> tips;
    };
    const Case cases[] = {
        {"own gain in kind 2", 2, 0, 7001, 150, {"gained 150"}},
        {"a loss in kind 7", 7, 0, 7001, 120, {"gained -30"}},
        {"another actor", 2, 0, 7002, 200, {}},
        {"another scene kind", 1, 0, 7001, 260, {}},
        {"the party's first", 7, 7100, 7100, 300, {"gained 40"}},
        {"the player in a party", 2, 7100, 7001, 310, {}},
        {"past 31 bits", 2, 0, 7001, 0x80000136u, {"gained -2147483648"}},
    };
    int32_t redraws = 0;
    for (const Case& c : cases)
    {
        scene->SetSceneKind(c.sceneKind);
        s_PartyLeader = c.leader;
        Tips().clear();
        pushValue(c.value, 4, c.actor);
        // Each value differs from the one before; an equal one would end this wait before the
        // frame was handled.
        ASSERT_TRUE(NetTest::PumpUntil([&] { return player->GetGainValue() == static_cast<int32_t>(c.value); }, 2000)) << c.name;
        EXPECT_EQ(player->GetGainByte(), 4) << c.name;
        // With no party the player's own gain shows; in a party the leader's does and the player's
        // own does not. Either way the scene kind must be 2 or 7.
        EXPECT_EQ(Tips(), c.tips) << c.name;
        EXPECT_EQ(window.redraws, ++redraws) << c.name;
    }

    // 10/26 stores its value and redraws; bodies short of their fields change nothing, and
    // without window 51 nothing is redrawn. Each case ends with a 10/26 marker.
    EXPECT_TRUE(server.SendFrame(10, 26, FrameWriter().PutUInt16(900).Body()));
    ASSERT_TRUE(NetTest::PumpUntil([&] { return player->GetPushedShortValue() == 900; }, 2000));
    EXPECT_EQ(window.redraws, ++redraws);
    Tips().clear();
    // Eight bytes where nine are needed: the actor's id is one byte short, so neither the value 5
    // nor the byte 1 may be stored.
    EXPECT_TRUE(server.SendFrame(10, 25, FrameWriter().PutUInt32(5).PutByte(1).PutUInt16(0).PutByte(0).Body()));
    EXPECT_TRUE(server.SendFrame(10, 26, {7}));
    // The frames sent above are handled only in the pump below, so they too find no window. The
    // window is a local, so the manager must let go of it before the test ends.
    TrackerMgr::SetWindow(nullptr);
    EXPECT_TRUE(server.SendFrame(10, 26, FrameWriter().PutUInt16(901).Body()));
    ASSERT_TRUE(NetTest::PumpUntil([&] { return player->GetPushedShortValue() == 901; }, 2000));
    // Still the last case's value: the short body did not overwrite it in part.
    EXPECT_EQ(player->GetGainValue(), static_cast<int32_t>(0x80000136u));
    EXPECT_EQ(player->GetGainByte(), 4);
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(window.redraws, redraws);

    // The fixture's destructor does not reset the leader source or the scene manager, so this test
    // does it itself.
    ActivityMgr::SetPartyLeaderSource(nullptr);
    SceneMgr::DestroyInstance();
}
