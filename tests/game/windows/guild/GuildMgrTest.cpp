// The guild manager's ranks, rights and limits; the group-10 replies, one table of (body, state
// after) per message, with bodies from the loopback world's writers; the ranking's requests read
// back at the loopback server; and the fixture guild fetched from the scripted world.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/windows/guild/Group10Handlers.h"
#include "game/windows/guild/GuildMgr.h"
#include "game/windows/guild/LegionRankingMgr.h"
#include "game/windows/prompts/TipWindow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using World = LoopbackGameWorld;

Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class GuildMgrTest : public ApiTest
{
protected:
    GuildMgrTest()
    {
        GuildMgr::DestroyInstance();
        LegionRankingMgr::DestroyInstance();
        NetClient::Init();
        auto* rows = System::ArrayOf<TextTable>::New(1);
        rows->At(0) = TextTable{Group10Handlers::kJoinSettingsText, System::String::NewUtf8("Join settings saved")};
        DataMgr::get_Instance()->StoreTextTable(rows);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Tip");
        holder->SetActive(false);
        tip = holder->AddComponent<TipWindow>();
        EXPECT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
        PlayerDataMgr::get_Instance()->SetPlayerId(kOwnId);
    }
    ~GuildMgrTest() override
    {
        GuildMgr::DestroyInstance();
        LegionRankingMgr::DestroyInstance();
        PlayerDataMgr::get_Instance()->SetPlayerId(0);
        NetClient::Shutdown();
    }

    static void Deliver(uint8_t subtype, const Bytes& body)
    {
        Packet packet = HandlerPacket(10, subtype, body);
        NetClient::GetHandler(10, subtype)(packet);
    }

    std::string Tip() const { return tip->GetTipText() == nullptr ? "<null>" : Utf8(tip->GetTipText()); }

    static GuildMgr* Guild() { return GuildMgr::get_Instance(); }

    // A guild of id 12 with the fixture's limits and rights, as the own-guild reply stores it.
    static void StoreFixtureInfo()
    {
        const World::GuildFixture fixture = World::DefaultGuild(kOwnId, u"Ayla");
        Deliver(11, World::OwnGuildBody(fixture));
        uint8_t locks[27] = {};
        locks[1] = 2;
        Guild()->SetGuildTables(fixture.joinMode, 0, fixture.rights, locks);
    }

    static constexpr uint32_t kOwnId = 7001;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
};

World::GuildFixtureMember Member(uint32_t id, uint8_t role)
{
    return {id, u"M" + std::u16string(1, char16_t(u'0' + id % 10)), role, 10};
}
} // namespace

TEST_F(GuildMgrTest, RightsAndLimitsByRank)
{
    // No guild: no right, whatever the rank.
    EXPECT_FALSE(Guild()->HasRight(0, 0));
    EXPECT_FALSE(Guild()->HasRight(0, 255));

    StoreFixtureInfo();
    // Before the member list: the own member is the zero record (rank 0), which holds every right.
    EXPECT_TRUE(Guild()->HasRight(8, 255));
    EXPECT_EQ(Guild()->GetOwnRank(), 0);

    struct Case
    {
        int32_t right;
        int32_t rank;
        bool has;
        bool locked;
    };
    const Case cases[] = {
        {0, 0, true, false},  {8, 0, true, false},   {0, 1, true, false},   {1, 1, false, true},
        {2, 1, true, false},  {3, 1, true, false},   {0, 2, true, false},   {2, 2, false, false},
        {0, 3, false, false}, {-1, 1, false, false}, {9, 1, false, false},  {9, 0, true, false},
        // A rank past the table is the lowest rank (3): never a cell past the tables.
        {0, 7, false, false}, {0, 200, false, false}, {-3, 0, true, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Guild()->HasRight(c.right, c.rank), c.has) << "right " << c.right << " rank " << c.rank;
        EXPECT_EQ(Guild()->IsRightLocked(c.right, c.rank), c.locked) << "right " << c.right << " rank " << c.rank;
    }

    // Once the list has arrived, rank 255 is the own member's: rank 2 here.
    Deliver(12, World::GuildMembersBody({Member(7100, 0), Member(kOwnId, 2)}));
    EXPECT_EQ(Guild()->GetOwnRank(), 2);
    EXPECT_TRUE(Guild()->HasRight(0, 255));
    EXPECT_FALSE(Guild()->HasRight(2, 255));

    // Local cells: inside 3 x 9 only.
    Guild()->SetRight(2, 1, 1);
    EXPECT_TRUE(Guild()->HasRight(2, 2));
    for (auto [right, row] : {std::pair{9, 0}, {-1, 0}, {0, 3}, {0, -1}})
        Guild()->SetRight(right, row, 1);
    EXPECT_FALSE(Guild()->HasRight(0, 3));

    // Limits 2, 4, 31 as stored; the third limit less one; other kinds 1.
    const std::pair<int32_t, int32_t> limits[] = {{1, 2}, {2, 4}, {3, 30}, {0, 1}, {7, 1}};
    for (auto [kind, limit] : limits)
        EXPECT_EQ(Guild()->GetRankLimit(kind), limit) << kind;
    EXPECT_EQ(Guild()->GetRankCount(2), 1);
    EXPECT_EQ(Guild()->GetRankCount(7), 1);
}

