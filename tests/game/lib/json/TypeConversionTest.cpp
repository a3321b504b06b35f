/*
 * Checks how TypeConversion turns a managed value into another runtime type, comparing each
 * result, or the name of the exception, with an expected one. The fixture types stand for separate
 * routes: enumerations, an implicit operator, a registered type converter, a converter that claims
 * nothing, and a class with none of these. Each test calls RegisterOnce first, because the
 * fixtures have no runtime class until then. Operator searches go through a cache that outlives a
 * single test, so the tests compare search counts as differences and not as absolute numbers.
 */
#include "game/lib/json/TypeConversion.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "game/lib/json/JsonUniqueId.h"
#include "platform/runtime/System/ComponentModel/TypeConverter.h"
#include "platform/runtime/System/DBNull.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Nullable.h"
#include "platform/runtime/System/TimeSpan.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/Type.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include "platform/runtime/Domain.h"
#include "platform/runtime/ManagedThread.h"

#include <gtest/gtest.h>

#include <thread>

namespace ConversionFixtures
{
// The two values are separate bits, so both names together give 1 | 2 = 3, a number that no member
// has.
enum class Shade : int32_t
{
    Light = 1,
    Dark = 2,
};
// Low shares the number 2 with Shade::Dark but has another name and a narrower underlying type,
// which shows whether a conversion between enumerations goes by number or by name.
enum class Tone : int16_t
{
    Low = 2,
};

// Converts from a double through its implicit operator.
class Meters final : public System::Object
{
public:
    double value = 0;
    static Meters* FromDouble(double v)
    {
        Meters* m = Runtime::New<Meters>();
        m->value = v;
        return m;
    }
    // The operator is found by its metadata name, op_Implicit, which is the .NET name of an
    // implicit conversion. Under another name the coercion tests would find no operator from
    // double to Meters.
    static void RegisterClass(Runtime::ClassBuilder<Meters>& builder) { builder.Method<&Meters::FromDouble>("op_Implicit"); }
};

// Has no conversion operators.
class Plain final : public System::Object
{
};

// Converts to and from text through its registered type converter.
class Celsius final : public System::Object
{
public:
    int32_t degrees = 0;
};

// Both conversions cast their value without a check. ConvertFrom relies on CanConvertFrom having
// admitted strings only, and ConvertTo on the converter being registered for Celsius alone.
class CelsiusConverter final : public System::ComponentModel::TypeConverter
{
public:
    bool CanConvertFrom(Runtime::Class* sourceType) override { return sourceType == Runtime::ClassOf<System::String>(); }
    System::Object* ConvertFrom(System::Globalization::CultureInfo*, System::Object* value) override
    {
        Celsius* c = Runtime::New<Celsius>();
        c->degrees = std::stoi(System::String::ToUtf8(static_cast<System::String*>(value)));
        return c;
    }
    // The target class is ignored and the result is text in every case. The " C" suffix marks text
    // that was made here and not by a general conversion.
    System::Object* ConvertTo(System::Globalization::CultureInfo*, System::Object* value, Runtime::Class*) override
    {
        return System::String::NewUtf8((std::to_string(static_cast<Celsius*>(value)->degrees) + " C").c_str());
    }
};

// Its converter is the component converter, which claims nothing.
class Part final : public System::Object
{
};

// The work sits in the initializer of a function-local static, which C++ runs once even when
// several callers arrive together. Later calls do nothing, so the image and its classes are not
// registered a second time.
void RegisterOnce()
{
    static const bool s_Done = [] {
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("JsonConversionTests.dll");
        Runtime::RegisterEnum<Shade>(image, "Tests", "Shade", {{"Light", Shade::Light}, {"Dark", Shade::Dark}});
        Runtime::RegisterEnum<Tone>(image, "Tests", "Tone", {{"Low", Tone::Low}});
        Runtime::RegisterClass<Meters, System::Object>(image, "Tests", "Meters");
        Runtime::RegisterClass<Plain, System::Object>(image, "Tests", "Plain");
        Runtime::RegisterClass<Celsius, System::Object>(image, "Tests", "Celsius");
        Runtime::RegisterClass<CelsiusConverter, System::ComponentModel::TypeConverter>(image, "Tests", "CelsiusConverter");
        Runtime::RegisterClass<Part, System::Object>(image, "Tests", "Part");
        // Converters are attached last, since these calls look up and create classes that the
        // lines above register.
        System::ComponentModel::TypeDescriptor::AddConverter(Runtime::ClassOf<Celsius>(), Runtime::New<CelsiusConverter>());
        System::ComponentModel::TypeDescriptor::AddConverter(Runtime::ClassOf<Part>(),
                                                             Runtime::New<System::ComponentModel::ComponentConverter>());
        return true;
    }();
    (void)s_Done;
}
} // namespace ConversionFixtures

