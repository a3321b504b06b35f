/*
 * Calls reflected methods in three ways: Invoke with raw argument pointers, InvokeBoxed with boxed
 * objects, and a direct entry for methods without parameters. For Invoke, a value argument's slot
 * holds the address of a variable, while a reference argument's slot holds the object pointer
 * itself. A managed exception goes into the caller's slot if one is given and otherwise
 * propagates. Ticker is registered by the first call to TickerClass, which its test makes before
 * creating one.
 */
#include "platform/runtime/Method.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

using namespace Tests;

namespace
{
// Methods without parameters, and one with a parameter, for the direct entry.
class Ticker : public System::Object
{
public:
    void Tick() { ++m_Ticks; }
    int32_t TickAndCount() { return ++m_Ticks; }
    // Returns a struct, so the direct entry has to cope with a result larger than a plain integer
    // and drop it.
    Point TickAndPlace() { return Point{float(++m_Ticks), 0.0f}; }
    void TickBy(int32_t steps) { m_Ticks += steps; }
    // Throws before touching the counter, which lets the test check that a failed call leaves it
    // alone.
    void Fail() { Runtime::ThrowInvalidOperation("ticker"); }
    static void TickStatic() { ++s_StaticTicks; }
    static void RegisterClass(Runtime::ClassBuilder<Ticker>& builder)
    {
        // The strings are the names FindMethod looks up; the constructor has no name here and is
        // found as ".ctor".
        builder.Method<&Ticker::Tick>("Tick");
        builder.Method<&Ticker::TickAndCount>("TickAndCount");
        builder.Method<&Ticker::TickAndPlace>("TickAndPlace");
        builder.Method<&Ticker::TickBy>("TickBy");
        builder.Method<&Ticker::Fail>("Fail");
        builder.Method<&Ticker::TickStatic>("TickStatic");
        builder.Constructor<>();
    }
    int32_t m_Ticks = 0;
    static inline int32_t s_StaticTicks = 0;
};

Runtime::Class* TickerClass()
{
    // A function-local static is initialized once, so the class is registered on the first call
    // and later calls return the same pointer.
    static Runtime::Class* s_Class = Runtime::RegisterClass<Ticker, System::Object>(GetTestImage(), "Tests", "Ticker");
    return s_Class;
}

// The count is the number of parameters. A missing method is recorded as a failure but null is
// still returned, and callers use the result at once, so name and count must match a registered
// method.
const Runtime::Method* CalculatorMethod(const char* name, int32_t count)
{
    const Runtime::Method* method = Runtime::ClassOf<Calculator>()->FindMethod(name, count);
    EXPECT_NE(method, nullptr) << name;
    return method;
}
} // namespace

