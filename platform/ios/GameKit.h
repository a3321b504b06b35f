// A recording GameKit, headless. By default GameKit is absent: the framework bundle does not load
// and every class lookup answers nil, so callers take their "not available" paths. A test installs
// a `GameKitWorld` (the local player, other players with their photos, friends, achievement
// descriptions, achievements and scores, and failures to inject); the classes then answer from it
// and record every request in its call log. Completion handlers run on a helper thread per
// request when the world asks for it (as GameKit may), else at once on the calling thread;
// `GameKitWaitForCompletions` joins the helpers. The world is shared by the helpers under its
// own mutex; the call log and the world's records are read by tests after the wait.
#pragma once

#include "platform/ios/Foundation.h"
#include "platform/ios/UIImage.h"
#include "platform/ios/UIView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using GKErrorRef = std::shared_ptr<NSError>;

struct GameKitPlayerRecord
{
    std::string alias;
    std::string playerID;
    UIImageRef photo; // null: loading the photo fails
};

struct GameKitDescriptionRecord
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
    UIImageRef image; // null: loading the image fails
};

struct GameKitAchievementRecord
{
    std::string identifier;
    double percentComplete = 0;
    bool hidden = false;
    double lastReportedDate = 0; // seconds since 1970
    bool showsCompletionBanner = false;
};

struct GameKitScoreRecord
{
    std::string category;
    int64_t value = 0;
    double date = 0; // seconds since 1970
    std::string formattedValue;
    std::string playerID;
    int32_t rank = 0;
};

struct GameKitWorld
{
    // The local player.
    GameKitPlayerRecord localPlayer;
    bool signInSucceeds = true;  // the authentication's outcome
    bool showsSignInScreen = false; // the first answer hands a view controller
    bool hasAuthenticateHandler = true; // the player answers `setAuthenticateHandler:`
    bool underage = false;
    std::vector<std::string> friendIDs;
    std::map<std::string, GameKitPlayerRecord> players;
    std::vector<GameKitDescriptionRecord> descriptions;
    std::vector<GameKitAchievementRecord> achievements;
    std::vector<GameKitScoreRecord> scores; // every board's, filtered by category
    GameKitScoreRecord localScore;
    bool hasLocalScore = false;
    std::string leaderboardTitle = "Board";
    uint32_t maxRange = 0;
    // Failures by request name ("loadAchievements", "reportAchievement", "reportScore",
    // "loadScores", "loadAchievementDescriptions", "resetAchievements", "loadFriends",
    // "loadPlayers").
    std::vector<std::string> failing;
    bool completeOnHelperThreads = false;

    // Every request, in order ("authenticate", "reportAchievement a 60" ...).
    std::vector<std::string> calls;
    std::mutex mutex;

    void Record(const std::string& call);
    bool Fails(const std::string& request) const;
    std::vector<std::string> Calls();
};

// Installs the world (null: GameKit absent again, the default); waits for earlier helpers first.
void InstallGameKit(std::shared_ptr<GameKitWorld> world);
std::shared_ptr<GameKitWorld> GetInstalledGameKit();
// Joins every completion helper started so far.
void GameKitWaitForCompletions();

// The bundle load: true when a world is installed and the path is GameKit's.
bool GameKitLoadBundle(const std::string& path);
// Class lookup by name ("GKLocalPlayer" ...): true when the bundle is loaded and the class is one
// of GameKit's.
bool GameKitClassExists(const std::string& name);

class GKPlayer : public NSObject
{
public:
    explicit GKPlayer(GameKitPlayerRecord record) : m_Record(std::move(record)) {}
    const std::string& alias() const { return m_Record.alias; }
    const std::string& playerID() const { return m_Record.playerID; }
    void loadPhotoForSize(int32_t size, std::function<void(UIImageRef, GKErrorRef)> completion);
    static void loadPlayersForIdentifiers(const std::vector<std::string>& identifiers,
                                          std::function<void(std::vector<std::shared_ptr<GKPlayer>>, GKErrorRef)>
                                              completion);

protected:
    GameKitPlayerRecord m_Record;
};

class GKLocalPlayer : public GKPlayer
{
public:
    using AuthenticateHandler = std::function<void(std::shared_ptr<UIViewController>, GKErrorRef)>;
    using GKPlayer::GKPlayer;

    static std::shared_ptr<GKLocalPlayer> localPlayer();
    bool isAuthenticated() const;
    bool isUnderage() const;
    bool respondsToSetAuthenticateHandler() const;
    // Runs the handler now with the sign-in screen or the outcome; after a sign-in screen the
    // handler runs again once the screen was dismissed (`finishSignIn`).
    void setAuthenticateHandler(AuthenticateHandler handler);
    void authenticateWithCompletionHandler(std::function<void(GKErrorRef)> completion);
    void loadFriendsWithCompletionHandler(std::function<void(std::vector<std::string>, GKErrorRef)> completion);
    // The user finished the sign-in screen: the installed handler runs with the outcome.
    void finishSignIn();
    // Forgets the authentication (tests).
    static void reset();

private:
    void Answer(const AuthenticateHandler& handler);
    AuthenticateHandler m_Handler;
    bool m_Authenticated = false;
};

