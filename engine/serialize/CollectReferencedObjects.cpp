/*
 * Starts the walk by passing the object's own ID as a strong reference, like those it reaches.
 */
#include "engine/serialize/CollectReferencedObjects.h"

#include "engine/serialize/IDCollectorFunctor.h"

#include "engine/core/Objects/Object.h"

void CollectReferencedObjects(Nuvra::Object& object, std::set<int32_t>& instanceIDs)
{
    IDCollectorFunctor collector(instanceIDs);
    collector.GenerateInstanceID(object.GetInstanceID(), kStrongPPtrMetaFlag);
}
