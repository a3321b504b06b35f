// Invokes of script behaviours: a method called by name after a delay and optionally repeated.
// Each invoke is one delayed call (mode bits 3) of the behaviour's instance ID whose user data is
// a heap copy of the method name, freed by the call's clean-up; the delayed-call manager drops
// the calls of behaviours that no longer exist. Main thread only.
#pragma once

namespace Nuvra
{
class MonoBehaviour;
}

namespace Scripting
{
// A rate above 0.00001 or exactly 0 schedules the call (0: once); any other rate raises
// NuvraEngine.NuvraException "Invoke repeat rate has to be larger than 0.00001F)" into the
// calling script and schedules nothing. Called from script (an internal call).
void InvokeDelayed(Nuvra::MonoBehaviour& behaviour, const char* name, float delay, float repeatRate);
// Cancel the pending invokes of that name (byte comparison) / all of them, freeing their copies.
void CancelInvokeByName(Nuvra::MonoBehaviour& behaviour, const char* name);
void CancelAllInvokes(Nuvra::MonoBehaviour& behaviour);
bool IsInvoking(Nuvra::MonoBehaviour& behaviour, const char* name);
} // namespace Scripting
