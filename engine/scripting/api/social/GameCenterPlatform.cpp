/*
 * Connects script-side social requests to the host's Game Center service and brings the answers
 * back. A request stores its callback in a static slot and starts a native internal call. The
 * answer arrives later through one of the wrapper or setter methods, which converts the flat Gc
 * records into profile, achievement and score objects and then invokes the stored callback. Most
 * load and report requests first check that the local player is authenticated, and answer at once
 * with an empty or false result if not. Leaderboard loads also create a GcLeaderboard that carries
 * results into the caller's board. The shared static state is built on first use by EnsureStatics.
 */
#include "engine/scripting/api/social/GameCenterPlatform.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine::SocialPlatforms::GameCenter
{
namespace
{
// These prefixes rely on adjacent string literals being joined, so each entry below becomes one
// full "Type::Method(args)" signature. The argument list in the string has to agree with the C++
// function type beside it, because the compiler cannot check one against the other.
#define NUVRA_GC_PLATFORM "NuvraEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
#define NUVRA_GC_BOARD "NuvraEngine.SocialPlatforms.GameCenter.GcLeaderboard::"
InternalCall<void()> s_GcAuthenticate{NUVRA_GC_PLATFORM "Internal_Authenticate()"};
// Booleans cross this boundary as int32_t, here and in the other yes/no calls. The Internal_
// wrappers further down turn them into bool with a != 0 test, so callers never see the raw
// integer.
InternalCall<int32_t()> s_GcAuthenticated{NUVRA_GC_PLATFORM "Internal_Authenticated()"};
InternalCall<System::String*()> s_GcUserName{NUVRA_GC_PLATFORM "Internal_UserName()"};
InternalCall<System::String*()> s_GcUserID{NUVRA_GC_PLATFORM "Internal_UserID()"};
InternalCall<int32_t()> s_GcUnderage{NUVRA_GC_PLATFORM "Internal_Underage()"};
InternalCall<Texture2D*()> s_GcUserImage{NUVRA_GC_PLATFORM "Internal_UserImage()"};
InternalCall<void()> s_GcLoadFriends{NUVRA_GC_PLATFORM "Internal_LoadFriends()"};
InternalCall<void()> s_GcLoadDescriptions{NUVRA_GC_PLATFORM "Internal_LoadAchievementDescriptions()"};
InternalCall<void()> s_GcLoadAchievements{NUVRA_GC_PLATFORM "Internal_LoadAchievements()"};
InternalCall<void(System::String*, double)> s_GcReportProgress{
    NUVRA_GC_PLATFORM "Internal_ReportProgress(System.String,System.Double)"};
InternalCall<void(int64_t, System::String*)> s_GcReportScore{
    NUVRA_GC_PLATFORM "Internal_ReportScore(System.Int64,System.String)"};
InternalCall<void(System::String*)> s_GcLoadScores{NUVRA_GC_PLATFORM "Internal_LoadScores(System.String)"};
InternalCall<void()> s_GcShowAchievements{NUVRA_GC_PLATFORM "Internal_ShowAchievementsUI()"};
InternalCall<void()> s_GcShowLeaderboard{NUVRA_GC_PLATFORM "Internal_ShowLeaderboardUI()"};
InternalCall<void(System::ArrayOf<System::String*>*)> s_GcLoadUsers{
    NUVRA_GC_PLATFORM "Internal_LoadUsers(System.String[])"};
InternalCall<void()> s_GcResetAchievements{NUVRA_GC_PLATFORM "Internal_ResetAllAchievements()"};
// The signature string says System.Boolean while the C++ type is int32_t;
// Internal_ShowDefaultAchievementBanner passes exactly 1 or 0.
InternalCall<void(int32_t)> s_GcShowBanner{
    NUVRA_GC_PLATFORM "Internal_ShowDefaultAchievementBanner(System.Boolean)"};
InternalCall<void(System::String*, int32_t)> s_GcShowSpecificLeaderboard{
    NUVRA_GC_PLATFORM "Internal_ShowSpecificLeaderboardUI(System.String,System.Int32)"};
// These are instance calls: the leading GcLeaderboard* is the object itself and so does not appear
// in the signature's argument list, which starts with the category string.
InternalCall<void(GcLeaderboard*, System::String*, int32_t, int32_t, int32_t, int32_t)> s_GcBoardLoadScores{
    NUVRA_GC_BOARD "Internal_LoadScores(System.String,System.Int32,System.Int32,System.Int32,System.Int32)"};
InternalCall<void(GcLeaderboard*, System::String*, int32_t, System::ArrayOf<System::String*>*)>
    s_GcBoardLoadScoresWithUsers{NUVRA_GC_BOARD "Internal_LoadScoresWithUsers(System.String,System.Int32,System.String[])"};
InternalCall<int32_t(GcLeaderboard*)> s_GcBoardLoading{NUVRA_GC_BOARD "Loading()"};
InternalCall<void(GcLeaderboard*)> s_GcBoardDispose{NUVRA_GC_BOARD "Dispose()"};
#undef NUVRA_GC_PLATFORM
#undef NUVRA_GC_BOARD

void GameCenterInfo(const char* text)
{
    Debug::Log(System::String::NewUtf8(text));
}

// Allocates a new zero-length array on each call. It lets requests that cannot run hand their
// callback a real, iterable array instead of null.
template <class T>
System::ArrayOf<T*>* EmptyArrayOf()
{
    return System::ArrayOf<T*>::New(0);
}
} // namespace

// ---- Records ----
PlayerProfile* GcUserProfileData::ToProfile() const
{
    // Only the exact value 1 counts as a friend; a 2 would give false, unlike the != 0 tests in
    // the achievement records. The record has no presence information to pass on, so each profile
    // starts as offline.
    return Runtime::New<PlayerProfile>(userName, userID, isFriend == 1, kPresenceStateOffline, image);
}

AchievementInfo* GcAchievementDescriptionData::ToAchievementInfo() const
{
    return Runtime::New<AchievementInfo>(identifier, title, image, achievedDescription, unachievedDescription,
                                         hidden != 0, points);
}

AchievementProgress* GcAchievementData::ToAchievement() const
{
    // percentCompleted is passed through unchanged and is independent of the completed flag;
    // neither is derived from the other here. The date is held as Unix seconds and converted on
    // the way out.
    return Runtime::New<AchievementProgress>(identifier, percentCompleted, completed != 0, hidden != 0,
                                             DateFromUnixSeconds(lastReportedDate));
}

ScoreEntry* GcScoreData::ToScore() const
{
    // Rebuilds a 64-bit score from two 32-bit halves. Both go through uint32_t first so that a
    // negative half is not sign-extended into the other, and the shift is done unsigned. For
    // example high 1 and low 5 give 4294967296 + 5 = 4294967301, while high -1 and low -1 give
    // -4294967296 + 4294967295 = -1. Without the uint32_t cast on the low half, a low word with
    // its top bit set would take 4294967296 off the result.
    const int64_t value = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(valueHigh)) << 32) +
                          static_cast<int64_t>(static_cast<uint32_t>(valueLow));
    return Runtime::New<ScoreEntry>(category, value, playerID, DateFromUnixSeconds(date), formattedValue, rank);
}

