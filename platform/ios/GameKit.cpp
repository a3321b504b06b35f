/*
 * Answers Game Center requests from an installed GameKitWorld instead of a real service. A typical
 * request takes the current world, records a line of text about the call, works out its result and
 * hands a completion to CompleteGameKitRequest, which runs it at once or on a helper thread.
 * Results are gathered before that hand-over, so a helper does not read them from the world. The
 * world pointer, the local player, the bundle flag and the helper list share one mutex, which must
 * not be held while a completion runs, because completions may call back into these functions.
 */
#include "platform/ios/GameKit.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace
{
std::mutex gGameKitMutex; // the installed world, the local player and the helper threads
std::shared_ptr<GameKitWorld> gGameKitWorld;
std::shared_ptr<GKLocalPlayer> gGameKitLocalPlayer;
bool gGameKitBundleLoaded = false;
std::vector<std::thread> gGameKitHelpers;

std::shared_ptr<GameKitWorld> CurrentGameKitWorld()
{
    // Returns a shared pointer, so a caller can go on using its world after the lock is released,
    // even if another one is installed meanwhile.
    std::lock_guard<std::mutex> lock(gGameKitMutex);
    return gGameKitWorld;
}

GKErrorRef GameKitError(const std::string& request)
{
    return std::make_shared<NSError>(MakeString("The requested operation could not be completed (" + request + ")"));
}

// Runs the completion on a helper thread when the world asks for it, else now.
void CompleteGameKitRequest(const std::shared_ptr<GameKitWorld>& world, std::function<void()> completion)
{
    if (world == nullptr || !world->completeOnHelperThreads)
    {
        // Here the completion has already run when the request returns to its caller, so callers
        // must finish their own state changes before handing it over.
        completion();
        return;
    }
    std::lock_guard<std::mutex> lock(gGameKitMutex);
    // The thread is kept so that GameKitWaitForCompletions can join it; destroying a joinable
    // std::thread would end the process.
    gGameKitHelpers.emplace_back(std::move(completion));
}

std::string GameKitNumberText(double value)
{
    char text[32];
    // Drops trailing zeros and keeps six significant digits: 50.0 becomes "50" and 33.33333333
    // becomes "33.3333".
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}
} // namespace

void GameKitWorld::Record(const std::string& call)
{
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(call);
}

bool GameKitWorld::Fails(const std::string& request) const
{
    // Matches the bare request name, not the recorded text: "reportScore" makes each score report
    // fail, whatever its category or value.
    return std::find(failing.begin(), failing.end(), request) != failing.end();
}

std::vector<std::string> GameKitWorld::Calls()
{
    std::lock_guard<std::mutex> lock(mutex);
    // Returns a copy made under the lock, because helper threads may still be recording calls.
    return calls;
}

// Waits until no helper is left, including helpers started by the completions it waits for. It
// must not be called from a completion on a helper thread, which could end up joining itself.
void GameKitWaitForCompletions()
{
    for (;;)
    {
        std::vector<std::thread> helpers;
        {
            std::lock_guard<std::mutex> lock(gGameKitMutex);
            // Takes the threads out under the lock but joins them after releasing it. A running
            // completion may need the same mutex, and holding it during the join would block both
            // sides.
            helpers.swap(gGameKitHelpers);
        }
        if (helpers.empty())
            return;
        for (std::thread& helper : helpers)
            helper.join();
    }
}

void InstallGameKit(std::shared_ptr<GameKitWorld> world)
{
    // Comes before the lock, since the wait takes the same mutex. Helpers found by the wait finish
    // while the old world is still installed.
    GameKitWaitForCompletions();
    std::lock_guard<std::mutex> lock(gGameKitMutex);
    gGameKitWorld = std::move(world);
    // The next localPlayer call builds a player from the new world, and the bundle has to be
    // loaded again before any class exists.
    gGameKitLocalPlayer.reset();
    gGameKitBundleLoaded = false;
}

std::shared_ptr<GameKitWorld> GetInstalledGameKit()
{
    return CurrentGameKitWorld();
}

bool GameKitLoadBundle(const std::string& path)
{
    std::lock_guard<std::mutex> lock(gGameKitMutex);
    // The flag follows the latest call: a different path, or no installed world, also clears an
    // earlier successful load.
    gGameKitBundleLoaded = gGameKitWorld != nullptr && path == "/System/Library/Frameworks/GameKit.framework";
    return gGameKitBundleLoaded;
}

