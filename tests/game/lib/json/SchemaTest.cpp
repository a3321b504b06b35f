// Schemas: reading and writing schema documents, the merged check model, the validating reader
// and schemas generated from registered types.
#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/mapping/MappingAnnotations.h"
#include "game/lib/json/schema/SchemaCheckModel.h"
#include "game/lib/json/schema/SchemaDocument.h"
#include "game/lib/json/schema/SchemaDocumentReader.h"
#include "game/lib/json/schema/SchemaEmitter.h"
#include "game/lib/json/schema/SchemaFromTypeGenerator.h"
#include "game/lib/json/schema/SchemaValidatingReader.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/DescriptiveAttributes.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/Nullable.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SchemaFixtures
{
// Registered without the flags attribute, so the generator lists its values and labels them with
// their names.
enum class Plain : int32_t
{
    A = 1,
    B = 2,
};

// Registered with FlagsAttribute. Combined values such as 3 are legal for such an enum, so its
// schema is a plain integer without a list of allowed values.
enum class Bits : int32_t
{
    One = 1,
    Two = 2,
};

// Registered unsealed, so the generated schema stays open to extra members. The fields cover a
// plain integer, a nullable one, strings with and without an annotation, and an enum.
class Shapes : public System::Object
{
public:
    int32_t Count = 0;
    System::Nullable<int32_t> Optional;
    System::String* Text = nullptr;
    int32_t Strict = 0;
    System::String* Named = nullptr;
    Plain Choice = Plain::A;
    static void RegisterClass(Runtime::ClassBuilder<Shapes>& builder)
    {
        // The Always requirement takes null away from the member: Named is described as 1
        // (string), while the unannotated Text gets 65 (string and null).
        auto always = Runtime::New<Json::MemberMappingAnnotation>();
        always->SetRequirement(Json::MemberRequirement::Always);
        builder.Field("Count", &Shapes::Count, Runtime::kFieldPublic);
        builder.Field("Optional", &Shapes::Optional, Runtime::kFieldPublic);
        builder.Field("Text", &Shapes::Text, Runtime::kFieldPublic);
        builder.Field("Strict", &Shapes::Strict, Runtime::kFieldPublic);
        builder.Field("Named", &Shapes::Named, Runtime::kFieldPublic).Attribute(always);
        builder.Field("Choice", &Shapes::Choice, Runtime::kFieldPublic);
    }
};

// Has the same Count field as Shapes but is registered as sealed, which makes the generator refuse
// extra members.
class SealedShape final : public System::Object
{
public:
    int32_t Count = 0;
    static void RegisterClass(Runtime::ClassBuilder<SealedShape>& builder)
    {
        builder.Field("Count", &SealedShape::Count, Runtime::kFieldPublic);
    }
};

// A type that refers to itself through Next, so its schema can only be finished by pointing back
// to itself.
class Chain final : public System::Object
{
public:
    Chain* Next = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<Chain>& builder)
    {
        builder.Field("Next", &Chain::Next, Runtime::kFieldPublic);
    }
};

// Puts an integer-keyed dictionary next to one keyed by a record. Only the first gets a schema for
// its entries.
class Tables final : public System::Object
{
public:
    System::Collections::Generic::Dictionary<int32_t, System::String*>* ByNumber = nullptr;
    System::Collections::Generic::Dictionary<Chain*, System::String*>* ByRecord = nullptr;
    Bits Flags = Bits::One;
    static void RegisterClass(Runtime::ClassBuilder<Tables>& builder)
    {
        builder.Field("ByNumber", &Tables::ByNumber, Runtime::kFieldPublic);
        builder.Field("ByRecord", &Tables::ByRecord, Runtime::kFieldPublic);
        builder.Field("Flags", &Tables::Flags, Runtime::kFieldPublic);
    }
};

