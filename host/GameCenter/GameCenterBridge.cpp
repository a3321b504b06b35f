/*
 * Connects the scripting layer's Game Center requests to GameKit and carries the results back.
 * Requests enter through the functions of `GameCenterBridge`, which start GameKit loads whose
 * completion handlers turn the results into binding records. Data goes to the current
 * `GameCenterScriptSink` directly, while most completion callbacks are put in a queue from which
 * `DeliverGameCenterCallback` takes one entry per call. One process-wide state object holds the
 * queue, the achievement cache, the user image, the open screens and the loaded leaderboards, with
 * separate mutexes for the first three and the last. `InstallGameCenterBridge` has to run before
 * scripts can reach any of this.
 */
#include "host/GameCenter/GameCenterBridge.h"

#include "host/NuvraAppController.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/gfx/image/ImageLoading.h"
#include "engine/gfx/textures/Texture2D.h"
#include "platform/ios/GameKit.h"
#include "platform/ios/UIDevice.h"
#include "platform/ios/UIImage.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace Bindings = Scripting::Bindings;

namespace
{
// Width and height in pixels of the texture that stands in for a photo.
constexpr int32_t kGcDefaultPhotoSize = 76;

// ---- The default sink: the script classes by name ----
class GcScriptClassSink : public GameCenterScriptSink
{
public:
    void Call(const char* method) override { Bindings::InvokeGameCenterPlatform(method); }
    void CallInt(const char* method, int32_t argument) override { Bindings::InvokeGameCenterPlatform(method, argument); }
    void CallUser(const char* method, const Bindings::GameCenterUserRecord& user, int32_t index) override
    {
        Bindings::InvokeGameCenterUser(method, user, index);
    }
    void CallImage(const char* method, Nuvra::Texture2D* texture, int32_t index) override
    {
        Bindings::InvokeGameCenterImage(method, texture, index);
    }
    void CallDescription(const Bindings::GameCenterDescriptionRecord& description, int32_t index) override
    {
        Bindings::InvokeGameCenterDescription(description, index);
    }
    void CallAchievements(const std::vector<Bindings::GameCenterAchievementRecord>& list) override
    {
        Bindings::InvokeGameCenterAchievements(list);
    }
    void CallScores(const std::vector<Bindings::GameCenterScoreRecord>& scores) override
    {
        Bindings::InvokeGameCenterScores(scores);
    }
    void CallBoard(Bindings::GameCenterBoardRecord* board, const std::vector<Bindings::GameCenterScoreRecord>& scores,
                   const Bindings::GameCenterScoreRecord* localScore, uint32_t maxRange,
                   const std::string& title) override
    {
        Bindings::InvokeGameCenterBoard(board, scores, localScore, maxRange, title);
    }
};

GcScriptClassSink gGcScriptClassSink;
// Starts at the default sink, so `GcSink` has a target before anyone calls
// `SetGameCenterScriptSink`. The pointer is not owned.
std::atomic<GameCenterScriptSink*> gGameCenterSink{&gGcScriptClassSink};

GameCenterScriptSink& GcSink()
{
    // The acquire load pairs with the release store in `SetGameCenterScriptSink`: whoever sees a
    // new sink pointer also sees the writes made to that sink before it was installed.
    return *gGameCenterSink.load(std::memory_order_acquire);
}

// ---- Process-wide state ----
struct GcGameCenterState
{
    // Held through a pointer because a `once_flag` can be neither reset nor assigned;
    // `ResetGameCenterBridge` swaps in a fresh one so that GameKit is looked up again.
    std::once_flag* loadOnce = new std::once_flag;
    bool gameKitLoaded = false;
    bool available = false;

    std::mutex imageMutex;
    // Photo of the local player, or the default texture; null until one is stored.
    Nuvra::Texture2D* userImage = nullptr;

    std::mutex cacheMutex;
    // Tells an empty cache that was loaded from one that was not loaded yet. A player without
    // achievements gives an empty map with this flag set, and `ReportProgress` then skips the
    // load.
    bool cacheFilled = false;
    std::map<std::string, std::shared_ptr<GKAchievement>> reportCache;

    std::atomic<bool> defaultBanner{false};
    // Counts finished photo loads in `GcProcessUsers`; the handler that reaches the number of
    // users puts it back to zero.
    std::atomic<int32_t> photoCompletions{0};
    std::atomic<int32_t> imageCompletions{0};

    std::mutex queueMutex;
    // Callbacks waiting for `DeliverGameCenterCallback`, oldest first: the script method's name
    // and its argument, or `kGameCenterNoArgument` for a method without one.
    std::deque<std::pair<std::string, int32_t>> queue;

