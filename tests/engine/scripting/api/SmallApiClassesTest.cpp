// The native-pointer reference's equality and the small classes' registration.
#include "engine/scripting/api/core/NativePointerReference.h"

#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

#include <gtest/gtest.h>

using NuvraEngine::NativePointerReference;

// Checks how pointer references compare and that a set of small script classes can be found by
// name. The tests use no fixture and count on main having started the runtime and registered the
// classes before they run.
TEST(SmallApiClassesTest, NativePointerReferencesCompareByPointerAndZeroEqualsNull)
{
    // A new reference holds a zero pointer, which the cases below treat as equal to null from
    // either side.
    auto* zero = Runtime::New<NativePointerReference>();
    auto* a = Runtime::New<NativePointerReference>();
    a->m_Pointer = 0x1234;
    // A second object with the same pointer value, so that equality can't come from object
    // identity.
    auto* b = Runtime::New<NativePointerReference>();
    b->m_Pointer = 0x1234;
    struct Case
    {
        const char* what;
        NativePointerReference* x;
        NativePointerReference* y;
        bool equal;
    };
    const Case cases[] = {
        {"both null", nullptr, nullptr, true},
        {"zero pointer against null", zero, nullptr, true},
        {"null against zero pointer", nullptr, zero, true},
        {"pointer against null", a, nullptr, false},
        {"same pointers", a, b, true},
        {"different pointers", a, zero, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NativePointerReference::op_Equality(c.x, c.y), c.equal) << c.what;
    EXPECT_TRUE(a->Equals(b));
    // Equal references must give equal hash codes, or they would fail as keys in hashed
    // containers.
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    EXPECT_TRUE(zero->Equals(nullptr));
    EXPECT_FALSE(a->Equals(Runtime::New<System::Object>())) << "another class reads as null";
}

TEST(SmallApiClassesTest, TheStateMachineBaseAndTheAnnotationsAreRegistered)
{
    // The lookups succeed only if this is the image the classes were registered in; a class
    // missing from it gives null, and its name is printed.
    const Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    for (const char* name : {"StateMachineBehaviour", "NativePointerReference", "FieldAnnotationAttribute",
                             "FieldTextAttribute", "FieldFloatAttribute", "FieldLabelAttribute",
                             "FieldFloatPairAttribute", "FieldIntPairAttribute", "FieldMarkerAttribute",
                             "HiddenMarkerAttribute"})
        EXPECT_NE(Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", name), nullptr) << name;
    // Read straight after New, so 8 is the value that construction itself sets.
    EXPECT_EQ(Runtime::New<NuvraEngine::FieldFloatAttribute>()->m_Value, 8.0f);
}
