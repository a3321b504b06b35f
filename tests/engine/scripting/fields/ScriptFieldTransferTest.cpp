/*
 * Runs script field command lists against fake and real transfers and checks which operations and
 * callbacks ran, in what order and on which memory. Run builds a list for the instance's class
 * with the fixture's recording operations and executes it at once. The operations report through
 * the shared CallLog, which SetUp clears, and through gSeenCount, which a test resets itself. The
 * later tests go through the public entry with installed tables, or drive the array accessor by
 * hand.
 */
#include "engine/scripting/fields/ScriptFieldTransfer.h"

#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/ScriptArrayAccessor.h"
#include "engine/serialize/ReferenceRemapTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/fields/ScriptFieldTestClasses.h"
#include "tests/engine/scripting/fields/ScriptFieldTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The tests live in the test classes' namespace: its names need no qualification here, and
// nothing of it leaks into other sources compiled in the same unit.
namespace FieldFrameworkTests
{
using Runtime::ClassOf;

namespace
{
// Int32 fields: logged as "field:<name>", and in reading kinds set to a value named after the
// field, so a wrong address shows as a wrong field changing.
void Int32Operation(const TransferOperand& operand, TransferExecutionContext& context)
{
    CallLog().push_back(std::string("field:") + operand.field.name);
    if (!context.transfer->IsReading())
        return;
    // The expected numbers of the tests come from here: "a" receives 11, "value" 22 and other
    // names 33.
    const std::string name = operand.field.name;
    *static_cast<int32_t*>(context.target.FieldAddress(operand.field.offset)) = name == "a" ? 11 : name == "value" ? 22 : 33;
}

// Int32 arrays: records the count seen; reading kinds replace a missing array by {1, 2, 3}.
int32_t gSeenCount = -2;
void Int32ArrayOperation(const TransferOperand& operand, TransferExecutionContext& context)
{
    // Recorded ahead of the early return, so writing kinds report their count too.
    gSeenCount = context.arraySlot->count;
    if (!context.transfer->IsReading() || context.arraySlot->array != nullptr)
        return;
    ScriptingArrayPtr array = CreateScriptingArray(operand.elementClass, 4, 3);
    for (int32_t i = 0; i < 3; ++i)
        *static_cast<int32_t*>(GetScriptingArrayElementAddress(array, i, 4)) = i + 1;
    // Array and count are set as a pair; for a List field this 3 becomes the count of the new
    // List.
    context.arraySlot->array = array;
    context.arraySlot->count = 3;
}

// Arrays of nested classes: reading kinds give two (null) elements, then run the sub-list.
void NestedArrayOperation(const TransferOperand& operand, TransferExecutionContext& context)
{
    if (context.transfer->IsReading())
    {
        // The elements are references, hence 8 bytes each. They stay null until the sub-list runs,
        // which creates an object for each.
        context.arraySlot->array = CreateScriptingArray(operand.elementClass, 8, 2);
        context.arraySlot->count = 2;
    }
    RunNestedArrayElements(operand, context);
}

class ScriptFieldTransferTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterScriptFieldTestClasses(); }
    void SetUp() override
    {
        CallLog().clear();
        m_Operations.single[FieldKindInt32] = &Int32Operation;
        m_Operations.array[FieldKindInt32] = &Int32ArrayOperation;
        m_Operations.nestedArray = &NestedArrayOperation;
    }
    void Run(ScriptingObjectPtr instance, TransferKindKey key, Transfer& transfer)
    {
        TransferCommandList list;
        // The list is built under the same key it is run with, since the key decides which
        // commands, callbacks included, the list holds.
        BuildList(GetScriptingObjectClass(instance), key, m_Operations, RegisterScriptFieldTestClasses(), list);
        TransferTarget target;
        target.data = instance;
        target.klass = GetScriptingObjectClass(instance);
        RunTransferCommands(list, transfer, key, target);
    }
    ScriptFieldOperationTable m_Operations;
};

