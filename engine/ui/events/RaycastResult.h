// NuvraEngine.EventSystems.RaycastResult: one hit of a raycaster under a pointer, a value record
// (copied, never shared). A default record is all zero, the normal included; `Clear` sets the
// normal to (0, 1, 0). Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class GameObject;
}

namespace NuvraEngine::UI
{
class BaseRaycaster;

struct RaycastResult
{
    GameObject* gameObject;
    BaseRaycaster* module;
    // From the ray origin, in the raycaster's units.
    float distance;
    // The result count of the list when the raycaster appended this hit.
    float index;
    int32_t depth;
    int32_t sortingLayer;
    int32_t sortingOrder;
    Vector3 worldPosition;
    Vector3 worldNormal;
    // Pointer position in screen pixels.
    Vector2 screenPosition;

    // Both the object and the raycaster are alive.
    bool isValid() const;
    void Clear();
    // Empty when not valid; otherwise one labelled line per field, with the raycaster's camera
    // and priorities.
    System::String* ToString() const;
    // Field by field (references by identity), as records of a value type compare.
    bool Equals(const RaycastResult& other) const;
    int32_t GetHashCode() const;

    static void RegisterClass(Runtime::ClassBuilder<RaycastResult>& builder);
};
} // namespace NuvraEngine::UI
