// The guild manager's ranks, rights and limits; the group-10 replies, one table of (body, state
// after) per message, with bodies from the loopback world's writers; the ranking's requests read
// back at the loopback server; and the fixture guild fetched from the scripted world.
#include "engine/ui/Button.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/tables/KindLevelTable.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/ColorTable.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "game/script/EventScriptHost.h"
#include "game/ui/UIMgr.h"
#include "game/ui/views/MemberRowViews.h"
#include "game/features/guild/Group10Handlers.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/guild/SentFrames.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <iterator>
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
        const std::pair<uint32_t, const char*> texts[] = {
            {Group10Handlers::kJoinSettingsText, "Join settings saved"}, {210031, "Not allowed"}, {210283, "Guild is full"},
            {World::kJoinedLogText, "{0} joined"}, {500, "Level {0}"}, {501, "{0} and {1}"}, {502, "{0} made {1} a {2}"},
            {Group10Handlers::kRankNameText + 2, "captain"}, {503, "{0} found {1}."}, {210032, "Guild founded"},
            {210030, "Name taken"}, {210024, "Level too low"}, {210526, "Not now"}, {Group10Handlers::kRewardText, "Reward {0} x{1}"},
            {Group10Handlers::kRewardTitle, "Legion reward"}, {210184, "Open"}, {210185, "Approval"}, {210186, "Closed"},
            {21100, "Any level"}, {21101, "From level {0}"}, {210282, "{0} #{1} L{2} led by {3} ({4}) {5}/{6} {7}"},
            {210281, "Legion found"}, {GuildMgr::kNoRightText, "No right"}, {20948, "by id"}, {210221, "Cancel application"}, {Group10Handlers::kSearchMissText, "No such legion"},
            {GuildMgr::kExpelTitleText, "Expel"}, {GuildMgr::kExpelText, "Expel {0}?"}, {GuildMgr::kExpelKeepLabel, "Keep"},
            {GuildMgr::kExpelLabel, "Expel now"}, {600, "Rook"}};
        auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i) = TextTable{texts[i].first, System::String::NewUtf8(texts[i].second)};
        DataMgr::get_Instance()->StoreTextTable(rows);
        UIMgr::ResetStatics();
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
        PlayerDataMgr::get_Instance()->SetLegionId(0);
        PlayerDataMgr::get_Instance()->SetLegionRank(0);
        NetClient::Shutdown();
        UIMgr::ResetStatics();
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
    EXPECT_EQ(info.value24, 5);
    EXPECT_EQ(info.value28, 1200u);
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
        // Each list is the whole guild: a second reply counts its members once, not on top.
        {"the same list again counts nobody twice", two, 4, {1, 0, 2}, 7100},
        {"count 0 keeps the list and counts", {1, 0}, 4, {1, 0, 2}, 7100},
        // 200 announced, one member's bytes present: one member, no record from missing bytes.
        {"count bounded by the body", Concat({1, 200}, World::GuildMemberBytes(Member(7105, 2))), 1, {0, 1, 0}, 0},
        {"count past a cut member", Concat({1, 2}, Concat(World::GuildMemberBytes(Member(7106, 0)), {1, 2, 3})), 1, {0, 0, 0}, 7106},
        // The replaced record counts no more: one member of role 2, no leader left.
        {"a repeated id keeps the later record", Concat({1, 2}, Concat(World::GuildMemberBytes(Member(7107, 1)), World::GuildMemberBytes(Member(7107, 2)))), 1, {0, 1, 0}, 0},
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
    // The values after the role are read in wire order: the level, the flag, the date.
    EXPECT_EQ(Guild()->FindMember(7107).value18, 10);
    EXPECT_TRUE(Guild()->FindMember(7107).flag40);
    EXPECT_EQ(Guild()->FindMember(7107).time, DataMgr::ToLocalDateTime(World::kServerTime));
    EXPECT_EQ(Guild()->FindMember(7107).value80, 0);
    EXPECT_EQ(Utf8(Guild()->GetMemberAt(0).name), "M7");
    EXPECT_EQ(Guild()->GetMemberAt(1).id, 0u);
    EXPECT_EQ(Guild()->GetMemberAt(-1).id, 0u);
}

// A member's or a log line's time that is no date is refused with one line naming the record;
// the record is kept with no time, and the records after it are read (the reply threw and lost
// the rest of the list).
TEST_F(GuildMgrTest, ATimeThatIsNoDateIsRefusedAndItsRecordKept)
{
    StoreFixtureInfo();
    LogCapture capture;
    Bytes odd = World::GuildMemberBytes(Member(7102, 1));
    // The member's time: the eight bytes before its last four.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(odd.data() + odd.size() - 12, &nan, sizeof nan);
    Deliver(12, Concat({1, 3}, Concat(World::GuildMemberBytes(Member(7100, 0)),
                                      Concat(odd, World::GuildMemberBytes(Member(7103, 3))))));
    EXPECT_EQ(Guild()->GetMemberCount(), 3);
    EXPECT_EQ(Guild()->FindMember(7102).role, 1);
    EXPECT_EQ(Guild()->FindMember(7102).time, System::DateTime{});
    EXPECT_EQ(Guild()->FindMember(7103).time, DataMgr::ToLocalDateTime(World::kServerTime));
    FrameWriter log;
    log.PutByte(1).PutByte(2);
    log.PutByte(1).PutUInt32(500).PutUInt32(12).PutDouble(4e6);
    log.PutByte(1).PutUInt32(500).PutUInt32(13).PutDouble(World::kServerTime);
    Deliver(23, log.Body());
    ASSERT_EQ(Guild()->GetLogCount(), 2);
    EXPECT_EQ(Guild()->GetLogLineAt(0).time, System::DateTime{});
    EXPECT_EQ(Guild()->GetLogLineAt(1).time, DataMgr::ToLocalDateTime(World::kServerTime));
    std::vector<std::string> refused;
    for (const CapturedMessage& message : capture.Messages())
        if (message.text.find("is not a date") != std::string::npos)
            refused.push_back(message.text);
    EXPECT_EQ(refused, (std::vector<std::string>{"guild member 7102: its time nan is not a date; kept without it",
                                                 "guild log line 0: its time 4000000 is not a date; kept without it"}));
}

