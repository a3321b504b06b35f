#include "game/lib/json/InvokeCallFactory.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/TypeFacts.h"
#include "game/lib/json/mapping/MemberMapping.h"
#include "game/lib/json/mapping/StandardContractProvider.h"
#include "game/lib/json/mapping/TypeContract.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Domain.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Nullable.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"
#include "tests/game/lib/json/ContractFixtures.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace ContractFixtures;
using Json::MemberMapping;
using Json::StandardContractProvider;
using Json::TypeContract;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Utf8;

Json::RecordContract* RecordOf(StandardContractProvider* provider, Runtime::Class* type)
{
    return static_cast<Json::RecordContract*>(provider->ContractFor(type));
}

std::string MemberNames(Json::MemberMappingSet* members)
{
    std::string names;
    for (int32_t i = 0; i < members->GetCount(); ++i)
        names += (i == 0 ? "" : ",") + Utf8(members->Get(i)->GetName()) + (members->Get(i)->GetIgnored() ? "!" : "");
    return names;
}

std::string ListedNames(const std::vector<Runtime::MemberInfo>& members)
{
    std::string names;
    for (const Runtime::MemberInfo& member : members)
        names += (names.empty() ? "" : ",") + std::string(member.GetDeclaringClass()->GetName()) + "." + member.GetName();
    return names;
}

class ContractTest : public testing::Test
{
protected:
    void SetUp() override { RegisterContractFixtures(); }
    StandardContractProvider* provider = Runtime::New<StandardContractProvider>();
};

TEST_F(ContractTest, KindsFollowTheClassificationRules)
{
    using System::Collections::Generic::Dictionary;
    using System::Collections::Generic::List;
    Runtime::Class* optionalInt = Runtime::ClassOf<System::Nullable<int32_t>>();
    TypeContract* optional = provider->ContractFor(optionalInt);
    TypeContract* plain = provider->ContractFor(Runtime::ClassOf<int32_t>());
    ASSERT_NE(Runtime::As<Json::ScalarContract>(optional), nullptr);
    EXPECT_EQ(optional->GetUnderlyingType(), Runtime::ClassOf<int32_t>());
    EXPECT_NE(optional, plain);
    EXPECT_EQ(provider->ContractFor(optionalInt), optional);

    auto* list = Runtime::As<Json::ListContract>(provider->ContractFor(Runtime::ClassOf<List<int32_t>>()));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemType(), Runtime::ClassOf<int32_t>());
    // The list interfaces are created as lists.
    for (Runtime::Class* listInterface : {Runtime::ClassOf<System::Collections::Generic::IList<int32_t>>(),
                                          Runtime::ClassOf<System::Collections::Generic::ICollection<int32_t>>(),
                                          Runtime::ClassOf<System::Collections::Generic::IEnumerable<int32_t>>()})
    {
        auto* contract = Runtime::As<Json::ListContract>(provider->ContractFor(listInterface));
        ASSERT_NE(contract, nullptr) << listInterface->GetFullName();
        EXPECT_EQ(contract->GetItemType(), Runtime::ClassOf<int32_t>());
        EXPECT_EQ(contract->GetCreatedType(), Runtime::ClassOf<List<int32_t>>());
    }
    auto* untyped = Runtime::As<Json::MapContract>(provider->ContractFor(Runtime::ClassOf<System::Collections::IDictionary>()));
    ASSERT_NE(untyped, nullptr);
    EXPECT_EQ(untyped->GetCreatedType(), (Runtime::ClassOf<Dictionary<System::Object*, System::Object*>>()));
    EXPECT_EQ(untyped->GetKeyType(), nullptr);

    auto* map = Runtime::As<Json::MapContract>(provider->ContractFor(Runtime::ClassOf<Dictionary<System::String*, int32_t>>()));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetKeyType(), Runtime::ClassOf<System::String>());
    EXPECT_EQ(map->GetValueType(), Runtime::ClassOf<int32_t>());
    EXPECT_NE(Runtime::As<Json::MapContract>(provider->ContractFor(Runtime::ClassOf<PlainMap>())), nullptr);
    // The array annotation wins over the dictionary test.
    EXPECT_NE(Runtime::As<Json::ListContract>(provider->ContractFor(Runtime::ClassOf<TaggedMap>())), nullptr);

    EXPECT_NE(Runtime::As<Json::TextContract>(provider->ContractFor(Runtime::ClassOf<System::Type>())), nullptr);
    EXPECT_NE(Runtime::As<Json::RecordContract>(provider->ContractFor(Runtime::ClassOf<Ordered>())), nullptr);
    EXPECT_EQ(Outcome([&] { provider->ContractFor(nullptr); }), "ArgumentNullException");
}

