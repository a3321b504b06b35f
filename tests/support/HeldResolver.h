// A name lookup that the test holds: the executable that takes tests/support/HeldResolver.cpp
// answers the name lookups of `HeldResolver::kName` itself (with 127.0.0.1, once released) and
// passes every other name on to the system's resolver. A test starts a transfer to that name,
// waits for the resolving thread to enter the lookup, shuts the transfer down and checks that the
// lookup had returned by then and that the thread ends. No name reaches the network.
#pragma once

#include <sys/types.h>

namespace HeldResolver
{
// Reserved for testing: no resolver would ever answer it.
inline constexpr const char* kName = "held-lookup.test";

// Lookups of kName from now on wait until Release() (or for at most ten seconds).
void Hold();
// Lets every held lookup go on, and the next ones through at once.
void Release();
// The thread id of the first lookup of kName since Hold(), waiting up to `milliseconds` for it; 0
// when none came.
pid_t WaitForLookup(int milliseconds);
// Whether the first lookup of kName since Hold() has returned to its caller: a shutdown that
// waits for its resolver has seen it return, whatever the machine's load.
bool LookupReturned();
// Whether thread `tid` of this process has ended within `milliseconds`.
bool ThreadEnds(pid_t tid, int milliseconds);
} // namespace HeldResolver
