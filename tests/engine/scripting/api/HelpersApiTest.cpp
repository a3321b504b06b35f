// The helpers the engine calls by name: attribute queries over a script class's chain,
// invocation by name, the start's lookup of both classes, the resolution record and the API's
// stack over the class library's non-generic stack.
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/AttributeHelperEngine.h"
#include "engine/scripting/api/events/EngineStack.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/MissingMethodException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/engine/scripting/api/EventTestScripts.h"

namespace
{
// googletest builds a new fixture for each test, so the constructor registers the event test
// scripts before every test body that looks them up by type or by name.
class HelpersApiTest : public ApiTest
{
protected:
    HelpersApiTest() { RegisterEventTestScripts(); }
    // Goes from the C++ class to its runtime class and then to the System::Type that the helper
    // calls take.
    template <class T>
    static System::Type* TypeFor()
    {
        return System::Type::Of(Runtime::ClassOf<T>());
    }
};
} // namespace

TEST_F(HelpersApiTest, RequiredComponentsDependOnTheDepthOfTheClass)
{
    using NuvraEngine::AttributeHelperEngine;
    System::ArrayOf<System::Type*>* direct = AttributeHelperEngine::GetRequiredComponents(TypeFor<DirectRequirer>());
    ASSERT_NE(direct, nullptr);
    // This result has three slots whatever their use: one requirement gives Transform, null, null.
    // A caller has to skip null entries and cannot take the length as the number of requirements.
    ASSERT_EQ(direct->GetLength(), 3);
    EXPECT_EQ(direct->At(0), TypeFor<NuvraEngine::Transform>());
    EXPECT_EQ(direct->At(1), nullptr);
    EXPECT_EQ(direct->At(2), nullptr);
    System::ArrayOf<System::Type*>* deep = AttributeHelperEngine::GetRequiredComponents(TypeFor<DeepRequirer>());
    ASSERT_NE(deep, nullptr);
    // For the deeper class the same single requirement comes back in an array of exact length,
    // without null padding.
    ASSERT_EQ(deep->GetLength(), 1);
    EXPECT_EQ(deep->At(0), TypeFor<NuvraEngine::Transform>());
    // No requirement gives a null array, not an empty one, and a null type is answered the same
    // way instead of raising. Callers must test for null before reading the length.
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(TypeFor<PlainBase>()), nullptr);
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(nullptr), nullptr);
}

TEST_F(HelpersApiTest, SingleComponentNearestTheBaseWinsAndEditModeIsFound)
{
    using NuvraEngine::AttributeHelperEngine;
    // The result is the class up the chain that sets the limit, not the class asked about:
    // SingleDerived is answered with SingleBase.
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeFor<SingleDerived>()),
              TypeFor<SingleBase>());
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeFor<DeepRequirer>()), nullptr);
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(nullptr), nullptr);
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(TypeFor<EditModeScript>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(TypeFor<DeepRequirer>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(TypeFor<NuvraEngine::MonoBehaviour>()));
}

TEST_F(HelpersApiTest, InvokeMemberCallsByNameWithAtMostOneArgument)
{
    EventListener* listener = Add<EventListener>(NewObject("Listener"));
    // A null argument stands for a call without arguments, so the method without parameters is
    // found.
    NuvraEngine::SetupCoroutine::InvokeMember(listener, Text("OnNone"), nullptr);
    // The argument travels as an object reference, so the float is boxed first. It is logged below
    // with six decimals, as "float 2.500000".
    NuvraEngine::SetupCoroutine::InvokeMember(listener, Text("OnFloat"), Runtime::Box(2.5f));
    // Private methods too.
    NuvraEngine::SetupCoroutine::InvokeMember(listener, Text("OnString"), Text("x"));
    // A static method is called through its type, as there is no instance to pass.
    NuvraEngine::SetupCoroutine::InvokeStatic(TypeFor<EventListener>(), Text("OnStaticOnly"), nullptr);
    EXPECT_EQ(ApiCallLog(), (std::vector<std::string>{"none", "float 2.500000", "string x", "static"}));
    // The call on an instance does not fall back to static methods: the name that InvokeStatic has
    // just found counts as missing here.
    EXPECT_THROW(NuvraEngine::SetupCoroutine::InvokeMember(listener, Text("OnStaticOnly"), nullptr),
                 System::MissingMethodException*);
    EXPECT_THROW(NuvraEngine::SetupCoroutine::InvokeMember(nullptr, Text("OnNone"), nullptr),
                 System::NullReferenceException*);
}