void GcUserProfileData::RegisterClass(Runtime::ClassBuilder<GcUserProfileData>& builder)
{
    builder.Field("userName", &GcUserProfileData::userName, Runtime::kFieldPublic);
    builder.Field("userID", &GcUserProfileData::userID, Runtime::kFieldPublic);
    builder.Field("isFriend", &GcUserProfileData::isFriend, Runtime::kFieldPublic);
    builder.Field("image", &GcUserProfileData::image, Runtime::kFieldPublic);
}

void GcAchievementDescriptionData::RegisterClass(Runtime::ClassBuilder<GcAchievementDescriptionData>& builder)
{
    // The registered names carry an m_ prefix that the C++ members lack, here and in the
    // achievement and score records, whereas GcUserProfileData registers its names without one.
    // Renaming a C++ member therefore does not change the registered name, and the strings must be
    // kept as they are for lookups by name.
    builder.Field("m_Identifier", &GcAchievementDescriptionData::identifier, Runtime::kFieldPublic);
    builder.Field("m_Title", &GcAchievementDescriptionData::title, Runtime::kFieldPublic);
    builder.Field("m_Image", &GcAchievementDescriptionData::image, Runtime::kFieldPublic);
    builder.Field("m_AchievedDescription", &GcAchievementDescriptionData::achievedDescription, Runtime::kFieldPublic);
    builder.Field("m_UnachievedDescription", &GcAchievementDescriptionData::unachievedDescription,
                  Runtime::kFieldPublic);
    builder.Field("m_Hidden", &GcAchievementDescriptionData::hidden, Runtime::kFieldPublic);
    builder.Field("m_Points", &GcAchievementDescriptionData::points, Runtime::kFieldPublic);
}

void GcAchievementData::RegisterClass(Runtime::ClassBuilder<GcAchievementData>& builder)
{
    builder.Field("m_Identifier", &GcAchievementData::identifier, Runtime::kFieldPublic);
    builder.Field("m_PercentCompleted", &GcAchievementData::percentCompleted, Runtime::kFieldPublic);
    builder.Field("m_Completed", &GcAchievementData::completed, Runtime::kFieldPublic);
    builder.Field("m_Hidden", &GcAchievementData::hidden, Runtime::kFieldPublic);
    builder.Field("m_LastReportedDate", &GcAchievementData::lastReportedDate, Runtime::kFieldPublic);
}

void GcScoreData::RegisterClass(Runtime::ClassBuilder<GcScoreData>& builder)
{
    builder.Field("m_Category", &GcScoreData::category, Runtime::kFieldPublic);
    // The score is registered as two separate 32-bit halves; they only become one number in
    // ToScore.
    builder.Field("m_ValueLow", &GcScoreData::valueLow, Runtime::kFieldPublic);
    builder.Field("m_ValueHigh", &GcScoreData::valueHigh, Runtime::kFieldPublic);
    builder.Field("m_Date", &GcScoreData::date, Runtime::kFieldPublic);
    builder.Field("m_FormattedValue", &GcScoreData::formattedValue, Runtime::kFieldPublic);
    builder.Field("m_PlayerID", &GcScoreData::playerID, Runtime::kFieldPublic);
    builder.Field("m_Rank", &GcScoreData::rank, Runtime::kFieldPublic);
}

// ---- GcLeaderboard ----
GcLeaderboard::~GcLeaderboard() = default;

