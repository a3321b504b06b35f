// The animator's script calls reach the component: the name hash (null and "" give 0), triggers
// and parameters by name and by identifier, the current state info, speed and the controller, and
// a null animator raising before anything changes.
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/director/DirectorPlayer.h"
#include "engine/modules/animation/playables/AnimatorControllerPlayable.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/modules/animation/api/AnimationApiScripts.h"
#include "tools/animation/AnimatorFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Drives the animator's scripting wrapper and checks the native component behind it. The fixture
// installs a scripting manager, builds a controller and puts an animator on a game object; `api`
// and `animator` are two views of that one component, so a value written through one can be read
// through the other. The behaviour tests take a longer path: a script instance is attached to the
// Walk state, the animator is rebound, frames run through the director's update, and the calls are
// read from StateLogger's static log.
System::String* Name(const char* text)
{
    return System::String::NewUtf8(text);
}

class AnimatorApiTest : public testing::Test
{
protected:
    AnimatorApiTest()
    {
        // The manager is installed and its class tables filled first, so that the objects and the
        // wrapper made further down find their scripting classes.
        SetScriptingManager(&m_Scripting);
        m_Scripting.FillCommonTable();
        m_Scripting.RebuildClassTables();
        controller = static_cast<AnimatorController*>(
            Nuvra::Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        // The constant comes from the controller's own allocator and is in place before
        // OnAfterLoad, which here plays the part of a load from file.
        controller->SetControllerConstant(animationfixtures::BuildLocomotionController(controller->GetAllocator()), 0);
        controller->OnAfterLoad(kLoadModeFromFile);
        root = CreateGameObjectWithHideFlags("Character", true, 0, nullptr);
        AddComponentWithClassID(*root, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        animator = static_cast<Animator*>(AddComponentWithClassID(*root, Animator::kClassID, nullptr, nullptr, nullptr));
        animator->SetRuntimeAnimatorController(controller);
        // The cast checks nothing and a null wrapper would pass through it, hence the ASSERT_NE on
        // `api` in the first test.
        api = reinterpret_cast<NuvraEngine::Animator*>(Scripting::WrapperForObject(animator));
    }
    // The game object goes first, taking the animator with it while the controller it plays still
    // exists. The global manager pointer is cleared last but still inside this body, because
    // m_Scripting is destroyed right after it and the pointer would dangle.
    ~AnimatorApiTest() override
    {
        DestroyObjectHighLevel(root, true);
        DestroySingleObject(controller);
        SetScriptingManager(nullptr);
    }

    // A behaviour of the test script class on Walk of the controller, its script in `script`; the
    // animator rebound to it and the state log emptied.
    Nuvra::MonoBehaviour* AddWalkBehaviour(const char* className, Nuvra::MonoScript*& script)
    {
        // Cleared before the early return, so a class that is not found leaves the caller with
        // null for both the behaviour and the script.
        script = nullptr;
        ScriptingClassPtr klass = GetScriptingClass(OpenScriptingImage("AnimationApiTests"), "Tests", className);
        if (klass == nullptr)
            return nullptr;
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(
            Nuvra::Object::Produce(Nuvra::MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The controller refers to its behaviours by instance ID, not by pointer, so the ID has to
        // exist before AddStateBehaviour below. The caller destroys both the behaviour and the
        // script.
        Nuvra::Object::AllocateAndAssignInstanceID(behaviour);
        script = Nuvra::MonoScript::CreateForClass(klass);
        if (script != nullptr)
            behaviour->AssignScript(script->GetInstanceID());
        animationfixtures::AddStateBehaviour(*controller, "Base Layer.Walk", 0, behaviour->GetInstanceID());
        // The fixture gave the animator this controller before the behaviour was added, so it has
        // to bind again to take the behaviour up. The log is static and is emptied after the
        // rebind, so the lines a test reads come from its own frames.
        animator->Rebind();
        StateLogger::Log().clear();
        return behaviour;
    }
    // Frames of 0.1 s through the director's update, the Walk trigger set in frame `walkFrame`.
    void RunFrames(int frames, int walkFrame)
    {
        // The entry holds the address of this local clock, so neither may be used after the call
        // returns.
        DirectorGraph clock;
        std::vector<DirectorJobEntry> entries(1);
        entries[0].graph = &clock;
        entries[0].player = animator;
        for (int frame = 0; frame < frames; ++frame)
        {
            // The trigger is set ahead of the same frame's update. With RunFrames(10, 2), frames 0
            // and 1 pass without it and frames 2 to 9 run after it; a walkFrame outside the loop's
            // range sets no trigger.
            if (frame == walkFrame)
                api->SetTrigger(Name("Walk"));
            // The old time is saved before the clock advances. In the other order both times would
            // be equal and the step zero.
            clock.frameData.previousTime = clock.frameData.time;
            clock.frameData.time += 0.1;
            // Fetched again for each frame, so a playable replaced between frames is not used
            // through an old pointer.
            entries[0].root = animator->GetControllerPlayable();
            Animator::UpdateAnimators(entries, true, true, true);
        }
    }

    AnimatorController* controller = nullptr;
    Nuvra::GameObject* root = nullptr;
    Animator* animator = nullptr;
    NuvraEngine::Animator* api = nullptr;

private:
    ScriptingManager m_Scripting;
};
} // namespace

TEST_F(AnimatorApiTest, ParametersStatesAndTheControllerThroughTheCalls)
{
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(NuvraEngine::Animator::StringToHash(nullptr), 0);
    EXPECT_EQ(NuvraEngine::Animator::StringToHash(Name("")), 0);
    EXPECT_EQ(NuvraEngine::Animator::StringToHash(Name("Walk")), AnimatorStringToHash("Walk"));
    EXPECT_TRUE(api->get_isInitialized());

    api->SetTrigger(Name("Walk"));
    bool walk = false;
    // The trigger is read on the native side as a bool. `walk` starts out false, so the true below
    // must have been written by this read.
    EXPECT_EQ(animator->GetBool(uint32_t(AnimatorStringToHash("Walk")), walk), kParameterDone);
    EXPECT_TRUE(walk);
    api->ResetTrigger(Name("Walk"));
    // `walk` is still true from the check above, so a false afterwards shows that the reset
    // reached the parameter.
    animator->GetBool(uint32_t(AnimatorStringToHash("Walk")), walk);
    EXPECT_FALSE(walk);
    api->SetFloat(Name("Speed"), 0.25f);
    float speed = 0.0f;
    animator->GetFloat(uint32_t(AnimatorStringToHash("Speed")), speed);
    // Exact comparison is fine here, as 0.25 has an exact binary form.
    EXPECT_EQ(speed, 0.25f);
    // One write names an unknown parameter and the next sends an integer to a float one. Both have
    // to return without throwing for the test to go on.
    api->SetFloat(Name("Missing"), 1.0f);
    api->SetInteger(Name("Speed"), 3);
    EXPECT_EQ(api->GetInteger(Name("Speed")), 0) << "a failed read answers 0 and raises nothing";

    api->set_speed(2.0f);
    EXPECT_EQ(api->get_speed(), 2.0f);
    // The playable is dereferenced next, so the binding has to be in place. The speed set through
    // the script must then show up in the controller's input, not just in the getter.
    animator->EnsureBound();
    EXPECT_EQ(animator->GetControllerPlayable()->GetControllerInput()->m_Speed, 2.0f);

    // A step of zero evaluates the state machine without moving time, which gives the query below
    // a current state to report.
    animator->GetControllerPlayable()->UpdateStateMachines(0.0f);
    NuvraEngine::AnimatorStateInfo state = api->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.HashMatchesAny(Name("Idle")));
    EXPECT_TRUE(state.HashMatchesAny(Name("Base Layer.Idle")));
    // No update follows, so the state itself has not been examined again; the request shows as the
    // pending jump in the first state machine's memory.
    api->Play(Name("Walk"));
    EXPECT_TRUE(animator->GetControllerPlayable()->GetControllerMemory()->m_StateMachineMemory[0]->m_ActiveGotoState);

    EXPECT_EQ(reinterpret_cast<void*>(api->get_runtimeAnimatorController()), Scripting::WrapperForObject(controller));
    // Comes after the checks that need the playable, since taking the controller away also ends
    // the initialized state.
    api->set_runtimeAnimatorController(nullptr);
    EXPECT_EQ(animator->GetRuntimeAnimatorController(), nullptr);
    EXPECT_FALSE(api->get_isInitialized());

    NuvraEngine::Animator* none = nullptr;
    EXPECT_THROW(none->SetTrigger(Name("Walk")), System::NullReferenceException*);
}

TEST_F(AnimatorApiTest, ControllerClipsKeepTheirPlacesAndGoneClipsAnswerNull)
{
    AnimationClip* clips[3];
    // The loop variable is a reference to the array slot, so each new clip is stored in `clips`.
    for (AnimationClip*& clip : clips)
    {
        clip = static_cast<AnimationClip*>(
            Nuvra::Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        controller->m_AnimationClips.push_back(clip->GetInstanceID());
    }
    // The controller's list keeps the ID of the destroyed clip. Its three IDs now stand for live,
    // gone and live, which must give an array of length 3 with null at index 1, not one of length
    // 2.
    DestroySingleObject(clips[1]);
    NuvraEngine::RuntimeAnimatorController* managed = api->get_runtimeAnimatorController();
    ASSERT_NE(managed, nullptr);
    System::ArrayOf<NuvraEngine::AnimationClip*>* array = managed->get_animationClips();
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->GetLength(), 3);
    EXPECT_EQ(reinterpret_cast<void*>(array->At(0)), Scripting::WrapperForObject(clips[0]));
    EXPECT_EQ(array->At(1), nullptr) << "the deleted clip keeps its place";
    EXPECT_EQ(reinterpret_cast<void*>(array->At(2)), Scripting::WrapperForObject(clips[2]));
    // Only the first and last clips are left to destroy; the middle one went before the array was
    // built.
    DestroySingleObject(clips[0]);
    DestroySingleObject(clips[2]);

    NuvraEngine::RuntimeAnimatorController* none = nullptr;
    EXPECT_THROW(none->get_animationClips(), System::NullReferenceException*);
}

// The locomotion controller with the test runtime's state logger on Walk: the Animator plays its
// own copy of the behaviour, which hears Walk's enter and updates once the trigger walks.
TEST_F(AnimatorApiTest, AStateBehaviourOfTheControllerHearsItsStateThroughTheAnimator)
{
    Nuvra::MonoScript* script = nullptr;
    Nuvra::MonoBehaviour* behaviour = AddWalkBehaviour("StateLogger", script);
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(script, nullptr);
    RunFrames(10, 2);
    const std::vector<std::string>& log = StateLogger::Log();
    ASSERT_FALSE(log.empty());
    // A line holds the message, the layer and the full path hash. Only Walk has a behaviour, so no
    // line about Idle can come before it.
    EXPECT_EQ(log.front(), "enter 0 " + std::to_string(AnimatorStringToHash("Base Layer.Walk")));
    EXPECT_EQ(std::count(log.begin(), log.end(), log.front()), 1) << "entered once";
    // A search backwards from position 0 can match only at the start of the line, so this counts
    // update lines for layer 0 whatever follows.
    EXPECT_GT(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("update 0", 0) == 0; }),
              0);
    // The behaviour on the controller is the template: the Animator's copy ran, not it.
    EXPECT_NE(animator->GetControllerPlayable()->GetBehaviours().front(), behaviour->GetInstanceID());
    // The animator lets go of its behaviours before the template and its script are destroyed.
    animator->Unbind();
    DestroySingleObject(behaviour);
    DestroySingleObject(script);
}