bool GameKitClassExists(const std::string& name)
{
    static const char* const kClasses[] = {"GKLeaderboardViewController", "GKScore", "GKAchievement",
                                           "GKAchievementDescription", "GKLeaderboard", "GKPlayer",
                                           "GKAchievementViewController", "GKLocalPlayer"};
    std::lock_guard<std::mutex> lock(gGameKitMutex);
    if (!gGameKitBundleLoaded)
        return false;
    return std::any_of(std::begin(kClasses), std::end(kClasses), [&](const char* known) { return name == known; });
}

// ---- GKPlayer ----
void GKPlayer::loadPhotoForSize(int32_t size, std::function<void(UIImageRef, GKErrorRef)> completion)
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    if (world != nullptr)
        world->Record("loadPhoto " + m_Record.playerID + " " + std::to_string(size));
    // Copied out of the record because a helper may run the completion after this player is gone.
    // The outcome depends only on whether a photo exists; the world's list of failing requests is
    // not consulted.
    UIImageRef photo = m_Record.photo;
    CompleteGameKitRequest(world, [photo, completion] {
        if (photo != nullptr)
            completion(photo, nullptr);
        else
            completion(nullptr, GameKitError("loadPhoto"));
    });
}

void GKPlayer::loadPlayersForIdentifiers(
    const std::vector<std::string>& identifiers,
    std::function<void(std::vector<std::shared_ptr<GKPlayer>>, GKErrorRef)> completion)
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    // Without a world the request ends here and the completion is never called, unlike
    // loadPhotoForSize, which still answers.
    if (world == nullptr)
        return;
    world->Record("loadPlayers " + std::to_string(identifiers.size()));
    std::vector<std::shared_ptr<GKPlayer>> players;
    for (const std::string& identifier : identifiers)
    {
        auto found = world->players.find(identifier);
        // Unknown identifiers are skipped, so the result can be shorter than the request and must
        // not be matched by index: three identifiers with one unknown give two players.
        if (found != world->players.end())
            players.push_back(std::make_shared<GKPlayer>(found->second));
    }
    const bool fails = world->Fails("loadPlayers");
    CompleteGameKitRequest(world, [players, fails, completion] {
        completion(fails ? std::vector<std::shared_ptr<GKPlayer>>() : players,
                   fails ? GameKitError("loadPlayers") : nullptr);
    });
}

// ---- GKLocalPlayer ----
std::shared_ptr<GKLocalPlayer> GKLocalPlayer::localPlayer()
{
    std::lock_guard<std::mutex> lock(gGameKitMutex);
    if (gGameKitWorld == nullptr)
        return nullptr;
    // Created on first use and then shared, so the handler and sign-in state kept in it last until
    // a reset or a new installation.
    if (gGameKitLocalPlayer == nullptr)
        gGameKitLocalPlayer = std::make_shared<GKLocalPlayer>(gGameKitWorld->localPlayer);
    return gGameKitLocalPlayer;
}

void GKLocalPlayer::reset()
{
    std::lock_guard<std::mutex> lock(gGameKitMutex);
    // Callers that still hold the old player keep it with its state; the next localPlayer call
    // creates a separate one.
    gGameKitLocalPlayer.reset();
}

bool GKLocalPlayer::isAuthenticated() const
{
    // Uses the global mutex because Answer writes the flag under it.
    std::lock_guard<std::mutex> lock(gGameKitMutex);
    return m_Authenticated;
}

bool GKLocalPlayer::isUnderage() const
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    return world != nullptr && world->underage;
}

bool GKLocalPlayer::respondsToSetAuthenticateHandler() const
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    return world != nullptr && world->hasAuthenticateHandler;
}

// Gives one answer to a sign-in attempt. With showsSignInScreen and signInSucceeds both set, the
// first call passes a view controller and leaves m_Authenticated alone; the second, made through
// finishSignIn, sets it to true and passes two nulls.
void GKLocalPlayer::Answer(const AuthenticateHandler& handler)
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    if (world == nullptr)
        return;
    if (world->showsSignInScreen)
    {
        // Cleared before the handler runs, so that a finishSignIn made inside the handler moves on
        // to the result instead of showing the screen again. This answer comes on the calling
        // thread even when the world asks for helpers.
        world->showsSignInScreen = false;
        handler(std::make_shared<UIViewController>(), nullptr);
        return;
    }
    const bool succeeds = world->signInSucceeds;
    {
        // The state is set before the handler hears of it, and the lock ends with this block
        // because the handler may call isAuthenticated, which takes the same mutex.
        std::lock_guard<std::mutex> lock(gGameKitMutex);
        m_Authenticated = succeeds;
    }
    CompleteGameKitRequest(world, [handler, succeeds] {
        handler(nullptr, succeeds ? nullptr : GameKitError("authenticate"));
    });
}

