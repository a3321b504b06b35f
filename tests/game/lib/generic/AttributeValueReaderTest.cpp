/*
 * Checks a reader that is given a type, finds a member of it by name and returns the integer held
 * in that member's order attribute, for an enumeration as well as for a class with fields. A
 * member without the attribute raises the index error, while an unknown name or a reader without a
 * type raises the null-reference error. The types are registered before any reader is built,
 * because a reader is set up with the registered class's type object.
 */
#include "game/lib/generic/AttributeValueReader.h"

#include "game/lib/generic/EnumMemberAttributes.h"
#include "game/lib/generic/EnumOrderAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Class.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

namespace
{
enum class Column : int32_t
{
    Name = 0,
    Level = 1,
};

// A class whose fields carry the attribute (one of them without).
class Layout final : public System::Object
{
public:
    int32_t width;
    int32_t height;

    static void RegisterClass(Runtime::ClassBuilder<Layout>& builder);
};

EnumOrderAttribute* OrderNumber(int32_t order)
{
    auto* attribute = Runtime::New<EnumOrderAttribute>();
    attribute->set_order(order);
    return attribute;
}

void Layout::RegisterClass(Runtime::ClassBuilder<Layout>& builder)
{
    // The attribute is attached while the field is declared. The height field gets none and so
    // serves the index-error case.
    builder.Field("width", &Layout::width).Attribute(OrderNumber(120));
    builder.Field("height", &Layout::height);
}

void RegisterReaderTypes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Class* column =
        Runtime::RegisterEnum<Column>(GenericTestImage(), "Tests", "Column", {{"Name", Column::Name}, {"Level", Column::Level}});
    // Enumeration members get their attribute separately, on the class returned by RegisterEnum,
    // so this must follow the registration. Name stays without one.
    EnumMemberAttributes::Declare(column, "Level", OrderNumber(7));
    RegisterTestClass<Layout>("Layout");
}

// T is the enumeration itself or a pointer to a class, as in ReaderOf<Layout*>.
template <class T>
AttributeValueReader<T>* ReaderOf()
{
    auto* reader = Runtime::New<AttributeValueReader<T>>();
    reader->set_Type(Runtime::ClassOf<T>()->GetTypeObject());
    return reader;
}
} // namespace

TEST(AttributeValueReaderTest, ReadsTheIntegerAttributeOfANamedMember)
{
    RegisterReaderTypes();
    AttributeValueReader<Column>* columns = ReaderOf<Column>();
    EXPECT_EQ(columns->GetValue(System::String::NewUtf8("Level")), 7);
    EXPECT_THROW(columns->GetValue(System::String::NewUtf8("Name")), System::IndexOutOfRangeException*);
    // Names are matched by case: "level" is not "Level" and fails like any unknown name.
    EXPECT_THROW(columns->GetValue(System::String::NewUtf8("level")), System::NullReferenceException*);

    AttributeValueReader<Layout*>* layout = ReaderOf<Layout*>();
    EXPECT_EQ(layout->GetValue(System::String::NewUtf8("width")), 120);
    EXPECT_THROW(layout->GetValue(System::String::NewUtf8("height")), System::IndexOutOfRangeException*);
    EXPECT_THROW(layout->GetValue(System::String::NewUtf8("depth")), System::NullReferenceException*);

    // No type stored yet.
    EXPECT_THROW(Runtime::New<AttributeValueReader<Column>>()->GetValue(System::String::NewUtf8("Level")),
                 System::NullReferenceException*);
}
