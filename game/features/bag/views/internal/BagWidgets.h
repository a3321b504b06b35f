// What the bag window's sources share: a widget reference checked before use (a missing widget
// raises NullReferenceException), and the tips they show (style 7). Main thread.
#pragma once

#include "platform/runtime/Throw.h"

#include <cstdint>

namespace BagWidgets
{
constexpr int32_t kTipStyle = 7;

template <class T>
T* Need(T* reference)
{
    if (reference == nullptr)
        Runtime::ThrowNullReference();
    return reference;
}

// The text of the id as a tip.
void Tip(uint32_t id);
} // namespace BagWidgets
