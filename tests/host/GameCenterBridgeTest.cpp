// The Game Center bridge over the recording GameKit: absent GameKit, authentication, the users
// flow, the report cache, scores and leaderboards, and the one-per-frame callback queue. GameKit
// completes on helper threads where the order of the answers allows it.
#include "host/GameCenter/GameCenterBridge.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/textures/Texture2D.h"
#include "platform/ios/GameKit.h"
#include "platform/ios/UIImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Checks what the Game Center bridge tells scripts by recording its calls as text such as
// "ClearFriends(2)". A GameKitWorld supplies the players, scores and failures and logs the
// requests it gets. Results reach the sink by two routes: some calls go straight to it, others
// wait in a queue that DeliverGameCenterCallback empties one at a time. Tests therefore wait for
// GameKit, take the direct calls, and then deliver the queue. The bridge, the installed world and
// the sink are process-wide, so the fixture resets them around each test.
class RecordingGameCenterSink : public GameCenterScriptSink
{
public:
    void Call(const char* method) override { Add(std::string(method) + "()"); }
    void CallInt(const char* method, int32_t argument) override
    {
        Add(std::string(method) + "(" + std::to_string(argument) + ")");
    }
    // Writes the player id, the friend flag and the index, for example "SetFriends(F1,1,0)". The
    // alias is left out.
    void CallUser(const char* method, const Scripting::Bindings::GameCenterUserRecord& user, int32_t index) override
    {
        Add(std::string(method) + "(" + user.playerID + "," + std::to_string(user.isFriend) + "," +
            std::to_string(index) + ")");
    }
    // The width serves as the image's identity, so test images differ in width and 76 marks the
    // default texture.
    void CallImage(const char* method, Nuvra::Texture2D* texture, int32_t index) override
    {
        Add(std::string(method) + "(" + (texture != nullptr ? std::to_string(texture->GetWidth()) : "null") + "," +
            std::to_string(index) + ")");
    }
    void CallDescription(const Scripting::Bindings::GameCenterDescriptionRecord& description, int32_t index) override
    {
        Add("SetAchievementDescription(" + description.identifier + "," + std::to_string(index) + ")");
    }
    // Writes "identifier:completed;" for each entry, so an empty list is recorded as
    // "AchievementCallbackWrapper()", the same text a call without argument would give.
    void CallAchievements(const std::vector<Scripting::Bindings::GameCenterAchievementRecord>& list) override
    {
        std::string text = "AchievementCallbackWrapper(";
        for (const auto& achievement : list)
            text += achievement.identifier + ":" + std::to_string(achievement.completed) + ";";
        Add(text + ")");
    }
    void CallScores(const std::vector<Scripting::Bindings::GameCenterScoreRecord>& scores) override
    {
        std::string text = "ScoreLoaderCallbackWrapper(";
        for (const auto& score : scores)
            text += score.playerID + ":" + std::to_string(score.value) + ";";
        Add(text + ")");
    }
    // The record pointer is ignored and never read here, which lets a test pass any non-null
    // pointer as the receiver.
    void CallBoard(Scripting::Bindings::GameCenterBoardRecord*, const std::vector<Scripting::Bindings::GameCenterScoreRecord>& scores,
                   const Scripting::Bindings::GameCenterScoreRecord* localScore, uint32_t maxRange,
                   const std::string& title) override
    {
        Add("Board(" + std::to_string(scores.size()) + "," + (localScore != nullptr ? "local" : "none") + "," +
            std::to_string(maxRange) + "," + title + ")");
    }

    // Swaps the calls out under the lock and leaves the list empty, so each call is seen by one
    // Take. A test that skips a Take finds the old calls mixed into the next one.
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<std::string> out;
        out.swap(m_Calls);
        return out;
    }

private:
    // Helper threads call the sink while the test thread may be reading it, so the list is touched
    // only under the mutex.
    void Add(std::string call)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Calls.push_back(std::move(call));
    }
    std::mutex m_Mutex;
    std::vector<std::string> m_Calls;
};

// All bytes have the same value; tests recognise these images by size alone.
UIImageRef GcTestImage(int32_t width, int32_t height)
{
    const std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 0x7f);
    return UIImage::imageWithRGBA(width, height, rgba.data());
}

