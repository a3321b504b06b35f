// `Nuvra::RuntimeInitializeOnLoadManager` (class 300 "RuntimeInitializeOnLoadManager", base
// GlobalGameManager, manager-context slot 18): the build's table of static script methods to run
// once at start, before or after the first scene loads. Methods are named, not reflected: a method
// entry names its class entry and method name, a class entry names its assembly and namespace by
// index and its class name. Four order arrays of method indices give the runs: before the first
// scene the "Nuvra" list then the other list, after it likewise.
//
// Ownership: one manager, made by the class factory when the global managers load and owned by
// the object registry; it owns its arrays. Main thread only.
//
// Guarantees: a run copies its order array first; every index (method, class, assembly,
// namespace) outside its array skips that entry; a class or method that is not found is skipped
// silently; a throwing method is logged by the scripting invocation and the run goes on.
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class RuntimeInitializeOnLoadManager : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 300;
    static constexpr int32_t kTransferVersion = 1;

    // "ClassInfo". m_NumOfMethods, m_MethodIndex and m_IsNuvraClass are carried, not used.
    struct ClassInfo
    {
        int32_t m_AssemblyNameIndex = 0;
        int32_t m_NamespaceIndex = 0;
        EngineString m_ClassName;
        int32_t m_NumOfMethods = 0;
        int32_t m_MethodIndex = 0;
        bool m_IsNuvraClass = false;
    };
    // "ClassMethodInfo". m_OrderNumber is carried, not used.
    struct ClassMethodInfo
    {
        int32_t m_ClassIndex = 0;
        EngineString m_MethodName;
        int32_t m_OrderNumber = 0;
    };

    using Names = std::vector<EngineString>;
    using Orders = std::vector<int32_t>;

    // Every array empty.
    RuntimeInitializeOnLoadManager(MemLabel label, ObjectCreationMode mode);
    ~RuntimeInitializeOnLoadManager() override;

    int32_t GetClassID() const override { return kClassID; }
    // Version 1: the two name lists, the class and method entries, the four order arrays. No
    // persistent pointers: the remap pass visits nothing.
    void TransferFields(Transfer& transfer) override;

    // before: m_BeforeNuvraMethodExecutionOrders then m_BeforeMethodExecutionOrders; otherwise
    // m_AfterNuvraMethodExecutionOrders then m_AfterMethodExecutionOrders.
    void ExecuteInitializeOnLoad(bool before);
    // Runs the methods of a copy of the order array, in order (see the guarantees above).
    void ExecuteMethods(const Orders& order);

    // The stored table, public for builders and tests.
    Names m_AssemblyNames;
    Names m_NamespaceNames;
    std::vector<ClassInfo> m_ClassInfos;
    std::vector<ClassMethodInfo> m_ClassMethodInfos;
    Orders m_BeforeNuvraMethodExecutionOrders;
    Orders m_AfterNuvraMethodExecutionOrders;
    Orders m_BeforeMethodExecutionOrders;
    Orders m_AfterMethodExecutionOrders;

    // Registers GlobalGameManager first when needed.
    static void RegisterClassRecord();
};
} // namespace Nuvra

// The manager of context slot 18, null when there is none.
Nuvra::RuntimeInitializeOnLoadManager* GetRuntimeInitializeOnLoadManager();
// The first-scene entry points of the start-up: the manager's before / after runs (nothing when
// slot 18 is empty).
void ExecuteInitializeOnLoadBeforeFirstScene();
void ExecuteInitializeOnLoadAfterFirstScene();
