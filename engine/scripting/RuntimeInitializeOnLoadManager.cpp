/*
 * Stores tables of script methods to run around the first scene load and runs them. TransferFields
 * moves the name, class and method tables and four order lists through one Transfer object. The
 * two free functions at the end fetch the manager and pick the before or after phase, and
 * ExecuteMethods then follows indexes from an order list through the tables to a callable method.
 * Tables refer to each other by position only, so reordering one means renumbering the entries
 * that point into it.
 */
#include "engine/scripting/RuntimeInitializeOnLoadManager.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectAccess.h"

namespace
{
using Nuvra::RuntimeInitializeOnLoadManager;

// A "vector" field of `Element`s, each visited by `visit` as one "data" element of `typeName`
// nodes; the type-tree build visits one prototype.
template <class Element, class Visit>
void TransferVector(Transfer& transfer, const char* name, std::vector<Element>& elements, Visit visit)
{
    if (!transfer.BeginField(name, "vector", 0))
        return;
    // A type tree describes the element layout, so one element is visited even when the vector is
    // empty.
    int32_t size = transfer.IsBuildingTypeTree() ? 1 : int32_t(elements.size());
    // When reading, the size holds the stored count only after this call, so the vector is resized
    // below and not before.
    if (transfer.BeginArray(size, 0))
    {
        if (transfer.IsBuildingTypeTree())
        {
            Element prototype{};
            visit(transfer, prototype);
        }
        else
        {
            // A reader's count is already bounded by the bytes left.
            if (transfer.IsReading())
                elements.assign(size > 0 ? size_t(size) : 0, Element{});
            for (Element& element : elements)
                visit(transfer, element);
        }
        transfer.EndArray();
    }
    // Closes the field even when BeginArray returned false, keeping it paired with BeginField.
    transfer.EndField();
}

void TransferNames(Transfer& transfer, const char* name, RuntimeInitializeOnLoadManager::Names& names)
{
    TransferVector(transfer, name, names, [](Transfer& t, EngineString& text) { TransferField(t, "data", text); });
}

void TransferOrders(Transfer& transfer, const char* name, RuntimeInitializeOnLoadManager::Orders& orders)
{
    TransferArrayField(transfer, name, orders);
    transfer.Align();
}

void TransferClassInfo(Transfer& transfer, RuntimeInitializeOnLoadManager::ClassInfo& info)
{
    if (!transfer.BeginField("data", "ClassInfo", 0))
        return;
    TransferField(transfer, "m_AssemblyNameIndex", info.m_AssemblyNameIndex);
    TransferField(transfer, "m_NamespaceIndex", info.m_NamespaceIndex);
    TransferField(transfer, "m_ClassName", info.m_ClassName);
    TransferField(transfer, "m_NumOfMethods", info.m_NumOfMethods);
    TransferField(transfer, "m_MethodIndex", info.m_MethodIndex);
    TransferField(transfer, "m_IsNuvraClass", info.m_IsNuvraClass);
    // Aligns after the last member, so the next element in the array starts on an aligned
    // position.
    transfer.Align();
    transfer.EndField();
}

void TransferClassMethodInfo(Transfer& transfer, RuntimeInitializeOnLoadManager::ClassMethodInfo& info)
{
    if (!transfer.BeginField("data", "ClassMethodInfo", 0))
        return;
    TransferField(transfer, "m_ClassIndex", info.m_ClassIndex);
    TransferField(transfer, "m_MethodName", info.m_MethodName);
    TransferField(transfer, "m_OrderNumber", info.m_OrderNumber);
    transfer.EndField();
}

// Returns null for a negative index or one past the end: with 3 entries, 0 to 2 are valid. The
// sign is tested before the cast, since -1 would turn into a huge size_t. The pointer lasts only
// until the vector is changed.
template <class T>
const T* EntryAt(const std::vector<T>& entries, int32_t index)
{
    return index >= 0 && size_t(index) < entries.size() ? &entries[size_t(index)] : nullptr;
}
} // namespace