// PNG data whose header still reads but whose pixels do not decode: cut short after the header
// chunk, or with the compressed stream overwritten.
UIImageRef GcBrokenPNG(bool cutShort)
{
    // Starts from a valid encoding so that everything except the deliberate damage is well formed.
    std::vector<uint8_t> png = UIImagePNGRepresentation(GcTestImage(3, 2))->bytes;
    if (cutShort)
        png.resize(33);
    else
    {
        const auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
        EXPECT_NE(idat, png.end());
        // Starts after the four type letters and stops 16 bytes before the end, which leaves the
        // stream's 4-byte checksum and the 12-byte end chunk as they were.
        std::fill(idat + 4, png.end() - 16, uint8_t{0xFF});
    }
    return UIImage::imageWithData(NSData(png));
}

class GameCenterBridgeTest : public testing::Test
{
protected:
    // GameKit is removed and the bridge reset before the sink is attached, so a sign-in or cache
    // from an earlier test cannot show up in this one.
    GameCenterBridgeTest()
    {
        InstallGameKit(nullptr);
        ResetGameCenterBridge();
        SetGameCenterScriptSink(&m_Sink);
    }
    ~GameCenterBridgeTest() override
    {
        // Completions still running on helper threads could call m_Sink, so they must finish
        // before the sink is detached and the member destroyed.
        GameKitWaitForCompletions();
        InstallGameKit(nullptr);
        ResetGameCenterBridge();
        SetGameCenterScriptSink(nullptr);
        DestroyGameCenterTextures();
    }

    // The bridge hands its textures to scripts, which own them; here nobody does.
    static void DestroyGameCenterTextures()
    {
        // Collects first and destroys afterwards, so the instance table is not being walked while
        // its objects go away. It takes every Texture2D in the table, including any that the
        // bridge did not create.
        std::vector<Nuvra::Object*> textures;
        for (const auto& entry : Nuvra::Object::GetInstanceIDTable())
            if (dynamic_cast<Nuvra::Texture2D*>(entry.second) != nullptr)
                textures.push_back(entry.second);
        for (Nuvra::Object* texture : textures)
            DestroySingleObject(texture);
    }

    // GameKit and the caller share the returned world, so a test can change friends, scores or
    // failures after installing it. The local player's 2 x 3 photo has unequal sides, which would
    // reveal swapped dimensions.
    std::shared_ptr<GameKitWorld> InstallWorld(bool helperThreads)
    {
        auto world = std::make_shared<GameKitWorld>();
        world->localPlayer = {"Alias", "P1", GcTestImage(2, 3)};
        world->completeOnHelperThreads = helperThreads;
        InstallGameKit(world);
        return world;
    }
    void SignIn()
    {
        GameCenterBridge::Authenticate();
        GameKitWaitForCompletions();
        // Empties the queue and then the sink, so the checks that follow see none of the sign-in's
        // own callbacks.
        DeliverAll();
        m_Sink.Take();
    }
    // Every queued callback, one per frame.
    std::vector<std::string> DeliverAll()
    {
        std::vector<std::string> delivered;
        while (GameCenterQueuedCallbackCount() > 0)
        {
            DeliverGameCenterCallback();
            for (std::string& call : m_Sink.Take())
                delivered.push_back(std::move(call));
        }
        return delivered;
    }

    RecordingGameCenterSink m_Sink;
};
} // namespace

TEST_F(GameCenterBridgeTest, WithoutGameKitEveryAnswerIsNotAvailable)
{
    GameCenterBridge::Authenticate();
    GameCenterBridge::LoadFriends();
    // These answers are in the sink without any delivery: with no GameKit installed the bridge
    // replies directly, and the queue stays empty.
    EXPECT_EQ(m_Sink.Take(), (std::vector<std::string>{"AuthenticateCallbackWrapper(0)",
                                                        "TriggerFriendsCallbackWrapper(0)"}));
    EXPECT_FALSE(GameCenterBridge::Authenticated());
    EXPECT_EQ(GameCenterBridge::UserName(), "");
    EXPECT_EQ(GameCenterBridge::UserID(), "");
    EXPECT_EQ(GameCenterQueuedCallbackCount(), 0u);
    Nuvra::Texture2D* image = GameCenterBridge::UserImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 76);
    EXPECT_EQ(image->GetTextureFormat(), 5);
}

