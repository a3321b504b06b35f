// The script-side Game Center platform: its data classes, the host's callbacks by name and the
// requests over a recording host table.
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/social/GameCenterPlatform.h"
#include "engine/scripting/bindings/GameCenterServices.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

namespace NuvraEngine::SocialPlatforms::GameCenter
{
namespace Bindings = Scripting::Bindings;

namespace
{
// Kept at namespace level because the callbacks are plain functions and the host entries are
// lambdas without captures; neither can reach the fixture's members.
std::vector<std::string> gGcAnswers;
bool gGcAuthenticated = false;
std::vector<Bindings::GameCenterBoardQuery> gGcBoardQueries;
int gGcReleasedBoards = 0;
// Only its address matters: it serves as a non-null handle for a loaded leaderboard, and its value
// is not read.
int gGcBoardTokens = 0;

// The prefix records which of two registered callbacks was answered, which is what the tests on
// replaced requests compare.
void OnFirstBool(bool value)
{
    gGcAnswers.push_back(std::string("first ") + (value ? "true" : "false"));
}
void OnSecondBool(bool value)
{
    gGcAnswers.push_back(std::string("second ") + (value ? "true" : "false"));
}
// Reads the length without a null check, so an answer has to bring an array, even if it is an
// empty one.
void OnFirstScores(System::ArrayOf<ScoreEntry*>* scores)
{
    gGcAnswers.push_back("first scores " + std::to_string(scores->GetLength()));
}
void OnSecondScores(System::ArrayOf<ScoreEntry*>* scores)
{
    gGcAnswers.push_back("second scores " + std::to_string(scores->GetLength()));
}

// The function comes first so that both parameters are written at the call, as in
// GcDelegate<&OnFirstBool, BoolCallback>(). The delegate has no target, and the function's
// signature must match D.
template <auto F, class D>
D* GcDelegate()
{
    return static_cast<D*>(System::Delegate::Of<F>(Runtime::ClassOf<D>(), nullptr));
}

class GameCenterApiTest : public ApiTest
{
protected:
    GameCenterApiTest()
    {
        gGcAnswers.clear();
        gGcAuthenticated = false;
        gGcBoardQueries.clear();
        gGcReleasedBoards = 0;
        // The platform's state is static and would carry callbacks, friends and leaderboards from
        // one test to the next.
        GameCenterPlatform::ResetStaticState();
        // Null means that there is no host, the state in which each test starts unless it installs
        // one.
        Bindings::SetGameCenterHostServices(nullptr);
    }
    ~GameCenterApiTest() override { Bindings::SetGameCenterHostServices(nullptr); }

    // A host whose player is authenticated as "P1" and which records the leaderboard loads.
    void InstallAuthenticatedHost()
    {
        Bindings::GameCenterHostServices host;
        // Reads the flag at each call instead of fixing the answer when the host is installed.
        host.authenticated = [] { return gGcAuthenticated; };
        host.userName = [] { return std::string("Alias"); };
        host.userID = [] { return std::string("P1"); };
        // Does nothing, so a score request stays open until the test delivers the answer through
        // InvokeGameCenterScores.
        host.loadScores = [](const std::string&) {};
        host.loadLeaderboard = [](const Bindings::GameCenterBoardQuery& query, Bindings::GameCenterBoardRecord*) {
            gGcBoardQueries.push_back(query);
            return static_cast<void*>(&gGcBoardTokens);
        };
        // Only counts; the tests compare the number with the loads that were replaced or disposed.
        host.releaseLeaderboard = [](void*) { ++gGcReleasedBoards; };
        Bindings::SetGameCenterHostServices(&host);
        gGcAuthenticated = true;
    }
};

// The cached pointer is taken as the common native base first and then cast down, so the compiler
// applies any offset between the two types. The last cast is unchecked: the wrapper must hold a
// texture.
Nuvra::Texture2D* NativeTexture(NuvraEngine::Texture2D* wrapper)
{
    return static_cast<Nuvra::Texture2D*>(static_cast<Nuvra::Object*>(wrapper->GetCachedPtr()));
}
} // namespace

TEST_F(GameCenterApiTest, ScopeAndPresenceFieldsAreTypedWithTheirEnumerations)
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    const char* ns = "NuvraEngine.SocialPlatforms";
    struct Case
    {
        const char* owner;
        const char* field;
        const char* enumeration;
        const char* member;
        int64_t value;
    };
    // Each row names a field, the enumeration it must be typed with, and one member of that
    // enumeration with its number.
    const Case cases[] = {
        {"PlayerProfile", "m_State", "PresenceState", "Offline", 3},
        {"SocialLeaderboard", "m_UserScope", "PlayerScope", "Global", 0},
        {"SocialLeaderboard", "m_TimeScope", "ScoreTimeScope", "AllTime", 2},
    };
    for (const Case& c : cases)
    {
        // Adds the enumeration's name to a failure, since all rows share the same checks.
        SCOPED_TRACE(c.enumeration);
        const Runtime::Class* enumeration = Runtime::MetadataRegistry::FindClass(engine, ns, c.enumeration);
        ASSERT_NE(enumeration, nullptr);
        // Set when a single member has both the expected name and the expected number; a name on
        // one member and the number on another do not count.
        bool found = false;
        for (int32_t i = 0; i < enumeration->GetEnumMemberCount(); ++i)
            found |= std::string(enumeration->GetEnumMember(i)->name) == c.member &&
                     enumeration->GetEnumMember(i)->value == c.value;
        EXPECT_TRUE(found) << c.member;
        const Runtime::Class* owner = Runtime::MetadataRegistry::FindClass(engine, ns, c.owner);
        ASSERT_NE(owner, nullptr);
        const Runtime::Field* field = owner->FindField(c.field);
        ASSERT_NE(field, nullptr);
        // The field must have the enumeration as its type, although the accessors are used with
        // plain integers.
        EXPECT_EQ(field->GetType()->GetClass(), enumeration);
    }
    // A leaderboard's time scope passes GameKit's week as 1.
    SocialLeaderboard* board = Runtime::New<SocialLeaderboard>();
    board->set_timeScope(1);
    EXPECT_EQ(board->get_timeScope(), Week);
}

