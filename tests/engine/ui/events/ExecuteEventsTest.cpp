// Dispatch to handler components: eligibility, failing handlers, the hierarchy walk (also when a
// handler dispatches again inside it), event data kinds, and the pointer data's press fields.
#include "engine/ui/events/ExecuteEvents.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/ui/events/EventTestSupport.h"

#include <gmock/gmock.h>

using namespace NuvraEngine;
using namespace NuvraEngine::UI;
using testing::ElementsAre;

namespace
{
class ExecuteEventsTest : public ApiTest
{
protected:
    ExecuteEventsTest()
    {
        m_Data = Runtime::New<PointerEventData>(nullptr);
        RecordingHandler::Log().clear();
    }

    RecordingHandler* Handler(GameObject* gameObject) { return Add<RecordingHandler>(gameObject); }

    PointerEventData* m_Data;
};
} // namespace

// Null and inactive targets get nothing; a disabled handler is skipped; two failing handlers are
// both called, each failure logged with its handler as context, and the dispatch still counts.
TEST_F(ExecuteEventsTest, EligibleHandlersAreCalledInOrderAndFailuresAreLoggedWithTheirContext)
{
    EXPECT_FALSE(ExecuteEvents::Execute<IPointerClickHandler>(nullptr, m_Data, ExecuteEvents::pointerClickHandler()));
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(nullptr, m_Data,
                                                                    ExecuteEvents::pointerClickHandler()),
              nullptr);

    GameObject* inactive = NewObject("inactive");
    Handler(inactive);
    inactive->SetActive(false);
    EXPECT_FALSE(ExecuteEvents::Execute<IPointerClickHandler>(inactive, m_Data, ExecuteEvents::pointerClickHandler()));

    GameObject* twice = NewObject("twice");
    RecordingHandler* first = Handler(twice);
    RecordingHandler* second = Handler(twice);
    RecordingHandler* off = Handler(twice);
    off->set_enabled(false);
    first->m_Fail = true;
    second->m_Fail = true;
    LogCapture log;
    EXPECT_TRUE(ExecuteEvents::Execute<IPointerClickHandler>(twice, m_Data, ExecuteEvents::pointerClickHandler()));
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("twice click", "twice click"));
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_THAT(log.Messages()[0].text, testing::HasSubstr("handler failed on purpose"));
    EXPECT_EQ(log.Messages()[0].instanceID, first->GetInstanceID());
    EXPECT_EQ(log.Messages()[1].instanceID, second->GetInstanceID());
    EXPECT_TRUE(ExecuteEvents::CanHandleEvent<IPointerClickHandler>(twice));
    EXPECT_FALSE(ExecuteEvents::CanHandleEvent<IPointerClickHandler>(NewObject("plain")));
}

// A child without handlers delivers to its grandparent; a parent with handlers stops the walk;
// the handler search returns the root itself when it handles the kind.
TEST_F(ExecuteEventsTest, HierarchyDispatchDeliversToTheNearestAncestorWithHandlers)
{
    GameObject* grandparent = NewObject("grandparent");
    GameObject* parent = NewObject("parent", grandparent);
    GameObject* child = NewObject("child", parent);
    Handler(grandparent);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(child, m_Data, ExecuteEvents::pointerDownHandler()),
              grandparent);
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("grandparent down"));
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerDownHandler>(child), grandparent);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerDownHandler>(grandparent), grandparent);

    Handler(parent);
    RecordingHandler::Log().clear();
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(child, m_Data, ExecuteEvents::pointerDownHandler()),
              parent);
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("parent down"));
}

// A handler that runs a hierarchy dispatch of its own (along a longer chain, then a shorter one)
// inside a hierarchy dispatch: the outer dispatch answers its own handling object, and the next
// outer dispatch walks its own chain again.
TEST_F(ExecuteEventsTest, AHandlerThatDispatchesDoesNotDerailTheOuterWalk)
{
    GameObject* top = NewObject("top");
    GameObject* middle = NewObject("middle", top);
    GameObject* leaf = NewObject("leaf", middle);
    GameObject* otherTop = NewObject("otherTop");
    GameObject* otherLeaf = NewObject("otherLeaf", NewObject("otherMiddle", NewObject("otherUpper", otherTop)));
    Handler(top);
    Handler(otherTop);
    RecordingHandler* middleHandler = Handler(middle);
    std::function<void()> inner = [&] {
        EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerUpHandler>(otherLeaf, m_Data,
                                                                     ExecuteEvents::pointerUpHandler()),
                  otherTop);
    };
    middleHandler->m_HookEvent = "drop";
    middleHandler->m_Hook = &inner;
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IDropHandler>(leaf, m_Data, ExecuteEvents::dropHandler()), middle);
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("middle drop", "otherTop up"));

    middleHandler->set_enabled(false);
    RecordingHandler::Log().clear();
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IDropHandler>(leaf, m_Data, ExecuteEvents::dropHandler()), top);
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("top drop"));
}

// Move handlers need axis data: base data is logged as a failure and the handler is not called.
TEST_F(ExecuteEventsTest, MoveWithBaseDataIsLoggedAndNotCalled)
{
    GameObject* target = NewObject("target");
    Handler(target);
    LogCapture log;
    auto* base = Runtime::New<BaseEventData>(nullptr);
    EXPECT_TRUE(ExecuteEvents::Execute<IMoveHandler>(target, base, ExecuteEvents::moveHandler()));
    EXPECT_TRUE(RecordingHandler::Log().empty());
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_THAT(log.Messages()[0].text, testing::HasSubstr("AxisEventData"));
    EXPECT_THAT(log.Messages()[0].text, testing::HasSubstr("BaseEventData"));

    auto* axis = Runtime::New<AxisEventData>(nullptr);
    EXPECT_TRUE(ExecuteEvents::Execute<IMoveHandler>(target, axis, ExecuteEvents::moveHandler()));
    EXPECT_THAT(RecordingHandler::Log(), ElementsAre("target move"));
}

// Setting the same press twice keeps lastPress; none after an object moves it to lastPress.
TEST_F(ExecuteEventsTest, PointerPressSetterKeepsLastPressForTheSameObject)
{
    GameObject* a = NewObject("a");
    GameObject* b = NewObject("b");
    m_Data->set_pointerPress(a);
    m_Data->set_pointerPress(b);
    EXPECT_EQ(m_Data->get_lastPress(), a);
    m_Data->set_pointerPress(b);
    EXPECT_EQ(m_Data->get_lastPress(), a);
    m_Data->set_pointerPress(nullptr);
    EXPECT_EQ(m_Data->get_lastPress(), b);
    EXPECT_EQ(m_Data->get_pointerPress(), nullptr);
}
