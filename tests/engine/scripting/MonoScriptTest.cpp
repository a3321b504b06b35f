#include "engine/scripting/MonoScript.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNode.h"
#include "engine/serialize/TypeTreeNodeRef.h"
#include "tests/engine/scripting/ObjectFieldBytes.h"
#include "tests/engine/scripting/ScriptTestBehaviours.h"
#include "tests/engine/serialize/SafeReadTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Nuvra::MonoScript;

namespace
{
// A script with a run-time instance ID and no cache, destroyed with the scope.
struct ScopedScript
{
    ScopedScript()
        : script(static_cast<MonoScript*>(Nuvra::Object::AllocateAndAssignInstanceID(
              ProduceObjectOfClass<MonoScript>(kMemDefault, kCreateObjectDefault))))
    {
    }
    explicit ScopedScript(MonoScript* created) : script(created) {}
    ~ScopedScript() { DestroySingleObject(script); }
    MonoScript* operator->() const { return script; }
    MonoScript* script;
};

class MonoScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterScriptTestBehaviours();
        RegisterCoreClassesFirst();
        if (FindClassByID(MonoScript::kClassID) == nullptr)
            MonoScript::RegisterClassRecord();
        m_Previous = GetScriptingManagerPtr();
        SetScriptingManager(&m_Manager);
        m_Manager.FillCommonTable();
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_Manager.GetScriptCacheMap().empty());
        SetScriptingManager(m_Previous);
    }

    ScriptingManager m_Manager;
    ScriptingManager* m_Previous = nullptr;
};

// The stored form of scripts of version 1, which named the assembly by an identifier.
struct OldScriptLayout
{
    EngineString name = "Old";
    EngineString className = "Mover";
    EngineString nameSpace = "Game";
    EngineString assemblyIdentifier;
    void TransferFields(Transfer& transfer)
    {
        transfer.SetVersion(1);
        TransferField(transfer, "m_Name", name, 1);
        TransferField(transfer, "m_ClassName", className, 16);
        TransferField(transfer, "m_Namespace", nameSpace, 16);
        TransferField(transfer, "m_AssemblyIdentifier", assemblyIdentifier, 16);
    }
};
} // namespace

TEST_F(MonoScriptTest, RegistrationAndANewScriptsDefaults)
{
    const ClassRecord* record = FindClassByID(115);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "MonoScript");
    ASSERT_NE(record->base, nullptr);
    EXPECT_EQ(record->base->classID, 49);
    EXPECT_FALSE(record->isAbstract);

    ScopedScript script;
    EXPECT_EQ(script->GetClassID(), 115);
    EXPECT_TRUE(script->QueryClassFlag());
    EXPECT_EQ(script->GetExecutionOrder(), 0);
    EXPECT_EQ(script->GetPropertiesHash()[0] | script->GetPropertiesHash()[15], 0);
    EXPECT_TRUE(script->GetClassName().empty());
    EXPECT_FALSE(script->IsEditorScript());
    EXPECT_EQ(script->GetScriptCache(), nullptr);
    EXPECT_EQ(script->GetScriptClass(), nullptr);
    EXPECT_EQ(script->GetScriptType(), -1);
}

TEST_F(MonoScriptTest, CreatedForAClassNamesItAndSharesOneCacheWithOtherScriptsOfIt)
{
    ScriptingClassPtr klass = FindScriptTestClass("LifecycleScript");
    ScopedScript first(MonoScript::CreateForClass(klass));
    ScopedScript second(MonoScript::CreateForClass(klass));
    ASSERT_NE(first.script, nullptr);
    ASSERT_NE(second.script, nullptr);

    EXPECT_EQ(first->GetClassName(), "LifecycleScript");
    EXPECT_EQ(first->GetNamespace(), "Tests");
    EXPECT_EQ(first->GetAssemblyName(), "Tests.dll");
    EXPECT_EQ(first->GetFullName(), "Tests.LifecycleScript");
    EXPECT_EQ(first->NamedScriptClass(), "LifecycleScript");
    EXPECT_TRUE(first->GetScriptText().empty());
    EXPECT_EQ(first->GetScriptClass(), klass);
    EXPECT_EQ(first->GetScriptType(), kScriptTypeMonoBehaviourDerived);
    ASSERT_NE(first->GetScriptCache(), nullptr);
    EXPECT_EQ(first->GetScriptCache(), second->GetScriptCache());
    EXPECT_EQ(first->GetScriptCache()->GetReferenceCount(), 3); // the map's share and two scripts

    // Both are in the script set; the lower instance ID wins the lookups.
    MonoScript* lower = first->GetInstanceID() < second->GetInstanceID() ? first.script : second.script;
    EXPECT_EQ(m_Manager.GetScriptSet().size(), 2u);
    EXPECT_EQ(m_Manager.FindScriptByClassName("LifecycleScript"), lower);
    EXPECT_EQ(m_Manager.FindScriptByClass(klass), lower);
    EXPECT_EQ(m_Manager.FindScriptByClassName("UpdateOnlyScript"), nullptr);
}