TEST_F(GameCenterApiTest, DataClassesStartWithTheirDefaults)
{
    PlayerProfile* profile = Runtime::New<PlayerProfile>();
    // The same number as Offline in the PresenceState row above; a new profile is offline until
    // told otherwise.
    EXPECT_EQ(profile->get_state(), 3);
    EXPECT_FALSE(profile->get_isFriend());
    ASSERT_NE(profile->get_image(), nullptr);
    // Goes past the script wrapper to the native texture, because a wrapper alone does not prove
    // that an image was created.
    Nuvra::Texture2D* image = NativeTexture(profile->get_image());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 32);
    EXPECT_EQ(image->GetHeight(), 32);
    EXPECT_EQ(image->GetTextureFormat(), 5);

    SocialLeaderboard* board = Runtime::New<SocialLeaderboard>();
    EXPECT_EQ(board->get_range().from, 1);
    EXPECT_EQ(board->get_range().count, 10);
    EXPECT_EQ(board->get_userScope(), 0);
    EXPECT_EQ(board->get_timeScope(), 2);
    EXPECT_EQ(board->get_scores()->GetLength(), 0);
    EXPECT_EQ(board->GetUserFilter()->GetLength(), 0);
    EXPECT_EQ(board->get_localUserScore()->get_value(), 0);
    // A rank of -1 marks a score without a place, where 0 could be taken for a real one.
    EXPECT_EQ(board->get_localUserScore()->get_rank(), -1);
    EXPECT_EQ(Utf8(board->get_localUserScore()->get_formattedValue()), "");

    AchievementProgress* progress = Runtime::New<AchievementProgress>(Text("a"), 50.0);
    EXPECT_FALSE(progress->get_completed());
    EXPECT_FALSE(progress->get_hidden());
    // Zero ticks is the runtime's earliest date. It differs from a record's date of 0, which the
    // conversion test expects to become the start of 1970.
    EXPECT_EQ(progress->get_lastReportedDate().GetTicks(), 0);
}

