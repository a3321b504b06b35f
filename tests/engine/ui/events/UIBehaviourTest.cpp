// The UI behaviour base in a scene: the hooks reach overrides by message name, the activity query
// follows the component and its object, and destruction shows through IsDestroyed while the
// reference remains. (On the script host of the event system tests.)
#include "engine/ui/UIBehaviour.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/engine/ui/events/EventTestSupport.h"

#include <gtest/gtest.h>

using namespace NuvraEngine;
using namespace NuvraEngine::UI;

class UIBehaviourTest : public ApiTest
{
};

TEST_F(UIBehaviourTest, HooksActivityAndDestruction)
{
    GameObject* gameObject = NewObject("system");
    // EventSystem overrides OnEnable / OnDisable only: enabling makes it current, disabling
    // gives that up; the hooks it does not override change nothing.
    EventSystem* system = Add<EventSystem>(gameObject);
    EXPECT_EQ(EventSystem::get_current(), system);
    EXPECT_TRUE(system->IsActive());
    system->set_enabled(false);
    EXPECT_FALSE(system->IsActive());
    EXPECT_EQ(EventSystem::get_current(), nullptr);
    system->set_enabled(true);
    gameObject->SetActive(false);
    EXPECT_FALSE(system->IsActive());
    EXPECT_EQ(EventSystem::get_current(), nullptr);
    gameObject->SetActive(true);
    EXPECT_TRUE(system->IsActive());
    EXPECT_EQ(EventSystem::get_current(), system);
    system->OnCanvasHierarchyChanged();
    EXPECT_EQ(EventSystem::get_current(), system);

    EXPECT_FALSE(system->IsDestroyed());
    Object::DestroyImmediate(system);
    EXPECT_TRUE(system->IsDestroyed());
    EXPECT_EQ(EventSystem::get_current(), nullptr) << "disabled before destruction";
}
