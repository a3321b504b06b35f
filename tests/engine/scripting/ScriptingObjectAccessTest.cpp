/*
 * Covers the access layer through which engine code handles managed strings, arrays, wrapper
 * fields, object handles and method lookup. The tests write through one route and read through
 * another, for example an array element by its address and then by the typed accessor, so that
 * both must agree on the layout. Null inputs are checked next to the normal ones and give empty,
 * zero or null answers. Handles tie the parts together: they keep an object alive across a garbage
 * collection, and held objects are found again through the handle stored in their record.
 */
#include "engine/scripting/ScriptingObjectAccess.h"

#include "engine/scripting/ManagedHandle.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/ScriptingTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Both strings carry their length, so a case may contain zero units and zero bytes.
struct Utf16Case
{
    const char* label;
    std::u16string units;
    std::string utf8;
};

TEST(ScriptingObjectAccess, StringToCppConvertsUtf16IncludingLoneSurrogates)
{
    // A proper pair becomes one four-byte sequence: D83D DE00 is U+1F600, or F0 9F 98 80. A
    // surrogate without its partner is kept as a three-byte sequence, so D800 gives ED A0 80. In
    // that case the literal is split before "b", because b is a hex digit and would otherwise be
    // read as part of the escape.
    const Utf16Case cases[] = {
        {"empty", u"", ""},
        {"ascii", u"abc", "abc"},
        {"two-byte", u"\u00e9", "\xC3\xA9"},
        {"three-byte", u"\u20ac", "\xE2\x82\xAC"},
        {"pair", std::u16string{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"lone high between", std::u16string{u'a', 0xD800, u'b'}, "a\xED\xA0\x80" "b"},
        {"lone high at end", std::u16string{u'a', 0xDBFF}, "a\xED\xAF\xBF"},
        {"lone low", std::u16string{0xDC00, u'x'}, "\xED\xB0\x80x"},
        {"reversed pair", std::u16string{0xDE00, 0xD83D}, "\xED\xB8\x80\xED\xA0\xBD"},
        {"embedded zero", std::u16string{u'a', 0, u'b'}, std::string("a\0b", 3)},
    };
    for (const Utf16Case& c : cases)
    {
        ScriptingStringPtr managed = System::String::NewUtf16(c.units.data(), static_cast<int32_t>(c.units.size()));
        const EngineString converted = ScriptingStringToCpp(managed);
        // Built from pointer and size, since a conversion that stopped at the first zero byte
        // would cut the embedded-zero case down to "a".
        EXPECT_EQ(std::string(converted.data(), converted.size()), c.utf8) << c.label;
    }
    EXPECT_TRUE(ScriptingStringToCpp(nullptr).empty());
    ScriptingStringPtr slot = nullptr;
    // The field variant takes the address of the reference, and a null reference in that slot
    // gives an empty string just as a null string does.
    EXPECT_TRUE(ScriptingStringToCppForField(&slot).empty());
}

TEST(ScriptingObjectAccess, CreateScriptingStringConvertsUtf8)
{
    ScriptingStringPtr text = CreateScriptingString("h\xC3\xA9!");
    ASSERT_NE(text, nullptr);
    // Four bytes go in and three UTF-16 units come out: the bytes C3 A9 form the single unit at
    // index 1.
    EXPECT_EQ(text->GetLength(), 3);
    EXPECT_EQ(text->GetChars()[1], u'\u00e9');
    // The counted form takes exactly that many bytes, zero bytes included.
    ScriptingStringPtr counted = CreateScriptingString("a\0bc", 3);
    // The three units are a, zero and b; the c lies beyond the count and is not taken.
    EXPECT_EQ(counted->GetLength(), 3);
    EXPECT_EQ(counted->GetChars()[1], u'\0');
    EXPECT_EQ(ScriptingStringToCpp(CreateScriptingString(EngineString("round trip"))), EngineString("round trip"));
    ScriptingObjectPtr none = nullptr;
    ScriptingObjectPtr some = text;
    // Takes the address of a reference, not the reference itself, so the local variables are
    // passed by pointer.
    EXPECT_TRUE(IsScriptingNull(&none));
    EXPECT_FALSE(IsScriptingNull(&some));
}

TEST(ScriptingObjectAccess, ArrayElementsAreAddressedAfterThe32ByteHeader)
{
    // The arguments after the class are the element size in bytes and then the element count.
    ScriptingArrayPtr ints = CreateScriptingArray(Runtime::ClassOf<int32_t>(), 4, 5);
    ASSERT_EQ(GetScriptingArrayLength(ints), 5);
    char* base = reinterpret_cast<char*>(ints);
    EXPECT_EQ(GetScriptingArrayElementAddress(ints, 0, 4), base + 32);
    // Index 3 with 4-byte elements lies 3 * 4 = 12 bytes into the data, so 44 bytes from the start
    // of the object.
    EXPECT_EQ(GetScriptingArrayElementAddress(ints, 3, 4), base + 32 + 12);
    *static_cast<int32_t*>(GetScriptingArrayElementAddress(ints, 3, 4)) = 77;
    EXPECT_EQ(ints->At<int32_t>(3), 77);
    EXPECT_EQ(GetScriptingArrayLength(nullptr), 0);

    ScriptingArrayPtr strings = CreateScriptingArray(Runtime::ClassOf<System::String>(), 8, 2);
    ScriptingStringPtr value = CreateScriptingString("x");
    // Elements of a reference type go through the setter and getter; an element that was not set
    // reads as null.
    SetScriptingArrayElement(strings, 1, value);
    EXPECT_EQ(GetScriptingArrayElement(strings, 1), value);
    EXPECT_EQ(GetScriptingArrayElement(strings, 0), nullptr);
    EXPECT_EQ(strings->GetReference(1), value);

    ScriptingArrayPtr grid = CreateScriptingArray2D(Runtime::ClassOf<float>(), 4, 2, 3);
    // The length of a two-dimensional array is its total element count, 2 * 3 = 6, while its class
    // is the array class of rank 2.
    EXPECT_EQ(GetScriptingArrayLength(grid), 6);
    EXPECT_EQ(GetScriptingObjectClass(grid), GetScriptingArrayClass(Runtime::ClassOf<float>(), 2));
}

TEST(ScriptingObjectAccess, ElementSizeFollowsTheTypeKind)
{
    struct Case
    {
        const char* label;
        ScriptingClassPtr klass;
        uint32_t size;
    };
    // Primitive values take their own width and references take a pointer's 8 bytes, whatever they
    // refer to. A struct counts its fields without an object header, 12 here, and an enum follows
    // its underlying type, so one over int16 takes 2.
    const Case cases[] = {
        {"void", Runtime::ClassOf<void>(), 0},
        {"bool", Runtime::ClassOf<bool>(), 1},
        {"int8", Runtime::ClassOf<int8_t>(), 1},
        {"uint8", Runtime::ClassOf<uint8_t>(), 1},
        {"char", Runtime::ClassOf<char16_t>(), 2},
        {"int16", Runtime::ClassOf<int16_t>(), 2},
        {"uint16", Runtime::ClassOf<uint16_t>(), 2},
        {"int32", Runtime::ClassOf<int32_t>(), 4},
        {"uint32", Runtime::ClassOf<uint32_t>(), 4},
        {"float", Runtime::ClassOf<float>(), 4},
        {"int64", Runtime::ClassOf<int64_t>(), 8},
        {"double", Runtime::ClassOf<double>(), 8},
        {"intptr", Runtime::ClassOf<void*>(), 8},
        {"string", Runtime::ClassOf<System::String>(), 8},
        {"object", Runtime::ClassOf<System::Object>(), 8},
        {"class", Runtime::ClassOf<ThrowingScript>(), 8},
        {"array", Runtime::ClassOf<System::ArrayOf<int32_t>>(), 8},
        {"struct", Runtime::ClassOf<TestVector3>(), 12},
        {"enum of int16", Runtime::ClassOf<TestShortEnum>(), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetScriptingElementSize(c.klass), c.size) << c.label;

    // These kinds have no size that can be told without a class, and 0xFFFFFFFF reports this. It
    // must not be used in an offset calculation.
    for (int kind : {0x00, 0x10, 0x16, 0x17, 0x1A, 0x1B, 0x1F, 0x40})
        EXPECT_EQ(GetScriptingElementSizeForKind(kind, nullptr), 0xFFFFFFFFu) << kind;
    for (int kind : {0x0F, 0x13, 0x18, 0x1E})
        EXPECT_EQ(GetScriptingElementSizeForKind(kind, nullptr), 8u) << kind;
}

TEST(ScriptingObjectAccess, WrapperFieldsLieAfterTheHeader)
{
    ScriptingClassPtr objectClass = GetScriptingClass(OpenScriptingImage("NuvraEngine"), "NuvraEngine", "Object");
    ASSERT_NE(objectClass, nullptr);
    // The checks below go by field index, so they depend on two fields in this order: instance ID,
    // then cached pointer.
    ASSERT_EQ(objectClass->GetFieldCount(), 2);
    EXPECT_EQ(GetScriptingFieldOffset(objectClass->GetField(0)), NuvraEngine::Object::kInstanceIDOffset);
    EXPECT_EQ(GetScriptingFieldOffset(objectClass->GetField(1)), NuvraEngine::Object::kCachedPtrOffset);

    ScriptingObjectPtr wrapper = CreateScriptingObject(objectClass);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(wrapper), 0);
    // Serves only as a distinct address to store; the wrapper fields are compared and the integer
    // is not read.
    int native = 0;
    SetInstanceIDOnScriptingWrapper(wrapper, -42);
    SetCachedPtrOnScriptingWrapper(wrapper, &native);
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(wrapper), -42);
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(wrapper), &native);
    // Reading from a null wrapper gives the same answers as a wrapper without an engine object: ID
    // 0 and a null pointer.
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(nullptr), 0);
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(nullptr), nullptr);
}