// Converts the raw records one by one with ToScore and gives the board a newly built array, so the
// board never holds the raw records. A null input is treated as zero scores and still replaces the
// board's scores with an empty array.
void GcLeaderboard::SetScores(System::ArrayOf<GcScoreData>* scores)
{
    // With no board attached there is nowhere to put results, so they are dropped without an
    // error. The other setters of this class follow the same rule.
    if (m_GenericLeaderboard == nullptr)
        return;
    const int32_t count = scores != nullptr ? scores->GetLength() : 0;
    auto* converted = System::ArrayOf<ScoreEntry*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        converted->Data()[i] = scores->Data()[i].ToScore();
    m_GenericLeaderboard->SetScores(converted);
}

// Takes the record by value and converts it only when a board is attached, so no ScoreEntry is
// allocated for a result that would be dropped.
void GcLeaderboard::SetLocalScore(GcScoreData score)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetLocalUserScore(score.ToScore());
}

void GcLeaderboard::SetMaxRange(uint32_t maxRange)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetMaxRange(maxRange);
}

void GcLeaderboard::SetTitle(System::String* title)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetTitle(title);
}

// Passes this along with the query, so the native side receives the loader whose setters can take
// the results. The method itself returns nothing.
void GcLeaderboard::Internal_LoadScores(System::String* category, int32_t from, int32_t count, int32_t playerScope,
                                        int32_t timeScope)
{
    s_GcBoardLoadScores(this, category, from, count, playerScope, timeScope);
}

void GcLeaderboard::Internal_LoadScoresWithUsers(System::String* category, int32_t timeScope,
                                                 System::ArrayOf<System::String*>* userIDs)
{
    s_GcBoardLoadScoresWithUsers(this, category, timeScope, userIDs);
}

bool GcLeaderboard::Loading()
{
    return s_GcBoardLoading(this) != 0;
}

void GcLeaderboard::Dispose()
{
    s_GcBoardDispose(this);
}

// Releases the native side through Dispose when the object is finalized. The base finalizer runs
// on both paths: after a normal Dispose, and also when Dispose throws, in which case the exception
// is passed on afterwards. Only one of the two base calls runs unless the base finalizer itself
// throws.
void GcLeaderboard::Finalize()
{
    try
    {
        Dispose();
    }
    catch (...)
    {
        System::Object::Finalize();
        throw;
    }
    System::Object::Finalize();
}

void GcLeaderboard::RegisterClass(Runtime::ClassBuilder<GcLeaderboard>& builder)
{
    builder.Field("m_InternalLeaderboard", &GcLeaderboard::m_InternalLeaderboard);
    builder.Field("m_GenericLeaderboard", &GcLeaderboard::m_GenericLeaderboard);
    // The four setters are registered with the private flag, while Loading and Dispose below use
    // the default flags. The two Internal_ load methods are not registered; LoadLeaderboardScores
    // calls them directly from C++.
    builder.Method<&GcLeaderboard::SetScores>("SetScores", Runtime::kMethodPrivate);
    builder.Method<&GcLeaderboard::SetLocalScore>("SetLocalScore", Runtime::kMethodPrivate);
    builder.Method<&GcLeaderboard::SetMaxRange>("SetMaxRange", Runtime::kMethodPrivate);
    builder.Method<&GcLeaderboard::SetTitle>("SetTitle", Runtime::kMethodPrivate);
    builder.Method<&GcLeaderboard::Loading>("Loading");
    builder.Method<&GcLeaderboard::Dispose>("Dispose");
}

// ---- GameCenterPlatform static state ----
BoolCallback* GameCenterPlatform::s_AuthenticateCallback = nullptr;
// Each kind of request has a single callback slot, not a queue. Starting the same kind of request
// again before the first answer arrives replaces the earlier callback.
BoolCallback* GameCenterPlatform::s_FriendsCallback = nullptr;
AchievementInfoArrayCallback* GameCenterPlatform::s_AchievementDescriptionLoaderCallback = nullptr;
AchievementProgressArrayCallback* GameCenterPlatform::s_AchievementLoaderCallback = nullptr;
BoolCallback* GameCenterPlatform::s_ProgressCallback = nullptr;
BoolCallback* GameCenterPlatform::s_ScoreCallback = nullptr;
ScoreEntryArrayCallback* GameCenterPlatform::s_ScoreLoaderCallback = nullptr;
BoolCallback* GameCenterPlatform::s_LeaderboardCallback = nullptr;
PlayerProfileArrayCallback* GameCenterPlatform::s_UsersCallback = nullptr;
System::ArrayOf<AchievementInfo*>* GameCenterPlatform::s_AchievementDescriptions = nullptr;
System::ArrayOf<PlayerProfile*>* GameCenterPlatform::s_Friends = nullptr;
System::ArrayOf<PlayerProfile*>* GameCenterPlatform::s_Users = nullptr;
BoolCallback* GameCenterPlatform::s_ResetAchievements = nullptr;
LocalPlayerProfile* GameCenterPlatform::s_LocalUser = nullptr;
System::Collections::Generic::List<GcLeaderboard*>* GameCenterPlatform::s_Leaderboards = nullptr;

// Builds the static state on first use. s_Leaderboards serves as the "already initialised" marker,
// since ResetStaticState always leaves it non-null. Code that reads the arrays, the local user or
// the leaderboard list calls this first.
void GameCenterPlatform::EnsureStatics()
{
    if (s_Leaderboards == nullptr)
        ResetStaticState();
}

