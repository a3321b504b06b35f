// The event system: module choice and change, selection changes, and the raycast order.
#include "engine/ui/events/EventSystem.h"

#include "engine/gfx/camera/Camera.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/events/BaseInputModule.h"
#include "engine/ui/events/EventData.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/ui/events/EventTestSupport.h"

#include <gmock/gmock.h>

using namespace NuvraEngine;
using namespace NuvraEngine::UI;
using System::Collections::Generic::List;
using testing::ElementsAre;

namespace
{
class EventSystemTest : public ApiTest
{
protected:
    EventSystemTest()
    {
        RecordingHandler::Log().clear();
        m_Root = NewObject("EventSystem");
        m_System = Add<EventSystem>(m_Root);
    }

    std::string Id(Object* object) { return std::to_string(object->GetInstanceID()); }

    GameObject* m_Root;
    EventSystem* m_System;
};

std::vector<std::string> Names(List<RaycastResult>* results)
{
    std::vector<std::string> names;
    for (const RaycastResult& result : *results)
        names.push_back(Utf8(Runtime::Ref<GameObject>(result.gameObject)->get_name()));
    return names;
}
} // namespace

TEST_F(EventSystemTest, WithoutModulesNothingHappensAndNoPointerIsOver)
{
    ASSERT_EQ(EventSystem::get_current(), m_System);
    m_System->UpdateModules();
    m_System->Update();
    EXPECT_TRUE(RecordingHandler::Log().empty());
    EXPECT_EQ(m_System->get_currentInputModule(), nullptr);
    EXPECT_FALSE(m_System->IsPointerOverGameObject());
}

// The earlier of two wanting modules becomes current; the frame of the change processes nothing;
// the later module never processes. Without any wish, the first supported module is taken.
TEST_F(EventSystemTest, TheEarlierWantingModuleWinsAndAChangeFrameProcessesNothing)
{
    ScriptedModule* first = Add<ScriptedModule>(m_Root);
    ScriptedModule* second = Add<ScriptedModule>(m_Root);
    m_System->Update();
    EXPECT_EQ(m_System->get_currentInputModule(), first);
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("activate " + Id(first)));
    m_System->Update();
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("activate " + Id(first), "EventSystem process " + Id(first)));

    RecordingHandler::Log().clear();
    first->m_Wants = false;
    m_System->Update();
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("deactivate " + Id(first), "activate " + Id(second)));
    m_System->Update();
    EXPECT_THAT(RecordingHandler::Log().back(), "EventSystem process " + Id(second));

    // Disabling the event system deactivates the module and gives up `current`.
    RecordingHandler::Log().clear();
    m_System->set_enabled(false);
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("deactivate " + Id(second)));
    EXPECT_EQ(EventSystem::get_current(), nullptr);
    m_System->set_enabled(true);
    ASSERT_EQ(EventSystem::get_current(), m_System);

    RecordingHandler::Log().clear();
    first->m_Wants = false;
    second->m_Wants = false;
    first->m_Supported = false;
    m_System->Update();
    EXPECT_EQ(m_System->get_currentInputModule(), second);
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("activate " + Id(second)));
}

// Reselecting sends nothing; selecting none sends only a deselect; a selection change from a
// select handler is refused.
TEST_F(EventSystemTest, SelectionChangesSendDeselectThenSelect)
{
    GameObject* a = NewObject("a");
    GameObject* b = NewObject("b");
    RecordingHandler* handlerB = Add<RecordingHandler>(b);
    Add<RecordingHandler>(a);
    m_System->SetSelectedGameObject(a);
    m_System->SetSelectedGameObject(a);
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("a select"));
    m_System->SetSelectedGameObject(b);
    m_System->SetSelectedGameObject(nullptr);
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("a select", "a deselect", "b select", "b deselect"));
    EXPECT_EQ(m_System->get_currentSelectedGameObject(), nullptr);

    std::function<void()> reselect = [&] { m_System->SetSelectedGameObject(a); };
    handlerB->m_HookEvent = "select";
    handlerB->m_Hook = &reselect;
    m_System->SetSelectedGameObject(b);
    EXPECT_EQ(m_System->get_currentSelectedGameObject(), b);
    EXPECT_FALSE(m_System->get_alreadySelecting());
}

// A depth-1 camera's hits come before every hit of a depth-0 camera; one raycaster's hits sort
// by depth, then distance, then the order appended; without cameras the sort-order priority
// decides.
TEST_F(EventSystemTest, RaycastOrderFollowsCameraDepthThenDepthDistanceAndIndex)
{
    GameObject* nearCameraObject = NewObject("nearCamera");
    GameObject* farCameraObject = NewObject("farCamera");
    Camera* front = Add<Camera>(farCameraObject);
    Camera* back = Add<Camera>(nearCameraObject);
    ASSERT_NE(front, nullptr);
    static_cast<Nuvra::Camera*>(front->GetCachedPtr())->SetDepth(1.0f);
    static_cast<Nuvra::Camera*>(back->GetCachedPtr())->SetDepth(0.0f);

    std::vector<RectRaycaster::Target> backTargets = {
        {NewObject("b-far"), 0, 0, 100, 100, 9.0f, 0},   {NewObject("b-near"), 0, 0, 100, 100, 1.0f, 0},
        {NewObject("b-tie1"), 0, 0, 100, 100, 5.0f, 0},  {NewObject("b-tie0"), 0, 0, 100, 100, 5.0f, 0},
        {NewObject("b-deep"), 0, 0, 100, 100, 20.0f, 3},
    };
    std::vector<RectRaycaster::Target> frontTargets = {{NewObject("f-hit"), 0, 0, 100, 100, 50.0f, 0}};
    RectRaycaster* backCaster = Add<RectRaycaster>(NewObject("backCaster"));
    backCaster->m_Targets = &backTargets;
    backCaster->m_Camera = back;
    RectRaycaster* frontCaster = Add<RectRaycaster>(NewObject("frontCaster"));
    frontCaster->m_Targets = &frontTargets;
    frontCaster->m_Camera = front;

    auto* data = Runtime::New<PointerEventData>(m_System);
    data->position = Vector2{10, 10};
    auto* results = Runtime::New<List<RaycastResult>>();
    m_System->RaycastAll(data, results);
    EXPECT_THAT(Names(results), ElementsAre("f-hit", "b-deep", "b-near", "b-tie1", "b-tie0", "b-far"))
        << "equal distances keep the order appended (index 2 before 3)";

    // Without live cameras the greater sort-order priority first.
    backCaster->m_Camera = nullptr;
    backCaster->m_SortOrder = 7;
    m_System->RaycastAll(data, results);
    EXPECT_EQ(Names(results).front(), "b-deep");

    // A disabled raycaster is not asked.
    backCaster->set_enabled(false);
    m_System->RaycastAll(data, results);
    EXPECT_THAT(Names(results), ElementsAre("f-hit"));
}