TEST_F(MonoScriptTest, DestroyedScriptsLeaveTheScriptSetAndFreeTheirCache)
{
    ScriptingClassPtr klass = FindScriptTestClass("UpdateOnlyScript");
    DestroySingleObject(MonoScript::CreateForClass(klass));
    DestroySingleObject(MonoScript::CreateForClass(klass));
    EXPECT_TRUE(m_Manager.GetScriptCacheMap().empty());
    EXPECT_EQ(m_Manager.GetScriptSet().size(), 2u);
    EXPECT_EQ(m_Manager.FindScriptByClassName("UpdateOnlyScript"), nullptr);
    EXPECT_TRUE(m_Manager.GetScriptSet().empty());
}

TEST_F(MonoScriptTest, CacheFollowsTheNamedClassAndThePostLoadHooks)
{
    ScopedScript script;
    script->SetAssemblyName("Tests.dll");
    script->SetNamespace("Tests");
    script->SetClassName("UpdateOnlyScript");
    script->OnAfterLoad(kLoadModeFromFile); // includes flag 2: the cache waits for the second hook
    EXPECT_EQ(script->GetScriptCache(), nullptr);
    script->OnAfterLoadThreaded();
    EXPECT_EQ(script->GetScriptClass(), FindScriptTestClass("UpdateOnlyScript"));
    EXPECT_NE(script->GetScriptCache()->GetMethod(kScriptMethodUpdate), nullptr);

    script->SetClassName("NoSuchScript");
    script->RebuildCache();
    EXPECT_EQ(script->GetScriptClass(), nullptr);
    EXPECT_EQ(script->GetScriptType(), kScriptTypeMissing);
    script->CleanupBeforeDestroy();
    EXPECT_EQ(script->GetScriptCache(), nullptr);
}

TEST_F(MonoScriptTest, StreamedWriteHasTheNameAndScriptFieldsOnlyAndReadsBackEqual)
{
    ScopedScript source;
    source->SetName("Mv");
    source->SetScriptText("not stored");
    source->SetExecutionOrder(-3);
    uint8_t hash[16];
    for (int i = 0; i < 16; ++i)
        hash[i] = uint8_t(0xA0 + i);
    source->SetPropertiesHash(hash);
    source->SetClassName("Mover");
    source->SetNamespace("G");
    source->SetAssemblyName("A.dll");
    source->SetIsEditorScript(true);

    const std::vector<uint8_t> bytes = WriteObjectFields(*source.script);
    std::vector<uint8_t> expected = {2, 0, 0, 0, 'M', 'v', 0, 0, 0xFD, 0xFF, 0xFF, 0xFF};
    expected.insert(expected.end(), hash, hash + 16);
    const std::vector<uint8_t> strings = {5, 0, 0, 0, 'M', 'o', 'v', 'e', 'r', 0, 0, 0, 1, 0, 0, 0, 'G', 0, 0, 0,
                                          5, 0, 0, 0, 'A', '.', 'd', 'l', 'l', 0, 0, 0, 1};
    expected.insert(expected.end(), strings.begin(), strings.end());
    EXPECT_EQ(bytes, expected);

    ScopedScript copy;
    EXPECT_EQ(ReadObjectFields(bytes, *copy.script), bytes.size());
    EXPECT_STREQ(copy->GetName(), "Mv");
    EXPECT_TRUE(copy->GetScriptText().empty());
    EXPECT_EQ(copy->GetExecutionOrder(), -3);
    EXPECT_EQ(std::vector<uint8_t>(copy->GetPropertiesHash(), copy->GetPropertiesHash() + 16),
              std::vector<uint8_t>(hash, hash + 16));
    EXPECT_EQ(copy->GetClassName(), "Mover");
    EXPECT_EQ(copy->GetNamespace(), "G");
    EXPECT_EQ(copy->GetAssemblyName(), "A.dll");
    EXPECT_TRUE(copy->IsEditorScript());
}