void Register()
{
    // The static initializer runs once per process, so every test that needs these types can call
    // Register without registering them twice.
    static const bool s_Done = [] {
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("JsonSchemaTests.dll");
        Runtime::RegisterEnum<Plain>(image, "Tests", "Plain", {{"A", Plain::A}, {"B", Plain::B}});
        Runtime::RegisterEnum<Bits>(image, "Tests", "Bits", {{"One", Bits::One}, {"Two", Bits::Two}},
                                    Runtime::kClassPublic | Runtime::kClassSealed,
                                    {Runtime::New<System::FlagsAttribute>()});
        Runtime::RegisterClass<Shapes, System::Object>(image, "Tests", "Shapes");
        Runtime::RegisterClass<SealedShape, System::Object>(image, "Tests", "SealedShape",
                                                            Runtime::kClassPublic | Runtime::kClassSealed);
        Runtime::RegisterClass<Chain, System::Object>(image, "Tests", "Chain");
        Runtime::RegisterClass<Tables, System::Object>(image, "Tests", "Tables");
        return true;
    }();
    (void)s_Done;
}
} // namespace SchemaFixtures

namespace
{
using namespace Json;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Utf8;

// Writes the schema without indentation, so that tests can compare whole strings. Schemas already
// loaded in a given registry come out as references instead of being written in full.
std::string CompactText(SchemaDocument* schema, SchemaRegistry* registry = nullptr)
{
    System::IO::StringWriter* sink = Runtime::New<System::IO::StringWriter>(System::Globalization::CultureInfo::GetInvariantCulture());
    JsonTextEmitter* emitter = Runtime::New<JsonTextEmitter>(sink);
    if (registry != nullptr)
        schema->WriteTo(emitter, registry);
    else
        schema->WriteTo(emitter);
    return Utf8(sink->ToString());
}

SchemaDocument* ParseSchema(const char* text)
{
    return SchemaDocument::Parse(Str(text));
}

// Turns the flags into a number, with -1 for a keyword that is absent, which keeps it apart from 0
// for a keyword that is present but empty. The values used below are string 1, integer 4, object
// 16, null 64 and any 127; a set is their sum, so 65 is string plus null.
int32_t Flags(std::optional<SchemaTypeFlags> flags)
{
    return flags.has_value() ? static_cast<int32_t>(*flags) : -1;
}

// The context is the object bound when the handler was created. The cast is unchecked, so the
// handler must be created with a TextList.
void CollectMessage(System::Object* context, System::Object*, SchemaViolationEvent* event)
{
    static_cast<TextList*>(context)->Add(event->GetMessage());
}

// Every violation message met while reading the document through the validating reader.
std::vector<std::string> Violations(const char* schemaText, const char* document)
{
    TextList* messages = Runtime::New<TextList>();
    SchemaValidatingReader* reader = Runtime::New<SchemaValidatingReader>(JsonTest::ParserOver(document));
    reader->SetSchema(ParseSchema(schemaText));
    // With a handler attached a violation is reported and reading goes on; without one the first
    // violation would be thrown and the rest never seen.
    reader->AddViolationHandler(Runtime::New<SchemaViolationHandler>(messages, &CollectMessage));
    // Checks happen as a side effect of Read, so the document has to be read to its end. A missing
    // required member, for one, is known only when its object closes.
    while (reader->Read())
    {
    }
    std::vector<std::string> result;
    for (int32_t i = 0; i < messages->GetCount(); ++i)
        result.push_back(Utf8(messages->Get(i)));
    return result;
}

TEST(SchemaDocumentTest, ReadsKeywordsReferencesAndSkipsUnknownOnes)
{
    // The unknown keyword holds nested arrays and objects on purpose: the reader must skip the
    // whole value to find "properties" after it. The maximum is given as the string "9" to show
    // that numeric text is converted.
    SchemaDocument* schema = ParseSchema(R"({"id":"root","type":["string","null"],"unknown":{"a":[1,{"b":2}]},
        "properties":{"self":{"$ref":"root"},"n":{"type":"integer","minimum":1,"maximum":"9","exclusiveMaximum":true}},
        "items":{"type":"any"},"additionalProperties":false,"enum":[1,"x"],
        "options":[{"value":1,"label":"one"},{"value":2}],"identity":"key","disallow":[],"extends":{"title":"base"}})");
    EXPECT_EQ(Utf8(schema->GetId()), "root");
    EXPECT_EQ(Flags(schema->GetTypeFlags()), 65);
    // The reference resolves to the very same object, although the root is still being read when
    // "$ref" is met.
    EXPECT_EQ(schema->GetMemberSchemas()->Get(Str("self")), schema);
    SchemaDocument* n = schema->GetMemberSchemas()->Get(Str("n"));
    EXPECT_EQ(Flags(n->GetTypeFlags()), 4);
    EXPECT_EQ(*n->GetMinimum(), 1.0);
    EXPECT_EQ(*n->GetMaximum(), 9.0);
    EXPECT_TRUE(*n->GetExclusiveMaximum());
    // A single schema under "items" is stored as a list of one, the same form an array of schemas
    // takes.
    ASSERT_EQ(schema->GetItems()->GetCount(), 1);
    EXPECT_EQ(Flags(schema->GetItems()->Get(0)->GetTypeFlags()), 127);
    EXPECT_FALSE(schema->GetAllowExtraMembers());
    EXPECT_EQ(schema->GetAllowedValues()->GetCount(), 2);
    ASSERT_EQ(schema->GetValueLabels()->Count(), 2);
    EXPECT_EQ(Utf8(schema->GetValueLabels()->LabelAt(0)), "one");
    // An option without a label keeps its place in the list and answers null.
    EXPECT_EQ(schema->GetValueLabels()->LabelAt(1), nullptr);
    EXPECT_EQ(Utf8(schema->GetIdentity()->Get(0)), "key");
    // An empty array gives an empty set, 0, and not the -1 of a missing keyword.
    EXPECT_EQ(Flags(schema->GetDisallowedTypes()), 0);
    EXPECT_EQ(Utf8(schema->GetExtends()->GetTitle()), "base");

