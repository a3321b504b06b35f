// The small scene scripts: the disabler stops only the persistent listeners with its method name
// (on buttons and toggles below it), the animator event scenes find, hide, show and turn their
// objects and show the delayed one three seconds after start, and the state toggle shows its
// target exactly while a real animator is in the named state.
#include "game/world/devscenes/AnimatorEventScene.h"
#include "game/world/devscenes/AnimatorStateToggle.h"
#include "game/world/devscenes/DelayedAnimatorEventScene.h"
#include "game/world/devscenes/PersistentListenerDisabler.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/playables/AnimatorControllerPlayable.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIClasses.h"
#include "game/world/devscenes/ViewerCamera.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tools/animation/AnimatorFixtures.h"

#include <gtest/gtest.h>

namespace
{
using NuvraEngine::Events::ListenerArgumentMode;
using NuvraEngine::Events::ListenerCallState;
using NuvraEngine::Events::PersistentListener;

// Puts each small scene component on hand-built objects, runs frames and checks the effect on
// listeners, object visibility or rotation. The first two tests work through the scripting API
// alone, while the animator test builds a controller and actor on the engine side and reaches them
// through their scripting wrappers. Whatever a component looks up or reads is set up before the
// first frame it runs in. Objects from NewObject are left to the fixture's teardown, but the
// animator test destroys its engine-side objects itself.
class SceneScriptsTest : public SceneTest
{
protected:
    SceneScriptsTest()
    {
        RegisterNuvraEngineUIClasses();
        RegisterViewerClasses();
        RefreshClassTables();
    }
    ~SceneScriptsTest() override { DestroyTestObjects(); }

    // Builds a listener in code where a scene would normally load it. It goes straight into the
    // event's persistent list, so the deserialisation hook is run afterwards, once the list holds
    // it, as it would be after a load.
    PersistentListener* AddPersistent(NuvraEngine::Events::EngineEventBase* event, NuvraEngine::Object* target,
                                      const char* method)
    {
        PersistentListener* listener = Runtime::New<PersistentListener>();
        listener->Set(target, SceneText(method), ListenerArgumentMode::NoArgument);
        event->GetPersistentListeners()->AddListener(listener);
        event->OnAfterDeserialize();
        return listener;
    }
};
} // namespace

TEST_F(SceneScriptsTest, OnlyListenersWithTheFixedMethodNameAreSwitchedOff)
{
    NuvraEngine::GameObject* root = NewObject("Panel");
    NuvraEngine::GameObject* child = NewObject("Row");
    child->get_transform()->SetParent(root->get_transform(), false);
    auto* button = child->AddComponent<NuvraEngine::UI::Button>();
    // The toggle sits on the same object as the disabler and the button one level below, so both
    // the object itself and its children are covered.
    auto* toggle = root->AddComponent<NuvraEngine::UI::Toggle>();
    NuvraEngine::GameObject* target = NewObject("Target");
    AddPersistent(button->get_onClick(), target, PersistentListenerDisabler::kMethodName);
    AddPersistent(button->get_onClick(), target, "OpenShop");
    AddPersistent(toggle->get_onValueChanged(), target, PersistentListenerDisabler::kMethodName);
    // Added last, so that the controls and their listeners are all in place before any of its code
    // can run.
    root->AddComponent<PersistentListenerDisabler>();
    Frame();

    // Listeners keep the order in which they were added: on the button, index 0 has the fixed name
    // and index 1 is OpenShop.
    auto stateOf = [](NuvraEngine::Events::EngineEventBase* event, int32_t index) {
        return event->GetPersistentListeners()->GetListener(index)->get_callState();
    };
    EXPECT_EQ(stateOf(button->get_onClick(), 0), ListenerCallState::Off);
    // Only checks that it is not Off, so the test does not depend on which call state a new
    // listener starts with.
    EXPECT_NE(stateOf(button->get_onClick(), 1), ListenerCallState::Off);
    EXPECT_EQ(stateOf(toggle->get_onValueChanged(), 0), ListenerCallState::Off);
}

