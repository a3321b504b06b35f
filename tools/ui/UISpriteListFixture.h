// Sprite-list assets for UI fixtures: a scriptable object of the game's sprite-list script class
// ("UISpriteList", found by name among the registered classes, so this writer needs no
// game library) named `name`, whose
// "sprites" array holds the given sprites in order (null entries kept). Null when the class is
// not registered or has no such field. The asset is an engine object: destroy it with
// DestroyUISpriteList (or leave it to the scene's clean-up). Main thread.
//
// Stored sprite lists: BuildUISpriteListBundle writes such lists into a bundle through the UI
// writer (BuildUIAssetBundle), with every sprite of the set and its texture: each list under its
// lower-case name, each sprite under its own. A listed sprite must be one of the set's (another
// is stored as none, like a null entry). The lists are made live for the writing and destroyed
// after; the same needs as the UI writer's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace NuvraEngine
{
class ScriptableObject;
class Sprite;
}
class UISpriteSet;

NuvraEngine::ScriptableObject* MakeUISpriteList(const std::string& name, const std::vector<NuvraEngine::Sprite*>& sprites);
void DestroyUISpriteList(NuvraEngine::ScriptableObject* list);

struct UISpriteListSpec
{
    std::string name;
    // In order; null entries are stored as none.
    std::vector<NuvraEngine::Sprite*> sprites;
};

// The container bytes; empty with `error` when the sprite-list class is not registered or the
// bundle cannot be written. Compressed (LZMA) unless stored is asked.
std::vector<uint8_t> BuildUISpriteListBundle(const std::string& bundleName, const UISpriteSet& sprites,
                                             const std::vector<UISpriteListSpec>& lists, std::string& error,
                                             bool compressed = true);