    SchemaDocument* empty = ParseSchema("{}");
    EXPECT_TRUE(empty->GetAllowExtraMembers());
    EXPECT_FALSE(empty->GetTypeFlags().has_value());
    // Two schemas without an id still get different internal ids, so they can be told apart even
    // when their content is equal.
    EXPECT_NE(Utf8(empty->GetInternalId()), Utf8(ParseSchema("{}")->GetInternalId()));
}

TEST(SchemaDocumentTest, MalformedSchemasRaiseTheirErrors)
{
    // Structural faults and unresolved references raise Exception, a value of the wrong kind
    // raises InvalidCastException, and text that is no number raises FormatException. In the third
    // case "a" itself could be resolved; it is the object following "$ref" that raises.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1])", "Exception"},
        {R"({"$ref":"x"})", "Exception"},
        {R"({"id":"a","properties":{"b":{"$ref":"a","more":{}}}})", "Exception"},
        {R"({"type":5})", "Exception"},
        {R"({"type":"text"})", "Exception"},
        {R"({"properties":{"a":{},"a":{}}})", "Exception"},
        {R"({"options":[{"label":"x"}]})", "Exception"},
        {R"({"options":[{"value":1},{"value":1}]})", "Exception"},
        {R"({"options":[{"other":1}]})", "Exception"},
        {R"({"id":5})", "InvalidCastException"},
        {R"({"required":"yes"})", "InvalidCastException"},
        {R"({"minimum":"low"})", "FormatException"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(Outcome([&] { ParseSchema(text); }), error) << text;
    EXPECT_EQ(Outcome([] { SchemaDocument::Parse(nullptr); }), "ArgumentNullException");
}

TEST(SchemaEmitterTest, WritesKindsItemsAndReferences)
{
    SchemaDocument* flags = Runtime::New<SchemaDocument>();
    // 65 is string plus null, written as an array of names. Any is written as the single word
    // "any", not as a list of every kind it covers.
    flags->SetTypeFlags(static_cast<SchemaTypeFlags>(65));
    EXPECT_EQ(CompactText(flags), R"({"type":["string","null"]})");
    flags->SetTypeFlags(SchemaTypeFlags::Any);
    EXPECT_EQ(CompactText(flags), R"({"type":"any"})");

    SchemaDocument* shared = ParseSchema(R"({"id":"s","type":"integer"})");
    SchemaDocument* outer = Runtime::New<SchemaDocument>();
    SchemaMap* members = Runtime::New<SchemaMap>();
    // One schema with an id is used in four places, to show which use is written in full and which
    // as a reference.
    members->Add(Str("a"), shared);
    members->Add(Str("b"), shared);
    outer->SetMemberSchemas(members);
    SchemaList* items = Runtime::New<SchemaList>();
    items->Add(shared);
    outer->SetItems(items);
    outer->SetExtraMemberSchema(shared);
    // The flag wins over the extra member schema set just before: only false is written. Had the
    // schema been written there, it would have come first and member "a" would already be a
    // reference.
    outer->SetAllowExtraMembers(false);
    EXPECT_EQ(CompactText(outer), R"({"additionalProperties":false,"properties":{"a":{"id":"s","type":"integer"},)"
                                  R"("b":{"$ref":"s"}},"items":{"$ref":"s"}})");
    // With a second entry "items" becomes an array; with one entry it was written as a bare value.
    items->Add(shared);
    SchemaRegistry* registry = Runtime::New<SchemaRegistry>();
    // A schema in the registry counts as already known, so even its first use, member "a", is now
    // a reference.
    registry->GetLoadedSchemas()->Add(shared);
    EXPECT_EQ(CompactText(outer, registry), R"({"additionalProperties":false,"properties":{"a":{"$ref":"s"},)"
                                            R"("b":{"$ref":"s"}},"items":[{"$ref":"s"},{"$ref":"s"}]})");
    EXPECT_EQ(Outcome([] {
                  SchemaDocument* none = Runtime::New<SchemaDocument>();
                  // None is a set that is present but names no kind, so there is nothing to write
                  // and the emitter raises. Flags that were never set just leave the keyword out,
                  // as the outer schema above shows.
                  none->SetTypeFlags(SchemaTypeFlags::None);
                  CompactText(none);
              }),
              "InvalidOperationException");
}

TEST(SchemaEmitterTest, WrittenSchemaReadsBackTheSame)
{
    // Covers almost every keyword, along with references from a member and from "extends" back to
    // the root.
    const char* text = R"({"id":"r","title":"t","required":true,"readonly":false,"type":["integer","object"],)"
                       R"("additionalProperties":{"type":"string"},"properties":{"me":{"$ref":"r"}},)"
                       R"("patternProperties":{"^x":{}},"items":[{},{"type":"null"}],"minimum":1.5,"maximum":3,)"
                       R"("exclusiveMinimum":true,"minLength":1,"maxLength":5,"minItems":0,"maxItems":2,)"
                       R"("divisibleBy":0.5,"format":"f","pattern":"p","enum":[1,"a"],"default":{"k":[1]},)"
                       R"("options":[{"value":1,"label":"one"}],"disallow":"boolean","extends":{"$ref":"r"}})";
    SchemaDocument* schema = ParseSchema(text);
    const std::string written = CompactText(schema);
    // Compares the second writing with the first and not with the input, so key order or number
    // format in the literal may differ from what the emitter produces.
    EXPECT_EQ(CompactText(ParseSchema(written.c_str())), written);
    EXPECT_EQ(schema->GetExtends(), schema);
    // ToText indents by two spaces, unlike CompactText, so the id stands on a line of its own.
    EXPECT_NE(Utf8(schema->ToText()).find("\n  \"id\": \"r\""), std::string::npos);
}

TEST(SchemaCheckModelTest, MergesExtendedSchemasAndEndsCycles)
{
    // Merging a schema with the one it extends keeps the stricter limits: the maximum is the
    // smaller of 10 and 5, the minimum the larger of 1 and 3. A keyword found on one side only,
    // such as maxLength, is taken over.
    SchemaDocument* schema = ParseSchema(R"({"id":"a","maximum":10,"minimum":1,"enum":[1,2],"pattern":"x",
        "properties":{"self":{"$ref":"a"}},"extends":{"maximum":5,"minimum":3,"maxLength":7,"enum":[2,3],"pattern":"x",
        "type":"integer"}})");
    SchemaCheckModelBuilder* builder = Runtime::New<SchemaCheckModelBuilder>();
    SchemaCheckModel* model = builder->Build(schema);
    EXPECT_EQ(*model->Max, 5.0);
    EXPECT_EQ(*model->Min, 3.0);
    EXPECT_EQ(*model->MaxLength, 7);
    // The root names no type and so permits any; combined with the extended schema's integer, only
    // 4 remains.
    EXPECT_EQ(static_cast<int32_t>(model->Kinds), 4);
    // Both schemas carry the pattern "x", and it is kept once. The allowed values are joined in
    // the same way: [1,2] and [2,3] give 1, 2, 3.
    EXPECT_EQ(model->Patterns->GetCount(), 1);
    ASSERT_EQ(model->AllowedValues->GetCount(), 3);
    EXPECT_EQ(Utf8(model->AllowedValues->Get(2)->ToText()), "3");
    // The member refers to the root schema alone, a different set from the merged root.
    SchemaCheckModel* self = model->MemberModels->Get(Str("self"));
    EXPECT_EQ(*self->Max, 10.0);
    // Going one step deeper meets the same set of schemas again, so the builder hands back the
    // model it already has, which ends the recursion.
    EXPECT_EQ(self->MemberModels->Get(Str("self")), self);

    // Here the schema extends itself, so the merged set holds just one schema. The member refers
    // to that same set and therefore gets the root model, unlike the case above.
    SchemaDocument* loop = ParseSchema(R"({"id":"l","extends":{"$ref":"l"},"properties":{"me":{"$ref":"l"}}})");
    SchemaCheckModel* loopModel = builder->Build(loop);
    EXPECT_EQ(loopModel->MemberModels->Get(Str("me")), loopModel);
    // The builder was used before for a larger schema, so a count of 1 also shows that Build
    // starts afresh.
    EXPECT_EQ(builder->NodeCount(), 1);
}