TEST_F(SceneScriptsTest, TheEventScenesShowHideAndTurnTheirObjects)
{
    // The scene finds its objects by name, so all five have to exist and be active before its
    // Start runs.
    for (const char* name : {AnimatorEventScene::kTurnedName, AnimatorEventScene::kFirstName,
                             AnimatorEventScene::kSecondName, DelayedAnimatorEventScene::kScaledName,
                             DelayedAnimatorEventScene::kDelayedName})
        NewObject(name);
    auto* scene = NewObject("Scene")->AddComponent<DelayedAnimatorEventScene>();
    // The engine's first update runs Start.
    Frame(0.02);
    // Find returns active objects only, so null here means hidden and non-null means shown.
    auto find = [](const char* name) { return NuvraEngine::GameObject::Find(SceneText(name)); };
    // This object stays active, so one pointer to it serves for both facing checks below.
    NuvraEngine::GameObject* turned = find(AnimatorEventScene::kTurnedName);
    NuvraEngine::GameObject* first = NuvraEngine::GameObject::Find(SceneText(AnimatorEventScene::kFirstName));
    EXPECT_EQ(first, nullptr) << "hidden at start";
    EXPECT_EQ(find(DelayedAnimatorEventScene::kDelayedName), nullptr);
    EXPECT_EQ(find(DelayedAnimatorEventScene::kScaledName)->get_transform()->get_localScale(),
              (NuvraEngine::Vector3{1.086f, 1.0f, 1.0f}));

    scene->ShowFirst();
    EXPECT_NE(find(AnimatorEventScene::kFirstName), nullptr);
    scene->ShowSecond();
    EXPECT_NE(find(AnimatorEventScene::kSecondName), nullptr);
    scene->HideSecond();
    EXPECT_EQ(find(AnimatorEventScene::kSecondName), nullptr);

    // Face turns the object by the parity of the toggles so far: one toggle gives 180 degrees.
    scene->ToggleFacing();
    scene->Face();
    EXPECT_NEAR(turned->get_transform()->get_localEulerAngles().y, 180.0f, 1e-3f);
    // Three more make four toggles, an even count, so the object faces 0 again; a ToggleFacing
    // that only set the flag would leave it at 180.
    scene->ToggleFacing();
    scene->ToggleFacing();
    scene->ToggleFacing();
    scene->Face();
    EXPECT_NEAR(turned->get_transform()->get_localEulerAngles().y, 0.0f, 1e-3f);

    // The delayed object shows three seconds after start.
    EXPECT_TRUE(scene->IsInvoking(SceneText("ShowDelayed")));
    // With the first frame these make 140 * 0.02 = 2.8 seconds, still short of three. The 20
    // frames after them bring it to 3.2, so the test brackets the moment without depending on the
    // exact frame.
    for (int i = 0; i < 139; ++i)
        Frame(0.02);
    EXPECT_EQ(find(DelayedAnimatorEventScene::kDelayedName), nullptr);
    for (int i = 0; i < 20; ++i)
        Frame(0.02);
    // The call is made once and does not repeat: nothing is pending after it has run.
    EXPECT_FALSE(scene->IsInvoking(SceneText("ShowDelayed")));
    EXPECT_NE(find(DelayedAnimatorEventScene::kDelayedName), nullptr);
}

TEST_F(SceneScriptsTest, TheStateToggleFollowsTheAnimatorsStateBothWays)
{
    auto* controller = static_cast<AnimatorController*>(
        Nuvra::Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    animationfixtures::StateMachineSpec machine;
    // ShowMore is a second state besides Idle that must not be taken for the named one.
    machine.states = {{"Idle"}, {AnimatorStateToggle::kStateName}, {"ShowMore"}};
    // The constant is built with the controller's own allocator and set before OnAfterLoad, which
    // needs it in place.
    controller->SetControllerConstant(
        animationfixtures::BuildControllerFrom({}, {machine}, {animationfixtures::LayerSpec{}}, controller->GetAllocator()),
        0);
    controller->OnAfterLoad(kLoadModeFromFile);
    Nuvra::GameObject* actor = CreateGameObjectWithHideFlags("Actor", true, 0, nullptr);
    AddComponentWithClassID(*actor, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    auto* animator = static_cast<Animator*>(AddComponentWithClassID(*actor, Animator::kClassID, nullptr, nullptr, nullptr));
    animator->SetRuntimeAnimatorController(controller);
    // The wrappers are the scripting side of the same two engine objects, so playing a state
    // through animatorApi drives the animator made above.
    auto* animatorApi = reinterpret_cast<NuvraEngine::Animator*>(Scripting::WrapperForObject(animator));
    auto* actorApi = reinterpret_cast<NuvraEngine::GameObject*>(Scripting::WrapperForObject(actor));

    NuvraEngine::GameObject* target = NewObject("Target");
    auto* toggle = actorApi->AddComponent<AnimatorStateToggle>();
    // Both fields are filled in before the first Frame, so the toggle's update finds its animator
    // and target.
    toggle->animator = animatorApi;
    toggle->target = target;

    // The state each frame is played into, and whether the target shows after that frame.
    const std::pair<const char*, bool> steps[] = {
        {"Idle", false}, {AnimatorStateToggle::kStateName, true}, {AnimatorStateToggle::kStateName, true},
        {"ShowMore", false}, {AnimatorStateToggle::kStateName, true}, {"Idle", false},
    };
    // The first step expects the target hidden although it was created active, so the toggle has
    // to hide as well as show. Playing the named state twice in a row checks that the target stays
    // shown.
    for (const auto& [state, shown] : steps)
    {
        SCOPED_TRACE(state);
        animatorApi->Play(SceneText(state));
        // Play only requests the state; this zero-length update makes it current without advancing
        // time, so the toggle already reads it in the Frame that follows.
        animator->GetControllerPlayable()->UpdateStateMachines(0.0f);
        Frame();
        EXPECT_EQ(target->get_activeSelf(), shown);
    }
    // The actor goes first because its animator still uses the controller.
    DestroyObjectHighLevel(actor, true);
    DestroySingleObject(controller);
}
