/*
 * Checks the binding through which animation curves read and write a behaviour's enabled state as
 * a float. The first two tests drive a binding object directly against a detached behaviour held
 * by ScopedTarget. The last one installs a recording animation interface and checks that
 * initialisation registers the shared binding with it and that cleanup drops that binding. The
 * animation interface is a global pointer, so that test sets it before each initialisation and
 * clears it at the end.
 */
#include "engine/scripting/MonoBehaviourPropertyBinding.h"

#include "engine/core/Interfaces/IAnimation.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/ClassRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// A detached behaviour that counts the state changes it sees.
class BindingTargetBehaviour : public Nuvra::Behaviour
{
public:
    BindingTargetBehaviour(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void SetEnabled(bool enabled) override
    {
        // Compared before the base call, since afterwards GetEnabled would already answer the new
        // value. Setting the same state again is passed on but not counted.
        if (enabled != GetEnabled())
            ++changes;
        Behaviour::SetEnabled(enabled);
    }
    // Left empty so that enabling and disabling touch no update manager; these tests set none up.
    void AddToManager() override {}
    void RemoveFromManager() override {}
    int changes = 0;
};

// Owns one behaviour with an instance ID of its own and destroys it at the end of the scope, so
// each case starts with a new object.
struct ScopedTarget
{
    ScopedTarget()
        : behaviour(static_cast<BindingTargetBehaviour*>(Nuvra::Object::AllocateAndAssignInstanceID(
              ProduceObjectOfClass<BindingTargetBehaviour>(kMemDefault, kCreateObjectDefault))))
    {
    }
    ~ScopedTarget() { DestroySingleObject(behaviour); }
    BindingTargetBehaviour* behaviour;
};

class RecordingAnimation : public IAnimation
{
public:
    struct Registration
    {
        int32_t classID;
        int32_t customType;
        IAnimationBinding* binding;
    };
    void RegisterIAnimationBinding(int32_t classID, int32_t customType, IAnimationBinding* binding) override
    {
        // The binding pointer is only noted for comparison; the recorder does not own it.
        registrations.push_back({classID, customType, binding});
    }
    std::vector<Registration> registrations;
};
} // namespace

TEST(MonoBehaviourPropertyBinding, CurveValuesEnableOutsideTheDeadZoneAndDisableInsideIt)
{
    struct Case
    {
        bool startEnabled;
        float value;
        bool enabled;
        int changes;
    };
    // The sign does not matter, only the distance from zero: 0.0005 counts as off and 0.0011 as
    // on, so the edge of the dead zone lies between them.
    const Case cases[] = {
        {false, 1.0f, true, 1},     {false, 0.5f, true, 1},      {false, -0.5f, true, 1},
        {true, 0.0005f, false, 1},  {true, -0.0005f, false, 1},  {true, 0.0f, false, 1},
        {false, 0.0011f, true, 1},  {false, -0.0011f, true, 1},
        // The value the behaviour already has changes nothing.
        {true, 1.0f, true, 0},      {false, 0.0f, false, 0},
    };
    const MonoBehaviourPropertyBinding binding;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.startEnabled << " <- " << c.value);
        ScopedTarget target;
        target.behaviour->SetEnabled(c.startEnabled);
        // Setting the starting state may itself have counted as a change.
        target.behaviour->changes = 0;
        BoundCurve bound;
        bound.targetObject = target.behaviour;
        binding.SetFloatValue(bound, c.value);
        EXPECT_EQ(target.behaviour->GetEnabled(), c.enabled);
        EXPECT_EQ(target.behaviour->changes, c.changes);
        // Reads back the state and not the written number: after writing -0.5 the answer is 1.
        EXPECT_EQ(binding.GetFloatValue(bound), c.enabled ? 1.0f : 0.0f);
    }
}

TEST(MonoBehaviourPropertyBinding, BindsOnlyTheEnabledFloatAttribute)
{
    const MonoBehaviourPropertyBinding binding;
    // The name must match exactly, case included, and the flag must be false; with true even
    // "m_Enabled" is refused.
    EXPECT_TRUE(binding.GenerateBinding("m_Enabled", false));
    EXPECT_FALSE(binding.GenerateBinding("m_Enabled", true));
    EXPECT_FALSE(binding.GenerateBinding("m_Script", false));
    EXPECT_FALSE(binding.GenerateBinding("m_enabled", false));
    EXPECT_EQ(binding.GetValueTypeTag(), 100001);

    ScopedTarget target;
    BoundCurve bound;
    bound.targetObject = target.behaviour;
    // Object references are not supported: 1234 is dropped, reading answers 0, and the behaviour
    // keeps the enabled state it was created with.
    binding.SetPPtrValue(bound, 1234);
    EXPECT_EQ(binding.GetPPtrValue(bound), 0);
    EXPECT_TRUE(target.behaviour->GetEnabled());
    EXPECT_TRUE(binding.SerializedPropertyPathToAttribute(*target.behaviour, "m_Enabled").empty());
    EXPECT_TRUE(binding.AttributeToSerializedPropertyPath(0).empty());
}

TEST(MonoBehaviourPropertyBinding, RegistersForClass114WhenTheAnimationModuleIsPresent)
{
    // Without the module nothing is created.
    SetIAnimation(nullptr);
    // With no animation interface set, initialising is allowed and leaves the binding null.
    InitializeMonoBehaviourAnimationBindingInterface();
    EXPECT_EQ(GetMonoBehaviourPropertyBinding(), nullptr);

    RecordingAnimation animation;
    SetIAnimation(&animation);
    InitializeMonoBehaviourAnimationBindingInterface();
    ASSERT_EQ(animation.registrations.size(), 1u);
    EXPECT_EQ(animation.registrations[0].classID, 114);
    EXPECT_EQ(animation.registrations[0].customType, 24);
    // The registered pointer is the shared binding itself, so it must stay alive as long as the
    // animation side may use it.
    EXPECT_EQ(animation.registrations[0].binding, GetMonoBehaviourPropertyBinding());
    EXPECT_NE(GetMonoBehaviourPropertyBinding(), nullptr);

    CleanupMonoBehaviourAnimationBindingInterface();
    EXPECT_EQ(GetMonoBehaviourPropertyBinding(), nullptr);
    // The recorder is a local of this test, so the global pointer must not outlast it.
    SetIAnimation(nullptr);
}