TEST_F(HelpersApiTest, TheStartFindsBothHelperClasses)
{
    // Must exist before the table is filled, so that it catches what the lookups log.
    LogCapture log;
    ScriptingManager manager;
    manager.FillCommonTable();
    // Looks for three names instead of asking for an empty log, so unrelated messages from the
    // start do not fail the test.
    for (const CapturedMessage& message : log.Messages())
    {
        EXPECT_EQ(message.text.find("SetupCoroutine"), std::string::npos) << message.text;
        EXPECT_EQ(message.text.find("AttributeHelperEngine"), std::string::npos) << message.text;
        EXPECT_EQ(message.text.find("ISerializationCallbackReceiver"), std::string::npos) << message.text;
    }
    // A quiet log alone does not prove that the methods were found, so one table entry of each
    // helper class is checked as well.
    EXPECT_NE(manager.GetCommonMethod(kCommonMethod_SetupCoroutine_InvokeMember), nullptr);
    EXPECT_NE(manager.GetCommonMethod(kCommonMethod_AttributeHelperEngine_GetRequiredComponents), nullptr);
}

TEST_F(HelpersApiTest, ResolutionFormatsWidthHeightRate)
{
    // The values are given in the order width, height, refresh rate, which is also the order in
    // the text.
    NuvraEngine::Resolution resolution{1024, 768, 60};
    EXPECT_EQ(Utf8(resolution.ToString()), "1024 x 768 @ 60Hz");
}

TEST_F(HelpersApiTest, MouseHitInfoSendsComparesAndTellsWhetherBothAreAlive)
{
    using NuvraEngine::MouseHitInfo;
    NuvraEngine::GameObject* target = NewObject("Target");
    Add<EventListener>(target);
    NuvraEngine::Camera* camera = Add<NuvraEngine::Camera>(NewObject("Eye"));
    ASSERT_NE(camera, nullptr);
    // This one record is used to the end of the test, also after its camera is destroyed, so later
    // changes in the answers come from the camera's state and not from new values.
    const MouseHitInfo hit{target, camera};
    hit.SendMessage(Text("OnNone"));
    // No receiver is required: an unknown message logs nothing and calls nothing.
    hit.SendMessage(Text("OnMouseMissing"));
    EXPECT_EQ(ApiCallLog(), std::vector<std::string>({"none"}));

    EXPECT_TRUE(MouseHitInfo::op_Implicit(hit));
    // One missing half is enough to make the record false, even with a live target.
    EXPECT_FALSE(MouseHitInfo::op_Implicit(MouseHitInfo{target, nullptr}));
    EXPECT_TRUE(MouseHitInfo::Compare(hit, MouseHitInfo{target, camera}));
    EXPECT_FALSE(MouseHitInfo::Compare(hit, MouseHitInfo{target, nullptr}));
    EXPECT_TRUE(MouseHitInfo::Compare(MouseHitInfo{}, MouseHitInfo{}));

    // A destroyed camera is not alive, and compares equal to none.
    NuvraEngine::Object::DestroyImmediate(camera);
    // The record still holds the same camera pointer. Whether it is alive is decided at the time
    // of the call, so the answer turns from true to false without the record being touched.
    EXPECT_FALSE(MouseHitInfo::op_Implicit(hit));
    // The same comparison was false before the camera was destroyed. Equality of two records can
    // therefore change over time.
    EXPECT_TRUE(MouseHitInfo::Compare(hit, MouseHitInfo{target, nullptr}));
}

