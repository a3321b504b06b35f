// The generic enumeration helpers, the attribute look-ups and the accessor factory of the
// library's utility classes.
#include "game/lib/json/EnumSupportGeneric.h"
#include "game/lib/json/InvokeCallFactory.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/System/DescriptiveAttributes.h"
#include "tests/game/lib/json/ContractFixtures.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

namespace EnumHelperFixtures
{
// High is declared before Middle, so declaration order and value order differ and a test can tell
// which of the two a helper follows.
enum class Spread : int32_t
{
    Low = 1,
    High = 5,
    Middle = 3,
};
// Both names the combination of One and Two, so splitting 3 has to report a composite member next
// to the single bits.
enum class Parts : int32_t
{
    None = 0,
    One = 1,
    Two = 2,
    Both = 3,
};
// This flags enum has no zero member, which leaves a value of 0 without a name.
enum class Bare : int32_t
{
    One = 1,
    Two = 2,
    Four = 4,
};
// Without members there is nothing to take a maximum from, so MaxValue falls back to 0.
enum class Vacant : int32_t
{
};
enum class Huge : uint64_t
{
    Small = 1,
    // This value lies above the largest int64_t, so the enum can be read into a uint64_t table but
    // not into a signed one.
    Top = 0xF000000000000000ull,
};

// This type is registered as an interface and carries the description, so that a class can reach
// the attribute through it.
class Tagged
{
public:
    virtual ~Tagged() = default;
    static void RegisterClass(Runtime::ClassBuilder<Tagged>& builder)
    {
        builder.Attribute(Runtime::New<System::ComponentModel::DescriptionAttribute>(JsonTest::Str("from interface")));
    }
};

// It has no attribute of its own. A description found for it can only have come from Tagged.
class Described final : public System::Object, public Tagged
{
public:
    static void RegisterClass(Runtime::ClassBuilder<Described>& builder) { builder.Implements<Tagged>(); }
};

// Two attributes of the same type make a look-up for a single one ambiguous.
class Twice final : public System::Object
{
public:
    static void RegisterClass(Runtime::ClassBuilder<Twice>& builder)
    {
        builder.Attribute(Runtime::New<System::ComponentModel::DescriptionAttribute>(JsonTest::Str("a")));
        builder.Attribute(Runtime::New<System::ComponentModel::DescriptionAttribute>(JsonTest::Str("b")));
    }
};

// The static initializer runs once per process, so each test can call this first without
// registering the image and its types again.
void Register()
{
    static const bool s_Done = [] {
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("JsonEnumHelperTests.dll");
        // The class flags are spelled out for the two enums whose attribute list comes after them
        // in the argument list.
        const uint32_t kFlags = Runtime::kClassPublic | Runtime::kClassSealed;
        Runtime::RegisterEnum<Spread>(image, "Tests", "Spread", {{"Low", Spread::Low}, {"High", Spread::High}, {"Middle", Spread::Middle}});
        Runtime::RegisterEnum<Parts>(image, "Tests", "Parts",
                                     {{"None", Parts::None}, {"One", Parts::One}, {"Two", Parts::Two}, {"Both", Parts::Both}}, kFlags,
                                     {Runtime::New<System::FlagsAttribute>()});
        Runtime::RegisterEnum<Bare>(image, "Tests", "Bare", {{"One", Bare::One}, {"Two", Bare::Two}, {"Four", Bare::Four}}, kFlags,
                                    {Runtime::New<System::FlagsAttribute>()});
        Runtime::RegisterEnum<Vacant>(image, "Tests", "Vacant", {});
        Runtime::RegisterEnum<Huge>(image, "Tests", "Huge", {{"Small", Huge::Small}, {"Top", Huge::Top}});
        Runtime::RegisterInterface<Tagged>(image, "Tests", "ITagged");
        Runtime::RegisterClass<Described, System::Object>(image, "Tests", "Described");
        Runtime::RegisterClass<Twice, System::Object>(image, "Tests", "Twice");
        return true;
    }();
    (void)s_Done;
}
} // namespace EnumHelperFixtures

