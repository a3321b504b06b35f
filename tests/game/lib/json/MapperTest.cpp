#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/mapping/JsonMapper.h"
#include "game/lib/json/mapping/MapperPasses.h"
#include "game/lib/json/mapping/ReferenceIds.h"
#include "game/lib/json/tree/JsonToken.h"
#include "game/lib/json/tree/JsonTreeWriter.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"
#include "tests/game/lib/json/JsonTestSupport.h"
#include "tests/game/lib/json/MapperFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace MapperFixtures;
using Json::JsonCodec;
using Json::JsonMapper;
using Json::JsonMapperSettings;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Utf8;

class MapperTest : public testing::Test
{
protected:
    void SetUp() override { RegisterMapperFixtures(); }

    static JsonMapperSettings* Settings() { return Runtime::New<JsonMapperSettings>(); }
    static std::string Write(System::Object* value, JsonMapperSettings* settings = nullptr)
    {
        return Utf8(JsonCodec::SerializeWithSettings(value, Json::WriterFormatting::Compact, settings));
    }
    template <class T>
    static T Read(const char* text, JsonMapperSettings* settings = nullptr)
    {
        return JsonCodec::DeserializeWithSettings<T>(Str(text), settings);
    }
};

WindowState* SampleWindow()
{
    auto* window = Runtime::New<WindowState>();
    window->Title = Str("Inventory");
    window->Width = 640;
    window->Scale = 1.5;
    window->Visible = true;
    window->Entries = Runtime::New<EntryList>();
    for (int i = 0; i < 2; ++i)
    {
        auto* entry = Runtime::New<Entry>();
        entry->Name = Str(i == 0 ? "sword" : "shield");
        entry->Size = 10 + i;
        window->Entries->Add(entry);
    }
    window->Tags = Runtime::New<StringList>();
    window->Tags->Add(Str("a"));
    window->Scores = Runtime::New<ScoreMap>();
    window->Scores->Set(Str("hp"), 7);
    window->GetHistory()->Add(3);
    return window;
}

const char* const kSampleText = "{\"Title\":\"Inventory\",\"Width\":640,\"Scale\":1.5,\"Visible\":true,"
                                "\"Entries\":[{\"Name\":\"sword\",\"Size\":10},{\"Name\":\"shield\",\"Size\":11}],"
                                "\"Tags\":[\"a\"],\"Scores\":{\"hp\":7},\"Extra\":null,\"History\":[3]}";

TEST_F(MapperTest, EntryPointsRoundTripAndCheckWhatFollowsTheValue)
{
    EXPECT_EQ(Write(SampleWindow()), kSampleText);
    WindowState* back = Read<WindowState*>(kSampleText);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Write(back), kSampleText);
    EXPECT_EQ(back->Entries->Get(1)->Size, 11);
    EXPECT_EQ(back->Scores->Get(Str("hp")), 7);

    // A comment after the value is accepted; other content is not.
    EXPECT_EQ(Read<Entry*>("{\"Size\":2} /* saved */")->Size, 2);
    EXPECT_NE(Outcome([] { JsonCodec::DeserializeAs(Str("{\"Size\":2} 3"), Runtime::ClassOf<Entry>()); }), "");
    EXPECT_EQ(Outcome([] { JsonCodec::DeserializeAs(Str("{\"Size\":2}]"), Runtime::ClassOf<Entry>()); }).substr(0, 13),
              "JsonReadError");

    // null: null for a class; for a value type the coercion fails, and an empty result (empty
    // text) meets the value type as a null-reference error.
    EXPECT_EQ(Read<Entry*>("null"), nullptr);
    EXPECT_EQ(Outcome([] { JsonCodec::Deserialize<int32_t>(Str("null")); }), "JsonMappingError");
    EXPECT_EQ(Outcome([] { JsonCodec::Deserialize<int32_t>(Str("")); }), "NullReferenceException");
    EXPECT_EQ(JsonCodec::Deserialize(Str("")), nullptr);
    EXPECT_EQ(Outcome([] { JsonCodec::Deserialize<Entry*>(Str("[1]")); }), "JsonMappingError");
    EXPECT_EQ(Outcome([] { JsonCodec::Deserialize<Node*>(Str("{\"Size\":1}")); }), "");

    // Arrays of records, and the untyped member keeps a token tree.
    auto* entries = Read<System::ArrayOf<Entry*>*>("[{\"Name\":\"a\",\"Size\":1},{\"Name\":\"b\",\"Size\":2}]");
    ASSERT_EQ(entries->GetLength(), 2);
    EXPECT_EQ(Utf8(entries->At(1)->Name), "b");
    EXPECT_EQ(Write(entries), "[{\"Name\":\"a\",\"Size\":1},{\"Name\":\"b\",\"Size\":2}]");
    WindowState* untyped = Read<WindowState*>("{\"Extra\":{\"k\":[1,2]}}");
    EXPECT_EQ(Write(untyped->Extra), "{\"k\":[1,2]}");

    // Filling an existing object.
    auto* target = Runtime::New<Entry>();
    JsonCodec::FillObject(Str("{\"Name\":\"x\"}"), target);
    EXPECT_EQ(Utf8(target->Name), "x");
}