    std::shared_ptr<GKAchievementViewController> achievementsScreen;
    std::shared_ptr<GKLeaderboardViewController> leaderboardScreen;
    // Delegate objects of the two screens. The state holds them so that they live as long as the
    // screen is shown; the matching `DidFinish` function drops them.
    std::shared_ptr<NSObject> achievementWrapper;
    std::shared_ptr<NSObject> leaderboardWrapper;

    std::mutex boardsMutex;
    // Owns the leaderboards made by `LoadLeaderboard`, keyed by the address that was returned as
    // the handle.
    std::map<void*, std::shared_ptr<GKLeaderboard>> boards;
};

GcGameCenterState& GcState()
{
    // Allocated once and not deleted, so a completion handler that arrives while static objects
    // are being destroyed still finds valid mutexes and maps.
    static GcGameCenterState* s_State = new GcGameCenterState();
    return *s_State;
}

// An equal version counts as reached: a system at "5.0" passes the test for "5.0".
bool GcSystemVersionAtLeast(const char* version)
{
    return CompareVersionsNumeric(UIDevice::currentDevice().systemVersion(), version) >= 0;
}

// GameKit's classes, looked up once after loading the framework; nil when it does not load.
void GcEnsureGameKit()
{
    GcGameCenterState& state = GcState();
    std::call_once(*state.loadOnce, [&state] {
        state.gameKitLoaded = GameKitLoadBundle("/System/Library/Frameworks/GameKit.framework");
        // The conditions are tested in this order, so the class lookup is made only after the
        // framework has loaded. Both the class and system version 4.1 or later are required.
        state.available = state.gameKitLoaded && GameKitClassExists("GKLocalPlayer") && GcSystemVersionAtLeast("4.1");
    });
}

// Null when Game Center is not available. Callers test this one pointer and need no separate
// availability check.
std::shared_ptr<GKLocalPlayer> GcLocalPlayer()
{
    return GameCenterBridge::IsAvailable() ? GKLocalPlayer::localPlayer() : nullptr;
}

// Adds a script callback to the end of the queue and returns without running script code. The
// mutex is taken here, so a caller must not hold `queueMutex`. An argument equal to
// `kGameCenterNoArgument` cannot be delivered as a number, since it selects the call without an
// argument.
void GcQueue(const char* method, int32_t argument = kGameCenterNoArgument)
{
    GcGameCenterState& state = GcState();
    std::lock_guard<std::mutex> lock(state.queueMutex);
    state.queue.emplace_back(method, argument);
}

// A texture of the image's size in points (format 5, no mip maps) loaded from the image's PNG
// data (`UIImagePNGRepresentation`); null when there is no image or its data does not decode.
// The loader answers data that does not decode with its error picture in another format: that
// texture is destroyed again.
Nuvra::Texture2D* GcTextureFromPNG(const UIImageRef& image)
{
    if (image == nullptr)
        return nullptr;
    const std::shared_ptr<NSData> png = UIImagePNGRepresentation(image);
    if (png == nullptr || png->bytes.empty())
        return nullptr;
    const CGSize points = image->size();
    Nuvra::Texture2D* texture = Nuvra::CreateTexture2DObject();
    if (texture == nullptr)
        return nullptr;
    // Evaluated left to right: the texture is set up, the PNG data is loaded into it, and the
    // format is then compared to recognise the error picture. Any step that fails falls through to
    // the destruction below, so a caller gets either a usable texture or null.
    if (texture->InitTexture(static_cast<int>(points.width), static_cast<int>(points.height),
                             Nuvra::Texture2D::kFormatARGB32, false) &&
        LoadImageIntoTexture(*texture, png->bytes.data(), png->bytes.size(), false, false) &&
        texture->GetTextureFormat() == Nuvra::Texture2D::kFormatARGB32)
        return texture;
    DestroySingleObject(texture);
    return nullptr;
}

// The texture of a missing photo: 76 x 76, format 5, no mip maps.
Nuvra::Texture2D* GcDefaultPhotoTexture()
{
    Nuvra::Texture2D* texture = Nuvra::CreateTexture2DObject();
    if (texture != nullptr)
        texture->InitTexture(kGcDefaultPhotoSize, kGcDefaultPhotoSize, Nuvra::Texture2D::kFormatARGB32, false);
    return texture;
}

// A player's photo as a texture; a missing photo, or one that does not decode, gives the default.
Nuvra::Texture2D* GcPhotoTexture(const UIImageRef& photo)
{
    Nuvra::Texture2D* texture = GcTextureFromPNG(photo);
    return texture != nullptr ? texture : GcDefaultPhotoTexture();
}

// Replaces the stored pointer under `imageMutex`; the caller must not hold that mutex. Null makes
// the next `UserImage` call build the default texture.
void GcSetUserImage(Nuvra::Texture2D* texture)
{
    GcGameCenterState& state = GcState();
    std::lock_guard<std::mutex> lock(state.imageMutex);
    state.userImage = texture;
}

// Gives printable text in every case: "(null)" stands for a missing error as well as for a
// description that is not a string.
std::string GcErrorText(const GKErrorRef& error)
{
    if (error == nullptr)
        return "(null)";
    const NSString* text = AsString(error->localizedDescription);
    return text != nullptr ? text->utf8 : "(null)";
}

// ---- Authentication ----
void GcAuthenticationStep(const std::shared_ptr<UIViewController>& signInScreen, const std::weak_ptr<GKLocalPlayer>& weak)
{
    if (signInScreen != nullptr)
    {
        if (UIViewController* root = GetAppRootViewController())
            root->presentViewController(signInScreen, true);
        return;
    }
    // The handler holds the player weakly, so the player may be gone by now; that counts as not
    // authenticated.
    std::shared_ptr<GKLocalPlayer> player = weak.lock();
    if (player != nullptr && player->isAuthenticated())
    {
        player->loadPhotoForSize(0, [](UIImageRef photo, GKErrorRef error) {
            // The image is stored before success is queued, so a script that asks for the user
            // image in its callback gets the photo. A photo error still counts as a successful
            // sign-in and stores the default texture.
            GcSetUserImage(GcPhotoTexture(error == nullptr ? photo : nullptr));
            GcQueue("AuthenticateCallbackWrapper", 1);
        });
        return;
    }
    GcQueue("AuthenticateCallbackWrapper", 0);
}

// ---- Users flow ----
void GcTriggerUsersCallback(bool friends)
{
    if (friends)
        GcQueue("TriggerFriendsCallbackWrapper", 1);
    else
        GcQueue("TriggerUsersCallbackWrapper");
}

// Sends the players to the script by index, then ends the load with `GcTriggerUsersCallback`. From
// system version 5.0 on, the records go out without images and the photos follow one by one;
// before that, each record carries the default texture and no photo is requested.
void GcProcessUsers(const std::vector<std::shared_ptr<GKPlayer>>& players, bool friends)
{
    GameCenterScriptSink& sink = GcSink();
    const int32_t count = static_cast<int32_t>(players.size());
    // Sent before any user, with the number of users that follow, because the later calls address
    // users by index.
    sink.CallInt(friends ? "ClearFriends" : "ClearUsers", count);
    const bool loadsPhotos = GcSystemVersionAtLeast("5.0");
    for (int32_t i = 0; i < count; ++i)
    {
        Bindings::GameCenterUserRecord user;
        user.alias = players[i]->alias();
        user.playerID = players[i]->playerID();
        user.isFriend = friends ? 1 : 0;
        user.image = loadsPhotos ? nullptr : GcDefaultPhotoTexture();
        sink.CallUser(friends ? "SetFriends" : "SetUser", user, i);
        if (!loadsPhotos)
            continue;
        players[i]->loadPhotoForSize(0, [i, count, friends](UIImageRef photo, GKErrorRef error) {
            GcSink().CallImage(friends ? "SetFriendImage" : "SetUserImage",
                               GcPhotoTexture(error == nullptr ? photo : nullptr), i);
            GcGameCenterState& state = GcState();
            // `fetch_add` returns the old value, hence the `+ 1`. With three users the handlers
            // compute 1, 2 and 3, and the third one resets the counter and triggers the callback.
            // Failed photos are counted too, otherwise the total would not be reached.
            if (state.photoCompletions.fetch_add(1) + 1 == count)
            {
                state.photoCompletions.store(0);
                GcTriggerUsersCallback(friends);
            }
        });
    }
    // With no users, or without photo loading, no handler will run to trigger the callback, so it
    // is triggered here.
    if (count == 0 || !loadsPhotos)
        GcTriggerUsersCallback(friends);
}

// Loads the players for the given identifiers and passes them to `GcProcessUsers`. An empty list,
// an error or an empty result goes straight to the final callback, so the script's wait ends in
// those cases too; no clear call is sent then.
void GcLoadUsersFlow(const std::vector<std::string>& playerIDs, bool friends)
{
    if (playerIDs.empty())
    {
        GcTriggerUsersCallback(friends);
        return;
    }
    GKPlayer::loadPlayersForIdentifiers(playerIDs,
                                        [friends](std::vector<std::shared_ptr<GKPlayer>> players, GKErrorRef error) {
                                            if (error != nullptr || players.empty())
                                                GcTriggerUsersCallback(friends);
                                            else
                                                GcProcessUsers(players, friends);
                                        });
}

// ---- Achievements ----
Bindings::GameCenterAchievementRecord GcAchievementRecord(const GKAchievement& achievement)
{
    Bindings::GameCenterAchievementRecord record;
    record.identifier = achievement.identifier();
    record.percentComplete = achievement.percentComplete();
    // The flags cross to the script as the integers 0 and 1.
    record.completed = achievement.isCompleted() ? 1 : 0;
    record.hidden = achievement.isHidden() ? 1 : 0;
    record.lastReportedDate = static_cast<int32_t>(achievement.lastReportedDate());
    return record;
}

// Replaces the whole cache with the achievements GameKit returned. The map shares the objects, so
// a later `setPercentComplete` changes the cached entry itself. If an identifier occurs twice, the
// last one stays.
void GcRebuildReportCache(const std::vector<std::shared_ptr<GKAchievement>>& achievements)
{
    GcGameCenterState& state = GcState();
    std::lock_guard<std::mutex> lock(state.cacheMutex);
    state.reportCache.clear();
    for (const std::shared_ptr<GKAchievement>& achievement : achievements)
        state.reportCache[achievement->identifier()] = achievement;
    // Set under the same lock as the map, so a reader that sees the flag also finds the entries.
    state.cacheFilled = true;
}

// Reports one achievement; the outcome reaches the script through the queue as 1 for success or 0
// for an error.
void GcSendAchievement(const std::shared_ptr<GKAchievement>& achievement)
{
    achievement->reportAchievementWithCompletionHandler(
        [](GKErrorRef error) { GcQueue("ProgressCallbackWrapper", error == nullptr ? 1 : 0); });
}

// Sends progress only when it is higher than the cached value. With 40 cached, a report of 40 or
// 25 sends nothing and queues 0, while 55 updates the entry and is sent. Takes `cacheMutex`
// itself, so the caller must not hold it.
void GcReportThroughCache(const std::string& identifier, double percent)
{
    GcGameCenterState& state = GcState();
    std::shared_ptr<GKAchievement> toSend;
    bool unchanged = false;
    {
        std::lock_guard<std::mutex> lock(state.cacheMutex);
        auto found = state.reportCache.find(identifier);
        if (found != state.reportCache.end())
        {
            const double cached = found->second->percentComplete();
            // A completed achievement stays as it is, even if the reported value is above 100.
            if (cached >= 100.0 || cached >= percent)
                unchanged = true;
            else
            {
                found->second->setPercentComplete(percent);
                toSend = found->second;
            }
        }
        else
        {
            printf_console("Looking for %s, cache count is %zu\n", identifier.c_str(), state.reportCache.size());
            // An identifier that is not cached has no progress to compare with, so it is created
            // and sent even at 0 percent.
            toSend = std::make_shared<GKAchievement>(identifier);
            toSend->setPercentComplete(percent);
            // The banner setting exists in GameKit from iOS 5.0 on, so older systems must not be
            // asked for it. It is applied to achievements created here, not to those that came
            // from a GameKit load.
            if (GcSystemVersionAtLeast("5.0"))
                toSend->setShowsCompletionBanner(state.defaultBanner.load());
            state.reportCache[identifier] = toSend;
        }
    }
    // Done after the lock is released, so neither the queue's mutex nor the GameKit call is
    // entered with `cacheMutex` held.
    if (unchanged)
        GcQueue("ProgressCallbackWrapper", 0);
    else
        GcSendAchievement(toSend);
}

// ---- Scores ----
Bindings::GameCenterScoreRecord GcScoreRecordOf(const GKScore& score)
{
    const GameKitScoreRecord& source = score.record();
    Bindings::GameCenterScoreRecord record;
    record.category = source.category;
    record.value = source.value;
    record.date = static_cast<int32_t>(source.date);
    record.formattedValue = source.formattedValue;
    record.playerID = source.playerID;
    record.rank = source.rank;
    return record;
}

// Loads a leaderboard's scores and chooses the answer by `board`. With a board, the script gets
// the board call and then the callback with 1, or on an error just the callback with 0. Without
// one it gets a plain score list, which is empty on an error.
void GcLoadScoresFlow(const std::shared_ptr<GKLeaderboard>& leaderboard, Bindings::GameCenterBoardRecord* board)
{
    // A weak reference, so that the handler does not keep alive the leaderboard it was given to.
    std::weak_ptr<GKLeaderboard> weak = leaderboard;
    leaderboard->loadScoresWithCompletionHandler(
        [weak, board](std::vector<std::shared_ptr<GKScore>> scores, GKErrorRef error) {
            std::vector<Bindings::GameCenterScoreRecord> records;
            if (error != nullptr)
            {
                printf_console("Failed to load scores %s\n", GcErrorText(error).c_str());
                if (board != nullptr)
                    GcQueue("LeaderboardCallbackWrapper", 0);
            }
            else
            {
                for (size_t i = 0; i < scores.size(); ++i)
                {
                    records.push_back(GcScoreRecordOf(*scores[i]));
                    printf_console("Nr %d: %s - %s - %d\n", static_cast<int>(i), records.back().playerID.c_str(),
                                   records.back().formattedValue.c_str(), records.back().date);
                }
                if (board != nullptr)
                {
                    std::shared_ptr<GKLeaderboard> owner = weak.lock();
                    std::shared_ptr<GKScore> local = owner != nullptr ? owner->localPlayerScore() : nullptr;
                    // Lives on this stack frame, so the pointer passed to `CallBoard` is valid
                    // during that call only. A null pointer tells the sink that the local player
                    // has no score.
                    Bindings::GameCenterScoreRecord localRecord;
                    if (local != nullptr)
                        localRecord = GcScoreRecordOf(*local);
                    // If the leaderboard was released while loading, the scores are still
                    // delivered, with no local score, a range of 0 and an empty title.
                    GcSink().CallBoard(board, records, local != nullptr ? &localRecord : nullptr,
                                     owner != nullptr ? owner->maxRange() : 0,
                                     owner != nullptr ? owner->title() : std::string());
                    // Queued after `CallBoard`, so the board's data is handed over before its
                    // completion callback can run.
                    GcQueue("LeaderboardCallbackWrapper", 1);
                    return;
                }
            }
            if (board == nullptr)
                GcSink().CallScores(records);
        });
}

// Does nothing when the app has no root view controller.
void GcPresentOnRoot(const std::shared_ptr<UIViewController>& screen)
{
    if (UIViewController* root = GetAppRootViewController())
        root->presentViewController(screen, true);
}

void GcDismissFromRoot()
{
    if (UIViewController* root = GetAppRootViewController())
        root->dismissModalViewControllerAnimated(true);
}
} // namespace