TEST_F(GameCenterApiTest, RecordsConvertWithoutSignErrors)
{
    GcScoreData score;
    score.category = Text("board");
    // Only the top bit of the low half is set. Widened with its sign it would give -2147483648;
    // taken as unsigned it gives 2147483648.
    score.valueLow = static_cast<int32_t>(0x80000000u);
    score.valueHigh = 0;
    score.date = 0;
    ScoreEntry* entry = score.ToScore();
    EXPECT_EQ(entry->get_value(), 2147483648LL);
    EXPECT_EQ(entry->get_date().GetTicks(), System::DateTime::Create(1970, 1, 1, 0, 0, 0).GetTicks());
    score.valueHigh = 1;
    // All bits of the low half are set: 1 * 4294967296 + 4294967295 = 8589934591, which is
    // 0x1FFFFFFFF. With the sign extended, the high half would be lost and the result would be -1.
    score.valueLow = -1;
    EXPECT_EQ(score.ToScore()->get_value(), 0x1FFFFFFFFLL);

    GcAchievementData achievement;
    achievement.identifier = Text("a");
    achievement.lastReportedDate = 0;
    // Uses 2 instead of 1 to show that a non-zero number counts as completed, which a comparison
    // with 1 would miss.
    achievement.completed = 2;
    AchievementProgress* converted = achievement.ToAchievement();
    EXPECT_TRUE(converted->get_completed());
    EXPECT_EQ(converted->get_lastReportedDate().GetTicks(),
              System::DateTime::Create(1970, 1, 1, 0, 0, 0).GetTicks());
}

TEST_F(GameCenterApiTest, ProfileArraysResizeOnlyOnAnotherSizeAndIgnoreBadIndexes)
{
    GameCenterPlatform::ClearFriends(3);
    System::ArrayOf<PlayerProfile*>* first = GameCenterPlatform::GetFriendsArray();
    GcUserProfileData data;
    data.userName = Text("Friend");
    data.userID = Text("F1");
    data.isFriend = 1;
    GameCenterPlatform::SetFriends(data, 1);
    // The same size again: the array object stays, and so does the friend stored at index 1.
    // Despite its name, the call empties nothing in this case.
    GameCenterPlatform::ClearFriends(3);
    EXPECT_EQ(GameCenterPlatform::GetFriendsArray(), first);
    ASSERT_NE(first->Data()[1], nullptr);
    EXPECT_TRUE(first->Data()[1]->get_isFriend());
    // Another size replaces the array, so the earlier friend is gone and anyone still holding the
    // old array sees stale data.
    GameCenterPlatform::ClearFriends(2);
    EXPECT_NE(GameCenterPlatform::GetFriendsArray(), first);
    EXPECT_EQ(GameCenterPlatform::GetFriendsArray()->Data()[1], nullptr);

    GameCenterPlatform::ClearUsers(2);
    // Created before the two bad calls so that it catches the message each of them logs.
    LogCapture log;
    GameCenterPlatform::SetUser(data, -1);
    // With two users the valid indexes are 0 and 1, so 2 is the first one past the end; -1 covers
    // the other side.
    GameCenterPlatform::SetUser(data, 2);
    EXPECT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(GameCenterPlatform::GetUsersArray()->Data()[0], nullptr);
    EXPECT_EQ(GameCenterPlatform::GetUsersArray()->Data()[1], nullptr);
}

