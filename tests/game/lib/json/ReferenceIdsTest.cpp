/*
 * Checks that reference ids follow object identity and that type names resolve through one shared
 * binder, also when two threads ask at once. The id table takes a pass object with its calls:
 * pairs of id and object are kept per pass, while the counter runs on across passes. Each test
 * registers the contract fixtures before it uses them, since the binder finds only registered
 * types. Errors are compared by exception name through Outcome.
 */
#include "game/lib/json/mapping/ReferenceIds.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Domain.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/json/ContractFixtures.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Utf8;

TEST(ReferenceIdsTest, IdsPerObjectIdentity)
{
    ContractFixtures::RegisterContractFixtures();
    Json::ReferenceIdTable* table = Runtime::New<Json::ReferenceIdTable>();
    ContractFixtures::FakePass* pass = Runtime::New<ContractFixtures::FakePass>();
    System::String* first = Str("same");
    System::String* second = Str("same");
    EXPECT_EQ(Utf8(table->IdOf(pass, first)), "1");
    EXPECT_EQ(Utf8(table->IdOf(pass, first)), "1");
    // Equal by value, another instance: its own id.
    EXPECT_EQ(Utf8(table->IdOf(pass, second)), "2");
    EXPECT_TRUE(table->HasId(pass, second));
    EXPECT_EQ(table->ObjectForId(pass, Str("2")), second);
    EXPECT_EQ(table->ObjectForId(pass, Str("9")), nullptr);
    // Id 1 already stands for first in this pass, so pairing it with another object raises instead
    // of replacing the pair.
    EXPECT_EQ(Outcome([&] { table->AddIdPair(pass, Str("1"), Str("other")); }), "ArgumentException");
    // The counter belongs to the table: a new pass starts with no pairs, ids keep counting.
    ContractFixtures::FakePass* next = Runtime::New<ContractFixtures::FakePass>();
    // HasId has to run before IdOf, because IdOf registers an object it has not met. The rejected
    // AddIdPair did not advance the counter: after 1 and 2 the next id is 3.
    EXPECT_FALSE(table->HasId(next, first));
    EXPECT_EQ(Utf8(table->IdOf(next, first)), "3");
    EXPECT_EQ(Outcome([&] { table->IdOf(Str("no pass"), first); }), "Exception");
    EXPECT_EQ(Outcome([&] { table->IdOf(nullptr, first); }), "Exception");
}

TEST(ReferenceIdsTest, BinderResolvesRegisteredTypesOnly)
{
    ContractFixtures::RegisterContractFixtures();
    Json::TypeNameBinder* binder = Json::TypeNameBinder::GetShared();
    EXPECT_EQ(binder->TypeFor(nullptr, Str("Tests.Ordered")), Runtime::ClassOf<ContractFixtures::Ordered>());
    EXPECT_EQ(binder->TypeFor(Str("JsonContractTests"), Str("Tests.Ordered")), Runtime::ClassOf<ContractFixtures::Ordered>());
    EXPECT_EQ(binder->TypeFor(nullptr, Str("Tests.Nowhere")), nullptr);
    // Without a module name an unknown type gives null; once a module is named, an unknown module
    // and an unknown type both raise.
    EXPECT_EQ(Outcome([&] { binder->TypeFor(Str("NoSuchModule"), Str("Tests.Ordered")); }), "JsonMappingError");
    EXPECT_EQ(Outcome([&] { binder->TypeFor(Str("JsonContractTests"), Str("Tests.Nowhere")); }), "JsonMappingError");

    const Json::QualifiedTypeName a{nullptr, Str("T")};
    const Json::QualifiedTypeName b{nullptr, Str("T")};
    const Json::QualifiedTypeName c{Str("M"), Str("T")};
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(c));
}

TEST(ReferenceIdsTest, BinderCacheUnderTwoThreads)
{
    ContractFixtures::RegisterContractFixtures();
    const char* names[] = {"Tests.SecretBase", "Tests.SecretDerived", "Tests.OptIn", "Tests.Missing", "Tests.Contracted"};
    Runtime::Class* seen[2][5] = {};
    JsonTest::OnTwoManagedThreads([&](int which) {
        for (int round = 0; round < 20; ++round)
            for (int step = 0; step < 5; ++step)
            {
                // One thread walks the names upwards and the other downwards, so they fill the
                // cache in opposite orders. Each writes only its own row of seen.
                const int i = which == 0 ? step : 4 - step;
                seen[which][i] = Json::TypeNameBinder::GetShared()->TypeFor(nullptr, Str(names[i]));
            }
    });
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(seen[0][i], seen[1][i]) << names[i];
    EXPECT_EQ(seen[0][1], Runtime::ClassOf<ContractFixtures::SecretDerived>());
    EXPECT_EQ(seen[0][3], nullptr);
}
} // namespace
