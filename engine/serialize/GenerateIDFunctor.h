// `GenerateIDFunctor`: what a persistent-pointer remapping transfer calls for every persistent
// pointer it meets. It receives the pointer's instance ID and the meta flags of its field (0x40:
// a strong reference, one whose target belongs with the referring object) and answers the
// instance ID the field is to carry (stored back only when the transfer writes its results back).
//
// A functor belongs to the caller that runs the transfer and is used on that caller's thread.
#pragma once

#include <cstdint>

// Meta flag of a persistent-pointer field that references its target strongly.
constexpr uint32_t kStrongPPtrMetaFlag = 0x40;

class GenerateIDFunctor
{
public:
    virtual int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) = 0;
    virtual ~GenerateIDFunctor() = default;
};
