// The player variable store: requests answered from what is known or sent for what is missing
// (read back at the loopback server), update replies and full tables from the frame writer, the
// callbacks' order and contents, refused bodies and the reset.
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
// One callback run: the recorder's name, ok, and the entries as "id=value" texts in key order.
struct Answer
{
    // The recorder that ran. Recorders share one answer list, so the name tells their runs apart.
    std::string name;
    bool ok;
    // Keeps a null entries pointer apart from an empty dictionary, since both would leave the map
    // below empty.
    bool hasEntries;
    // Being sorted by id, the map makes the comparison independent of the order in which ids were
    // requested or arrived.
    std::map<int32_t, std::string> entries;
    bool operator==(const Answer&) const = default;
};
// Filled in callback order across all recorders, so comparing the whole vector also checks who was
// answered first. The fixture's constructor empties it before a test.
std::vector<Answer> s_Answers;

// A callback target whose methods match the four callback types. It derives from System::Object so
// that a delegate can be bound to it, and its class is registered by the fixture before Recorder()
// creates one.
class VarRecorder final : public System::Object
{
public:
    std::string name;

    // A pair becomes "first/second", so 4 and 6 are recorded as "4/6".
    void OnPair(bool ok, PairVarEntries* entries) { Record(ok, entries, [](const PairVarEntry& e) { return std::to_string(e.first) + "/" + std::to_string(e.second); }); }
    void OnShort(bool ok, ShortVarEntries* entries) { Record(ok, entries, [](const ShortVarEntry& e) { return std::to_string(e.value); }); }
    void OnInt(bool ok, IntVarEntries* entries) { Record(ok, entries, [](const IntVarEntry& e) { return std::to_string(e.value); }); }
    // std::to_string prints a double with six decimals, which is why 2.5 is expected as
    // "2.500000".
    void OnDouble(bool ok, DoubleVarEntries* entries) { Record(ok, entries, [](const DoubleVarEntry& e) { return std::to_string(e.value); }); }

    // Shared by the four callbacks: the entry types differ only in how their value is printed, and
    // text supplies that part. Values are turned into strings while the callback runs, so later
    // checks do not touch the dictionary again.
    template <class Entries, class Text>
    void Record(bool ok, Entries* entries, Text text)
    {
        Answer answer{name, ok, entries != nullptr, {}};
        if (entries != nullptr)
        {
            auto* keys = entries->GetKeys();
            for (int32_t i = 0; i < keys->GetLength(); ++i)
            {
                const auto entry = entries->Get(keys->Data()[i]);
                // The dictionary key and the id inside the entry are stored separately. Only the
                // key reaches the answer, so a mismatch has to be caught here.
                EXPECT_EQ(entry.id, keys->Data()[i]) << "an entry carries its own id";
                answer.entries[keys->Data()[i]] = text(entry);
            }
        }
        s_Answers.push_back(answer);
    }

    PairVarCallback* Pair() { return Make<PairVarCallback, &VarRecorder::OnPair>(); }
    ShortVarCallback* Short() { return Make<ShortVarCallback, &VarRecorder::OnShort>(); }
    IntVarCallback* Int() { return Make<IntVarCallback, &VarRecorder::OnInt>(); }
    DoubleVarCallback* Double() { return Make<DoubleVarCallback, &VarRecorder::OnDouble>(); }

private:
    // F is a member function pointer passed as a template argument, which picks the method at
    // compile time. The delegate is created with D's own runtime class, and that is what makes the
    // downcast to D valid.
    template <class D, auto F>
    D* Make()
    {
        return static_cast<D*>(System::Delegate::Of<F>(Runtime::ClassOf<D>(), this));
    }
};

// Keeps the given order and any duplicates, both of which matter for the bytes sent. Ids({}) gives
// an array of length 0, a different input from a null array.
System::ArrayOf<uint8_t>* Ids(std::initializer_list<uint8_t> ids)
{
    auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(ids.size()));
    int32_t i = 0;
    for (uint8_t id : ids)
        array->Data()[i++] = id;
    return array;
}

// A callback without a target object: the function is static, so its delegate is made with nullptr
// as the target. It records nothing and only resets the store from inside the callback.
struct Resetter
{
    static void OnShort(bool, ShortVarEntries*) { PlayerVarMgr::get_Instance()->Reset(); }
};

