/*
 * Checks what TypeFacts reports about runtime types and members: how qualified names are split,
 * which types can be created or hold null, what collections contain, and when a member may be read
 * or written. The last three tests take their types from ContractFixtures and must register them
 * before asking for their classes. Many answers come back through output variables that one check
 * after another reuses, so the order of the steps within a test matters. Refusals are compared by
 * the name of the exception.
 */
#include "game/lib/json/InvokeCallFactory.h"
#include "game/lib/json/ReflectionSupport.h"
#include "game/lib/json/TypeFacts.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Nullable.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"
#include "tests/game/lib/json/ContractFixtures.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Json::TypeFacts;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Utf8;
using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

TEST(TypeFactsTest, QualifiedNamesSplitAtTheTopLevelComma)
{
    // The assembly name after a type is kept, while version and culture are dropped. This happens
    // inside the brackets as well as at the outer level.
    EXPECT_EQ(Utf8(TypeFacts::StripAssemblyDetails(
                  Str("List[[Item, Lib1, Version=1.0.0.0, Culture=neutral]], Lib2, Version=2.0.0.0"))),
              "List[[Item, Lib1]], Lib2");
    EXPECT_EQ(Utf8(TypeFacts::StripAssemblyDetails(Str("Plain"))), "Plain");
    System::String* type = nullptr;
    System::String* assembly = nullptr;
    // The comma between Item and Lib1 lies inside brackets and is passed over. The split falls on
    // the one after "]]", and the space behind it does not end up in the assembly name.
    TypeFacts::SplitTypeAndAssembly(Str("List[[Item, Lib1]], Lib2"), type, assembly);
    EXPECT_EQ(Utf8(type), "List[[Item, Lib1]]");
    EXPECT_EQ(Utf8(assembly), "Lib2");
    // Both outputs still hold the previous results here, so this also shows that assembly is set
    // back to null when the name has no comma.
    TypeFacts::SplitTypeAndAssembly(Str("Plain"), type, assembly);
    EXPECT_EQ(Utf8(type), "Plain");
    EXPECT_EQ(assembly, nullptr);
    EXPECT_EQ(Utf8(TypeFacts::QualifiedName(Runtime::ClassOf<int32_t>(), 0)), "System.Int32, mscorlib");
    // Format 0 is accepted above, and 2 is outside the accepted range.
    EXPECT_EQ(Outcome([] { TypeFacts::QualifiedName(Runtime::ClassOf<int32_t>(), 2); }), "ArgumentOutOfRangeException");
    System::String* named = TypeFacts::NameWithAssembly(Runtime::ClassOf<int32_t>());
    EXPECT_EQ(Utf8(named), "System.Int32, mscorlib");
    // Takes apart the name that was just built, so that building and splitting are known to agree.
    TypeFacts::SplitTypeAndAssembly(named, type, assembly);
    EXPECT_EQ(Utf8(type), "System.Int32");
    // 20 is 16 + 4, so clearing 16 leaves 4. Clearing a flag that is not set must change nothing,
    // where simply toggling the bit would turn 4 into 20.
    EXPECT_EQ(TypeFacts::ClearFlag(20, 16), 4);
    EXPECT_EQ(TypeFacts::ClearFlag(4, 16), 4);
}