// Puts every static back to its starting value. This also clears the callback slots, the cached
// local user and the list of loaders, so calling it while requests are outstanding forgets who was
// waiting for them.
void GameCenterPlatform::ResetStaticState()
{
    s_AuthenticateCallback = nullptr;
    s_FriendsCallback = nullptr;
    s_AchievementDescriptionLoaderCallback = nullptr;
    s_AchievementLoaderCallback = nullptr;
    s_ProgressCallback = nullptr;
    s_ScoreCallback = nullptr;
    s_ScoreLoaderCallback = nullptr;
    s_LeaderboardCallback = nullptr;
    s_UsersCallback = nullptr;
    // The three caches start as empty arrays, not null, so a trigger that arrives before any Clear
    // call can still pass on a valid array.
    s_AchievementDescriptions = EmptyArrayOf<AchievementInfo>();
    s_Friends = EmptyArrayOf<PlayerProfile>();
    s_Users = EmptyArrayOf<PlayerProfile>();
    s_ResetAchievements = nullptr;
    s_LocalUser = nullptr;
    // Assigned last because EnsureStatics tests this pointer. If one of the allocations above
    // throws, the marker is still null on first use and the next EnsureStatics call starts the
    // setup again.
    s_Leaderboards = Runtime::New<System::Collections::Generic::List<GcLeaderboard*>>();
}

// ---- Requests ----
void GameCenterPlatform::Authenticate(LocalPlayerProfile*, BoolCallback* callback)
{
    // The callback is stored before the native call starts, so an answer that arrives during that
    // call already finds it. The other requests keep the same order. The profile argument is
    // unnamed and unused; the answer always goes to the shared s_LocalUser.
    s_AuthenticateCallback = callback;
    Internal_Authenticate();
}

void GameCenterPlatform::LoadFriends(LocalPlayerProfile*, BoolCallback* callback)
{
    // Unlike LoadUsers, this starts the native call without checking authentication first. The
    // answer comes back through TriggerFriendsCallbackWrapper.
    s_FriendsCallback = callback;
    Internal_LoadFriends();
}

// Without authentication the callback is invoked before this method returns, with an empty array;
// otherwise it runs later from TriggerUsersCallbackWrapper. A null callback throws on the first
// path but is accepted on the second, where the trigger simply skips it.
// LoadAchievementDescriptions, LoadAchievements and LoadScores behave the same way.
void GameCenterPlatform::LoadUsers(System::ArrayOf<System::String*>* userIDs, PlayerProfileArrayCallback* callback)
{
    if (!RequireAuthentication())
    {
        if (callback == nullptr)
            Runtime::ThrowNullReference();
        callback->Invoke(EmptyArrayOf<PlayerProfile>());
        return;
    }
    // Must come after RequireAuthentication, which reaches EnsureStatics through GetLocalPlayer.
    // The first such call resets every callback slot, so a callback stored before the check would
    // be wiped.
    s_UsersCallback = callback;
    Internal_LoadUsers(userIDs);
}

void GameCenterPlatform::LoadAchievementDescriptions(AchievementInfoArrayCallback* callback)
{
    if (!RequireAuthentication())
    {
        if (callback == nullptr)
            Runtime::ThrowNullReference();
        callback->Invoke(EmptyArrayOf<AchievementInfo>());
        return;
    }
    s_AchievementDescriptionLoaderCallback = callback;
    Internal_LoadAchievementDescriptions();
}

void GameCenterPlatform::LoadAchievements(AchievementProgressArrayCallback* callback)
{
    if (!RequireAuthentication())
    {
        if (callback == nullptr)
            Runtime::ThrowNullReference();
        callback->Invoke(EmptyArrayOf<AchievementProgress>());
        return;
    }
    s_AchievementLoaderCallback = callback;
    Internal_LoadAchievements();
}

namespace
{
// Gives a yes/no request its immediate negative answer when it cannot be started. The callback is
// required here, so null throws.
void AnswerFalse(BoolCallback* callback)
{
    if (callback == nullptr)
        Runtime::ThrowNullReference();
    callback->Invoke(false);
}
} // namespace

// The id and progress go to the host unchanged, with no range check on progress here. The result
// comes back through ProgressCallbackWrapper, or as an immediate false when the player is not
// authenticated.
void GameCenterPlatform::ReportProgress(System::String* id, double progress, BoolCallback* callback)
{
    if (!RequireAuthentication())
        return AnswerFalse(callback);
    s_ProgressCallback = callback;
    Internal_ReportProgress(id, progress);
}

void GameCenterPlatform::ReportScore(int64_t score, System::String* board, BoolCallback* callback)
{
    if (!RequireAuthentication())
        return AnswerFalse(callback);
    s_ScoreCallback = callback;
    Internal_ReportScore(score, board);
}

// Loads scores by category name alone and delivers them as an array to the callback.
// LoadLeaderboardScores differs in that it fills a board object and reports only success or
// failure.
void GameCenterPlatform::LoadScores(System::String* category, ScoreEntryArrayCallback* callback)
{
    if (!RequireAuthentication())
    {
        if (callback == nullptr)
            Runtime::ThrowNullReference();
        callback->Invoke(EmptyArrayOf<ScoreEntry>());
        return;
    }
    s_ScoreLoaderCallback = callback;
    Internal_LoadScores(category);
}

