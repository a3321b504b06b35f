// WorldSetAssets: the scene asset set's loads served from the game's asset loads by name
// (ResUpdateMgr: the content update's bundles, or the bundle the application ships). The asset
// set loads synchronously, so a scene's assets are fetched first: Preload (paths) answers the
// routine that loads, one after another, every path given that is not held yet (a path whose load
// finds nothing is remembered as missing and not asked again); Load (path) then answers the held
// asset, null for one not held. Install makes Load the asset set's loader and has the cell
// streamer preload a scene's terrain, backdrop and cell parts (ScenePaths) before it builds the
// cells; Clear forgets what is held. Main thread.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class Object;
}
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
    static bool IsKnown(System::String* path);
    static int32_t GetHeldCount();
    static void Clear();
    // The terrain, the backdrop part and every cell part of the cell table for the map's set.
    static System::ArrayOf<System::String*>* ScenePaths(const MapRow& record);
};

namespace Runtime
{
class Image;
}
void RegisterWorldSetAssetClasses(Runtime::Image* image);
