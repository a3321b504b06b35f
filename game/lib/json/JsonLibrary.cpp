/*
 * Publishes the library's classes under managed names in one metadata image and keeps the generic
 * definitions in a table for later lookup. RegisterJsonLibrary does the work in a single pass: the
 * base class library first, then the image, the generic definitions, the ordinary classes and
 * value types, and the schema classes last. GetJsonGenericDefinition only reads the table that
 * this pass fills, so registration has to come first. The table is addressed by position, which
 * ties the order of the generic registrations to the order of the JsonGenericDefinition values.
 */
#include "game/lib/json/JsonLibrary.h"

#include "game/lib/json/Base64ChunkWriter.h"
#include "game/lib/json/CharAccumulator.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/JsonTextParser.h"
#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/JsonWriterBase.h"
#include "game/lib/json/CollectionSupport.h"
#include "game/lib/json/EntryArrayCursor.h"
#include "game/lib/json/IndexCursor.h"
#include "game/lib/json/InvokeCallFactory.h"
#include "game/lib/json/ReflectionSupport.h"
#include "game/lib/json/TypeConversion.h"
#include "game/lib/json/bson/BsonDocumentEncoder.h"
#include "game/lib/json/bson/BsonEmitter.h"
#include "game/lib/json/bson/BsonNodes.h"
#include "game/lib/json/bson/BsonParser.h"
#include "game/lib/json/mapping/JsonMapper.h"
#include "game/lib/json/mapping/JsonValueConverter.h"
#include "game/lib/json/mapping/MapperPasses.h"
#include "game/lib/json/mapping/StandardConverters.h"
#include "game/lib/json/mapping/XmlTreeConverter.h"
#include "game/lib/json/mapping/MappingAnnotations.h"
#include "game/lib/json/mapping/MemberMapping.h"
#include "game/lib/json/mapping/ReferenceIds.h"
#include "game/lib/json/mapping/StandardContractProvider.h"
#include "game/lib/json/mapping/TypeContract.h"
#include "game/lib/json/schema/SchemaFromTypeGenerator.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/JsonTreeReader.h"
#include "game/lib/json/tree/JsonTreeWriter.h"
#include "game/lib/json/tree/TokenCompanions.h"
#include "game/lib/json/tree/TokenPathQuery.h"
#include "game/lib/json/tree/internal/NativeTextSink.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace Json
{
namespace
{
// One slot for each JsonGenericDefinition value, sized by Count, which is 12. Static storage
// starts out zeroed, so every slot is null until RegisterJsonLibrary fills it.
Runtime::Class* s_JsonGenericDefinitions[static_cast<int>(JsonGenericDefinition::Count)];
} // namespace

// Gives null before registration has run. The index is not checked, so pass one of the named
// definitions; Count is the table's size and would point one past its last slot.
Runtime::Class* GetJsonGenericDefinition(JsonGenericDefinition which)
{
    return s_JsonGenericDefinitions[static_cast<int>(which)];
}

void RegisterJsonLibrary()
{
    static bool s_Registered = false;
    // A plain flag without a lock, which is enough because registration belongs to the main
    // thread.
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call made during registration returns at once
    // instead of registering everything twice. It also means that a pass which ends in an error is
    // not repeated by a later call.
    s_Registered = true;
    // Comes before everything else because the registrations below name System classes such as
    // Object, Exception and Attribute as parents.
    System::RegisterClassLibrary();
    // All registrations below share this image and the namespace after it, and both are handed on
    // to the schema classes at the end. The names are what managed lookups by text would have to
    // match, so renaming a C++ class does not require changing its string here.
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("GameFirstPass.dll");
    const char* ns = "Game.Json";
    // The first two definitions are written out singly because their flags differ: this one is
    // sealed and the next is not. Their literal slots 0 and 1 must stay equal to CopyOnWriteCache
    // and TwoWayMap in the enum.
    s_JsonGenericDefinitions[0] = Runtime::MetadataRegistry::RegisterGenericDefinition(
        image, ns, "CopyOnWriteCache`2", 2, Runtime::ClassOf<System::Object>(), Runtime::kClassPublic | Runtime::kClassSealed);
    s_JsonGenericDefinitions[1] = Runtime::MetadataRegistry::RegisterGenericDefinition(
        image, ns, "TwoWayMap`2", 2, Runtime::ClassOf<System::Object>(), Runtime::kClassPublic);
    // The order of this list is the enum order from CastEnumerator on, and the compiler does not
    // check it. The number after the backquote is the count of type parameters in managed naming
    // and must equal the second field. A plus sign marks a nested type: the Cursor inside
    // TypeFilterSequence`1 has no suffix of its own, yet its count is 1 because a nested type
    // shares the parameters of the type around it.
    const std::pair<const char*, int32_t> bridges[] = {
        {"CastEnumerator`1", 1}, {"CollectionBridge`1", 1}, {"ListBridge`1", 1}, {"DictionaryBridge`2", 2}, {"EntryCursor`2", 2},
        {"PairCursor`2", 2}, {"TypeFilterSequence`1", 1}, {"TypeFilterSequence`1+Cursor", 1},
        {"TokenValuesSequence`2", 2}, {"TokenConvertSequence`2", 2}};
    // The offset 2 skips the two slots filled above. Entry 0, CastEnumerator`1, goes to slot 2 and
    // entry 9, TokenConvertSequence`2, to slot 11, the last one before Count. A new generic class
    // therefore needs an entry here and an enum value at the same place; a longer list without the
    // enum value would write past the table.
    for (size_t i = 0; i < std::size(bridges); ++i)
        s_JsonGenericDefinitions[2 + i] = Runtime::MetadataRegistry::RegisterGenericDefinition(
            image, ns, bridges[i].first, bridges[i].second, Runtime::ClassOf<System::Object>(), Runtime::kClassPublic);
    // For the base classes that are not created themselves. From here on, a parent that belongs to
    // the library is registered above its children, so put a new class below its base.
    const uint32_t kAbstract = Runtime::kClassPublic | Runtime::kClassAbstract;
    // The three error classes are the ones registered here as serializable; JsonMappingError
    // follows further down with the same flags.
    Runtime::RegisterClass<JsonReadError, System::Exception>(image, ns, "JsonReadError", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<JsonWriterError, System::Exception>(image, ns, "JsonWriterError", Runtime::kClassPublic | Runtime::kClassSerializable);
    // Calls that pass no flags leave them to RegisterClass, so write the flags out where a class
    // must be sealed, abstract or serializable.
    Runtime::RegisterClass<JsonUniqueId, System::Object>(image, ns, "JsonUniqueId");
    Runtime::RegisterClass<CharAccumulator, System::Object>(image, ns, "CharAccumulator");
    Runtime::RegisterClass<Base64ChunkWriter, System::Object>(image, ns, "Base64ChunkWriter");
    // The text, BSON and tree readers all name this class as their parent, and the three matching
    // writers name JsonWriterBase. Code that is written against the two bases therefore works with
    // each format.
    Runtime::RegisterClass<JsonReaderBase, System::Object>(image, ns, "JsonReaderBase", kAbstract);
    Runtime::RegisterClass<JsonTextParser, JsonReaderBase>(image, ns, "JsonTextParser");
    Runtime::RegisterClass<JsonWriterBase, System::Object>(image, ns, "JsonWriterBase", kAbstract);
    Runtime::RegisterClass<JsonTextEmitter, JsonWriterBase>(image, ns, "JsonTextEmitter");
    Runtime::RegisterClass<BsonNode, System::Object>(image, ns, "BsonNode", kAbstract);
    Runtime::RegisterClass<BsonDocumentNode, BsonNode>(image, ns, "BsonDocumentNode");
    Runtime::RegisterClass<BsonArrayNode, BsonNode>(image, ns, "BsonArrayNode");
    Runtime::RegisterClass<BsonScalarNode, BsonNode>(image, ns, "BsonScalarNode");
    // Text is a kind of scalar node here, but the regex node below hangs directly under BsonNode.
    // A type test for BsonScalarNode thus accepts text and rejects a regex. BsonMember is not a
    // node at all.
    Runtime::RegisterClass<BsonTextNode, BsonScalarNode>(image, ns, "BsonTextNode");
    Runtime::RegisterClass<BsonRegexNode, BsonNode>(image, ns, "BsonRegexNode");
    Runtime::RegisterClass<BsonMember, System::Object>(image, ns, "BsonMember");
    Runtime::RegisterClass<BsonObjectIdentifier, System::Object>(image, ns, "BsonObjectIdentifier");
    Runtime::RegisterClass<BsonDocumentEncoder, System::Object>(image, ns, "BsonDocumentEncoder");
    Runtime::RegisterClass<BsonEmitter, JsonWriterBase>(image, ns, "BsonEmitter");
    Runtime::RegisterClass<BsonContainerFrame, System::Object>(image, ns, "BsonContainerFrame");
    Runtime::RegisterClass<BsonParser, JsonReaderBase>(image, ns, "BsonParser");
    Runtime::RegisterClass<JsonToken, System::Object>(image, ns, "JsonToken", kAbstract);
    Runtime::RegisterClass<JsonContainerToken, JsonToken>(image, ns, "JsonContainerToken", kAbstract);
    Runtime::RegisterClass<JsonObjectToken, JsonContainerToken>(image, ns, "JsonObjectToken");
    // A property counts as a container token, next to object, array and constructor, so a test for
    // JsonContainerToken matches properties too.
    Runtime::RegisterClass<JsonPropertyToken, JsonContainerToken>(image, ns, "JsonPropertyToken");
    Runtime::RegisterClass<JsonArrayToken, JsonContainerToken>(image, ns, "JsonArrayToken");
    Runtime::RegisterClass<JsonConstructorToken, JsonContainerToken>(image, ns, "JsonConstructorToken");
    Runtime::RegisterClass<JsonValueToken, JsonToken>(image, ns, "JsonValueToken");
    // Raw text derives from the value token, so a test for JsonValueToken also accepts it. Test
    // for JsonRawToken first where the two must be told apart.
    Runtime::RegisterClass<JsonRawToken, JsonValueToken>(image, ns, "JsonRawToken");
    Runtime::RegisterClass<JsonValueConverter, System::Object>(image, ns, "JsonValueConverter", kAbstract);
    Runtime::RegisterClass<ConverterAnnotation, System::Attribute>(image, ns, "ConverterAnnotation",
                                                                   Runtime::kClassPublic | Runtime::kClassSealed);
    // Shared by the annotations that are sealed. ContainerMappingAnnotation is abstract instead,
    // because the array and object annotations derive from it.
    const uint32_t kSealedAnnotation = Runtime::kClassPublic | Runtime::kClassSealed;
    Runtime::RegisterClass<ContainerMappingAnnotation, System::Attribute>(image, ns, "ContainerMappingAnnotation", kAbstract);
    Runtime::RegisterClass<ArrayMappingAnnotation, ContainerMappingAnnotation>(image, ns, "ArrayMappingAnnotation", kSealedAnnotation);
    Runtime::RegisterClass<ObjectMappingAnnotation, ContainerMappingAnnotation>(image, ns, "ObjectMappingAnnotation", kSealedAnnotation);
    Runtime::RegisterClass<ConstructorMappingAnnotation, System::Attribute>(image, ns, "ConstructorMappingAnnotation", kSealedAnnotation);
    Runtime::RegisterClass<IgnoreMappingAnnotation, System::Attribute>(image, ns, "IgnoreMappingAnnotation", kSealedAnnotation);
    Runtime::RegisterClass<MemberMappingAnnotation, System::Attribute>(image, ns, "MemberMappingAnnotation", kSealedAnnotation);
    // Value types are registered without a parent argument, unlike the classes around them.
    Runtime::RegisterValueType<TypePairKey>(image, ns, "TypePairKey");
    Runtime::RegisterClass<CastFunction, System::Object>(image, ns, "CastFunction");
    Runtime::RegisterClass<MemberChangedHandler, System::Object>(image, ns, "MemberChangedHandler");
    Runtime::RegisterClass<NamedLock, System::Object>(image, ns, "NamedLock");
    Runtime::RegisterClass<JsonTreeReader, JsonReaderBase>(image, ns, "JsonTreeReader");
    Runtime::RegisterClass<JsonTreeWriter, JsonWriterBase>(image, ns, "JsonTreeWriter");
    // With TextWriter as its parent, the sink can be handed to code that expects any text writer.
    Runtime::RegisterClass<NativeTextSink, System::IO::TextWriter>(image, ns, "NativeTextSink", Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<TokenPathQuery, System::Object>(image, ns, "TokenPathQuery");
    Runtime::RegisterClass<TokenDeepComparer, System::Object>(image, ns, "TokenDeepComparer", Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<NewItemNotice, System::Object>(image, ns, "NewItemNotice");
    Runtime::RegisterClass<JsonMappingError, System::Exception>(image, ns, "JsonMappingError", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<ErrorCallbackAnnotation, System::Attribute>(image, ns, "ErrorCallbackAnnotation", kSealedAnnotation);
    Runtime::RegisterValueType<AnnotationSource>(image, ns, "AnnotationSource");
    Runtime::RegisterValueType<AnnotationKey>(image, ns, "AnnotationKey");
    Runtime::RegisterClass<MethodCall, System::Object>(image, ns, "MethodCall");
    Runtime::RegisterClass<InstanceCreator, System::Object>(image, ns, "InstanceCreator");
    Runtime::RegisterClass<MemberValueAccessor, System::Object>(image, ns, "MemberValueAccessor");
    Runtime::RegisterClass<CallFactoryBase, System::Object>(image, ns, "CallFactoryBase", kAbstract);
    Runtime::RegisterClass<InvokeCallFactory, CallFactoryBase>(image, ns, "InvokeCallFactory", Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<ListAdapter, System::Object>(image, ns, "ListAdapter");
    Runtime::RegisterClass<MapAdapter, System::Object>(image, ns, "MapAdapter");
    Runtime::RegisterClass<IndexCursor, System::Object>(image, ns, "IndexCursor");
    Runtime::RegisterClass<EntryArrayCursor, System::Object>(image, ns, "EntryArrayCursor");
    Runtime::RegisterClass<TypeContract, System::Object>(image, ns, "TypeContract", kAbstract);
    Runtime::RegisterClass<RecordContract, TypeContract>(image, ns, "RecordContract");
    Runtime::RegisterClass<ListContract, TypeContract>(image, ns, "ListContract");
    Runtime::RegisterClass<MapContract, TypeContract>(image, ns, "MapContract");
    Runtime::RegisterClass<ScalarContract, TypeContract>(image, ns, "ScalarContract");
    Runtime::RegisterClass<TextContract, TypeContract>(image, ns, "TextContract");
    Runtime::RegisterClass<TokenTreeContract, TypeContract>(image, ns, "TokenTreeContract");
    Runtime::RegisterClass<CustomSerializableContract, TypeContract>(image, ns, "CustomSerializableContract");
    Runtime::RegisterClass<MemberMapping, System::Object>(image, ns, "MemberMapping");
    Runtime::RegisterClass<MemberMappingSet, System::Object>(image, ns, "MemberMappingSet");
    Runtime::RegisterClass<ContractProvider, System::Object>(image, ns, "ContractProvider", kAbstract);
    Runtime::RegisterClass<StandardContractProvider, ContractProvider>(image, ns, "StandardContractProvider");
    // The one three-step chain among the providers: a test for StandardContractProvider accepts
    // this class as well, so compare the exact class where only the standard one is meant.
    Runtime::RegisterClass<CamelCaseContractProvider, StandardContractProvider>(image, ns, "CamelCaseContractProvider");
    Runtime::RegisterValueType<ContractKeyPair>(image, ns, "ContractKeyPair");
    Runtime::RegisterValueType<ContractTypeKey>(image, ns, "ContractTypeKey");
    Runtime::RegisterValueType<IdentityKey>(image, ns, "IdentityKey");
    Runtime::RegisterClass<ReferenceResolver, System::Object>(image, ns, "ReferenceResolver", kAbstract);
    Runtime::RegisterClass<ReferenceIdTable, ReferenceResolver>(image, ns, "ReferenceIdTable");
    Runtime::RegisterValueType<QualifiedTypeName>(image, ns, "QualifiedTypeName");
    Runtime::RegisterClass<TypeNameBinder, System::Object>(image, ns, "TypeNameBinder");
    Runtime::RegisterClass<MappingErrorInfo, System::Object>(image, ns, "MappingErrorInfo");
    Runtime::RegisterClass<MappingErrorEvent, System::Object>(image, ns, "MappingErrorEvent");
    Runtime::RegisterClass<IdentityComparer, System::Object>(image, ns, "IdentityComparer", Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<CollectionChangeNotice, System::Object>(image, ns, "CollectionChangeNotice");
    Runtime::RegisterClass<MemberChangingNotice, System::Object>(image, ns, "MemberChangingNotice");
    // Registered as a real delegate type through MulticastDelegate, whereas MemberChangedHandler
    // above is a plain object in spite of the similar name.
    Runtime::RegisterClass<MappingErrorHandler, System::MulticastDelegate>(image, ns, "MappingErrorHandler",
                                                                          Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<JsonMapperSettings, System::Object>(image, ns, "JsonMapperSettings");
    Runtime::RegisterClass<JsonMapper, System::Object>(image, ns, "JsonMapper");
    // Derives from JsonMapper so that it can stand in wherever a mapper is expected.
    Runtime::RegisterClass<PassMapperProxy, JsonMapper>(image, ns, "PassMapperProxy");
    Runtime::RegisterClass<MapperPass, System::Object>(image, ns, "MapperPass", kAbstract);
    Runtime::RegisterClass<MapperReadPass, MapperPass>(image, ns, "MapperReadPass");
    Runtime::RegisterClass<MapperWritePass, MapperPass>(image, ns, "MapperWritePass");
    Runtime::RegisterClass<BsonObjectIdentifierConverter, JsonValueConverter>(image, ns, "BsonObjectIdentifierConverter");
    Runtime::RegisterClass<KeyValueEntryConverter, JsonValueConverter>(image, ns, "KeyValueEntryConverter");
    Runtime::RegisterClass<RegularExpressionConverter, JsonValueConverter>(image, ns, "RegularExpressionConverter");
    Runtime::RegisterClass<DateValueConverterBase, JsonValueConverter>(image, ns, "DateValueConverterBase", kAbstract);
    Runtime::RegisterClass<DateConstructorConverter, DateValueConverterBase>(image, ns, "DateConstructorConverter");
    Runtime::RegisterClass<DateTextConverter, DateValueConverterBase>(image, ns, "DateTextConverter");
    Runtime::RegisterClass<EnumMemberNameAnnotation, System::Attribute>(image, ns, "EnumMemberNameAnnotation", kSealedAnnotation);
    Runtime::RegisterClass<EnumNameMap, System::Object>(image, ns, "EnumNameMap");
    Runtime::RegisterClass<EnumNameConverter, JsonValueConverter>(image, ns, "EnumNameConverter");
    // Its parent is Object and not JsonValueConverter, so it cannot go into a converter list like
    // the converters around it.
    Runtime::RegisterClass<TokenValueConverter, System::Object>(image, ns, "TokenValueConverter");
    Runtime::RegisterClass<XmlNode, System::Object>(image, ns, "XmlNode");
    // A document is itself an XmlNode. This is the class that JsonCodec requests when it turns
    // text into XML.
    Runtime::RegisterClass<XmlDocument, XmlNode>(image, ns, "XmlDocument");
    Runtime::RegisterClass<XmlTreeConverter, JsonValueConverter>(image, ns, "XmlTreeConverter");
    // Runs last, when the library's other classes are already in the same image.
    RegisterSchemaClasses(image, ns);
}
} // namespace Json
