// The GUI event record's copies and the GUI's event queue.
#include "engine/ui/imgui/GUIEventManager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The x position serves as a mark by which a test recognises the event after it has moved through
// the queue.
GUIEventRecord MakeGUIEvent(int64_t type, float x)
{
    GUIEventRecord event;
    event.type = type;
    event.position[0] = x;
    return event;
}
} // namespace

TEST(GUIEventRecordTest, NewRecordIsIgnoreAndCopiesOwnTheirCommandName)
{
    GUIEventRecord fresh;
    EXPECT_EQ(fresh.type, kGUIIgnore);
    EXPECT_EQ(fresh.GetCommandName(), nullptr);
    EXPECT_EQ(fresh.clickCount, 0);

    // On the heap so that it can be deleted while both copies live on; a copy sharing its name
    // would then point to freed memory.
    auto* original = new GUIEventRecord();
    original->SetCommandName("Copy");
    GUIEventRecord copy(*original);
    GUIEventRecord assigned;
    // Given a name first, so the assignment has to replace an existing one.
    assigned.SetCommandName("Paste");
    assigned = *original;
    EXPECT_NE(copy.GetCommandName(), original->GetCommandName());
    delete original;
    EXPECT_STREQ(copy.GetCommandName(), "Copy");
    EXPECT_STREQ(assigned.GetCommandName(), "Copy");
    // Self-assignment: the name must not be released before it has been copied.
    assigned = assigned;
    EXPECT_STREQ(assigned.GetCommandName(), "Copy");
    assigned.SetCommandName(nullptr);
    EXPECT_EQ(assigned.GetCommandName(), nullptr);
}

TEST(GUIEventManagerTest, QueueDropsIgnoredTypesEraseShiftsAndPopTakesTheFront)
{
    GUIEventManager queue;
    queue.Clear();
    queue.QueueEvent(MakeGUIEvent(kGUIIgnore, 1));
    queue.QueueEvent(MakeGUIEvent(kGUIContextClick, 1));
    EXPECT_EQ(queue.GetEventCount(), 0u);

    queue.QueueEvent(MakeGUIEvent(kGUIMouseDown, 1));
    queue.QueueEvent(MakeGUIEvent(kGUIMouseUp, 2));
    queue.QueueEvent(MakeGUIEvent(kGUIKeyDown, 3));
    queue.Erase(0);
    ASSERT_EQ(queue.GetEventCount(), 2u);
    EXPECT_EQ(queue.At(0).type, kGUIMouseUp);
    EXPECT_EQ(queue.At(1).type, kGUIKeyDown);
    // Past the end of two events, so nothing is removed.
    queue.Erase(7);
    EXPECT_EQ(queue.GetEventCount(), 2u);

    // Starts with values that no queued event has, so a pop that left the record untouched would
    // show. The 2 read below is the mark of the mouse-up event.
    GUIEventRecord out = MakeGUIEvent(kGUIRepaint, 9);
    ASSERT_TRUE(queue.PopEvent(out));
    EXPECT_EQ(out.position[0], 2.0f);
    ASSERT_TRUE(queue.PopEvent(out));
    EXPECT_FALSE(queue.PopEvent(out));
    EXPECT_EQ(out.type, kGUIKeyDown) << "an empty queue leaves the record";
    queue.Clear();
    EXPECT_EQ(queue.GetEventCount(), 0u);
}

TEST(GUIEventManagerTest, AFrameHoldsAtMostTheBoundAndDropsTheRest)
{
    GUIEventManager queue;
    // Ten more than fit, each marked with its number. The last one kept has the mark
    // kMaxEventsPerFrame - 1, so the newest events are dropped and the earlier ones stay in order.
    for (size_t i = 0; i < GUIEventManager::kMaxEventsPerFrame + 10; ++i)
        queue.QueueEvent(MakeGUIEvent(kGUIMouseMove, static_cast<float>(i)));
    EXPECT_EQ(queue.GetEventCount(), GUIEventManager::kMaxEventsPerFrame);
    EXPECT_EQ(queue.At(GUIEventManager::kMaxEventsPerFrame - 1).position[0],
              static_cast<float>(GUIEventManager::kMaxEventsPerFrame - 1));
}
