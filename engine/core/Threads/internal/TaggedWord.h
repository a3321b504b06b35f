// The 128-bit word that the lock-free containers and the job groups change by one double-word
// compare-and-swap: a pointer in the low half, a 64-bit tag in the high half (each user says
// what its tag counts). Pure; any thread may call it.
#pragma once

#include <cstdint>

using Word128 = unsigned __int128;

inline Word128 MakeWord(const void* pointer, uint64_t tag)
{
    return (static_cast<Word128>(tag) << 64) | reinterpret_cast<uintptr_t>(pointer);
}
