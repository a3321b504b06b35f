#include "engine/scripting/fields/ScriptFieldCommandBuilder.h"

#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Method.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/fields/ScriptFieldTestClasses.h"
#include "tests/engine/scripting/fields/ScriptFieldTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

// The tests live in the test classes' namespace: its names need no qualification here, and
// nothing of it leaks into other sources compiled in the same unit.
namespace FieldFrameworkTests
{
using Runtime::ClassOf;

namespace
{
class ScriptFieldCommandBuilderTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterScriptFieldTestClasses(); }
    const ScriptFieldClassTable& Classes() const { return RegisterScriptFieldTestClasses(); }
    ScriptFieldOperationTable m_Operations = MakeInertOperations();
};

ScriptingClassPtr ElementClassOf(ScriptingClassPtr klass)
{
    return klass->IsArray() ? klass->GetElementClass() : klass->GetGenericArgument(0);
}

TEST_F(ScriptFieldCommandBuilderTest, ClassifiesEveryFieldKindOfSingleFieldsAndElements)
{
    const struct
    {
        const char* field;
        ScriptFieldKind kind;
    } kCases[] = {
        {"fBool", FieldKindBoolean},        {"fChar", FieldKindChar},
        {"fSByte", FieldKindSByte},         {"fByte", FieldKindByte},
        {"fInt16", FieldKindInt16},         {"fUInt16", FieldKindUInt16},
        {"fInt32", FieldKindInt32},         {"fUInt32", FieldKindUInt32},
        {"fInt64", FieldKindInt64},         {"fUInt64", FieldKindUInt64},
        {"fSingle", FieldKindSingle},       {"fDouble", FieldKindDouble},
        {"fString", FieldKindString},       {"fVector3", FieldKindVector3},
        {"fVector2", FieldKindVector2},     {"fVector4", FieldKindVector4},
        {"fRect", FieldKindRect},           {"fQuaternion", FieldKindQuaternion},
        {"fMatrix", FieldKindMatrix4x4},    {"fBounds", FieldKindBounds},
        {"fColor", FieldKindColor},         {"fColor32", FieldKindColor32},
        {"fLayerMask", FieldKindLayerMask}, {"fIntEnum", FieldKindEnum},
        {"fByteEnum", FieldKindEnum},       {"fCurve", FieldKindAnimationCurve},
        {"fGradient", FieldKindGradient},   {"fRectOffset", FieldKindRectOffset},
        {"fStyle", FieldKindGUIStyle},      {"fTexture", FieldKindObjectReference},
        {"fNested", FieldKindNestedClass},  {"fNestedStruct", FieldKindNestedClass},
        // Arrays and Lists by their element.
        {"fIntArray", FieldKindInt32},      {"fFloatList", FieldKindSingle},
        {"fBoolArray", FieldKindBoolean},   {"fTextureArray", FieldKindObjectReference},
        {"fNestedList", FieldKindNestedClass}, {"fStructArray", FieldKindNestedClass},
    };
    const ScriptingClassPtr script = ClassOf<AllKindsScript>();
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.field);
        const Runtime::Field* field = script->FindField(c.field);
        ASSERT_NE(field, nullptr);
        ScriptingClassPtr klass = field->GetType()->GetClass();
        if (IsArrayOrList(klass))
            klass = ElementClassOf(klass);
        const int elementType = GetScriptingTypeKind(klass->GetType());
        EXPECT_EQ(ClassifyScriptFieldClass(klass, elementType, Classes()), c.kind);
    }
    ScriptFieldKind underlying = kFieldKindNone;
    ClassifyScriptFieldClass(ClassOf<IntEnum>(), 17, Classes(), &underlying);
    EXPECT_EQ(underlying, FieldKindInt32);
    ClassifyScriptFieldClass(ClassOf<ByteEnum>(), 17, Classes(), &underlying);
    EXPECT_EQ(underlying, FieldKindByte);
    ClassifyScriptFieldClass(ClassOf<LongEnum>(), 17, Classes(), &underlying);
    EXPECT_EQ(underlying, kFieldKindNone);
}