// Gives a test a new store and a client connected to a loopback server, so requests can be read
// back as real frames while replies are passed straight to the handlers.
class PlayerVarMgrTest : public ApiTest
{
protected:
    PlayerVarMgrTest()
    {
        // The constructor runs once per test, but the class registration outlives the test, so it
        // must be made only the first time.
        if (!Runtime::ClassOf<VarRecorder>()->IsRegistered())
            Runtime::RegisterClass<VarRecorder, System::Object>(Runtime::MetadataRegistry::CreateImage("VarTests.dll"),
                                                                "Tests", "VarRecorder");
        // Ids left known by an earlier test would be answered from the store and never sent, so
        // the old instance goes first.
        PlayerVarMgr::DestroyInstance();
        s_Answers.clear();
        NetClient::Init();
        // The server must be listening before the client connects. EXPECT is used because the
        // ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~PlayerVarMgrTest() override
    {
        // The client goes down before the server stops, and the waits its requests may have left
        // are cleared so that they do not reach the next test.
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        PlayerVarMgr::DestroyInstance();
    }

    static VarRecorder* Recorder(const char* name)
    {
        auto* recorder = Runtime::New<VarRecorder>();
        recorder->name = name;
        return recorder;
    }

    // The handlers take only the body, by non-const reference, so the same group and subtype serve
    // for any reply and callers keep the result in a named variable.
    static PacketReader Body(const FrameWriter& w) { return HandlerPacket(4, 0, w.Body()).body; }

    // The next frame the client sent, as "group/subtype: bytes" (hex).
    std::string NextSent() { return NetTest::NextSentFrame(server); }

    PlayerVarMgr* Vars() { return PlayerVarMgr::get_Instance(); }
    LoopbackGameServer server;
};
} // namespace

TEST_F(PlayerVarMgrTest, KnownIdsAnswerAtOnceAndOnlyMissingIdsAreAsked)
{
    VarRecorder* r = Recorder("r");
    // Empty requests: (false, null), nothing sent; without a callback nothing at all.
    Vars()->RequestManyOf4_106(Ids({}), r->Pair());
    // With no callback there is nobody to tell, so the answer count below stays at the one from
    // the previous call.
    Vars()->RequestManyOf4_114(nullptr, nullptr);
    ASSERT_EQ(s_Answers.size(), 1u);
    EXPECT_EQ(s_Answers[0], (Answer{"r", false, false, {}}));

    // All known: answered before the call returns, nothing queued or sent.
    s_Answers.clear();
    // Setting a value also marks its id as known, which lets the next request be answered without
    // the server.
    Vars()->SetPairVar(9, 4, 6);
    Vars()->RequestOneOf4_106(9, r->Pair());
    ASSERT_EQ(s_Answers.size(), 1u);
    EXPECT_EQ(s_Answers[0], (Answer{"r", true, true, {{9, "4/6"}}}));
    EXPECT_EQ(Vars()->GetPendingPairCount(), 0);

    // 5, 9, 7 with 9 known: 4/106 asks for 5 and 7 (the first frame sent at all).
    s_Answers.clear();
    Vars()->RequestManyOf4_106(Ids({5, 9, 7}), r->Pair());
    // A count byte, then the missing ids in request order: 9 is left out, so the count is 2 and
    // not 3.
    EXPECT_EQ(NextSent(), "4/106: 02 05 07");
    EXPECT_TRUE(s_Answers.empty());
    FrameWriter reply;
    // The records come as id, first, second, and in the opposite order to the request: 7 before 5.
    // Completion must depend on the ids, not on their positions.
    reply.PutByte(2).PutByte(7).PutByte(1).PutByte(2).PutByte(5).PutByte(30).PutByte(40);
    PacketReader body = Body(reply);
    Vars()->OnPairVarUpdate(body);
    ASSERT_EQ(s_Answers.size(), 1u);
    // The callback receives all three requested ids, with 9 taken from the store although the
    // reply did not carry it.
    EXPECT_EQ(s_Answers[0], (Answer{"r", true, true, {{5, "30/40"}, {7, "1/2"}, {9, "4/6"}}}));
    EXPECT_EQ(Vars()->GetPendingPairCount(), 0);
}

