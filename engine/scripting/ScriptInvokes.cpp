/*
 * Schedules, cancels and queries delayed calls that run a script method by name. An invoke is
 * identified by the behaviour's instance ID together with the address of InvokeCallback, and
 * SameName narrows the match to one method name. Scheduling, cancelling and querying must
 * therefore keep passing the same callback, or pending invokes are no longer found.
 */
#include "engine/scripting/ScriptInvokes.h"

#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingExceptions.h"

#include <cstdlib>
#include <cstring>

namespace Scripting
{
namespace
{
constexpr int32_t kInvokeMode =
    Nuvra::DelayedCallManager::kRunFixedFrameRate | Nuvra::DelayedCallManager::kRunDynamicFrameRate;

void InvokeCallback(Nuvra::Object* object, void* name)
{
    Nuvra::MonoBehaviour* behaviour = static_cast<Nuvra::MonoBehaviour*>(object);
    // The managed instance may be gone by the time the call comes due; the call is then dropped
    // without a message.
    if (behaviour->GetInstance() != nullptr)
        behaviour->InvokeByName(static_cast<const char*>(name));
}

void FreeName(void* name)
{
    std::free(name);
}

bool SameName(void* name, void* other)
{
    return std::strcmp(static_cast<const char*>(name), static_cast<const char*>(other)) == 0;
}
} // namespace

void InvokeDelayed(Nuvra::MonoBehaviour& behaviour, const char* name, float delay, float repeatRate)
{
    // Written as a negated acceptance test so that NaN, which fails both comparisons, is rejected
    // too.
    if (!(repeatRate > 0.00001f || repeatRate == 0.0f))
        RaiseScriptingException("Invoke repeat rate has to be larger than 0.00001F)");
    Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr();
    if (calls == nullptr || name == nullptr)
        return;
    const size_t length = std::strlen(name);
    // The caller's string need not outlive this function. The terminator is copied as well, so
    // "Fire" takes 5 bytes, and malloc pairs with the free in FreeName.
    char* copy = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(copy, name, length + 1);
    calls->CallDelayed(&InvokeCallback, behaviour.GetInstanceID(), copy, &FreeName, kInvokeMode, delay, repeatRate);
}

void CancelInvokeByName(Nuvra::MonoBehaviour& behaviour, const char* name)
{
    if (Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr(); calls != nullptr && name != nullptr)
        calls->CancelCallDelayed(behaviour.GetInstanceID(), &InvokeCallback, &SameName, const_cast<char*>(name));
}

void CancelAllInvokes(Nuvra::MonoBehaviour& behaviour)
{
    if (Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr())
        calls->CancelCallDelayed(behaviour.GetInstanceID(), &InvokeCallback, nullptr, nullptr);
}

bool IsInvoking(Nuvra::MonoBehaviour& behaviour, const char* name)
{
    const Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr();
    return calls != nullptr && name != nullptr &&
           calls->HasDelayedCall(behaviour.GetInstanceID(), &InvokeCallback, &SameName, const_cast<char*>(name));
}
} // namespace Scripting