TEST_F(MapperTest, GameRecordsRoundTripThroughTheTypedEntryPoints)
{
    // The resource list, written indented as the update writes it back.
    auto* list = Runtime::New<ResourceList>();
    list->Version = Str("1.0.7");
    list->Entries = Runtime::New<System::Collections::Generic::Dictionary<System::String*, ResourceItem*>>();
    for (int i = 0; i < 2; ++i)
    {
        auto* item = Runtime::New<ResourceItem>();
        item->Tag = Str(i == 0 ? "ui" : "audio");
        item->Path = Str(i == 0 ? "bundles/ui.pack" : "bundles/audio.pack");
        item->Group = Str("base");
        item->Value = 0x1234567890LL + i;
        item->Size = 4096 * (i + 1);
        list->Entries->Add(item->Tag, item);
    }
    System::String* indented = JsonCodec::SerializeFormatted(list, Json::WriterFormatting::Indented);
    EXPECT_NE(Utf8(indented).find('\n'), std::string::npos);
    auto* listBack = JsonCodec::Deserialize<ResourceList*>(indented);
    ASSERT_NE(listBack, nullptr);
    EXPECT_EQ(Utf8(listBack->Version), "1.0.7");
    ASSERT_EQ(listBack->Entries->GetCount(), 2);
    EXPECT_EQ(listBack->Entries->Get(Str("audio"))->Value, 0x1234567891LL);
    EXPECT_EQ(listBack->Entries->Get(Str("ui"))->Size, 4096);
    EXPECT_EQ(Write(listBack), Write(list));

    // Value records, one and an array; null into a value record fails.
    const char* const recordText = "{\"Id\":7,\"Bytes\":5000000000,\"Done\":true,\"Name\":\"ui.pack\"}";
    const auto record = JsonCodec::Deserialize<DownloadRecord>(Str(recordText));
    EXPECT_EQ(record.Id, 7);
    EXPECT_EQ(record.Bytes, 5000000000LL);
    EXPECT_TRUE(record.Done);
    EXPECT_EQ(Write(Runtime::Box(record)), recordText);
    EXPECT_NE(Outcome([] { JsonCodec::Deserialize<DownloadRecord>(Str("null")); }), "");
    const std::string arrayText = std::string("[") + recordText + ",{\"Id\":8,\"Bytes\":1,\"Done\":false,\"Name\":null}]";
    auto* records = JsonCodec::Deserialize<System::ArrayOf<DownloadRecord>*>(Str(arrayText.c_str()));
    ASSERT_EQ(records->GetLength(), 2);
    EXPECT_EQ(records->Data()[1].Id, 8);
    EXPECT_EQ(records->Data()[1].Name, nullptr);
    EXPECT_EQ(Write(records), arrayText);

    // The other typed forms read alike: no converters, a sample value.
    auto* noConverters = System::ArrayOf<Json::JsonValueConverter*>::New(0);
    EXPECT_EQ(JsonCodec::DeserializeWithConverters<DownloadRecord>(Str(recordText), noConverters).Bytes, 5000000000LL);
    EXPECT_EQ(JsonCodec::DeserializeWithConverters<DownloadRecord>(Str(recordText), nullptr).Id, 7);
    EXPECT_EQ(JsonCodec::DeserializeLike(Str(recordText), DownloadRecord{}).Id, 7);
    EXPECT_EQ(JsonCodec::DeserializeLike<WindowState*>(Str(kSampleText), nullptr)->Width, 640);
}