// The API's stack is the class library's stack with room for 16 references and nothing but its
// default constructor; the library's own stack starts with 10 and raises smaller requests to 10.
TEST_F(HelpersApiTest, EngineStackStartsEmptyWithRoomForSixteen)
{
    using System::Collections::Stack;
    Runtime::Class* engineStack = Runtime::ClassOf<NuvraEngine::EngineStack>();
    EXPECT_EQ(engineStack->GetFullName(), "NuvraEngine.EngineStack");
    EXPECT_EQ(engineStack->GetParent(), Runtime::ClassOf<Stack>());
    EXPECT_EQ(Runtime::ClassOf<Stack>()->GetFullName(), "System.Collections.Stack");
    EXPECT_NE(engineStack->FindMethod(".ctor", 0, false), nullptr);
    // The library's stack can be created with a capacity, but this lookup must not find such a
    // constructor on the derived class.
    EXPECT_EQ(engineStack->FindMethod(".ctor", 1, false), nullptr);

    // Created as scripts create it: through the class's parameterless constructor.
    System::Object* created = Runtime::CreateObject(engineStack);
    Runtime::RunDefaultConstructor(created, nullptr);
    // The static cast is valid because the object was created from the EngineStack class just
    // above.
    auto* stack = static_cast<NuvraEngine::EngineStack*>(created);
    EXPECT_EQ(stack->GetCount(), 0);
    EXPECT_EQ(stack->GetCapacity(), 16);
    // Null counts as an element. Sixteen pushes fill the initial room and the seventeenth makes it
    // double, from 16 to 32.
    for (int32_t i = 0; i < 17; ++i)
        stack->Push(nullptr);
    EXPECT_EQ(stack->GetCapacity(), 32);

    EXPECT_EQ(Runtime::New<Stack>()->GetCapacity(), 10);
    // A request of 3 is raised to 10 and one of 40 is kept as it is, but a negative one raises an
    // exception and is not lifted to 10.
    EXPECT_EQ(Runtime::New<Stack>(3)->GetCapacity(), 10);
    EXPECT_EQ(Runtime::New<Stack>(40)->GetCapacity(), 40);
    EXPECT_THROW(Runtime::New<Stack>(-1), System::ArgumentOutOfRangeException*);
}

TEST_F(HelpersApiTest, StackGivesBackTopFirstAndFindsByEquals)
{
    auto* stack = Runtime::New<NuvraEngine::EngineStack>();
    System::Object* first = Text("first");
    System::Object* second = Text("second");
    stack->Push(first);
    // The null in the middle must keep its place in the array, in the enumeration and in the pops.
    stack->Push(nullptr);
    stack->Push(second);
    EXPECT_EQ(stack->GetCount(), 3);
    EXPECT_EQ(stack->Peek(), second);

    // Index 0 is the top of the stack, so the array runs against the order of pushing and matches
    // the enumeration below.
    System::ArrayOf<System::Object*>* array = stack->ToArray();
    ASSERT_EQ(array->GetLength(), 3);
    EXPECT_EQ(array->At(0), second);
    EXPECT_EQ(array->At(1), nullptr);
    EXPECT_EQ(array->At(2), first);
    std::vector<System::Object*> walked;
    for (System::Object* item : *stack)
        walked.push_back(item);
    EXPECT_EQ(walked, (std::vector<System::Object*>{second, nullptr, first}));

    // Another string with the same text is found by its Equals; null matches only null.
    EXPECT_TRUE(stack->Contains(Text("first")));
    EXPECT_TRUE(stack->Contains(nullptr));
    EXPECT_FALSE(stack->Contains(Text("third")));
    EXPECT_EQ(stack->Pop(), second);
    // Null is a legal element, so a null from Pop does not mean that the stack is empty; the count
    // tells that.
    EXPECT_EQ(stack->Pop(), nullptr);
    // The one null has just been popped and "first" is left, so popped elements must no longer be
    // searched.
    EXPECT_FALSE(stack->Contains(nullptr));
    EXPECT_EQ(stack->Pop(), first);
    EXPECT_EQ(stack->GetCount(), 0);

    stack->Push(first);
    stack->Clear();
    EXPECT_EQ(stack->GetCount(), 0);
    EXPECT_FALSE(stack->Contains(first));
}

TEST_F(HelpersApiTest, EmptyStackRaisesAndAChangeEndsTheEnumeration)
{
    auto* stack = Runtime::New<NuvraEngine::EngineStack>();
    try
    {
        stack->Pop();
        // Reached when Pop returns normally; without it a missing exception would let the test
        // pass.
        FAIL() << "Pop of an empty stack returned";
    }
    catch (System::InvalidOperationException* e)
    {
        EXPECT_EQ(Utf8(e->GetMessage()), "Stack empty.");
    }
    EXPECT_THROW(stack->Peek(), System::InvalidOperationException*);
    // Unlike Pop and Peek, copying an empty stack does not raise: it gives an array of length 0,
    // not null.
    EXPECT_EQ(stack->ToArray()->GetLength(), 0);

    stack->Push(Text("a"));
    auto enumerator = stack->GetEnumerator();
    EXPECT_TRUE(enumerator.MoveNext());
    // Changes the stack between two steps of the enumerator. The next step must raise, not go on
    // or report the end.
    stack->Push(Text("b"));
    EXPECT_THROW(enumerator.MoveNext(), System::InvalidOperationException*);
}
