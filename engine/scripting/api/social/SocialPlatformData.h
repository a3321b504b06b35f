// The social platform's data classes (namespace "NuvraEngine.SocialPlatforms"): player profiles
// (with the local player's extra state), achievement progress and descriptions, score entries,
// leaderboard queries with their results, the score range and the enumerations they use.
// `GameCenterPlatform` creates and fills them from the host's records; scripts read them. Each
// text form joins its parts with " - " (`SocialLeaderboard` uses labels). Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class Texture2D;

namespace SocialPlatforms
{
// The literals of the data classes: the default id is shared by profiles and score entries,
// since the platform compares the local player's id with it.
System::String* PlaceholderUserName(); // "Uninitialized"
System::String* DefaultUserId();       // "0"
System::String* DefaultAchievementId(); // "unknown"
System::String* InvalidId();            // "Invalid"

// The presence of a profile; every profile this platform creates is offline. The host passes
// no other presence, so no other member exists.
enum PresenceState : int32_t
{
    Offline = 3,
};
constexpr int32_t kPresenceStateOffline = Offline;

// Whose scores a leaderboard query asks for, passed on as GameKit's player scope.
enum PlayerScope : int32_t
{
    Global = 0,
    FriendsOnly = 1,
};

// The period of a leaderboard query, passed on as GameKit's time scope.
enum ScoreTimeScope : int32_t
{
    Today = 0,
    Week = 1,
    AllTime = 2,
};

class PlayerProfile : public System::Object
{
public:
    // Placeholder name, default id, not a friend, state 3, a new 32 x 32 texture.
    PlayerProfile();
    PlayerProfile(System::String* userName, System::String* id, bool isFriend, int32_t state, Texture2D* image);

    virtual System::String* get_userName() { return m_UserName; }
    virtual System::String* get_id() { return m_ID; }
    virtual bool get_isFriend() { return m_IsFriend; }
    virtual PresenceState get_state() { return m_State; }
    Texture2D* get_image() { return m_Image; }
    void SetUserName(System::String* name) { m_UserName = name; }
    void SetUserID(System::String* id) { m_ID = id; }
    void SetImage(Texture2D* image) { m_Image = image; }
    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<PlayerProfile>& builder);

protected:
    System::String* m_UserName = nullptr;
    System::String* m_ID = nullptr;
    bool m_IsFriend = false;
    PresenceState m_State = Offline;
    Texture2D* m_Image = nullptr;
};

class LocalPlayerProfile : public PlayerProfile
{
public:
    LocalPlayerProfile();

    System::ArrayOf<PlayerProfile*>* get_friends() { return m_Friends; }
    void SetFriends(System::ArrayOf<PlayerProfile*>* friends) { m_Friends = friends; }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }
    bool get_authenticated() { return m_Authenticated; }
    bool get_underage() { return m_Underage; }

    static void RegisterClass(Runtime::ClassBuilder<LocalPlayerProfile>& builder);

private:
    System::ArrayOf<PlayerProfile*>* m_Friends = nullptr;
    bool m_Authenticated = false;
    bool m_Underage = false;
};

class AchievementProgress : public System::Object
{
public:
    AchievementProgress();
    AchievementProgress(System::String* id, double percent);
    AchievementProgress(System::String* id, double percent, bool completed, bool hidden, System::DateTime lastReported);

    virtual System::String* get_id() { return m_ID; }
    virtual void set_id(System::String* id) { m_ID = id; }
    virtual double get_percentCompleted() { return m_PercentCompleted; }
    virtual void set_percentCompleted(double value) { m_PercentCompleted = value; }
    virtual bool get_completed() { return m_Completed; }
    virtual bool get_hidden() { return m_Hidden; }
    virtual System::DateTime get_lastReportedDate() { return m_LastReportedDate; }
    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<AchievementProgress>& builder);

private:
    bool m_Completed = false;
    bool m_Hidden = false;
    System::DateTime m_LastReportedDate{};
    System::String* m_ID = nullptr;
    double m_PercentCompleted = 0;
};

class AchievementInfo : public System::Object
{
public:
    AchievementInfo(System::String* id, System::String* title, Texture2D* image, System::String* achievedDescription,
                    System::String* unachievedDescription, bool hidden, int32_t points);