TEST_F(PlayerVarMgrTest, EachTableSendsItsOwnRequestAndReadsItsOwnRecords)
{
    VarRecorder* r = Recorder("r");
    Vars()->RequestManyOf4_114(Ids({73, 2}), r->Short());
    // 73 is 49 in hex and stays ahead of 2: the ids are sent as given, not sorted.
    EXPECT_EQ(NextSent(), "4/114: 02 49 02");
    Vars()->RequestOneOf4_119(50, r->Int());
    EXPECT_EQ(NextSent(), "4/119: 01 32");
    Vars()->RequestOneOf4_130(24, r->Double());
    EXPECT_EQ(NextSent(), "4/130: 01 18");

    FrameWriter shorts;
    // 65535 is the largest 16-bit value and would show as -1 if it were read as signed.
    shorts.PutByte(2).PutByte(2).PutUInt16(65535).PutByte(73).PutUInt16(5);
    FrameWriter ints;
    // 4000000000 lies above the signed 32-bit limit of 2147483647, so this record checks that the
    // value stays unsigned.
    ints.PutByte(1).PutByte(50).PutUInt32(4000000000u);
    FrameWriter doubles;
    doubles.PutByte(1).PutByte(24).PutDouble(2.5);
    PacketReader a = Body(shorts), b = Body(ints), c = Body(doubles);
    Vars()->OnShortVarUpdate(a);
    Vars()->OnIntVarUpdate(b);
    Vars()->OnDoubleVarUpdate(c);
    EXPECT_EQ(s_Answers, (std::vector<Answer>{{"r", true, true, {{2, "65535"}, {73, "5"}}},
                                              {"r", true, true, {{50, "4000000000"}}},
                                              {"r", true, true, {{24, "2.500000"}}}}));
    // Slots outside the tables: ignored, read as 0.
    Vars()->SetShortVar(101, 9);
    // A negative id must be turned away as well as one past the end.
    Vars()->SetIntVar(-1, 9);
    EXPECT_EQ(Vars()->GetShortVar(101), 0);
    EXPECT_EQ(Vars()->GetDoubleVar(25), 0.0);
    EXPECT_FALSE(Vars()->IsShortKnown(101));
}

TEST_F(PlayerVarMgrTest, RepliesStoreEverythingAndCompleteWaitingRequestsOldestFirst)
{
    VarRecorder* first = Recorder("first");
    VarRecorder* second = Recorder("second");
    VarRecorder* other = Recorder("other");
    Vars()->RequestOneOf4_114(10, first->Short());
    Vars()->RequestManyOf4_114(Ids({11, 10}), second->Short());
    Vars()->RequestOneOf4_114(12, other->Short());
    // Requests are counted, not ids: 10 is waited for twice and still makes two entries.
    EXPECT_EQ(Vars()->GetPendingShortCount(), 3);

    // Ids nobody asked for (40) are stored and call nobody; a repeated id keeps its last value.
    FrameWriter stray;
    stray.PutByte(2).PutByte(40).PutUInt16(1).PutByte(40).PutUInt16(2);
    PacketReader a = Body(stray);
    Vars()->OnShortVarUpdate(a);
    EXPECT_TRUE(s_Answers.empty());
    EXPECT_TRUE(Vars()->IsShortKnown(40));
    EXPECT_EQ(Vars()->GetShortVar(40), 2);

    FrameWriter reply;
    // Id 10 comes twice, as 100 and then 101. Since "first" is expected to see 101, the whole
    // reply must be stored before any callback runs; answering record by record would give it 100.
    reply.PutByte(3).PutByte(10).PutUInt16(100).PutByte(11).PutUInt16(7).PutByte(10).PutUInt16(101);
    PacketReader b = Body(reply);
    Vars()->OnShortVarUpdate(b);
    EXPECT_EQ(s_Answers, (std::vector<Answer>{{"first", true, true, {{10, "101"}}},
                                              {"second", true, true, {{10, "101"}, {11, "7"}}}}));
    // Only "other" is left, because 12 was not in the reply.
    EXPECT_EQ(Vars()->GetPendingShortCount(), 1);
}

TEST_F(PlayerVarMgrTest, FullTablesMarkEveryIdKnownWithoutCallingAnyone)
{
    VarRecorder* r = Recorder("r");
    // Id 3 is in the table that follows, yet this request stays waiting: a table stores values but
    // completes no requests.
    Vars()->RequestOneOf4_106(3, r->Pair());
    FrameWriter table;
    // One byte precedes the 200 pairs, making the body 401 bytes. If it were taken as part of a
    // record, the values of id 200 checked below would be shifted.
    table.PutByte(0xEE);
    for (int32_t id = 1; id <= 200; ++id)
        table.PutByte(static_cast<uint8_t>(id)).PutByte(static_cast<uint8_t>(200 - id));
    PacketReader body = Body(table);
    Vars()->OnPairVarTable(body);
    EXPECT_TRUE(s_Answers.empty()) << "the waiting request completes with the next update reply";
    // The table starts at id 1, so slot 0 stays unknown and reads as zero.
    EXPECT_FALSE(Vars()->IsPairKnown(0));
    EXPECT_EQ(Vars()->GetPairVar(0).first, 0);
    EXPECT_EQ(Vars()->GetPairVar(200).first, 200);
    EXPECT_EQ(Vars()->GetPairVar(200).second, 0);
    // Both ids are known from the table, so this is answered inside the call. The single answer
    // also shows that the older request for 3 is still silent.
    Vars()->RequestManyOf4_106(Ids({1, 200}), r->Pair());
    ASSERT_EQ(s_Answers.size(), 1u);
    EXPECT_EQ(s_Answers[0], (Answer{"r", true, true, {{1, "1/199"}, {200, "200/0"}}}));

    FrameWriter shorts;
    // No ids and no leading byte here: the position gives the id, so the hundredth value, 300,
    // belongs to id 100.
    for (int32_t id = 1; id <= 100; ++id)
        shorts.PutUInt16(static_cast<uint16_t>(id * 3));
    FrameWriter ints;
    for (int32_t id = 1; id <= 50; ++id)
        ints.PutUInt32(static_cast<uint32_t>(id) << 20);
    PacketReader s = Body(shorts), i = Body(ints);
    Vars()->OnShortVarTable(s);
    Vars()->OnIntVarTable(i);
    EXPECT_EQ(Vars()->GetShortVar(100), 300);
    EXPECT_EQ(Vars()->GetIntVar(50), 50u << 20);
    EXPECT_TRUE(Vars()->IsIntKnown(1));
}

