/*
 * Calls the script-side particle system through its wrapper and checks the effect on the native
 * component behind it. The fixture installs its own scripting manager, builds a small hierarchy of
 * stopped systems, and removes both after each test. Two classes share the name ParticleSystem:
 * the global one is the native component and the one in NuvraEngine is the script type, so the
 * qualifiers matter.
 */
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/particles/ParticleSystem.h"
#include "platform/runtime/System/NullReferenceException.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Parent (a system) > Gap (no system) > Grandchild (a system); Parent > Child (a system).
class ParticleSystemApiTest : public testing::Test
{
protected:
    ParticleSystemApiTest()
    {
        // The manager has to be installed and its tables filled before a test asks for a wrapper.
        SetScriptingManager(&m_Scripting);
        m_Scripting.FillCommonTable();
        m_Scripting.RebuildClassTables();
        SetIsWorldPlaying(true);
        parent = &System(Make("Parent"));
        child = &System(Make("Child", parent));
        Nuvra::GameObject& gap = Make("Gap", parent);
        grandchild = &System(Make("Grandchild", &gap));
    }
    ~ParticleSystemApiTest() override
    {
        // Reverse creation order destroys children before their parents. Objects are looked up by
        // ID, so one that is already gone is skipped. The manager is unset last, before its member
        // storage goes away.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
        SetScriptingManager(nullptr);
    }
    Nuvra::GameObject& Make(const char* name, ::ParticleSystem* parentSystem = nullptr)
    {
        // Both branches give a GameObject pointer, so this calls the other overload and does not
        // recurse. Only this overload has a default parent, which keeps Make(name) unambiguous.
        return Make(name, parentSystem != nullptr ? parentSystem->GetGameObjectPtr() : nullptr);
    }
    Nuvra::GameObject& Make(const char* name, Nuvra::GameObject* parentObject)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
        AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        if (parentObject != nullptr)
            go->GetTransform().SetParent(parentObject->GetTransformPtr());
        m_Objects.push_back(go->GetInstanceID());
        return *go;
    }
    ::ParticleSystem& System(Nuvra::GameObject& go)
    {
        auto& system =
            *static_cast<::ParticleSystem*>(AddComponentWithClassID(go, ::ParticleSystem::kClassID, nullptr, nullptr, nullptr));
        // Stop alone leaves a playing system draining; the Clear after it ends that state, so each
        // test starts with systems that are not playing.
        system.Stop();
        system.Clear(false);
        return system;
    }
    static NuvraEngine::ParticleSystem* Script(::ParticleSystem& system)
    {
        // The cast is unchecked: the result is usable only for a wrapper of a particle system.
        return reinterpret_cast<NuvraEngine::ParticleSystem*>(Scripting::WrapperForObject(&system));
    }

    ::ParticleSystem* parent = nullptr;
    ::ParticleSystem* child = nullptr;
    ::ParticleSystem* grandchild = nullptr;

private:
    ScriptingManager m_Scripting;
    std::vector<int32_t> m_Objects;
};

TEST_F(ParticleSystemApiTest, PlayStopAndClearWithChildrenStopAtAGap)
{
    NuvraEngine::ParticleSystem* script = Script(*parent);
    ASSERT_NE(script, nullptr);
    script->Play();
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_FALSE(grandchild->IsPlaying()) << "a child without a particle system ends the descent";
    script->Stop();
    EXPECT_TRUE(parent->GetState().stopEmitting);
    EXPECT_TRUE(child->GetState().stopEmitting);
    // Without children only the parent restarts. The child keeps the stopped state from the Stop
    // above, which did descend to it.
    script->Play(false);
    EXPECT_FALSE(parent->GetState().stopEmitting);
    EXPECT_TRUE(child->GetState().stopEmitting);
    script->Clear();
    EXPECT_EQ(parent->GetParticleCount(), 0u);
}

TEST_F(ParticleSystemApiTest, PropertiesReachTheComponent)
{
    NuvraEngine::ParticleSystem* script = Script(*parent);
    parent->GetSettings().startDelay = 1.5f;
    parent->initial.startLifetime.SetScalar(3.0f);
    EXPECT_FLOAT_EQ(script->get_startDelay(), 1.5f);
    EXPECT_FLOAT_EQ(script->get_startLifetime(), 3.0f);
    script->set_loop(false);
    EXPECT_FALSE(parent->GetSettings().looping);
    // Stored as given, without the validation's clamp.
    script->set_playbackSpeed(-2.0f);
    // Reading the same value from stored data would clamp it to 0.
    EXPECT_FLOAT_EQ(parent->GetSettings().speed, -2.0f);
}

TEST_F(ParticleSystemApiTest, ADestroyedSystemRaisesTheNullReferenceException)
{
    // The wrapper is fetched while the component still exists and then outlives it. Only the
    // component is destroyed; its game object stays for the fixture to remove.
    NuvraEngine::ParticleSystem* script = Script(*grandchild);
    DestroyObjectHighLevel(grandchild, true);
    // The exception is thrown as a pointer, so the expected type is a pointer as well.
    EXPECT_THROW(script->Play(), System::NullReferenceException*);
    EXPECT_THROW(script->Stop(false), System::NullReferenceException*);
    EXPECT_THROW(script->get_startDelay(), System::NullReferenceException*);
}
} // namespace