TEST(ScriptingObjectAccess, HandlesKeepTheirTargetUntilReleased)
{
    ScriptingObjectPtr object = CreateScriptingString("held");
    const uint32_t handle = ManagedHandle::Acquire(object);
    ASSERT_NE(handle, 0u);
    // The handle must keep the string alive through the collection, and the target must still be
    // the same object.
    CollectScriptingGarbage();
    EXPECT_EQ(ManagedHandle::GetTarget(handle), object);
    ManagedHandle::Release(handle);
    EXPECT_EQ(ManagedHandle::GetTarget(handle), nullptr);
    // Handle 0 stands for no object: acquiring null gives it, its target is null, and releasing it
    // is accepted and does nothing.
    EXPECT_EQ(ManagedHandle::Acquire(nullptr), 0u);
    EXPECT_EQ(ManagedHandle::GetTarget(0), nullptr);
    ManagedHandle::Release(0);
}

TEST(ScriptingObjectAccess, HeldObjectsLiveInTheirRecordsHandle)
{
    struct Record
    {
        // Zero means that no object has been made yet. The first request creates one and stores
        // its handle here, and later requests find the object through it.
        uint32_t handle = 0;
        float payload = 1.5f;
    } record;
    ScriptingClassPtr klass = Runtime::ClassOf<HeldRecordScript>();
    ScriptingObjectPtr first = Scripting::HandleHeldObject(&record, klass);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(record.handle, 0u);
    // The managed object keeps the record's address as a 64-bit integer, so the record must stay
    // where it is until the two are parted.
    EXPECT_EQ(static_cast<HeldRecordScript*>(first)->m_Record, int64_t(reinterpret_cast<intptr_t>(&record)));
    CollectScriptingGarbage();
    EXPECT_EQ(Scripting::HandleHeldObject(&record, klass), first) << "the handle keeps its object";
    // A stale handle is replaced by a new object.
    ManagedHandle::Release(record.handle);
    ScriptingObjectPtr second = Scripting::HandleHeldObject(&record, klass);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ManagedHandle::GetTarget(record.handle), second);
    // The record going away leaves the object without it.
    Scripting::ReleaseHeldObject(&record);
    // Both sides are cleared, so the object, which may outlive the record, no longer holds an
    // address that will become invalid.
    EXPECT_EQ(record.handle, 0u);
    EXPECT_EQ(static_cast<HeldRecordScript*>(second)->m_Record, 0);
}