void GKLocalPlayer::setAuthenticateHandler(AuthenticateHandler handler)
{
    if (std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld())
        world->Record("authenticate");
    // Stored before answering, since finishSignIn repeats the answer through this member, possibly
    // from within the handler.
    m_Handler = std::move(handler);
    Answer(m_Handler);
}

void GKLocalPlayer::authenticateWithCompletionHandler(std::function<void(GKErrorRef)> completion)
{
    if (std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld())
        world->Record("authenticateWithCompletionHandler");
    // Adapts the completion to the handler's form by dropping the view controller. m_Handler is
    // not touched, so finishSignIn does not call this completion again.
    Answer([completion](std::shared_ptr<UIViewController>, GKErrorRef error) { completion(error); });
}

void GKLocalPlayer::finishSignIn()
{
    if (m_Handler)
        Answer(m_Handler);
}

void GKLocalPlayer::loadFriendsWithCompletionHandler(
    std::function<void(std::vector<std::string>, GKErrorRef)> completion)
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    if (world == nullptr)
        return;
    world->Record("loadFriends");
    const bool fails = world->Fails("loadFriends");
    std::vector<std::string> friends = world->friendIDs;
    CompleteGameKitRequest(world, [friends, fails, completion] {
        completion(fails ? std::vector<std::string>() : friends, fails ? GameKitError("loadFriends") : nullptr);
    });
}

// ---- Achievements ----
void GKAchievementDescription::loadImageWithCompletionHandler(std::function<void(UIImageRef, GKErrorRef)> completion)
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    UIImageRef image = m_Record.image;
    // Not recorded as a call, and answered even without a world; a missing image is the only cause
    // of an error.
    CompleteGameKitRequest(world, [image, completion] {
        completion(image, image != nullptr ? nullptr : GameKitError("loadImage"));
    });
}

void GKAchievementDescription::loadAchievementDescriptionsWithCompletionHandler(
    std::function<void(std::vector<std::shared_ptr<GKAchievementDescription>>, GKErrorRef)> completion)
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    if (world == nullptr)
        return;
    world->Record("loadAchievementDescriptions");
    const bool fails = world->Fails("loadAchievementDescriptions");
    std::vector<std::shared_ptr<GKAchievementDescription>> descriptions;
    for (const GameKitDescriptionRecord& record : world->descriptions)
        descriptions.push_back(std::make_shared<GKAchievementDescription>(record));
    CompleteGameKitRequest(world, [descriptions, fails, completion] {
        completion(fails ? std::vector<std::shared_ptr<GKAchievementDescription>>() : descriptions,
                   fails ? GameKitError("loadAchievementDescriptions") : nullptr);
    });
}

void GKAchievement::reportAchievementWithCompletionHandler(std::function<void(GKErrorRef)> completion)
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    if (world == nullptr)
        return;
    // Identifier "first" at 50 percent with the banner on gives "reportAchievement first 50
    // banner". The report is only recorded: the world's achievements stay unchanged, so a later
    // load does not reflect it.
    world->Record("reportAchievement " + m_Record.identifier + " " + GameKitNumberText(m_Record.percentComplete) +
                  (m_Record.showsCompletionBanner ? " banner" : ""));
    const bool fails = world->Fails("reportAchievement");
    CompleteGameKitRequest(world, [fails, completion] { completion(fails ? GameKitError("reportAchievement") : nullptr); });
}

void GKAchievement::loadAchievementsWithCompletionHandler(
    std::function<void(std::vector<std::shared_ptr<GKAchievement>>, GKErrorRef)> completion)
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    if (world == nullptr)
        return;
    world->Record("loadAchievements");
    const bool fails = world->Fails("loadAchievements");
    std::vector<std::shared_ptr<GKAchievement>> achievements;
    for (const GameKitAchievementRecord& record : world->achievements)
        achievements.push_back(std::make_shared<GKAchievement>(record));
    CompleteGameKitRequest(world, [achievements, fails, completion] {
        completion(fails ? std::vector<std::shared_ptr<GKAchievement>>() : achievements,
                   fails ? GameKitError("loadAchievements") : nullptr);
    });
}