TEST_F(ScriptFieldCommandBuilderTest, ListHoldsOneCommandPerFieldWithOperationsMetaFlagsAndSubLists)
{
    TransferCommandList list;
    BuildList(ClassOf<AllKindsScript>(), kStreamedBinaryWriteKey, m_Operations, Classes(), list);

    // Declaration order, nothing from the MonoBehaviour base, nested sub-lists inlined.
    const std::vector<std::string> expectedNames = {
        "fBool", "fChar", "fSByte", "fByte", "fInt16", "fUInt16", "fInt32", "fUInt32", "fInt64", "fUInt64",
        "fSingle", "fDouble", "fString", "fVector3", "fVector2", "fVector4", "fRect", "fQuaternion", "fMatrix",
        "fBounds", "fColor", "fColor32", "fLayerMask", "fIntEnum", "fByteEnum", "fCurve", "fGradient",
        "fRectOffset", "fStyle", "fTexture", "fNested", "fNestedStruct", "fIntArray", "fFloatList", "fBoolArray",
        "fTextureArray", "fNestedList", "fStructArray"};
    EXPECT_EQ(TopLevelNames(list), expectedNames);

    const struct
    {
        const char* field;
        ScriptFieldKind operationKind;
        uint32_t metaFlags;
        TransferOperation operation;
        int32_t subCommands;
    } kCases[] = {
        {"fBool", FieldKindByte, 0x900, &NoSingleOperation, 0},
        {"fChar", FieldKindUInt16, 0x2000800, &NoSingleOperation, 0},
        {"fIntEnum", FieldKindInt32, 0x800, &NoSingleOperation, 0},
        {"fByteEnum", FieldKindByte, 0x800, &NoSingleOperation, 0},
        {"fTexture", FieldKindObjectReference, 0x800, &NoSingleOperation, 0},
        // NestedData: value, text, inner (+ a, v).
        {"fNested", FieldKindNestedClass, 0x800, &RunNestedClassOperation, 5},
        {"fNestedStruct", FieldKindNestedClass, 0x800, &RunNestedClassOperation, 2},
        {"fIntArray", FieldKindInt32, 0x800, &RunArrayFieldOperation, 0},
        {"fBoolArray", FieldKindByte, 0x900, &RunArrayFieldOperation, 0},
        {"fNestedList", FieldKindNestedClass, 0x800, &RunArrayFieldOperation, 5},
        {"fStructArray", FieldKindNestedClass, 0x800, &RunArrayFieldOperation, 2},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.field);
        const int32_t index = FindCommand(list, c.field);
        ASSERT_GE(index, 0);
        const TransferCommand& command = list[index];
        EXPECT_EQ(command.operand.kind, c.operationKind);
        EXPECT_EQ(command.operand.field.metaFlags, c.metaFlags);
        EXPECT_EQ(command.operation, c.operation);
        EXPECT_EQ(command.operand.subCommandCount, c.subCommands);
    }
    const TransferCommand& nestedList = list[FindCommand(list, "fNestedList")];
    EXPECT_EQ(nestedList.operand.elementOperation, &NoNestedArrayOperation);
    EXPECT_STREQ(nestedList.operand.elementClassName, "NestedData");
    EXPECT_EQ(nestedList.operand.elementClass, ClassOf<NestedData>());
    EXPECT_EQ(list[FindCommand(list, "fIntArray")].operand.elementOperation, &NoElementOperation);
    // The struct inside the nested class is addressed inline, relative to its own data.
    const TransferCommand& inner = list[FindCommand(list, "inner")];
    EXPECT_EQ(inner.operand.field.elementType, 17);
    EXPECT_EQ(list[FindCommand(list, "inner") + 1].operand.field.offset, 16);
}