TEST(TypeFactsTest, CreationDefaultsAndNullability)
{
    ContractFixtures::RegisterContractFixtures();
    Runtime::Class* optionalInt = Runtime::ClassOf<System::Nullable<int32_t>>();
    struct Case
    {
        Runtime::Class* type;
        bool canCreate;
        bool acceptsNull;
    };
    // Creation is refused for void, an interface, an abstract class, an array, an open generic
    // type, and Constructed, which has no constructor without arguments. Only a plain value type
    // refuses null: int32_t does, its nullable does not.
    const Case cases[] = {
        {Runtime::ClassOf<void>(), false, true},
        {Runtime::ClassOf<System::Collections::IList>(), false, true},
        {Runtime::ClassOf<System::Attribute>(), false, true},
        {Runtime::ClassOf<System::ArrayOf<int32_t>>(), false, true},
        {ContractFixtures::GenericBaseDefinition(), false, true},
        {Runtime::ClassOf<int32_t>(), true, false},
        {optionalInt, true, true},
        {Runtime::ClassOf<ContractFixtures::Ordered>(), true, true},
        {Runtime::ClassOf<ContractFixtures::Constructed>(), false, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TypeFacts::CanCreate(c.type), c.canCreate) << c.type->GetFullName();
        // AcceptsNull is not asked about void, so the last value in that row is never compared.
        if (c.type != Runtime::ClassOf<void>())
        {
            EXPECT_EQ(TypeFacts::AcceptsNull(c.type), c.acceptsNull) << c.type->GetFullName();
        }
    }
    // A value type's default is a box holding zero, and a reference type's is null. An open
    // generic type has no default at all and is refused.
    EXPECT_EQ(Runtime::Unbox<int32_t>(TypeFacts::DefaultOf(Runtime::ClassOf<int32_t>())), 0);
    EXPECT_EQ(TypeFacts::DefaultOf(Runtime::ClassOf<System::String>()), nullptr);
    EXPECT_EQ(Outcome([] { TypeFacts::DefaultOf(ContractFixtures::GenericBaseDefinition()); }), "ArgumentException");
    EXPECT_EQ(TypeFacts::StripNullable(optionalInt), Runtime::ClassOf<int32_t>());
    EXPECT_TRUE(TypeFacts::IsDefaultOfItsType(nullptr));
    EXPECT_TRUE(TypeFacts::IsDefaultOfItsType(Runtime::Box<int32_t>(0)));
    EXPECT_FALSE(TypeFacts::IsDefaultOfItsType(Runtime::Box<int32_t>(1)));
    EXPECT_FALSE(TypeFacts::IsDefaultOfItsType(Str("")));
    // Closes the open definition over int32_t and creates an instance. As gives null for an object
    // of another class, so the assertion checks the exact closed type too.
    auto* held = Runtime::As<ContractFixtures::GenericHolder<int32_t>>(TypeFacts::NewOfClosedType(
        ContractFixtures::GenericBaseDefinition(), {Runtime::ClassOf<int32_t>()}, nullptr, nullptr));
    ASSERT_NE(held, nullptr);
    // Closing the same definition over double fails with an exception, not with a null result.
    EXPECT_EQ(Outcome([] {
                  TypeFacts::NewOfClosedType(ContractFixtures::GenericBaseDefinition(), {Runtime::ClassOf<double>()}, nullptr,
                                             nullptr);
              }),
              "NotSupportedException");

    // The arguments go in the order of the constructor's parameters: the number ends up in Count
    // and the text in Label.
    System::ArrayOf<System::Object*>* arguments = System::ArrayOf<System::Object*>::New(2);
    arguments->Data()[0] = Runtime::Box<int32_t>(4);
    arguments->Data()[1] = Str("four");
    auto* made = static_cast<ContractFixtures::Constructed*>(
        TypeFacts::Create(Runtime::ClassOf<ContractFixtures::Constructed>(), arguments));
    EXPECT_EQ(made->Count, 4);
    EXPECT_EQ(Utf8(made->Label), "four");
    // Null in place of the arguments asks for a constructor without any, which agrees with
    // CanCreate answering false for this type.
    EXPECT_EQ(Outcome([] { TypeFacts::Create(Runtime::ClassOf<ContractFixtures::Constructed>(), nullptr); }),
              "MissingMethodException");
}

TEST(TypeFactsTest, CollectionItemKeyAndValueTypes)
{
    ContractFixtures::RegisterContractFixtures();
    EXPECT_EQ(TypeFacts::ItemTypeOf(Runtime::ClassOf<System::ArrayOf<System::String*>>()), Runtime::ClassOf<System::String>());
    EXPECT_EQ(TypeFacts::ItemTypeOf(Runtime::ClassOf<List<int32_t>>()), Runtime::ClassOf<int32_t>());
    // There are three outcomes: an array or a generic list gives its item type, a collection that
    // does not state one gives null, and a type that is no collection, such as int32_t, throws.
    EXPECT_EQ(TypeFacts::ItemTypeOf(Runtime::ClassOf<ContractFixtures::PlainMap>()), nullptr);
    EXPECT_EQ(Outcome([] { TypeFacts::ItemTypeOf(Runtime::ClassOf<int32_t>()); }), "Exception");
    Runtime::Class* key = nullptr;
    Runtime::Class* value = nullptr;
    TypeFacts::KeyValueTypesOf(Runtime::ClassOf<Dictionary<System::String*, double>>(), key, value);
    EXPECT_EQ(key, Runtime::ClassOf<System::String>());
    EXPECT_EQ(value, Runtime::ClassOf<double>());
    // A list has items but no keys, so it is refused instead of being given a null key type.
    EXPECT_EQ(Outcome([&] { TypeFacts::KeyValueTypesOf(Runtime::ClassOf<List<int32_t>>(), key, value); }), "Exception");

    Runtime::Class* found = nullptr;
    // The search is for the open interface definition, while found receives the closed form that
    // the list implements, here over int32_t.
    EXPECT_TRUE(TypeFacts::FindGenericInterface(
        Runtime::ClassOf<List<int32_t>>(),
        System::Collections::CollectionInterfaces::GetDefinition(System::Collections::CollectionInterface::Enumerable),
        &found));
    EXPECT_EQ(found, Runtime::ClassOf<System::Collections::Generic::IEnumerable<int32_t>>());
    // A definition that is no generic interface is refused.
    EXPECT_EQ(Outcome([] {
                  TypeFacts::FindGenericInterface(Runtime::ClassOf<List<int32_t>>(),
                                                  Runtime::ClassOf<List<int32_t>>()->GetGenericDefinition());
              }),
              "ArgumentNullException");
    // Works like the interface search but along the base classes: found is overwritten with the
    // closed base, not with the definition that was asked for.
    EXPECT_TRUE(TypeFacts::FindGenericBase(Runtime::ClassOf<ContractFixtures::Redeclaring>(),
                                           ContractFixtures::GenericBaseDefinition(), &found));
    EXPECT_EQ(found, Runtime::ClassOf<ContractFixtures::GenericHolder<int32_t>>());
    // A match through an interface's simple name reports the starting type.
    Runtime::Class* match = nullptr;
    EXPECT_TRUE(TypeFacts::MatchesTypeName(Runtime::ClassOf<ContractFixtures::PlainMap>(), "IDictionary", &match));
    EXPECT_EQ(match, Runtime::ClassOf<ContractFixtures::PlainMap>());
    // Here the full name of a base class matches, and the type reported is that base and not
    // TaggedMap, where the search began.
    EXPECT_TRUE(TypeFacts::MatchesTypeName(Runtime::ClassOf<ContractFixtures::TaggedMap>(), "Tests.PlainMap", &match));
    EXPECT_EQ(match, Runtime::ClassOf<ContractFixtures::PlainMap>());
}

