// The Game Center bridge: the scripting API's Game Center platform reaches GameKit through it
// (authentication, the local player, friends and other players, achievement descriptions,
// achievements with a cache of reported ones, scores and leaderboards, the system screens).
// GameKit is loaded on first use; without it (or below system version "4.1") every answer is
// "not available". Results go to scripts by the name of a static method of `GameCenterPlatform`:
// at once (through the script sink, on whatever thread GameKit completed on) or through the
// callback queue, which `DeliverGameCenterCallback` drains one entry per frame on the main thread.
//
// Threads: GameKit completions may run on any thread. The queue, the report cache and the user
// image are each guarded by a mutex; the completion counters are atomic.
#pragma once

#include "engine/scripting/bindings/GameCenterServices.h"

#include <cstdint>
#include <string>
#include <vector>

// Where the bridge's answers go; the default forwards to the script classes by name.
class GameCenterScriptSink
{
public:
    virtual ~GameCenterScriptSink() = default;
    virtual void Call(const char* method) = 0;
    virtual void CallInt(const char* method, int32_t argument) = 0;
    virtual void CallUser(const char* method, const Scripting::Bindings::GameCenterUserRecord& user, int32_t index) = 0;
    virtual void CallImage(const char* method, Nuvra::Texture2D* texture, int32_t index) = 0;
    virtual void CallDescription(const Scripting::Bindings::GameCenterDescriptionRecord& description,
                                 int32_t index) = 0;
    virtual void CallAchievements(const std::vector<Scripting::Bindings::GameCenterAchievementRecord>& list) = 0;
    virtual void CallScores(const std::vector<Scripting::Bindings::GameCenterScoreRecord>& scores) = 0;
    virtual void CallBoard(Scripting::Bindings::GameCenterBoardRecord* board,
                           const std::vector<Scripting::Bindings::GameCenterScoreRecord>& scores,
                           const Scripting::Bindings::GameCenterScoreRecord* localScore, uint32_t maxRange,
                           const std::string& title) = 0;
};

// The queued argument that stands for "no argument".
constexpr int32_t kGameCenterNoArgument = -1000;

// Installs the bridge as the scripting API's Game Center host and its delivery step in the
// player loop's services.
void InstallGameCenterBridge();
// Null restores the default sink.
void SetGameCenterScriptSink(GameCenterScriptSink* sink);
// Takes at most one queued callback and invokes it (the player loop, once per frame).
void DeliverGameCenterCallback();
size_t GameCenterQueuedCallbackCount();
// Forgets GameKit's load, the context, the report cache, the queue and the kept screens (tests).
void ResetGameCenterBridge();

// The bridge's operations, as the internal calls reach them.
namespace GameCenterBridge
{
bool IsAvailable();
void Authenticate();
bool Authenticated();
std::string UserName();
std::string UserID();
bool Underage();
Nuvra::Texture2D* UserImage();
void LoadFriends();
void LoadUsers(const std::vector<std::string>& playerIDs);
void LoadAchievementDescriptions();
void LoadAchievements();
void ReportProgress(const std::string& identifier, double percent);
void ReportScore(int64_t value, const std::string& category);
void LoadScores(const std::string& category);
void ShowAchievementsUI();
void ShowLeaderboardUI(const std::string* category, int32_t timeScope);
void ResetAllAchievements();
void SetDefaultBanner(bool shows);
void* LoadLeaderboard(const Scripting::Bindings::GameCenterBoardQuery& query,
                      Scripting::Bindings::GameCenterBoardRecord* receiver);
bool LeaderboardLoading(void* leaderboard);
void ReleaseLeaderboard(void* leaderboard);
// The kept screen wrappers' delegates finished: drop the wrapper and dismiss.
void AchievementViewControllerDidFinish();
void LeaderboardViewControllerDidFinish();
} // namespace GameCenterBridge
