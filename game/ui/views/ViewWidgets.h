// Small helpers of the passive row, card and slot views: a widget found by child name under a
// root only while the reference is still unset (so widgets set in the prefab stay, and the step
// may run again), a live-object test, showing an object when it exists, and the text of a Text
// and the sprite of an Image (null for a missing one). Main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "game/lib/generic/ChildComponent.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine
{
class Component;
class Sprite;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace ViewWidgets
{
inline bool IsLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

template <class T>
void FindIfUnset(T*& widget, NuvraEngine::GameObject* root, const char* name)
{
    if (IsLive(widget) || !IsLive(root))
        return;
    widget = FindChildComponent<T>(root, System::String::NewUtf8(name));
}

// The component's game object; null for a missing component.
NuvraEngine::GameObject* ObjectOf(NuvraEngine::Component* component);
void Show(NuvraEngine::GameObject* object, bool shown);
bool IsShown(NuvraEngine::GameObject* object);
System::String* GetText(NuvraEngine::UI::Text* text);
void SetText(NuvraEngine::UI::Text* text, System::String* value);
NuvraEngine::Sprite* GetSprite(NuvraEngine::UI::Image* image);
void SetSprite(NuvraEngine::UI::Image* image, NuvraEngine::Sprite* sprite);
} // namespace ViewWidgets