TEST_F(ScriptFieldCommandBuilderTest, FilterKeepsPublicAndSerializeFieldFieldsOnly)
{
    LogCapture log;
    TransferCommandList list;
    BuildList(ClassOf<FilterScript>(), kStreamedBinaryReadKey, m_Operations, Classes(), list);

    // Skipped: private, static, readonly, not-serialized, dotted names, System.Object,
    // interfaces, delegates, arrays of arrays, Lists of Lists, other generic classes, Int64
    // enums; the own-type field of a serializable class is left out of its sub-list, while the
    // own-type field of an engine-object class is an object reference.
    const std::vector<std::string> expected = {"pub", "privSerialized", "sameTypeEngineObject", "selfReferencing"};
    EXPECT_EQ(TopLevelNames(list), expected);
    EXPECT_EQ(list[FindCommand(list, "sameTypeEngineObject")].operand.kind, FieldKindObjectReference);
    const int32_t self = FindCommand(list, "selfReferencing");
    ASSERT_EQ(list[self].operand.subCommandCount, 1);
    EXPECT_STREQ(list[self + 1].operand.field.name, "value");

    std::vector<std::string> errors;
    for (const CapturedMessage& message : log.Messages())
    {
        if (message.text.rfind("Unsupported", 0) == 0)
        {
            errors.push_back(message.text);
            EXPECT_EQ(message.mode, kLogError);
        }
    }
    const std::vector<std::string> expectedErrors = {
        "Unsupported enum type 'LongEnum' used for field 'longEnum' in class 'FilterScript'",
        "Unsupported enum type 'LongEnum' used for field 'longEnumArray' in class 'FilterScript'"};
    EXPECT_EQ(errors, expectedErrors);

    const size_t before = log.Messages().size();
    TransferCommandList again;
    BuildList(ClassOf<FilterScript>(), kStreamedBinaryWriteKey, m_Operations, Classes(), again);
    EXPECT_EQ(log.Messages().size(), before + 2) << "reported at every build";
}

TEST_F(ScriptFieldCommandBuilderTest, SerializePrivateVariablesSerializesPrivateFields)
{
    TransferCommandList list;
    BuildList(ClassOf<PrivateVariablesScript>(), kStreamedBinaryReadKey, m_Operations, Classes(), list);
    EXPECT_EQ(TopLevelNames(list), (std::vector<std::string>{"pub", "priv"}));
}

TEST_F(ScriptFieldCommandBuilderTest, DepthLimitRefusesClassAndListFieldsAtDepthEightAndReportsOnce)
{
    LogCapture log;
    TransferCommandList list;
    BuildList(ClassOf<DepthScript>(), kStreamedBinaryReadKey, m_Operations, Classes(), list);

    int values = 0, points = 0, nexts = 0, structLists = 0;
    for (const TransferCommand& command : list)
    {
        const std::string name = command.operand.field.name == nullptr ? "" : command.operand.field.name;
        values += name == "value";
        points += name == "point";
        nexts += name == "next";
        structLists += name == "structs";
    }
    // Level1..Level8 hold their value and struct fields; the class and List fields of Level8
    // (depth 8) are refused.
    EXPECT_EQ(values, 8);
    EXPECT_EQ(points, 8);
    EXPECT_EQ(nexts, 7);
    EXPECT_EQ(structLists, 7);
    EXPECT_TRUE(list.HasReportedDepthError());
    const std::vector<CapturedMessage> errors = MessagesStartingWith(log, "Serialization depth");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Serialization depth limit exceeded at 'FieldFrameworkTests::Level8'. There may be "
                                      "an object composition cycle in one or more of your serialized classes.");
    EXPECT_EQ(errors[0].mode, kLogError);

    // A list whose build already reported stays silent.
    TransferCommandList reported;
    reported.SetReportedDepthError(true);
    BuildList(ClassOf<DepthScript>(), kStreamedBinaryWriteKey, m_Operations, Classes(), reported);
    EXPECT_EQ(MessagesStartingWith(log, "Serialization depth").size(), 1u);
    EXPECT_EQ(reported.GetCount(), list.GetCount());
}