TEST(TypeFactsTest, MemberAccessRules)
{
    ContractFixtures::RegisterContractFixtures();
    Runtime::Class* ordered = Runtime::ClassOf<ContractFixtures::Ordered>();
    // The field lies behind the property Value, as the write and read further down show: 9 goes in
    // through the property and comes out of the field.
    const Runtime::MemberInfo privateField(ordered->FindField("m_Value"));
    const Runtime::MemberInfo property(Runtime::Reflection::GetProperty(ordered, "Value", Runtime::kBindAll));
    const Runtime::MemberInfo readOnly(Runtime::Reflection::GetProperty(Runtime::ClassOf<ContractFixtures::OptIn>(),
                                                                        "ChosenSpecified", Runtime::kBindAll));
    // The second argument admits non-public members. Without it the private field counts as
    // unreadable.
    EXPECT_FALSE(TypeFacts::CanReadMember(privateField, false));
    EXPECT_TRUE(TypeFacts::CanReadMember(privateField, true));
    EXPECT_TRUE(TypeFacts::CanWriteMember(property, false, false));
    // A property that cannot be set stays unwritable with both flags on, since there is nothing to
    // call.
    EXPECT_FALSE(TypeFacts::CanWriteMember(readOnly, true, true));
    EXPECT_EQ(TypeFacts::DeclaredTypeOf(property), Runtime::ClassOf<int32_t>());
    const Runtime::MemberInfo readOnlyField(Runtime::ClassOf<ContractFixtures::Constructed>()->FindField("Label"));
    EXPECT_FALSE(TypeFacts::CanWriteMember(readOnlyField, false, false));
    // The two flags are independent: admitting non-public members does not unlock a read-only
    // field. Only the third argument does that, and it works alone.
    EXPECT_FALSE(TypeFacts::CanWriteMember(readOnlyField, true, false));
    EXPECT_TRUE(TypeFacts::CanWriteMember(readOnlyField, false, true));

    ContractFixtures::Ordered* target = Runtime::New<ContractFixtures::Ordered>();
    TypeFacts::WriteMember(property, target, Runtime::Box<int32_t>(9));
    EXPECT_EQ(Runtime::Unbox<int32_t>(TypeFacts::ReadMember(privateField, target)), 9);
    // Value belongs to an instance, so reading it without a target is refused.
    EXPECT_EQ(Outcome([&] { TypeFacts::ReadMember(property, nullptr); }), "ArgumentNullException");
    // Any method will do, so the first one found is taken. A method is neither a field nor a
    // property, and both calls below must reject it.
    const Runtime::MemberInfo method(Runtime::Reflection::GetMethods(ordered, Runtime::kBindAll).front());
    EXPECT_EQ(Outcome([&] { TypeFacts::ReadMember(method, target); }), "ArgumentException");
    EXPECT_EQ(Outcome([&] { TypeFacts::HidesGenericParameterMember(method, Runtime::kBindAll); }), "ArgumentException");

    // Without a metadata-type annotation class every type answers null; the call factory is
    // always the reflection one.
    EXPECT_EQ(Json::ReflectionSupport::GetMetadataTypeOf(ordered), nullptr);
    EXPECT_FALSE(Json::ReflectionSupport::IsDynamicCodeAllowed());
    // Compared by identity: the factory handed out is the one shared instance, not a new object of
    // the same class.
    EXPECT_EQ(Json::ReflectionSupport::GetCallFactory(), Json::InvokeCallFactory::GetInstance());
}
} // namespace