namespace GameCenterBridge
{
// The first call loads GameKit; later ones read the stored answer. Other functions use this as
// their gate before touching a GameKit class.
bool IsAvailable()
{
    GcEnsureGameKit();
    return GcState().available;
}

// An unavailable Game Center or an already authenticated player is answered at once through the
// sink, inside this call. Otherwise the answer comes later through the queue, from
// `GcAuthenticationStep`.
void Authenticate()
{
    std::shared_ptr<GKLocalPlayer> player = GcLocalPlayer();
    if (player == nullptr)
    {
        GcSink().CallInt("AuthenticateCallbackWrapper", 0);
        return;
    }
    if (player->isAuthenticated())
    {
        GcSink().CallInt("AuthenticateCallbackWrapper", 1);
        return;
    }
    std::weak_ptr<GKLocalPlayer> weak = player;
    // Where the player accepts an authenticate handler, GameKit passes in the sign-in screen to
    // present. The older completion method has no such screen, so null is passed on and the step
    // goes straight to the result.
    if (player->respondsToSetAuthenticateHandler())
        player->setAuthenticateHandler([weak](std::shared_ptr<UIViewController> screen, GKErrorRef) {
            GcAuthenticationStep(screen, weak);
        });
    else
        player->authenticateWithCompletionHandler([weak](GKErrorRef) { GcAuthenticationStep(nullptr, weak); });
}

bool Authenticated()
{
    std::shared_ptr<GKLocalPlayer> player = GcLocalPlayer();
    return player != nullptr && player->isAuthenticated();
}

// An unavailable Game Center gives an empty string, here and in `UserID`.
std::string UserName()
{
    std::shared_ptr<GKLocalPlayer> player = GcLocalPlayer();
    return player != nullptr ? player->alias() : std::string();
}

std::string UserID()
{
    std::shared_ptr<GKLocalPlayer> player = GcLocalPlayer();
    return player != nullptr ? player->playerID() : std::string();
}

bool Underage()
{
    std::shared_ptr<GKLocalPlayer> player = GcLocalPlayer();
    return player != nullptr && player->isUnderage();
}

// Returns the stored photo for an authenticated player; otherwise, or when none is stored, makes
// the default texture and stores it.
Nuvra::Texture2D* UserImage()
{
    GcGameCenterState& state = GcState();
    if (Authenticated())
    {
        // The lock ends with this block, before `GcSetUserImage` takes the same mutex, which is
        // not recursive.
        std::lock_guard<std::mutex> lock(state.imageMutex);
        if (state.userImage != nullptr)
            return state.userImage;
    }
    Nuvra::Texture2D* texture = GcDefaultPhotoTexture();
    GcSetUserImage(texture);
    return texture;
}

// Loads the friends' identifiers first and then their player records through `GcLoadUsersFlow`.
// Without an authenticated player the callback gets 0 at once.
void LoadFriends()
{
    std::shared_ptr<GKLocalPlayer> player = GcLocalPlayer();
    if (player == nullptr || !player->isAuthenticated())
    {
        GcSink().CallInt("TriggerFriendsCallbackWrapper", 0);
        return;
    }
    player->loadFriendsWithCompletionHandler([](std::vector<std::string> friendIDs, GKErrorRef error) {
        if (error != nullptr)
            friendIDs.clear();
        if (friendIDs.empty())
        {
            // Goes through `GcProcessUsers` rather than `GcLoadUsersFlow`, because only the former
            // sends "ClearFriends". The script thus receives a count of 0 and then the callback
            // with 1, after an error as well as for an empty friends list.
            GcProcessUsers({}, true);
            return;
        }
        GcLoadUsersFlow(friendIDs, true);
    });
}

void LoadUsers(const std::vector<std::string>& playerIDs)
{
    if (!IsAvailable())
    {
        GcTriggerUsersCallback(false);
        return;
    }
    GcLoadUsersFlow(playerIDs, false);
}

// Sends the descriptions by index, requests an image for each and queues the final callback once
// the last image request has ended.
void LoadAchievementDescriptions()
{
    if (!IsAvailable())
        return;
    GKAchievementDescription::loadAchievementDescriptionsWithCompletionHandler(
        [](std::vector<std::shared_ptr<GKAchievementDescription>> descriptions, GKErrorRef error) {
            if (error != nullptr)
            {
                printf_console("Failed to load achievement descriptions %s\n", GcErrorText(error).c_str());
                // Both entries use the queue, which keeps their order: the script's list is
                // cleared before the callback runs.
                GcQueue("ClearAchievementDescriptions", 0);
                GcQueue("TriggerAchievementDescriptionCallback");
                return;
            }
            GameCenterScriptSink& sink = GcSink();
            const int32_t count = static_cast<int32_t>(descriptions.size());
            // The count precedes the records because they are sent by index.
            sink.CallInt("ClearAchievementDescriptions", count);
            // Without descriptions no image handler would run, so the callback has to be queued
            // here.
            if (count == 0)
            {
                GcQueue("TriggerAchievementDescriptionCallback");
                return;
            }
            for (int32_t i = 0; i < count; ++i)
            {
                const GameKitDescriptionRecord& source = descriptions[i]->record();
                Bindings::GameCenterDescriptionRecord record;
                record.identifier = source.identifier;
                record.title = source.title;
                record.achievedDescription = source.achievedDescription;
                record.unachievedDescription = source.unachievedDescription;
                record.hidden = source.hidden ? 1 : 0;
                record.maximumPoints = source.maximumPoints;
                sink.CallDescription(record, i);
                descriptions[i]->loadImageWithCompletionHandler([i, count](UIImageRef image, GKErrorRef imageError) {
                    // An error, or an image that does not decode, leaves the record's image unset.
                    Nuvra::Texture2D* texture = imageError == nullptr ? GcTextureFromPNG(image) : nullptr;
                    if (texture != nullptr)
                        GcSink().CallImage("SetAchievementDescriptionImage", texture, i);
                    GcGameCenterState& state = GcState();
                    // Runs for failed images as well. With two descriptions the handlers compute 1
                    // and 2, and the second resets the counter and queues the callback.
                    if (state.imageCompletions.fetch_add(1) + 1 == count)
                    {
                        state.imageCompletions.store(0);
                        GcQueue("TriggerAchievementDescriptionCallback");
                    }
                });
            }
        });
}

// Hands the player's achievements to the script in one list; an error gives an empty list.
void LoadAchievements()
{
    if (!IsAvailable())
        return;
    GKAchievement::loadAchievementsWithCompletionHandler(
        [](std::vector<std::shared_ptr<GKAchievement>> achievements, GKErrorRef error) {
            std::vector<Bindings::GameCenterAchievementRecord> records;
            if (error != nullptr)
            {
                printf_console("Failed to load achievements %s\n", GcErrorText(error).c_str());
                GcSink().CallAchievements(records);
                return;
            }
            // The load also fills the report cache, which spares the next `ReportProgress` a load
            // of its own.
            GcRebuildReportCache(achievements);
            for (size_t i = 0; i < achievements.size(); ++i)
            {
                records.push_back(GcAchievementRecord(*achievements[i]));
                printf_console("Nr %d: %s - %d - %d\n", static_cast<int>(i), records.back().identifier.c_str(),
                               records.back().completed, records.back().lastReportedDate);
            }
            GcSink().CallAchievements(records);
        });
}

// Reports progress through the cache. If the cache was not filled yet, the achievements are loaded
// first, so that the new value is compared with what GameKit already holds; an error in that load
// ends the report.
void ReportProgress(const std::string& identifier, double percent)
{
    if (!IsAvailable())
        return;
    bool filled;
    {
        // The flag is copied out and the lock released before `GcReportThroughCache` locks the
        // same mutex; holding it across that call would deadlock.
        std::lock_guard<std::mutex> lock(GcState().cacheMutex);
        filled = GcState().cacheFilled;
    }
    if (filled)
    {
        GcReportThroughCache(identifier, percent);
        return;
    }
    GKAchievement::loadAchievementsWithCompletionHandler(
        [identifier, percent](std::vector<std::shared_ptr<GKAchievement>> achievements, GKErrorRef error) {
            if (error != nullptr)
                return;
            GcRebuildReportCache(achievements);
            GcReportThroughCache(identifier, percent);
        });
}

void ReportScore(int64_t value, const std::string& category)
{
    if (!IsAvailable())
        return;
    std::shared_ptr<GKScore> score = GKScore::initWithCategory(category);
    score->setValue(value);
    score->reportScoreWithCompletionHandler(
        [](GKErrorRef error) { GcQueue("ScoreCallbackWrapper", error == nullptr ? 1 : 0); });
}

// Requests a category's scores without a board object, so the answer arrives through `CallScores`.
void LoadScores(const std::string& category)
{
    if (!IsAvailable())
        return;
    auto leaderboard = std::make_shared<GKLeaderboard>();
    leaderboard->setCategory(category);
    leaderboard->setTimeScope(2);
    // Start and count, as in `LoadLeaderboard`: the first entry alone is requested.
    leaderboard->setRange(1, 1);
    GcLoadScoresFlow(leaderboard, nullptr);
}

// Builds a new screen at each call but reuses the delegate object while one is still held.
void ShowAchievementsUI()
{
    if (!IsAvailable())
        return;
    GcGameCenterState& state = GcState();
    if (state.achievementWrapper == nullptr)
        state.achievementWrapper = std::make_shared<NSObject>();
    state.achievementsScreen = std::make_shared<GKAchievementViewController>();
    state.achievementsScreen->setAchievementDelegate(state.achievementWrapper);
    GcPresentOnRoot(state.achievementsScreen);
}

// Releases the delegate and the screen held in the state. The dismissal goes through the root view
// controller and needs neither.
void AchievementViewControllerDidFinish()
{
    GcState().achievementWrapper.reset();
    GcState().achievementsScreen.reset();
    GcDismissFromRoot();
}

void ShowLeaderboardUI(const std::string* category, int32_t timeScope)
{
    if (!IsAvailable())
        return;
    GcGameCenterState& state = GcState();
    if (state.leaderboardWrapper == nullptr)
        state.leaderboardWrapper = std::make_shared<NSObject>();
    state.leaderboardScreen = std::make_shared<GKLeaderboardViewController>();
    state.leaderboardScreen->setLeaderboardDelegate(state.leaderboardWrapper);
    // Without a category the time scope is not applied either, and the screen keeps its own
    // defaults.
    if (category != nullptr)
    {
        state.leaderboardScreen->setCategory(*category);
        state.leaderboardScreen->setTimeScope(timeScope);
    }
    GcPresentOnRoot(state.leaderboardScreen);
}

void LeaderboardViewControllerDidFinish()
{
    GcState().leaderboardWrapper.reset();
    GcState().leaderboardScreen.reset();
    GcDismissFromRoot();
}

void ResetAllAchievements()
{
    if (!IsAvailable())
        return;
    GKAchievement::resetAchievementsWithCompletionHandler(
        [](GKErrorRef error) { GcQueue("TriggerResetAchievementCallback", error == nullptr ? 1 : 0); });
}

void SetDefaultBanner(bool shows)
{
    // Takes effect for achievements that `GcReportThroughCache` creates from now on; cached ones
    // keep their setting.
    GcState().defaultBanner.store(shows);
}

// Starts a leaderboard load and returns the leaderboard's address as a handle, or null when Game
// Center is not available. The handle stays registered until `ReleaseLeaderboard`. The completion
// handler keeps `receiver` as a plain pointer, so the record has to stay valid until the load has
// ended.
void* LoadLeaderboard(const Bindings::GameCenterBoardQuery& query, Bindings::GameCenterBoardRecord* receiver)
{
    if (!IsAvailable())
        return nullptr;
    auto leaderboard = query.withPlayers ? std::make_shared<GKLeaderboard>(query.playerIDs)
                                         : std::make_shared<GKLeaderboard>();
    leaderboard->setCategory(query.category);
    leaderboard->setTimeScope(query.timeScope);
    leaderboard->setPlayerScope(query.playerScope);
    leaderboard->setRange(query.from, query.count);
    {
        GcGameCenterState& state = GcState();
        std::lock_guard<std::mutex> lock(state.boardsMutex);
        // Registered before the load starts: the handler refers to the leaderboard weakly, and
        // this entry keeps it alive after the local pointer goes out of scope.
        state.boards[leaderboard.get()] = leaderboard;
    }
    GcLoadScoresFlow(leaderboard, receiver);
    return leaderboard.get();
}

// The handle serves as a map key and is not dereferenced, so null or a released handle simply
// gives false.
bool LeaderboardLoading(void* leaderboard)
{
    GcGameCenterState& state = GcState();
    std::lock_guard<std::mutex> lock(state.boardsMutex);
    auto found = state.boards.find(leaderboard);
    return found != state.boards.end() && found->second->isLoading();
}

void ReleaseLeaderboard(void* leaderboard)
{
    GcGameCenterState& state = GcState();
    std::lock_guard<std::mutex> lock(state.boardsMutex);
    // Erasing an unknown handle does nothing. A load still under way then finds its weak reference
    // empty if nothing else holds the leaderboard.
    state.boards.erase(leaderboard);
}
} // namespace GameCenterBridge

