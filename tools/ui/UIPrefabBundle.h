// A bundle of UI control prefabs as the engine loads it: one serialized file ("CAB-<bundle
// name>") holding the bundle object (path ID 1), the script objects of the prefabs' script
// components, the sprites with their textures, and each prefab's game objects with their rect
// transforms, canvas renderers and components (script components with their stored fields, their
// references between each other written as references into the file), and the engine assets the
// prefabs list (`UIPrefabSpec::assets`: meshes, materials, shaders), which their components refer to. Every prefab is in the
// container under its lower-case name (the root game object, with a preload slice of the scripts,
// the sprites and the prefab's objects), every sprite under its lower-case name, and the engine
// assets a prefab names (`UIPrefabSpec::namedAssets`) under theirs; the first prefab is the main
// asset. Packed into a bundle stream ("NuvraWeb", LZMA, unless stored is asked).
//
// The prefabs are made live for the writing (under an inactive holder, so nothing of them wakes)
// and destroyed after. Damaged variants for the loader's bad-input cases: a component left out
// of the file while its game object and the other components still refer to it, or a component
// whose record is cut in half. Needs the engine's and the UI system's classes registered, a script
// manager, and no persistent manager while it writes (references are written through a hook of
// its own, restored after). Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace NuvraEngine
{
class ScriptableObject;
}
namespace Runtime
{
class Class;
}
struct UIPrefabSpec;
class UISpriteSet;

struct UIPrefabDamage
{
    enum class Kind
    {
        // The component is referred to but not written.
        MissingComponent,
        // The component's record keeps only its first half.
        CutRecord,
    };
    Kind kind = Kind::MissingComponent;
    std::string prefab;
    // The node (index in the prefab's table) and the class of its component.
    size_t node = 0;
    Runtime::Class* component = nullptr;
};

// The container bytes; empty with `error` when a prefab cannot be made or written.
std::vector<uint8_t> BuildUIPrefabBundle(const std::string& bundleName, const UISpriteSet& sprites,
                                         const std::vector<UIPrefabSpec>& prefabs, std::string& error,
                                         const std::vector<UIPrefabDamage>& damage = {}, bool compressed = true);

// The same bundle with stored script assets besides the prefabs: each live scriptable object
// (a script-class instance made by ScriptableObject::CreateInstance) is written with its script
// and its stored fields after the sprites, its references written as references into the file
// (a reference to an object not in the file is written as none), and is in the container under
// its lower-case name with a preload slice of the scripts, the sprites and itself. An asset whose
// class has no script object yet gets one for the writing. The assets stay live and unchanged
// but for that script; the caller destroys them. With no prefab the first asset is the main one.
std::vector<uint8_t> BuildUIAssetBundle(const std::string& bundleName, const UISpriteSet& sprites,
                                        const std::vector<UIPrefabSpec>& prefabs,
                                        const std::vector<NuvraEngine::ScriptableObject*>& assets, std::string& error,
                                        const std::vector<UIPrefabDamage>& damage = {}, bool compressed = true);