TEST_F(ContractTest, MembersAreOrderedNamedAndChecked)
{
    Json::RecordContract* ordered = RecordOf(provider, Runtime::ClassOf<Ordered>());
    // Unset orders first (Free, Value), then 0 (Early), then 2 (Late); the private field is no
    // default member.
    EXPECT_EQ(MemberNames(ordered->GetMembers()), "Free,Value,Early,Late");
    MemberMapping* late = ordered->GetMembers()->FindMember(Str("Late"), false);
    ASSERT_NE(late->GetWriteTest(), nullptr);
    Ordered* sample = Runtime::New<Ordered>();
    EXPECT_FALSE(late->PassesWriteTest(sample));
    sample->Late = 3;
    EXPECT_TRUE(late->PassesWriteTest(sample));
    EXPECT_TRUE(ordered->GetMembers()->FindMember(Str("Value"), false)->GetWritable());
    ASSERT_NE(ordered->GetDefaultCreator(), nullptr);
    EXPECT_FALSE(ordered->GetCreatorIsNonPublic());

    Json::CamelCaseContractProvider* camel = Runtime::New<Json::CamelCaseContractProvider>();
    EXPECT_EQ(MemberNames(RecordOf(camel, Runtime::ClassOf<Ordered>())->GetMembers()), "free,value,early,late");

    const std::string clash = Outcome([&] { provider->ContractFor(Runtime::ClassOf<Clashing>()); });
    EXPECT_EQ(clash, "JsonMappingError");
    // Nothing was cached: the next request fails again.
    EXPECT_EQ(Outcome([&] { provider->ContractFor(Runtime::ClassOf<Clashing>()); }), clash);
}

TEST_F(ContractTest, SelectionModesAndDataContracts)
{
    Json::RecordContract* optIn = RecordOf(provider, Runtime::ClassOf<OptIn>());
    EXPECT_EQ(MemberNames(optIn->GetMembers()), "Chosen,Other!,ChosenSpecified!");
    MemberMapping* chosen = optIn->GetMembers()->FindMember(Str("Chosen"), false);
    ASSERT_NE(chosen->GetSpecifiedTest(), nullptr);
    EXPECT_EQ(chosen->GetSpecifiedSetter(), nullptr);
    OptIn* sample = Runtime::New<OptIn>();
    EXPECT_FALSE(chosen->PassesSpecifiedTest(sample));

    // A virtual property takes the data-member annotation of the declaration it overrides.
    EXPECT_EQ(MemberNames(RecordOf(provider, Runtime::ClassOf<LevelDerived>())->GetMembers()), "lvl");
    // A converter that rejects the member's type fails while the contract is built.
    EXPECT_EQ(Outcome([&] { provider->ContractFor(Runtime::ClassOf<MisConverted>()); }), "JsonMappingError");

    // Under a data contract a private annotated member is taken under its data-member name.
    Json::RecordContract* contracted = RecordOf(provider, Runtime::ClassOf<Contracted>());
    EXPECT_EQ(MemberNames(contracted->GetMembers()), "mark,Unmarked!");
    EXPECT_TRUE(contracted->GetMembers()->FindMember(Str("mark"), false)->GetWritable());
}

TEST_F(ContractTest, ConstructorsAndCallbacks)
{
    Json::RecordContract* constructed = RecordOf(provider, Runtime::ClassOf<Constructed>());
    ASSERT_NE(constructed->GetParameterConstructor(), nullptr);
    EXPECT_EQ(constructed->GetDefaultCreator(), nullptr);
    EXPECT_EQ(MemberNames(constructed->GetCreatorParameters()), "Count,Label");
    // A read-only field without a member annotation is read, never set.
    EXPECT_FALSE(constructed->GetMembers()->FindMember(Str("Label"), false)->GetWritable());
    EXPECT_TRUE(constructed->GetMembers()->FindMember(Str("Count"), false)->GetWritable());
    Json::RecordContract* twoWays = RecordOf(provider, Runtime::ClassOf<TwoWays>());
    EXPECT_EQ(twoWays->GetParameterConstructor(), nullptr);
    EXPECT_EQ(twoWays->GetAnnotatedConstructor(), nullptr);
    EXPECT_EQ(RecordOf(provider, Runtime::ClassOf<Ordered>())->GetParameterConstructor(), nullptr);
    // The annotated constructor wins over the parameterless one; its parameter finds the member
    // ignoring case and takes the member's name.
    Json::RecordContract* marked = RecordOf(provider, Runtime::ClassOf<Marked>());
    ASSERT_NE(marked->GetAnnotatedConstructor(), nullptr);
    EXPECT_EQ(marked->GetAnnotatedConstructor()->GetParameterCount(), 1);
    EXPECT_EQ(MemberNames(marked->GetCreatorParameters()), "Count");

    const std::string both = Outcome([&] { provider->ContractFor(Runtime::ClassOf<DoubleCallback>()); });
    EXPECT_EQ(both, "Exception");

    TypeContract* base = provider->ContractFor(Runtime::ClassOf<CallbackBase>());
    TypeContract* derived = provider->ContractFor(Runtime::ClassOf<CallbackDerived>());
    EXPECT_EQ(base->GetBeforeWriteCallback(), nullptr);
    EXPECT_EQ(derived->GetAfterReadCallback(), base->GetAfterReadCallback());
    CallbackDerived* target = Runtime::New<CallbackDerived>();
    const Json::MappingContext context{2, nullptr};
    derived->InvokeAfterRead(target, context);
    derived->InvokeBeforeWrite(target, context);
    derived->InvokeError(target, context, nullptr);
    EXPECT_EQ(target->calls, 3 + 102);
}