TEST_F(GuildMgrTest, OwnGuildReply)
{
    StoreFixtureInfo();
    Deliver(12, World::GuildMembersBody({Member(7100, 0), Member(7102, 3)}));
    ASSERT_EQ(Guild()->GetGuildInfo().count3, 1);

    // Code 0 (and any code but 1) reads nothing more and keeps the stored record.
    Bytes refused = World::OwnGuildBody(World::DefaultGuild(1, u"x"));
    refused[0] = 0;
    Deliver(11, refused);
    Deliver(11, {2});
    EXPECT_EQ(Guild()->GetGuildInfo().id, 12);
    EXPECT_EQ(Guild()->GetGuildInfo().count3, 1);

    // Code 1 stores the record whole: name, level, notice, limits; leader and counters 0.
    World::GuildFixture other = World::DefaultGuild(1, u"x");
    other.id = 40;
    other.name = u"Harbour Watch";
    other.limits[2] = 9;
    Deliver(11, World::OwnGuildBody(other));
    const GuildInfo& info = Guild()->GetGuildInfo();
    EXPECT_EQ(info.id, 40);
    EXPECT_EQ(Utf8(info.name), "Harbour Watch");
    EXPECT_EQ(Utf8(info.notice), "Muster at dawn.");
    EXPECT_EQ(info.byte1, 3);
    EXPECT_EQ(info.featureValue, 1);
    EXPECT_EQ(Guild()->GetRankLimit(3), 8);
    EXPECT_EQ(info.leaderId, 0);
    EXPECT_EQ(info.count3, 0);

    // A body cut inside the notice: the rest reads as zeros, nothing read past the body.
    const Bytes full = World::OwnGuildBody(other);
    Deliver(11, Bytes(full.begin(), full.begin() + 60));
    EXPECT_EQ(Guild()->GetGuildInfo().id, 40);
    EXPECT_EQ(Guild()->GetGuildInfo().limit1, 0);
}

TEST_F(GuildMgrTest, MemberListReply)
{
    StoreFixtureInfo();
    const Bytes two = World::GuildMembersBody({Member(7100, 0), Member(7102, 1), Member(7103, 3), Member(7104, 9)});
    struct Step
    {
        const char* name;
        Bytes body;
        int32_t members;
        int32_t counts[3];
        int32_t leader;
    };
    const Step steps[] = {
        {"code 2: nothing", {2, 1}, 0, {0, 0, 0}, 0},
        {"count 0: nothing", {1, 0}, 0, {0, 0, 0}, 0},
        // Role 9 is past the rank table: counted with the other ranks.
        {"four members", two, 4, {1, 0, 2}, 7100},
        {"the same list again counts on top", two, 4, {2, 0, 4}, 7100},
        {"count 0 keeps the list and counts", {1, 0}, 4, {2, 0, 4}, 7100},
        // 200 announced, one member's bytes present: one member, no record from missing bytes.
        {"count bounded by the body", Concat({1, 200}, World::GuildMemberBytes(Member(7105, 2))), 1, {2, 1, 4}, 7100},
        {"count past a cut member", Concat({1, 2}, Concat(World::GuildMemberBytes(Member(7106, 0)), {1, 2, 3})), 1, {2, 1, 4}, 7106},
        {"a repeated id keeps the later record", Concat({1, 2}, Concat(World::GuildMemberBytes(Member(7107, 1)), World::GuildMemberBytes(Member(7107, 2)))), 1, {3, 2, 4}, 7106},
    };
    for (const Step& step : steps)
    {
        Deliver(12, step.body);
        const GuildInfo& info = Guild()->GetGuildInfo();
        EXPECT_EQ(Guild()->GetMemberCount(), step.members) << step.name;
        EXPECT_EQ((std::vector<int32_t>{info.count1, info.count2, info.count3}),
                  (std::vector<int32_t>{step.counts[0], step.counts[1], step.counts[2]})) << step.name;
        EXPECT_EQ(info.leaderId, step.leader) << step.name;
    }
    EXPECT_EQ(Guild()->FindMember(7107).role, 2);
    EXPECT_EQ(Utf8(Guild()->GetMemberAt(0).name), "M7");
    EXPECT_EQ(Guild()->GetMemberAt(1).id, 0u);
    EXPECT_EQ(Guild()->GetMemberAt(-1).id, 0u);
}