namespace Nuvra
{
RuntimeInitializeOnLoadManager::RuntimeInitializeOnLoadManager(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
{
}

RuntimeInitializeOnLoadManager::~RuntimeInitializeOnLoadManager() {}

void RuntimeInitializeOnLoadManager::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    // The fields below are texts and numbers with no object references, so a remapping pass has
    // nothing to visit after the base class.
    if (transfer.IsRemapping())
        return;
    transfer.SetVersion(kTransferVersion);

    // The order of these calls and the alignments between them define the stored layout; changing
    // either makes existing data read wrongly.
    TransferNames(transfer, "m_AssemblyNames", m_AssemblyNames);
    TransferNames(transfer, "m_NamespaceNames", m_NamespaceNames);
    transfer.Align();
    TransferVector(transfer, "m_ClassInfos", m_ClassInfos, &TransferClassInfo);
    transfer.Align();
    TransferVector(transfer, "m_ClassMethodInfos", m_ClassMethodInfos, &TransferClassMethodInfo);
    transfer.Align();
    TransferOrders(transfer, "m_BeforeNuvraMethodExecutionOrders", m_BeforeNuvraMethodExecutionOrders);
    TransferOrders(transfer, "m_AfterNuvraMethodExecutionOrders", m_AfterNuvraMethodExecutionOrders);
    TransferOrders(transfer, "m_BeforeMethodExecutionOrders", m_BeforeMethodExecutionOrders);
    TransferOrders(transfer, "m_AfterMethodExecutionOrders", m_AfterMethodExecutionOrders);
}

// Both phases run their Nuvra list to the end before the other list starts.
void RuntimeInitializeOnLoadManager::ExecuteInitializeOnLoad(bool before)
{
    if (before)
    {
        ExecuteMethods(m_BeforeNuvraMethodExecutionOrders);
        ExecuteMethods(m_BeforeMethodExecutionOrders);
    }
    else
    {
        ExecuteMethods(m_AfterNuvraMethodExecutionOrders);
        ExecuteMethods(m_AfterMethodExecutionOrders);
    }
}

// Resolves each entry in steps. For an order of {2}, m_ClassMethodInfos[2] gives a method name and
// a class index, say 0; m_ClassInfos[0] then gives the class name plus the indexes of its assembly
// and namespace names. An entry that fails at any step is skipped and the rest still run.
void RuntimeInitializeOnLoadManager::ExecuteMethods(const Orders& order)
{
    // A method may change the manager (or the array passed in): this run keeps its own copy.
    const Orders run = order;
    for (int32_t methodIndex : run)
    {
        // The tables themselves are not copied, so the pointers are looked up anew for each entry
        // and none is used after the invocation, which may change the tables.
        const ClassMethodInfo* method = EntryAt(m_ClassMethodInfos, methodIndex);
        if (method == nullptr)
            continue;
        const ClassInfo* info = EntryAt(m_ClassInfos, method->m_ClassIndex);
        if (info == nullptr)
            continue;
        const EngineString* assembly = EntryAt(m_AssemblyNames, info->m_AssemblyNameIndex);
        const EngineString* nameSpace = EntryAt(m_NamespaceNames, info->m_NamespaceIndex);
        if (assembly == nullptr || nameSpace == nullptr)
            continue;
        ScriptingClassPtr klass =
            FindScriptingClassOfGlobalManager(assembly->c_str(), nameSpace->c_str(), info->m_ClassName.c_str());
        if (klass == nullptr)
            continue;
        ScriptingMethodPtr target = GetScriptingMethodByName(klass, method->m_MethodName.c_str(), -1);
        if (target == nullptr)
            continue;
        ScriptingInvocation invocation(target);
        invocation.Invoke(nullptr);
    }
}

void RuntimeInitializeOnLoadManager::RegisterClassRecord()
{
    // Links the class to its base by ID and supplies the base's own registration function, the
    // object size and the factory that creates instances.
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "RuntimeInitializeOnLoadManager", int32_t(sizeof(RuntimeInitializeOnLoadManager)),
                          &ProduceObjectOfClass<RuntimeInitializeOnLoadManager>, false);
}
} // namespace Nuvra

Nuvra::RuntimeInitializeOnLoadManager* GetRuntimeInitializeOnLoadManager()
{
    // The cast is unchecked and relies on this context slot holding a manager of this type.
    // Callers test the result for null.
    return static_cast<Nuvra::RuntimeInitializeOnLoadManager*>(
        GetManagerPtrFromContext(ManagerContext::kRuntimeInitializeOnLoadManager));
}

// Without a manager in the context no method runs and nothing is reported; the same holds for the
// call after the first scene.
void ExecuteInitializeOnLoadBeforeFirstScene()
{
    if (Nuvra::RuntimeInitializeOnLoadManager* manager = GetRuntimeInitializeOnLoadManager(); manager != nullptr)
        manager->ExecuteInitializeOnLoad(true);
}

void ExecuteInitializeOnLoadAfterFirstScene()
{
    if (Nuvra::RuntimeInitializeOnLoadManager* manager = GetRuntimeInitializeOnLoadManager(); manager != nullptr)
        manager->ExecuteInitializeOnLoad(false);
}
