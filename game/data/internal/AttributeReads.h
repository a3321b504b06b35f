// AttributeReads: the table reads of the attribute calculation. A record is read through its
// DataMgr lookup; a table that was never stored (its lookup raises NullReferenceException)
// reads as one without the key: a zeroed record. Include only in the calculation's sources.
#pragma once

#include "platform/runtime/System/NullReferenceException.h"

namespace AttributeReads
{
template <class Lookup>
auto OrZero(Lookup lookup) -> decltype(lookup())
{
    try
    {
        return lookup();
    }
    catch (System::NullReferenceException*)
    {
        return decltype(lookup()){};
    }
}
} // namespace AttributeReads