TEST_F(GuildMgrTest, RightsAndJoinSettingsReplies)
{
    StoreFixtureInfo();
    Bytes cells(27, 0);
    cells[9 + 4] = 1; // rank 2, right 4
    struct Step
    {
        uint8_t subtype;
        Bytes body;
        bool rank2Right4;
        int32_t mode;
        int32_t index;
        std::string tip;
    };
    const Step steps[] = {
        {16, Concat({0}, cells), false, 2, 0, "<null>"},
        {16, Concat({1}, cells), false, 2, 0, "<null>"},
        {16, Concat({2}, cells), true, 2, 0, "<null>"},
        {17, {0, 3, 1}, true, 2, 0, "<null>"},
        {17, {1, 3, 1}, true, 2, 0, "<null>"},
        {17, {2, 3, 1}, true, 3, 1, "<null>"},
        {17, {3, 0, 2}, true, 0, 2, "Join settings saved"},
        {17, {4}, true, 0, 0, "Join settings saved"},
    };
    for (const Step& step : steps)
    {
        Deliver(step.subtype, step.body);
        const GuildInfo& info = Guild()->GetGuildInfo();
        const std::string name = std::to_string(step.subtype) + " code " + std::to_string(step.body[0]);
        EXPECT_EQ(Guild()->HasRight(4, 2), step.rank2Right4) << name;
        EXPECT_EQ(info.byteA, step.mode) << name;
        EXPECT_EQ(info.byteB, step.index) << name;
        EXPECT_EQ(Tip(), step.tip) << name;
        // The locks stay as they were.
        EXPECT_TRUE(Guild()->IsRightLocked(1, 1)) << name;
    }
}

TEST_F(GuildMgrTest, RankingReply)
{
    World::GuildFixture fixture = World::DefaultGuild(kOwnId, u"Ayla");
    LegionRankingMgr* ranking = LegionRankingMgr::get_Instance();
    EXPECT_FALSE(ranking->IsLoaded());

    Deliver(30, World::GuildRankingBody(fixture));
    ASSERT_EQ(ranking->GetEntryCount(), 3);
    EXPECT_EQ(ranking->GetEntry(1).legionId, 31);
    EXPECT_EQ(ranking->GetEntry(2).score, 3900u);
    EXPECT_EQ(ranking->GetEntry(3).legionId, 0);
    EXPECT_TRUE(ranking->GetHasEntries());

    // Clear keeps whether the answer had entries.
    ranking->Clear();
    EXPECT_FALSE(ranking->IsLoaded());
    EXPECT_TRUE(ranking->GetHasEntries());

    // Result 2: the message, nothing stored; result 1 and 3: nothing.
    for (uint8_t result : {1, 3})
        Deliver(30, {result});
    EXPECT_EQ(Tip(), "<null>");
    Deliver(30, {2});
    EXPECT_EQ(Tip(), Group10Handlers::kRankingRefusedText);
    EXPECT_FALSE(ranking->IsLoaded());

    // Thirty zero scores: loaded, no entries.
    fixture.ranking.assign(30, {5, 1, 0});
    Deliver(30, World::GuildRankingBody(fixture));
    EXPECT_TRUE(ranking->IsLoaded());
    EXPECT_FALSE(ranking->GetHasEntries());
    EXPECT_EQ(ranking->GetEntryCount(), 0);

    // A cut body: the missing slots read as zero scores and are dropped.
    const Bytes full = World::GuildRankingBody(World::DefaultGuild(kOwnId, u"Ayla"));
    Deliver(30, Bytes(full.begin(), full.begin() + 1 + 7 * 3 + 2));
    EXPECT_EQ(ranking->GetEntryCount(), 2);
}

namespace
{
class GuildWorldTest : public GuildMgrTest
{
protected:
    GuildWorldTest()
    {
        EXPECT_TRUE(server.Start());
        world = std::make_unique<LoopbackGameWorld>(server, GameWorldConfig{});
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~GuildWorldTest() override
    {
        RequestWaitMgr::get_Instance()->ClearAll();
        world.reset();
        server.Stop();
    }
    LoopbackGameServer server;
    std::unique_ptr<LoopbackGameWorld> world;
};
} // namespace

TEST_F(GuildWorldTest, FixtureGuildAndRankingFromTheWorld)
{
    NetClient::Send(10, 11, true);
    NetClient::Send(10, 12, true);
    LegionRankingMgr::get_Instance()->RequestIfNeeded();
    ASSERT_TRUE(NetTest::PumpUntil([] { return LegionRankingMgr::get_Instance()->IsLoaded(); }, 3000));
    EXPECT_EQ(Guild()->GetGuildInfo().id, 12);
    EXPECT_EQ(Utf8(Guild()->GetGuildInfo().name), "Wardens");
    EXPECT_EQ(Guild()->GetMemberCount(), 5);
    EXPECT_EQ(Guild()->GetGuildInfo().leaderId, 7001);
    EXPECT_EQ(Guild()->GetOwnRank(), 0);
    EXPECT_EQ(Guild()->GetRankCount(3), 2);
    EXPECT_EQ(LegionRankingMgr::get_Instance()->GetEntryCount(), 3);

    // Loaded: no second request. Join settings round-trip.
    LegionRankingMgr::get_Instance()->RequestIfNeeded();
    PacketCodec::WriteByte(3);
    PacketCodec::WriteByte(1);
    NetClient::Send(10, 17, true);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Guild()->GetGuildInfo().byteA == 3; }, 3000));
    EXPECT_EQ(Guild()->GetGuildInfo().byteB, 1);
    const std::vector<std::string> log = world->GetLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "10/30 ranking"), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "10/17 join settings 3,1"), log.end());
}