TEST_F(ScriptFieldTransferTest, NullNestedObjectsAreCreatedAndStructsAreAddressedInline)
{
    auto* script = Runtime::New<NoReferencesScript>();
    // The fake moves no data and only answers its kind, so the values checked below come from
    // Int32Operation.
    FakeTransfer read(true, false);
    Run(script, kStreamedBinaryReadKey, read);
    EXPECT_EQ(script->a, 11);
    ASSERT_NE(script->nested, nullptr);
    EXPECT_EQ(script->nested->value, 22);
    EXPECT_EQ(script->nested->inner.a, 11);
    // The order is depth first: the script's own a, then value of the nested object, then a of the
    // struct inside it.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"field:a", "field:value", "field:a"}));

    // An existing nested object is used as it is.
    NestedData* existing = script->nested;
    // 5 differs from the 22 a reading operation would store, so a write that changed the object
    // would show.
    existing->value = 5;
    FakeTransfer write(false, true);
    Run(script, kStreamedBinaryWriteKey, write);
    EXPECT_EQ(script->nested, existing);
    EXPECT_EQ(existing->value, 5);
}

TEST_F(ScriptFieldTransferTest, NullListIsReadIntoANewListWhoseCountIsTheElementCount)
{
    auto* script = Runtime::New<ListHolderScript>();
    FakeTransfer read(true, false);
    Run(script, kStreamedBinaryReadKey, read);
    ASSERT_NE(script->numbers, nullptr);
    EXPECT_EQ(script->numbers->GetCount(), 3);
    EXPECT_EQ((*script->numbers)[2], 3);
    ASSERT_NE(script->plain, nullptr);
    EXPECT_EQ(script->plain->GetLength(), 3);
    ASSERT_NE(script->nestedList, nullptr);
    ASSERT_EQ(script->nestedList->GetCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        ASSERT_NE((*script->nestedList)[i], nullptr);
        EXPECT_EQ((*script->nestedList)[i]->value, 22);
    }
}

TEST_F(ScriptFieldTransferTest, ListCountNotCapacityIsSeenAndWritingStoresNothingBack)
{
    auto* script = Runtime::New<ListHolderScript>();
    // Capacity 8 with two items: a seen count of 8 would mean the item array's length was taken in
    // place of the List's count.
    script->numbers = Runtime::New<List<int32_t>>(8);
    script->numbers->Add(4);
    script->numbers->Add(5);
    FakeTransfer write(false, true);
    // -2 is neither a real count nor the -1 of a null array, so it would reveal an operation that
    // did not run.
    gSeenCount = -2;
    TransferCommandList list;
    BuildList(ClassOf<ListHolderScript>(), kStreamedBinaryWriteKey, m_Operations, RegisterScriptFieldTestClasses(), list);
    TransferTarget target;
    target.data = script;
    target.klass = ClassOf<ListHolderScript>();
    // A length of 1 runs just the first command, the numbers field; the next call runs the second,
    // plain. Run separately, each leaves its own count to check.
    RunTransferCommands(list.begin(), 1, write, kStreamedBinaryWriteKey, target);
    EXPECT_EQ(gSeenCount, 2);
    // A null array is seen as count -1 and stays null when written.
    RunTransferCommands(list.begin() + 1, 1, write, kStreamedBinaryWriteKey, target);
    EXPECT_EQ(gSeenCount, -1);
    EXPECT_EQ(script->plain, nullptr);
}

// Writing calls only the before callbacks, outer first. Reading calls only the after callbacks,
// nested first. The type tree calls neither, and a remap skips the int32 fields and adds the after
// callbacks only when it writes results back.
TEST_F(ScriptFieldTransferTest, CallbacksRunByKindAroundTheFields)
{
    const std::string sb = "CallbackScript.OnBeforeSerialize", sa = "CallbackScript.OnAfterDeserialize";
    const std::string nb = "CallbackNested.OnBeforeSerialize", na = "CallbackNested.OnAfterDeserialize";
    const struct
    {
        const char* name;
        TransferKindKey key;
        bool reading, writing, writesRemapResults;
        std::vector<std::string> log;
    } kCases[] = {
        {"write", kStreamedBinaryWriteKey, false, true, false,
         {sb, "field:baseValue", "field:derivedValue", nb, "field:value"}},
        {"read", kStreamedBinaryReadKey, true, false, false,
         {"field:baseValue", "field:derivedValue", "field:value", na, sa}},
        {"swapped read", kStreamedBinaryReadSwappedKey, true, false, false,
         {"field:baseValue", "field:derivedValue", "field:value", na, sa}},
        {"safe read", kSafeBinaryReadKey, true, false, false,
         {"field:baseValue", "field:derivedValue", "field:value", na, sa}},
        {"type tree", kTypeTreeTransferKey, false, false, false, {"field:baseValue", "field:derivedValue", "field:value"}},
        {"remap", kRemapPPtrTransferKey, false, false, false, {sb, nb}},
        {"remap writing back", kRemapPPtrTransferKey, false, false, true, {sb, nb, na, sa}},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // SetUp clears the log once per test, not per case.
        CallLog().clear();
        auto* script = Runtime::New<CallbackScript>();
        FakeTransfer transfer(c.reading, c.writing, c.writesRemapResults);
        Run(script, c.key, transfer);
        EXPECT_EQ(CallLog(), c.log);
    }
}

