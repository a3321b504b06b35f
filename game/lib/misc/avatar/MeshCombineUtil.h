// MeshCombineUtil: the array allocation of the skinned mesh combiners. NewArray<T>(like, length)
// answers a new array of length zeroed elements of T (a length of 0 gives an empty array, never
// null); like is never read (it may be null), it only names T for the caller, which passes the
// combined mesh's current array of the same kind. A negative length raises the array creation's
// OverflowException. Used for positions and normals (Vector3), bone weights, tangents (Vector4),
// texture coordinates (Vector2) and colours (Color, Color32), the combined vertex count long.
// Avatar code of the game's miscellany.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class MeshCombineUtil
{
public:
    template <class T>
    static System::ArrayOf<T>* NewArray(System::ArrayOf<T>* /*like*/, int32_t length)
    {
        return System::ArrayOf<T>::New(length);
    }
};