// Delivers at most one queued callback, the oldest, and returns at once when the queue is empty.
// Three queued callbacks therefore take three calls.
void DeliverGameCenterCallback()
{
    std::pair<std::string, int32_t> entry;
    {
        GcGameCenterState& state = GcState();
        std::lock_guard<std::mutex> lock(state.queueMutex);
        if (state.queue.empty())
            return;
        // The entry is moved out so that the lock can be released before script code runs; a
        // callback that starts another request may queue an entry itself, which would deadlock on
        // a held mutex.
        entry = std::move(state.queue.front());
        state.queue.pop_front();
    }
    if (entry.second == kGameCenterNoArgument)
        GcSink().Call(entry.first.c_str());
    else
        GcSink().CallInt(entry.first.c_str(), entry.second);
}

size_t GameCenterQueuedCallbackCount()
{
    GcGameCenterState& state = GcState();
    std::lock_guard<std::mutex> lock(state.queueMutex);
    return state.queue.size();
}

// Null brings back the default sink. The bridge does not own the sink, which has to stay alive
// while it is installed.
void SetGameCenterScriptSink(GameCenterScriptSink* sink)
{
    gGameCenterSink.store(sink != nullptr ? sink : &gGcScriptClassSink, std::memory_order_release);
}

// Puts the bridge's state back to its starting values, so that the next availability check looks
// GameKit up again. The installed script sink is left as it is.
void ResetGameCenterBridge()
{
    GcGameCenterState& state = GcState();
    state.loadOnce = new std::once_flag; // a once-flag cannot be reset; the old one is left behind
    state.gameKitLoaded = false;
    state.available = false;
    GcSetUserImage(nullptr);
    {
        // The mutexes are taken one after another, not nested, so no lock order has to be kept.
        std::lock_guard<std::mutex> lock(state.cacheMutex);
        state.reportCache.clear();
        state.cacheFilled = false;
    }
    state.defaultBanner.store(false);
    state.photoCompletions.store(0);
    state.imageCompletions.store(0);
    {
        std::lock_guard<std::mutex> lock(state.queueMutex);
        state.queue.clear();
    }
    state.achievementsScreen.reset();
    state.leaderboardScreen.reset();
    state.achievementWrapper.reset();
    state.leaderboardWrapper.reset();
    std::lock_guard<std::mutex> lock(state.boardsMutex);
    state.boards.clear();
}