TEST_F(GuildMgrTest, RightsAndJoinSettingsReplies)
{
    StoreFixtureInfo();
    Deliver(12, World::GuildMembersBody({Member(7100, 0), Member(7102, 3)}));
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
        // The locks stay as they were, and so do the record's other fields.
        EXPECT_TRUE(Guild()->IsRightLocked(1, 1)) << name;
        EXPECT_EQ(info.id, 12) << name;
        EXPECT_EQ(info.leaderId, 7100) << name;
        EXPECT_EQ(info.count3, 1) << name;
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
    EXPECT_EQ(ranking->GetEntry(2).score, 7103u);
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

TEST_F(GuildMgrTest, GuildListAndApplicantReplies)
{
    World::GuildFixture fixture = World::DefaultGuild(kOwnId, u"Ayla");
    fixture.offered = {{31, u"Harbour Watch"}, {0, u"Empty"}, {44, u"Stone Circle"}, {31, u"Harbour Watch II"}};
    Deliver(1, World::GuildListBody(fixture));
    // Id 0 is not kept; a repeated id replaces the earlier record in its place.
    ASSERT_EQ(Guild()->GetListCount(), 2);
    EXPECT_EQ(Utf8(Guild()->GetListEntryAt(0).name), "Harbour Watch II");
    EXPECT_EQ(Guild()->GetListEntryAt(1).id, 44);
    EXPECT_EQ(Guild()->GetListEntryAt(1).joinLevel, 15);
    EXPECT_EQ(Guild()->GetListEntryAt(-1).id, 0);
    EXPECT_EQ(Guild()->GetListEntryAt(2).id, 0);
    EXPECT_EQ(Guild()->GetListEntry(9).id, 0);
    // 300 announced, one entry's bytes present.
    Bytes cut = World::GuildListBody(fixture);
    cut[0] = 44, cut[1] = 1;
    cut.resize(2 + Group10Handlers::kSummaryBytes);
    Deliver(1, cut);
    EXPECT_EQ(Guild()->GetListCount(), 1);
    // n = 0 empties the list page.
    Deliver(1, {0, 0});
    EXPECT_EQ(Guild()->GetListCount(), 0);

    // Apply reply 1 with no apply pending: nothing; the message table by code.
    Deliver(1, World::GuildListBody(World::DefaultGuild(kOwnId, u"Ayla")));
    Deliver(3, {1});
    EXPECT_EQ(Guild()->GetListEntry(31).applied, 0);
    Deliver(3, {2});
    EXPECT_EQ(Tip(), "Guild is full");

    // Applicants: code 1 only; id 0 dropped; a count past the body cut to its bytes.
    fixture.applicants = {{7201, u"Fenwick"}, {0, u"Nobody"}, {7202, u"Gwenllian"}};
    Bytes refused = World::GuildApplicantsBody(fixture);
    refused[0] = 2;
    Deliver(13, refused);
    EXPECT_EQ(Guild()->GetApplicantCount(), 0);
    Deliver(13, World::GuildApplicantsBody(fixture));
    ASSERT_EQ(Guild()->GetApplicantCount(), 2);
    EXPECT_EQ(Utf8(Guild()->GetApplicant(1).name), "Gwenllian");
    Bytes many = World::GuildApplicantsBody(fixture);
    many[1] = 250;
    many.resize(many.size() - 5);
    Deliver(13, many);
    EXPECT_EQ(Guild()->GetApplicantCount(), 1);

    // Answer replies with nothing pending change nothing; codes show their texts.
    struct Step
    {
        uint8_t subtype;
        uint8_t code;
        std::string tip;
    };
    // The tip keeps the last text shown.
    const Step steps[] = {{4, 1, "Guild is full"}, {4, 3, "Join settings saved"}, {6, 6, "Not allowed"}, {6, 2, "Not allowed"}};
    for (const Step& step : steps)
    {
        Deliver(step.subtype, {step.code});
        EXPECT_EQ(Tip(), step.tip) << int(step.subtype) << "/" << int(step.code);
        EXPECT_EQ(Guild()->GetApplicantCount(), 1);
    }
}

TEST_F(GuildMgrTest, LogReply)
{
    FrameWriter log;
    log.PutByte(1).PutByte(8);
    log.PutByte(1).PutUInt32(500).PutUInt32(12).PutDouble(World::kServerTime);
    log.PutByte(0).PutUInt32(500).PutDouble(World::kServerTime); // kind 0: id and date only, no line
    log.PutByte(3).PutUInt32(501).PutText(u"Ayla").PutText(u"Brannoc").PutDouble(World::kServerTime);
    log.PutByte(4).PutUInt32(502).PutText(u"Ayla").PutText(u"Dafydd").PutByte(2).PutDouble(World::kServerTime);
    log.PutByte(6).PutUInt32(500).PutText(u"x").PutDouble(World::kServerTime); // type 6: no line
    // Type 5 names a hero in its grade's colour (the byte after its name, plus 1): hero 78 of
    // grade byte 2; hero 77 has no template, so its colour wraps an empty name.
    HeroProfileRow hero{};
    hero.templateId = 78;
    hero.secondCategory = 2;
    hero.nameTextId = 600;
    LineupTables::get_Instance()->StoreHeroProfiles(&hero, 1);
    log.PutByte(5).PutUInt32(503).PutText(u"Elowen").PutUInt32(77).PutDouble(World::kServerTime);
    log.PutByte(5).PutUInt32(503).PutText(u"Ffion").PutUInt32(0x00010000u | 78u).PutDouble(World::kServerTime);
    log.PutByte(2).PutUInt32(World::kJoinedLogText); // cut short: the log ends here
    Deliver(23, log.Body());
    std::vector<std::string> lines;
    for (int32_t i = 0; i < Guild()->GetLogCount(); ++i)
        lines.push_back(Utf8(Guild()->GetLogLineAt(i).text));
    const std::string grade1 = Utf8(ColorTable::ToHex(ColorTable::GetGradeColor(1)));
    const std::string grade3 = Utf8(ColorTable::ToHex(ColorTable::GetGradeColor(3)));
    EXPECT_NE(grade1, grade3);
    EXPECT_EQ(lines, (std::vector<std::string>{"Level 12", "Ayla and Brannoc", "Ayla made Dafydd a captain",
                                               "Elowen found <color=#" + grade1 + "></color>.",
                                               "Ffion found <color=#" + grade3 + ">Rook</color>."}));
    LineupTables::DestroyInstance();
    EXPECT_EQ(Guild()->GetLogLineAt(0).time, DataMgr::ToLocalDateTime(World::kServerTime));
    EXPECT_EQ(Guild()->GetLogLineAt(5).text, nullptr);

    // Code 2: nothing; code 1 with n = 0 still empties the log.
    Deliver(23, {2, 0});
    EXPECT_EQ(Guild()->GetLogCount(), 5);
    Deliver(23, {1, 0});
    EXPECT_EQ(Guild()->GetLogCount(), 0);
    Guild()->AddLogLine(Text(""), {});
    Guild()->AddLogLine(nullptr, {});
    EXPECT_EQ(Guild()->GetLogCount(), 0);
}

TEST_F(GuildMgrTest, SettingsNoticeRankAndMemberPushes)
{
    StoreFixtureInfo();
    Deliver(12, World::GuildMembersBody({Member(7100, 0), Member(7101, 1), Member(7103, 3)}));
    ASSERT_EQ(Guild()->GetRankCount(1), 1);
    const auto text = [](uint32_t id) { return Utf8(TextUtil::GetText(id)); };

    // 10/14: join mode, level index, the offered levels, rights and locks.
    FrameWriter settings;
    settings.PutByte(1).PutByte(3).PutByte(1).PutByte(2).PutUInt16(20).PutUInt16(40);
    Bytes rights(27, 0), locks(27, 0);
    rights[2 * 9 + 5] = 1;
    locks[0] = 2;
    settings.PutBytes(rights).PutBytes(locks);
    Deliver(14, settings.Body());
    EXPECT_EQ(Guild()->GetGuildInfo().byteA, 3);
    EXPECT_EQ(Guild()->GetJoinLevels()->GetLength(), 2);
    EXPECT_EQ(Guild()->GetJoinLevels()->At(1), 40);
    EXPECT_TRUE(Guild()->HasRight(5, 3));
    EXPECT_FALSE(Guild()->HasRight(0, 1));
    EXPECT_TRUE(Guild()->IsRightLocked(0, 1));
    // A level count past the body: cut to the body's pairs.
    Deliver(14, {1, 0, 0, 200, 1, 0});
    EXPECT_EQ(Guild()->GetJoinLevels()->GetLength(), 1);

    struct Step
    {
        uint8_t subtype;
        Bytes body;
        std::string tip;
        int32_t counts[3];
        int32_t members;
    };
    const Bytes joined = Concat({1}, World::GuildMemberBytes(Member(7105, 3)));
    const Step steps[] = {
        {15, Concat({1}, FrameWriter().PutFixedText(u"New orders", 50).Body()), "<null>", {1, 0, 1}, 3},
        {15, {4}, text(210199), {1, 0, 1}, 3},
        {18, {3}, text(210035), {1, 0, 1}, 3},
        // Rank 3 to rank 2; an unknown id changes nothing.
        {18, {1, 0xBF, 0x1B, 0, 0, 2}, text(210035), {1, 1, 0}, 3},
        {18, {1, 9, 9, 0, 0, 2}, text(210035), {1, 1, 0}, 3},
        {21, joined, text(210035), {1, 1, 1}, 4},
        // The same member again replaces it (and counts again, as the server's pushes do).
        {21, joined, text(210035), {1, 1, 2}, 4},
        {21, Bytes(joined.begin(), joined.begin() + 30), text(210035), {1, 1, 2}, 4},
        {21, {2, 0xBD, 0x1B, 0, 0, 0}, text(210035), {0, 1, 2}, 3},
        // An unknown id counts as rank 0 (the third counter) and removes nothing.
        {21, {2, 1, 0, 0, 0, 0}, text(210035), {0, 1, 1}, 3},
        {21, {2, 2, 0, 0, 0, 0}, text(210035), {0, 1, 0}, 3},
        // Never below zero.
        {21, {2, 3, 0, 0, 0, 0}, text(210035), {0, 1, 0}, 3},
        {7, {4}, text(210530), {0, 1, 0}, 3},
        {9, {7}, text(210248), {0, 1, 0}, 3},
        {27, {2}, Group10Handlers::kApplicantsClearRefused, {0, 1, 0}, 3},
        {8, {4}, text(210043), {0, 1, 0}, 3},
        {8, {1}, text(210532), {0, 0, 0}, 0},
    };
    for (const Step& step : steps)
    {
        Deliver(step.subtype, step.body);
        const GuildInfo& info = Guild()->GetGuildInfo();
        const std::string name = std::to_string(step.subtype) + " code " + std::to_string(step.body[0]);
        EXPECT_EQ(Tip(), step.tip) << name;
        EXPECT_EQ((std::vector<int32_t>{info.count1, info.count2, info.count3}),
                  (std::vector<int32_t>{step.counts[0], step.counts[1], step.counts[2]})) << name;
        EXPECT_EQ(Guild()->GetMemberCount(), step.members) << name;
        if (step.subtype == 15 && step.body[0] == 1)
        {
            EXPECT_EQ(Utf8(info.notice), "New orders");
        }
    }
    // Leaving cleared the guild: no rights at all.
    EXPECT_EQ(Guild()->GetGuildInfo().id, 0);
    EXPECT_FALSE(Guild()->HasRight(0, 0));
}

TEST_F(GuildMgrTest, JoinModeAndLevelCycles)
{
    struct Cycle
    {
        uint8_t from;
        int32_t direction;
        std::vector<int32_t> modes;
        std::vector<std::string> texts;
    };
    const Cycle cycles[] = {
        {0, 1, {2, 3, 0, 2}, {"Approval", "Closed", "Open", "Approval"}},
        {0, 0, {3, 2, 0, 3}, {"Closed", "Approval", "Open", "Closed"}},
        {1, 1, {2}, {"Approval"}},
        {1, 0, {0}, {"Open"}},
        {7, 1, {0}, {"Open"}},
        {7, 0, {6, 5}, {"", ""}},
        {2, -1, {2, 2}, {"Approval", "Approval"}},
    };
    for (const Cycle& cycle : cycles)
    {
        Guild()->SetJoinSettings(cycle.from, 0);
        for (size_t i = 0; i < cycle.modes.size(); ++i)
        {
            EXPECT_EQ(Utf8(Guild()->CycleJoinMode(cycle.direction)), cycle.texts[i]) << int(cycle.from) << " step " << i;
            EXPECT_EQ(Guild()->GetGuildInfo().byteA, cycle.modes[i]) << int(cycle.from) << " step " << i;
        }
    }

    // Levels 0, 20, 40: forward wraps from the last to the first, backward from the first to the
    // last; an index past the levels (as the server may name it) steps inside them.
    const auto levels = [](std::initializer_list<uint16_t> values) {
        auto* array = System::ArrayOf<uint16_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (uint16_t value : values)
            array->At(i++) = value;
        return array;
    };
    Guild()->SetJoinLevels(levels({0, 20, 40}));
    Guild()->SetJoinSettings(0, 0);
    const std::pair<int32_t, const char*> steps[] = {{1, "From level 20"}, {1, "From level 40"}, {1, "Any level"},
                                                      {0, "From level 40"}, {0, "From level 20"}, {0, "Any level"}};
    for (const auto& [direction, text] : steps)
        EXPECT_EQ(Utf8(Guild()->CycleJoinLevel(direction)), text) << direction;
    Guild()->SetJoinSettings(0, 9);
    EXPECT_EQ(Utf8(Guild()->CycleJoinLevel(0)), "From level 40");
    Guild()->SetJoinSettings(0, 9);
    EXPECT_EQ(Utf8(Guild()->CycleJoinLevel(1)), "Any level");
    Guild()->SetJoinLevels(nullptr);
    EXPECT_EQ(Utf8(Guild()->CycleJoinLevel(1)), "Any level");
    EXPECT_EQ(Guild()->GetGuildInfo().byteB, 0);
}

TEST_F(GuildMgrTest, CreateCancelMembershipAndRewardReplies)
{
    // 10/2: the result's message; results without one show nothing.
    const std::pair<uint8_t, const char*> created[] = {{1, "Guild founded"}, {2, "Name taken"}, {3, "Not allowed"},
                                                       {7, "Level too low"}, {11, "Not now"}, {0, "-"},
                                                       {4, "-"}, {6, "-"}, {12, "-"}};
    for (const auto& [result, text] : created)
    {
        PromptMgr::get_Instance()->ShowMessage(7, System::String::NewUtf8("-"));
        Deliver(2, {result});
        EXPECT_EQ(Tip(), text) << int(result);
    }

    // 10/5 with nothing pending, or a result it does not list: the list is left as it is.
    Deliver(1, World::GuildListBody(World::DefaultGuild(kOwnId, u"Ayla")));
    for (const Bytes& body : {Bytes{1}, Bytes{4}, Bytes{2}, Bytes{}})
        Deliver(5, body);
    EXPECT_EQ(Guild()->GetListCount(), 3);
    EXPECT_EQ(Guild()->GetPendingId(), 0);

    // 10/20: the player's guild and rank into the player's data; a push cut before its rank
    // changes nothing (it would read as leaving); the name may be short.
    struct Push
    {
        Bytes body;
        uint16_t guildId;
        uint8_t rank;
    };
    FrameWriter joined;
    joined.PutUInt16(12).PutByte(2).PutFixedText(u"Wardens", 16);
    const Push pushes[] = {{joined.Body(), 12, 2}, {{12, 0}, 12, 2}, {{}, 12, 2}, {{0, 0, 0}, 0, 0}, {{44, 0, 3, 'W'}, 44, 3}};
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (const Push& push : pushes)
    {
        Deliver(20, push.body);
        EXPECT_EQ(player->GetLegionId(), push.guildId) << push.body.size();
        EXPECT_EQ(player->GetLegionRank(), push.rank) << push.body.size();
    }

    DialogWindow* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    // 10/19: the found guild in the dialog and kept as the current one; without a guild of the
    // player's own the dialog carries the apply button (cancel once applied); with one, none.
    World::GuildFixture one = World::DefaultGuild(kOwnId, u"Ayla");
    one.offered = {{31, u"Harbour Watch"}};
    const Bytes list = World::GuildListBody(one);
    const Bytes summary(list.begin() + 2, list.end());
    Deliver(19, Concat({1, 1}, summary));
    EXPECT_EQ(Utf8(dialog->GetTitle()), "Legion found");
    EXPECT_EQ(Utf8(dialog->GetText()), "Harbour Watch #31 L3 led by Leader (by id) 10/20 From level 15");
    EXPECT_EQ(Utf8(dialog->GetButtonLabel(2)), "Open");
    EXPECT_EQ(dialog->GetButtonValue(2), 31);
    EXPECT_NE(dialog->GetButtonCallback(2), nullptr);
    EXPECT_EQ(Guild()->GetCurrent().id, 31);
    Bytes applied = Concat({1, 1}, summary);
    applied.back() = 1;
    Deliver(19, applied);
    EXPECT_EQ(Utf8(dialog->GetButtonLabel(2)), "Cancel application");
    StoreFixtureInfo();
    Deliver(19, Concat({1, 1}, summary));
    EXPECT_EQ(dialog->GetButtonCallback(2), nullptr);
    // Any apply reply but a 1 with nothing pending forgets it.
    Deliver(3, {1});
    EXPECT_EQ(Guild()->GetCurrent().id, 31);
    Deliver(3, {3});
    EXPECT_EQ(Guild()->GetCurrent().id, 0);
    Deliver(19, {2});
    EXPECT_EQ(Tip(), "No such legion");
    Deliver(19, {3, 1});
    EXPECT_EQ(Guild()->GetCurrent().id, 0);

    // 10/31: the number and the byte in the dialog, style 4; a short body shows zeros.
    FrameWriter reward;
    reward.PutUInt32(1500).PutByte(3);
    Deliver(31, reward.Body());
    EXPECT_EQ(Utf8(dialog->GetTitle()), "Legion reward");
    EXPECT_EQ(Utf8(dialog->GetText()), "Reward 1500 x3");
    EXPECT_EQ(dialog->GetAlignment(), Group10Handlers::kDialogStyle);
    Deliver(31, {});
    EXPECT_EQ(Utf8(dialog->GetText()), "Reward 0 x0");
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
    // Stepped locally, then sent: the world stores what the player chose.
    Guild()->CycleJoinMode(1);
    Guild()->SendJoinSettings();
    ASSERT_TRUE(NetTest::PumpUntil([this] {
        const std::vector<std::string> lines = world->GetLog();
        return std::find(lines.begin(), lines.end(), "10/17 join settings 0,1") != lines.end();
    }, 3000));
    const std::vector<std::string> log = world->GetLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "10/30 ranking"), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "10/17 join settings 3,1"), log.end());
}

