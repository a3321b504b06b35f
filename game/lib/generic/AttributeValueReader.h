// AttributeValueReader<T>: reads the integer attribute of the UI declared on a named member of
// the type its creator stores (the constructor leaves it null); the rules are
// AttributeValueReaderCore's, shared by every T. Registers on first use
// ("Game.Generic.AttributeValueReader`1"). Main thread only.
#pragma once

#include "game/lib/generic/AttributeValueReaderCore.h"
#include "game/lib/generic/GenericClasses.h"
#include "platform/runtime/ClassBuilder.h"

template <class T>
class AttributeValueReader final : public AttributeValueReaderCore
{
public:
    AttributeValueReader() {}

    static void RegisterGenericInstance(Runtime::ClassBuilder<AttributeValueReader>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::AttributeValueReader), {Runtime::ClassOf<T>()});
    }
};