TEST_F(MapperTest, SelfSerialisingTypesWriteTheirBagAndAreRebuiltFromIt)
{
    auto* point = Runtime::New<SelfWritten>(7, Str("seven"));
    const std::string text = Utf8(JsonCodec::Serialize(point));
    EXPECT_EQ(text, "{\"x\":7,\"label\":\"seven\",\"half\":3.5}");
    auto* back = JsonCodec::Deserialize<SelfWritten*>(Str("{\"label\":\"eight\",\"x\":\"8\",\"more\":[1,{}]}"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->X, 8);
    EXPECT_EQ(Utf8(back->Label), "eight");
    EXPECT_EQ(back->MembersSeen, 3);
    // Inside a list, with an id that a later reference resolves.
    auto* list = JsonCodec::Deserialize<System::Collections::Generic::List<SelfWritten*>*>(
        Str("[{\"$id\":\"1\",\"x\":1,\"label\":\"a\"},{\"$ref\":\"1\"}]"));
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->Get(0), list->Get(1));
    // A member the bag constructor asks for and the text lacks, and a type without one.
    EXPECT_EQ(Outcome([] { JsonCodec::Deserialize<SelfWritten*>(Str("{\"label\":\"x\"}")); }), "SerializationException");
    EXPECT_EQ(Outcome([] { JsonCodec::Deserialize<BagWithoutConstructor*>(Str("{\"tag\":\"t\"}")); }), "JsonMappingError");
    EXPECT_EQ(Utf8(JsonCodec::Serialize(Runtime::New<BagWithoutConstructor>())), "{\"tag\":\"t\"}");
}

