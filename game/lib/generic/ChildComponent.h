// Look-ups of named objects under a game object. FindNamedChild searches the descendants of an
// object: its direct children in order first (ordinal name equality), then each child's subtree
// in turn, so a direct child wins over a deeper object of the same name; null when none (or for
// a null object). FindChildComponent<T> takes the parent itself when its own name matches, else
// the first object FindNamedChild finds, and answers that object's component T, or null (also
// for a null parent). Main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"

namespace System
{
class String;
}

NuvraEngine::GameObject* FindNamedChild(NuvraEngine::GameObject* parent, System::String* name);
NuvraEngine::GameObject* FindNamedObject(NuvraEngine::GameObject* parent, System::String* name);

template <class T>
T* FindChildComponent(NuvraEngine::GameObject* parent, System::String* name)
{
    NuvraEngine::GameObject* found = FindNamedObject(parent, name);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}
