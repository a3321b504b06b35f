// TableStore<T>: the handler that hands a table's rows to whoever keeps them: a DataMgr store
// member bound to its DataMgr, or a plain function bound to any target. A default one is null
// and Invoke on it does nothing. A plain value; main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

class DataMgr;

template <class T>
class TableStore
{
public:
    using Member = void (DataMgr::*)(System::ArrayOf<T>* rows);
    using Function = void (*)(void* target, System::ArrayOf<T>* rows);

    TableStore() = default;
    TableStore(DataMgr* owner, Member member) : m_Owner(owner), m_Member(member) {}
    TableStore(void* target, Function function) : m_Target(target), m_Function(function) {}

    bool IsNull() const { return m_Member == nullptr && m_Function == nullptr; }
    // Defined in TableStoreInvoke.h (it needs the whole DataMgr).
    void Invoke(System::ArrayOf<T>* rows) const;

private:
    DataMgr* m_Owner = nullptr;
    Member m_Member = nullptr;
    void* m_Target = nullptr;
    Function m_Function = nullptr;
};