TEST_F(ScriptFieldCommandBuilderTest, DepthErrorCarriesTheScriptAsContextOnTheMainThreadOnly)
{
    ScriptFieldClassTable classes = Classes();
    classes.scriptInstanceIDForClass = [](ScriptingClassPtr) { return 4242; };
    LogCapture log;
    TransferCommandList list;
    BuildList(ClassOf<DepthScript>(), kStreamedBinaryReadKey, m_Operations, classes, list);
    std::thread other([&] {
        TransferCommandList offMain;
        BuildList(ClassOf<DepthScript>(), kStreamedBinaryReadKey, m_Operations, classes, offMain);
    });
    other.join();
    const std::vector<CapturedMessage> errors = MessagesStartingWith(log, "Serialization depth");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].instanceID, 4242);
    EXPECT_EQ(errors[1].instanceID, 0);
}

TEST_F(ScriptFieldCommandBuilderTest, BaseFieldsComeFirstAndCallbacksWrapTheMostDerivedClass)
{
    TransferCommandList list;
    BuildList(ClassOf<CallbackScript>(), kStreamedBinaryWriteKey, m_Operations, Classes(), list);
    EXPECT_EQ(TopLevelNames(list),
              (std::vector<std::string>{"<before>", "baseValue", "derivedValue", "nested", "<after>"}));
    const TransferCommand& before = list[0];
    EXPECT_EQ(before.operation, &RunSerializationCallbackOperation);
    EXPECT_TRUE(before.operand.isBefore);
    EXPECT_FALSE(before.operand.isAfter);
    EXPECT_EQ(GetScriptingMethodClass(before.operand.method), ClassOf<CallbackScript>());
    const TransferCommand& after = list[list.GetCount() - 1];
    EXPECT_TRUE(after.operand.isAfter);
    EXPECT_FALSE(after.operand.isBefore);
    EXPECT_STREQ(GetScriptingMethodName(after.operand.method), "OnAfterDeserialize");
    // The nested class gets its own callbacks inside its sub-list.
    const int32_t nested = FindCommand(list, "nested");
    ASSERT_EQ(list[nested].operand.subCommandCount, 3);
    EXPECT_EQ(GetScriptingMethodClass(list[nested + 1].operand.method), ClassOf<CallbackNested>());
    EXPECT_STREQ(list[nested + 2].operand.field.name, "value");
    EXPECT_TRUE(list[nested + 3].operand.isAfter);
}

TEST_F(ScriptFieldCommandBuilderTest, ReferencesOnlyKindKeepsReferenceFieldsAndCallbacks)
{
    const struct
    {
        ScriptingClassPtr klass;
        std::vector<std::string> names;
    } kCases[] = {
        {ClassOf<AllKindsScript>(), {"fStyle", "fTexture", "fTextureArray"}},
        {ClassOf<NoReferencesScript>(), {}},
        {ClassOf<CallbackScript>(), {"<before>", "nested", "<after>"}},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.klass->GetName());
        TransferCommandList list;
        BuildList(c.klass, kRemapPPtrTransferKey, m_Operations, Classes(), list);
        EXPECT_EQ(TopLevelNames(list), c.names);
    }
}

TEST_F(ScriptFieldCommandBuilderTest, KindWithoutOperationGivesNoCommand)
{
    ScriptFieldOperationTable sparse;
    sparse.single[FieldKindInt32] = &NoSingleOperation;
    TransferCommandList list;
    BuildList(ClassOf<NoReferencesScript>(), kStreamedBinaryWriteKey, sparse, Classes(), list);
    // "floats" has no element operation; the nested class keeps only its Int32 fields.
    EXPECT_EQ(TopLevelNames(list), (std::vector<std::string>{"a", "nested"}));
}

TEST_F(ScriptFieldCommandBuilderTest, PPtrTypeNameFitsTheBuffer)
{
    char buffer[128];
    EXPECT_STREQ(MakePPtrTypeName(buffer, ClassOf<Texture>()), "PPtr<$Texture>");
}
} // namespace
} // namespace FieldFrameworkTests