TEST_F(ContractTest, MemberSetKeepsOneMappingPerName)
{
    auto mapping = [](const char* name, bool ignored) {
        MemberMapping* m = Runtime::New<MemberMapping>();
        m->SetName(Str(name));
        m->SetIgnored(ignored);
        return m;
    };
    Json::MemberMappingSet* set = Runtime::New<Json::MemberMappingSet>(Runtime::ClassOf<Ordered>());
    MemberMapping* first = mapping("a", false);
    set->AddMember(first);
    set->AddMember(mapping("a", true));
    EXPECT_EQ(set->Get(0), first);
    set->AddMember(mapping("b", true));
    set->AddMember(mapping("B", false));
    MemberMapping* replacement = mapping("b", false);
    set->AddMember(replacement);
    EXPECT_EQ(MemberNames(set), "a,B,b");
    EXPECT_EQ(set->FindClosestMember(Str("B"))->GetName()->GetLength(), 1);
    EXPECT_EQ(Utf8(set->FindClosestMember(Str("A"))->GetName()), "a");
    EXPECT_EQ(Outcome([&] { set->AddMember(mapping("a", false)); }), "JsonMappingError");
    EXPECT_EQ(Outcome([&] { Runtime::New<Json::MemberMappingSet>(nullptr); }), "ArgumentNullException");
}

TEST_F(ContractTest, MemberListingAcrossTheHierarchy)
{
    using Json::TypeFacts;
    const int32_t publicOnly = Runtime::kBindInstance | Runtime::kBindPublic;
    const int32_t withNonPublic = publicOnly | Runtime::kBindNonPublic;
    Runtime::Class* derived = Runtime::ClassOf<SecretDerived>();
    EXPECT_EQ(ListedNames(TypeFacts::DataMembers(derived, publicOnly)), "SecretDerived.Own,SecretBase.Shown");
    EXPECT_EQ(ListedNames(TypeFacts::DataMembers(derived, withNonPublic)),
              "SecretDerived.Own,SecretBase.Shown,SecretBase.m_Secret");
    // The generic base's field typed by its parameter drops out of the name group.
    EXPECT_EQ(ListedNames(TypeFacts::DataMembers(Runtime::ClassOf<Redeclaring>(), publicOnly)), "Redeclaring.Value");
    EXPECT_EQ(ListedNames(TypeFacts::DataMembers(Runtime::ClassOf<GenericHolder<int32_t>>(), publicOnly)),
              "GenericHolder`1.Value");

    StandardContractProvider* wide = Runtime::New<StandardContractProvider>();
    wide->SetMemberSearchFlags(withNonPublic);
    EXPECT_EQ(MemberNames(RecordOf(provider, derived)->GetMembers()), "Own,Shown");
    EXPECT_EQ(MemberNames(RecordOf(wide, derived)->GetMembers()), "Own,Shown,m_Secret");
}

TEST_F(ContractTest, AccessorFailuresNameTheMember)
{
    const Runtime::Field* field = Runtime::ClassOf<Ordered>()->FindField("Late");
    Json::MemberValueAccessor* accessor = Runtime::New<Json::MemberValueAccessor>(Runtime::MemberInfo(field));
    Ordered* target = Runtime::New<Ordered>();
    accessor->Write(target, Runtime::Box<int32_t>(7));
    EXPECT_EQ(Runtime::Unbox<int32_t>(accessor->Read(target)), 7);
    try
    {
        accessor->Write(target, Str("seven"));
        FAIL() << "a text written into an integer field";
    }
    catch (Json::JsonMappingError* error)
    {
        EXPECT_NE(Utf8(error->GetMessage()).find("Late"), std::string::npos);
        EXPECT_NE(Utf8(error->GetMessage()).find("Tests.Ordered"), std::string::npos);
        EXPECT_NE(error->GetInnerException(), nullptr);
    }
    EXPECT_EQ(Outcome([] { Runtime::New<Json::MemberValueAccessor>(Runtime::MemberInfo()); }), "ArgumentNullException");
}

// Two threads asking one provider for the same types get one contract per type.
TEST_F(ContractTest, ContractCacheUnderTwoThreads)
{
    Runtime::Class* types[] = {Runtime::ClassOf<Ordered>(), Runtime::ClassOf<SecretDerived>(), Runtime::ClassOf<OptIn>(),
                               Runtime::ClassOf<int32_t>(), Runtime::ClassOf<Constructed>()};
    TypeContract* seen[2][5] = {};
    JsonTest::OnTwoManagedThreads([&](int which) {
        for (int round = 0; round < 20; ++round)
            for (int step = 0; step < 5; ++step)
            {
                const int i = which == 0 ? step : 4 - step;
                seen[which][i] = provider->ContractFor(types[i]);
            }
    });
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(seen[0][i], seen[1][i]);
        EXPECT_EQ(seen[0][i], provider->ContractFor(types[i]));
    }
}
} // namespace
