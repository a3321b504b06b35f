// The registry native plugins use to reach engine services: it maps 128-bit interface
// identifiers to interfaces (tables of function pointers). Plugins receive the one global record
// and call its two functions. The map exists between CreatePluginInterfaceRegistry and
// DestroyPluginInterfaceRegistry (a runtime static of order -1, so it is created before the
// interfaces registered at order 0); outside that span GetInterface answers null and
// RegisterInterface ignores the call. Registrations happen on the main thread at start-up; the
// map takes no lock.
#pragma once

#include <cstdint>

struct InterfaceGUID
{
    uint64_t high;
    uint64_t low;
};

// By high, then by low (unsigned).
inline bool operator<(const InterfaceGUID& a, const InterfaceGUID& b)
{
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}
inline bool operator==(const InterfaceGUID& a, const InterfaceGUID& b)
{
    return a.high == b.high && a.low == b.low;
}

struct PluginInterfaceRegistry
{
    // The interface registered under the identifier, or null.
    void* (*GetInterface)(InterfaceGUID guid);
    // Stores the pair when the identifier is new; a later registration of the same identifier
    // is ignored and the first interface stays.
    void (*RegisterInterface)(InterfaceGUID guid, void* ptr);
};

// The one global record handed to plugins.
PluginInterfaceRegistry& GetPluginInterfaceRegistry();

// The runtime static's steps: creation makes the empty map and installs the two
// functions; destruction frees every entry and the map. Creating twice keeps the existing map.
void CreatePluginInterfaceRegistry();
void DestroyPluginInterfaceRegistry();