TEST_F(GameCenterBridgeTest, AuthenticatingTwiceAnswersAtOnceWithoutAskingGameKit)
{
    std::shared_ptr<GameKitWorld> world = InstallWorld(true);
    GameCenterBridge::Authenticate();
    GameKitWaitForCompletions();
    // GameKit has finished, yet scripts have heard nothing: the first answer waits in the queue
    // for a frame.
    EXPECT_TRUE(m_Sink.Take().empty());
    EXPECT_EQ(DeliverAll(), (std::vector<std::string>{"AuthenticateCallbackWrapper(1)"}));
    EXPECT_EQ(GameCenterBridge::UserID(), "P1");
    Nuvra::Texture2D* photo = GameCenterBridge::UserImage();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetWidth(), 2);
    EXPECT_EQ(photo->GetHeight(), 3);

    GameCenterBridge::Authenticate();
    // The second answer comes straight to the sink. The log below still holds a single
    // "authenticate", so it was given from the bridge's own state.
    EXPECT_EQ(m_Sink.Take(), (std::vector<std::string>{"AuthenticateCallbackWrapper(1)"}));
    EXPECT_EQ(world->Calls(), (std::vector<std::string>{"authenticate", "loadPhoto P1 0"}));
}

TEST_F(GameCenterBridgeTest, PhotosComeFromTheirPNGData)
{
    // 3 x 2, top row first: red, green, blue / black, grey, white, each with its own alpha.
    const uint8_t rgba[24] = {255, 0, 0, 10, 0, 255, 0, 20, 0, 0, 255, 30,
                              0, 0, 0, 40, 128, 128, 128, 50, 255, 255, 255, 60};
    struct Case
    {
        const char* name;
        UIImageRef photo;
        int size; // 0: the 3 x 2 photo
    };
    const Case cases[] = {
        {"3 x 2 photo", UIImage::imageWithRGBA(3, 2, rgba), 0},
        {"cut short", GcBrokenPNG(true), 76},
        {"damaged", GcBrokenPNG(false), 76},
        {"missing", nullptr, 76},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The bridge would otherwise still count as signed in and keep the previous row's photo.
        ResetGameCenterBridge();
        std::shared_ptr<GameKitWorld> world = InstallWorld(false);
        world->localPlayer.photo = c.photo;
        SignIn();
        Nuvra::Texture2D* photo = GameCenterBridge::UserImage();
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->GetTextureFormat(), 5);
        EXPECT_FALSE(photo->HasMipMaps());
        if (c.size != 0)
        {
            EXPECT_EQ(photo->GetWidth(), c.size);
            EXPECT_EQ(photo->GetHeight(), c.size);
            continue;
        }
        ASSERT_EQ(photo->GetWidth(), 3);
        ASSERT_EQ(photo->GetHeight(), 2);
        // The texture keeps the bottom row first.
        ColorRGBA32 pixels[6] = {};
        // The buffer holds exactly the 3 x 2 = 6 pixels of level 0.
        ASSERT_TRUE(photo->GetPixels32(0, pixels, 6));
        for (int i = 0; i < 6; ++i)
        {
            SCOPED_TRACE(i);
            // Flips the row and keeps the column. For i = 0 this gives pixel (1 * 3 + 0) = 3, the
            // black one that starts the photo's lower row; for i = 5 it gives pixel 2, the blue
            // one that ends the upper row.
            const uint8_t* expected = rgba + ((1 - i / 3) * 3 + i % 3) * 4;
            EXPECT_EQ(pixels[i].r, expected[0]);
            EXPECT_EQ(pixels[i].g, expected[1]);
            EXPECT_EQ(pixels[i].b, expected[2]);
            EXPECT_EQ(pixels[i].a, expected[3]);
        }
    }
}