// The names the world gives for the legion's feat holders (1/5 of requester 138): each asked id's
// summary in the order asked, a guild member's name or none for an id the guild does not hold;
// other requesters' queries stay unanswered.
namespace
{
struct HeardFeatHolderNames final : IGameEventListener<GuildActivityChange>
{
    std::vector<std::string> names;
    void OnGameEvent(GuildActivityChange change) override
    {
        if (change.kind != GuildActivityChange::Kind::AchievementNames || change.summaries == nullptr)
            return;
        for (int32_t i = 0; i < change.summaries->GetLength(); ++i)
            names.push_back(std::to_string(change.summaries->At(i).id) + " " + Utf8(change.summaries->At(i).name));
    }
};
} // namespace

TEST_F(GuildWorldTest, FeatHoldersNamedInTheOrderAsked)
{
    HeardFeatHolderNames heard;
    Guild()->ActivityChanges().AddListener(&heard);
    const auto ask = [](uint8_t requester, std::initializer_list<uint32_t> ids) {
        PacketCodec::WriteByte(requester);
        PacketCodec::WriteByte(static_cast<uint8_t>(ids.size()));
        for (uint32_t id : ids)
            PacketCodec::WriteUInt32(id);
        NetClient::Send(1, 5, true);
    };
    ask(105, {7101});
    ask(LoopbackGameWorld::kFeatHoldersRequester, {7102, 4242, 7101});
    ASSERT_TRUE(NetTest::PumpUntil([&] { return !heard.names.empty(); }, 3000));
    Guild()->ActivityChanges().RemoveListener(&heard);
    EXPECT_EQ(heard.names, (std::vector<std::string>{"7102 Ceridwen", "4242 ", "7101 Brannoc"}));
    const std::vector<std::string> log = world->GetLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "1/5 names: unanswered (6 bytes)"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "1/5 names for 138: 3"), log.end());
}

