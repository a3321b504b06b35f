// The event trigger: each of the seventeen handler calls runs the entries of its own kind (the
// stored numbering, not the handler order), several entries of a kind in list order with the
// event data, a new entry reacts to clicks, a trigger stops the hierarchy walk even without an
// entry for the kind, and entries changed by a callback during the walk.
#include "engine/ui/EventTrigger.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/ui/controls/ControlsTestSupport.h"

#include <gmock/gmock.h>

#include <functional>

namespace EventTriggerTestCases
{
using namespace NuvraEngine;
using NuvraEngine::UI::EventTrigger;
using NuvraEngine::UI::EventTriggerType;
using testing::ElementsAre;

// Gives each test a fresh trigger on a 10 by 10 element under the canvas, with one shared pointer
// event. The trigger holds no entries until a test adds them through AddEntry, and what ran is
// read back from the events log.
class EventTriggerTest : public ControlsTest
{
protected:
    EventTriggerTest() { trigger = Add<EventTrigger>(MakeElement("Trigger", canvas, 0, 0, 10, 10)); }

    // Appends an entry of the given kind whose callback logs under the given name; the optional
    // function also runs inside that callback, which lets a test change the list in mid-walk. The
    // entry goes to the end of the list, so call order is list order.
    EventTrigger::Entry* AddEntry(EventTrigger* to, EventTriggerType type, const char* name,
                                  std::function<void()> then = nullptr)
    {
        auto* entry = Runtime::New<EventTrigger::Entry>();
        entry->eventID = type;
        // Marks the fixture's pointer event as the one this listener should receive: the log then
        // reads "name data" for that object and "name other" for a different one.
        Listen(entry->callback, name, std::move(then))->expected = data;
        to->get_triggers()->Add(entry);
        return entry;
    }

    EventTrigger* trigger;
    UI::PointerEventData* data = Pointer();
};

TEST_F(EventTriggerTest, EveryHandlerRunsTheEntriesOfItsOwnKind)
{
    // Pairs a kind with the handler that must run it. Every call takes the pointer event so that
    // one signature fits all handlers, even where the handler needs less.
    struct Case
    {
        EventTriggerType type;
        std::function<void(EventTrigger*, UI::PointerEventData*)> call;
    };
    // OnMove needs axis data, so this separate object is captured by the Move case. It is not the
    // expected pointer event, which is why that case logs "other".
    auto* axis = Runtime::New<UI::AxisEventData>(system);
    const Case cases[] = {
        {EventTriggerType::PointerEnter, [](EventTrigger* t, UI::PointerEventData* d) { t->OnPointerEnter(d); }},
        {EventTriggerType::PointerExit, [](EventTrigger* t, UI::PointerEventData* d) { t->OnPointerExit(d); }},
        {EventTriggerType::PointerDown, [](EventTrigger* t, UI::PointerEventData* d) { t->OnPointerDown(d); }},
        {EventTriggerType::PointerUp, [](EventTrigger* t, UI::PointerEventData* d) { t->OnPointerUp(d); }},
        {EventTriggerType::PointerClick, [](EventTrigger* t, UI::PointerEventData* d) { t->OnPointerClick(d); }},
        {EventTriggerType::Drag, [](EventTrigger* t, UI::PointerEventData* d) { t->OnDrag(d); }},
        {EventTriggerType::Drop, [](EventTrigger* t, UI::PointerEventData* d) { t->OnDrop(d); }},
        {EventTriggerType::Scroll, [](EventTrigger* t, UI::PointerEventData* d) { t->OnScroll(d); }},
        {EventTriggerType::UpdateSelected, [](EventTrigger* t, UI::PointerEventData* d) { t->OnUpdateSelected(d); }},
        {EventTriggerType::Select, [](EventTrigger* t, UI::PointerEventData* d) { t->OnSelect(d); }},
        {EventTriggerType::Deselect, [](EventTrigger* t, UI::PointerEventData* d) { t->OnDeselect(d); }},
        {EventTriggerType::Move, [axis](EventTrigger* t, UI::PointerEventData*) { t->OnMove(axis); }},
        {EventTriggerType::InitializePotentialDrag,
         [](EventTrigger* t, UI::PointerEventData* d) { t->OnInitializePotentialDrag(d); }},
        {EventTriggerType::BeginDrag, [](EventTrigger* t, UI::PointerEventData* d) { t->OnBeginDrag(d); }},
        {EventTriggerType::EndDrag, [](EventTrigger* t, UI::PointerEventData* d) { t->OnEndDrag(d); }},
        {EventTriggerType::Submit, [](EventTrigger* t, UI::PointerEventData* d) { t->OnSubmit(d); }},
        {EventTriggerType::Cancel, [](EventTrigger* t, UI::PointerEventData* d) { t->OnCancel(d); }},
    };
    // One entry per number, named by that number, all present at once. A handler running the wrong
    // kind would log another number, and one running two kinds would log two lines.
    for (int32_t kind = 0; kind <= 16; ++kind)
        AddEntry(trigger, static_cast<EventTriggerType>(kind), std::to_string(kind).c_str());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each case must see its own call alone, since the log is compared as a whole.
        events.clear();
        c.call(trigger, data);
        const std::string expected =
            std::to_string(static_cast<int>(c.type)) + (c.type == EventTriggerType::Move ? " other" : " data");
        EXPECT_THAT(events, ElementsAre(expected));
    }
}