TEST(MethodTest, InvokeUnpacksArgumentsAndBoxesResults)
{
    Calculator* calculator = Runtime::New<Calculator>(10);
    // The slot starts with a value that is not null, so the check after the call proves that a
    // successful Invoke clears it.
    System::Exception* exception = reinterpret_cast<System::Exception*>(1);

    int32_t value = 5;
    // The slot holds the address of the integer. The calculator was made with 10, so adding 5
    // gives 15.
    void* addArgs[] = {&value};
    System::Object* sum = CalculatorMethod("Add", 1)->Invoke(calculator, addArgs, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(Runtime::Unbox<int32_t>(sum), 15);
    EXPECT_EQ(Runtime::GetObjectClass(sum), Runtime::ClassOf<int32_t>());

    double factor = 2.0;
    Point point{1.5f, 2.5f};
    void* scaleArgs[] = {&factor, &point};
    EXPECT_DOUBLE_EQ(Runtime::Unbox<double>(CalculatorMethod("Scale", 2)->Invoke(calculator, scaleArgs, nullptr)), 8.0);

    Mood mood = Mood::Angry;
    // The string pointer fills its slot directly, whereas the enum is passed by address like any
    // other value.
    void* describeArgs[] = {System::String::NewUtf8("mood "), &mood};
    auto* text = static_cast<System::String*>(CalculatorMethod("Describe", 2)->Invoke(calculator, describeArgs, nullptr));
    EXPECT_EQ(System::String::ToUtf8(text), "mood 5");

    // By-reference parameters receive pointers to the variables.
    int32_t half = 0;
    System::String* out = nullptr;
    int32_t whole = 9;
    // The first slot is an input by value, the other two are variables the method writes. They
    // look the same here, but for the string the slot holds the address of the pointer, not the
    // string. An input of 9 comes back halved as 4.
    void* splitArgs[] = {&whole, &half, &out};
    // The method has no result to box, so Invoke returns null even on success.
    EXPECT_EQ(CalculatorMethod("Split", 3)->Invoke(calculator, splitArgs, nullptr), nullptr);
    EXPECT_EQ(half, 4);
    EXPECT_EQ(System::String::ToUtf8(out), "split");

    float x = 3.0f;
    void* pointArgs[] = {&x};
    System::Object* boxedPoint = CalculatorMethod("MakePoint", 1)->Invoke(calculator, pointArgs, nullptr);
    EXPECT_EQ(Runtime::GetObjectClass(boxedPoint), Runtime::ClassOf<Point>());
    EXPECT_EQ(Runtime::Unbox<Point>(boxedPoint).y, -3.0f);

    // The value does not fit in 32 bits: cut down to them it would be 0, so only a full 64-bit
    // pass through argument and result gives the doubled value.
    int64_t big = 1LL << 40;
    void* twiceArgs[] = {&big};
    // Null is accepted as the receiver here, unlike for Add, which reports a null reference in the
    // next test.
    EXPECT_EQ(Runtime::Unbox<int64_t>(CalculatorMethod("Twice", 1)->Invoke(nullptr, twiceArgs, nullptr)), 1LL << 41);
}

TEST(MethodTest, AManagedExceptionComesBackInTheSlotAndTheResultIsNull)
{
    Calculator* calculator = Runtime::New<Calculator>();
    System::Exception* exception = nullptr;
    void* failArgs[] = {System::String::NewUtf8("broken")};
    EXPECT_EQ(CalculatorMethod("Fail", 1)->Invoke(calculator, failArgs, &exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(Runtime::GetObjectClass(exception), Runtime::ClassOf<System::InvalidOperationException>());
    EXPECT_EQ(System::String::ToUtf8(exception->GetMessage()), "broken");

    // A null receiver of an instance method.
    int32_t value = 1;
    void* addArgs[] = {&value};
    // The slot still holds the exception from the failed call above, so the class check below also
    // shows that it was replaced.
    EXPECT_EQ(CalculatorMethod("Add", 1)->Invoke(nullptr, addArgs, &exception), nullptr);
    EXPECT_EQ(Runtime::GetObjectClass(exception), Runtime::ClassOf<System::NullReferenceException>());

    // Without an exception slot it propagates.
    EXPECT_THROW(CalculatorMethod("Fail", 1)->Invoke(calculator, failArgs, nullptr), System::InvalidOperationException*);
}

TEST(MethodTest, InvokeBoxedConvertsBoxedArguments)
{
    Calculator* calculator = Runtime::New<Calculator>(1);
    System::Exception* exception = nullptr;

    System::Object* addArgs[] = {Runtime::Box<int32_t>(4)};
    // The argument is unboxed for the call and the result boxed again: 1 and 4 give 5.
    EXPECT_EQ(Runtime::Unbox<int32_t>(CalculatorMethod("Add", 1)->InvokeBoxed(calculator, addArgs, 1, &exception)), 5);

    // Null for a value parameter is its zero value; an enum box converts from its underlying type.
    System::Object* describeArgs[] = {nullptr, Runtime::Box<int16_t>(5)};
    // Null for the string parameter stays a null reference and adds nothing to the text, so only
    // the mood's number is left.
    auto* text = static_cast<System::String*>(CalculatorMethod("Describe", 2)->InvokeBoxed(calculator, describeArgs, 2, &exception));
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(System::String::ToUtf8(text), "5");
    // The null stands for a zero Point, and the scaled result is therefore 0 in spite of the
    // factor 3.
    System::Object* scaleArgs[] = {Runtime::Box<double>(3.0), nullptr};
    EXPECT_DOUBLE_EQ(Runtime::Unbox<double>(CalculatorMethod("Scale", 2)->InvokeBoxed(calculator, scaleArgs, 2, nullptr)), 0.0);

    // Out values come back in the argument array.
    System::Object* splitArgs[] = {Runtime::Box<int32_t>(11), nullptr, nullptr};
    // The array serves as input and output. Entries 1 and 2 go in as null and come back holding a
    // boxed 5 (from 11) and a string, so the caller must read them from the array.
    CalculatorMethod("Split", 3)->InvokeBoxed(calculator, splitArgs, 3, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(Runtime::Unbox<int32_t>(splitArgs[1]), 5);
    EXPECT_EQ(System::String::ToUtf8(static_cast<System::String*>(splitArgs[2])), "split");

    struct Case
    {
        const char* name;
        System::Object* argument;
        int32_t count;
        const char* message;
    };
    // Conversion is strict: a boxed double is refused for an int32 parameter even though 1.0 would
    // fit, and a string is not parsed.
    const Case cases[] = {
        {"wrong count", Runtime::Box<int32_t>(1), 2, "Parameter count mismatch."},
        {"wrong value type", Runtime::Box<double>(1.0), 1,
         "Object of type 'System.Double' cannot be converted to type 'System.Int32'."},
        {"reference for a value", System::String::NewUtf8("1"), 1,
         "Object of type 'System.String' cannot be converted to type 'System.Int32'."},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // Two entries are provided for every case, so the case that claims 2 arguments stays
        // within the array.
        System::Object* args[] = {entry.argument, nullptr};
        EXPECT_EQ(CalculatorMethod("Add", 1)->InvokeBoxed(calculator, args, entry.count, &exception), nullptr);
        // The slot is not reset between cases, so a leftover exception would pass this check; the
        // message, which differs in each case, is what tells them apart.
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(Runtime::GetObjectClass(exception), Runtime::ClassOf<System::ArgumentException>());
        EXPECT_EQ(System::String::ToUtf8(exception->GetMessage()), entry.message);
    }
    // The mood is a valid argument, so the failure has to come from the Animal given where a
    // string is expected.
    System::Object* wrongReference[] = {Runtime::New<Animal>(), Runtime::Box(Mood::Calm)};
    CalculatorMethod("Describe", 2)->InvokeBoxed(calculator, wrongReference, 2, &exception);
    EXPECT_EQ(Runtime::GetObjectClass(exception), Runtime::ClassOf<System::ArgumentException>());
}

TEST(MethodTest, InterfaceAndVirtualMethodsDispatchOnTheObject)
{
    Bird* bird = Runtime::New<Bird>();
    const Runtime::Method* greet = Runtime::ClassOf<IGreeter>()->FindMethod("Greet", 1);
    ASSERT_NE(greet, nullptr);
    void* args[] = {System::String::NewUtf8("Ann")};
    // The receiver is passed as the Bird object, not as an IGreeter pointer; finding the
    // interface's implementation is left to the call.
    EXPECT_EQ(System::String::ToUtf8(static_cast<System::String*>(greet->Invoke(bird, args, nullptr))), "Tweet, Ann");

    // The base's method dispatches to the override; the class reports its override.
    const Runtime::Method* legs = Runtime::ClassOf<Animal>()->FindMethod("Legs", 0);
    // The same Method, looked up on Animal, answers 2 for a bird and 4 for a plain animal, so the
    // object's class decides which body runs.
    EXPECT_EQ(Runtime::Unbox<int32_t>(legs->Invoke(bird, nullptr, nullptr)), 2);
    EXPECT_EQ(Runtime::Unbox<int32_t>(legs->Invoke(Runtime::New<Animal>(), nullptr, nullptr)), 4);

    // A receiver that does not implement the interface.
    System::Exception* exception = nullptr;
    // Animal has no Greet to dispatch to, so the call must end in an exception; which class it has
    // is not checked.
    greet->Invoke(Runtime::New<Animal>(), args, &exception);
    ASSERT_NE(exception, nullptr);
}

// Methods without parameters have a direct entry that calls them and drops the result (a value
// result is not boxed); methods with parameters and constructors have none.
TEST(MethodTest, MethodsWithoutParametersHaveADirectEntry)
{
    Runtime::Class* klass = TickerClass();
    ASSERT_NE(klass, nullptr);
    struct Case
    {
        const char* name;
        int32_t parameterCount;
        bool hasEntry;
    };
    // TickBy is left out because of its parameter, ".ctor" although it has none.
    const Case cases[] = {
        {"Tick", 0, true},   {"TickAndCount", 0, true}, {"TickAndPlace", 0, true}, {"TickStatic", 0, true},
        {"TickBy", 1, false}, {".ctor", 0, false},
    };
    for (const Case& c : cases)
    {
        const Runtime::Method* method = klass->FindMethod(c.name, c.parameterCount);
        ASSERT_NE(method, nullptr) << c.name;
        EXPECT_EQ(method->GetNoArgumentEntry() != nullptr, c.hasEntry) << c.name;
    }

    Ticker* ticker = Runtime::New<Ticker>();
    // Each of the three entries adds one tick whatever its method returns, which makes 3.
    for (const char* name : {"Tick", "TickAndCount", "TickAndPlace"})
        klass->FindMethod(name, 0)->GetNoArgumentEntry()(ticker);
    EXPECT_EQ(ticker->m_Ticks, 3);
    // The static counter lasts as long as the process, so the test compares with a copy taken
    // first instead of assuming zero.
    const int32_t staticTicks = Ticker::s_StaticTicks;
    klass->FindMethod("TickStatic", 0)->GetNoArgumentEntry()(nullptr);
    EXPECT_EQ(Ticker::s_StaticTicks, staticTicks + 1);

    // Managed exceptions propagate, a null receiver of an instance method among them.
    EXPECT_THROW(klass->FindMethod("Fail", 0)->GetNoArgumentEntry()(ticker), System::InvalidOperationException*);
    EXPECT_THROW(klass->FindMethod("Tick", 0)->GetNoArgumentEntry()(nullptr), System::NullReferenceException*);
    // Neither failing call above changed the counter.
    EXPECT_EQ(ticker->m_Ticks, 3);

    // A property getter is a method without parameters too; the setter takes one.
    Runtime::Class* calculator = Runtime::ClassOf<Calculator>();
    EXPECT_NE(calculator->FindMethod("get_Total", 0)->GetNoArgumentEntry(), nullptr);
    EXPECT_EQ(calculator->FindMethod("set_Total", 1)->GetNoArgumentEntry(), nullptr);
}
