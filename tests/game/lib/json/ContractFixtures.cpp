/*
 * Describes the fixture types to the runtime, so that contract and reflection code can find their
 * members, constructors, callbacks and annotations. RegisterContractFixtures creates the test
 * image once, stores the generic definition and then registers the classes, bases before derived
 * types. Each RegisterClass lists what reflection sees of its type, and the names and flags given
 * there can differ from the C++ declaration. Tests that use these types have to call
 * RegisterContractFixtures first.
 */
#include "tests/game/lib/json/ContractFixtures.h"

#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Serialization/SerializationAttributes.h"
#include "platform/runtime/System/String.h"

namespace ContractFixtures
{
namespace
{
// Null until RegisterContractFixtures sets it. GenericHolder instances read it through
// GenericBaseDefinition when they describe themselves.
Runtime::Class* s_GenericBaseDefinition = nullptr;

// Makes a new annotation on each call, so no two members share one. An order of 0 is set
// explicitly and differs from having no order.
Json::MemberMappingAnnotation* OrderedAs(int32_t order)
{
    Json::MemberMappingAnnotation* annotation = Runtime::New<Json::MemberMappingAnnotation>();
    annotation->SetOrder(order);
    return annotation;
}

Json::MemberMappingAnnotation* NamedAs(const char* name)
{
    return Runtime::New<Json::MemberMappingAnnotation>(System::String::NewUtf8(name));
}
} // namespace

// Gives the template in the header access to the definition, which is local to this source file.
// Returns null before registration.
Runtime::Class* GenericBaseDefinition()
{
    return s_GenericBaseDefinition;
}

// Fields are registered as Late, Free, Early but carry the orders 2, none and 0, so sorting by
// order gives a different sequence from registration.
void Ordered::RegisterClass(Runtime::ClassBuilder<Ordered>& builder)
{
    builder.Field("Late", &Ordered::Late, Runtime::kFieldPublic).Attribute(OrderedAs(2));
    builder.Field("Free", &Ordered::Free, Runtime::kFieldPublic);
    builder.Field("Early", &Ordered::Early, Runtime::kFieldPublic).Attribute(OrderedAs(0));
    builder.Field("m_Value", &Ordered::m_Value);
    builder.Property<&Ordered::GetValue, &Ordered::SetValue>("Value");
    // The method is tied to its field by name alone: "ShouldSerialize" followed by "Late".
    // Renaming either one breaks the link.
    builder.Method<&Ordered::ShouldSerializeLate>("ShouldSerializeLate");
}

void Clashing::RegisterClass(Runtime::ClassBuilder<Clashing>& builder)
{
    builder.Field("First", &Clashing::First, Runtime::kFieldPublic).Attribute(NamedAs("same"));
    builder.Field("Second", &Clashing::Second, Runtime::kFieldPublic).Attribute(NamedAs("same"));
}

void SecretBase::RegisterClass(Runtime::ClassBuilder<SecretBase>& builder)
{
    builder.Field("Shown", &SecretBase::Shown, Runtime::kFieldPublic);
    // The field is protected in C++ so that it can be inherited, but the flag presents it to
    // reflection as private.
    builder.Field("m_Secret", &SecretBase::m_Secret, Runtime::kFieldPrivate);
}

// Lists only its own field; Shown and m_Secret are described by the base, which is named when the
// class is registered.
void SecretDerived::RegisterClass(Runtime::ClassBuilder<SecretDerived>& builder)
{
    builder.Field("Own", &SecretDerived::Own, Runtime::kFieldPublic);
}

// This Value hides the one inherited from GenericHolder<int32_t>, so an object has two separate
// fields with the same name, one for each level.
void Redeclaring::RegisterClass(Runtime::ClassBuilder<Redeclaring>& builder)
{
    builder.Field("Value", &Redeclaring::Value, Runtime::kFieldPublic);
}

// No members are registered: the type counts as a dictionary only through these interfaces, and
// the generic one supplies the key and value types.
void PlainMap::RegisterClass(Runtime::ClassBuilder<PlainMap>& builder)
{
    builder.Implements<System::Collections::IDictionary>();
    builder.Implements<System::Collections::Generic::IDictionary<System::String*, int32_t>>();
}

void TaggedMap::RegisterClass(Runtime::ClassBuilder<TaggedMap>& builder)
{
    builder.Attribute(Runtime::New<Json::ArrayMappingAnnotation>());
}

// The parameter names equal the field names except for case. Label is init-only, so the
// constructor is the way to give it a value.
void Constructed::RegisterClass(Runtime::ClassBuilder<Constructed>& builder)
{
    builder.Field("Count", &Constructed::Count, Runtime::kFieldPublic);
    builder.Field("Label", &Constructed::Label, Runtime::kFieldPublic | Runtime::kFieldInitOnly);
    builder.Constructor<int32_t, System::String*>().ParameterNames({"count", "label"});
}

// Both constructors take one argument and neither is annotated, so nothing in the metadata prefers
// one over the other.
void TwoWays::RegisterClass(Runtime::ClassBuilder<TwoWays>& builder)
{
    builder.Field("Count", &TwoWays::Count, Runtime::kFieldPublic);
    builder.Constructor<int32_t>().ParameterNames({"count"});
    builder.Constructor<System::String*>().ParameterNames({"label"});
}

void Marked::RegisterClass(Runtime::ClassBuilder<Marked>& builder)
{
    builder.Field("Count", &Marked::Count, Runtime::kFieldPublic);
    builder.Constructor<>();
    // The annotation belongs to the constructor with the argument, not to the parameterless one.
    // "COUNT" matches the field Count only when case is ignored.
    builder.Constructor<int32_t>().ParameterNames({"COUNT"}).Attribute(Runtime::New<Json::ConstructorMappingAnnotation>());
}

// Both attributes are chained onto the same method, so a single callback claims two different
// moments of writing.
void DoubleCallback::RegisterClass(Runtime::ClassBuilder<DoubleCallback>& builder)
{
    builder.Method<&DoubleCallback::OnWrite>("OnWrite")
        .Attribute(Runtime::New<System::Serialization::OnSerializingAttribute>())
        .Attribute(Runtime::New<System::Serialization::OnSerializedAttribute>());
}

void CallbackBase::RegisterClass(Runtime::ClassBuilder<CallbackBase>& builder)
{
    builder.Field("calls", &CallbackBase::calls, Runtime::kFieldPublic);
    // Registered as private although it is public in C++, so finding this callback from a derived
    // type means looking at the non-public methods of the base.
    builder.Method<&CallbackBase::BaseRead>("BaseRead", Runtime::kMethodPrivate)
        .Attribute(Runtime::New<System::Serialization::OnDeserializedAttribute>());
}

// This callback adds 100 plus the state and the base one adds 1 plus the state. With state 0, one
// call of each gives 101, so the total shows which of them ran.
void CallbackDerived::RegisterClass(Runtime::ClassBuilder<CallbackDerived>& builder)
{
    builder.Method<&CallbackDerived::DerivedWrite>("DerivedWrite")
        .Attribute(Runtime::New<System::Serialization::OnSerializingAttribute>());
}

void OptIn::RegisterClass(Runtime::ClassBuilder<OptIn>& builder)
{
    builder.Attribute(Runtime::New<Json::ObjectMappingAnnotation>(Json::MemberSelectionMode::OptIn));
    // The annotation carries no name or order; its presence alone selects the field. Other is
    // public but has none.
    builder.Field("Chosen", &OptIn::Chosen, Runtime::kFieldPublic).Attribute(Runtime::New<Json::MemberMappingAnnotation>());
    builder.Field("Other", &OptIn::Other, Runtime::kFieldPublic);
    // Only a getter is given, so the flag can be read but not set. Its name is the member's name
    // followed by "Specified".
    builder.Property<&OptIn::GetChosenSpecified>("ChosenSpecified");
}

void Contracted::RegisterClass(Runtime::ClassBuilder<Contracted>& builder)
{
    builder.Attribute(Runtime::New<System::Serialization::DataContractAttribute>());
    auto* marked = Runtime::New<System::Serialization::DataMemberAttribute>();
    marked->SetName(System::String::NewUtf8("mark"));
    // Visibility and annotation are set against each other: the private field has the data-member
    // mark and the public one does not.
    builder.Field("Marked", &Contracted::Marked, Runtime::kFieldPrivate).Attribute(marked);
    builder.Field("Unmarked", &Contracted::Unmarked, Runtime::kFieldPublic);
}

// Compares for the exact string class, so int32_t gives false and the converter named on
// MisConverted::Number refuses that field's type.
bool TextOnlyConverter::CanConvert(Runtime::Class* type)
{
    return type == Runtime::ClassOf<System::String>();
}

void MisConverted::RegisterClass(Runtime::ClassBuilder<MisConverted>& builder)
{
    builder.Field("Number", &MisConverted::Number, Runtime::kFieldPublic)
        .Attribute(Runtime::New<Json::ConverterAnnotation>(Runtime::ClassOf<TextOnlyConverter>()));
}

// The name "lvl" is attached only here. The override in LevelDerived has no annotation, so a
// reader has to go back to the base declaration to find it.
void LevelBase::RegisterClass(Runtime::ClassBuilder<LevelBase>& builder)
{
    auto* annotation = Runtime::New<System::Serialization::DataMemberAttribute>();
    annotation->SetName(System::String::NewUtf8("lvl"));
    builder.Property<&LevelBase::GetLevel>("Level", Runtime::kMethodPublic | Runtime::kMethodVirtual).Attribute(annotation);
}

void LevelDerived::RegisterClass(Runtime::ClassBuilder<LevelDerived>& builder)
{
    // The data-contract mark is on the derived class only, while the member's annotation is on the
    // base property.
    builder.Attribute(Runtime::New<System::Serialization::DataContractAttribute>());
    builder.Property<&LevelDerived::GetLevel>("Level", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// Creates the map on first request and returns the same one afterwards, so mappings added by one
// caller are seen by the next.
Json::ReferenceMap* FakePass::GetReferenceMappings()
{
    if (m_Map == nullptr)
        m_Map = Runtime::New<Json::ReferenceMap>();
    return m_Map;
}

void RegisterContractFixtures()
{
    // The initializer of a local static runs once, so further calls don't create a second image or
    // register the classes again.
    static const bool s_Done = [] {
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("JsonContractTests.dll");
        const char* ns = "Tests";
        // Must come before Redeclaring, whose base GenericHolder<int32_t> refers to this
        // definition. The 1 after the backtick matches the single type parameter passed next.
        s_GenericBaseDefinition = Runtime::MetadataRegistry::RegisterGenericDefinition(
            image, ns, "GenericHolder`1", 1, Runtime::ClassOf<System::Object>(), Runtime::kClassPublic);
        Runtime::RegisterClass<Ordered, System::Object>(image, ns, "Ordered");
        Runtime::RegisterClass<Clashing, System::Object>(image, ns, "Clashing");
        Runtime::RegisterClass<SecretBase, System::Object>(image, ns, "SecretBase");
        // The second template argument names the base class, and each base in this list is
        // registered before the types derived from it.
        Runtime::RegisterClass<SecretDerived, SecretBase>(image, ns, "SecretDerived");
        Runtime::RegisterClass<Redeclaring, GenericHolder<int32_t>>(image, ns, "Redeclaring");
        Runtime::RegisterClass<PlainMap, System::Object>(image, ns, "PlainMap");
        Runtime::RegisterClass<TaggedMap, PlainMap>(image, ns, "TaggedMap");
        Runtime::RegisterClass<Constructed, System::Object>(image, ns, "Constructed");
        Runtime::RegisterClass<DoubleCallback, System::Object>(image, ns, "DoubleCallback");
        Runtime::RegisterClass<TwoWays, System::Object>(image, ns, "TwoWays");
        Runtime::RegisterClass<Marked, System::Object>(image, ns, "Marked");
        Runtime::RegisterClass<CallbackBase, System::Object>(image, ns, "CallbackBase");
        Runtime::RegisterClass<CallbackDerived, CallbackBase>(image, ns, "CallbackDerived");
        Runtime::RegisterClass<OptIn, System::Object>(image, ns, "OptIn");
        Runtime::RegisterClass<Contracted, System::Object>(image, ns, "Contracted");
        Runtime::RegisterClass<FakePass, System::Object>(image, ns, "FakePass");
        // Registered ahead of MisConverted, whose field annotation refers to this class.
        Runtime::RegisterClass<TextOnlyConverter, Json::JsonValueConverter>(image, ns, "TextOnlyConverter");
        Runtime::RegisterClass<MisConverted, System::Object>(image, ns, "MisConverted");
        Runtime::RegisterClass<LevelBase, System::Object>(image, ns, "LevelBase");
        Runtime::RegisterClass<LevelDerived, LevelBase>(image, ns, "LevelDerived");
        // The value has no meaning of its own; the static needs something to hold.
        return true;
    }();
    (void)s_Done;
}
} // namespace ContractFixtures
