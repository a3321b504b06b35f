// NuvraEngine.SocialPlatforms.GameCenter: `GameCenterPlatform`, the script-side social platform
// over Game Center, and `GcLeaderboard`, one leaderboard query paired with the host's native
// leaderboard for one load. Requests store their completion delegate (the latest request of a
// kind is the one answered) and call the host through internal calls; the host answers by calling
// the static methods below by name, with the plain records `Gc*Data`, which become the data
// classes of SocialPlatformData.h.
//
// Threads: the host calls the clear, set, image and array methods from the thread GameKit
// completes on (attached to the runtime), the completion wrappers one per frame on the main
// thread; the class takes no locks (as the platform's own class does).
#pragma once

#include "engine/scripting/api/social/SocialPlatformData.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace NuvraEngine::SocialPlatforms::GameCenter
{
// The host passes this record by value to SetFriends and SetUser, so the order and width of its
// fields are part of the agreement with the host. ToProfile turns it into the PlayerProfile that
// scripts see.
struct GcUserProfileData
{
    System::String* userName = nullptr;
    System::String* userID = nullptr;
    // A four-byte flag rather than a bool. With 8-byte pointers it sits at offset 16, and four
    // bytes of padding follow before image at offset 24.
    int32_t isFriend = 0;
    Texture2D* image = nullptr;
    PlayerProfile* ToProfile() const;
    static void RegisterClass(Runtime::ClassBuilder<GcUserProfileData>& builder);
};

// Describes one achievement apart from the player's progress, which travels in GcAchievementData.
// It arrives one record per call, with an index, through SetAchievementDescription.
struct GcAchievementDescriptionData
{
    System::String* identifier = nullptr;
    System::String* title = nullptr;
    Texture2D* image = nullptr;
    System::String* achievedDescription = nullptr;
    System::String* unachievedDescription = nullptr;
    int32_t hidden = 0;
    int32_t points = 0;
    AchievementInfo* ToAchievementInfo() const;
    static void RegisterClass(Runtime::ClassBuilder<GcAchievementDescriptionData>& builder);
};

// Unlike the two records above, this one arrives as the elements of an array, so its size is also
// the distance from one element to the next.
struct GcAchievementData
{
    System::String* identifier = nullptr;
    double percentCompleted = 0;
    int32_t completed = 0;
    int32_t hidden = 0;
    int32_t lastReportedDate = 0;
    AchievementProgress* ToAchievement() const;
    static void RegisterClass(Runtime::ClassBuilder<GcAchievementData>& builder);
};

struct GcScoreData
{
    System::String* category = nullptr;
    // The score travels as two 32-bit fields, while the ScoreEntry that ToScore returns holds a
    // single int64_t.
    int32_t valueLow = 0;
    int32_t valueHigh = 0;
    int32_t date = 0;
    System::String* formattedValue = nullptr;
    System::String* playerID = nullptr;
    int32_t rank = 0;
    ScoreEntry* ToScore() const;
    static void RegisterClass(Runtime::ClassBuilder<GcScoreData>& builder);
};

// The pointer and the double take 16 bytes and the three int32_t fields 12, which makes 28;
// alignment to 8 rounds that up to 32. A new field that changes the size stops the build here
// instead of shifting every element after the first.
static_assert(sizeof(GcAchievementData) == 32, "achievement records are 32 bytes in an array");
// With 8-byte pointers, category ends at 8, the three integers at 20, padding at 24, the two
// strings at 40 and rank at 44, rounded up to 48. With 4-byte pointers the sum is 28, so such a
// build stops here.
static_assert(sizeof(GcScoreData) == 48, "score records are 48 bytes in an array");

// The one-argument completion delegates.
class BoolCallback : public System::MulticastDelegate
{
};
// The array delegates add no members, but each is a type of its own, so the compiler rejects a
// LoadUsers completion handed to LoadAchievements.
class AchievementInfoArrayCallback : public System::MulticastDelegate
{
};
class AchievementProgressArrayCallback : public System::MulticastDelegate
{
};
class ScoreEntryArrayCallback : public System::MulticastDelegate
{
};
class PlayerProfileArrayCallback : public System::MulticastDelegate
{
};

// Stands between one SocialLeaderboard and the host's loader. The Internal_ methods start a load,
// and the setters take the parts of the answer: scores, the local player's score, the maximum
// range and the title.
class GcLeaderboard : public System::Object
{
public:
    explicit GcLeaderboard(SocialLeaderboard* board) : m_GenericLeaderboard(board) {}
    ~GcLeaderboard() override;

    // Compares identity, not ids: two boards with the same id are different here. An instance made
    // by the default constructor holds null and so matches a null board.
    bool Contains(SocialLeaderboard* board) const { return m_GenericLeaderboard == board; }
    void SetScores(System::ArrayOf<GcScoreData>* scores);
    void SetLocalScore(GcScoreData score);
    void SetMaxRange(uint32_t maxRange);
    void SetTitle(System::String* title);

    // The range and the scopes are passed as bare integers. A newly made SocialLeaderboard holds 1
    // and 10 for the range, 0 (Global) for the player scope and 2 (AllTime) for the time scope.
    void Internal_LoadScores(System::String* category, int32_t from, int32_t count, int32_t playerScope,
                             int32_t timeScope);
    // Names the players directly, so it takes neither a range nor a player scope.
    void Internal_LoadScoresWithUsers(System::String* category, int32_t timeScope,
                                      System::ArrayOf<System::String*>* userIDs);
    bool Loading();
    // Finalize runs this as well, so it can meet a record that an earlier call already cleared, or
    // one that is null because no load began.
    void Dispose();
    // Dispose, then the base finalizer (also when Dispose raises).
    void Finalize() override;

    // The host's loader record (null until the first load, cleared by Dispose).
    void* GetNativeLeaderboard() const { return m_InternalLeaderboard; }
    // Replaces the pointer and does nothing to a record already held.
    void SetNativeLeaderboard(void* record) { m_InternalLeaderboard = record; }
    SocialLeaderboard* GetGenericLeaderboard() const { return m_GenericLeaderboard; }

    static void RegisterClass(Runtime::ClassBuilder<GcLeaderboard>& builder);

    GcLeaderboard() = default;

private:
    void* m_InternalLeaderboard = nullptr;
    SocialLeaderboard* m_GenericLeaderboard = nullptr;
};

class GameCenterPlatform : public System::Object
{
public:
    // ---- Requests ----
    static void Authenticate(LocalPlayerProfile* localPlayer, BoolCallback* callback);
    static void LoadFriends(LocalPlayerProfile* localPlayer, BoolCallback* callback);
    static void LoadUsers(System::ArrayOf<System::String*>* userIDs, PlayerProfileArrayCallback* callback);
    static void LoadAchievementDescriptions(AchievementInfoArrayCallback* callback);
    static void LoadAchievements(AchievementProgressArrayCallback* callback);
    static void ReportProgress(System::String* id, double progress, BoolCallback* callback);
    static void ReportScore(int64_t score, System::String* board, BoolCallback* callback);
    static void LoadScores(System::String* category, ScoreEntryArrayCallback* callback);
    // Declared as System::Object*, so the compiler does not check that the argument is a
    // SocialLeaderboard, the type GcLeaderboard's constructor takes.
    static void LoadLeaderboardScores(System::Object* board, BoolCallback* callback);
    static bool IsLeaderboardLoading(System::Object* board);
    static void ResetAllAchievements(BoolCallback* callback);
    static void ShowAchievementsUI();
    static void ShowLeaderboardUI();
    static void ShowSpecificLeaderboardUI(System::String* leaderboardID, int32_t timeScope);
    static void ShowDefaultAchievementBanner(bool value);
    static LocalPlayerProfile* GetLocalPlayer();
    static SocialLeaderboard* NewLeaderboard();
    static AchievementProgress* NewAchievement();

    // ---- Called by the host by name ----
    static void AuthenticateCallbackWrapper(int32_t result);
    // The size has to come first, because SetFriends and SetFriendImage then address entries by
    // index.
    static void ClearFriends(int32_t size);
    static void ClearUsers(int32_t size);
    static void SetFriends(GcUserProfileData data, int32_t index);
    static void SetUser(GcUserProfileData data, int32_t index);
    static void SetFriendImage(Texture2D* texture, int32_t index);
    static void SetUserImage(Texture2D* texture, int32_t index);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    // Takes no result, unlike the friends' wrapper: s_UsersCallback is an array delegate, while
    // s_FriendsCallback is a BoolCallback.
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t index);
    static void SetAchievementDescriptionImage(Texture2D* texture, int32_t index);
    static void TriggerAchievementDescriptionCallback();
    // The whole result comes in one call, so achievements need no clear and set steps as
    // descriptions do.
    static void AchievementCallbackWrapper(System::ArrayOf<GcAchievementData>* result);
    static void ProgressCallbackWrapper(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(System::ArrayOf<GcScoreData>* result);
    static void LeaderboardCallbackWrapper(bool success);
    static void TriggerResetAchievementCallback(bool success);

    // ---- Internal calls ----
    static void Internal_Authenticate();
    static bool Internal_Authenticated();
    static System::String* Internal_UserName();
    static System::String* Internal_UserID();
    static bool Internal_Underage();
    static Texture2D* Internal_UserImage();
    static void Internal_LoadFriends();
    static void Internal_LoadAchievementDescriptions();
    static void Internal_LoadAchievements();
    static void Internal_ReportProgress(System::String* id, double progress);
    // The score goes out as one int64_t, though it comes back split in two in GcScoreData.
    static void Internal_ReportScore(int64_t score, System::String* category);
    static void Internal_LoadScores(System::String* category);
    static void Internal_ShowAchievementsUI();
    static void Internal_ShowLeaderboardUI();
    static void Internal_LoadUsers(System::ArrayOf<System::String*>* userIDs);
    static void Internal_ResetAllAchievements();
    static void Internal_ShowDefaultAchievementBanner(bool value);
    static void Internal_ShowSpecificLeaderboardUI(System::String* leaderboardID, int32_t timeScope);

    // Static state, for tests and the finalizer pump.
    static System::ArrayOf<PlayerProfile*>* GetFriendsArray() { return s_Friends; }
    static System::ArrayOf<PlayerProfile*>* GetUsersArray() { return s_Users; }
    static System::ArrayOf<AchievementInfo*>* GetAchievementDescriptionsArray() { return s_AchievementDescriptions; }
    // Hands back the live list, not a copy, and does not run EnsureStatics first.
    static System::Collections::Generic::List<GcLeaderboard*>* GetLeaderboards() { return s_Leaderboards; }
    // Back to the state after static construction (tests).
    static void ResetStaticState();

    static void RegisterClass(Runtime::ClassBuilder<GameCenterPlatform>& builder);

private:
    // The static construction: the three empty arrays and the empty list, on first use.
    static void EnsureStatics();
    static bool RequireAuthentication();
    static void FillLocalPlayer();
    // Takes the pointer by reference so that it can put another array in its place; a managed
    // array cannot change its length. Code that kept the old pointer goes on seeing the old array.
    static void ResizeProfileArray(System::ArrayOf<PlayerProfile*>*& array, int32_t size);
    // Serves friends and users alike. The pointer comes by value, so this can change entries but
    // not replace the caller's array.
    static void SetProfileData(System::ArrayOf<PlayerProfile*>* array, const GcUserProfileData& data, int32_t index);
    static void SetProfileImage(System::ArrayOf<PlayerProfile*>* array, Texture2D* texture, int32_t index);

    // The host's completions carry no request identifier, so a wrapper cannot tell which of two
    // overlapping requests of one kind it is answering.
    static BoolCallback* s_AuthenticateCallback;
    static BoolCallback* s_FriendsCallback;
    static AchievementInfoArrayCallback* s_AchievementDescriptionLoaderCallback;
    static AchievementProgressArrayCallback* s_AchievementLoaderCallback;
    static BoolCallback* s_ProgressCallback;
    static BoolCallback* s_ScoreCallback;
    static ScoreEntryArrayCallback* s_ScoreLoaderCallback;
    static BoolCallback* s_LeaderboardCallback;
    static PlayerProfileArrayCallback* s_UsersCallback;
    static System::ArrayOf<AchievementInfo*>* s_AchievementDescriptions;
    static System::ArrayOf<PlayerProfile*>* s_Friends;
    static System::ArrayOf<PlayerProfile*>* s_Users;
    static BoolCallback* s_ResetAchievements;
    static LocalPlayerProfile* s_LocalUser;
    // GcLeaderboard::Contains is the test that matches an entry to its SocialLeaderboard.
    static System::Collections::Generic::List<GcLeaderboard*>* s_Leaderboards;
};
} // namespace NuvraEngine::SocialPlatforms::GameCenter

void RegisterNuvraEngineGameCenterClasses();
