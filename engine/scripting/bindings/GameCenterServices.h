// The Game Center link between the scripting API and the host. The host installs its services
// (`SetGameCenterHostServices`), which the internal calls of `GameCenterPlatform` and
// `GcLeaderboard` reach with their arguments converted (texts to UTF-8, text arrays to vectors).
// Without a host table the internal calls answer as a system without Game Center: not
// authenticated, empty name and id, "AuthenticateCallbackWrapper"(0) and
// "TriggerFriendsCallbackWrapper"(0) at once, nothing else.
//
// The host answers scripts through the `InvokeGameCenter...` calls below, which call the static
// methods of "NuvraEngine.SocialPlatforms.GameCenter.GameCenterPlatform" (or a `GcLeaderboard`'s
// instance methods) by name, with the records made managed. A call from a thread that is not
// attached to the runtime attaches it for the call and detaches it afterwards. A managed
// exception raised by the callee is logged and goes no further.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Nuvra
{
class Texture2D;
}

namespace Scripting::Bindings
{
struct GameCenterUserRecord
{
    std::string alias;
    std::string playerID;
    int32_t isFriend = 0;
    Nuvra::Texture2D* image = nullptr;
};

struct GameCenterDescriptionRecord
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    int32_t hidden = 0;
    int32_t maximumPoints = 0;
};

struct GameCenterAchievementRecord
{
    std::string identifier;
    double percentComplete = 0;
    int32_t completed = 0;
    int32_t hidden = 0;
    int32_t lastReportedDate = 0; // whole seconds since 1970
};

struct GameCenterScoreRecord
{
    std::string category;
    int64_t value = 0;
    int32_t date = 0; // whole seconds since 1970
    std::string formattedValue;
    std::string playerID;
    int32_t rank = 0;
};

// The query of one leaderboard load.
struct GameCenterBoardQuery
{
    std::string category;
    int32_t timeScope = 2;
    int32_t playerScope = 0;
    int32_t from = 1;
    int32_t count = 10;
    bool withPlayers = false;
    std::vector<std::string> playerIDs;
};

// The receiver of a leaderboard's results: the loader record a `GcLeaderboard` owns.
struct GameCenterBoardRecord;

struct GameCenterHostServices
{
    void (*authenticate)() = nullptr;
    bool (*authenticated)() = nullptr;
    std::string (*userName)() = nullptr;
    std::string (*userID)() = nullptr;
    bool (*underage)() = nullptr;
    // The cached image, or a new default texture that becomes the cached image.
    Nuvra::Texture2D* (*userImage)() = nullptr;
    void (*loadFriends)() = nullptr;
    void (*loadUsers)(const std::vector<std::string>& playerIDs) = nullptr;
    void (*loadAchievementDescriptions)() = nullptr;
    void (*loadAchievements)() = nullptr;
    void (*reportProgress)(const std::string& identifier, double percent) = nullptr;
    void (*reportScore)(int64_t value, const std::string& category) = nullptr;
    void (*loadScores)(const std::string& category) = nullptr;
    void (*showAchievementsUI)() = nullptr;
    void (*showLeaderboardUI)(const std::string* category, int32_t timeScope) = nullptr;
    void (*resetAllAchievements)() = nullptr;
    void (*setDefaultBanner)(bool shows) = nullptr;
    // A new host leaderboard for the query, loading with `receiver` as the receiver of its
    // results; the host keeps it until `releaseLeaderboard`.
    void* (*loadLeaderboard)(const GameCenterBoardQuery& query, GameCenterBoardRecord* receiver) = nullptr;
    bool (*leaderboardLoading)(void* leaderboard) = nullptr;
    void (*releaseLeaderboard)(void* leaderboard) = nullptr;
};

// The table is copied; null removes it.
void SetGameCenterHostServices(const GameCenterHostServices* services);
const GameCenterHostServices* GetGameCenterHostServices();

// ---- The host's answers to scripts ----
// A method of no argument, or of one int (the methods that take a bool get argument != 0).
void InvokeGameCenterPlatform(const char* method);
void InvokeGameCenterPlatform(const char* method, int32_t argument);
// "SetFriends" / "SetUser" with the record and the index.
void InvokeGameCenterUser(const char* method, const GameCenterUserRecord& user, int32_t index);
// "SetFriendImage", "SetUserImage", "SetAchievementDescriptionImage" with the texture's wrapper.
void InvokeGameCenterImage(const char* method, Nuvra::Texture2D* texture, int32_t index);
void InvokeGameCenterDescription(const GameCenterDescriptionRecord& description, int32_t index);
// "AchievementCallbackWrapper" with the array of achievement records.
void InvokeGameCenterAchievements(const std::vector<GameCenterAchievementRecord>& achievements);
// "ScoreLoaderCallbackWrapper" with the array of score records.
void InvokeGameCenterScores(const std::vector<GameCenterScoreRecord>& scores);
// The board's "SetScores", then "SetLocalScore" when there is one, "SetMaxRange", "SetTitle".
void InvokeGameCenterBoard(GameCenterBoardRecord* board, const std::vector<GameCenterScoreRecord>& scores,
                           const GameCenterScoreRecord* localScore, uint32_t maxRange, const std::string& title);

void RegisterGameCenterInternalCalls();
} // namespace Scripting::Bindings