TEST_F(GameCenterBridgeTest, AuthenticationOutcomes)
{
    struct Case
    {
        const char* name;
        bool succeeds;
        bool handler;
        bool signInScreen;
        std::vector<std::string> queued;
    };
    // The middle row has no authenticate handler, so its answer must come through the completion
    // handler. The last row queues nothing until the sign-in screen is finished.
    const Case cases[] = {
        {"refused", false, true, false, {"AuthenticateCallbackWrapper(0)"}},
        {"completion handler", true, false, false, {"AuthenticateCallbackWrapper(1)"}},
        {"sign-in screen first", true, true, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetGameCenterBridge();
        std::shared_ptr<GameKitWorld> world = InstallWorld(false);
        world->signInSucceeds = c.succeeds;
        world->hasAuthenticateHandler = c.handler;
        world->showsSignInScreen = c.signInScreen;
        GameCenterBridge::Authenticate();
        EXPECT_EQ(DeliverAll(), c.queued);
        if (c.signInScreen)
        {
            // Finishing the screen must produce the one answer that was held back above.
            GKLocalPlayer::localPlayer()->finishSignIn();
            EXPECT_EQ(DeliverAll(), (std::vector<std::string>{"AuthenticateCallbackWrapper(1)"}));
        }
    }
}

TEST_F(GameCenterBridgeTest, FriendsFlowClearsSetsThenTriggersOnce)
{
    std::shared_ptr<GameKitWorld> world = InstallWorld(true);
    SignIn();
    GameCenterBridge::LoadFriends();
    GameKitWaitForCompletions();
    // With no friends the list is still cleared directly, and the trigger still follows through
    // the queue.
    EXPECT_EQ(m_Sink.Take(), (std::vector<std::string>{"ClearFriends(0)"}));
    EXPECT_EQ(DeliverAll(), (std::vector<std::string>{"TriggerFriendsCallbackWrapper(1)"}));

    // "missing" has no entry in the players, so the bridge announces 2 friends and not 3.
    world->friendIDs = {"F1", "F2", "missing"};
    world->players["F1"] = {"One", "F1", GcTestImage(4, 4)};
    world->players["F2"] = {"Two", "F2", nullptr};
    GameCenterBridge::LoadFriends();
    GameKitWaitForCompletions();
    // The photos complete on helpers, interleaved with the sets: the clear comes first.
    std::vector<std::string> calls = m_Sink.Take();
    // Guards the access to calls[0] and the sort from begin() + 1 below.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], "ClearFriends(2)");
    // The first entry stays in place because its position is what is being checked; the rest may
    // arrive in any order and are sorted to compare them.
    std::sort(calls.begin() + 1, calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"ClearFriends(2)", "SetFriendImage(4,0)",
                                               "SetFriendImage(76,1)", // a failed photo: the default texture
                                               "SetFriends(F1,1,0)", "SetFriends(F2,1,1)"}));
    EXPECT_EQ(DeliverAll(), (std::vector<std::string>{"TriggerFriendsCallbackWrapper(1)"}));

    // Other players: an empty list and unknown ids trigger the users callback without argument.
    GameCenterBridge::LoadUsers({});
    GameCenterBridge::LoadUsers({"nobody"});
    GameKitWaitForCompletions();
    EXPECT_EQ(DeliverAll(), (std::vector<std::string>{"TriggerUsersCallbackWrapper()", "TriggerUsersCallbackWrapper()"}));
}

TEST_F(GameCenterBridgeTest, ProgressIsSentOnlyAboveTheCachedPercent)
{
    std::shared_ptr<GameKitWorld> world = InstallWorld(true);
    world->achievements = {{"a", 50.0, false, 0, false}, {"done", 100.0, false, 5, false}};
    SignIn();
    // Fills the cache with 50 for "a" and 100 for "done"; the rows below are compared with these
    // values.
    GameCenterBridge::LoadAchievements();
    GameKitWaitForCompletions();
    EXPECT_EQ(m_Sink.Take(), (std::vector<std::string>{"AchievementCallbackWrapper(a:0;done:1;)"}));

    struct Case
    {
        const char* identifier;
        double percent;
        int queued;
        const char* sent;
    };
    // The rows share one cache. Equal or lower values are not sent and answer 0; 60 exceeds the
    // cached 50 and goes out. The banner appears on "new", which was not in the cache, but not on
    // "a", which was loaded before the default was set.
    const Case cases[] = {
        {"a", 50.0, 0, nullptr},
        {"a", 40.0, 0, nullptr},
        {"done", 100.0, 0, nullptr},
        {"a", 60.0, 1, "reportAchievement a 60"},
        {"new", 10.0, 1, "reportAchievement new 10 banner"},
    };
    GameCenterBridge::SetDefaultBanner(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.identifier) + " " + std::to_string(c.percent));
        // Compared afterwards to show that a skipped report makes no GameKit request at all.
        const size_t before = world->Calls().size();
        GameCenterBridge::ReportProgress(c.identifier, c.percent);
        GameKitWaitForCompletions();
        EXPECT_EQ(DeliverAll(), (std::vector<std::string>{"ProgressCallbackWrapper(" + std::to_string(c.queued) + ")"}));
        const std::vector<std::string> calls = world->Calls();
        if (c.sent == nullptr)
            EXPECT_EQ(calls.size(), before);
        else
            EXPECT_EQ(calls.back(), c.sent);
    }
}