TEST(ScriptingObjectAccess, FindScriptingMethodAppliesItsFlags)
{
    ScriptingClassPtr base = Runtime::ClassOf<MethodBase>();
    ScriptingClassPtr derived = Runtime::ClassOf<MethodDerived>();
    auto methodAt = [](ScriptingClassPtr klass, int index) -> ScriptingMethodPtr { return klass->GetMethod(index); };
    // Indices follow the class's own method order: a static Run without parameters, a Run with
    // one, and an instance Run without any. Changing that order in MethodBase breaks the cases
    // below.
    ScriptingMethodPtr staticRun = methodAt(base, 0);
    ScriptingMethodPtr runWith = methodAt(base, 1);
    ScriptingMethodPtr runPlain = methodAt(base, 2);
    // The two-parameter Run belongs to the derived class itself; flag 8 makes sure that it is not
    // taken from the base.
    ScriptingMethodPtr runTwo = FindScriptingMethod(derived, "Run", 2, 8);
    ASSERT_NE(runTwo, nullptr);
    ASSERT_TRUE(staticRun->IsStatic());

    struct Case
    {
        const char* label;
        const char* name;
        // A count of -1 accepts any number of parameters.
        int32_t count;
        int flags;
        ScriptingMethodPtr expected;
    };
    // The search goes through the derived class and then its base, and takes the first method that
    // passes the name, the count and the flags. With count 0 and flag 1, for instance, the derived
    // Run fails on its two parameters, the static one on the flag and the next on its single
    // parameter, which leaves runPlain.
    const Case cases[] = {
        {"any count, own class first", "Run", -1, 0, runTwo},
        {"count picks a base method", "Run", 1, 0, runWith},
        {"first zero-parameter match is the static one", "Run", 0, 0, staticRun},
        {"flag 1 rejects static", "Run", 0, 1, runPlain},
        {"flag 2 rejects instance", "Run", -1, 2, staticRun},
        {"flag 4 rejects parameters", "Run", -1, 4, staticRun},
        {"flags 1 and 4", "Run", -1, 1 | 4, runPlain},
        {"flag 8 stays in the class", "Run", 0, 8, nullptr},
        {"flag 8 finds own method", "Run", -1, 8, runTwo},
        {"base-only method without flag 8", "OnlyInBase", -1, 0, FindScriptingMethod(base, "OnlyInBase", 0, 8)},
        {"base-only method with flag 8", "OnlyInBase", -1, 8, nullptr},
        {"missing name", "Nothing", -1, 0, nullptr},
        {"case-sensitive", "run", -1, 0, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindScriptingMethod(derived, c.name, c.count, c.flags), c.expected) << c.label;
    // The short form searches base classes as well: the one-parameter Run is declared in the base
    // and is still found from the derived class.
    EXPECT_EQ(GetScriptingMethodByName(derived, "Run", 1), runWith);
}
} // namespace