// Sets up both directions: the service table brings the scripts' requests in, and the player loop
// hook delivers the queued answers. Without the hook, queued callbacks would stay in the queue.
void InstallGameCenterBridge()
{
    Bindings::GameCenterHostServices services;
    services.authenticate = &GameCenterBridge::Authenticate;
    services.authenticated = &GameCenterBridge::Authenticated;
    services.userName = &GameCenterBridge::UserName;
    services.userID = &GameCenterBridge::UserID;
    services.underage = &GameCenterBridge::Underage;
    services.userImage = &GameCenterBridge::UserImage;
    services.loadFriends = &GameCenterBridge::LoadFriends;
    services.loadUsers = &GameCenterBridge::LoadUsers;
    services.loadAchievementDescriptions = &GameCenterBridge::LoadAchievementDescriptions;
    services.loadAchievements = &GameCenterBridge::LoadAchievements;
    services.reportProgress = &GameCenterBridge::ReportProgress;
    services.reportScore = &GameCenterBridge::ReportScore;
    services.loadScores = &GameCenterBridge::LoadScores;
    services.showAchievementsUI = &GameCenterBridge::ShowAchievementsUI;
    services.showLeaderboardUI = &GameCenterBridge::ShowLeaderboardUI;
    services.resetAllAchievements = &GameCenterBridge::ResetAllAchievements;
    services.setDefaultBanner = &GameCenterBridge::SetDefaultBanner;
    services.loadLeaderboard = &GameCenterBridge::LoadLeaderboard;
    services.leaderboardLoading = &GameCenterBridge::LeaderboardLoading;
    services.releaseLeaderboard = &GameCenterBridge::ReleaseLeaderboard;
    Bindings::SetGameCenterHostServices(&services);
    GetPlayerLoopServices().deliverGameCenterCallback = &DeliverGameCenterCallback;
}
