// Script playables: the director manager's callback table per class, the four callbacks a script
// node makes (with the early end of SetTime and SetPlayState), the script object's link to its
// node, and the deferred add and destroy.
#include "engine/modules/animation/director/DirectorPlayer.h"
#include "engine/modules/animation/director/Playable.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/modules/animation/api/AnimationApiScripts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Runs script playables through the global director manager. A node made from a script class gets
// the index of that class's callback entry, and the entry decides which script methods the frame
// passes and setters call; LoggingPlayable's static log shows what arrived. The manager outlives a
// test, so the fixture empties the log before each one and cleans up the script playables after
// it.
ScriptingClassPtr TestClass(const char* name)
{
    return GetScriptingClass(OpenScriptingImage("AnimationApiTests"), "Tests", name);
}

// The script end of the link that GetNativePtr follows back to the node. The cast is unchecked, so
// it suits only nodes made from a script class.
Director::Playable* ScriptOf(const Playable& node)
{
    return reinterpret_cast<Director::Playable*>(Playable::GetScriptObject(&node));
}

class ScriptPlayableTest : public testing::Test
{
protected:
    ScriptPlayableTest() { LoggingPlayable::Log().clear(); }
    ~ScriptPlayableTest() override { manager.CleanupScriptPlayables(); }

    DirectorManager& manager = *GetDirectorManager();
};
} // namespace

TEST_F(ScriptPlayableTest, TheCallbackTableHasOneEntryPerClassWithCallbacks)
{
    const int16_t logging = manager.GetScriptCallbackIndex(TestClass("LoggingPlayable"));
    // Usable entries start at 1. A class without callbacks is answered with -1, and looking up
    // index 0 gives null.
    ASSERT_GE(logging, 1);
    // Asking again must find the same entry, not add a second one for the class.
    EXPECT_EQ(manager.GetScriptCallbackIndex(TestClass("LoggingPlayable")), logging);
    const ScriptPlayableCallbacks* callbacks = manager.GetScriptCallbacks(logging);
    ASSERT_NE(callbacks, nullptr);
    EXPECT_NE(callbacks->prepareFrame, nullptr);
    EXPECT_NE(callbacks->processFrame, nullptr);
    EXPECT_NE(callbacks->setTime, nullptr);
    EXPECT_NE(callbacks->setPlayState, nullptr);

    const int16_t derived = manager.GetScriptCallbackIndex(TestClass("DerivedPlayable"));
    ASSERT_GE(derived, 1);
    EXPECT_NE(manager.GetScriptCallbacks(derived)->prepareFrame, nullptr) << "found in the base class";
    const int16_t timeOnly = manager.GetScriptCallbackIndex(TestClass("TimeOnlyPlayable"));
    // One callback is enough for an entry. Those the class lacks stay null, so a caller has to
    // test each pointer before using it.
    ASSERT_GE(timeOnly, 1);
    EXPECT_EQ(manager.GetScriptCallbacks(timeOnly)->setPlayState, nullptr);
    EXPECT_EQ(manager.GetScriptCallbackIndex(TestClass("SilentPlayable")), -1);
    EXPECT_EQ(manager.GetScriptCallbackIndex(TestClass("SilentPlayable")), -1) << "remembered";
    EXPECT_EQ(manager.GetScriptCallbacks(0), nullptr);
    EXPECT_EQ(manager.GetScriptCallbacks(100), nullptr);
}

TEST_F(ScriptPlayableTest, AScriptNodeCallsItsClassCallbacks)
{
    // The script nodes are on the heap because the manager destroys them later. `native` is on the
    // stack and must be disconnected before it goes out of scope.
    auto* root = new Playable(TestClass("LoggingPlayable"));
    auto* timeOnly = new Playable(TestClass("TimeOnlyPlayable"));
    Playable native;
    ASSERT_GE(root->GetCallbackIndex(), 1);
    EXPECT_EQ(ScriptOf(*root)->GetNativePtr(), root);
    EXPECT_FALSE(root->CanProcessInJob());
    // The chain runs from `native` through `timeOnly` to `root`. The -1 arguments name no port;
    // the connection ends up on input 0, which is disconnected further down.
    ASSERT_TRUE(Playable::Connect(timeOnly, root, -1, -1));
    ASSERT_TRUE(Playable::Connect(&native, timeOnly, -1, -1));

    FrameData frame;
    frame.updateId = 3;
    frame.time = 1.5;
    frame.previousTime = 1.0;
    frame.timeScale = 0.5f;
    frame.playerData = CreateScriptingString("data");
    // Starts as true, so the false below shows that the pass cleared it on meeting a script node.
    bool canProcessInJob = true;
    RunPrepareFramePass(root, frame, canProcessInJob);
    EXPECT_FALSE(canProcessInJob);
    root->ProcessFrame(0, frame, nullptr, 0);
    // The time goes to the root first and then on to its input, so "time 2.00" is logged before
    // "time only 2.00". ProcessFrame was called on the root alone and adds a single line.
    root->SetTime(2.0);
    EXPECT_EQ(LoggingPlayable::Log(),
              (std::vector<std::string>{"prepare 3 1.50 1.00 0.50", "process 3 player set", "time 2.00",
                                        "time only 2.00"}));

    // A class without "OnSetPlayState" stores the state and ends there: its inputs keep theirs.
    LoggingPlayable::Log().clear();
    timeOnly->SetPlayState(kPlayStatePaused);
    EXPECT_EQ(timeOnly->GetPlayState(), kPlayStatePaused);
    EXPECT_EQ(native.GetPlayState(), kPlayStatePlaying);
    root->SetPlayState(kPlayStatePaused);
    EXPECT_EQ(LoggingPlayable::Log(), std::vector<std::string>{"state 0"});

    // Listed at the next stage run; a destroyed node is unlinked from its script object at once.
    const size_t before = manager.GetScriptPlayableCount();
    manager.RunStage(kDirectorStageUpdate);
    // Two more, for `root` and `timeOnly`; the node without a script class is not listed.
    EXPECT_EQ(manager.GetScriptPlayableCount(), before + 2);
    root->DisconnectInput(0);
    timeOnly->DisconnectInput(0);
    // Fetched before the destroy is queued, since queuing cuts the link between the node and its
    // script object.
    Director::Playable* script = ScriptOf(*root);
    manager.QueuePlayableDestroy(*root);
    EXPECT_EQ(script->GetNativePtr(), nullptr);
    manager.RunStage(kDirectorStageUpdate);
    // Only `root` has left the list, so of the two added nodes `timeOnly` remains until the
    // cleanup below.
    EXPECT_EQ(manager.GetScriptPlayableCount(), before + 1);
    manager.CleanupScriptPlayables();
    EXPECT_EQ(manager.GetScriptPlayableCount(), 0u);
}