TEST_F(GuildWorldTest, JoinRequestAndApprovalRoundTrip)
{
    NetClient::Send(10, 1, true);
    NetClient::Send(10, 13, true);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Guild()->GetApplicantCount() == 2; }, 3000));
    ASSERT_EQ(Guild()->GetListCount(), 3);

    // Apply: pending until the reply, then the entry is marked applied.
    Guild()->ApplyToGuild(31);
    EXPECT_EQ(Guild()->GetPendingId(), 31);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Guild()->GetPendingId() == 0; }, 3000));
    EXPECT_EQ(Guild()->GetListEntry(31).applied, 1);

    // Search by name and by id: the world's guild found, applying from the dialog's button.
    DialogWindow* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    GuildMgr::SearchGuild(false, System::String::NewUtf8("Stone Circle"));
    ASSERT_TRUE(NetTest::PumpUntil([] { return Guild()->GetCurrent().id == 44; }, 3000));
    GuildMgr::SearchGuild(true, System::String::NewUtf8("4x"));
    ASSERT_TRUE(NetTest::PumpUntil([this] {
        const std::vector<std::string> lines = world->GetLog();
        return std::count(lines.begin(), lines.end(), "10/19 search: result 2") == 1;
    }, 3000));
    dialog->PressMessageButton(2);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Guild()->GetListEntry(44).applied == 1; }, 3000));
    EXPECT_EQ(Guild()->GetCurrent().id, 0);

    // Cancel: the mark taken back once the reply arrives; a guild the world does not offer is
    // refused with 4.
    Guild()->CancelApplication(31);
    EXPECT_EQ(Guild()->GetPendingId(), 31);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Guild()->GetPendingId() == 0; }, 3000));
    EXPECT_EQ(Guild()->GetListEntry(31).applied, 0);
    Guild()->CancelApplication(99);
    ASSERT_TRUE(NetTest::PumpUntil([this] {
        const std::vector<std::string> lines = world->GetLog();
        return std::find(lines.begin(), lines.end(), "10/5 cancel 99: result 4") != lines.end();
    }, 3000));

    // Accept applicant 7201: taken off the list, the log asked again and it names the newcomer.
    Guild()->AnswerApplication(7201, 0);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Guild()->GetLogCount() == 2; }, 3000));
    EXPECT_EQ(Guild()->GetApplicantCount(), 1);
    EXPECT_EQ(Guild()->GetApplicant(0).id, 7202u);
    EXPECT_EQ(Guild()->GetPendingApplicantId(), 0u);
    EXPECT_EQ(Utf8(Guild()->GetLogLineAt(1).text), "Fenwick joined");

    // The member list now holds the newcomer at the lowest rank.
    NetClient::Send(10, 12, true);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Guild()->GetMemberCount() == 6; }, 3000));
    EXPECT_EQ(Guild()->FindMember(7201).role, 3);
    const std::vector<std::string> lines = world->GetLog();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "10/3 apply 31: result 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "10/4 accept 7201: result 1"), lines.end());
}

