// The script manager's start-up lookup over the scripting API that the scripting runtime
// registers: every required class and method of the common table is found, in the shape its
// readers take it in.
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/System/Attribute.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
struct CommonEntry
{
    const char* text;
    bool required;
    bool method;
    int slot;
};

constexpr CommonEntry kCommonEntries[] = {
#define NUVRA_COMMON_CLASS(slot, assembly, nameSpace, name, required) \
    {"[" assembly "]" nameSpace "." name, required != 0, false, kCommonClass_##slot},
#define NUVRA_COMMON_METHOD(slot, assembly, nameSpace, className, method, required) \
    {method " in [" assembly "]" nameSpace "." className, required != 0, true, kCommonMethod_##slot},
#include "engine/scripting/CommonScriptingEntries.inc"
#undef NUVRA_COMMON_CLASS
#undef NUVRA_COMMON_METHOD
};
} // namespace

TEST(CommonTableApiTest, TheStartUpLookupFindsEveryRequiredEntry)
{
    RegisterScriptingAPI();
    LogCapture log;
    ScriptingManager::ForgetLoggedMissingEntries();
    ScriptingManager manager;
    manager.FillCommonTable();
    for (const CommonEntry& entry : kCommonEntries)
    {
        if (!entry.required)
            continue;
        const void* found = entry.method ? static_cast<const void*>(manager.GetCommonMethod(CommonScriptingMethodSlot(entry.slot)))
                                         : static_cast<const void*>(manager.GetCommonClass(CommonScriptingClassSlot(entry.slot)));
        EXPECT_NE(found, nullptr) << entry.text;
    }
    EXPECT_EQ(manager.GetMissingCommonEntryCount(), 0);
    for (const CapturedMessage& message : log.Messages())
        EXPECT_EQ(message.text.rfind("Unable to find ", 0), std::string::npos) << message.text;

    // What the readers of the slots take: attributes the script cache asks a class for, the key
    // record the curve copies 16 bytes of, the mouse step called with one int.
    Runtime::Class* attribute = Runtime::ClassOf<System::Attribute>();
    for (const CommonScriptingClassSlot slot : {kCommonClass_SharedBetweenAnimatorsAttribute, kCommonClass_AssemblyIsEditorAssembly})
        EXPECT_TRUE(manager.GetCommonClass(slot)->IsSubclassOf(attribute, false)) << manager.GetCommonClass(slot)->GetName();
    EXPECT_TRUE(manager.GetCommonClass(kCommonClass_Keyframe)->IsValueType());
    EXPECT_EQ(manager.GetCommonClass(kCommonClass_Keyframe)->GetValueSize(), 16);
    for (const CommonScriptingClassSlot slot : {kCommonClass_SystemCollectionsArrayList, kCommonClass_SystemCollectionsHashtable})
        EXPECT_EQ(manager.GetCommonClass(slot)->GetParent(), Runtime::ClassOf<System::Object>());
    ScriptingMethodPtr mouse = manager.GetCommonMethod(kCommonMethod_SendMouseEvents_DoSendMouseEvents);
    EXPECT_FALSE(mouse->IsInstance());
    ASSERT_EQ(mouse->GetParameterCount(), 1);
    EXPECT_EQ(mouse->GetParameterType(0)->GetClass(), Runtime::ClassOf<int32_t>());
}