// Wraps the caller's board in a new GcLeaderboard, remembers that loader and starts one of two
// native loads. Scores reach the board through the loader's setters, and the callback receives
// only a bool from LeaderboardCallbackWrapper.
void GameCenterPlatform::LoadLeaderboardScores(System::Object* board, BoolCallback* callback)
{
    EnsureStatics();
    if (!RequireAuthentication())
        return AnswerFalse(callback);
    s_LeaderboardCallback = callback;
    // dynamic_cast gives null both for a null board and for an object of another type. The two
    // checks below separate the cases: a wrong type throws an invalid cast, a null board throws a
    // null reference.
    auto* query = dynamic_cast<SocialLeaderboard*>(board);
    if (query == nullptr && board != nullptr)
        Runtime::ThrowInvalidCast();
    if (query == nullptr)
        Runtime::ThrowNullReference();
    GcLeaderboard* loader = Runtime::New<GcLeaderboard>(query);
    // The loader is listed before its load starts so that IsLeaderboardLoading can find it from
    // then on. The list also keeps a reference to the loader after this method returns.
    s_Leaderboards->Add(loader);
    System::ArrayOf<System::String*>* filter = query->GetUserFilter();
    if (filter == nullptr)
        Runtime::ThrowNullReference();
    // A non-empty user filter takes priority over the range. With two ids in the filter, only the
    // board id, time scope and those ids are sent, and range and user scope are ignored. With an
    // empty filter and a range of from 1, count 10, the call carries 1, 10, the user scope and the
    // time scope.
    if (filter->GetLength() > 0)
    {
        loader->Internal_LoadScoresWithUsers(query->get_id(), query->get_timeScope(), filter);
        return;
    }
    const ScoreRange range = query->get_range();
    loader->Internal_LoadScores(query->get_id(), range.from, range.count, query->get_userScope(),
                                query->get_timeScope());
}

// Searches the remembered loaders in the order they were added, and the first one that contains
// the board decides the answer. A board that was never loaded gives false, as does a player who is
// not authenticated.
bool GameCenterPlatform::IsLeaderboardLoading(System::Object* board)
{
    EnsureStatics();
    if (!RequireAuthentication())
        return false;
    for (int32_t i = 0; i < s_Leaderboards->GetCount(); ++i)
    {
        // The cast sits inside the loop, so an object of the wrong type throws only when at least
        // one loader is listed; with an empty list the result is false. A null board does not
        // throw here and is passed on to Contains as null.
        auto* query = dynamic_cast<SocialLeaderboard*>(board);
        if (query == nullptr && board != nullptr)
            Runtime::ThrowInvalidCast();
        GcLeaderboard* entry = (*s_Leaderboards)[i];
        if (entry->Contains(query))
            return entry->Loading();
    }
    return false;
}

// Starts without an authentication check. The outcome is reported through
// TriggerResetAchievementCallback.
void GameCenterPlatform::ResetAllAchievements(BoolCallback* callback)
{
    s_ResetAchievements = callback;
    Internal_ResetAllAchievements();
}

void GameCenterPlatform::ShowAchievementsUI()
{
    Internal_ShowAchievementsUI();
}

void GameCenterPlatform::ShowLeaderboardUI()
{
    Internal_ShowLeaderboardUI();
}

void GameCenterPlatform::ShowSpecificLeaderboardUI(System::String* leaderboardID, int32_t timeScope)
{
    Internal_ShowSpecificLeaderboardUI(leaderboardID, timeScope);
}

void GameCenterPlatform::ShowDefaultAchievementBanner(bool value)
{
    Internal_ShowDefaultAchievementBanner(value);
}

// Returns the one shared local profile, creating it on first use. Callers always get the same
// object until the static state is reset, so later updates by FillLocalPlayer or SetFriends are
// visible through references they already hold.
LocalPlayerProfile* GameCenterPlatform::GetLocalPlayer()
{
    EnsureStatics();
    if (s_LocalUser == nullptr)
        s_LocalUser = Runtime::New<LocalPlayerProfile>();
    // Fills the profile only while it still has the default id, which marks it as not yet filled.
    // Once a real id is stored the comparison fails, and later calls skip the native queries for
    // name, id and image. While the host reports no authentication, the profile is returned as it
    // stands.
    if (Internal_Authenticated() && System::String::Equals(s_LocalUser->get_id(), DefaultUserId()))
        FillLocalPlayer();
    return s_LocalUser;
}

SocialLeaderboard* GameCenterPlatform::NewLeaderboard()
{
    return Runtime::New<SocialLeaderboard>();
}

AchievementProgress* GameCenterPlatform::NewAchievement()
{
    return Runtime::New<AchievementProgress>();
}

// Gate for requests that need a signed-in player. It reads the flag from the cached profile, and
// GetLocalPlayer gets the chance to fill that profile first, so a player the host already knows
// passes on the first call. A failure is logged, and the caller must still answer its callback.
bool GameCenterPlatform::RequireAuthentication()
{
    if (!GetLocalPlayer()->get_authenticated())
    {
        GameCenterInfo("Must authenticate first");
        return false;
    }
    return true;
}