namespace
{
// The requests read back at a bare loopback server: each case's frames are those sent before a
// marker request (10/22), so a refused request shows as none without waiting for silence.
class GuildRequestTest : public GuildMgrTest
{
protected:
    GuildRequestTest()
    {
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~GuildRequestTest() override
    {
        RequestWaitMgr::get_Instance()->ClearAll();
        EventScriptHost::Install(savedHost);
        PlayerDataMgr::SetShortcutRunner(nullptr);
        GuildMgr::SetServerFlagListener(nullptr);
        PlayerDataMgr::get_Instance()->ClearFlags();
        server.Stop();
    }

    std::vector<std::string> Sent(const std::function<void()>& action) { return SentFrames(server, action, 10, 22); }

    static void SetOwnRank(uint8_t rank)
    {
        Deliver(12, World::GuildMembersBody({Member(7100, rank == 0 ? 1 : 0), Member(kOwnId, rank)}));
    }

    LoopbackGameServer server;
    const EventScriptHost savedHost = EventScriptHost::Get();
};

uint16_t s_Destination = 0;
uint8_t s_ListenedFlag = 9;
} // namespace

TEST_F(GuildRequestTest, RequestsCheckTheOwnRanksRights)
{
    StoreFixtureInfo();
    using Frames = std::vector<std::string>;
    struct Case
    {
        const char* name;
        int32_t ownRank; // -1: as it stands
        std::function<void()> action;
        Frames frames;
        std::string tip;
    };
    GuildMgr* guild = Guild();
    const Case cases[] = {
        // Rank 2 holds right 0 only (the notice).
        {"notice by rank 2", 2, [guild] { guild->ChangeNotice(Text("Hi")); }, {"10/15 2 0 72 0 105 0"}, "-"},
        {"action without right 1", -1, [guild] { guild->RequestPlayerAction(7100); }, {}, "No right"},
        {"action for id 0", -1, [guild] { guild->RequestPlayerAction(0); }, {}, "-"},
        {"clear without right 3", -1, [guild] { guild->ClearApplications(); }, {}, "-"},
        {"rank without right 4", -1, [guild] { guild->SetMemberRank(7100, 1); }, {}, "-"},
        // Rank 3 holds no right.
        {"notice by rank 3", 3, [guild] { guild->ChangeNotice(Text("Hi")); }, {}, "-"},
        // The leader holds every right.
        {"action by the leader", 0, [guild] { guild->RequestPlayerAction(7100); }, {"10/9 188 27 0 0"}, "-"},
        {"rank of a member", -1, [guild] { guild->SetMemberRank(7100, 2); }, {"10/18 188 27 0 0 2"}, "-"},
        {"rank of a stranger", -1, [guild] { guild->SetMemberRank(9999, 2); }, {}, "-"},
        {"clear", -1, [guild] { guild->ClearApplications(); }, {"10/27"}, "-"},
        {"expel id 0", -1, [] { GuildMgr::ExpelMember(0); }, {}, "-"},
        {"expel", -1, [] { GuildMgr::ExpelMember(7100); }, {"10/7 188 27 0 0"}, "-"},
        {"list page", -1, [] { GuildMgr::RequestLegionList(2); }, {"10/1 2"}, "-"},
        {"leave and the four asks", -1, [] {
             GuildMgr::LeaveLegion();
             GuildMgr::RequestInfo();
             GuildMgr::RequestMembers();
             GuildMgr::RequestApplicants();
             GuildMgr::RequestSettings();
         }, {"10/8", "10/11", "10/12", "10/13", "10/14"}, "-"},
        {"member detail", -1, [] { GuildMgr::RequestMemberDetail(7100); }, {"1/5 137 1 188 27 0 0"}, "-"},
    };
    for (const Case& c : cases)
    {
        if (c.ownRank >= 0)
            SetOwnRank(static_cast<uint8_t>(c.ownRank));
        PromptMgr::get_Instance()->ShowMessage(7, Text("-"));
        EXPECT_EQ(Sent(c.action), c.frames) << c.name;
        EXPECT_EQ(Tip(), c.tip) << c.name;
    }

    // The rights as the table holds them, row by row.
    Guild()->SetRight(8, 2, 1);
    const Frames rights = Sent([guild] { guild->SendRights(); });
    ASSERT_EQ(rights.size(), 1u);
    EXPECT_EQ(rights[0], "10/16 1 0 1 1 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1");
}

TEST_F(GuildRequestTest, AMemberRowsButtonAsksForItsMemberButNotForThePlayer)
{
    StoreFixtureInfo();
    Group10Handlers::Register();
    NuvraEngine::GameObject* object = NewObject("Row");
    NuvraEngine::GameObject* buttonObject = NewObject(MemberRowWidgets::kButtonName, object);
    auto* button = buttonObject->AddComponent<NuvraEngine::UI::Button>();
    auto* row = object->AddComponent<MemberRow>();
    ASSERT_EQ(row->widgets.button, button);
    row->SetMemberId(static_cast<int32_t>(kOwnId));
    EXPECT_EQ(Sent([button] { button->get_onClick()->Invoke(); }), std::vector<std::string>{});
    row->SetMemberId(7100);
    EXPECT_EQ(Sent([button] { button->get_onClick()->Invoke(); }), std::vector<std::string>{"1/5 137 1 188 27 0 0"});
    MemberRow::SetShowHandler(nullptr);
}

TEST_F(GuildRequestTest, TheExpelDialogCarriesTheMemberOnItsExpelButtonOnly)
{
    StoreFixtureInfo();
    DialogWindow* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    GuildMgr* guild = Guild();
    // Right 5 is the leader's alone in the fixture; a stranger is never asked about.
    struct Case
    {
        int32_t ownRank;
        uint32_t playerId;
        bool asked;
    };
    const Case cases[] = {{1, 7100, false}, {3, 7100, false}, {0, 9999, false}, {0, 0, false}, {0, 7100, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.ownRank) + " " + std::to_string(c.playerId));
        SetOwnRank(static_cast<uint8_t>(c.ownRank));
        dialog->ShowMessage(Text("-"), Text("-"), 0, nullptr, 0, 0);
        EXPECT_EQ(Sent([guild, &c] { guild->AskExpelMember(c.playerId); }), std::vector<std::string>{});
        EXPECT_EQ(Utf8(dialog->GetTitle()), c.asked ? "Expel" : "-");
    }
    EXPECT_EQ(Utf8(dialog->GetText()), "Expel M0?");
    EXPECT_EQ(Utf8(dialog->GetButtonLabel(1)), "Keep");
    EXPECT_EQ(Utf8(dialog->GetButtonLabel(2)), "Expel now");
    EXPECT_EQ(dialog->GetButtonValue(0), 0);
    EXPECT_EQ(dialog->GetButtonValue(1), 0);
    EXPECT_EQ(dialog->GetButtonValue(2), 7100);
    // The close and the keep buttons send nothing; the expel button sends 10/7 for the member.
    EXPECT_EQ(Sent([dialog] { dialog->PressMessageButton(0); }), std::vector<std::string>{});
    EXPECT_EQ(Sent([dialog] { dialog->PressMessageButton(1); }), std::vector<std::string>{});
    EXPECT_EQ(Sent([dialog] { dialog->PressMessageButton(2); }), std::vector<std::string>{"10/7 188 27 0 0"});
}

