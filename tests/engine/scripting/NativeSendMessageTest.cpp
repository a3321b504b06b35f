#include "engine/scripting/NativeSendMessage.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The common table filled from the registered classes, installed for one test.
class ScopedCommonTable
{
public:
    ScopedCommonTable() : m_Previous(GetScriptingManagerPtr())
    {
        LogCapture quiet; // the test assemblies lack some required entries
        SetScriptingManager(&m_Manager);
        m_Manager.FillCommonTable();
    }
    ~ScopedCommonTable() { SetScriptingManager(m_Previous); }

private:
    ScriptingManager m_Manager;
    ScriptingManager* m_Previous;
};

NativeMessageValue Integer(int32_t value)
{
    NativeMessageValue v;
    v.type = kNativeMessageValueInteger;
    v.intValue = value;
    return v;
}

// `depth` arrays nested in each other around one integer.
NativeMessageValue NestedArrays(int depth, int32_t innermost)
{
    NativeMessageValue value = Integer(innermost);
    for (int i = 0; i < depth; ++i)
    {
        NativeMessageValue array;
        array.type = kNativeMessageValueArray;
        array.arrayValue.push_back(value);
        value = array;
    }
    return value;
}
} // namespace

TEST(NativeSendMessage, SHA1HexDigestMatchesKnownVectors)
{
    struct Case
    {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        // 56 bytes: the length no longer fits the first block's padding.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string("\0\xff", 2), "aa3e5dcdd77b153f2e59bd0d8794fde33cb4e486"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        const EngineString hex = ComputeSHA1Hex(c.input.data(), c.input.size());
        EXPECT_EQ(hex.size(), 40u);
        EXPECT_EQ(hex, c.digest);
    }
    EXPECT_EQ(ComputeSHA1Hex(nullptr, 0), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(NativeSendMessage, ValuesConvertToBoxesStringsAndObjectArrays)
{
    ScopedCommonTable table;

    ScriptingObjectPtr boxedInt = ConvertNativeMessageValue(Integer(-7));
    ASSERT_NE(boxedInt, nullptr);
    EXPECT_EQ(GetScriptingObjectClass(boxedInt), Runtime::ClassOf<int32_t>());
    EXPECT_EQ(Runtime::Unbox<int32_t>(boxedInt), -7);

    NativeMessageValue real;
    real.type = kNativeMessageValueFloat;
    real.floatValue = 2.5f;
    ScriptingObjectPtr boxedFloat = ConvertNativeMessageValue(real);
    ASSERT_NE(boxedFloat, nullptr);
    EXPECT_EQ(GetScriptingObjectClass(boxedFloat), Runtime::ClassOf<float>());
    EXPECT_EQ(Runtime::Unbox<float>(boxedFloat), 2.5f);

    NativeMessageValue text;
    text.type = kNativeMessageValueString;
    text.stringValue.assign("a\0b", 3);
    ScriptingObjectPtr managedText = ConvertNativeMessageValue(text);
    ASSERT_NE(managedText, nullptr);
    EXPECT_EQ(ScriptingStringToCpp(static_cast<ScriptingStringPtr>(managedText)), EngineString("a\0b", 3));

    NativeMessageValue array;
    array.type = kNativeMessageValueArray;
    array.arrayValue = {Integer(3), text, NativeMessageValue()};
    ScriptingObjectPtr managedArray = ConvertNativeMessageValue(array);
    ASSERT_NE(managedArray, nullptr);
    ScriptingArrayPtr elements = static_cast<ScriptingArrayPtr>(managedArray);
    EXPECT_EQ(GetScriptingObjectClass(managedArray),
              GetScriptingArrayClass(Runtime::ClassOf<System::Object>(), 1));
    ASSERT_EQ(GetScriptingArrayLength(elements), 3);
    EXPECT_EQ(Runtime::Unbox<int32_t>(GetScriptingArrayElement(elements, 0)), 3);
    EXPECT_EQ(ScriptingStringToCpp(static_cast<ScriptingStringPtr>(GetScriptingArrayElement(elements, 1))),
              EngineString("a\0b", 3));
    EXPECT_EQ(GetScriptingArrayElement(elements, 2), nullptr);

    EXPECT_EQ(ConvertNativeMessageValue(NativeMessageValue()), nullptr);
    NativeMessageValue unknown;
    unknown.type = 9;
    EXPECT_EQ(ConvertNativeMessageValue(unknown), nullptr);
}

TEST(NativeSendMessage, NestingDeeperThanTenLevelsConvertsToNull)
{
    ScopedCommonTable table;
    // Nine arrays put the integer at level ten: converted. Ten put it at level eleven: null.
    for (int depth : {9, 10})
    {
        SCOPED_TRACE(depth);
        ScriptingObjectPtr value = ConvertNativeMessageValue(NestedArrays(depth, 42));
        for (int level = 0; level < depth; ++level)
        {
            ASSERT_NE(value, nullptr);
            ScriptingArrayPtr array = static_cast<ScriptingArrayPtr>(value);
            ASSERT_EQ(GetScriptingArrayLength(array), 1);
            value = GetScriptingArrayElement(array, 0);
        }
        if (depth == 9)
        {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(Runtime::Unbox<int32_t>(value), 42);
        }
        else
        {
            EXPECT_EQ(value, nullptr);
        }
    }
    // The counter comes back down: a flat value converts again.
    EXPECT_NE(ConvertNativeMessageValue(Integer(1)), nullptr);
}

// ---- Delivery ----
#include "engine/core/Objects/Transform.h"
#include "tests/engine/scripting/ScriptCallTestHost.h"

#include <thread>

namespace
{
std::vector<std::string>& ConsoleLines()
{
    static std::vector<std::string> lines;
    return lines;
}

int RecordConsole(int, const char* format, va_list args)
{
    char text[512];
    vsnprintf(text, sizeof(text), format, args);
    // Only this unit's lines (allocators on a new thread may print their own).
    if (strncmp(text, "SendMessage:", 12) == 0)
        ConsoleLines().push_back(text);
    return 0;
}

// A plugin callback receiver; "PostMore" posts further records while it is being delivered.
class NativePluginReceiver : public TestMonoBehaviourBase
{
public:
    void OnPluginMessage(System::String* text)
    {
        ScriptCallLog().push_back("OnPluginMessage(" + System::String::ToUtf8(text) + ")");
    }
    void PostMore(System::String* text)
    {
        ScriptCallLog().push_back("PostMore(" + System::String::ToUtf8(text) + ")");
        // Enough records to move the queue's storage while the pass walks it.
        for (int i = 0; i < 40; ++i)
            NativeSendMessage("Player", "OnPluginMessage", std::to_string(i).c_str());
    }
    static void RegisterClass(Runtime::ClassBuilder<NativePluginReceiver>& builder)
    {
        builder.Method<&NativePluginReceiver::OnPluginMessage>("OnPluginMessage");
        builder.Method<&NativePluginReceiver::PostMore>("PostMore");
    }
};

class NativeSendMessageDelivery : public ScriptCallTest
{
protected:
    NativeSendMessageDelivery()
    {
        static bool registered = false;
        if (!registered)
        {
            registered = true;
            Runtime::RegisterClass<NativePluginReceiver, TestMonoBehaviourBase>(
                Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly), "Tests", "NativePluginReceiver");
        }
        // The find-by-name walks the active game-object lists (idempotent).
        Nuvra::GameObject::InitializeClass();
        m_PreviousConsole = GetPrintfConsoleCallback();
        SetPrintfConsoleCallback(&RecordConsole);
        ConsoleLines().clear();
        // Nothing left over from other tests.
        DeliverNativeSendMessages(GetNativeMessageQueue());
        ConsoleLines().clear();
        ScriptCallLog().clear();
    }
    ~NativeSendMessageDelivery() override { SetPrintfConsoleCallback(m_PreviousConsole); }

    // An active game object with a Transform (found by name) and, when asked, a receiver.
    Nuvra::GameObject* NewFindableObject(const char* name, bool withReceiver)
    {
        const char* components[] = {"Transform", nullptr};
        Nuvra::GameObject* gameObject = CreateGameObject(name, components);
        m_GameObjects.push_back(gameObject->GetInstanceID());
        if (withReceiver)
            AddScript(*gameObject, Runtime::ClassOf<NativePluginReceiver>());
        return gameObject;
    }

    PrintfConsoleCallback m_PreviousConsole = nullptr;
};
} // namespace

TEST_F(NativeSendMessageDelivery, RecordsArriveInPostingOrderOncePerFrame)
{
    NewFindableObject("Player", true);
    NativeSendMessage("Player", "OnPluginMessage", "one");
    std::thread plugin([] { NativeSendMessage("Player", "OnPluginMessage", "two"); });
    plugin.join();
    NativeSendMessage("Player", "OnPluginMessage", nullptr);
    EXPECT_EQ(GetNativeMessageQueue().GetPendingCount(), 3u);
    EXPECT_EQ(TakeLog(), Log{});

    DeliverNativeSendMessages(GetNativeMessageQueue());
    EXPECT_EQ(TakeLog(), (Log{"OnPluginMessage(one)", "OnPluginMessage(two)", "OnPluginMessage()"}));
    EXPECT_EQ(GetNativeMessageQueue().GetPendingCount(), 0u);
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{});

    // The next frame has nothing left to deliver.
    DeliverNativeSendMessages(GetNativeMessageQueue());
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(NativeSendMessageDelivery, MissingObjectsAndReceiversPrintTheirLinesAndAreDropped)
{
    NewFindableObject("Player", true);
    NewFindableObject("Sleeper", true)->SetActive(false);
    Nuvra::GameObject* parent = NewFindableObject("Parent", false);
    Nuvra::GameObject* child = NewFindableObject("Child", true);
    child->GetTransformPtr()->SetParent(parent->GetTransformPtr());

    NativeSendMessage("Nobody", "OnPluginMessage", "a");
    NativeSendMessage("Sleeper", "OnPluginMessage", "b");
    NativeSendMessage("Player", "NoSuchMethod", "c");
    NativeSendMessage(nullptr, "OnPluginMessage", "d");
    NativeSendMessage("Parent/Child", "OnPluginMessage", "e");
    DeliverNativeSendMessages(GetNativeMessageQueue());

    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{
                                  "SendMessage: object Nobody not found!\n",
                                  "SendMessage: object Sleeper not found!\n",
                                  "SendMessage: object Player does not have receiver for function NoSuchMethod!\n",
                                  "SendMessage: object  not found!\n",
                              }));
    EXPECT_EQ(TakeLog(), Log{"OnPluginMessage(e)"});
    EXPECT_EQ(GetNativeMessageQueue().GetPendingCount(), 0u);
}

TEST_F(NativeSendMessageDelivery, RecordsPostedByAReceiverArriveInTheSamePass)
{
    NewFindableObject("Player", true);
    NativeSendMessage("Player", "PostMore", "first");
    NativeSendMessage("Player", "OnPluginMessage", "second");
    DeliverNativeSendMessages(GetNativeMessageQueue());

    Log expected = {"PostMore(first)", "OnPluginMessage(second)"};
    for (int i = 0; i < 40; ++i)
        expected.push_back("OnPluginMessage(" + std::to_string(i) + ")");
    EXPECT_EQ(TakeLog(), expected);
    EXPECT_EQ(GetNativeMessageQueue().GetPendingCount(), 0u);
}
