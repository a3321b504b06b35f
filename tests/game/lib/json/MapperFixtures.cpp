/*
 * Registers the record types, converters and error sinks that the mapper tests read and write as
 * JSON, and implements their behaviour. RegisterMapperFixtures builds one test image, and the
 * RegisterClass functions give the mapper its member names, constructors and annotations. The rest
 * are hooks the mapper calls back during a read or write: bag writing and rebuilding, error
 * callbacks, converters and a factory. Several hooks count their calls or keep the last error so
 * that a test can check them afterwards. The expected texts in the tests depend on the names and
 * the order registered here.
 */
#include "tests/game/lib/json/MapperFixtures.h"

#include "game/lib/json/JsonWriterBase.h"
#include "game/lib/json/mapping/JsonMapper.h"
#include "game/lib/json/mapping/ReferenceIds.h"
#include "game/lib/json/mapping/StandardConverters.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Serialization/SerializationAttributes.h"
#include "platform/runtime/System/Serialization/SerializationInfo.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace MapperFixtures
{
namespace
{
// Builds a new annotation on each call, so two fields never share one requirement object.
Json::MemberMappingAnnotation* Requiring(Json::MemberRequirement requirement)
{
    auto* annotation = Runtime::New<Json::MemberMappingAnnotation>();
    annotation->SetRequirement(requirement);
    return annotation;
}
} // namespace

void Entry::RegisterClass(Runtime::ClassBuilder<Entry>& builder)
{
    builder.Field("Name", &Entry::Name, Runtime::kFieldPublic);
    builder.Field("Size", &Entry::Size, Runtime::kFieldPublic);
}

// The list has to exist before any read, because History is registered with a getter alone and is
// filled in place. Reading {"history":[4,5]} adds two items to this list.
WindowState::WindowState() : m_History(Runtime::New<IntList>()) {}

void WindowState::RegisterClass(Runtime::ClassBuilder<WindowState>& builder)
{
    builder.Field("Title", &WindowState::Title, Runtime::kFieldPublic);
    builder.Field("Width", &WindowState::Width, Runtime::kFieldPublic);
    builder.Field("Scale", &WindowState::Scale, Runtime::kFieldPublic);
    builder.Field("Visible", &WindowState::Visible, Runtime::kFieldPublic);
    builder.Field("Entries", &WindowState::Entries, Runtime::kFieldPublic);
    builder.Field("Tags", &WindowState::Tags, Runtime::kFieldPublic);
    builder.Field("Scores", &WindowState::Scores, Runtime::kFieldPublic);
    builder.Field("Extra", &WindowState::Extra, Runtime::kFieldPublic);
    builder.Property<&WindowState::GetHistory>("History");
}

void ResourceItem::RegisterClass(Runtime::ClassBuilder<ResourceItem>& builder)
{
    // The registered string is the JSON name, so these members appear in lower case although the
    // C++ members are capitalised.
    builder.Field("tag", &ResourceItem::Tag, Runtime::kFieldPublic);
    builder.Field("path", &ResourceItem::Path, Runtime::kFieldPublic);
    builder.Field("group", &ResourceItem::Group, Runtime::kFieldPublic);
    builder.Field("value", &ResourceItem::Value, Runtime::kFieldPublic);
    builder.Field("size", &ResourceItem::Size, Runtime::kFieldPublic);
}

void ResourceList::RegisterClass(Runtime::ClassBuilder<ResourceList>& builder)
{
    builder.Field("version", &ResourceList::Version, Runtime::kFieldPublic);
    builder.Field("entries", &ResourceList::Entries, Runtime::kFieldPublic);
}

void DownloadRecord::RegisterClass(Runtime::ClassBuilder<DownloadRecord>& builder)
{
    builder.Field("Id", &DownloadRecord::Id, Runtime::kFieldPublic);
    builder.Field("Bytes", &DownloadRecord::Bytes, Runtime::kFieldPublic);
    builder.Field("Done", &DownloadRecord::Done, Runtime::kFieldPublic);
    builder.Field("Name", &DownloadRecord::Name, Runtime::kFieldPublic);
}

void Node::RegisterClass(Runtime::ClassBuilder<Node>& builder)
{
    builder.Field("Name", &Node::Name, Runtime::kFieldPublic);
    builder.Field("Child", &Node::Child, Runtime::kFieldPublic);
}

void SpecialNode::RegisterClass(Runtime::ClassBuilder<SpecialNode>& builder)
{
    // Only the member added here is registered; Name and Child come from the registration of Node.
    // In the written text Level stands before the inherited members.
    builder.Field("Level", &SpecialNode::Level, Runtime::kFieldPublic);
}

void Sized::RegisterClass(Runtime::ClassBuilder<Sized>& builder)
{
    builder.Field("Width", &Sized::Width, Runtime::kFieldPublic);
    builder.Field("Label", &Sized::Label, Runtime::kFieldPublic);
    builder.Field("Extra", &Sized::Extra, Runtime::kFieldPublic);
    // The names follow the parameter order of the constructor, width then label. "WIDTH" differs
    // in case from the field Width, so a match has to ignore case:
    // {"label":"box","Width":7,"Extra":2} constructs with (7, "box") and then sets Extra to 2.
    builder.Constructor<int32_t, System::String*>().ParameterNames({"WIDTH", "label"});
}

// Rebuilds the object from the bag. A text value is converted, so "x":"8" gives 8, while a missing
// "label" ends in a SerializationException. MembersSeen also counts members nobody asks for: a
// text with label, x and more gives 3.
SelfWritten::SelfWritten(System::Serialization::SerializationInfo* info, Json::MappingContext context)
    : X(info->GetInt32(System::String::NewUtf8("x"))), Label(info->GetString(System::String::NewUtf8("label"))),
      MembersSeen(info->GetMemberCount()), ContextState(context.state)
{
}

void SelfWritten::GetObjectData(System::Serialization::SerializationInfo* info,
                                const System::Serialization::StreamingContext& context)
{
    (void)context;
    info->AddValue(System::String::NewUtf8("x"), Runtime::Box(X));
    info->AddValue(System::String::NewUtf8("label"), Label);
    // Dividing by 2.0 keeps the fraction, so 7 is written as 3.5 where integer division would give
    // 3. The bag constructor does not read this member back.
    info->AddValue(System::String::NewUtf8("half"), Runtime::Box(X / 2.0));
}

void SelfWritten::RegisterClass(Runtime::ClassBuilder<SelfWritten>& builder)
{
    builder.Implements<System::Serialization::ISerializable>();
    builder.Field("X", &SelfWritten::X, Runtime::kFieldPublic);
    // Only the bag constructor is registered, and the template arguments must repeat its exact
    // parameter types. The (int32_t, String*) constructor is for direct use by the tests.
    builder.Constructor<System::Serialization::SerializationInfo*, Json::MappingContext>();
}

void BagWithoutConstructor::GetObjectData(System::Serialization::SerializationInfo* info,
                           const System::Serialization::StreamingContext& context)
{
    (void)context;
    info->AddValue(System::String::NewUtf8("tag"), System::String::NewUtf8("t"));
}

void BagWithoutConstructor::RegisterClass(Runtime::ClassBuilder<BagWithoutConstructor>& builder)
{
    // No constructor is registered, so writing gives {"tag":"t"} but reading that text back ends
    // in a JsonMappingError.
    builder.Implements<System::Serialization::ISerializable>();
}

void Strict::RegisterClass(Runtime::ClassBuilder<Strict>& builder)
{
    // A null is refused here as well as an absence, whereas Present below accepts null:
    // {"Needed":"x","Present":null} reads, {"Needed":null,"Present":null} fails.
    builder.Field("Needed", &Strict::Needed, Runtime::kFieldPublic).Attribute(Requiring(Json::MemberRequirement::Always));
    builder.Field("Present", &Strict::Present, Runtime::kFieldPublic)
        .Attribute(Requiring(Json::MemberRequirement::MustBePresent));
    // The default lives in the metadata only; the field itself starts at 0. An absent Count
    // therefore stays 0 in a plain read and becomes 5 under the Populate policy.
    builder.Field("Count", &Strict::Count, Runtime::kFieldPublic)
        .Attribute(Runtime::New<System::ComponentModel::DefaultValueAttribute>(Runtime::Box(int32_t{5})));
}

void Forgiving::OnError(Json::MappingContext context, Json::MappingErrorInfo* info)
{
    (void)context;
    ++errors;
    // Marking the failure handled lets the read go on with the next member:
    // {"Number":"many","Other":4} leaves errors at 1 and Other at 4.
    info->SetHandled(true);
}

void Forgiving::RegisterClass(Runtime::ClassBuilder<Forgiving>& builder)
{
    builder.Field("Number", &Forgiving::Number, Runtime::kFieldPublic);
    builder.Field("Other", &Forgiving::Other, Runtime::kFieldPublic);
    // The annotation is what makes this method the error callback of the record.
    builder.Method<&Forgiving::OnError>("OnError").Attribute(Runtime::New<Json::ErrorCallbackAnnotation>());
}

void EngineVector::RegisterClass(Runtime::ClassBuilder<EngineVector>& builder)
{
    builder.Field("x", &EngineVector::x, Runtime::kFieldPublic);
    builder.Field("y", &EngineVector::y, Runtime::kFieldPublic);
    builder.Field("z", &EngineVector::z, Runtime::kFieldPublic);
}

void PlainVector::RegisterClass(Runtime::ClassBuilder<PlainVector>& builder)
{
    builder.Field("x", &PlainVector::x, Runtime::kFieldPublic);
    builder.Field("y", &PlainVector::y, Runtime::kFieldPublic);
    builder.Field("z", &PlainVector::z, Runtime::kFieldPublic);
}

// Hands the same boxed value back to the mapper while it is still being written, which triggers
// the loop check. For {1,2,3} the engine vector is left out the second time, giving [1.0], while
// the plain vector fails with a JsonMappingError under loop policy 0.
void NestingConverter::ConvertToJson(Json::JsonWriterBase* writer, System::Object* value, Json::JsonMapper* mapper)
{
    writer->OpenArray();
    // Unboxing yields the address of the struct, and x is the first field of both vector types, so
    // one float read serves either. Moving x would break this.
    writer->WriteValue(static_cast<double>(*static_cast<float*>(Runtime::Unbox(value))));
    mapper->SerializeCore(writer, value);
    writer->CloseArray();
}

System::Object* NestingConverter::ConvertFromJson(Json::JsonReaderBase* reader, Runtime::Class* targetType,
                                                  System::Object* existingValue, Json::JsonMapper* mapper)
{
    (void)reader;
    (void)targetType;
    (void)mapper;
    return existingValue;
}

bool NestingConverter::CanConvert(Runtime::Class* type)
{
    return type == Runtime::ClassOf<EngineVector>() || type == Runtime::ClassOf<PlainVector>();
}

void HandlerSink::OnError(System::Object* sender, Json::MappingErrorEvent* event)
{
    (void)sender;
    // One unhandled error can arrive several times on its way outwards: a failing Size inside
    // {"Entries":[{"Size":1}]} gives three calls, all with the same error object.
    ++calls;
    lastMember = event->GetErrorInfo()->GetMember();
    lastError = event->GetErrorInfo()->GetError();
    // The flag is only ever raised here; with handle false, the state of the error is left as it
    // was.
    if (handle)
        event->GetErrorInfo()->SetHandled(true);
}

Json::MappingErrorHandler* HandlerSink::MakeHandler()
{
    // The delegate is bound to this sink, so its counters record the calls. The class passed to Of
    // must be the one cast to.
    return static_cast<Json::MappingErrorHandler*>(
        System::Delegate::Of<&HandlerSink::OnError>(Runtime::ClassOf<Json::MappingErrorHandler>(), this));
}

void HandlerSink::RegisterClass(Runtime::ClassBuilder<HandlerSink>& builder)
{
    (void)builder;
}

void FailingConverter::ConvertToJson(Json::JsonWriterBase* writer, System::Object* value, Json::JsonMapper* mapper)
{
    (void)writer;
    (void)value;
    (void)mapper;
    // This error type differs from the mapper's own JsonMappingError, so a test can tell that the
    // converter was really reached.
    Runtime::ThrowNotSupported("no numbers here");
}

System::Object* FailingConverter::ConvertFromJson(Json::JsonReaderBase* reader, Runtime::Class* targetType,
                                                  System::Object* existingValue, Json::JsonMapper* mapper)
{
    (void)reader;
    (void)targetType;
    (void)existingValue;
    (void)mapper;
    Runtime::ThrowNotSupported("no numbers here");
}

bool FailingConverter::CanConvert(Runtime::Class* type)
{
    // Exact match: int64_t and double fields are not claimed, so a record without int32_t members
    // passes untouched.
    return type == Runtime::ClassOf<int32_t>();
}

Entry* EntryFactory::MakeInstance(Runtime::Class* objectType)
{
    (void)objectType;
    // Counted before the null exit, so refused creations are included.
    ++made;
    if (createNothing)
        return nullptr;
    auto* entry = Runtime::New<Entry>();
    // Differs from the 0 a plain Entry starts with, so an entry whose text has no Size shows who
    // created it.
    entry->Size = 99;
    return entry;
}

void RegisterMapperFixtures()
{
    // The static initialiser runs the lambda on the first call only, so every test's SetUp can
    // call this function without registering the types twice.
    static const bool s_Done = [] {
        // Image and namespace names are part of the type markers: SpecialNode is written as
        // "MapperTests.SpecialNode, JsonMapperTests". Renaming either breaks the expected texts.
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("JsonMapperTests.dll");
        const char* ns = "MapperTests";
        Runtime::RegisterClass<Entry, System::Object>(image, ns, "Entry");
        Runtime::RegisterClass<WindowState, System::Object>(image, ns, "WindowState");
        Runtime::RegisterClass<Node, System::Object>(image, ns, "Node");
        Runtime::RegisterClass<ResourceItem, System::Object>(image, ns, "ResourceItem");
        Runtime::RegisterClass<ResourceList, System::Object>(image, ns, "ResourceList");
        Runtime::RegisterValueType<DownloadRecord>(image, ns, "DownloadRecord");
        Runtime::RegisterClass<SpecialNode, Node>(image, ns, "SpecialNode");
        Runtime::RegisterClass<Sized, System::Object>(image, ns, "Sized");
        Runtime::RegisterClass<Strict, System::Object>(image, ns, "Strict");
        Runtime::RegisterClass<SelfWritten, System::Object>(image, ns, "SelfWritten");
        Runtime::RegisterClass<BagWithoutConstructor, System::Object>(image, ns, "BagWithoutConstructor");
        Runtime::RegisterClass<Forgiving, System::Object>(image, ns, "Forgiving");
        // Registered under the engine's namespace and type name rather than the test one. This
        // identity is what sets it apart from PlainVector, whose fields are the same.
        Runtime::RegisterValueType<EngineVector>(image, "NuvraEngine", "Vector3");
        Runtime::RegisterValueType<PlainVector>(image, ns, "PlainVector");
        Runtime::RegisterClass<NestingConverter, Json::JsonValueConverter>(image, ns, "NestingConverter");
        Runtime::RegisterClass<HandlerSink, System::Object>(image, ns, "HandlerSink");
        Runtime::RegisterClass<EntryFactory, Json::JsonValueConverter>(image, ns, "EntryFactory");
        Runtime::RegisterEnum<PaintHue>(image, ns, "PaintHue", {{"Red", PaintHue::Red}, {"DarkRed", PaintHue::DarkRed}},
                                     Runtime::kClassPublic | Runtime::kClassSealed | Runtime::kClassSerializable,
                                     {Runtime::New<Json::EnumMemberNameAnnotation>(System::String::NewUtf8("DarkRed"),
                                                                                   System::String::NewUtf8("dark-red"))});
        Runtime::RegisterClass<FailingConverter, Json::JsonValueConverter>(image, ns, "FailingConverter");
        return true;
    }();
    (void)s_Done;
}
} // namespace MapperFixtures
