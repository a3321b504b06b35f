// Small registered types of the contract and reflection tests, registered once in their own
// test assembly.
#pragma once

#include "game/lib/json/mapping/JsonValueConverter.h"
#include "game/lib/json/mapping/MappingAnnotations.h"
#include "game/lib/json/mapping/TypeContract.h"
#include "game/lib/json/mapping/ReferenceIds.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace ContractFixtures
{
// Members with orders 2, unset and 0, a camel-cased property and a write test.
class Ordered final : public System::Object
{
public:
    int32_t Late = 0;
    int32_t Free = 0;
    int32_t Early = 0;
    int32_t GetValue() const { return m_Value; }
    void SetValue(int32_t value) { m_Value = value; }
    bool ShouldSerializeLate() { return Late != 0; }
    static void RegisterClass(Runtime::ClassBuilder<Ordered>& builder);

private:
    int32_t m_Value = 0;
};

// Two members mapped to one name.
class Clashing final : public System::Object
{
public:
    int32_t First = 0;
    int32_t Second = 0;
    static void RegisterClass(Runtime::ClassBuilder<Clashing>& builder);
};

// A private field in a base, listed only when non-public members are asked for.
class SecretBase : public System::Object
{
public:
    int32_t Shown = 0;
    static void RegisterClass(Runtime::ClassBuilder<SecretBase>& builder);

protected:
    int32_t m_Secret = 0;
};

class SecretDerived final : public SecretBase
{
public:
    int32_t Own = 0;
    static void RegisterClass(Runtime::ClassBuilder<SecretDerived>& builder);
};

Runtime::Class* GenericBaseDefinition();

// A generic base whose field has the type parameter as its type, and a class re-declaring it.
template <class T>
class GenericHolder : public System::Object
{
public:
    T Value{};
    static void RegisterGenericInstance(Runtime::ClassBuilder<GenericHolder>& builder)
    {
        builder.InstanceOf(GenericBaseDefinition(), {Runtime::ClassOf<T>()});
        builder.Field("Value", &GenericHolder::Value, Runtime::kFieldPublic).DeclaredAsGenericParameter(0);
    }
};

class Redeclaring final : public GenericHolder<int32_t>
{
public:
    int32_t Value = 0;
    static void RegisterClass(Runtime::ClassBuilder<Redeclaring>& builder);
};

// A dictionary by its interfaces, with and without the array annotation.
class PlainMap : public System::Object, public System::Collections::IDictionary,
                 public System::Collections::Generic::IDictionary<System::String*, int32_t>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<PlainMap>& builder);
};

class TaggedMap final : public PlainMap
{
public:
    static void RegisterClass(Runtime::ClassBuilder<TaggedMap>& builder);
};

// Only a constructor with arguments; Label is read-only.
class Constructed final : public System::Object
{
public:
    Constructed(int32_t count, System::String* label) : Count(count), Label(label) {}
    int32_t Count;
    System::String* Label;
    static void RegisterClass(Runtime::ClassBuilder<Constructed>& builder);
};

// Two public constructors with arguments, none without.
class TwoWays final : public System::Object
{
public:
    explicit TwoWays(int32_t count) : Count(count) {}
    explicit TwoWays(System::String* label) : Count(label == nullptr ? 0 : 1) {}
    int32_t Count;
    static void RegisterClass(Runtime::ClassBuilder<TwoWays>& builder);
};

// A parameterless constructor and an annotated one taking the member by its name.
class Marked final : public System::Object
{
public:
    Marked() = default;
    explicit Marked(int32_t count) : Count(count) {}
    int32_t Count = 0;
    static void RegisterClass(Runtime::ClassBuilder<Marked>& builder);
};

// A method marked before-writing and after-writing.
class DoubleCallback final : public System::Object
{
public:
    void OnWrite(Json::MappingContext context) { (void)context; }
    static void RegisterClass(Runtime::ClassBuilder<DoubleCallback>& builder);
};

// Callbacks in a base and a derived type.
class CallbackBase : public System::Object
{
public:
    int32_t calls = 0;
    void BaseRead(Json::MappingContext context) { calls += 1 + context.state; }
    static void RegisterClass(Runtime::ClassBuilder<CallbackBase>& builder);
};

class CallbackDerived final : public CallbackBase
{
public:
    void DerivedWrite(Json::MappingContext context) { calls += 100 + context.state; }
    static void RegisterClass(Runtime::ClassBuilder<CallbackDerived>& builder);
};

// Opt-in selection: only annotated members count; X has a specified flag without setter.
class OptIn final : public System::Object
{
public:
    int32_t Chosen = 0;
    int32_t Other = 0;
    bool GetChosenSpecified() const { return Chosen > 0; }
    static void RegisterClass(Runtime::ClassBuilder<OptIn>& builder);
};

// Declared by data-contract annotations.
class Contracted final : public System::Object
{
public:
    int32_t Marked = 0;
    int32_t Unmarked = 0;
    static void RegisterClass(Runtime::ClassBuilder<Contracted>& builder);
};

// A converter that takes texts only, named on an integer field.
class TextOnlyConverter final : public Json::JsonValueConverter
{
public:
    void ConvertToJson(Json::JsonWriterBase*, System::Object*, Json::JsonMapper*) override {}
    System::Object* ConvertFromJson(Json::JsonReaderBase*, Runtime::Class*, System::Object*, Json::JsonMapper*) override
    {
        return nullptr;
    }
    bool CanConvert(Runtime::Class* type) override;
};

class MisConverted final : public System::Object
{
public:
    int32_t Number = 0;
    static void RegisterClass(Runtime::ClassBuilder<MisConverted>& builder);
};

// A virtual property whose data-member annotation sits on the base declaration.
class LevelBase : public System::Object
{
public:
    virtual int32_t GetLevel() { return 1; }
    static void RegisterClass(Runtime::ClassBuilder<LevelBase>& builder);
};

class LevelDerived final : public LevelBase
{
public:
    int32_t GetLevel() override { return 2; }
    static void RegisterClass(Runtime::ClassBuilder<LevelDerived>& builder);
};

// A mapping pass stand-in offering the reference mappings.
class FakePass final : public System::Object, public Json::ReferenceMapSource
{
public:
    Json::ReferenceMap* GetReferenceMappings() override;

private:
    Json::ReferenceMap* m_Map = nullptr;
};

void RegisterContractFixtures();
} // namespace ContractFixtures
