/*
 * Builds the social data objects, gives them their text forms and registers them with the script
 * runtime. Default constructors fill in shared literal strings, empty arrays and placeholder
 * objects, so a fresh object can be read before the host has answered. The text forms pass their
 * parts through one joining helper, which skips nulls. Registration runs once for the whole set,
 * with enumerations and base classes ahead of the classes that use them.
 */
#include "engine/scripting/api/social/SocialPlatformData.h"

#include "engine/scripting/api/graphics/Texture2D.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <initializer_list>
#include <string>

namespace NuvraEngine::SocialPlatforms
{
namespace
{
constexpr const char* kSocialSeparator = " - ";
constexpr int32_t kDefaultProfileImageSize = 32;

// Creates the managed string on the first call and keeps it in the caller's static slot, so later
// calls return the same object. The slot is tested and filled without a lock, which relies on the
// main-thread rule.
System::String* Literal(System::String*& slot, const char* text)
{
    if (slot == nullptr)
        slot = System::String::NewUtf8(text);
    return slot;
}

// The parts' own text forms joined in order (a null part adds nothing).
System::String* JoinTextParts(std::initializer_list<System::Object*> parts)
{
    // The text is gathered as UTF-8 and turned into a managed string once at the end. A skipped
    // null leaves its separators in place: a profile with id "7" and a null name starts with "7 -
    // - ".
    std::string text;
    for (System::Object* part : parts)
        if (part != nullptr)
            text += System::String::ToUtf8(part->ToString());
    // The length is passed along, so the end of the text does not depend on finding a terminator.
    return System::String::NewUtf8(text.c_str(), static_cast<int32_t>(text.size()));
}

// Returns the base type so that it fits the list JoinTextParts takes. The separator is cached
// because it occurs several times in one text.
System::Object* SocialSeparator()
{
    static System::String* s_Separator = nullptr;
    return Literal(s_Separator, kSocialSeparator);
}

// Makes a new string on each call, unlike the cached separator.
System::Object* SocialLabel(const char* text)
{
    return System::String::NewUtf8(text);
}
} // namespace

System::String* PlaceholderUserName()
{
    static System::String* s_Text = nullptr;
    return Literal(s_Text, "Uninitialized");
}
// Profiles and score entries must get this from the same place; different defaults would break the
// comparison with the local player's id.
System::String* DefaultUserId()
{
    static System::String* s_Text = nullptr;
    return Literal(s_Text, "0");
}
System::String* DefaultAchievementId()
{
    static System::String* s_Text = nullptr;
    return Literal(s_Text, "unknown");
}
// Stands in for a new leaderboard's id, its title and the board id of its placeholder score.
System::String* InvalidId()
{
    static System::String* s_Text = nullptr;
    return Literal(s_Text, "Invalid");
}

// The argument is signed: 86400 gives 1970-01-02 00:00:00, and a negative number gives a date
// before 1970. The largest int32_t, 2147483647, gives 2038-01-19 03:14:07. No time zone is applied
// here, whereas the short ScoreEntry constructor takes the local time.
System::DateTime DateFromUnixSeconds(int32_t seconds)
{
    return System::DateTime::Create(1970, 1, 1, 0, 0, 0).AddSeconds(static_cast<double>(seconds));
}

// ---- PlayerProfile ----
PlayerProfile::PlayerProfile()
    : m_UserName(PlaceholderUserName()), m_ID(DefaultUserId()), m_IsFriend(false), m_State(Offline),
      m_Image(Runtime::New<Texture2D>(kDefaultProfileImageSize, kDefaultProfileImageSize))
{
}

// Keeps what it is given, nulls included. The state is cast without a check, so a number other
// than 3 is stored although the enumeration has no name for it.
PlayerProfile::PlayerProfile(System::String* userName, System::String* id, bool isFriend, int32_t state,
                             Texture2D* image)
    : m_UserName(userName), m_ID(id), m_IsFriend(isFriend), m_State(PresenceState(state)), m_Image(image)
{
}

// Reads through the virtual getters, so a subclass that overrides one changes the text too. Plain
// values are boxed to give them a ToString.
System::String* PlayerProfile::ToString()
{
    return JoinTextParts({get_id(), SocialSeparator(), get_userName(), SocialSeparator(), Runtime::Box(get_isFriend()),
                          SocialSeparator(), Runtime::Box(get_state())});
}

void PlayerProfile::RegisterClass(Runtime::ClassBuilder<PlayerProfile>& builder)
{
    // The quoted name is what the runtime records, and renaming the C++ member does not change it.
    // Fields are registered in the order the class declares them.
    builder.Field("m_UserName", &PlayerProfile::m_UserName);
    builder.Field("m_ID", &PlayerProfile::m_ID);
    builder.Field("m_IsFriend", &PlayerProfile::m_IsFriend);
    builder.Field("m_State", &PlayerProfile::m_State);
    builder.Field("m_Image", &PlayerProfile::m_Image);
}

// The base constructor supplies the placeholder name and id. The friends start as an empty array,
// so a script can take its length before any friends are loaded.
LocalPlayerProfile::LocalPlayerProfile() : m_Friends(System::ArrayOf<PlayerProfile*>::New(0)) {}

void LocalPlayerProfile::RegisterClass(Runtime::ClassBuilder<LocalPlayerProfile>& builder)
{
    builder.Field("m_Friends", &LocalPlayerProfile::m_Friends);
    builder.Field("m_Authenticated", &LocalPlayerProfile::m_Authenticated);
    builder.Field("m_Underage", &LocalPlayerProfile::m_Underage);
}

// ---- AchievementProgress ----
AchievementProgress::AchievementProgress() : AchievementProgress(DefaultAchievementId(), 0.0) {}

// Leaves completed and hidden false and the date at its default value. Completion is not worked
// out from the percentage: with 100 passed here, get_completed still returns false.
AchievementProgress::AchievementProgress(System::String* id, double percent)
{
    set_id(id);
    set_percentCompleted(percent);
}

AchievementProgress::AchievementProgress(System::String* id, double percent, bool completed, bool hidden,
                                         System::DateTime lastReported)
    : m_Completed(completed), m_Hidden(hidden), m_LastReportedDate(lastReported)
{
    // The setters are virtual, but during construction the call reaches this class's version, so
    // an override in a subclass does not run.
    set_id(id);
    set_percentCompleted(percent);
}

System::String* AchievementProgress::ToString()
{
    return JoinTextParts({get_id(), SocialSeparator(), Runtime::Box(get_percentCompleted()), SocialSeparator(),
                          Runtime::Box(get_completed()), SocialSeparator(), Runtime::Box(get_hidden()),
                          SocialSeparator(), Runtime::Box(get_lastReportedDate())});
}

void AchievementProgress::RegisterClass(Runtime::ClassBuilder<AchievementProgress>& builder)
{
    builder.Field("m_Completed", &AchievementProgress::m_Completed);
    builder.Field("m_Hidden", &AchievementProgress::m_Hidden);
    builder.Field("m_LastReportedDate", &AchievementProgress::m_LastReportedDate);
    builder.Field("m_ID", &AchievementProgress::m_ID);
    builder.Field("m_PercentCompleted", &AchievementProgress::m_PercentCompleted);
}

// ---- AchievementInfo ----
AchievementInfo::AchievementInfo(System::String* id, System::String* title, Texture2D* image,
                                 System::String* achievedDescription, System::String* unachievedDescription,
                                 bool hidden, int32_t points)
    : m_Title(title), m_Image(image), m_AchievedDescription(achievedDescription),
      m_UnachievedDescription(unachievedDescription), m_Hidden(hidden), m_Points(points)
{
    set_id(id);
}

// Points come before the hidden flag here, the reverse of the constructor's order. The image is
// left out.
System::String* AchievementInfo::ToString()
{
    return JoinTextParts({get_id(), SocialSeparator(), get_title(), SocialSeparator(), get_achievedDescription(),
                          SocialSeparator(), get_unachievedDescription(), SocialSeparator(),
                          Runtime::Box(get_points()), SocialSeparator(), Runtime::Box(get_hidden())});
}

void AchievementInfo::RegisterClass(Runtime::ClassBuilder<AchievementInfo>& builder)
{
    builder.Field("m_Title", &AchievementInfo::m_Title);
    builder.Field("m_Image", &AchievementInfo::m_Image);
    builder.Field("m_AchievedDescription", &AchievementInfo::m_AchievedDescription);
    builder.Field("m_UnachievedDescription", &AchievementInfo::m_UnachievedDescription);
    builder.Field("m_Hidden", &AchievementInfo::m_Hidden);
    builder.Field("m_Points", &AchievementInfo::m_Points);
    builder.Field("m_ID", &AchievementInfo::m_ID);
}

// ---- ScoreEntry ----
ScoreEntry::ScoreEntry(System::String* leaderboardID, int64_t value)
    : ScoreEntry(leaderboardID, value, DefaultUserId(), System::DateTime::GetNow(), System::String::GetEmpty(), -1)
{
}

// The two-argument constructor ends here too, passing user id "0", the current time, an empty text
// and rank -1, so both forms set the board id and value in one place.
ScoreEntry::ScoreEntry(System::String* leaderboardID, int64_t value, System::String* userID, System::DateTime date,
                       System::String* formattedValue, int32_t rank)
    : m_Date(date), m_FormattedValue(formattedValue), m_UserID(userID), m_Rank(rank)
{
    set_leaderboardID(leaderboardID);
    set_value(value);
}

// The formatted value is not part of the text; Value shows the raw number.
System::String* ScoreEntry::ToString()
{
    return JoinTextParts({SocialLabel("Rank: '"), Runtime::Box(m_Rank), SocialLabel("' Value: '"),
                          Runtime::Box(get_value()), SocialLabel("' Category: '"), get_leaderboardID(),
                          SocialLabel("' PlayerID: '"), m_UserID, SocialLabel("' Date: '"), Runtime::Box(m_Date)});
}

void ScoreEntry::RegisterClass(Runtime::ClassBuilder<ScoreEntry>& builder)
{
    builder.Field("m_Date", &ScoreEntry::m_Date);
    builder.Field("m_FormattedValue", &ScoreEntry::m_FormattedValue);
    builder.Field("m_UserID", &ScoreEntry::m_UserID);
    builder.Field("m_Rank", &ScoreEntry::m_Rank);
    builder.Field("m_LeaderboardID", &ScoreEntry::m_LeaderboardID);
    builder.Field("m_Value", &ScoreEntry::m_Value);
}

void ScoreRange::RegisterClass(Runtime::ClassBuilder<ScoreRange>& builder)
{
    // Registered as public, a flag the private fields of the classes here are registered without.
    builder.Field("from", &ScoreRange::from, Runtime::kFieldPublic);
    builder.Field("count", &ScoreRange::count, Runtime::kFieldPublic);
}

// ---- SocialLeaderboard ----
SocialLeaderboard::SocialLeaderboard()
{
    set_id(InvalidId());
    // Asks for ten scores, starting from 1.
    set_range(ScoreRange{1, 10});
    set_userScope(Global);
    set_timeScope(AllTime);
    m_Loading = false;
    // Gives the board a local score before any load: value 0, user id "0", rank -1. Scripts can
    // read it without a null check until SetLocalUserScore replaces it.
    m_LocalUserScore = Runtime::New<ScoreEntry>(InvalidId(), int64_t(0));
    m_MaxRange = 0;
    // Empty rather than null, because ToString raises an exception for a null array.
    m_Scores = System::ArrayOf<ScoreEntry*>::New(0);
    m_Title = InvalidId();
    m_UserFilter = System::ArrayOf<System::String*>::New(0);
}

System::String* SocialLeaderboard::ToString()
{
    // Comes before any text is built, since both lengths are read below. SetScores and
    // SetUserFilter accept null, so a board can reach this state, and the script then gets a
    // managed exception.
    if (m_Scores == nullptr || m_UserFilter == nullptr)
        Runtime::ThrowNullReference();
    // Read once, so both numbers come from the same call even if get_range is overridden.
    const ScoreRange range = get_range();
    // Scores and filter appear as counts, not contents. A new board contains "Range: [1,10]
    // MaxRange: '0' Scores: '0'".
    return JoinTextParts({SocialLabel("ID: '"), get_id(), SocialLabel("' Title: '"), m_Title,
                          SocialLabel("' Loading: '"), Runtime::Box(m_Loading), SocialLabel("' Range: ["),
                          Runtime::Box(range.from), SocialLabel(","), Runtime::Box(range.count),
                          SocialLabel("] MaxRange: '"), Runtime::Box(m_MaxRange), SocialLabel("' Scores: '"),
                          Runtime::Box(m_Scores->GetLength()), SocialLabel("' UserScope: '"),
                          Runtime::Box(get_userScope()), SocialLabel("' TimeScope: '"), Runtime::Box(get_timeScope()),
                          SocialLabel("' UserFilter: '"), Runtime::Box(m_UserFilter->GetLength())});
}

void SocialLeaderboard::RegisterClass(Runtime::ClassBuilder<SocialLeaderboard>& builder)
{
    builder.Field("m_Loading", &SocialLeaderboard::m_Loading);
    builder.Field("m_LocalUserScore", &SocialLeaderboard::m_LocalUserScore);
    builder.Field("m_MaxRange", &SocialLeaderboard::m_MaxRange);
    builder.Field("m_Scores", &SocialLeaderboard::m_Scores);
    builder.Field("m_Title", &SocialLeaderboard::m_Title);
    builder.Field("m_UserFilter", &SocialLeaderboard::m_UserFilter);
    builder.Field("m_ID", &SocialLeaderboard::m_ID);
    builder.Field("m_UserScope", &SocialLeaderboard::m_UserScope);
    builder.Field("m_Range", &SocialLeaderboard::m_Range);
    builder.Field("m_TimeScope", &SocialLeaderboard::m_TimeScope);
}
} // namespace NuvraEngine::SocialPlatforms

