// Arrays a thread's per-frame steps keep from one frame to the next, so that steady frames take
// nothing from the heap. A step takes the kept array (swapped out, its capacity with it) and gives
// it back cleared; a step that runs inside another one of the same `Owner` and element type finds
// none kept and uses one of its own. `Owner` is a tag type of the caller's: each owner's arrays
// are its own, so steps of different owners that run one inside the other do not take each
// other's. Not thread-safe: one owner's steps run on one thread.
#pragma once

#include <vector>

template <class Owner, class T>
std::vector<T>& KeptArray()
{
    static std::vector<T> kept;
    return kept;
}

template <class Owner, class T>
std::vector<T> TakeKeptArray()
{
    std::vector<T> array;
    array.swap(KeptArray<Owner, T>());
    return array;
}

// Keeps the larger of the given array and the one kept.
template <class Owner, class T>
void ReturnKeptArray(std::vector<T>& array)
{
    array.clear();
    if (array.capacity() > KeptArray<Owner, T>().capacity())
        array.swap(KeptArray<Owner, T>());
}