TEST(SchemaValidatingReaderTest, ReportsNumberStringAndMemberViolations)
{
    using V = std::vector<std::string>;
    // The value equals the limit: a violation when the maximum is exclusive, accepted when it is
    // not.
    EXPECT_EQ(Violations(R"({"maximum":5,"exclusiveMaximum":true})", "5").size(), 1u);
    EXPECT_EQ(Violations(R"({"maximum":5})", "5"), V{});
    // 10 leaves a remainder of 1 when divided by 3, while 9 leaves none.
    EXPECT_EQ(Violations(R"({"divisibleBy":3})", "10").size(), 1u);
    EXPECT_EQ(Violations(R"({"divisibleBy":3})", "9"), V{});
    EXPECT_EQ(Violations(R"({"minimum":2.5})", "2.25").size(), 1u);
    // The string has three characters and does not start with "a". Length and pattern are checked
    // independently, so both are reported.
    EXPECT_EQ(Violations(R"({"maxLength":2,"pattern":"^a"})", R"("bcd")").size(), 2u);
    EXPECT_EQ(Violations(R"({"type":"string"})", "1").size(), 1u);
    EXPECT_EQ(Violations(R"({"enum":[1,"a"]})", R"("a")"), V{});
    EXPECT_EQ(Violations(R"({"enum":[1,"a"]})", "2").size(), 1u);
    EXPECT_EQ(Violations(R"({"disallow":["null"]})", "null").size(), 1u);

    // Missing members of one object are gathered into a single violation that lists their names;
    // "c" is not required and plays no part.
    const V missing = Violations(R"({"properties":{"a":{"required":true},"b":{"required":true},"c":{}}})", R"({"c":1})");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("a, b"), std::string::npos);
    // "a" is a declared member and "xy" matches the pattern ^x, which leaves only "z" as a
    // forbidden extra member.
    EXPECT_EQ(Violations(R"({"additionalProperties":false,"properties":{"a":{}},"patternProperties":{"^x":{}}})",
                         R"({"a":1,"xy":2,"z":3})")
                  .size(),
              1u);
    // "a" breaks its own schema, and "c" breaks the one for extra members because 2 is not a
    // boolean. "b" passes, which makes two.
    EXPECT_EQ(Violations(R"({"properties":{"a":{"type":"string"}},"additionalProperties":{"type":"boolean"}})",
                         R"({"a":1,"b":true,"c":2})")
                  .size(),
              2u);
    // Comments and the contents of constructors are not checked.
    EXPECT_EQ(Violations(R"({"type":"integer"})", "/* c */ 1 "), V{});
    // The constructor stands where a string is demanded, yet neither it nor its arguments are
    // reported.
    EXPECT_EQ(Violations(R"({"type":"object","properties":{"a":{"type":"string"}}})", R"({"a":new D(1, 2)})"), V{});
}

