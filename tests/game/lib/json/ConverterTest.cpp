#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/bson/BsonNodes.h"
#include "game/lib/json/mapping/JsonMapper.h"
#include "game/lib/json/mapping/StandardConverters.h"
#include "game/lib/json/mapping/XmlTreeConverter.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/JsonTreeWriter.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/Globalization/DateTimeStyles.h"
#include "platform/runtime/System/Nullable.h"
#include "platform/runtime/System/TimeZoneInfo.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "tests/game/lib/json/JsonTestSupport.h"
#include "tests/game/lib/json/MapperFixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace MapperFixtures;
using Json::JsonCodec;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Utf8;
using System::Text::RegularExpressions::Regex;
namespace RegexOptions = System::Text::RegularExpressions::RegexOptions;

System::ArrayOf<Json::JsonValueConverter*>* Just(Json::JsonValueConverter* converter)
{
    auto* converters = System::ArrayOf<Json::JsonValueConverter*>::New(1);
    converters->At(0) = converter;
    return converters;
}

class ConverterTest : public testing::Test
{
protected:
    void SetUp() override { RegisterMapperFixtures(); }
};

TEST_F(ConverterTest, RegularExpressionsKeepTheirOptions)
{
    using Json::RegularExpressionConverter;
    EXPECT_EQ(Utf8(RegularExpressionConverter::BsonOptionsText(RegexOptions::IgnoreCase | RegexOptions::ExplicitCapture)),
              "iux");
    EXPECT_EQ(RegularExpressionConverter::OptionsOfBsonText(Str("iux")), RegexOptions::IgnoreCase | RegexOptions::ExplicitCapture);
    EXPECT_EQ(RegularExpressionConverter::OptionsOfBsonText(Str("qxz")), RegexOptions::ExplicitCapture);

    auto* converter = Runtime::New<RegularExpressionConverter>();
    auto* regex = Runtime::New<Regex>(Str("^ab+$"), RegexOptions::IgnoreCase | RegexOptions::Singleline);
    const std::string text = Utf8(JsonCodec::SerializeWithConverters(regex, Just(converter)));
    EXPECT_EQ(text, "{\"Pattern\":\"^ab+$\",\"Options\":17}");
    auto* back = JsonCodec::DeserializeWithConverters<Regex*>(Str(text.c_str()), Just(converter));
    EXPECT_EQ(back->GetOptions(), 17);
    EXPECT_TRUE(back->IsMatch(Str("ABB")));
}

TEST_F(ConverterTest, DateConstructorHoldsEpochMilliseconds)
{
    auto* converter = Runtime::New<Json::DateConstructorConverter>();
    const System::DateTime second = System::DateTime::Create(1970, 1, 1, 0, 0, 1, 0, System::DateTimeKind::Utc);
    EXPECT_EQ(Utf8(JsonCodec::SerializeWithConverters(Runtime::Box(second), Just(converter))), "new Date(1000)");
    auto offset = JsonCodec::DeserializeWithConverters<System::DateTimeOffset>(Str("new Date(1000)"), Just(converter));
    EXPECT_EQ(offset.GetUtcDateTime().GetTicks(), second.GetTicks());
    EXPECT_EQ(offset.GetOffset().GetTicks(), 0);
    EXPECT_EQ(Outcome([converter] {
                  JsonCodec::DeserializeWithConverters<System::DateTime>(Str("new Time(1000)"), Just(converter));
              }),
              "Exception");
    EXPECT_EQ(Outcome([converter] {
                  converter->ConvertToJson(Runtime::New<Json::JsonTreeWriter>(), Str("x"), Json::JsonMapper::Create(nullptr));
              }),
              "Exception");
}

