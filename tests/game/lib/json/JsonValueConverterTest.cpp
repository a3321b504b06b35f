/*
 * Tests three areas: creating a JSON converter from an annotation's type, the option holders of
 * the mapping annotations, and number helpers that work on optional bounds and relative equality.
 * The converter fixtures are one type that can be created and two that cannot, each failing in its
 * own way. They must be registered with the runtime before a test asks for their class objects. A
 * failed creation is reduced to a short text naming the outer and inner exception, so one
 * comparison covers both.
 */
#include "game/lib/json/mapping/JsonValueConverter.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

namespace ConverterFixtures
{
// Overrides only what a converter must.
class CountingConverter final : public Json::JsonValueConverter
{
public:
    void ConvertToJson(Json::JsonWriterBase*, System::Object*, Json::JsonMapper*) override {}
    System::Object* ConvertFromJson(Json::JsonReaderBase*, Runtime::Class*, System::Object*, Json::JsonMapper*) override
    {
        return nullptr;
    }
    bool CanConvert(Runtime::Class*) override { return true; }
};

// Has a default constructor but no converter base, so creation gets as far as the cast and fails
// there with InvalidCastException.
class NotAConverter final : public System::Object
{
};

// Only a constructor with an argument.
class NeedsArgument final : public Json::JsonValueConverter
{
public:
    explicit NeedsArgument(int32_t) {}
    void ConvertToJson(Json::JsonWriterBase*, System::Object*, Json::JsonMapper*) override {}
    System::Object* ConvertFromJson(Json::JsonReaderBase*, Runtime::Class*, System::Object*, Json::JsonMapper*) override
    {
        return nullptr;
    }
    bool CanConvert(Runtime::Class*) override { return false; }
};

// The initializer of a function-local static runs once per process, so repeated calls do not
// register the image and its classes again.
void RegisterOnce()
{
    static const bool s_Done = [] {
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("JsonConverterTests.dll");
        Runtime::RegisterClass<CountingConverter, Json::JsonValueConverter>(image, "Tests", "CountingConverter");
        Runtime::RegisterClass<NotAConverter, System::Object>(image, "Tests", "NotAConverter");
        Runtime::RegisterClass<NeedsArgument, Json::JsonValueConverter>(image, "Tests", "NeedsArgument");
        return true;
    }();
    (void)s_Done;
}
} // namespace ConverterFixtures

namespace
{
using ConverterFixtures::RegisterOnce;
using Json::ConverterAnnotation;
using JsonTest::Outcome;

// Returns "Outer/Inner" by runtime class name, "Outer/none" when there is no inner exception, and
// an empty string when creation succeeds. An unexpected success therefore also fails the
// comparison in the caller.
std::string InnerOfFailure(Runtime::Class* type)
{
    try
    {
        ConverterAnnotation::CreateConverter(type);
    }
    catch (System::Exception* error)
    {
        System::Exception* inner = error->GetInnerException();
        return std::string(Runtime::GetObjectClass(error)->GetName()) + "/" +
               (inner == nullptr ? "none" : Runtime::GetObjectClass(inner)->GetName());
    }
    return "";
}

TEST(JsonValueConverterTest, AnnotationCreatesConvertersOrExplainsWhy)
{
    RegisterOnce();
    Json::JsonValueConverter* converter =
        ConverterAnnotation::CreateConverter(Runtime::ClassOf<ConverterFixtures::CountingConverter>());
    ASSERT_NE(converter, nullptr);
    // CountingConverter does not override these three members, so the expected values are the base
    // class defaults: reads, writes, and has no schema.
    EXPECT_TRUE(converter->CanRead());
    EXPECT_TRUE(converter->CanWrite());
    EXPECT_EQ(converter->Schema(), nullptr);
    EXPECT_EQ(InnerOfFailure(Runtime::ClassOf<ConverterFixtures::NotAConverter>()), "Exception/InvalidCastException");
    EXPECT_EQ(InnerOfFailure(Runtime::ClassOf<ConverterFixtures::NeedsArgument>()), "Exception/MissingMethodException");
    // The abstract base ends in the same inner exception as a type whose only constructor takes an
    // argument.
    EXPECT_EQ(InnerOfFailure(Runtime::ClassOf<Json::JsonValueConverter>()), "Exception/MissingMethodException");
    // The cast gives the forwarded argument the type Runtime::Class*; a bare nullptr would be
    // deduced as std::nullptr_t.
    EXPECT_EQ(Outcome([] { Runtime::New<ConverterAnnotation>(static_cast<Runtime::Class*>(nullptr)); }), "ArgumentNullException");
    auto* annotation = Runtime::New<ConverterAnnotation>(Runtime::ClassOf<ConverterFixtures::CountingConverter>());
    EXPECT_EQ(annotation->GetConverterType(), Runtime::ClassOf<ConverterFixtures::CountingConverter>());
}
} // namespace