TEST(SchemaValidatingReaderTest, ChecksArraysItemByItem)
{
    using V = std::vector<std::string>;
    // A list of schemas applies by position. The third value in the next check has no schema to
    // match and gives one violation.
    EXPECT_EQ(Violations(R"({"items":[{"type":"integer"},{"type":"string"}]})", R"([1,"a"])"), V{});
    EXPECT_EQ(Violations(R"({"items":[{"type":"integer"},{"type":"string"}]})", R"([1,"a",true])").size(), 1u);
    // A single schema applies to every item, however long the array is.
    EXPECT_EQ(Violations(R"({"items":{"type":"integer"}})", R"([1,2,3,4])"), V{});
    EXPECT_EQ(Violations(R"({"items":{"type":"integer"}})", R"([1,"x"])").size(), 1u);
    EXPECT_EQ(Violations(R"({"minItems":2,"maxItems":3})", R"([1])").size(), 1u);
    EXPECT_EQ(Violations(R"({"minItems":2,"maxItems":3})", R"([1,2,3,4])").size(), 1u);
}

TEST(SchemaValidatingReaderTest, WithoutHandlersTheFirstViolationIsRaisedWithItsPosition)
{
    // The first item is valid and the second, on the next line, is a string where an integer is
    // demanded, so the error must carry the position of the second.
    SchemaValidatingReader* reader = Runtime::New<SchemaValidatingReader>(JsonTest::ParserOver("[1,\n \"x\"]"));
    reader->SetSchema(ParseSchema(R"({"items":{"type":"integer"}})"));
    // Starting at -1 makes the test fail if nothing is thrown, since no real position has that
    // value.
    int32_t line = -1;
    int32_t position = -1;
    try
    {
        while (reader->Read())
        {
        }
    }
    catch (SchemaError* error)
    {
        line = error->GetLineNumber();
        position = error->GetLinePosition();
    }
    EXPECT_EQ(line, 2);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(Outcome([&] { reader->SetSchema(nullptr); }), "Exception");
    EXPECT_EQ(Outcome([] { Runtime::New<SchemaValidatingReader>(nullptr); }), "ArgumentNullException");
}

