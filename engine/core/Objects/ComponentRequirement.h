// The three fixed component rule tables consulted when components are added or removed: the
// classes a component class requires (added first when missing), the classes it conflicts with
// (the addition is refused), and the classes of which one game object may hold several.
//
// A rule given for a class applies to that class and to every class registered as derived from
// it when the tables are built, so a class ID may appear more than once in a list; lists keep the
// order in which rules were added. Conflict rules are one-directional.
//
// The tables are built on the first query from the class registry as it is then; the process
// owns them. Main thread only (built lazily without a lock).
#pragma once

#include "engine/core/Containers/DynamicArray.h"

#include <cstdint>

// Empty when the class has no requirement.
const DynamicArray<int32_t>& GetRequiredComponentClasses(int32_t classID);
const DynamicArray<int32_t>& GetConflictingComponentClasses(int32_t classID);
bool AllowsMultipleComponents(int32_t classID);
// Drops the built tables; the next query rebuilds them (after classes were registered later).
void ClearComponentRequirementTables();