TEST_F(MapperTest, SettingsReachTheMapperWithRangeChecks)
{
    JsonMapper* plain = JsonMapper::Create(nullptr);
    EXPECT_EQ(plain->GetLoopPolicy(), 0);
    EXPECT_EQ(plain->FindConverter(Runtime::ClassOf<int32_t>()), nullptr);
    EXPECT_EQ(plain->GetTypeBinder(), Json::TypeNameBinder::GetShared());
    EXPECT_EQ(plain->GetContractProvider(), plain->GetContractProvider());

    JsonMapperSettings* bad = Settings();
    bad->SetLoopPolicy(3);
    EXPECT_EQ(Outcome([bad] { JsonMapper::Create(bad); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(Outcome([plain] { plain->SetTypeNamePolicy(5); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(Outcome([plain] { plain->SetTypeNamePolicy(-1); }), "ArgumentOutOfRangeException");
    plain->SetTypeNamePolicy(4);
    EXPECT_EQ(plain->GetTypeNamePolicy(), 4);

    // An empty converter entry is skipped; the first claiming converter wins.
    auto* list = Runtime::New<Json::ConverterList>();
    auto* first = Runtime::New<FailingConverter>();
    list->Add(nullptr);
    list->Add(first);
    list->Add(Runtime::New<FailingConverter>());
    EXPECT_EQ(JsonMapper::FindConverterIn(list, Runtime::ClassOf<int32_t>()), first);
    EXPECT_EQ(JsonMapper::FindConverterIn(list, Runtime::ClassOf<double>()), nullptr);
}

TEST_F(MapperTest, ReadPolicies)
{
    struct Case
    {
        const char* name;
        int32_t missing;
        const char* text;
        const char* outcome;
    };
    const Case cases[] = {
        {"missing member fails under 1", 1, "{\"Nope\":1,\"Needed\":\"x\",\"Present\":null}", "JsonMappingError"},
        {"missing member object skipped under 0", 0, "{\"Nope\":{\"a\":[1,{\"b\":2}]},\"Needed\":\"x\",\"Present\":null}", ""},
        {"always-required null fails", 0, "{\"Needed\":null,\"Present\":null}", "JsonMappingError"},
        {"always-required absent fails", 0, "{\"Present\":null}", "JsonMappingError"},
        {"must-be-present absent fails", 0, "{\"Needed\":\"x\"}", "JsonMappingError"},
        {"must-be-present accepts null", 0, "{\"Needed\":\"x\",\"Present\":null}", ""},
    };
    for (const Case& c : cases)
    {
        JsonMapperSettings* settings = Settings();
        settings->SetMissingMemberPolicy(c.missing);
        EXPECT_EQ(Outcome([&] { JsonCodec::DeserializeWithSettings<Strict*>(Str(c.text), settings); }), c.outcome)
            << c.name;
    }

    // Default 2 populates an absent member with its default value.
    JsonMapperSettings* populate = Settings();
    populate->SetDefaultMemberPolicy(Json::DefaultMemberPolicy::Populate);
    EXPECT_EQ(Read<Strict*>("{\"Needed\":\"x\",\"Present\":\"y\"}", populate)->Count, 5);
    EXPECT_EQ(Read<Strict*>("{\"Needed\":\"x\",\"Present\":\"y\"}")->Count, 0);

    // A get-only list is filled in place; a member name in another case still matches.
    WindowState* window = Read<WindowState*>("{\"history\":[4,5],\"WIDTH\":3}");
    EXPECT_EQ(window->Width, 3);
    ASSERT_EQ(window->GetHistory()->GetCount(), 2);
    EXPECT_EQ(window->GetHistory()->Get(1), 5);
}

TEST_F(MapperTest, WritePolicies)
{
    // Null 1 omits null members.
    auto* entry = Runtime::New<Entry>();
    JsonMapperSettings* omit = Settings();
    omit->SetNullMemberPolicy(Json::NullMemberPolicy::Ignore);
    EXPECT_EQ(Write(entry), "{\"Name\":null,\"Size\":0}");
    EXPECT_EQ(Write(entry, omit), "{\"Size\":0}");

    // Loops: 0 fails, 1 leaves the member out, 2 writes again until the nesting bound.
    auto* node = Runtime::New<Node>();
    node->Name = Str("n");
    node->Child = node;
    const char* expected[] = {"JsonMappingError", "{\"Name\":\"n\"}", "JsonMappingError"};
    for (int32_t policy = 0; policy < 3; ++policy)
    {
        JsonMapperSettings* settings = Settings();
        settings->SetLoopPolicy(policy);
        std::string written;
        const std::string outcome = Outcome([&] { written = Write(node, settings); });
        EXPECT_EQ(outcome.empty() ? written : outcome, expected[policy]) << "loop policy " << policy;
    }

    // An engine vector equal to the one being written is left out even under loop policy 0;
    // any other value type fails there.
    JsonMapperSettings* nesting = Settings();
    nesting->GetConverters()->Add(Runtime::New<NestingConverter>());
    EXPECT_EQ(Write(Runtime::Box(EngineVector{1, 2, 3}), nesting), "[1.0]");
    EXPECT_EQ(Outcome([&] { Write(Runtime::Box(PlainVector{1, 2, 3}), nesting); }), "JsonMappingError");

    // References 1: the second occurrence is a reference and reads back as the same object.
    auto* shared = Runtime::New<Node>();
    shared->Name = Str("s");
    auto* holder = Runtime::New<System::Collections::Generic::List<Node*>>();
    holder->Add(shared);
    holder->Add(shared);
    JsonMapperSettings* references = Settings();
    references->SetReferencePolicy(Json::ReferencePolicy::Objects);
    const std::string text = Write(holder, references);
    EXPECT_EQ(text, "[{\"$id\":\"1\",\"Name\":\"s\",\"Child\":null},{\"$ref\":\"1\"}]");
    auto* back = JsonCodec::DeserializeWithSettings<System::Collections::Generic::List<Node*>*>(Str(text.c_str()), references);
    ASSERT_EQ(back->GetCount(), 2);
    EXPECT_EQ(back->Get(0), back->Get(1));

    // Type names 4 mark only a value whose type differs from the declared one.
    auto* special = Runtime::New<SpecialNode>();
    special->Level = 2;
    auto* parent = Runtime::New<Node>();
    parent->Child = special;
    JsonMapperSettings* automatic = Settings();
    automatic->SetTypeNamePolicy(Json::TypeNamePolicy::Auto);
    const std::string marked = Write(parent, automatic);
    EXPECT_EQ(marked, "{\"Name\":null,\"Child\":{\"$type\":\"MapperTests.SpecialNode, JsonMapperTests\",\"Level\":2,"
                      "\"Name\":null,\"Child\":null}}");
    Node* readBack = Read<Node*>(marked.c_str(), automatic);
    ASSERT_NE(Runtime::As<SpecialNode>(readBack->Child), nullptr);
    EXPECT_EQ(static_cast<SpecialNode*>(readBack->Child)->Level, 2);

    // The same member names in the member sets of two types, and a name that matches only
    // ignoring case, recurring through one read.
    Node* named = Read<Node*>("{\"Name\":\"p\",\"Child\":{\"$type\":\"MapperTests.SpecialNode, JsonMapperTests\","
                              "\"Level\":3,\"name\":\"c\",\"Child\":{\"NAME\":\"g\",\"Child\":null}}}",
                              automatic);
    ASSERT_NE(Runtime::As<SpecialNode>(named->Child), nullptr);
    EXPECT_EQ(Utf8(named->Name), "p");
    EXPECT_EQ(Utf8(named->Child->Name), "c");
    EXPECT_EQ(static_cast<SpecialNode*>(named->Child)->Level, 3);
    ASSERT_NE(named->Child->Child, nullptr);
    EXPECT_EQ(Utf8(named->Child->Child->Name), "g");
}

// The text emitter writes plain fields (numbers, flags, texts) straight from the object; any
// other writer takes the general member steps. Both must give the same text under the policies
// that decide whether and how a member is written, and a converter claiming the field's type
// must still be asked.
TEST_F(MapperTest, PlainFieldsWriteAsTheGeneralMemberStepsDo)
{
    const auto throughTree = [](System::Object* value, JsonMapperSettings* settings) {
        auto* tree = Runtime::New<Json::JsonTreeWriter>();
        JsonMapper::Create(settings)->Serialize(static_cast<Json::JsonWriterBase*>(tree), value);
        return Utf8(tree->Result()->ToText(Json::WriterFormatting::Compact));
    };
    auto* blank = Runtime::New<WindowState>();
    auto* entry = Runtime::New<Entry>();
    entry->Size = 5;
    System::Object* values[] = {SampleWindow(), blank, entry, Runtime::New<Entry>()};
    const int32_t nullPolicies[] = {Json::NullMemberPolicy::Include, Json::NullMemberPolicy::Ignore};
    const int32_t defaultPolicies[] = {Json::DefaultMemberPolicy::Include, Json::DefaultMemberPolicy::Ignore};
    for (System::Object* value : values)
        for (int32_t nulls : nullPolicies)
            for (int32_t defaults : defaultPolicies)
            {
                JsonMapperSettings* settings = Settings();
                settings->SetNullMemberPolicy(nulls);
                settings->SetDefaultMemberPolicy(defaults);
                EXPECT_EQ(Write(value, settings), throughTree(value, settings))
                    << "null policy " << nulls << ", default policy " << defaults;
            }
    EXPECT_EQ(Write(blank), "{\"Title\":null,\"Width\":0,\"Scale\":0.0,\"Visible\":false,\"Entries\":null,\"Tags\":null,"
                            "\"Scores\":null,\"Extra\":null,\"History\":[]}");

    // A converter that claims int32_t is asked for the integer fields and fails them.
    JsonMapperSettings* failing = Settings();
    failing->GetConverters()->Add(Runtime::New<FailingConverter>());
    EXPECT_EQ(Outcome([&] { Write(entry, failing); }), "NotSupportedException");
}

TEST_F(MapperTest, TypeMarkersOfReceivedText)
{
    const char* text = "{\"Child\":{\"$type\":\"MapperTests.SpecialNode, JsonMapperTests\",\"Level\":2}}";
    // Policy 0 (received text): the marker is read and ignored.
    Node* plain = Read<Node*>(text);
    EXPECT_EQ(Runtime::As<SpecialNode>(plain->Child), nullptr);

    // A marker naming a type that is not assignable fails before any member is read: the
    // failing converter of the member would otherwise be reached.
    JsonMapperSettings* named = Settings();
    named->SetTypeNamePolicy(Json::TypeNamePolicy::Objects);
    named->GetConverters()->Add(Runtime::New<FailingConverter>());
    EXPECT_EQ(Outcome([named] {
                  JsonCodec::DeserializeWithSettings<Node*>(
                      Str("{\"Child\":{\"$type\":\"MapperTests.Entry, JsonMapperTests\",\"Size\":1}}"), named);
              }),
              "JsonMappingError");
    // Only registered types resolve.
    EXPECT_EQ(Outcome([named] {
                  JsonCodec::DeserializeWithSettings<Node*>(Str("{\"$type\":\"Nowhere.Gadget\",\"Name\":\"x\"}"), named);
              }),
              "JsonMappingError");
}

TEST_F(MapperTest, ConstructorParametersMatchIgnoringCase)
{
    Sized* sized = Read<Sized*>("{\"label\":\"box\",\"Width\":7,\"Extra\":2}");
    EXPECT_EQ(sized->Width, 7);
    EXPECT_EQ(Utf8(sized->Label), "box");
    EXPECT_EQ(sized->Extra, 2);
    // A truncated object still constructs from what was read.
    EXPECT_EQ(Read<Sized*>("{\"Width\":4}")->Width, 4);
}

TEST_F(MapperTest, HandledFailuresSkipOneElementAndUnhandledOnesReachTheCaller)
{
    // A list item whose error the handler marks handled is left out; the others stay.
    auto* sink = Runtime::New<HandlerSink>();
    sink->handle = true;
    JsonMapperSettings* settings = Settings();
    settings->SetErrorHandler(sink->MakeHandler());
    WindowState* window = Read<WindowState*>("{\"History\":[1,\"x\",{\"a\":[2]},3],\"Width\":9}", settings);
    ASSERT_EQ(window->GetHistory()->GetCount(), 2);
    EXPECT_EQ(window->GetHistory()->Get(1), 3);
    EXPECT_EQ(window->Width, 9);
    EXPECT_EQ(sink->calls, 2);
    EXPECT_EQ(Runtime::Unbox<int32_t>(sink->lastMember), 1);

    // A record's error callback handles a failing member; the next member is still read.
    Forgiving* forgiving = Read<Forgiving*>("{\"Number\":\"many\",\"Other\":4}");
    EXPECT_EQ(forgiving->errors, 1);
    EXPECT_EQ(forgiving->Other, 4);

    // Unhandled: the converter's own error object arrives, not wrapped by the containers.
    auto* watcher = Runtime::New<HandlerSink>();
    JsonMapperSettings* failing = Settings();
    failing->SetErrorHandler(watcher->MakeHandler());
    failing->GetConverters()->Add(Runtime::New<FailingConverter>());
    System::Exception* caught = nullptr;
    try
    {
        JsonCodec::DeserializeWithSettings<Node*>(Str("{\"Child\":{\"Child\":{\"Name\":\"x\"}}}"), failing);
        Read<WindowState*>("{\"Entries\":[{\"Size\":1}]}", failing);
    }
    catch (System::NotSupportedException* error)
    {
        caught = error;
    }
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught, watcher->lastError);
    EXPECT_EQ(watcher->calls, 3);
}

TEST_F(MapperTest, NestingIsBoundedByTheReadersLimit)
{
    std::string deep(300, '[');
    deep += std::string(300, ']');
    EXPECT_EQ(Outcome([&] { JsonCodec::Deserialize(Str(deep.c_str())); }).substr(0, 13), "JsonReadError");
    EXPECT_EQ(Outcome([&] { JsonCodec::Deserialize<WindowState*>(Str(("{\"Extra\":" + deep + "}").c_str())); })
                  .substr(0, 13),
              "JsonReadError");
}
TEST_F(MapperTest, TextFormsOfTypesAndMapKeys)
{
    EXPECT_EQ(Write(Runtime::ClassOf<Entry>()->GetTypeObject()), "\"MapperTests.Entry, JsonMapperTests\"");
    auto* byNumber = Runtime::New<System::Collections::Generic::Dictionary<int32_t, double>>();
    byNumber->Set(-3, 0.5);
    const std::string text = Write(byNumber);
    EXPECT_EQ(text, "{\"-3\":0.5}");
    auto* back = Read<System::Collections::Generic::Dictionary<int32_t, double>*>(text.c_str());
    EXPECT_EQ(back->Get(-3), 0.5);
}

TEST_F(MapperTest, UntypedMembersRefuseRepeatedNamesCleanly)
{
    // The token tree refuses the second name; the capture's writer is still released safely.
    EXPECT_EQ(Outcome([] { JsonCodec::Deserialize<WindowState*>(Str("{\"Extra\":[{\"a\":1,\"a\":[2]}]}")); }),
              "ArgumentException");
    EXPECT_EQ(Outcome([] { JsonCodec::Deserialize<WindowState*>(Str("{\"Extra\":{\"a\":{\"b\":1,\"b\":2}}}")); }),
              "ArgumentException");
}
} // namespace
