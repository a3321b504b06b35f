// `CollectReferencedObjects`: the instance IDs of an object and of everything it reaches through
// strong persistent pointers, recursively (see `IDCollectorFunctor`). Objects referenced but not
// loaded are loaded through the persistent manager. Main thread only.
#pragma once

#include <cstdint>
#include <set>

namespace Nuvra
{
class Object;
}

// Adds to `instanceIDs` (which may already hold IDs: those are not visited again).
void CollectReferencedObjects(Nuvra::Object& object, std::set<int32_t>& instanceIDs);
