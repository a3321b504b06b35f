// The common table's method lookups over the script classes of the test host.
#include "engine/scripting/ScriptingObjectAccess.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "platform/runtime/ClassOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

// Looks up script methods by name from a class upwards through its bases and checks where the
// search ends. The flags and the stop class narrow the search, and a lookup that finds nothing
// gives null instead of raising.
TEST(MethodLookupTest, LookupsWalkTheBasesAndStopWhereTold)
{
    ScriptingClassPtr receiver = Runtime::ClassOf<PingReceiver>();
    ScriptingClassPtr behaviour = Runtime::ClassOf<NuvraEngine::Behaviour>();
    ScriptingClassPtr root = Runtime::ClassOf<System::Object>();
    ASSERT_NE(receiver, nullptr);

    EXPECT_NE(Scripting::FindMethodInHierarchy(receiver, "OnPing", kScriptingMethodInstanceOnly), nullptr);
    EXPECT_NE(Scripting::FindMethodInHierarchy(receiver, "ToString", 0), nullptr) << "found on a base";
    // PingReceiver inherits ToString, so restricting the search to its own class finds nothing.
    EXPECT_EQ(Scripting::FindMethodInHierarchy(receiver, "ToString", kScriptingMethodOwnClassOnly), nullptr);
    EXPECT_EQ(Scripting::FindMethodInHierarchy(nullptr, "OnPing", 0), nullptr);

    // The root declares ToString but is itself excluded as the stop class; a null stop class lets
    // the walk reach it.
    EXPECT_EQ(Scripting::FindMethodUpTo("ToString", receiver, root), nullptr) << "stops before the stop class";
    ScriptingMethodPtr text = Scripting::FindMethodUpTo("ToString", receiver, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(GetScriptingMethodClass(text), root);

    // A class that is not generic is returned as it is, and a null class falls back to the second
    // argument.
    EXPECT_EQ(Scripting::FirstNonGenericBase(receiver, behaviour), receiver);
    EXPECT_EQ(Scripting::FirstNonGenericBase(nullptr, behaviour), behaviour);
    EXPECT_NE(Scripting::FindMethodByNames("ApiTests.dll", "Tests", "PingReceiver", "OnPing"), nullptr);
    EXPECT_EQ(Scripting::FindMethodByNames("ApiTests.dll", "Tests", "NoSuchClass", "OnPing"), nullptr);
}
