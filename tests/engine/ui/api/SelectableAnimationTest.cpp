// The selectable's animation transition over a recording animator (an engine component of the
// test standing for the animation module's, whose internal calls are the test's): which trigger
// each state sets, the resets before it, and when nothing is fired.
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/tween/TransitionRecords.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "tests/engine/ui/api/ControlTestSupport.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

// The engine side of the animator component in these tests: a behaviour of class 95 "Animator"
// without state; its script calls are the recording calls below.
class RecordingAnimator final : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 95;
    RecordingAnimator(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void AddToManager() override {}
    void RemoveFromManager() override {}
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "Animator",
                              int32_t(sizeof(RecordingAnimator)), &ProduceObjectOfClass<RecordingAnimator>, false);
    }
};

namespace SelectableAnimationTestCases
{
using namespace NuvraEngine;
using NuvraEngine::UI::Selectable;
using NuvraEngine::UI::TransitionKind;
using testing::ElementsAre;

namespace
{
// "set <name>" and "reset <name>" per call; the controller the animators report (or none).
std::vector<std::string> g_Triggers;
RuntimeAnimatorController* g_Controller = nullptr;

void SetTriggerString(Animator*, System::String* name)
{
    g_Triggers.push_back("set " + Utf8(name));
}
void ResetTriggerString(Animator*, System::String* name)
{
    g_Triggers.push_back("reset " + Utf8(name));
}
RuntimeAnimatorController* ControllerOf(Animator*)
{
    return g_Controller;
}

// The triggers set, without the resets.
std::vector<std::string> SetTriggers()
{
    std::vector<std::string> set;
    for (const std::string& entry : g_Triggers)
        if (entry.rfind("set ", 0) == 0)
            set.push_back(entry.substr(4));
    return set;
}

class SelectableAnimationTest : public ControlTest
{
protected:
    static void SetUpTestSuite()
    {
        if (FindClassByID(RecordingAnimator::kClassID) == nullptr)
        {
            RegisterClassCallback(RecordingAnimator::kClassID, &RecordingAnimator::RegisterClassRecord, nullptr,
                                  nullptr, nullptr);
            InitializeClassRegistry();
        }
        RegisterInternalCall("NuvraEngine.Animator::SetTriggerString", reinterpret_cast<const void*>(&SetTriggerString));
        RegisterInternalCall("NuvraEngine.Animator::ResetTriggerString", reinterpret_cast<const void*>(&ResetTriggerString));
        RegisterInternalCall("NuvraEngine.Animator::get_runtimeAnimatorController",
                             reinterpret_cast<const void*>(&ControllerOf));
        // A live engine object standing for the controller asset, kept for the process.
        g_Controller = Runtime::New<RuntimeAnimatorController>();
        Runtime::GCHandle::New(g_Controller);
        SetCachedPtrOnScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(g_Controller), g_Controller);
    }
    SelectableAnimationTest()
    {
        controller = g_Controller;
        GameObject* element = MakeElement("control", canvas, 0, 0, 40, 20);
        animator = Add<Animator>(element);
        selectable = Add<Selectable>(element);
        selectable->set_transition(TransitionKind::Animation);
        g_Triggers.clear();
    }
    ~SelectableAnimationTest() override { g_Controller = controller; }

    RuntimeAnimatorController* controller;
    Animator* animator;
    Selectable* selectable;
};
} // namespace

TEST_F(SelectableAnimationTest, EachStateSetsItsTriggerAfterResettingAllFour)
{
    ASSERT_EQ(selectable->get_animator(), animator);
    selectable->OnPointerEnter(Pointer());
    EXPECT_THAT(g_Triggers, ElementsAre("reset Normal", "reset Pressed", "reset Highlighted", "reset Disabled",
                                        "set Highlighted"));
    g_Triggers.clear();
    selectable->OnPointerDown(Pointer());
    selectable->OnPointerUp(Pointer());
    selectable->OnPointerExit(Pointer());
    selectable->set_interactable(false);
    selectable->set_interactable(true);
    // The press selects the control first (highlighted), then holds it (pressed); released it
    // stays highlighted, and so it does when the pointer leaves, being selected.
    EXPECT_THAT(SetTriggers(),
                ElementsAre("Highlighted", "Pressed", "Highlighted", "Highlighted", "Disabled", "Highlighted"));
    // Disabling resets the look to the normal trigger.
    g_Triggers.clear();
    selectable->set_enabled(false);
    EXPECT_THAT(SetTriggers(), ElementsAre("Normal"));
}

TEST_F(SelectableAnimationTest, RenamedTriggersAreTheOnesFiredAndReset)
{
    auto* triggers = Runtime::New<NuvraEngine::UI::TransitionTriggers>();
    triggers->set_pressedTrigger(Text("Down"));
    selectable->set_animationTriggers(triggers);
    g_Triggers.clear();
    selectable->OnPointerEnter(Pointer());
    selectable->OnPointerDown(Pointer());
    EXPECT_THAT(g_Triggers, testing::Contains("reset Down"));
    EXPECT_THAT(SetTriggers(), ElementsAre("Highlighted", "Highlighted", "Down"));
}

TEST_F(SelectableAnimationTest, NothingFiresWithoutAUsableAnimatorOrName)
{
    // No controller.
    g_Controller = nullptr;
    selectable->OnPointerEnter(Pointer());
    EXPECT_TRUE(g_Triggers.empty());
    g_Controller = controller;
    // The animator disabled.
    animator->set_enabled(false);
    selectable->OnPointerExit(Pointer());
    EXPECT_TRUE(g_Triggers.empty());
    animator->set_enabled(true);
    // An empty trigger name.
    auto* triggers = Runtime::New<NuvraEngine::UI::TransitionTriggers>();
    triggers->set_highlightedTrigger(Text(""));
    selectable->set_animationTriggers(triggers);
    g_Triggers.clear();
    selectable->OnPointerEnter(Pointer());
    EXPECT_TRUE(g_Triggers.empty());
    // Another transition leaves the animator alone.
    selectable->set_transition(TransitionKind::ColorTint);
    selectable->OnPointerExit(Pointer());
    EXPECT_TRUE(g_Triggers.empty());
}
} // namespace SelectableAnimationTestCases