// A behaviour whose class carries SharedBetweenAnimatorsAttribute is one asset for every animator:
// the Animator plays it itself (it hears Walk's enter), and unbinding destroys only copies.
TEST_F(AnimatorApiTest, ASharedStateBehaviourIsPlayedItselfAndOutlivesTheAnimator)
{
    Nuvra::MonoScript* script = nullptr;
    Nuvra::MonoBehaviour* behaviour = AddWalkBehaviour("SharedStateLogger", script);
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(script, nullptr);
    const int32_t id = behaviour->GetInstanceID();
    // The trigger falls in the second of four frames, which leaves that frame and two more for
    // Walk to be entered.
    RunFrames(4, 1);
    ASSERT_FALSE(StateLogger::Log().empty());
    EXPECT_EQ(StateLogger::Log().front(), "enter 0 " + std::to_string(AnimatorStringToHash("Base Layer.Walk")));
    ASSERT_EQ(animator->GetControllerPlayable()->GetBehaviours().size(), 1u);
    EXPECT_EQ(animator->GetControllerPlayable()->GetBehaviours().front(), id);
    animator->Unbind();
    // The lookup goes by the saved ID and the pointer is only compared, so the check would not
    // touch freed memory if the behaviour had been destroyed.
    EXPECT_EQ(Nuvra::Object::IDToPointer(id), behaviour) << "the shared asset outlives the animator's behaviours";
    DestroySingleObject(behaviour);
    DestroySingleObject(script);
}