TEST_F(MonoScriptTest, TypeTreeDescribesTheFieldsInOrderWithVersionFour)
{
    ScopedScript script;
    TypeTree tree;
    TypeTreeBuildTransfer builder(tree, 0);
    builder.BeginField("Base", "MonoScript", 0);
    script->TransferFields(builder);
    builder.EndField();

    EXPECT_EQ(tree.Root().Version(), 4);
    struct Field
    {
        const char* name;
        const char* type;
        uint32_t metaFlags;
    };
    const Field fields[] = {
        {"m_Name", "string", 1},         {"m_ExecutionOrder", "int", 16}, {"m_PropertiesHash", "Hash128", 16},
        {"m_ClassName", "string", 16},   {"m_Namespace", "string", 16},   {"m_AssemblyName", "string", 16},
        {"m_IsEditorScript", "bool", 1},
    };
    TypeTreeNodeRef node = tree.Root().FirstChild();
    for (const Field& field : fields)
    {
        SCOPED_TRACE(field.name);
        ASSERT_TRUE(node);
        EXPECT_STREQ(node.Name(), field.name);
        EXPECT_STREQ(node.Type(), field.type);
        EXPECT_EQ(node.MetaFlags() & ~uint32_t(kTypeTreeAlignBytesFlag | kTypeTreeAnyChildUsesAlignBytesFlag), field.metaFlags);
        node = node.NextSibling();
    }
    EXPECT_FALSE(node);

    const TypeTreeNodeRef hash = FindTypeTreeChildByPath(tree.Root(), "m_PropertiesHash");
    EXPECT_EQ(hash.ChildCount(), 16);
    EXPECT_STREQ(hash.FirstChild().Name(), "bytes[0]");
    EXPECT_STREQ(hash.LastChild().Name(), "bytes[15]");
    EXPECT_STREQ(hash.LastChild().Type(), "UInt8");
}

class MonoScriptSafeReadTest : public SafeReadTest
{
};

TEST_F(MonoScriptSafeReadTest, OldScriptsConvertTheirAssemblyIdentifier)
{
    struct Case
    {
        const char* identifier;
        const char* assembly;
        const char* nameSpace;
    };
    const Case cases[] = {
        {"Nuvra Engine Special", "NuvraEngine.dll", "NuvraEngine"},
        {"Nuvra Editor Special", "NuvraEditor.dll", "NuvraEditor"},
        {"Game Scripts", "Assembly - Game Scripts.dll", "Game"},
    };
    RegisterCoreClassesFirst();
    if (FindClassByID(MonoScript::kClassID) == nullptr)
        MonoScript::RegisterClassRecord();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.identifier);
        OldScriptLayout old;
        old.assemblyIdentifier = c.identifier;
        TypeTree tree;
        BuildStoredTree(old, "MonoScript", tree);
        const DynamicArray<uint8_t> bytes = WriteStoredBytes(old, "MonoScript");

        ScopedScript script;
        const SafeReadOutcome outcome = SafeReadStored(*script.script, "MonoScript", tree, bytes, 0);
        EXPECT_FALSE(outcome.failed);
        EXPECT_STREQ(script->GetName(), "Old");
        EXPECT_EQ(script->GetClassName(), "Mover");
        EXPECT_EQ(script->GetAssemblyName(), c.assembly);
        EXPECT_EQ(script->GetNamespace(), c.nameSpace);
        EXPECT_EQ(script->GetExecutionOrder(), 0);
    }
}

TEST_F(MonoScriptSafeReadTest, CurrentScriptsReadEveryFieldTheStoredTreeHas)
{
    RegisterCoreClassesFirst();
    if (FindClassByID(MonoScript::kClassID) == nullptr)
        MonoScript::RegisterClassRecord();
    ScopedScript source;
    source->SetName("S");
    source->SetExecutionOrder(12);
    source->SetClassName("Mover");
    source->SetNamespace("Game");
    source->SetAssemblyName("Game.dll");
    TypeTree tree;
    BuildStoredTree(*source.script, "MonoScript", tree);
    const DynamicArray<uint8_t> bytes = WriteStoredBytes(*source.script, "MonoScript");

    ScopedScript copy;
    const SafeReadOutcome outcome = SafeReadStored(*copy.script, "MonoScript", tree, bytes, 0);
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.end, bytes.size());
    EXPECT_EQ(copy->GetExecutionOrder(), 12);
    EXPECT_EQ(copy->GetClassName(), "Mover");
    EXPECT_EQ(copy->GetNamespace(), "Game");
    EXPECT_EQ(copy->GetAssemblyName(), "Game.dll");
}
