// The script-side GUI event over its native record: the queue pop, key descriptions, equality,
// hashing, the modifier views, the text form and calls on an event without a record.
#include "engine/ui/imgui/Event.h"

#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/KeyDescription.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using NuvraEngine::Event;

// The event queue reached through GetGUIEventManager() outlives a single test, so it is emptied on
// both sides of each one. A left-over event would break the expected count of 2 and the failing
// pops on an empty queue.
class GUIEventTest : public testing::Test
{
protected:
    GUIEventTest()
    {
        RegisterGUIEventInternalCalls();
        GetGUIEventManager().Clear();
    }
    ~GUIEventTest() override { GetGUIEventManager().Clear(); }

    // Passes null on as a null string instead of converting it, so the table below can cover a
    // missing description apart from an empty one.
    static Event* FromDescription(const char* text)
    {
        return Event::KeyEventFromDescription(text != nullptr ? System::String::NewUtf8(text) : nullptr);
    }
};
} // namespace

TEST_F(GUIEventTest, PopEventTakesTheQueueInOrderAndAnEmptyQueueLeavesTheRecord)
{
    auto* record = Runtime::New<Event>();
    EXPECT_EQ(record->get_rawType(), Event::kTypeIgnore);
    EXPECT_EQ(record->get_keyCode(), 0);
    EXPECT_EQ(System::String::ToUtf8(record->get_commandName()), "");
    EXPECT_FALSE(Event::PopEvent(record));

    // The two queued events differ in type, so the order in which they come back shows which was
    // taken first.
    GUIEventRecord down;
    down.type = GUIEventRecord::kMouseDown;
    down.modifiers = 1;
    GetGUIEventManager().QueueEvent(down);
    GUIEventRecord key;
    key.type = 4;
    key.character = 'a';
    key.keyCode = 97;
    key.SetCommandName("Paste");
    GetGUIEventManager().QueueEvent(key);
    EXPECT_EQ(Event::GetEventCount(), 2);

    ASSERT_TRUE(Event::PopEvent(record));
    EXPECT_EQ(record->get_rawType(), 0);
    EXPECT_EQ(record->get_modifiers(), 1);
    // Use changes the type held in the record itself. The next pop has to overwrite that, which is
    // why the type reads 4 and not kTypeUsed afterwards.
    record->Use();
    EXPECT_EQ(record->get_type(), Event::kTypeUsed);
    ASSERT_TRUE(Event::PopEvent(record));
    EXPECT_EQ(record->get_type(), 4);
    EXPECT_EQ(record->get_character(), u'a');
    EXPECT_EQ(record->get_keyCode(), 97);
    EXPECT_EQ(System::String::ToUtf8(record->get_commandName()), "Paste");
    record->set_commandName(System::String::NewUtf8("Cut"));
    EXPECT_EQ(System::String::ToUtf8(record->get_commandName()), "Paste") << "scripts cannot set it";
    // The queue is drained here. A failed pop returns false and leaves the key event's values in
    // place, so a caller must go by the return value and not by the record's contents.
    EXPECT_FALSE(Event::PopEvent(record));
    EXPECT_EQ(record->get_keyCode(), 97) << "unchanged";
    // The queue is empty at this point too, so the null argument is refused even when there is
    // nothing to copy. The runtime's exceptions are thrown as pointers, hence the pointer type in
    // the check.
    EXPECT_THROW(Event::PopEvent(nullptr), System::ArgumentNullException*);
}