TEST_F(GameCenterBridgeTest, ProgressWithoutCacheLoadsTheAchievementsFirst)
{
    // Without helper threads the load and the comparison that follows it complete inside
    // ReportProgress, so no wait is needed.
    std::shared_ptr<GameKitWorld> world = InstallWorld(false);
    world->achievements = {{"a", 70.0, false, 0, false}};
    SignIn();
    GameCenterBridge::ReportProgress("a", 60.0);
    EXPECT_EQ(DeliverAll(), (std::vector<std::string>{"ProgressCallbackWrapper(0)"}));
    // The load is the last request, so the report of 60 was held back by the 70 that had just been
    // loaded.
    EXPECT_EQ(world->Calls().back(), "loadAchievements");

    // A failed load ends the report silently.
    ResetGameCenterBridge();
    // The reset dropped the cached 70, so the next report has to load again and fails there. Its
    // 80 would otherwise have been high enough to send.
    world->failing = {"loadAchievements"};
    GameCenterBridge::ReportProgress("a", 80.0);
    EXPECT_EQ(GameCenterQueuedCallbackCount(), 0u);
    GameCenterBridge::LoadAchievements();
    // An explicit load that fails does answer, with an empty list, unlike the report above.
    EXPECT_EQ(m_Sink.Take(), (std::vector<std::string>{"AchievementCallbackWrapper()"}));
}

TEST_F(GameCenterBridgeTest, QueuedCallbacksReachScriptsOnePerFrameInOrder)
{
    // Completing inside each call fixes the queue order; helper threads would make it vary from
    // run to run.
    std::shared_ptr<GameKitWorld> world = InstallWorld(false);
    GameCenterBridge::Authenticate();       // AuthenticateCallbackWrapper(1)
    GameCenterBridge::ReportScore(5, "b");  // ScoreCallbackWrapper(1)
    world->failing = {"resetAchievements"};
    GameCenterBridge::ResetAllAchievements(); // TriggerResetAchievementCallback(0)
    GameCenterBridge::LoadAchievementDescriptions(); // ClearAchievementDescriptions(0) at once, trigger queued
    GameCenterBridge::LoadFriends();        // ClearFriends(0) at once, trigger queued
    EXPECT_EQ(m_Sink.Take(), (std::vector<std::string>{"ClearAchievementDescriptions(0)", "ClearFriends(0)"}));
    ASSERT_EQ(GameCenterQueuedCallbackCount(), 5u);
    const std::vector<std::string> expected = {"AuthenticateCallbackWrapper(1)", "ScoreCallbackWrapper(1)",
                                               "TriggerResetAchievementCallback(0)",
                                               "TriggerAchievementDescriptionCallback()",
                                               "TriggerFriendsCallbackWrapper(1)"};
    for (const std::string& call : expected)
    {
        DeliverGameCenterCallback();
        EXPECT_EQ(m_Sink.Take(), (std::vector<std::string>{call}));
    }
    // A frame with an empty queue must call nothing.
    DeliverGameCenterCallback();
    EXPECT_TRUE(m_Sink.Take().empty());
}