TEST(SchemaCheckHelpersTest, ValidatesTokenTrees)
{
    SchemaDocument* text = ParseSchema(R"({"type":"string"})");
    // IsValid turns a mismatch into false, while Validate raises SchemaError for the same token
    // and schema.
    EXPECT_FALSE(SchemaCheckHelpers::IsValid(JsonToken::Parse(Str("1")), text));
    EXPECT_TRUE(SchemaCheckHelpers::IsValid(JsonToken::Parse(Str(R"("a")")), text));
    EXPECT_EQ(Outcome([&] { SchemaCheckHelpers::Validate(JsonToken::Parse(Str("1")), text); }), "SchemaError");
    EXPECT_EQ(Outcome([&] { SchemaCheckHelpers::Validate(nullptr, text); }), "ArgumentNullException");
}

SchemaDocument* MemberOf(SchemaDocument* schema, const char* name)
{
    return schema->GetMemberSchemas()->Get(Str(name));
}

TEST(SchemaFromTypeGeneratorTest, DescribesMembersByTheirContracts)
{
    SchemaFixtures::Register();
    SchemaFromTypeGenerator* generator = Runtime::New<SchemaFromTypeGenerator>();
    SchemaDocument* schema = generator->Generate(Runtime::ClassOf<SchemaFixtures::Shapes>());
    // The root is described as an object only, 16, with no null added.
    EXPECT_EQ(Flags(schema->GetTypeFlags()), 16);
    EXPECT_EQ(Flags(MemberOf(schema, "Count")->GetTypeFlags()), 4);
    // Nullable adds null to the integer: 4 + 64 = 68.
    EXPECT_EQ(Flags(MemberOf(schema, "Optional")->GetTypeFlags()), 68);
    EXPECT_EQ(Flags(MemberOf(schema, "Text")->GetTypeFlags()), 65);
    EXPECT_EQ(Flags(MemberOf(schema, "Named")->GetTypeFlags()), 1);
    // Count carries no annotation and is still required.
    EXPECT_TRUE(*MemberOf(schema, "Count")->GetRequired());
    EXPECT_TRUE(schema->GetAllowExtraMembers());
    SchemaDocument* choice = MemberOf(schema, "Choice");
    ASSERT_NE(choice->GetAllowedValues(), nullptr);
    // The list holds the numeric values of the enum, and the names appear only as labels: entry 1
    // is the value 2 with label "B".
    EXPECT_EQ(Utf8(choice->GetAllowedValues()->Get(0)->ToText()), "1");
    EXPECT_EQ(Utf8(choice->GetAllowedValues()->Get(1)->ToText()), "2");
    EXPECT_EQ(Utf8(choice->GetValueLabels()->LabelAt(1)), "B");

    EXPECT_FALSE(generator->Generate(Runtime::ClassOf<SchemaFixtures::SealedShape>())->GetAllowExtraMembers());
    // The second argument decides whether the root may be null, even for a nullable type: 4
    // without null, 68 with it.
    EXPECT_EQ(Flags(generator->Generate(Runtime::ClassOf<System::Nullable<int32_t>>(), false)->GetTypeFlags()), 4);
    EXPECT_EQ(Flags(generator->Generate(Runtime::ClassOf<System::Nullable<int32_t>>(), true)->GetTypeFlags()), 68);

    SchemaDocument* tables = generator->Generate(Runtime::ClassOf<SchemaFixtures::Tables>());
    SchemaDocument* byNumber = MemberOf(tables, "ByNumber");
    ASSERT_NE(byNumber->GetExtraMemberSchema(), nullptr);
    // The entries of the dictionary are strings that may be null, hence 1 + 64 = 65.
    EXPECT_EQ(Flags(byNumber->GetExtraMemberSchema()->GetTypeFlags()), 65);
    // The record-keyed dictionary is not described further. No id policy is set here, and Generate
    // still succeeds although Chain on its own would raise, as the next test shows.
    EXPECT_EQ(MemberOf(tables, "ByRecord")->GetExtraMemberSchema(), nullptr);
    EXPECT_EQ(Flags(MemberOf(tables, "Flags")->GetTypeFlags()), 4);
    EXPECT_EQ(MemberOf(tables, "Flags")->GetAllowedValues(), nullptr);
}

