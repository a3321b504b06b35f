#include "engine/serialize/assets/AsyncOperation.h"

#include "engine/core/Objects/Object.h"

AsyncOperation::AsyncOperation()
    : m_ReferenceCount(1), m_Completion(nullptr), m_Cleanup(nullptr), m_UserData(nullptr), m_OwnerInstanceID(0)
{
}

AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst);
}

void AsyncOperation::Release()
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}

void AsyncOperation::SetCoroutineCallback(CompletionFunction completion, Nuvra::Object* owner, void* userData,
                                          CleanupFunction cleanup)
{
    m_Completion = completion;
    m_OwnerInstanceID = owner != nullptr ? owner->GetInstanceID() : 0;
    m_UserData = userData;
    m_Cleanup = cleanup;
}

void AsyncOperation::InvokeCoroutineCallback()
{
    if (m_Completion == nullptr)
        return;
    // Cleared first: a completion that yields this operation again may register anew.
    const CompletionFunction completion = m_Completion;
    const CleanupFunction cleanup = m_Cleanup;
    void* const userData = m_UserData;
    m_Completion = nullptr;
    if (Nuvra::Object* owner = Nuvra::Object::IDToPointer(m_OwnerInstanceID))
        completion(*owner, userData);
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::CancelCoroutineCallback()
{
    if (m_Completion == nullptr)
        return;
    m_Completion = nullptr;
    if (m_Cleanup != nullptr)
        m_Cleanup(m_UserData);
}