TEST_F(GuildRequestTest, OpenLegionAndTheServerFlag)
{
    PlayerDataMgr::SetShortcutRunner([](uint16_t id) {
        s_Destination = id;
        return true;
    });
    GuildMgr::SetServerFlagListener([](uint8_t flag) { s_ListenedFlag = flag; });
    s_Destination = 0;

    // Without a guild in the player's data: off to the guild list, nothing asked.
    EXPECT_EQ(Sent([] { Guild()->OpenLegion(true); }), std::vector<std::string>{});
    EXPECT_EQ(s_Destination, GuildMgr::kNoGuildDestination);
    EXPECT_FALSE(Guild()->GetOpenWindowWhenLoaded());

    // With one: record, members, settings, applicants, log, server flag, then the ranking.
    PlayerDataMgr::get_Instance()->SetLegionId(12);
    s_Destination = 0;
    EXPECT_EQ(Sent([] { Guild()->OpenLegion(false); }),
              (std::vector<std::string>{"10/11", "10/12", "10/14", "10/13", "10/23 0 29", "15/28", "10/30"}));
    EXPECT_EQ(s_Destination, 0);
    // A founded guild is opened with its window (the ranking, loaded meanwhile, not asked again).
    LegionRankingMgr::get_Instance()->OnRanking(System::ArrayOf<LegionRankEntry>::New(0));
    EXPECT_EQ(Sent([] { Deliver(2, {1}); }),
              (std::vector<std::string>{"10/11", "10/12", "10/14", "10/13", "10/23 0 29", "15/28"}));
    EXPECT_TRUE(Guild()->GetOpenWindowWhenLoaded());
    EXPECT_EQ(Tip(), "Guild founded");

    // 15/28 stores the flag and hands it on; the player's flag 8003 keeps it off without asking.
    Guild()->SetServerFlag(true);
    EXPECT_EQ(Guild()->GetServerFlag(), 1);
    EXPECT_EQ(s_ListenedFlag, 1);
    PlayerDataMgr::get_Instance()->SetFlag(GuildMgr::kServerFlagOffFlag, true);
    EXPECT_EQ(Sent([] { Guild()->RequestServerFlag(); }), std::vector<std::string>{});
    EXPECT_EQ(Guild()->GetServerFlag(), 0);
    EXPECT_EQ(s_ListenedFlag, 0);
    Guild()->SetServerFlag(true);
    Guild()->Clear();
    EXPECT_EQ(Guild()->GetServerFlag(), 0);
}