TEST_F(PlayerVarMgrTest, BodiesShorterThanTheyClaimAreRefusedWhole)
{
    struct Case
    {
        const char* what;
        // The update and table handlers share this signature, so one loop can drive them all.
        void (PlayerVarMgr::*handler)(PacketReader&);
        std::vector<uint8_t> body;
    };
    // A full short table is 100 values of 2 bytes, 200 in all, so 199 bytes cut the last value in
    // half.
    std::vector<uint8_t> shortTable(199, 1);
    std::vector<uint8_t> intTable(200, 1);
    // A full int table is 50 values of 4 bytes, also 200. Dropping one byte leaves 49 whole values
    // and a broken one.
    intTable.pop_back();
    // Some bodies begin with a complete record: {2, 5, 1, 1} holds a whole pair for id 5 and lacks
    // the second. Id 5 must still stay unknown, so the length has to be checked before anything is
    // stored.
    const Case cases[] = {
        {"a pair reply promising 2 records with 1", &PlayerVarMgr::OnPairVarUpdate, {2, 5, 1, 1}},
        {"a short reply cut inside its record", &PlayerVarMgr::OnShortVarUpdate, {1, 5, 1}},
        {"an int reply of 255 records", &PlayerVarMgr::OnIntVarUpdate, {255, 5, 1, 0, 0, 0}},
        {"a double reply without its value", &PlayerVarMgr::OnDoubleVarUpdate, {1, 5}},
        {"a pair table one byte short", &PlayerVarMgr::OnPairVarTable, std::vector<uint8_t>(400, 1)},
        {"a short table one byte short", &PlayerVarMgr::OnShortVarTable, shortTable},
        {"an int table one byte short", &PlayerVarMgr::OnIntVarTable, intTable},
    };
    // The store is not reset between cases, so a value let in by one case would make the later
    // ones fail too. The first failing trace names the culprit.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PacketReader body = HandlerPacket(4, 0, c.body).body;
        (Vars()->*c.handler)(body);
        // Id 5 is the one named in the short replies, and 1 is the first id a table would fill.
        EXPECT_FALSE(Vars()->IsPairKnown(5) || Vars()->IsShortKnown(5) || Vars()->IsIntKnown(5) ||
                     Vars()->IsDoubleKnown(5) || Vars()->IsPairKnown(1) || Vars()->IsShortKnown(1) ||
                     Vars()->IsIntKnown(1));
    }
    // An empty body reads as no records.
    PacketReader empty = HandlerPacket(4, 0, {}).body;
    // There is not even a count byte to read, and the call must still return normally.
    Vars()->OnPairVarUpdate(empty);
}

TEST_F(PlayerVarMgrTest, ResetForgetsValuesAndDropsWaitingRequestsUnanswered)
{
    VarRecorder* r = Recorder("r");
    Vars()->SetIntVar(4, 8);
    Vars()->RequestOneOf4_119(5, r->Int());
    // Reading this frame here also takes it off the queue, so the check at the end sees the
    // request for id 4.
    EXPECT_EQ(NextSent(), "4/119: 01 05");
    Vars()->Reset();
    EXPECT_EQ(Vars()->GetPendingIntCount(), 0);
    EXPECT_FALSE(Vars()->IsIntKnown(4));
    EXPECT_EQ(Vars()->GetIntVar(4), 0u);

    FrameWriter reply;
    reply.PutByte(1).PutByte(5).PutUInt32(1);
    PacketReader body = Body(reply);
    Vars()->OnIntVarUpdate(body);
    EXPECT_TRUE(s_Answers.empty()) << "the dropped request is never answered";
    Vars()->RequestOneOf4_119(4, r->Int());
    // Id 4 was known before the reset and would have been answered at once. Being asked for again
    // shows that the known mark went along with the value.
    EXPECT_EQ(NextSent(), "4/119: 01 04");
}