// Copies all five values from the host into the existing profile, overwriting what was there. It
// does not create the profile, so s_LocalUser has to exist already or this throws.
void GameCenterPlatform::FillLocalPlayer()
{
    if (s_LocalUser == nullptr)
        Runtime::ThrowNullReference();
    s_LocalUser->SetAuthenticated(Internal_Authenticated());
    s_LocalUser->SetUserName(Internal_UserName());
    s_LocalUser->SetUserID(Internal_UserID());
    s_LocalUser->SetUnderage(Internal_Underage());
    s_LocalUser->SetImage(Internal_UserImage());
}

// ---- Host callbacks ----
void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    // Without a waiting callback nothing is refreshed here. GetLocalPlayer fills the profile on
    // demand while it still has the default id.
    if (s_AuthenticateCallback == nullptr)
        return;
    // Runs before the callback so that code inside it already sees the new name, id and
    // authenticated flag. It runs for a failed result too, and the callback receives true only
    // when result is exactly 1.
    FillLocalPlayer();
    s_AuthenticateCallback->Invoke(result == 1);
}

// Takes the pointer by reference so that it can replace the static array itself. An array that
// already has the requested length is kept together with its entries: going from 3 to 3 changes
// nothing, while 3 to 5 allocates a new array and does not copy the old profiles over.
void GameCenterPlatform::ResizeProfileArray(System::ArrayOf<PlayerProfile*>*& array, int32_t size)
{
    if (array == nullptr || array->GetLength() != size)
        array = System::ArrayOf<PlayerProfile*>::New(size);
}

void GameCenterPlatform::SetProfileData(System::ArrayOf<PlayerProfile*>* array, const GcUserProfileData& data,
                                        int32_t index)
{
    // Valid indexes run from 0 to length - 1, so index 3 in an array of 3 is refused. A bad index
    // is logged and ignored here and does not throw.
    if (array == nullptr || index < 0 || index >= array->GetLength())
    {
        GameCenterInfo("Trying to set profile data at an index outside the array");
        return;
    }
    array->Data()[index] = data.ToProfile();
}

void GameCenterPlatform::SetProfileImage(System::ArrayOf<PlayerProfile*>* array, Texture2D* texture, int32_t index)
{
    if (array == nullptr || index < 0 || index >= array->GetLength())
    {
        GameCenterInfo("Invalid texture when setting user image");
        GameCenterInfo("Trying to set profile data at an index outside the array");
        return;
    }
    PlayerProfile* profile = array->Data()[index];
    // The slot must already hold a profile, so SetFriends or SetUser has to run for an index
    // before its image is set. A valid index with an empty slot throws, while an index outside the
    // array is only logged.
    if (profile == nullptr)
        Runtime::ThrowNullReference();
    profile->SetImage(texture);
}

// First step of a friends delivery: size the array here, fill it with SetFriends, optionally add
// images with SetFriendImage, then finish with TriggerFriendsCallbackWrapper. Users follow the
// same sequence with their own methods and array.
void GameCenterPlatform::ClearFriends(int32_t size)
{
    EnsureStatics();
    ResizeProfileArray(s_Friends, size);
}

void GameCenterPlatform::ClearUsers(int32_t size)
{
    EnsureStatics();
    ResizeProfileArray(s_Users, size);
}

void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t index)
{
    EnsureStatics();
    SetProfileData(s_Friends, data, index);
}

void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t index)
{
    EnsureStatics();
    SetProfileData(s_Users, data, index);
}

void GameCenterPlatform::SetFriendImage(Texture2D* texture, int32_t index)
{
    EnsureStatics();
    SetProfileImage(s_Friends, texture, index);
}

void GameCenterPlatform::SetUserImage(Texture2D* texture, int32_t index)
{
    EnsureStatics();
    SetProfileImage(s_Users, texture, index);
}

void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    EnsureStatics();
    if (s_Friends != nullptr)
    {
        // The friends are attached to the local profile, so that profile must exist by now, even
        // if no callback is waiting.
        if (s_LocalUser == nullptr)
            Runtime::ThrowNullReference();
        // Attached before the callback runs, so the callback can read the friends from the local
        // profile; it receives only a bool itself. They are attached whatever result says.
        s_LocalUser->SetFriends(s_Friends);
    }
    if (s_FriendsCallback != nullptr)
        s_FriendsCallback->Invoke(result == 1);
}

void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    EnsureStatics();
    // Hands over s_Users itself, not a copy. A later SetUser call writes into that same array
    // unless ClearUsers has replaced it with one of another length.
    if (s_UsersCallback != nullptr)
        s_UsersCallback->Invoke(s_Users);
}

// Sizes the description array ahead of the SetAchievementDescription calls. As with profiles, an
// array of the same length is kept with its entries, and a different length gives a new one.
void GameCenterPlatform::ClearAchievementDescriptions(int32_t size)
{
    EnsureStatics();
    if (s_AchievementDescriptions == nullptr || s_AchievementDescriptions->GetLength() != size)
        s_AchievementDescriptions = System::ArrayOf<AchievementInfo*>::New(size);
}

void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t index)
{
    EnsureStatics();
    if (s_AchievementDescriptions == nullptr)
        Runtime::ThrowNullReference();
    // An index outside the array throws here, in contrast to the image setter below and the
    // profile setters, which log and return.
    if (index < 0 || index >= s_AchievementDescriptions->GetLength())
        Runtime::ThrowIndexOutOfRange();
    s_AchievementDescriptions->Data()[index] = data.ToAchievementInfo();
}