namespace
{
using Json::TypeConversion;
using JsonTest::Outcome;
using JsonTest::Str;
using namespace ConversionFixtures;

// Shortens the calls below by leaving the second argument null, so none of these checks depends on
// a particular culture.
System::Object* ConvertTo(System::Object* value, Runtime::Class* target)
{
    return TypeConversion::ConvertTo(value, nullptr, target);
}

TEST(TypeConversionTest, ConversionTable)
{
    RegisterOnce();
    Runtime::Class* shade = Runtime::ClassOf<Shade>();
    // Member names match without regard to case: "dARK" finds Dark.
    EXPECT_EQ(Runtime::Unbox<Shade>(ConvertTo(Str("dARK"), shade)), Shade::Dark);
    // A comma-separated list combines its members, 1 | 2 = 3, and the result is accepted although
    // 3 has no name.
    EXPECT_EQ(Runtime::Unbox<Shade>(ConvertTo(Str("Light, Dark"), shade)), static_cast<Shade>(3));
    EXPECT_EQ(Outcome([&] { ConvertTo(Str("Dim"), shade); }), "ArgumentException");
    // Any integer kind becomes the member of that number, also an undefined one.
    EXPECT_EQ(Runtime::Unbox<Shade>(ConvertTo(Runtime::Box<uint8_t>(2), shade)), Shade::Dark);
    EXPECT_EQ(Runtime::Unbox<Shade>(ConvertTo(Runtime::Box<int64_t>(9), shade)), static_cast<Shade>(9));
    // Goes by number and not by name: Low is 2, which is Dark in Shade, and Shade has no member
    // called Low.
    EXPECT_EQ(Runtime::Unbox<Shade>(ConvertTo(Runtime::Box(Tone::Low), shade)), Shade::Dark);
    // A boolean is no integer: it goes to the general change, which refuses an enumeration.
    EXPECT_EQ(Outcome([&] { ConvertTo(Runtime::Box(true), shade); }), "InvalidCastException");

    System::Object* same = Runtime::Box<int32_t>(4);
    // A value that already has the target type comes back as the same object, not as a new box.
    EXPECT_EQ(ConvertTo(same, Runtime::ClassOf<int32_t>()), same);
    EXPECT_EQ(Runtime::Unbox<int16_t>(ConvertTo(Runtime::Box<int64_t>(-3), Runtime::ClassOf<int16_t>())), -3);
    // Narrowing checks the range instead of cutting off bits: -3 fits into int16_t, but 70000 is
    // above 65535, the largest uint16_t.
    EXPECT_EQ(Outcome([] { ConvertTo(Runtime::Box<int64_t>(70000), Runtime::ClassOf<uint16_t>()); }), "OverflowException");
    EXPECT_EQ(Runtime::Unbox<double>(ConvertTo(Str("1.5"), Runtime::ClassOf<double>())), 1.5);
    EXPECT_EQ(JsonTest::Utf8(ConvertTo(Runtime::Box<int32_t>(12), Runtime::ClassOf<System::String>())), "12");
    EXPECT_EQ(Runtime::Unbox<System::Guid>(ConvertTo(Str("0f8fad5b-d9cb-469f-a165-70867728950e"), Runtime::ClassOf<System::Guid>())),
              System::Guid::Parse(Str("0f8fad5b-d9cb-469f-a165-70867728950e")));
    // The UTC kind fixes the offset at zero, so the expected ticks do not depend on the time zone
    // of the machine running the test.
    System::DateTime utc = System::DateTime::FromTicks(630822816000000000, System::DateTimeKind::Utc);
    EXPECT_EQ(Runtime::Unbox<System::DateTimeOffset>(ConvertTo(Runtime::Box(utc), Runtime::ClassOf<System::DateTimeOffset>())).GetUtcTicks(),
              utc.GetTicks());
    // The name carries no assembly, so it has to be found among the registered images. The result
    // is compared by identity with the class's own type object.
    EXPECT_EQ(ConvertTo(Str("Tests.Shade"), Runtime::ClassOf<System::Type>()), shade->GetTypeObject());
    EXPECT_EQ(ConvertTo(Str("Game.Json.JsonUniqueId"), Runtime::ClassOf<System::Type>()),
              Runtime::MetadataRegistry::FindClass(Runtime::MetadataRegistry::OpenImage("GameFirstPass.dll"), "Game.Json", "JsonUniqueId")->GetTypeObject());
    EXPECT_EQ(Outcome([] { ConvertTo(Str("No.Such"), Runtime::ClassOf<System::Type>()); }), "Exception");
    EXPECT_EQ(Outcome([] { ConvertTo(Str("x"), Runtime::ClassOf<Plain>()); }), "Exception");
    EXPECT_EQ(Outcome([] { ConvertTo(nullptr, Runtime::ClassOf<int32_t>()); }), "ArgumentNullException");

    // Starts out non-null on purpose: the check for null afterwards then shows that a failed
    // TryConvertTo clears its output.
    System::Object* result = Runtime::Box(1);
    EXPECT_FALSE(TypeConversion::TryConvertTo(nullptr, nullptr, Runtime::ClassOf<int32_t>(), result));
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(TypeConversion::TryConvertTo(Str("7"), nullptr, Runtime::ClassOf<int32_t>(), result));
    EXPECT_EQ(Runtime::Unbox<int32_t>(result), 7);
}

TEST(TypeConversionTest, NullablesTimeSpansUniqueIdsConvertersAndDatabaseNull)
{
    RegisterOnce();
    Runtime::Class* optionalInt = Runtime::ClassOf<System::Nullable<int32_t>>();
    System::Object* four = Runtime::Box<int32_t>(4);
    // A nullable with a value is boxed as the plain value, so a boxed int32_t already fits the
    // nullable type and is returned unchanged.
    EXPECT_EQ(ConvertTo(four, optionalInt), four);
    EXPECT_EQ(Runtime::Unbox<int32_t>(ConvertTo(Str("5"), optionalInt)), 5);

    // An empty error means the conversion must succeed, and ticks counts only then. The rows that
    // expect an exception carry 0 as a filler.
    struct SpanCase
    {
        const char* text;
        int64_t ticks;
        const char* error;
    };
    const int64_t second = System::TimeSpan::kTicksPerSecond;
    // The first text is 1 day plus 2 h 3 min 4 s, or 7384 s, plus half a second. Spaces around the
    // text are allowed, and a lone number counts days. Hours end at 23, so "24:00" overflows. A
    // fraction has at most seven digits, one per tick, so eight are a format error, and "1.2" has
    // days but lacks the minutes.
    const SpanCase spans[] = {
        {"1.02:03:04.5", System::TimeSpan::kTicksPerDay + (2 * 3600 + 3 * 60 + 4) * second + second / 2, ""},
        {" -00:01 ", -60 * second, ""},
        {"3", 3 * System::TimeSpan::kTicksPerDay, ""},
        {"24:00", 0, "OverflowException"},
        {"1:2:3.12345678", 0, "FormatException"},
        {"1.2", 0, "FormatException"},
        {"x", 0, "FormatException"},
    };
    for (const SpanCase& c : spans)
    {
        System::Object* result = nullptr;
        EXPECT_EQ(Outcome([&] { result = ConvertTo(Str(c.text), Runtime::ClassOf<System::TimeSpan>()); }), c.error) << c.text;
        if (c.error[0] == '\0')
        {
            EXPECT_EQ(Runtime::Unbox<System::TimeSpan>(result).GetTicks(), c.ticks) << c.text;
        }
    }

    const char* guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    auto* id = Runtime::As<Json::JsonUniqueId>(ConvertTo(Str(guid), Runtime::ClassOf<Json::JsonUniqueId>()));
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(TypeConversion::CanConvert(Runtime::ClassOf<Json::JsonUniqueId>(), Runtime::ClassOf<System::String>(), false));

    // The value's converter, then the target's.
    auto* celsius = static_cast<Celsius*>(ConvertTo(Str("21"), Runtime::ClassOf<Celsius>()));
    EXPECT_EQ(celsius->degrees, 21);
    // The suffix shows that the text came from the registered converter of the value's class.
    EXPECT_EQ(JsonTest::Utf8(ConvertTo(celsius, Runtime::ClassOf<System::String>())), "21 C");
    EXPECT_TRUE(TypeConversion::CanConvert(Runtime::ClassOf<System::String>(), Runtime::ClassOf<Celsius>(), false));
    // The base converter only writes a type's text: it counts for CanConvert with the flag only,
    // and ConvertTo uses it regardless.
    EXPECT_FALSE(TypeConversion::CanConvert(Runtime::ClassOf<Plain>(), Runtime::ClassOf<System::String>(), false));
    EXPECT_TRUE(TypeConversion::CanConvert(Runtime::ClassOf<Plain>(), Runtime::ClassOf<System::String>(), true));
    EXPECT_EQ(JsonTest::Utf8(ConvertTo(Runtime::New<Plain>(), Runtime::ClassOf<System::String>())), "Tests.Plain");
    // A component converter does not count as a way to text even with the flag set, unlike the
    // base converter that serves Plain.
    EXPECT_FALSE(TypeConversion::CanConvert(Runtime::ClassOf<Part>(), Runtime::ClassOf<System::String>(), true));

    System::Object* dbNull = System::DBNull::GetValue();
    // A database null stands for null, so it converts to whatever can hold null: a class or a
    // nullable. A plain int32_t cannot, and CanConvert below gives the same answers without a
    // value.
    EXPECT_EQ(ConvertTo(dbNull, Runtime::ClassOf<Plain>()), nullptr);
    EXPECT_EQ(ConvertTo(dbNull, optionalInt), nullptr);
    EXPECT_EQ(Outcome([&] { ConvertTo(dbNull, Runtime::ClassOf<int32_t>()); }), "Exception");
    EXPECT_TRUE(TypeConversion::CanConvert(Runtime::ClassOf<System::DBNull>(), Runtime::ClassOf<Plain>(), false));
    EXPECT_FALSE(TypeConversion::CanConvert(Runtime::ClassOf<System::DBNull>(), Runtime::ClassOf<int32_t>(), false));
}

TEST(TypeConversionTest, IntegerValuesAndConvertibility)
{
    RegisterOnce();
    EXPECT_TRUE(TypeConversion::IsIntegerValue(Runtime::Box<int8_t>(1)));
    EXPECT_TRUE(TypeConversion::IsIntegerValue(Runtime::Box<uint64_t>(1)));
    // A character is stored as a 16-bit number but is not counted as an integer, and neither is a
    // boolean. A null value answers false instead of throwing.
    EXPECT_FALSE(TypeConversion::IsIntegerValue(Runtime::Box(u'1')));
    EXPECT_FALSE(TypeConversion::IsIntegerValue(Runtime::Box(true)));
    EXPECT_FALSE(TypeConversion::IsIntegerValue(Runtime::Box(1.0)));
    EXPECT_FALSE(TypeConversion::IsIntegerValue(nullptr));
    EXPECT_TRUE(TypeConversion::CanConvert(Runtime::ClassOf<int32_t>(), Runtime::ClassOf<System::String>(), false));
    EXPECT_TRUE(TypeConversion::CanConvert(Runtime::ClassOf<System::DateTime>(), Runtime::ClassOf<System::DateTimeOffset>(), false));
    EXPECT_FALSE(TypeConversion::CanConvert(Runtime::ClassOf<Plain>(), Runtime::ClassOf<int32_t>(), true));
    EXPECT_EQ(Outcome([] { TypeConversion::CanConvert(nullptr, Runtime::ClassOf<int32_t>(), false); }), "ArgumentNullException");
}

TEST(TypeConversionTest, CoercionUsesConversionOperatorsSearchedOncePerPair)
{
    RegisterOnce();
    // Empties the cache so that no pair left by an earlier test can answer, which would make the
    // search count below come out too low.
    TypeConversion::ResetCastCacheForTesting();
    auto* meters = static_cast<Meters*>(TypeConversion::CoerceToType(Runtime::Box(2.5), Runtime::ClassOf<double>(), Runtime::ClassOf<Meters>()));
    EXPECT_EQ(meters->value, 2.5);
    System::Object* plain = Runtime::New<Plain>();
    // A Plain already is an Object, so it passes through as it is and needs no operator.
    EXPECT_EQ(TypeConversion::CoerceToType(plain, Runtime::ClassOf<Plain>(), Runtime::ClassOf<System::Object>()), plain);

    // No operator leads from int32_t to Plain. All three attempts fail, but only the first one
    // searches: the missing operator is remembered too, so the count rises by 1 and not by 3.
    const int32_t before = TypeConversion::CastSearchCount();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Outcome([] { TypeConversion::CoerceToType(Runtime::Box<int32_t>(1), Runtime::ClassOf<int32_t>(), Runtime::ClassOf<Plain>()); }),
                  "Exception");
    EXPECT_EQ(TypeConversion::CastSearchCount(), before + 1);
    // Null needs no operator when the target is a class, and the source type may be null as well.
    // A value type refuses it.
    EXPECT_EQ(TypeConversion::CoerceToType(nullptr, nullptr, Runtime::ClassOf<Plain>()), nullptr);
    EXPECT_EQ(Outcome([] { TypeConversion::CoerceToType(nullptr, nullptr, Runtime::ClassOf<int32_t>()); }), "Exception");