TEST(SchemaFromTypeGeneratorTest, RecursiveTypesNeedAnId)
{
    SchemaFixtures::Register();
    SchemaFromTypeGenerator* generator = Runtime::New<SchemaFromTypeGenerator>();
    // Next needs a reference back to the Chain schema, but without an id policy there is no id to
    // refer to.
    EXPECT_EQ(Outcome([&] { generator->Generate(Runtime::ClassOf<SchemaFixtures::Chain>()); }), "Exception");
    // A new generator keeps whatever the failed run left behind out of the second attempt.
    generator = Runtime::New<SchemaFromTypeGenerator>();
    generator->SetIdPolicy(UndefinedIdPolicy::FullTypeName);
    SchemaDocument* chain = generator->Generate(Runtime::ClassOf<SchemaFixtures::Chain>());
    EXPECT_EQ(Utf8(chain->GetId()), "Tests.Chain");
    // The member is the same document as the root, so the cycle is closed by identity and not by a
    // copy.
    EXPECT_EQ(MemberOf(chain, "Next"), chain);
    // Because Next can be null and shares the root's document, null is added to the root as well:
    // 16 + 64 = 80, where Shapes has just 16.
    EXPECT_EQ(Flags(chain->GetTypeFlags()), 80);
    EXPECT_EQ(Outcome([&] { generator->Generate(nullptr); }), "ArgumentNullException");
}
} // namespace