void GKAchievement::resetAchievementsWithCompletionHandler(std::function<void(GKErrorRef)> completion)
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    if (world == nullptr)
        return;
    // Only the call is recorded; the list that loadAchievementsWithCompletionHandler reads keeps
    // its entries.
    world->Record("resetAchievements");
    const bool fails = world->Fails("resetAchievements");
    CompleteGameKitRequest(world, [fails, completion] { completion(fails ? GameKitError("resetAchievements") : nullptr); });
}

// ---- Scores and leaderboards ----
std::shared_ptr<GKScore> GKScore::initWithCategory(const std::string& category)
{
    auto score = std::make_shared<GKScore>();
    score->m_Record.category = category;
    return score;
}

void GKScore::reportScoreWithCompletionHandler(std::function<void(GKErrorRef)> completion)
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    if (world == nullptr)
        return;
    // Category "main" with value 1200 gives "reportScore main 1200". The score is not added to the
    // world's scores.
    world->Record("reportScore " + m_Record.category + " " + std::to_string(m_Record.value));
    const bool fails = world->Fails("reportScore");
    CompleteGameKitRequest(world, [fails, completion] { completion(fails ? GameKitError("reportScore") : nullptr); });
}

bool GKLeaderboard::isLoading() const
{
    std::lock_guard<std::mutex> lock(m_LoadMutex);
    return m_Loading;
}

std::shared_ptr<GKScore> GKLeaderboard::localPlayerScore() const
{
    // The world is fetched before m_LoadMutex is taken, so the global mutex and the board's mutex
    // are never held together and cannot deadlock through opposite orders.
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    std::lock_guard<std::mutex> lock(m_LoadMutex);
    // The score shows only after a successful load, and a later failed load hides it again. It
    // comes from the world installed now, as a new object on each call.
    if (!m_Loaded || world == nullptr || !world->hasLocalScore)
        return nullptr;
    return std::make_shared<GKScore>(world->localScore);
}

uint32_t GKLeaderboard::maxRange() const
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    std::lock_guard<std::mutex> lock(m_LoadMutex);
    return m_Loaded && world != nullptr ? world->maxRange : 0;
}

std::string GKLeaderboard::title() const
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    std::lock_guard<std::mutex> lock(m_LoadMutex);
    return m_Loaded && world != nullptr ? world->leaderboardTitle : std::string();
}

// Loads the scores that match the category and, for a board made for certain players, their
// identifiers. The scopes and the range go into the recorded text but do not narrow the result.
// The board must be owned by a shared pointer, or shared_from_this throws.
void GKLeaderboard::loadScoresWithCompletionHandler(
    std::function<void(std::vector<std::shared_ptr<GKScore>>, GKErrorRef)> completion)
{
    std::shared_ptr<GameKitWorld> world = CurrentGameKitWorld();
    if (world == nullptr)
        return;
    world->Record("loadScores " + m_Category + " scope " + std::to_string(m_TimeScope) + " players " +
                  std::to_string(m_PlayerScope) + " range " + std::to_string(m_From) + "," + std::to_string(m_Count) +
                  (m_WithPlayers ? " of " + std::to_string(m_PlayerIDs.size()) : ""));
    const bool fails = world->Fails("loadScores");
    std::vector<std::shared_ptr<GKScore>> scores;
    for (const GameKitScoreRecord& record : world->scores)
    {
        if (record.category != m_Category)
            continue;
        // A board restricted to players with an empty identifier list therefore gets no scores at
        // all.
        if (m_WithPlayers && std::find(m_PlayerIDs.begin(), m_PlayerIDs.end(), record.playerID) == m_PlayerIDs.end())
            continue;
        scores.push_back(std::make_shared<GKScore>(record));
    }
    {
        std::lock_guard<std::mutex> lock(m_LoadMutex);
        // Set before the hand-over because the completion may run at once; setting it afterwards
        // would leave the board loading for good. m_Loaded keeps its earlier value until the
        // completion runs.
        m_Loading = true;
    }
    // The board is kept by the completion until it ran.
    auto self = shared_from_this();
    CompleteGameKitRequest(world, [self, scores, fails, completion] {
        {
            // Released before the caller's completion runs, so that it can ask the board for
            // isLoading, title or maxRange, which lock the same mutex and already see the new
            // state.
            std::lock_guard<std::mutex> lock(self->m_LoadMutex);
            self->m_Loading = false;
            self->m_Loaded = !fails;
        }
        completion(fails ? std::vector<std::shared_ptr<GKScore>>() : scores, fails ? GameKitError("loadScores") : nullptr);
    });
}
