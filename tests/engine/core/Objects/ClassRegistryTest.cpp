/*
 * Tests the table of class records: derivation queries, lookup by ID and by name, collecting
 * classes and live objects below a base, and the order in which registration callbacks and hooks
 * run. Registration takes two steps, first a callback per class ID and then
 * InitializeClassRegistry, which runs the callbacks and builds the derivation matrix that
 * IsDerivedFrom reads. Tests that leave the registry changed run in a child process and report
 * through its exit code, because the table is shared by the whole process.
 */
#include "engine/core/Objects/ClassRegistry.h"

#include "engine/core/Objects/GameManager.h"
#include "engine/core/Objects/StartupClassList.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using Nuvra::EditorExtension;
using Nuvra::GameManager;
using Nuvra::GlobalGameManager;
using Nuvra::LevelGameManager;
using Nuvra::NamedObject;
using Nuvra::Object;

TEST(ClassRegistry, IsDerivedFromOverClassPairs)
{
    RegisterObjectTestClasses();
    // A registered class counts as derived from itself, abstract or not, while the unregistered 17
    // does not. Siblings such as LevelGameManager and GlobalGameManager are unrelated although
    // they share a base, and the relation does not hold upwards.
    struct Case
    {
        int32_t derived;
        int32_t base;
        bool expected;
    };
    static const Case kCases[] = {
        {Object::kClassID, Object::kClassID, true},
        {EditorExtension::kClassID, Object::kClassID, true},
        {NamedObject::kClassID, EditorExtension::kClassID, true},
        {NamedObject::kClassID, Object::kClassID, true},
        {EditorExtension::kClassID, NamedObject::kClassID, false},
        {GameManager::kClassID, Object::kClassID, true},
        {GameManager::kClassID, EditorExtension::kClassID, false},
        {GlobalGameManager::kClassID, GameManager::kClassID, true},
        {LevelGameManager::kClassID, GameManager::kClassID, true},
        {LevelGameManager::kClassID, GlobalGameManager::kClassID, false},
        {TestDerivedThing::kClassID, TestThing::kClassID, true},
        {TestDerivedThing::kClassID, NamedObject::kClassID, true},
        {TestThing::kClassID, TestDerivedThing::kClassID, false},
        {TestGlobalManager::kClassID, GlobalGameManager::kClassID, true},
        {TestGlobalManager::kClassID, NamedObject::kClassID, false},
        {TestAbstractThing::kClassID, TestAbstractThing::kClassID, true},
        // Not registered, and outside the matrix.
        {17, 17, false},
        {17, Object::kClassID, false},
        {TestThing::kClassID, 17, false},
        {-1, 0, false},
        {400, 0, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(IsDerivedFrom(c.derived, c.base), c.expected) << c.derived << " from " << c.base;

    // The object variant answers from the class of the instance, so a TestDerivedThing passes for
    // its indirect bases too. A null object gives false.
    TestDerivedThing* thing = CreateTestObject<TestDerivedThing>();
    EXPECT_TRUE(IsObjectDerivedFrom(thing, TestThing::kClassID));
    EXPECT_TRUE(IsObjectDerivedFrom(thing, EditorExtension::kClassID));
    EXPECT_FALSE(IsObjectDerivedFrom(thing, GameManager::kClassID));
    EXPECT_FALSE(IsObjectDerivedFrom(nullptr, Object::kClassID));
    DestroySingleObject(thing);
}

TEST(ClassRegistry, RecordsNamesAndBases)
{
    RegisterObjectTestClasses();
    // Registered derived-first: bases still come first and are linked.
    const ClassRecord* derived = FindClassByID(TestDerivedThing::kClassID);
    // These two checks must stop the test on failure, since the lines below follow the base
    // pointers.
    ASSERT_NE(derived, nullptr);
    ASSERT_NE(derived->base, nullptr);
    EXPECT_EQ(derived->base->classID, TestThing::kClassID);
    EXPECT_EQ(derived->base->base->classID, NamedObject::kClassID);
    EXPECT_EQ(FindClassByID(Object::kClassID)->base, nullptr);
    EXPECT_TRUE(FindClassByID(NamedObject::kClassID)->isAbstract);
    // NamedObject is abstract and has no factory, yet its base EditorExtension is concrete: being
    // abstract is a property of the single record and says nothing about the classes above it.
    EXPECT_EQ(FindClassByID(NamedObject::kClassID)->factory, nullptr);
    EXPECT_FALSE(FindClassByID(EditorExtension::kClassID)->isAbstract);

    EXPECT_EQ(ClassIDFromName("NamedObject"), NamedObject::kClassID);
    EXPECT_EQ(ClassIDFromName("GlobalGameManager"), GlobalGameManager::kClassID);
    // Failed lookups have fixed results: -1 for an unknown or null name, an empty string for an
    // unknown ID, and a null record from FindClassByID.
    EXPECT_EQ(ClassIDFromName("NoSuchClass"), -1);
    EXPECT_EQ(ClassIDFromName(nullptr), -1);
    EXPECT_STREQ(GetClassName(LevelGameManager::kClassID), "LevelGameManager");
    EXPECT_STREQ(GetClassName(17), "");
    EXPECT_EQ(GetBaseClassID(GlobalGameManager::kClassID), GameManager::kClassID);
    // 0 means that there is no base record. A class whose base was never registered gives the same
    // result, as 266 does in the child process test further down.
    EXPECT_EQ(GetBaseClassID(Object::kClassID), 0);
    EXPECT_EQ(FindClassByID(17), nullptr);
}

TEST(ClassRegistry, CollectDerivedClassIDsIsAscendingAndCanSkipAbstract)
{
    RegisterObjectTestClasses();
    // The same base is collected twice, with the last argument choosing whether abstract classes
    // are left out.
    DynamicArray<int32_t> all;
    CollectDerivedClassIDs(GameManager::kClassID, all, false);
    DynamicArray<int32_t> concrete;
    CollectDerivedClassIDs(GameManager::kClassID, concrete, true);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // The base asked for is part of its own result.
    EXPECT_NE(std::find(all.begin(), all.end(), GameManager::kClassID), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), LevelGameManager::kClassID), all.end());
    for (int32_t id : concrete)
        EXPECT_FALSE(FindClassByID(id)->isAbstract) << id;
    // Skipping an abstract class does not skip what derives from it: GlobalGameManager is missing
    // from the list while TestGlobalManager below it is present.
    EXPECT_NE(std::find(concrete.begin(), concrete.end(), TestGlobalManager::kClassID), concrete.end());
    EXPECT_EQ(std::find(concrete.begin(), concrete.end(), GlobalGameManager::kClassID), concrete.end());
}