TEST_F(PlayerVarMgrTest, ACallbackMayResetTheStoreWhileARepliesRequestsComplete)
{
    auto* resetting = static_cast<ShortVarCallback*>(
        System::Delegate::Of<&Resetter::OnShort>(Runtime::ClassOf<ShortVarCallback>(), nullptr));
    VarRecorder* later = Recorder("later");
    // Both requests wait for the same id, and the older one runs first, so the reset happens while
    // "later" is still to be answered.
    Vars()->RequestOneOf4_114(1, resetting);
    Vars()->RequestOneOf4_114(1, later->Short());
    FrameWriter reply;
    reply.PutByte(1).PutByte(1).PutUInt16(9);
    PacketReader body = Body(reply);
    Vars()->OnShortVarUpdate(body);
    // The resetting callback records nothing, so an empty list means "later" was dropped even
    // though its id had arrived in this very reply.
    EXPECT_TRUE(s_Answers.empty());
    EXPECT_EQ(Vars()->GetPendingShortCount(), 0);
}

namespace
{
// What the installed goal check and opened-item handler heard, in order.
std::vector<std::string> s_Heard;
// Appends " unstored" when neither the short nor the int table knows the id, so a plain "goal 5=2"
// also proves that the value was stored before the check ran.
void HearGoal(uint8_t id, uint32_t value)
{
    // The record is stored before its goals are checked.
    s_Heard.push_back("goal " + std::to_string(id) + "=" + std::to_string(value) +
                      (PlayerVarMgr::get_Instance()->IsShortKnown(id) || PlayerVarMgr::get_Instance()->IsIntKnown(id)
                           ? ""
                           : " unstored"));
}
void HearOpened()
{
    s_Heard.push_back("opened");
}
} // namespace

TEST_F(PlayerVarMgrTest, UpdateRepliesOfShortAndIntRecordsRunTheGoalCheckAndShortVariable73TheOpenedItem)
{
    s_Heard.clear();
    // Both hooks are set on the class, not on an instance, and are taken off again at the end so
    // that later tests do not run them.
    PlayerVarMgr::SetGoalCheck(&HearGoal);
    PlayerVarMgr::SetOpenedItemHandler(&HearOpened);
    struct Case
    {
        uint8_t subtype;
        FrameWriter body;
        std::vector<std::string> heard;
    };
    // In the first case "opened" comes between the two goals, so the handler runs as soon as
    // record 73 is dealt with, not after the whole reply. The int case uses the same id and must
    // not trigger it. Pair and double replies are silent, and 73 % 25 gives 23, an id that fits
    // the smaller double table.
    Case cases[] = {
        {114, FrameWriter().PutByte(2).PutByte(73).PutUInt16(9).PutByte(5).PutUInt16(2), {"goal 73=9", "opened", "goal 5=2"}},
        {119, FrameWriter().PutByte(1).PutByte(73).PutUInt32(70000), {"goal 73=70000"}},
        {106, FrameWriter().PutByte(1).PutByte(73).PutByte(1).PutByte(2), {}},
        {130, FrameWriter().PutByte(1).PutByte(73 % 25).PutDouble(1.5), {}},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(int(c.subtype));
        s_Heard.clear();
        PacketReader body = Body(c.body);
        if (c.subtype == 114)
            Vars()->OnShortVarUpdate(body);
        else if (c.subtype == 119)
            Vars()->OnIntVarUpdate(body);
        else if (c.subtype == 106)
            Vars()->OnPairVarUpdate(body);
        else
            Vars()->OnDoubleVarUpdate(body);
        EXPECT_EQ(s_Heard, c.heard);
    }

    // Full tables check no goals.
    s_Heard.clear();
    FrameWriter shorts;
    // These ids include 73 and 5, which were heard when they came in an update reply.
    for (int32_t id = 1; id <= 100; ++id)
        shorts.PutUInt16(1);
    PacketReader table = Body(shorts);
    Vars()->OnShortVarTable(table);
    EXPECT_TRUE(s_Heard.empty());
    PlayerVarMgr::SetGoalCheck(nullptr);
    PlayerVarMgr::SetOpenedItemHandler(nullptr);
}