    // The conversion first, the operator when no conversion exists.
    auto* viaOperator = static_cast<Meters*>(TypeConversion::ConvertOrCoerce(Runtime::Box(4.0), nullptr, Runtime::ClassOf<Meters>()));
    EXPECT_EQ(viaOperator->value, 4.0);
    // An ordinary conversion exists here, so no operator is involved, and the result is a box of
    // the target type int64_t.
    EXPECT_EQ(Runtime::Unbox<int64_t>(TypeConversion::ConvertOrCoerce(Runtime::Box<int32_t>(3), nullptr, Runtime::ClassOf<int64_t>())), 3);
    System::Object* result = nullptr;
    // With neither a conversion nor an operator, the Try form answers false where ConvertOrCoerce
    // would throw.
    EXPECT_FALSE(TypeConversion::TryConvertOrCoerce(Runtime::New<Plain>(), nullptr, Runtime::ClassOf<int32_t>(), result));
}

TEST(TypeConversionTest, TwoThreadsShareTheOperatorCache)
{
    RegisterOnce();
    auto coerce = [] {
        // A native thread has to be attached to the domain before it creates managed objects such
        // as the boxes below, and it is detached before it ends.
        Runtime::ManagedThread* thread = Runtime::ManagedThread::Attach(Runtime::Domain::GetRoot());
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(Outcome([i] {
                          // Meters has an operator from double only, and a float is not widened to
                          // reach it, so each of the 100 attempts fails.
                          TypeConversion::CoerceToType(Runtime::Box(static_cast<float>(i)), Runtime::ClassOf<float>(),
                                                       Runtime::ClassOf<Meters>());
                      }),
                      "Exception");
        Runtime::ManagedThread::Detach(thread);
    };
    // Read before either thread starts. The pair of float and Meters is used by no other test
    // here, so the searches counted afterwards belong to these two threads.
    const int32_t before = TypeConversion::CastSearchCount();
    std::thread a(coerce);
    std::thread b(coerce);
    // Both threads must have ended before the count is read again, or a late search could be
    // missed.
    a.join();
    b.join();
    // Both threads may miss the pair at once; afterwards the cached null answers.
    EXPECT_LE(TypeConversion::CastSearchCount() - before, 2);
}
} // namespace