#include "game/lib/json/mapping/MappingAnnotations.h"

namespace
{
TEST(MappingAnnotationsTest, OptionalOptionsKeepWhetherTheyWereSet)
{
    auto* member = Runtime::New<Json::MemberMappingAnnotation>();
    // The plain getters return 0, false or null for an option nobody set, so they cannot tell
    // "unset" from "set to 0". The Optional getters carry that difference.
    EXPECT_EQ(member->GetNullMemberPolicy(), 0);
    EXPECT_EQ(member->GetOrder(), 0);
    EXPECT_FALSE(member->GetIsReference());
    EXPECT_EQ(member->GetName(), nullptr);
    EXPECT_EQ(member->GetRequirement(), Json::MemberRequirement::Default);
    EXPECT_FALSE(member->OptionalNullMemberPolicy().has_value());
    EXPECT_FALSE(member->OptionalIsReference().has_value());
    // Zero is also the unset default, which makes it the telling value: the optional must now hold
    // 0 instead of being empty. The creation policy checked next stays empty, since setting one
    // option leaves the others alone.
    member->SetLoopPolicy(0);
    EXPECT_EQ(member->OptionalLoopPolicy(), std::optional<int32_t>(0));
    EXPECT_FALSE(member->OptionalCreationPolicy().has_value());

    auto* allowing = Runtime::New<Json::ArrayMappingAnnotation>(true);
    EXPECT_TRUE(allowing->GetAllowNullItems());
    EXPECT_EQ(allowing->GetId(), nullptr);
    // The argument type picks the constructor: true sets the null-item flag, a string sets the id.
    // A pointer converts implicitly to bool, so without the string overload this call could select
    // the flag, which is why the flag is checked to be false.
    auto* named = Runtime::New<Json::ArrayMappingAnnotation>(JsonTest::Str("list"));
    EXPECT_FALSE(named->GetAllowNullItems());
    EXPECT_EQ(JsonTest::Utf8(named->GetId()), "list");
    EXPECT_FALSE(named->OptionalIsReference().has_value());
    EXPECT_EQ(Runtime::New<Json::ObjectMappingAnnotation>()->GetMemberSelection(), Json::MemberSelectionMode::OptOut);
    EXPECT_EQ(Runtime::New<Json::ObjectMappingAnnotation>(Json::MemberSelectionMode::OptIn)->GetMemberSelection(),
              Json::MemberSelectionMode::OptIn);
}
} // namespace

#include "game/lib/json/TextKit.h"

#include <cmath>

namespace
{
TEST(NumberSupportTest, OptionalBoundsAndRelativeEquality)
{
    using Json::NumberSupport;
    // An empty bound does not take part: the other operand is returned whichever side is empty.
    EXPECT_EQ(NumberSupport::MaxOptional(std::optional<int32_t>(), std::optional<int32_t>(3)), std::optional<int32_t>(3));
    EXPECT_EQ(NumberSupport::MaxOptional(std::optional<int32_t>(3), std::optional<int32_t>()), std::optional<int32_t>(3));
    EXPECT_EQ(NumberSupport::MinOptional(std::optional<int32_t>(2), std::optional<int32_t>(5)), std::optional<int32_t>(2));
    // NaN must win over 1.0. It is unequal to itself, so the result is tested with isnan and not
    // with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(*NumberSupport::MaxOptional(std::optional<double>(1.0), std::optional<double>(std::nan("")))));
    // The two pairs bracket the tolerance near 1: a difference of 0.0000005 still counts as equal,
    // 0.000002 does not.
    EXPECT_TRUE(NumberSupport::ApproxEqual(1.0, 1.0000005));
    EXPECT_FALSE(NumberSupport::ApproxEqual(1.0, 1.000002));
    EXPECT_FALSE(NumberSupport::ApproxEqual(0.0, 0.0));
}
} // namespace