class GKAchievementDescription : public NSObject
{
public:
    explicit GKAchievementDescription(GameKitDescriptionRecord record) : m_Record(std::move(record)) {}
    const GameKitDescriptionRecord& record() const { return m_Record; }
    void loadImageWithCompletionHandler(std::function<void(UIImageRef, GKErrorRef)> completion);
    static void loadAchievementDescriptionsWithCompletionHandler(
        std::function<void(std::vector<std::shared_ptr<GKAchievementDescription>>, GKErrorRef)> completion);

private:
    GameKitDescriptionRecord m_Record;
};

class GKAchievement : public NSObject
{
public:
    explicit GKAchievement(std::string identifier) { m_Record.identifier = std::move(identifier); }
    explicit GKAchievement(GameKitAchievementRecord record) : m_Record(std::move(record)) {}
    const std::string& identifier() const { return m_Record.identifier; }
    double percentComplete() const { return m_Record.percentComplete; }
    void setPercentComplete(double percent) { m_Record.percentComplete = percent; }
    bool isCompleted() const { return m_Record.percentComplete >= 100.0; }
    bool isHidden() const { return m_Record.hidden; }
    double lastReportedDate() const { return m_Record.lastReportedDate; }
    void setShowsCompletionBanner(bool shows) { m_Record.showsCompletionBanner = shows; }
    void reportAchievementWithCompletionHandler(std::function<void(GKErrorRef)> completion);
    static void loadAchievementsWithCompletionHandler(
        std::function<void(std::vector<std::shared_ptr<GKAchievement>>, GKErrorRef)> completion);
    static void resetAchievementsWithCompletionHandler(std::function<void(GKErrorRef)> completion);

private:
    GameKitAchievementRecord m_Record;
};

class GKScore : public NSObject
{
public:
    GKScore() = default;
    explicit GKScore(GameKitScoreRecord record) : m_Record(std::move(record)) {}
    static std::shared_ptr<GKScore> initWithCategory(const std::string& category);
    const GameKitScoreRecord& record() const { return m_Record; }
    void setValue(int64_t value) { m_Record.value = value; }
    void reportScoreWithCompletionHandler(std::function<void(GKErrorRef)> completion);

private:
    GameKitScoreRecord m_Record;
};

class GKLeaderboard : public NSObject, public std::enable_shared_from_this<GKLeaderboard>
{
public:
    GKLeaderboard() = default;
    explicit GKLeaderboard(std::vector<std::string> playerIDs) : m_PlayerIDs(std::move(playerIDs)), m_WithPlayers(true)
    {
    }
    void setCategory(const std::string& category) { m_Category = category; }
    void setTimeScope(int32_t scope) { m_TimeScope = scope; }
    void setPlayerScope(int32_t scope) { m_PlayerScope = scope; }
    void setRange(int32_t location, int32_t length) { m_From = location, m_Count = length; }
    const std::string& category() const { return m_Category; }
    int32_t timeScope() const { return m_TimeScope; }
    int32_t playerScope() const { return m_PlayerScope; }
    bool isLoading() const;
    // After a load: the local player's score (null when none), the range and the title.
    std::shared_ptr<GKScore> localPlayerScore() const;
    uint32_t maxRange() const;
    std::string title() const;
    void loadScoresWithCompletionHandler(std::function<void(std::vector<std::shared_ptr<GKScore>>, GKErrorRef)>
                                             completion);

private:
    std::vector<std::string> m_PlayerIDs;
    bool m_WithPlayers = false;
    std::string m_Category;
    int32_t m_TimeScope = 2;
    int32_t m_PlayerScope = 0;
    int32_t m_From = 1;
    int32_t m_Count = 10;
    mutable std::mutex m_LoadMutex;
    bool m_Loading = false;
    bool m_Loaded = false;
};

// The system screens: they keep their delegate and the category and scope they show.
class GKAchievementViewController : public UIViewController
{
public:
    void setAchievementDelegate(std::shared_ptr<NSObject> delegate) { m_Delegate = std::move(delegate); }
    const std::shared_ptr<NSObject>& achievementDelegate() const { return m_Delegate; }

private:
    std::shared_ptr<NSObject> m_Delegate;
};

class GKLeaderboardViewController : public UIViewController
{
public:
    void setLeaderboardDelegate(std::shared_ptr<NSObject> delegate) { m_Delegate = std::move(delegate); }
    const std::shared_ptr<NSObject>& leaderboardDelegate() const { return m_Delegate; }
    void setCategory(const std::string& category) { m_Category = category; }
    void setTimeScope(int32_t scope) { m_TimeScope = scope; }
    const std::string& category() const { return m_Category; }
    int32_t timeScope() const { return m_TimeScope; }

private:
    std::shared_ptr<NSObject> m_Delegate;
    std::string m_Category;
    int32_t m_TimeScope = -1;
};