TEST_F(GuildMgrTest, AppliedIdsDetailsAndLentUnits)
{
    // Applied ids follow the entries' marks; five at most.
    const std::pair<uint16_t, uint8_t> marks[] = {{31, 1}, {31, 1}, {44, 2}, {44, 1}, {31, 0}, {50, 1}, {51, 1}, {52, 1}};
    for (const auto& [id, applied] : marks)
        Guild()->SyncApplied(GuildSummary{id, nullptr, 0, 0, 0, 0, nullptr, 0, applied});
    EXPECT_EQ(Guild()->GetAppliedCount(), 4);
    EXPECT_TRUE(Guild()->CanApplyMore());
    Guild()->SyncApplied(GuildSummary{53, nullptr, 0, 0, 0, 0, nullptr, 0, 1});
    EXPECT_FALSE(Guild()->CanApplyMore());

    // Details: a member's kept and shown as a member's, a stranger's shown and not kept; a new
    // member list forgets them.
    StoreFixtureInfo();
    Deliver(12, World::GuildMembersBody({Member(7100, 0), Member(7101, 3)}));
    PlayerSummary member{};
    member.id = 7101;
    member.name = Text("M1");
    PlayerSummary stranger{};
    stranger.id = 8800;
    Guild()->OnMemberDetail(member);
    Guild()->OnMemberDetail(stranger);
    EXPECT_TRUE(Guild()->HasMemberDetail(7101));
    EXPECT_FALSE(Guild()->HasMemberDetail(8800));
    EXPECT_EQ(PlayerInfoMgr::get_Instance()->GetPlayer().id, 8800);
    Guild()->ViewMember(7101);
    EXPECT_EQ(PlayerInfoMgr::get_Instance()->GetPlayer().id, 7101);
    Deliver(12, World::GuildMembersBody({Member(7100, 0), Member(7101, 3)}));
    EXPECT_FALSE(Guild()->HasMemberDetail(7101));
    // The player summaries of kind 137 are the members' details.
    FrameWriter summary;
    summary.PutByte(GuildMgr::kGuildWindowId).PutByte(1).PutInt32(7101).PutFixedText(u"M1", 16).PutBytes(Bytes(9, 0));
    summary.PutFixedText(u"", 16).PutBytes(Bytes(9, 0));
    Packet detail = HandlerPacket(1, 5, summary.Body());
    NetClient::GetHandler(1, 5)(detail);
    EXPECT_TRUE(Guild()->HasMemberDetail(7101));

    // The level's row lists, built on first use for the record's level: kinds 3 and 4 of that
    // level or of level 0, in table order.
    const KindLevelRow table[] = {{1, 3, 4}, {2, 3, 0}, {3, 3, 5}, {4, 4, 4}, {5, 5, 4}, {6, 4, 0}, {7, 4, 2}};
    auto* rows = System::ArrayOf<KindLevelRow>::New(static_cast<int32_t>(std::size(table)));
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        rows->At(i) = table[i];
    KindLevelTable::get_Instance()->Store(rows);
    GuildInfo leveled = Guild()->GetGuildInfo();
    leveled.byte1 = 4;
    Guild()->SetGuildInfo(leveled);
    ASSERT_EQ(Guild()->GetLevelRowCountA(), 2);
    ASSERT_EQ(Guild()->GetLevelRowCountB(), 2);
    EXPECT_EQ((std::vector<int32_t>{Guild()->GetLevelRowA(0).Id, Guild()->GetLevelRowA(1).Id, Guild()->GetLevelRowB(0).Id,
                                    Guild()->GetLevelRowB(1).Id}),
              (std::vector<int32_t>{1, 2, 4, 6}));
    EXPECT_EQ(Guild()->GetLevelRowA(-1).Id, 0);
    EXPECT_EQ(Guild()->GetLevelRowB(2).Id, 0);
    KindLevelTable::get_Instance()->Store(nullptr);

    // Leaving takes the lent units (state 4 beside a unit) back; others keep their state.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const std::pair<uint16_t, uint8_t> units[] = {{501, 4}, {502, 1}, {0, 4}, {503, 4}};
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        PlayerRow row{};
        row.dataId = units[slot].first;
        row.inFormation = units[slot].second;
        player->StoreUnit(slot, row);
    }
    Deliver(8, {1});
    const uint8_t after[] = {0, 1, 4, 0};
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(player->GetUnitRow(slot).inFormation, after[slot]) << slot;
    player->AllocateUnits();
    // And forgets the level rows.
    EXPECT_EQ(Guild()->GetLevelRowCountA(), 0);
}