TEST_F(EventTriggerTest, EntriesOfOneKindRunInListOrderAndANewEntryReactsToClicks)
{
    // The release entry sits between the two press entries, so the walk has to skip a non-matching
    // entry and still go on to "second".
    AddEntry(trigger, EventTriggerType::PointerDown, "first");
    AddEntry(trigger, EventTriggerType::PointerUp, "up");
    AddEntry(trigger, EventTriggerType::PointerDown, "second");
    auto* plain = Runtime::New<EventTrigger::Entry>();
    // The kind is left unset here, so this checks the default that makes a new entry react to
    // clicks.
    EXPECT_EQ(plain->eventID, EventTriggerType::PointerClick);
    Listen(plain->callback, "click")->expected = data;
    trigger->get_triggers()->Add(plain);

    // Goes through the event dispatch instead of calling the trigger directly, so the trigger must
    // also be found as a press handler on its object. The fixture's element is the canvas's child
    // 0.
    ASSERT_TRUE(UI::ExecuteEvents::Execute<UI::IPointerDownHandler>(canvas->get_transform()->GetChild(0)->get_gameObject(),
                                                                   data, UI::ExecuteEvents::pointerDownHandler()));
    EXPECT_THAT(events, ElementsAre("first data", "second data"));
    events.clear();
    trigger->OnPointerClick(data);
    EXPECT_THAT(events, ElementsAre("click data"));
}

TEST_F(EventTriggerTest, ATriggerWithoutEntriesStopsTheWalkUpTheHierarchy)
{
    // Builds outer, middle and inner, nested in that order. Only outer has an entry; middle has a
    // bare trigger and inner has no trigger, so a walk from inner first meets a handler at middle.
    GameObject* outer = MakeElement("Outer", canvas, 0, 0, 50, 50);
    EventTrigger* outerTrigger = Add<EventTrigger>(outer);
    AddEntry(outerTrigger, EventTriggerType::PointerDown, "outer");
    GameObject* middle = MakeElement("Middle", outer, 0, 0, 40, 40);
    Add<EventTrigger>(middle);
    GameObject* inner = MakeElement("Inner", middle, 0, 0, 30, 30);

    GameObject* handler =
        UI::ExecuteEvents::ExecuteHierarchy<UI::IPointerDownHandler>(inner, data, UI::ExecuteEvents::pointerDownHandler());
    EXPECT_EQ(handler, middle);
    EXPECT_TRUE(events.empty());
    // Starting at outer itself shows that its entry does work, so the empty log above comes from
    // the walk ending at middle.
    EXPECT_EQ(UI::ExecuteEvents::ExecuteHierarchy<UI::IPointerDownHandler>(outer, data,
                                                                          UI::ExecuteEvents::pointerDownHandler()),
              outer);
    EXPECT_THAT(events, ElementsAre("outer data"));
}

TEST_F(EventTriggerTest, ACallbackChangingTheEntriesLeavesTheWalkSafe)
{
    EventTrigger::EntryList* entries = trigger->get_triggers();
    EXPECT_EQ(trigger->get_triggers(), entries) << "the list is made once";
    // An entry added during the walk waits for the next event; removing later entries ends it.
    AddEntry(trigger, EventTriggerType::Submit, "adds", [&] {
        // The count is 3 when the first event arrives, so this adds a fourth entry once. "clears",
        // at index 2, then empties the list, and "added" is never logged.
        if (entries->GetCount() == 3)
            AddEntry(trigger, EventTriggerType::Submit, "added");
    });
    AddEntry(trigger, EventTriggerType::Submit, "kept");
    AddEntry(trigger, EventTriggerType::Submit, "clears", [&] { entries->Clear(); });
    trigger->OnSubmit(data);
    EXPECT_THAT(events, ElementsAre("adds data", "kept data", "clears data"));

    events.clear();
    // The list is empty again after the first event, so "only" is at index 0 and "gone" at index
    // 1. Clearing the list from the first callback must end the walk before index 1.
    AddEntry(trigger, EventTriggerType::Submit, "only", [&] { entries->Clear(); });
    AddEntry(trigger, EventTriggerType::Submit, "gone");
    trigger->OnSubmit(data);
    EXPECT_THAT(events, ElementsAre("only data"));

    // A replaced, empty list runs nothing. The log is not cleared here, so the single line left is
    // "only data" from the event before.
    trigger->set_triggers(Runtime::New<EventTrigger::EntryList>());
    trigger->OnSubmit(data);
    EXPECT_EQ(events.size(), 1u);
}
} // namespace EventTriggerTestCases
