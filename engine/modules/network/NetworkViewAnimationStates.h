// The state synchronisation of a network view that observes a legacy `Animation` component: per
// animation state, in the component's order, its enabled flag, weight and time, through the
// installed animation state provider, the floats with an epsilon of 0.01. Writing reads every state
// first; reading reads every record (starting from the current values, which a short stream
// leaves in place) and then applies them all. The receiver serialises as many records as its own
// component has states. Nothing happens without a provider. Main thread.
#pragma once

class StatePacker;

namespace Nuvra
{
class Object;
}

// Whether the packer has seen a change (writing; reading answers the packer's changed flag too,
// which stays false).
bool SerializeAnimationStates(StatePacker& packer, Nuvra::Object& animation);
