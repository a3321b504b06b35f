/*
 * Registers the class with a factory, so that stored objects of this type can still be created.
 */
#include "engine/gfx/lighting/HaloLayer.h"

#include "engine/core/Objects/ClassRegistry.h"

void HaloLayer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "HaloLayer",
                          int32_t(sizeof(HaloLayer)), &ProduceObjectOfClass<HaloLayer>, false);
}
