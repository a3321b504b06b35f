// The GUI event record over the GUI's input queue.
#include "engine/ui/imgui/Event.h"

#include "Runtime/IMGUI/GUIEventBindings.h"
#include "Runtime/IMGUI/GUIEventManager.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentNullException.h"

#include <gtest/gtest.h>

TEST(GUIEventTest, PopEventTakesTheQueueInOrderAndAnEmptyQueueLeavesTheRecord)
{
    RegisterGUIEventInternalCalls();
    GetGUIEventManager().Clear();
    auto* record = Runtime::New<NuvraEngine::Event>();
    EXPECT_EQ(record->get_type(), NuvraEngine::Event::kTypeIgnore);
    EXPECT_FALSE(NuvraEngine::Event::PopEvent(record));

    GUIEventRecord down;
    down.type = GUIEventRecord::kMouseDown;
    down.modifiers = 1;
    GetGUIEventManager().QueueEvent(down);
    GUIEventRecord key;
    key.type = static_cast<GUIEventRecord::Type>(4);
    key.character = 'a';
    key.keyCode = 97;
    GetGUIEventManager().QueueEvent(key);

    ASSERT_TRUE(NuvraEngine::Event::PopEvent(record));
    EXPECT_EQ(record->get_rawType(), 0);
    EXPECT_EQ(record->get_modifiers(), 1);
    record->Use();
    EXPECT_EQ(record->get_type(), 12);
    EXPECT_EQ(record->get_rawType(), 0);
    ASSERT_TRUE(NuvraEngine::Event::PopEvent(record));
    EXPECT_EQ(record->get_type(), 4);
    EXPECT_EQ(record->get_character(), u'a');
    EXPECT_EQ(record->get_keyCode(), 97);
    EXPECT_EQ(record->get_commandName(), nullptr);
    EXPECT_FALSE(NuvraEngine::Event::PopEvent(record));
    EXPECT_EQ(record->get_keyCode(), 97) << "unchanged";
    EXPECT_THROW(NuvraEngine::Event::PopEvent(nullptr), System::ArgumentNullException*);
}
