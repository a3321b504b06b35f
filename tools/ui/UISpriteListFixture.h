// Sprite-list assets for UI fixtures: a scriptable object of the game's sprite-list script class
// ("UISpriteList", found by name among the registered classes, so this writer needs no
// game library) named `name`, whose
// "sprites" array holds the given sprites in order (null entries kept). Null when the class is
// not registered or has no such field. The asset is an engine object: destroy it with
// DestroyUISpriteList (or leave it to the scene's clean-up). Main thread.
#pragma once

#include <string>
#include <vector>

namespace NuvraEngine
{
class ScriptableObject;
class Sprite;
}

NuvraEngine::ScriptableObject* MakeUISpriteList(const std::string& name, const std::vector<NuvraEngine::Sprite*>& sprites);
void DestroyUISpriteList(NuvraEngine::ScriptableObject* list);
