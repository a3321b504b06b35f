/*
 * Searches a transform hierarchy by object name, recursively and without caching, so each call
 * walks the tree again until it finds a match.
 */
#include "game/lib/generic/ChildComponent.h"

#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/System/String.h"

namespace
{
NuvraEngine::Transform* FindInChildren(NuvraEngine::Transform* parent, System::String* name)
{
    const int32_t count = parent->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        NuvraEngine::Transform* child = parent->GetChild(i);
        if (System::String::Equals(child->get_gameObject()->get_name(), name))
            return child;
    }
    // Runs only after no direct child matched. Each subtree is finished before the next: with
    // A/B/X and C/X below the parent, X under B is found first although X under C is less deep.
    for (int32_t i = 0; i < count; ++i)
        if (NuvraEngine::Transform* found = FindInChildren(parent->GetChild(i), name))
            return found;
    return nullptr;
}
} // namespace

NuvraEngine::GameObject* FindNamedChild(NuvraEngine::GameObject* parent, System::String* name)
{
    if (!NuvraEngine::Object::op_Implicit(parent))
        return nullptr;
    NuvraEngine::Transform* found = FindInChildren(parent->get_transform(), name);
    return found != nullptr ? found->get_gameObject() : nullptr;
}

NuvraEngine::GameObject* FindNamedObject(NuvraEngine::GameObject* parent, System::String* name)
{
    if (!NuvraEngine::Object::op_Implicit(parent))
        return nullptr;
    // Compares the parent's own name first, which FindNamedChild leaves out.
    if (System::String::Equals(parent->get_name(), name))
        return parent;
    return FindNamedChild(parent, name);
}