void GameCenterPlatform::SetAchievementDescriptionImage(Texture2D* texture, int32_t index)
{
    EnsureStatics();
    if (s_AchievementDescriptions == nullptr || index < 0 || index >= s_AchievementDescriptions->GetLength())
    {
        GameCenterInfo("Achievement description index out of range when setting its image");
        return;
    }
    AchievementInfo* description = s_AchievementDescriptions->Data()[index];
    // The description has to be stored before its image; an empty slot at a valid index throws.
    if (description == nullptr)
        Runtime::ThrowNullReference();
    description->SetImage(texture);
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    EnsureStatics();
    if (s_AchievementDescriptionLoaderCallback == nullptr || s_AchievementDescriptions == nullptr)
        return;
    // An empty result is logged but still delivered, so the caller learns that loading has
    // finished.
    if (s_AchievementDescriptions->GetLength() == 0)
        GameCenterInfo("No achievement descriptions returned");
    s_AchievementDescriptionLoaderCallback->Invoke(s_AchievementDescriptions);
}

// Receives all achievements in one array, unlike descriptions, which arrive one at a time. Nothing
// is converted when no callback is waiting.
void GameCenterPlatform::AchievementCallbackWrapper(System::ArrayOf<GcAchievementData>* result)
{
    if (s_AchievementLoaderCallback == nullptr)
        return;
    // A null result counts as zero achievements, so the callback always receives a non-null array.
    // The loop then never touches result, which makes the dereference inside it valid.
    const int32_t count = result != nullptr ? result->GetLength() : 0;
    if (count == 0)
        GameCenterInfo("No achievements returned");
    auto* converted = System::ArrayOf<AchievementProgress*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        converted->Data()[i] = result->Data()[i].ToAchievement();
    s_AchievementLoaderCallback->Invoke(converted);
}

void GameCenterPlatform::ProgressCallbackWrapper(bool success)
{
    if (s_ProgressCallback != nullptr)
        s_ProgressCallback->Invoke(success);
}

void GameCenterPlatform::ScoreCallbackWrapper(bool success)
{
    if (s_ScoreCallback != nullptr)
        s_ScoreCallback->Invoke(success);
}

// Delivers the scores asked for by LoadScores. They are converted into a new array and not cached
// in a static; null becomes an empty array, with no log message in that case.
void GameCenterPlatform::ScoreLoaderCallbackWrapper(System::ArrayOf<GcScoreData>* result)
{
    if (s_ScoreLoaderCallback == nullptr)
        return;
    const int32_t count = result != nullptr ? result->GetLength() : 0;
    auto* converted = System::ArrayOf<ScoreEntry*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        converted->Data()[i] = result->Data()[i].ToScore();
    s_ScoreLoaderCallback->Invoke(converted);
}

// Reports the end of a LoadLeaderboardScores request. The scores themselves are not passed here,
// as they reach the board through GcLeaderboard.
void GameCenterPlatform::LeaderboardCallbackWrapper(bool success)
{
    if (s_LeaderboardCallback != nullptr)
        s_LeaderboardCallback->Invoke(success);
}

void GameCenterPlatform::TriggerResetAchievementCallback(bool success)
{
    if (s_ResetAchievements != nullptr)
        s_ResetAchievements->Invoke(success);
}

// ---- Internal calls ----
void GameCenterPlatform::Internal_Authenticate()
{
    s_GcAuthenticate();
}
// Asks the host on every call, whereas RequireAuthentication relies on the flag cached in the
// local profile. The two can differ until FillLocalPlayer runs again.
bool GameCenterPlatform::Internal_Authenticated()
{
    return s_GcAuthenticated() != 0;
}
System::String* GameCenterPlatform::Internal_UserName()
{
    return s_GcUserName();
}
System::String* GameCenterPlatform::Internal_UserID()
{
    return s_GcUserID();
}
bool GameCenterPlatform::Internal_Underage()
{
    return s_GcUnderage() != 0;
}
Texture2D* GameCenterPlatform::Internal_UserImage()
{
    return s_GcUserImage();
}
void GameCenterPlatform::Internal_LoadFriends()
{
    s_GcLoadFriends();
}
void GameCenterPlatform::Internal_LoadAchievementDescriptions()
{
    s_GcLoadDescriptions();
}
void GameCenterPlatform::Internal_LoadAchievements()
{
    s_GcLoadAchievements();
}
void GameCenterPlatform::Internal_ReportProgress(System::String* id, double progress)
{
    s_GcReportProgress(id, progress);
}
void GameCenterPlatform::Internal_ReportScore(int64_t score, System::String* category)
{
    s_GcReportScore(score, category);
}
void GameCenterPlatform::Internal_LoadScores(System::String* category)
{
    s_GcLoadScores(category);
}
void GameCenterPlatform::Internal_ShowAchievementsUI()
{
    s_GcShowAchievements();
}
void GameCenterPlatform::Internal_ShowLeaderboardUI()
{
    s_GcShowLeaderboard();
}
void GameCenterPlatform::Internal_LoadUsers(System::ArrayOf<System::String*>* userIDs)
{
    s_GcLoadUsers(userIDs);
}
void GameCenterPlatform::Internal_ResetAllAchievements()
{
    s_GcResetAchievements();
}
void GameCenterPlatform::Internal_ShowDefaultAchievementBanner(bool value)
{
    s_GcShowBanner(value ? 1 : 0);
}
void GameCenterPlatform::Internal_ShowSpecificLeaderboardUI(System::String* leaderboardID, int32_t timeScope)
{
    s_GcShowSpecificLeaderboard(leaderboardID, timeScope);
}