TEST_F(ScriptFieldTransferTest, ThrowingCallbackIsLoggedAndTheFieldsStillRun)
{
    LogCapture log;
    auto* script = Runtime::New<ThrowingCallbackScript>();
    FakeTransfer write(false, true);
    Run(script, kStreamedBinaryWriteKey, write);
    // "field:after" is an int32 field named after, not a callback; its entry proves that the run
    // went on past the exception.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"ThrowingCallbackScript.OnBeforeSerialize", "field:after"}));
    bool logged = false;
    for (const CapturedMessage& message : log.Messages())
        logged = logged || message.text.find("callback failed") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ScriptFieldTransferTest, GUIStyleAfterDeserializeIsCalledWhenTheClassHasIt)
{
    ScopedClassTable classes(RegisterScriptFieldTestClasses());
    InvokeGUIStyleAfterDeserialize(Runtime::New<GUIStyle>());
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"GUIStyle.InternalOnAfterDeserialize"}));

    ScriptFieldClassTable withoutMethod = RegisterScriptFieldTestClasses();
    // The copy names a class without the method, so the call must do nothing. The copy must also
    // outlive the installer below, which hands on its address.
    withoutMethod.guiStyle = ClassOf<RectOffset>();
    ScopedClassTable other(withoutMethod);
    CallLog().clear();
    InvokeGUIStyleAfterDeserialize(Runtime::New<RectOffset>());
    InvokeGUIStyleAfterDeserialize(nullptr);
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(ScriptFieldTransferTest, EntryDispatchesOnTheTransferAndNeverCachesTheSwappedRead)
{
    ScopedOperations operations(m_Operations);
    ScopedClassTable classes(RegisterScriptFieldTestClasses());
    auto* script = Runtime::New<NoReferencesScript>();
    // The slot starts empty, must still be empty after the swapped read, and holds the built list
    // after the write.
    ScriptTransferCacheSlot slot{nullptr};

    SwappedStreamReadTransfer swapped(kTransferSwapBytes);
    TransferScriptFields(swapped, script, ClassOf<NoReferencesScript>(), &slot);
    EXPECT_EQ(script->a, 11);
    EXPECT_EQ(slot.load(), nullptr);

    StreamWriteTransfer write(0);
    TransferScriptFields(write, script, ClassOf<NoReferencesScript>(), &slot);
    ASSERT_NE(slot.load(), nullptr);
    // The count includes sub-commands: a, nested, its value and inner, and inner's a make five.
    EXPECT_EQ(slot.load()->GetCount(), 5);

    ReferenceRemapTransfer remap(0, false);
    TransferKindKey key;
    ASSERT_TRUE(GetTransferKindKey(remap, key));
    EXPECT_EQ(key.GetValue(), 0x0107);
    // The slot belongs to this test, so the cached list has to be destroyed here.
    DestroyScriptTransferCache(slot.load());
}

TEST_F(ScriptFieldTransferTest, ArrayAccessorReadsListCountAndAttachesANewList)
{
    auto* script = Runtime::New<ListHolderScript>();
    TransferCommandList list;
    BuildList(ClassOf<ListHolderScript>(), kStreamedBinaryReadKey, m_Operations, RegisterScriptFieldTestClasses(), list);
    TransferExecutionContext context;
    context.target.data = script;
    context.target.klass = ClassOf<ListHolderScript>();
    ScriptArrayAccessor accessor;
    accessor.Initialize(context, list[0].operand);
    EXPECT_TRUE(accessor.IsList());
    // No List exists yet, which the accessor reports as count -1, the same as for a null array.
    EXPECT_EQ(accessor.GetArray().count, -1);
    EXPECT_EQ(script->numbers, nullptr) << "the List is attached only when an array is stored";
    ScriptingArrayPtr array = CreateScriptingArray(ClassOf<int32_t>(), 4, 2);
    // A count beyond the items is cut to the array's length.
    accessor.SetArray(array, 5);
    ASSERT_NE(script->numbers, nullptr);
    EXPECT_EQ(script->numbers->GetCount(), 2);
    EXPECT_EQ(accessor.GetArray().count, 2);
}
} // namespace
} // namespace FieldFrameworkTests