TEST(ClassRegistry, FindObjectsOfClassSortedByInstanceID)
{
    TestThing* a = CreateTestObject<TestThing>();
    TestDerivedThing* b = CreateTestObject<TestDerivedThing>();
    // Not a TestThing, so it must not turn up in the results.
    TestGlobalManager* m = CreateTestObject<TestGlobalManager>();
    DynamicArray<Object*> things;
    // Objects of derived classes count as well, which is why b is found in a search for TestThing.
    FindObjectsOfClass(TestThing::kClassID, things, true);
    DynamicArray<int32_t> ids;
    FindInstanceIDsOfClass(TestThing::kClassID, ids, true);
    // The exact count holds only if no other TestThing is alive in the process, so tests that
    // create one have to destroy it, as the end of this test does.
    ASSERT_EQ(things.size(), 2u);
    // Sorted ascending: the later (more negative) ID first.
    EXPECT_EQ(things[0], b);
    EXPECT_EQ(things[1], a);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], b->GetInstanceID());
    EXPECT_EQ(ids[1], a->GetInstanceID());
    DestroySingleObject(a);
    DestroySingleObject(b);
    DestroySingleObject(m);
}

// The results are gathered in ok, so a failed step does not keep the later ones from running, and
// the exit code passes the outcome to the parent. Class 266 names 268 as its base, which has no
// record at that point. Its base pointer is therefore null, its base ID reads 0, and after the
// rebuild it derives from itself and from nothing else, not even from Object.
TEST(ClassRegistry, RegistrationErrorsAndLateClasses)
{
    // Changes the process-wide registry for good: run in a child.
    EXPECT_EXIT(
        {
            RegisterObjectTestClasses();
            bool ok = true;
            {
                ConsoleCapture console;
                RegisterClassCallback(TestThing::kClassID, &TestThing::RegisterClassRecord, nullptr, nullptr, nullptr);
                ok &= console.Contains("ClassID: 261 is already registered. ClassID's have to be unique");
            }
            // A second RegisterClass of an ID keeps the first record.
            RegisterClass(TestThing::kClassID, Object::kClassID, "Impostor", 8, nullptr, true);
            ok &= strcmp(GetClassName(TestThing::kClassID), "TestThing") == 0;
            ok &= ClassIDFromName("Impostor") == -1;
            // A base that is not registered gives a null base.
            RegisterClass(266, 268, "Orphan", 8, nullptr, false);
            ok &= FindClassByID(266)->base == nullptr;
            // Before the matrix is rebuilt a late class has no bits, not even its own.
            ok &= !IsDerivedFrom(266, 266);
            InitializeClassRegistry();
            ok &= IsDerivedFrom(266, 266) && !IsDerivedFrom(266, Object::kClassID);
            ok &= GetBaseClassID(266) == 0;
            exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// 268 is registered before 267, so hooks run in registration order would give "i268 i267" and
// fail. 267 has no post-initialization hook, which is why p268 stands alone between the two
// phases. Clean-up also goes up by ID, and the second clean-up must add nothing to the string.
TEST(ClassRegistry, HooksRunInClassIDOrderAndCleanupReleasesTable)
{
    // The string is static so that lambdas without a capture can write to it; just those convert
    // to the plain function pointers that the registration takes.
    EXPECT_EXIT(
        {
            static std::string order;
            RegisterClassCallback(
                268, [] { RegisterClass(268, 0, "HookB", 8, nullptr, true); }, [] { order += "i268 "; },
                [] { order += "p268 "; }, [] { order += "c268 "; });
            RegisterClassCallback(
                267, [] { RegisterClass(267, 0, "HookA", 8, nullptr, true); }, [] { order += "i267 "; }, nullptr,
                [] { order += "c267 "; });
            InitializeClassRegistry();
            CallClassInitializationHooks();
            CallClassPostInitializationHooks();
            CleanupClassRegistry();
            // The table is gone: a second clean-up calls nothing.
            CleanupClassRegistry();
            exit(order == "i267 i268 p268 c267 c268 " ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The callbacks arrive as 260, 131, 130, 224, 4 and only log their ID. In the expected "4 224 130
// 131 260", 224 ahead of 130 shows that the list's order wins over the ID order, and 260 comes
// last because it is not listed. Three entries of the list, at positions 0, 4 and 78, are checked
// directly, so inserting or removing an entry ahead of them makes this test fail.
TEST(ClassRegistry, TheStartupListRegistersFirstInItsOrderThenTheRestByID)
{
    EXPECT_EXIT(
        {
            static std::string order;
            // 131 GUITexture and 130 NamedObject are listed (130 first), 260 is not; 4 Transform
            // comes before 224 RectTransform although its ID is lower.
            RegisterClassCallback(
                260, [] { order += "260 "; }, nullptr, nullptr, nullptr);
            RegisterClassCallback(
                131, [] { order += "131 "; }, nullptr, nullptr, nullptr);
            RegisterClassCallback(
                130, [] { order += "130 "; }, nullptr, nullptr, nullptr);
            RegisterClassCallback(
                224, [] { order += "224 "; }, nullptr, nullptr, nullptr);
            RegisterClassCallback(
                4, [] { order += "4 "; }, nullptr, nullptr, nullptr);
            InitializeClassRegistry();
            const bool listed = kStartupClassIDs[0] == 1 && kStartupClassIDs[4] == 224 && kStartupClassIDs[78] == 258;
            exit(order == "4 224 130 131 260 " && listed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