    virtual System::String* get_id() { return m_ID; }
    virtual void set_id(System::String* id) { m_ID = id; }
    virtual System::String* get_title() { return m_Title; }
    virtual System::String* get_achievedDescription() { return m_AchievedDescription; }
    virtual System::String* get_unachievedDescription() { return m_UnachievedDescription; }
    virtual bool get_hidden() { return m_Hidden; }
    virtual int32_t get_points() { return m_Points; }
    Texture2D* get_image() { return m_Image; }
    void SetImage(Texture2D* image) { m_Image = image; }
    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<AchievementInfo>& builder);

private:
    System::String* m_Title = nullptr;
    Texture2D* m_Image = nullptr;
    System::String* m_AchievedDescription = nullptr;
    System::String* m_UnachievedDescription = nullptr;
    bool m_Hidden = false;
    int32_t m_Points = 0;
    System::String* m_ID = nullptr;
};

class ScoreEntry : public System::Object
{
public:
    // Default user id, the current local time, empty formatted value, rank -1.
    ScoreEntry(System::String* leaderboardID, int64_t value);
    ScoreEntry(System::String* leaderboardID, int64_t value, System::String* userID, System::DateTime date,
               System::String* formattedValue, int32_t rank);

    virtual System::String* get_leaderboardID() { return m_LeaderboardID; }
    virtual void set_leaderboardID(System::String* id) { m_LeaderboardID = id; }
    virtual int64_t get_value() { return m_Value; }
    virtual void set_value(int64_t value) { m_Value = value; }
    System::DateTime get_date() { return m_Date; }
    System::String* get_formattedValue() { return m_FormattedValue; }
    System::String* get_userID() { return m_UserID; }
    int32_t get_rank() { return m_Rank; }
    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<ScoreEntry>& builder);

private:
    System::DateTime m_Date{};
    System::String* m_FormattedValue = nullptr;
    System::String* m_UserID = nullptr;
    int32_t m_Rank = 0;
    System::String* m_LeaderboardID = nullptr;
    int64_t m_Value = 0;
};

struct ScoreRange
{
    int32_t from = 0;
    int32_t count = 0;
    static void RegisterClass(Runtime::ClassBuilder<ScoreRange>& builder);
};

class SocialLeaderboard : public System::Object
{
public:
    SocialLeaderboard();

    virtual System::String* get_id() { return m_ID; }
    virtual PlayerScope get_userScope() { return m_UserScope; }
    virtual ScoreRange get_range() { return m_Range; }
    virtual ScoreTimeScope get_timeScope() { return m_TimeScope; }
    virtual void set_id(System::String* id) { m_ID = id; }
    virtual void set_userScope(int32_t scope) { m_UserScope = PlayerScope(scope); }
    virtual void set_range(ScoreRange range) { m_Range = range; }
    virtual void set_timeScope(int32_t scope) { m_TimeScope = ScoreTimeScope(scope); }
    void SetLocalUserScore(ScoreEntry* score) { m_LocalUserScore = score; }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(System::ArrayOf<ScoreEntry*>* scores) { m_Scores = scores; }
    void SetTitle(System::String* title) { m_Title = title; }
    void SetUserFilter(System::ArrayOf<System::String*>* ids) { m_UserFilter = ids; }
    System::ArrayOf<System::String*>* GetUserFilter() { return m_UserFilter; }
    bool get_loading() { return m_Loading; }
    ScoreEntry* get_localUserScore() { return m_LocalUserScore; }
    uint32_t get_maxRange() { return m_MaxRange; }
    System::ArrayOf<ScoreEntry*>* get_scores() { return m_Scores; }
    System::String* get_title() { return m_Title; }
    // NullReferenceException when the scores or the user filter is none.
    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<SocialLeaderboard>& builder);

private:
    bool m_Loading = false;
    ScoreEntry* m_LocalUserScore = nullptr;
    uint32_t m_MaxRange = 0;
    System::ArrayOf<ScoreEntry*>* m_Scores = nullptr;
    System::String* m_Title = nullptr;
    System::ArrayOf<System::String*>* m_UserFilter = nullptr;
    System::String* m_ID = nullptr;
    PlayerScope m_UserScope = Global;
    ScoreRange m_Range;
    ScoreTimeScope m_TimeScope = Today;
};

// The date 1970-01-01 00:00:00 plus whole seconds.
System::DateTime DateFromUnixSeconds(int32_t seconds);
} // namespace SocialPlatforms
} // namespace NuvraEngine

void RegisterNuvraEngineSocialDataClasses();
