// Registered record types of the mapper tests, modelled on what the game maps: a resource list
// of entries, saved window state with a get-only list, a dictionary and an untyped member, a
// self-referencing node and its derived kind, records with constructor parameters, required
// members and an error callback. Registered once in their own test assembly.
#pragma once

#include "game/lib/json/mapping/FactoryConverter.h"
#include "game/lib/json/mapping/JsonValueConverter.h"
#include "game/lib/json/mapping/MappingAnnotations.h"
#include "game/lib/json/mapping/TypeContract.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/Serialization/SerializationAttributes.h"

#include <cstdint>

namespace Json
{
class MappingErrorEvent;
class MappingErrorHandler;
class MappingErrorInfo;
} // namespace Json

namespace MapperFixtures
{
using StringList = System::Collections::Generic::List<System::String*>;
using IntList = System::Collections::Generic::List<int32_t>;
using ScoreMap = System::Collections::Generic::Dictionary<System::String*, int32_t>;

class Entry final : public System::Object
{
public:
    System::String* Name = nullptr;
    int32_t Size = 0;
    static void RegisterClass(Runtime::ClassBuilder<Entry>& builder);
};

using EntryList = System::Collections::Generic::List<Entry*>;

// Saved window state: lists, a dictionary, an untyped member and a get-only list.
class WindowState final : public System::Object
{
public:
    WindowState();
    System::String* Title = nullptr;
    int32_t Width = 0;
    double Scale = 0.0;
    bool Visible = false;
    EntryList* Entries = nullptr;
    StringList* Tags = nullptr;
    ScoreMap* Scores = nullptr;
    System::Object* Extra = nullptr;
    IntList* GetHistory() const { return m_History; }
    static void RegisterClass(Runtime::ClassBuilder<WindowState>& builder);

private:
    IntList* m_History;
};

class Node : public System::Object
{
public:
    System::String* Name = nullptr;
    Node* Child = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<Node>& builder);
};

class SpecialNode final : public Node
{
public:
    int32_t Level = 0;
    static void RegisterClass(Runtime::ClassBuilder<SpecialNode>& builder);
};

// Only a constructor with parameters; one member is set after construction.
class Sized final : public System::Object
{
public:
    Sized(int32_t width, System::String* label) : Width(width), Label(label) {}
    int32_t Width;
    System::String* Label;
    int32_t Extra = 0;
    static void RegisterClass(Runtime::ClassBuilder<Sized>& builder);
};

// Writes itself as "x", "label" and "half" (x / 2) and is rebuilt from "x" and "label" by its
// bag constructor, which counts the members it was handed. BagWithoutConstructor has no bag constructor.
class SelfWritten final : public System::Object, public System::Serialization::ISerializable
{
public:
    SelfWritten(int32_t x, System::String* label) : X(x), Label(label) {}
    SelfWritten(System::Serialization::SerializationInfo* info, Json::MappingContext context);
    void GetObjectData(System::Serialization::SerializationInfo* info,
                       const System::Serialization::StreamingContext& context) override;
    int32_t X;
    System::String* Label;
    int32_t MembersSeen = 0;
    int32_t ContextState = 0;
    static void RegisterClass(Runtime::ClassBuilder<SelfWritten>& builder);
};

class BagWithoutConstructor final : public System::Object, public System::Serialization::ISerializable
{
public:
    void GetObjectData(System::Serialization::SerializationInfo* info,
                       const System::Serialization::StreamingContext& context) override;
    static void RegisterClass(Runtime::ClassBuilder<BagWithoutConstructor>& builder);
};

// Needed always requires a value, Present must appear (null allowed), Count defaults to 5.
class Strict final : public System::Object
{
public:
    System::String* Needed = nullptr;
    System::String* Present = nullptr;
    int32_t Count = 0;
    static void RegisterClass(Runtime::ClassBuilder<Strict>& builder);
};

// Its error callback marks every failure handled and counts them.
class Forgiving final : public System::Object
{
public:
    int32_t Number = 0;
    int32_t Other = 0;
    int32_t errors = 0;
    void OnError(Json::MappingContext context, Json::MappingErrorInfo* info);
    static void RegisterClass(Runtime::ClassBuilder<Forgiving>& builder);
};

// The resource and version list of the content update: a version and named entries.
class ResourceItem final : public System::Object
{
public:
    System::String* Tag = nullptr;
    System::String* Path = nullptr;
    System::String* Group = nullptr;
    int64_t Value = 0;
    int64_t Size = 0;
    static void RegisterClass(Runtime::ClassBuilder<ResourceItem>& builder);
};

class ResourceList final : public System::Object
{
public:
    System::String* Version = nullptr;
    System::Collections::Generic::Dictionary<System::String*, ResourceItem*>* Entries = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<ResourceList>& builder);
};

// A value record of the downloads: read one by one and as an array.
struct DownloadRecord
{
    int32_t Id;
    int64_t Bytes;
    bool Done;
    System::String* Name;
    static void RegisterClass(Runtime::ClassBuilder<DownloadRecord>& builder);
};

// A value type carrying the name of the engine's three-component vector.
struct EngineVector
{
    float x;
    float y;
    float z;
    static void RegisterClass(Runtime::ClassBuilder<EngineVector>& builder);
};

// A plain value type of the same shape.
struct PlainVector
{
    float x;
    float y;
    float z;
    static void RegisterClass(Runtime::ClassBuilder<PlainVector>& builder);
};

// Writes a vector as an array of its x and then, through the mapper, the vector itself again.
class NestingConverter final : public Json::JsonValueConverter
{
public:
    void ConvertToJson(Json::JsonWriterBase* writer, System::Object* value, Json::JsonMapper* mapper) override;
    System::Object* ConvertFromJson(Json::JsonReaderBase* reader, Runtime::Class* targetType, System::Object* existingValue,
                                    Json::JsonMapper* mapper) override;
    bool CanConvert(Runtime::Class* type) override;
};

// Receives the mapper's error notifications; marks them handled when asked to.
class HandlerSink final : public System::Object
{
public:
    bool handle = false;
    int32_t calls = 0;
    System::Object* lastMember = nullptr;
    System::Exception* lastError = nullptr;
    void OnError(System::Object* sender, Json::MappingErrorEvent* event);
    // A new handler delegate calling OnError of this sink.
    Json::MappingErrorHandler* MakeHandler();
    static void RegisterClass(Runtime::ClassBuilder<HandlerSink>& builder);
};

// Claims int32_t and fails every read and write with NotSupportedException.
class FailingConverter final : public Json::JsonValueConverter
{
public:
    void ConvertToJson(Json::JsonWriterBase* writer, System::Object* value, Json::JsonMapper* mapper) override;
    System::Object* ConvertFromJson(Json::JsonReaderBase* reader, Runtime::Class* targetType, System::Object* existingValue,
                                    Json::JsonMapper* mapper) override;
    bool CanConvert(Runtime::Class* type) override;
};

// Creates entries already sized 99 (or nothing, when asked to fail); counts its calls.
class EntryFactory final : public Json::FactoryConverter<Entry>
{
public:
    bool createNothing = false;
    int32_t made = 0;
    Entry* MakeInstance(Runtime::Class* objectType) override;
};

enum class PaintHue : int32_t
{
    Red = 0,
    DarkRed = 1,
};

void RegisterMapperFixtures();
} // namespace MapperFixtures
