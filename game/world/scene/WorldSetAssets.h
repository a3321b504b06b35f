// WorldSetAssets: the scene asset set's loads served from the game's asset loads by name
// (ResUpdateMgr: the content update's bundles, or the bundle the application ships). The asset
// set loads synchronously, so a scene's assets are fetched first: Preload (paths) answers the
// routine that loads, one after another, every path given that is not held yet (a path whose load
// finds nothing is remembered as missing and not asked again); Load (path) then answers the held
// asset, null for one not held. Install makes Load the asset set's loader and GetTemplate its
// material template source (the held templates asset's material of that kind), and has the cell
// streamer preload a scene's terrain, backdrop, cell parts and material templates (ScenePaths)
// before it builds the cells; Clear forgets what is held. Main thread.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class Material;
class Object;
} // namespace NuvraEngine
namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections
{
class IEnumerator;
}
} // namespace System
struct MapRow;

class WorldSetAssets
{
public:
    static void Install();
    static bool IsInstalled();
    // Preload (ScenePaths (record)), then the cell streamer's LoadScene (record).
    static System::Collections::IEnumerator* LoadSceneRoutine(const MapRow& record);
    static System::Collections::IEnumerator* Preload(System::ArrayOf<System::String*>* paths);
    static NuvraEngine::Object* Load(System::String* path);
    // The template of the kind from the held templates asset; null without one.
    static NuvraEngine::Material* GetTemplate(int32_t kind);
    static bool IsKnown(System::String* path);
    static int32_t GetHeldCount();
    static void Clear();
    // The terrain, the backdrop part and every cell part of the cell table for the map's set,
    // then the material templates.
    static System::ArrayOf<System::String*>* ScenePaths(const MapRow& record);
};

namespace Runtime
{
class Image;
}
void RegisterWorldSetAssetClasses(Runtime::Image* image);