// May be called repeatedly: once the classes exist, it returns early.
void RegisterNuvraEngineSocialDataClasses()
{
    using namespace NuvraEngine::SocialPlatforms;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    const char* ns = "NuvraEngine.SocialPlatforms";
    // PlayerProfile stands for the whole set. If it were registered alone somewhere else,
    // everything below would be skipped.
    if (Runtime::MetadataRegistry::FindClass(engine, ns, "PlayerProfile") != nullptr)
        return;
    // Comes first because the profile and achievement classes have Texture2D fields.
    RegisterNuvraEngineGraphicsClasses();
    // The enumerations and ScoreRange go ahead of the classes whose fields have these types.
    Runtime::RegisterEnum<PresenceState>(engine, ns, "PresenceState", {{"Offline", Offline}});
    Runtime::RegisterEnum<PlayerScope>(engine, ns, "PlayerScope", {{"Global", Global}, {"FriendsOnly", FriendsOnly}});
    Runtime::RegisterEnum<ScoreTimeScope>(engine, ns, "ScoreTimeScope",
                                          {{"Today", Today}, {"Week", Week}, {"AllTime", AllTime}});
    Runtime::RegisterValueType<ScoreRange>(engine, ns, "ScoreRange");
    Runtime::RegisterClass<PlayerProfile, System::Object>(engine, ns, "PlayerProfile");
    // Needs PlayerProfile, its base, to be registered on the line before.
    Runtime::RegisterClass<LocalPlayerProfile, PlayerProfile>(engine, ns, "LocalPlayerProfile");
    Runtime::RegisterClass<AchievementProgress, System::Object>(engine, ns, "AchievementProgress");
    Runtime::RegisterClass<AchievementInfo, System::Object>(engine, ns, "AchievementInfo");
    Runtime::RegisterClass<ScoreEntry, System::Object>(engine, ns, "ScoreEntry");
    Runtime::RegisterClass<SocialLeaderboard, System::Object>(engine, ns, "SocialLeaderboard");
}