TEST_F(GameCenterApiTest, WithoutGameCenterAuthenticationAndFriendsAnswerFalse)
{
    // The answer fills the local player, which scripts obtain first.
    LocalPlayerProfile* player = GameCenterPlatform::GetLocalPlayer();
    // The fixture has removed the host, so the callback is answered with false during the call
    // itself, with no later delivery needed.
    GameCenterPlatform::Authenticate(player, GcDelegate<&OnFirstBool, BoolCallback>());
    GameCenterPlatform::LoadFriends(player, GcDelegate<&OnSecondBool, BoolCallback>());
    EXPECT_EQ(gGcAnswers, (std::vector<std::string>{"first false", "second false"}));
    EXPECT_FALSE(player->get_authenticated());
    EXPECT_EQ(Utf8(player->get_userName()), "");
    EXPECT_EQ(Utf8(player->get_id()), "");

    // Requests that need authentication answer at once.
    LogCapture log;
    // Besides answering false, a request without authentication logs one message, counted below.
    GameCenterPlatform::ReportProgress(Text("a"), 10.0, GcDelegate<&OnFirstBool, BoolCallback>());
    EXPECT_EQ(gGcAnswers.back(), "first false");
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST_F(GameCenterApiTest, OnlyTheLatestScoreRequestIsAnswered)
{
    InstallAuthenticatedHost();
    // The id comes from the host's userID entry.
    EXPECT_EQ(Utf8(GameCenterPlatform::GetLocalPlayer()->get_id()), "P1");
    GameCenterPlatform::LoadScores(Text("board"), GcDelegate<&OnFirstScores, ScoreEntryArrayCallback>());
    // Replaces the callback of the first request, although that one has not been answered yet.
    GameCenterPlatform::LoadScores(Text("board"), GcDelegate<&OnSecondScores, ScoreEntryArrayCallback>());
    Bindings::GameCenterScoreRecord record;
    record.value = 5;
    Bindings::InvokeGameCenterScores({record, record});
    // The callback remains in place after an answer: this second delivery reaches OnSecondScores
    // again, now with one score.
    Bindings::InvokeGameCenterScores({record});
    EXPECT_EQ(gGcAnswers, (std::vector<std::string>{"second scores 2", "second scores 1"}));
}

TEST_F(GameCenterApiTest, QueuedWrappersTakeTheirIntAsBoolean)
{
    InstallAuthenticatedHost();
    // Takes a copy of the installed table to extend it, so the other entries stay as they were.
    Bindings::GameCenterHostServices host = *Bindings::GetGameCenterHostServices();
    // The shared host has no entry for reporting progress. This one does nothing, so the two
    // answers in the log come from the calls by name below.
    host.reportProgress = [](const std::string&, double) {};
    Bindings::SetGameCenterHostServices(&host);
    GameCenterPlatform::ReportProgress(Text("a"), 60.0, GcDelegate<&OnFirstBool, BoolCallback>());
    // The host passes an integer and the callback expects a bool: 1 must arrive as true and 0 as
    // false.
    Bindings::InvokeGameCenterPlatform("ProgressCallbackWrapper", 1);
    Bindings::InvokeGameCenterPlatform("ProgressCallbackWrapper", 0);
    EXPECT_EQ(gGcAnswers, (std::vector<std::string>{"first true", "first false"}));
}

TEST_F(GameCenterApiTest, LeaderboardLoadsAskTheHostAndReleaseTheEarlierRecord)
{
    InstallAuthenticatedHost();
    SocialLeaderboard* query = Runtime::New<SocialLeaderboard>();
    query->set_id(Text("board"));
    query->set_timeScope(1);
    // Nothing has been requested for this board yet; asking about an unknown board is answered
    // with false.
    EXPECT_FALSE(GameCenterPlatform::IsLeaderboardLoading(query));
    auto* filter = System::ArrayOf<System::String*>::New(2);
    filter->Data()[0] = Text("A");
    filter->Data()[1] = Text("B");
    // A filter with entries turns the request into one for given players: the query is marked
    // withPlayers and carries both ids in order.
    query->SetUserFilter(filter);
    GameCenterPlatform::LoadLeaderboardScores(query, GcDelegate<&OnFirstBool, BoolCallback>());
    ASSERT_EQ(gGcBoardQueries.size(), 1u);
    EXPECT_TRUE(gGcBoardQueries[0].withPlayers);
    EXPECT_EQ(gGcBoardQueries[0].playerIDs, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(gGcBoardQueries[0].timeScope, 1);
    EXPECT_EQ(gGcBoardQueries[0].playerScope, 0);

    // A second load on the same board object releases the first host leaderboard.
    GcLeaderboard* loader = (*GameCenterPlatform::GetLeaderboards())[0];
    // Asks for five scores from rank 1, which lets the new query be told from the first by its
    // count.
    loader->Internal_LoadScores(Text("board"), 1, 5, 0, 2);
    EXPECT_EQ(gGcReleasedBoards, 1);
    EXPECT_EQ(gGcBoardQueries.back().count, 5);

    // The host's results reach the query; SetMaxRange takes the full unsigned range.
    Bindings::GameCenterScoreRecord score;
    score.value = 7;
    // The loader's native pointer tells which board the results belong to. The maximum range of
    // 0x80000001 is above the largest signed 32-bit number and would turn negative if it passed
    // through an int.
    Bindings::InvokeGameCenterBoard(static_cast<Bindings::GameCenterBoardRecord*>(loader->GetNativeLeaderboard()),
                                    {score}, &score, 0x80000001u, "Title");
    ASSERT_EQ(query->get_scores()->GetLength(), 1);
    EXPECT_EQ(query->get_scores()->Data()[0]->get_value(), 7);
    EXPECT_EQ(query->get_localUserScore()->get_value(), 7);
    EXPECT_EQ(query->get_maxRange(), 0x80000001u);
    EXPECT_EQ(Utf8(query->get_title()), "Title");

    // Releases the second host leaderboard and clears the pointer; the repeated call finds nothing
    // left to release, so the count stops at 2.
    loader->Dispose();
    loader->Dispose();
    EXPECT_EQ(gGcReleasedBoards, 2);
    EXPECT_EQ(loader->GetNativeLeaderboard(), nullptr);
}
} // namespace NuvraEngine::SocialPlatforms::GameCenter