TEST_F(ConverterTest, DateTextUsesItsPatternStylesAndOptionalForms)
{
    using System::DateTime;
    using System::DateTimeKind;
    namespace Styles = System::Globalization;
    auto* converter = Runtime::New<Json::DateTextConverter>();
    EXPECT_EQ(converter->GetDateStyles(), Styles::kRoundtripKind);
    EXPECT_EQ(Utf8(converter->GetDateFormat()), "");
    EXPECT_EQ(converter->GetCulture(), System::Globalization::CultureInfo::GetCurrentCulture());

    const DateTime utc = DateTime::Create(2009, 6, 15, 13, 45, 30, 0, DateTimeKind::Utc);
    EXPECT_EQ(Utf8(JsonCodec::SerializeWithConverters(Runtime::Box(utc), Just(converter))), "\"2009-06-15T13:45:30Z\"");
    const DateTime back = JsonCodec::DeserializeWithConverters<DateTime>(Str("\"2009-06-15T13:45:30Z\""), Just(converter));
    EXPECT_EQ(back.GetTicks(), utc.GetTicks());
    EXPECT_EQ(back.GetKind(), DateTimeKind::Utc);

    // With universal styles a local value is written as its UTC time; by default unchanged.
    const DateTime local = System::TimeZoneInfo::ToLocalTime(utc);
    converter->SetDateFormat(Str("yyyy-MM-dd HH:mm"));
    EXPECT_EQ(Utf8(JsonCodec::SerializeWithConverters(Runtime::Box(local), Just(converter))),
              "\"" + local.ToUtf8("yyyy-MM-dd HH:mm") + "\"");
    converter->SetDateStyles(Styles::kAdjustToUniversal);
    EXPECT_EQ(Utf8(JsonCodec::SerializeWithConverters(Runtime::Box(local), Just(converter))), "\"2009-06-15 13:45\"");
    const DateTime read = JsonCodec::DeserializeWithConverters<DateTime>(Str("\"2009-06-15 13:45\""), Just(converter));
    EXPECT_EQ(read.ToUtf8("yyyy-MM-dd HH:mm"), "2009-06-15 13:45");
    auto offset = JsonCodec::DeserializeWithConverters<System::DateTimeOffset>(Str("\"2009-06-15 13:45\""), Just(converter));
    EXPECT_EQ(offset.GetOffset().GetTicks(), 0);

    // An empty pattern removes it; the empty text of an optional date is no date.
    converter->SetDateFormat(Str(""));
    EXPECT_EQ(Utf8(converter->GetDateFormat()), "");
    using OptionalDate = System::Nullable<DateTime>;
    Runtime::Class* optional = Runtime::ClassOf<OptionalDate>();
    EXPECT_EQ(JsonCodec::DeserializeWithConverters(Str("\"\""), optional, Just(converter)), nullptr);
    EXPECT_EQ(JsonCodec::DeserializeWithConverters(Str("null"), optional, Just(converter)), nullptr);
    EXPECT_EQ(Outcome([converter] { JsonCodec::DeserializeWithConverters<DateTime>(Str("\"\""), Just(converter)); }),
              "FormatException");
    EXPECT_EQ(Outcome([converter] { JsonCodec::DeserializeWithConverters<DateTime>(Str("null"), Just(converter)); }),
              "Exception");
    EXPECT_EQ(Outcome([converter] { JsonCodec::DeserializeWithConverters<DateTime>(Str("12"), Just(converter)); }),
              "Exception");
    EXPECT_EQ(Outcome([converter] {
                  converter->ConvertToJson(Runtime::New<Json::JsonTreeWriter>(), Str("x"), Json::JsonMapper::Create(nullptr));
              }),
              "Exception");
}

TEST_F(ConverterTest, EnumerationNamesUseAnnotationsAndReadInAnyCase)
{
    auto* converter = Runtime::New<Json::EnumNameConverter>();
    EXPECT_EQ(Utf8(JsonCodec::SerializeWithConverters(Runtime::Box(PaintHue::DarkRed), Just(converter))), "\"dark-red\"");
    EXPECT_EQ(Utf8(JsonCodec::SerializeWithConverters(Runtime::Box(static_cast<PaintHue>(7)), Just(converter))), "7");
    converter->SetCamelCaseNames(true);
    EXPECT_EQ(Utf8(JsonCodec::SerializeWithConverters(Runtime::Box(PaintHue::Red), Just(converter))), "\"red\"");
    EXPECT_EQ(JsonCodec::DeserializeWithConverters<PaintHue>(Str("\"DARK-Red\""), Just(converter)), PaintHue::DarkRed);
    EXPECT_EQ(JsonCodec::DeserializeWithConverters<PaintHue>(Str("\"rED\""), Just(converter)), PaintHue::Red);
    EXPECT_EQ(JsonCodec::DeserializeWithConverters<PaintHue>(Str("1"), Just(converter)), PaintHue::DarkRed);
    EXPECT_EQ(Outcome([converter] { JsonCodec::DeserializeWithConverters<PaintHue>(Str("null"), Just(converter)); }),
              "Exception");
}

