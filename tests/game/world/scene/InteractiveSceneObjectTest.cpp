// The interactive scene object's prompt answers in a scene: the loop tween, the main actor's
// resting state and the interaction request sent to the project's loopback game server.
#include "game/world/scene/InteractiveSceneObject.h"

#include "game/net/GameNetClasses.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/kits/tween/Tween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Builds a scene with an actor manager, one interactive prop and a main actor whose model is
// marked as animated, then checks what the prop's Cancel and Confirm leave behind. The actor's
// list of played states is the record the tests read: an answer that reaches an actor with an
// animated model adds a 0 to it. The tests swap actors, models or the tween first and call the
// prop afterwards, since the prop looks up its actor when it answers.
class InteractiveSceneObjectTest : public SceneTest
{
protected:
    // The classes are registered and the class tables refreshed before the first object is made,
    // because the components and managed objects below are created from those classes. The true
    // passed to SetModel marks the model as animated.
    InteractiveSceneObjectTest()
    {
        RegisterGameNetClasses();
        RegisterGameUIClasses();
        RegisterWorldSceneClasses();
        RefreshClassTables();
        manager = SceneActorMgr::Attach(NewObject("Actors"));
        prop = NewObject("Prop")->AddComponent<InteractiveSceneObject>();
        actor = Runtime::New<SceneActor>();
        actor->SetModel(NewObject("Hero"), true);
        manager->SetMainActor(actor);
    }
    ~InteractiveSceneObjectTest() override
    {
        // Both managers are process-wide, so they are dropped here and the next test attaches its
        // own.
        SceneActorMgr::DestroyInstance();
        UIMgr::DestroyInstance();
    }

    // Copies the managed list into a vector, in order of play, so that one comparison covers both
    // the states and their number.
    std::vector<int32_t> PlayedStates()
    {
        std::vector<int32_t> states;
        for (int32_t state : *actor->GetPlayedStates())
            states.push_back(state);
        return states;
    }

    SceneActorMgr* manager = nullptr;
    InteractiveSceneObject* prop = nullptr;
    SceneActor* actor = nullptr;
};
} // namespace

// The first Cancel kills the tween and clears the reference, so the second finds none: the kill
// count stays at 1 while the resting state is played again, which gives {0, 0}.
TEST_F(InteractiveSceneObjectTest, CancelTwiceKillsTheTweenOnceAndRestsTheMainActorTwice)
{
    auto* tween = Runtime::New<DG::Tweening::Tween>();
    prop->SetLoopTween(tween);
    prop->Cancel();
    EXPECT_EQ(prop->GetLoopTween(), nullptr);
    prop->Cancel();
    EXPECT_EQ(tween->GetKillCount(), 1);
    EXPECT_FALSE(tween->WasCompleted());
    EXPECT_EQ(PlayedStates(), (std::vector<int32_t>{0, 0}));
}

TEST_F(InteractiveSceneObjectTest, TheOverrideActorAndAModelLessActor)
{
    auto* stand = Runtime::New<SceneActor>();
    stand->SetModel(NewObject("Stand-in"), true);
    manager->SetOverrideActor(stand);
    prop->Cancel();
    EXPECT_EQ(stand->GetPlayedStates()->GetCount(), 1);
    EXPECT_TRUE(PlayedStates().empty());
    // Without a model (or an animated one) nothing plays.
    stand->SetModel(nullptr, true);
    prop->Cancel();
    // The hero keeps its model but is now marked as not animated, and the override goes, so this
    // Cancel reaches the hero and still plays nothing.
    actor->SetModel(actor->GetModel(), false);
    manager->SetOverrideActor(nullptr);
    prop->Cancel();
    EXPECT_EQ(stand->GetPlayedStates()->GetCount(), 1);
    EXPECT_TRUE(PlayedStates().empty());
}

TEST_F(InteractiveSceneObjectTest, WithoutAMainActorTheDefaultOneStandsInAfterTheTweenIsCleared)
{
    auto* tween = Runtime::New<DG::Tweening::Tween>();
    prop->SetLoopTween(tween);
    manager->SetMainActor(nullptr);
    EXPECT_NO_THROW(prop->Cancel()) << "the default main actor has no model: nothing plays";
    EXPECT_EQ(prop->GetLoopTween(), nullptr);
    EXPECT_EQ(tween->GetKillCount(), 1);
    EXPECT_TRUE(PlayedStates().empty());
}

TEST_F(InteractiveSceneObjectTest, ConfirmSendsTheObjectIdAsRequest18Of29)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    NetClient::Init();
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    prop->SetObjectId(300);
    prop->SetLoopTween(Runtime::New<DG::Tweening::Tween>());
    // Managed exceptions are thrown as pointers, which the test framework would report without
    // their text; the catch puts the message into the failure.
    try
    {
        prop->Confirm();
    }
    catch (System::Exception* error)
    {
        FAIL() << System::String::ToUtf8(error->GetMessage());
    }
    const auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 18);
    EXPECT_EQ(frame->subtype, 29);
    // The body is the object id in two bytes, low byte first: 300 is 0x012C, sent as 2C 01.
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{0x2C, 0x01}));
    EXPECT_EQ(prop->GetLoopTween(), nullptr);
    EXPECT_EQ(PlayedStates(), (std::vector<int32_t>{0}));
    // The client and the wait manager outlive the test, so the connection and the pending wait are
    // cleared here.
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
}