void GameCenterPlatform::RegisterClass(Runtime::ClassBuilder<GameCenterPlatform>& builder)
{
    // Only the methods through which answers arrive are registered here, all with the private
    // flag. Requests such as LoadUsers are not in the list. The names are plain strings, so
    // renaming a C++ method leaves its registered name as it was.
    constexpr uint16_t kHost = Runtime::kMethodPrivate;
    builder.Method<&GameCenterPlatform::AuthenticateCallbackWrapper>("AuthenticateCallbackWrapper", kHost);
    builder.Method<&GameCenterPlatform::ClearFriends>("ClearFriends", kHost);
    builder.Method<&GameCenterPlatform::ClearUsers>("ClearUsers", kHost);
    builder.Method<&GameCenterPlatform::SetFriends>("SetFriends", kHost);
    builder.Method<&GameCenterPlatform::SetUser>("SetUser", kHost);
    builder.Method<&GameCenterPlatform::SetFriendImage>("SetFriendImage", kHost);
    builder.Method<&GameCenterPlatform::SetUserImage>("SetUserImage", kHost);
    builder.Method<&GameCenterPlatform::TriggerFriendsCallbackWrapper>("TriggerFriendsCallbackWrapper", kHost);
    builder.Method<&GameCenterPlatform::TriggerUsersCallbackWrapper>("TriggerUsersCallbackWrapper", kHost);
    builder.Method<&GameCenterPlatform::ClearAchievementDescriptions>("ClearAchievementDescriptions", kHost);
    builder.Method<&GameCenterPlatform::SetAchievementDescription>("SetAchievementDescription", kHost);
    builder.Method<&GameCenterPlatform::SetAchievementDescriptionImage>("SetAchievementDescriptionImage", kHost);
    builder.Method<&GameCenterPlatform::TriggerAchievementDescriptionCallback>("TriggerAchievementDescriptionCallback",
                                                                               kHost);
    builder.Method<&GameCenterPlatform::AchievementCallbackWrapper>("AchievementCallbackWrapper", kHost);
    builder.Method<&GameCenterPlatform::ProgressCallbackWrapper>("ProgressCallbackWrapper", kHost);
    builder.Method<&GameCenterPlatform::ScoreCallbackWrapper>("ScoreCallbackWrapper", kHost);
    builder.Method<&GameCenterPlatform::ScoreLoaderCallbackWrapper>("ScoreLoaderCallbackWrapper", kHost);
    builder.Method<&GameCenterPlatform::LeaderboardCallbackWrapper>("LeaderboardCallbackWrapper", kHost);
    builder.Method<&GameCenterPlatform::TriggerResetAchievementCallback>("TriggerResetAchievementCallback", kHost);
}
} // namespace NuvraEngine::SocialPlatforms::GameCenter

// Registers this namespace's types under the engine image. The social data classes are registered
// first, and that call is made every time, even when the check below ends the function early.
void RegisterNuvraEngineGameCenterClasses()
{
    using namespace NuvraEngine::SocialPlatforms::GameCenter;
    RegisterNuvraEngineSocialDataClasses();
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    const char* ns = "NuvraEngine.SocialPlatforms.GameCenter";
    // GameCenterPlatform is registered last, so finding it means that the whole list below has
    // already been gone through. That makes a repeated call stop here instead of registering the
    // types twice. A new type should be added above that last registration to keep this true.
    if (Runtime::MetadataRegistry::FindClass(engine, ns, "GameCenterPlatform") != nullptr)
        return;
    // The four Gc records are registered as value types, matching how the setters take them by
    // value and how arrays hold them inline. The callback types that follow are registered with
    // MulticastDelegate as their base.
    Runtime::RegisterValueType<GcUserProfileData>(engine, ns, "GcUserProfileData");
    Runtime::RegisterValueType<GcAchievementDescriptionData>(engine, ns, "GcAchievementDescriptionData");
    Runtime::RegisterValueType<GcAchievementData>(engine, ns, "GcAchievementData");
    Runtime::RegisterValueType<GcScoreData>(engine, ns, "GcScoreData");
    Runtime::RegisterClass<BoolCallback, System::MulticastDelegate>(engine, ns, "BoolCallback");
    Runtime::RegisterClass<AchievementInfoArrayCallback, System::MulticastDelegate>(engine, ns,
                                                                                  "AchievementInfoArrayCallback");
    Runtime::RegisterClass<AchievementProgressArrayCallback, System::MulticastDelegate>(
        engine, ns, "AchievementProgressArrayCallback");
    Runtime::RegisterClass<ScoreEntryArrayCallback, System::MulticastDelegate>(engine, ns, "ScoreEntryArrayCallback");
    Runtime::RegisterClass<PlayerProfileArrayCallback, System::MulticastDelegate>(engine, ns,
                                                                                "PlayerProfileArrayCallback");
    Runtime::RegisterClass<GcLeaderboard, System::Object>(engine, ns, "GcLeaderboard");
    Runtime::RegisterClass<GameCenterPlatform, System::Object>(engine, ns, "GameCenterPlatform");
}
