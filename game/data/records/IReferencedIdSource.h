// IReferencedIdSource: records that list the ids they refer to. GetReferencedIds answers the
// record's id fields in their order as a new array (zeros included unless the record filters
// them), or null when it appended none. Records are value types, so they implement it by a
// member of that name (checked by the ReferencedIdSource concept) and declare the interface at
// registration (builder.Implements(ClassOf<IReferencedIdSource>())).
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <concepts>
#include <cstdint>

class IReferencedIdSource
{
public:
    virtual ~IReferencedIdSource() = default;
    virtual System::ArrayOf<uint32_t>* GetReferencedIds() = 0;
};

template <class T>
concept ReferencedIdSource = requires(T& record) {
    { record.GetReferencedIds() } -> std::same_as<System::ArrayOf<uint32_t>*>;
};

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The array of the listed ids, null for an empty list: the shared tail of GetReferencedIds.
System::ArrayOf<uint32_t>* ToReferencedIds(System::Collections::Generic::List<uint32_t>* ids);