namespace
{
using namespace EnumHelperFixtures;
using Json::EnumSupport;
using JsonTest::Outcome;

TEST(EnumHelpersTest, SplitsFlagsInMemberOrder)
{
    Register();
    // Zero yields the zero member if the enum has one. Bare has none, so its zero further down
    // yields an empty list.
    EXPECT_EQ(EnumSupport::SplitFlags(Parts::None), std::vector<Parts>{Parts::None});
    // The value 3 contains the bits of One, Two and Both, and all three are reported. None is left
    // out, although its 0 would pass a plain mask test against any value.
    EXPECT_EQ(EnumSupport::SplitFlags(Parts::Both), (std::vector<Parts>{Parts::One, Parts::Two, Parts::Both}));
    // 9 is 8 + 1. No member covers bit 8, so it is dropped without an error and One remains.
    EXPECT_EQ(EnumSupport::SplitFlags(static_cast<Parts>(9)), std::vector<Parts>{Parts::One});
    EXPECT_EQ(EnumSupport::SplitFlags(static_cast<Bare>(0)), std::vector<Bare>{});
    // Spread is registered without FlagsAttribute, and splitting is refused for such enums.
    EXPECT_EQ(Outcome([] { EnumSupport::SplitFlags(Spread::Low); }), "Exception");
}

TEST(EnumHelpersTest, TablesAndLargestValues)
{
    Register();
    const auto table = EnumSupport::MemberTable<int64_t>(Runtime::ClassOf<Spread>());
    ASSERT_EQ(table.size(), 3u);
    // Index 1 holds High with 5, which shows declaration order. Sorting by value would put Middle
    // there.
    EXPECT_STREQ(table[1].name, "High");
    EXPECT_EQ(table[1].value, 5);
    EXPECT_EQ(EnumSupport::MemberTable<uint64_t>(Runtime::ClassOf<Huge>())[1].value, 0xF000000000000000ull);
    // A member that does not fit the requested type raises the general Exception, while a type
    // that is no enum raises ArgumentException.
    EXPECT_EQ(Outcome([] { EnumSupport::MemberTable<int64_t>(Runtime::ClassOf<Huge>()); }), "Exception");
    EXPECT_EQ(Outcome([] { EnumSupport::MemberTable<int64_t>(Runtime::ClassOf<int32_t>()); }), "ArgumentException");

    EXPECT_EQ(EnumSupport::MaxValue<int32_t>(Runtime::ClassOf<Spread>()), 5);
    // For a flags enum the maximum is all members combined, 1 + 2 + 4 = 7, and not the largest
    // member 4. Spread has no flags attribute and gives its largest member, 5.
    EXPECT_EQ(EnumSupport::MaxValue<int32_t>(Runtime::ClassOf<Bare>()), 7);
    EXPECT_EQ(EnumSupport::MaxValue<int32_t>(Runtime::ClassOf<Vacant>()), 0);
    // MaxValue wants the enum's exact underlying type. MemberTable above accepts int64_t for the
    // same int32_t enum because the values fit.
    EXPECT_EQ(Outcome([] { EnumSupport::MaxValue<int64_t>(Runtime::ClassOf<Spread>()); }), "ArgumentException");
    EXPECT_EQ(EnumSupport::ValueList<Spread>(), (std::vector<Spread>{Spread::Low, Spread::High, Spread::Middle}));
    EXPECT_EQ(EnumSupport::NameList<Spread>()->GetCount(), 3);
}

TEST(AttributeHelpersTest, TypeLookupsReachInterfacesAndRefuseDuplicates)
{
    Register();
    using Description = System::ComponentModel::DescriptionAttribute;
    // The type look-up goes on to the interfaces when the class itself has no such attribute.
    // FindAttribute on the same class stays with the class and gives null.
    Description* found = Json::ReflectionSupport::FindTypeAttribute<Description>(Runtime::ClassOf<Described>());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(JsonTest::Utf8(found->GetDescription()), "from interface");
    EXPECT_EQ(Json::ReflectionSupport::FindAttribute<Description>(static_cast<const Runtime::Class*>(Runtime::ClassOf<Described>())),
              nullptr);
    // A duplicate raises an error and does not silently yield the first attribute.
    EXPECT_EQ(Outcome([] {
                  Json::ReflectionSupport::FindAttribute<Description>(static_cast<const Runtime::Class*>(Runtime::ClassOf<Twice>()));
              }),
              "Exception");
}
} // namespace

namespace
{
TEST(AccessorFactoryTest, MakesAccessorsOnlyForFieldsAndProperties)
{
    ContractFixtures::RegisterContractFixtures();
    Json::InvokeCallFactory* factory = Json::InvokeCallFactory::GetInstance();
    const Runtime::Method* method = Runtime::ClassOf<ContractFixtures::Ordered>()->FindMethod("ShouldSerializeLate", 0);
    // With the method known to exist, the errors below come from the kind of member and not from a
    // missing one. The empty MemberInfo gets a different error, ArgumentNullException.
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(Outcome([&] { factory->MakeGetter(Runtime::MemberInfo(method)); }), "Exception");
    EXPECT_EQ(Outcome([&] { factory->MakeSetter(Runtime::MemberInfo(method)); }), "Exception");
    EXPECT_EQ(Outcome([&] { factory->MakeGetter(Runtime::MemberInfo()); }), "ArgumentNullException");

    // The default creator of a value type boxes a fresh zero for each call, so two results are
    // distinct objects.
    Json::InstanceCreator* zero = factory->MakeDefaultCreator(Runtime::ClassOf<int32_t>());
    System::Object* first = zero->Create();
    System::Object* second = zero->Create();
    EXPECT_NE(first, second);
    EXPECT_EQ(Runtime::Unbox<int32_t>(second), 0);

    const Runtime::Class* constructed = Runtime::ClassOf<ContractFixtures::Constructed>();
    const Runtime::Method* constructor = nullptr;
    // The loop condition stops at the first constructor in method order.
    for (int32_t i = 0; i < constructed->GetMethodCount() && constructor == nullptr; ++i)
    {
        if (constructed->GetMethod(i)->IsConstructor())
            constructor = constructed->GetMethod(i);
    }
    ASSERT_NE(constructor, nullptr);
    // The arguments stand in the constructor's parameter order, with the number boxed. No target
    // is passed, since the call itself makes the object and returns it.
    System::Object* arguments[] = {Runtime::Box<int32_t>(4), JsonTest::Str("x")};
    auto* made = Runtime::Cast<ContractFixtures::Constructed>(factory->MakeCall(constructor)->Invoke(nullptr, arguments, 2));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Count, 4);
}
} // namespace