TEST_F(GameCenterBridgeTest, DescriptionImagesCountBeforeTheTrigger)
{
    std::shared_ptr<GameKitWorld> world = InstallWorld(true);
    // d2's image fails to load, d3's does not decode: both leave the record's image unset.
    world->descriptions = {{"d1", "T", "A", "U", false, 10, GcTestImage(8, 8)},
                           {"d2", "T", "A", "U", true, 5, nullptr},
                           {"d3", "T", "A", "U", false, 1, GcBrokenPNG(false)}};
    SignIn();
    GameCenterBridge::LoadAchievementDescriptions();
    GameKitWaitForCompletions();
    std::vector<std::string> calls = m_Sink.Take();
    ASSERT_FALSE(calls.empty());
    std::sort(calls.begin() + 1, calls.end());
    // Only d1 gets an image call. Friends and the local player receive the 76-pixel default when a
    // photo fails, but descriptions do not.
    EXPECT_EQ(calls, (std::vector<std::string>{"ClearAchievementDescriptions(3)", "SetAchievementDescription(d1,0)",
                                               "SetAchievementDescription(d2,1)", "SetAchievementDescription(d3,2)",
                                               "SetAchievementDescriptionImage(8,0)"}));
    EXPECT_EQ(DeliverAll(), (std::vector<std::string>{"TriggerAchievementDescriptionCallback()"}));

    world->failing = {"loadAchievementDescriptions"};
    GameCenterBridge::LoadAchievementDescriptions();
    GameKitWaitForCompletions();
    // The clear is a direct call that was not taken beforehand, so DeliverAll returns it together
    // with the queued trigger.
    EXPECT_EQ(DeliverAll(), (std::vector<std::string>{"ClearAchievementDescriptions(0)",
                                                      "TriggerAchievementDescriptionCallback()"}));
}

TEST_F(GameCenterBridgeTest, ScoresGoToTheLoaderOrToTheBoard)
{
    std::shared_ptr<GameKitWorld> world = InstallWorld(true);
    // 2147483648 is one more than a signed 32-bit integer can hold, so it arrives intact only if
    // the value stays 64 bits wide. The "c" row must be filtered out by category.
    world->scores = {{"b", 0x80000000LL, 0, "2147483648", "P1", 1}, {"b", 3, 0, "3", "P2", 2}, {"c", 1, 0, "1", "P3", 1}};
    world->hasLocalScore = true;
    world->maxRange = 40;
    SignIn();
    GameCenterBridge::LoadScores("b");
    GameKitWaitForCompletions();
    EXPECT_EQ(m_Sink.Take(), (std::vector<std::string>{"ScoreLoaderCallbackWrapper(P1:2147483648;P2:3;)"}));
    EXPECT_EQ(world->Calls().back(), "loadScores b scope 2 players 0 range 1,1");

    Scripting::Bindings::GameCenterBoardQuery query;
    query.category = "b";
    query.timeScope = 1;
    query.withPlayers = true;
    query.playerIDs = {"P2"};
    // Without a receiver the scores go to the loader callback, here cut down to P2 by the query's
    // player list.
    void* board = GameCenterBridge::LoadLeaderboard(query, nullptr);
    ASSERT_NE(board, nullptr);
    GameKitWaitForCompletions();
    EXPECT_FALSE(GameCenterBridge::LeaderboardLoading(board));
    EXPECT_EQ(m_Sink.Take(), (std::vector<std::string>{"ScoreLoaderCallbackWrapper(P2:3;)"}));
    GameCenterBridge::ReleaseLeaderboard(board);

    // Being non-null selects the board route. The recording sink does not look at the pointer.
    auto* receiver = reinterpret_cast<Scripting::Bindings::GameCenterBoardRecord*>(&query);
    board = GameCenterBridge::LoadLeaderboard(query, receiver);
    GameKitWaitForCompletions();
    EXPECT_EQ(m_Sink.Take(), (std::vector<std::string>{"Board(1,local,40,Board)"}));
    // The board call above came directly, while this success flag takes the queue, so the board is
    // filled in before scripts hear of it.
    EXPECT_EQ(DeliverAll(), (std::vector<std::string>{"LeaderboardCallbackWrapper(1)"}));

    world->failing = {"loadScores"};
    GameCenterBridge::LoadLeaderboard(query, receiver);
    GameCenterBridge::LoadScores("b");
    GameKitWaitForCompletions();
    // A failed score load answers with an empty list. The failed board makes no Board call and
    // reports through the queued 0 alone, so the order in which the two requests finish does not
    // matter.
    EXPECT_EQ(m_Sink.Take(), (std::vector<std::string>{"ScoreLoaderCallbackWrapper()"}));
    EXPECT_EQ(DeliverAll(), (std::vector<std::string>{"LeaderboardCallbackWrapper(0)"}));
}
