// `IDCollectorFunctor`: the functor that gathers into a caller's ordered set the instance ID of
// every object reachable through strong persistent pointers (fields with meta flag 0x40). Each
// object it reaches (resolved from the instance-ID table, else loaded through the persistent
// manager) is added once and then visited with a persistent-pointer remapping transfer whose
// pointers come back to this functor; weak pointers are neither added nor followed. Nothing is
// remapped: every call answers the ID it was given.
//
// The walk keeps its own list of objects still to visit instead of recursing, so the depth of a
// reference chain costs heap, not stack; cycles end because an ID already in the set is not
// visited again. When a call returns to a caller outside the walk, everything reachable from
// its ID is in the set.
//
// The set is the caller's and must outlive the functor. Main thread only (it may load objects).
#pragma once

#include "engine/serialize/GenerateIDFunctor.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Nuvra
{
class Object;
}

class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<int32_t>& instanceIDs) : m_InstanceIDs(instanceIDs) {}
    ~IDCollectorFunctor() override = default;

    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override;

private:
    std::set<int32_t>& m_InstanceIDs;
    std::vector<Nuvra::Object*> m_Pending;
    bool m_Walking = false;
};