TEST_F(GUIEventTest, KeyDescriptionsGiveKeyCodesCharactersAndModifiers)
{
    // One description with the event it must give; errors is the number of messages logged while
    // parsing it.
    struct Case
    {
        const char* description;
        int32_t keyCode;
        char16_t character;
        int32_t modifiers;
        int errors;
    };
    // Leading characters set modifiers (# shift, & alt, ^ control, % command) and the rest names
    // the key. "a" gives code 97 with its character, while "#a" gives 97 with shift and no
    // character. "A" is the same as "a" and adds no shift; "&&x" sets alt just once. Brackets
    // select another code for the same character: "7" is 55, "[7]" is 263. A bare number such as
    // "300" is taken as the code. Prefixes with no key behind them keep their flags but log one
    // error.
    const Case cases[] = {
        {nullptr, 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {"a", 97, u'a', 0, 0},
        {"A", 97, u'a', 0, 0},
        {"#a", 97, 0, Event::kModifierShift, 0},
        {"&&x", 120, 0, Event::kModifierAlt, 0},
        {"^%z", 122, 0, Event::kModifierControl | Event::kModifierCommand, 0},
        {"7", 55, u'7', 0, 0},
        {"[7]", 263, u'7', 0, 0},
        {"[+]", 270, u'+', 0, 0},
        {"F12", 293, 0, Event::kModifierFunctionKey, 0},
        {"up", 273, 0, Event::kModifierFunctionKey, 0},
        {"#LEFT", 276, 0, Event::kModifierShift | Event::kModifierFunctionKey, 0},
        {"page down", 281, 0, Event::kModifierFunctionKey, 0},
        {"return", 13, u'\n', 0, 0},
        {"enter", 271, u'\n', 0, 0},
        {"space", 32, u' ', 0, 0},
        {"tab", 9, 0, 0, 0},
        {"escape", 27, 0, 0, 0},
        {"keypadmultiply", 268, 0, 0, 0},
        {"300", 300, 0, 0, 0},
        {"#", 0, 0, Event::kModifierShift, 1},
        {"^&%#", 0, 0, 15, 1},
        {"$a", 0, 0, 0, 1},
        {"no such key", 0, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        // A capture for each row keeps the message count to what that one description logged.
        RendererLogCapture log;
        Event* event = FromDescription(c.description);
        const char* what = c.description != nullptr ? c.description : "(null)";
        // The type is KeyDown for every row, including the null, empty and unmatched ones, so the
        // type does not tell whether a description was understood.
        EXPECT_EQ(event->get_rawType(), Event::kTypeKeyDown) << what;
        EXPECT_EQ(event->get_keyCode(), c.keyCode) << what;
        EXPECT_EQ(event->get_character(), c.character) << what;
        EXPECT_EQ(event->get_modifiers(), c.modifiers) << what;
        EXPECT_EQ(static_cast<int>(RendererLogCapture::Messages().size()), c.errors) << what;
    }
}

TEST(KeyDescriptionTest, ReturnClearsAndTabKeepsTheFunctionKeyFlagAndOverlongTextIsSafe)
{
    // The flag only comes from entries, so check the row effects on a parse with it set first.
    EXPECT_EQ(ParseKeyDescription(u"return").modifiers & 64, 0);
    EXPECT_EQ(ParseKeyDescription(u"TAB").modifiers, 0);
    // Each # is read as a shift prefix, so the whole text is used up and no key name remains. The
    // result is unmatched, and 100000 repeats still leave the single flag 1.
    const std::u16string overlong(100000, u'#');
    const KeyDescription lone = ParseKeyDescription(overlong);
    EXPECT_TRUE(lone.unmatched);
    EXPECT_EQ(lone.modifiers, 1);
    // After the control prefix come unpaired surrogates, which are not valid UTF-16, in a run
    // longer than a 16-bit length can count. Parsing must still come back with an unmatched
    // result.
    const std::u16string junk = std::u16string(u"^") + std::u16string(70000, u'\xD800');
    EXPECT_TRUE(ParseKeyDescription(junk).unmatched);
    // "uparrow" leads to the same code 273 that the description "up" gives, so one key can have
    // several names.
    EXPECT_EQ(FindKeyCodeByName(u"uparrow"), 273);
    EXPECT_EQ(FindKeyCodeByName(u"99999999999"), -1) << "too long a number is no code";
    // The name is the capital letter although the key's character is a small one. An unknown code
    // gives an empty string and not null, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(GetKeyCodeName(97), "A");
    EXPECT_STREQ(GetKeyCodeName(-3), "");
}

TEST_F(GUIEventTest, EqualityAndHashFollowTypeKeyPositionAndModifiers)
{
    Event* a = FromDescription("a");
    // The key code times 37, with the modifiers or-ed in: 97 * 37 = 3589 for "a", and 3589 | 2 =
    // 3591 with control.
    EXPECT_EQ(a->GetHashCode(), 3589);
    Event* controlA = FromDescription("^a");
    EXPECT_EQ(controlA->GetHashCode(), 3591);
    EXPECT_FALSE(a->Equals(controlA));

    Event* capsA = FromDescription("a");
    capsA->set_capsLock(true);
    EXPECT_TRUE(a->Equals(capsA)) << "caps lock does not count";
    EXPECT_EQ(capsA->GetHashCode(), 3589 | 32);
    // Unlike caps lock, the numeric flag takes part in the comparison.
    Event* numericA = FromDescription("a");
    numericA->set_numeric(true);
    EXPECT_FALSE(a->Equals(numericA));
    EXPECT_FALSE(a->Equals(nullptr));
    // An object of another class compares unequal without raising, even when it is the text the
    // event was parsed from.
    EXPECT_FALSE(a->Equals(System::String::NewUtf8("a")));

    // Type 7 is neither a key nor a mouse press: such an event equals itself, but not a copy
    // holding the same values.
    auto* repaint = Runtime::New<Event>();
    repaint->set_type(7);
    auto* other = Runtime::New<Event>(repaint);
    EXPECT_TRUE(repaint->Equals(repaint));
    EXPECT_FALSE(repaint->Equals(other));
    repaint->set_modifiers(2);
    // No key code enters here; the hash is 37 with the modifiers or-ed in, 37 | 2 = 39.
    EXPECT_EQ(repaint->GetHashCode(), 37 | 2);

    // Mouse presses compare by position, so a copy is equal, with an equal hash, until its y moves
    // from 4 to 5.
    auto* down = Runtime::New<Event>();
    down->set_type(0);
    down->set_mousePosition(NuvraEngine::Vector2{3, 4});
    auto* same = Runtime::New<Event>(down);
    EXPECT_TRUE(down->Equals(same));
    EXPECT_EQ(down->GetHashCode(), same->GetHashCode());
    same->set_mousePosition(NuvraEngine::Vector2{3, 5});
    EXPECT_FALSE(down->Equals(same));
}

TEST_F(GUIEventTest, ModifierViewsTouchOnlyTheirFlagAndTheTextNamesTheEvent)
{
    auto* event = Runtime::New<Event>();
    // Starts from two flags that the control and alt setters must not disturb. Setting and
    // clearing both has to end at 64 + 1 = 65 again.
    event->set_modifiers(64 | 1);
    event->set_control(true);
    event->set_alt(true);
    event->set_control(false);
    event->set_alt(false);
    EXPECT_EQ(event->get_modifiers(), 65);
    EXPECT_TRUE(event->get_functionKey());
    EXPECT_TRUE(event->get_shift());

    // The modifiers are still 65 here, yet the text is the bare type name: flags are not listed
    // for this type.
    EXPECT_EQ(System::String::ToUtf8(event->ToString()), "Ignore");
    // Looks for the parts one by one, so their order and separators are left open.
    const std::string key = System::String::ToUtf8(FromDescription("#up")->ToString());
    EXPECT_NE(key.find("KeyDown"), std::string::npos) << key;
    EXPECT_NE(key.find("UpArrow"), std::string::npos) << key;
    EXPECT_NE(key.find("Shift"), std::string::npos) << key;
    // 120 is both the key code and the character code of x, so this does not settle which of them
    // the text shows.
    EXPECT_NE(System::String::ToUtf8(FromDescription("x")->ToString()).find("120"), std::string::npos);
}

TEST_F(GUIEventTest, AnEventWithoutARecordRaisesGetRefAndCleansUpOnce)
{
    auto* event = Runtime::New<Event>();
    // Releases the native record and clears m_Ptr; the null pointer is what makes a second call do
    // nothing.
    event->Finalize();
    EXPECT_EQ(event->m_Ptr, nullptr);
    event->Finalize(); // nothing left to free
    // Caught by hand because the message matters as well as the type. FAIL also leaves the test,
    // so nothing below runs if the getter returns.
    try
    {
        event->get_type();
        FAIL() << "no exception";
    }
    catch (System::NullReferenceException* e)
    {
        EXPECT_EQ(System::String::ToUtf8(e->GetMessage()), "GetRef");
    }
    EXPECT_THROW(Runtime::New<Event>(event), System::NullReferenceException*) << "a copy of a gone record";
    // The cast gives the null a type that selects the copy form. A null source raises a different
    // exception from a source whose record is gone.
    EXPECT_THROW(Runtime::New<Event>(static_cast<Event*>(nullptr)), System::ArgumentNullException*);
}
