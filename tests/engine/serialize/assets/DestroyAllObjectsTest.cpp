#include "engine/serialize/assets/DestroyAllObjects.h"

#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/core/Objects/GameObjectTestClasses.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using Nuvra::Object;

namespace
{
std::vector<std::string> gLog;
constexpr int kCopies = 8;

void LogDestruction(void* label, Object*, int eventType)
{
    if (eventType == kObjectEventWillDestroy)
        gLog.push_back(static_cast<const char*>(label));
}

template <class T>
T* MakeLogged(const char* label, bool persistent, uint32_t hideFlags)
{
    T* object = CreateTestObject<T>();
    object->SetIsPersistent(persistent);
    object->SetHideFlags(hideFlags);
    object->AddEvent(&LogDestruction, const_cast<char*>(label));
    return object;
}

void RunShutdown()
{
    RegisterObjectTestClasses();
    // Several objects of each kind: within a pass the order is the table's, so an object taken by
    // the wrong pass would show up ahead of one of the earlier kind.
    for (int k = 0; k < kCopies; ++k)
    {
        MakeLogged<TestThing>("plain", false, 0);
        MakeLogged<TestThing>("plain, hide flag 4", false, 4);
        MakeLogged<TestThing>("persistent", true, 0);
        MakeLogged<TestThing>("persistent, hide flag 4", true, 4 | 1);
        MakeLogged<TestGlobalManager>("persistent manager in no slot", true, 0);
    }
    SetManagerInContext(22, MakeLogged<TestGlobalManager>("manager in slot 22", true, 0));
    SetManagerInContext(3, MakeLogged<TestGlobalManager>("manager in slot 3", true, 0));
    SetManagerInContext(0, MakeLogged<TestGlobalManager>("manager in slot 0", true, 0));

    DestroyAllObjectsHooks hooks{};
    hooks.objectShutdown = [] { gLog.push_back("object-shutdown hooks"); };
    hooks.releaseModuleData = [] { gLog.push_back("module data"); };
    hooks.releaseMaterialData = [] { gLog.push_back("materials"); };
    hooks.waitForScreenshotWriter = [] { gLog.push_back("screenshot writer"); };
    SetDestroyAllObjectsHooks(&hooks);
    DestroyAllObjects();
    SetDestroyAllObjectsHooks(nullptr);

    // The step each entry belongs to; entries of one step may come in any order.
    const std::map<std::string, int> step = {
        {"object-shutdown hooks", 0},
        {"plain", 1},
        {"plain, hide flag 4", 2},
        {"module data", 3},
        {"persistent", 4},
        {"persistent, hide flag 4", 5},
        {"manager in slot 22", 6},
        {"manager in slot 3", 7},
        {"persistent manager in no slot", 8},
        {"manager in slot 0", 8},
        {"materials", 9},
        {"screenshot writer", 10},
    };
    std::map<std::string, int> seen;
    for (const std::string& entry : gLog)
        ++seen[entry];
    for (const auto& [entry, unused] : step)
    {
        const bool copied = entry.rfind("plain", 0) == 0 || entry.rfind("persistent", 0) == 0;
        EXPECT_EQ(seen[entry], copied ? kCopies : 1) << entry;
    }
    for (size_t k = 0; k < gLog.size(); ++k)
    {
        ASSERT_TRUE(step.count(gLog[k]) != 0) << gLog[k];
        if (k > 0)
        {
            EXPECT_LE(step.at(gLog[k - 1]), step.at(gLog[k])) << gLog[k - 1] << " before " << gLog[k];
        }
    }
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        EXPECT_EQ(GetManagerPtrFromContext(slot), nullptr) << slot;
    EXPECT_EQ(Object::GetLoadedObjectCount(), 0u);
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}
// Game objects with transforms and child hierarchies: within a pass the table's order may meet
// a transform before its game object; it goes with the game object instead of being refused on
// its own with an error.
void RunShutdownOfGameObjects()
{
    for (int k = 0; k < 2 * kCopies; ++k)
    {
        Nuvra::GameObject* parent = MakeGameObject("Holder");
        Nuvra::GameObject* child = MakeGameObject("Child");
        SetParent(*child, *parent);
    }
    ConsoleCapture console;
    DestroyAllObjects();
    if (console.Contains("Can't destroy") || console.Contains("Can't remove"))
    {
        std::fprintf(stderr, "%s", console.Text().c_str());
        std::exit(3);
    }
    std::exit(Object::GetLoadedObjectCount() == 0 ? 0 : 4);
}
} // namespace

TEST(DestroyAllObjectsTest, AComponentOnAGameObjectGoesWithItsGameObjectWithoutAnError)
{
    EXPECT_EXIT(RunShutdownOfGameObjects(), testing::ExitedWithCode(0), "");
}

TEST(DestroyAllObjectsTest, PassesDestroyByPersistenceHideFlagAndManagerSlot)
{
    EXPECT_EXIT(RunShutdown(), testing::ExitedWithCode(0), "");
}