TEST_F(ConverterTest, BuiltInPairsAndIdentifiers)
{
    using Pair = System::Collections::Generic::KeyValuePair<System::String*, int32_t>;
    EXPECT_EQ(Utf8(JsonCodec::Serialize(Runtime::Box(Pair{Str("a"), 1}))), "{\"Key\":\"a\",\"Value\":1}");
    Pair back = JsonCodec::Deserialize<Pair>(Str("{\"k\":\"b\",\"v\":2}"));
    EXPECT_EQ(Utf8(back.key), "b");
    EXPECT_EQ(back.value, 2);

    auto* bytes = System::ArrayOf<uint8_t>::New(12);
    bytes->At(11) = 1;
    EXPECT_EQ(Utf8(JsonCodec::Serialize(Runtime::New<Json::BsonObjectIdentifier>(bytes))), "\"AAAAAAAAAAAAAAAB\"");
    EXPECT_EQ(Outcome([] { JsonCodec::Deserialize<Json::BsonObjectIdentifier*>(Str("\"AAAAAAAAAAAAAAAB\"")); }),
              "JsonMappingError");
}

TEST_F(ConverterTest, FactoryConverterCreatesAndTheMapperFills)
{
    auto* factory = Runtime::New<EntryFactory>();
    auto* entries = JsonCodec::DeserializeWithConverters<EntryList*>(Str("[{\"Name\":\"a\"},null]"), Just(factory));
    ASSERT_EQ(entries->GetCount(), 2);
    EXPECT_EQ(entries->Get(0)->Size, 99);
    EXPECT_EQ(Utf8(entries->Get(0)->Name), "a");
    EXPECT_EQ(entries->Get(1), nullptr);
    EXPECT_EQ(factory->made, 1);
    // It never writes: the mapper writes the record itself.
    EXPECT_EQ(Utf8(JsonCodec::SerializeWithConverters(entries->Get(0), Just(factory))), "{\"Name\":\"a\",\"Size\":99}");
    factory->createNothing = true;
    EXPECT_EQ(Outcome([factory] { JsonCodec::DeserializeWithConverters<Entry*>(Str("{}"), Just(factory)); }),
              "JsonMappingError");
}

TEST_F(ConverterTest, XmlConverterClaimsNothingAndTokenValuesConvert)
{
    auto* xml = Runtime::New<Json::XmlTreeConverter>();
    xml->SetOmitRootObject(true);
    xml->SetRootElementName(Str("root"));
    EXPECT_TRUE(xml->GetOmitRootObject());
    EXPECT_EQ(Utf8(xml->GetRootElementName()), "root");
    auto* entry = Runtime::New<Entry>();
    entry->Size = 3;
    EXPECT_EQ(Utf8(JsonCodec::SerializeWithConverters(entry, Just(xml))), Utf8(JsonCodec::Serialize(entry)));
    auto* node = Runtime::New<Json::XmlNode>();
    node->Name = Str("a");
    EXPECT_EQ(Utf8(JsonCodec::XmlNodeToText(node)), "{\"Name\":\"a\",\"Value\":null,\"ChildNodes\":[]}");
    EXPECT_EQ(Utf8(static_cast<Json::XmlDocument*>(JsonCodec::TextToXmlDocument(Str("{\"Name\":\"d\"}")))->Name), "d");

    auto* tokens = Runtime::New<Json::TokenValueConverter>(Json::JsonMapper::Create(nullptr));
    EXPECT_EQ(tokens->ToInt32(Runtime::New<Json::JsonValueToken>(Str("42"))), 42);
    EXPECT_EQ(tokens->ToDouble(Runtime::New<Json::JsonValueToken>(Runtime::Box(1.5))), 1.5);
    EXPECT_EQ(Outcome([tokens] { tokens->ToBoolean(Runtime::New<Json::JsonArrayToken>()); }), "InvalidCastException");
    auto* mapped = Runtime::Unbox<Entry*>(
        tokens->ConvertTo(Json::JsonObjectToken::Parse(Str("{\"Size\":9}")), Runtime::ClassOf<Entry>()));
    EXPECT_EQ(mapped->Size, 9);
}
} // namespace
