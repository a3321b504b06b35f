// WorldCellMgr: the streamer of the world scene's cells, a plain singleton. An open world is a
// grid of 45 x 45-unit cells, at most 18 x 18, keyed x index x 100 + z index (indexes 1-18; a
// position (x, z) lies in x index int(x / 45 + 1), z index int(z / 45 + 1)); only the cell the
// player stands in and its eight neighbours exist, built from pooled pieces (WorldCellMesh,
// WorldCellBox, WorldCellFx: 30, 100 and 10 kept) out of the world asset set's data parts. A
// small scene (kind 1) is one cell at the origin.
// - LoadScene (map row): the world set loads its assets (SceneAssetSet::LoadAll), takes the
//   row's key, and the cells around the player data's position are built. Loads are synchronous.
// - LoadAt (x, z) / LoadCells (i, j, single): positions off the grid (indexes outside 1-18, or
//   not finite) and keys without a cell-table row are skipped; else the key becomes the current
//   cell, its cell is built and, unless single, the eight around it.
// - LoadAround (key): the keys around it inside the grid (AroundKeys), each built once.
// - LoadCell: a row's cell built from its part (BuildCellMesh), placed at the cell centre with a
//   WorldCellTrigger of its key (single: at the origin, no trigger). A cell that cannot be built
//   (no part, a sub-mesh name of fewer than four '_' parts) is skipped.
// - UnloadFarCells (key): every cell not around the key released to the pools.
// - ClearAll: every cell and backdrop copy released, every decoration destroyed and every
//   decoration load still under way ended (its model never reaches the next scene).
// The battle view's backdrop: LoadBackdrop (row, set, assignKey) loads the set's terrain and
// backdrop part (part 99), takes the row's key when asked, and BuildExtras (set, rebuild) makes
// the three copies of the part (inactive, at the origin; the battle code shows them): copies held
// are kept, or rebuilt when the set's key changed or they are another set's; a set without part
// 99 has none.
// The decorations (BuildDecorations, at the end of LoadScene): every row of the map's prop table
// whose model is in the model table loads that model through the model cache; a row of no model
// logs a warning. A loaded model's copy goes under the decoration root, active, named with the
// row's id, placed by the row's placement points in thousandths (position, Euler angles, scale:
// as many as the row has).
// The cell bookkeeping the triggers keep: EnterCell (key): nothing for the current cell; else the
// current becomes the previous, the key the current, and the cells around the key are loaded.
// LeaveCell (key): leaving the previous cell releases the cells far from the current one;
// leaving another makes the previous cell current again. InstallSceneHooks gives the scene
// manager the world's steps (in the reset: the scene's actors disposed, the followers destroyed,
// the cells cleared, the units forgotten, the areas destroyed, the server's models
// dropped; on entry the scene-object spawner made when missing and the cells built; the same
// scene's re-placing; the sets' release; whether the actors' and the units' batches are in).
// Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>
#include <vector>

class SceneAssetSet;
class WorldCellMesh;
struct MapPropRow;
struct MapRow;
namespace NuvraEngine
{
class GameObject;
class Object;
} // namespace NuvraEngine
namespace System
{
template <class T>
class ArrayOf;
}
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace System::Collections::Generic

// Up to nine cell keys, in x then z order.
struct CellKeySet
{
    uint16_t keys[9];
    int32_t count;

    const uint16_t* begin() const { return keys; }
    const uint16_t* end() const { return keys + count; }
    bool Contains(uint16_t key) const
    {
        for (int32_t i = 0; i < count; ++i)
            if (keys[i] == key)
                return true;
        return false;
    }
};

class WorldCellMgr final : public Singleton<WorldCellMgr>
{
public:
    static constexpr float kCellSize = 45.0f;
    static constexpr int32_t kGridSize = 18;
    static constexpr int32_t kCellPoolSize = 30;
    static constexpr int32_t kPropPoolSize = 100;
    static constexpr int32_t kEffectPoolSize = 10;
    static constexpr int32_t kExtraCount = 3;
    static constexpr uint8_t kBackdropPartKey = 99;
    static constexpr char kExtraNamePrefix[] = "WorldBackdrop";
    static constexpr char kDecorationNamePrefix[] = "WorldDecoration";
    static constexpr char kDecorationRootName[] = "WorldDecorations";

    WorldCellMgr() {}

    // The index of a coordinate (int(v / 45 + 1)); 0 when it is off the grid or not finite.
    static int32_t IndexOf(float value);
    // The key of a position; 0 off the grid.
    static uint16_t KeyAt(float x, float z);
    // The keys around a key (itself included) that lie on the grid, in x then z order.
    static CellKeySet AroundKeys(uint16_t key);
    // The keys of cells not among keep (appended to out, which is cleared first); nothing is
    // walked when every held cell is one of keep.
    static void CollectFarKeys(System::Collections::Generic::Dictionary<uint16_t, WorldCellMesh*>* held,
                               const CellKeySet& keep, std::vector<uint16_t>& out);
    static float CellCentre(int32_t index) { return (static_cast<float>(index) - 1.0f) * kCellSize + kCellSize * 0.5f; }

    void LoadScene(const MapRow& record);
    void LoadAt(SceneAssetSet* set, float x, float z);
    void LoadCells(SceneAssetSet* set, int32_t i, int32_t j, bool single);
    void LoadAround(SceneAssetSet* set, uint16_t key);
    void LoadCell(SceneAssetSet* set, int32_t i, int32_t j, bool single);
    WorldCellMesh* BuildCellMesh(SceneAssetSet* set, System::String* name, uint8_t partKey);
    void ReleaseCellMesh(WorldCellMesh* cell);
    void UnloadFarCells(uint16_t key);
    void ClearAll();
    void LoadBackdrop(const MapRow& record, SceneAssetSet* set, bool assignKey);
    void BuildExtras(SceneAssetSet* set, bool rebuild);
    // The game objects of the three backdrop copies (null where none is built).
    System::ArrayOf<NuvraEngine::GameObject*>* GetExtras() const;
    void BuildDecorations();
    void OnDecorationLoaded(NuvraEngine::Object* model, MapPropRow row);
    // The decorations placed since the last ClearAll, and the root they are placed under.
    int32_t GetDecorationCount() const;
    NuvraEngine::GameObject* GetDecoration(int32_t index) const;
    NuvraEngine::GameObject* GetDecorationRoot();
    bool HasCellAt(float x, float z) const;
    WorldCellMesh* GetCell(uint16_t key) const;
    int32_t GetCellCount() const;
    std::vector<uint16_t> GetCellKeys() const;
    // The world scene's asset set, and the set of the last battle backdrop that was not the
    // world's look (each made on first use).
    SceneAssetSet* GetWorldSet();
    bool HasWorldSet() const { return worldSet != nullptr; }
    SceneAssetSet* GetBackdropSet();

    void EnterCell(uint16_t key);
    void LeaveCell(uint16_t key);

    uint16_t GetCurrentCell() const { return currentCell; }
    void SetCurrentCell(uint16_t value) { currentCell = value; }
    uint16_t GetPreviousCell() const { return previousCell; }
    void SetPreviousCell(uint16_t value) { previousCell = value; }
    bool AreCellsReady() const { return cellsReady; }
    void SetCellsReady(bool value) { cellsReady = value; }

    static void InstallSceneHooks();
    // Destroys the pools' roots with every piece under them (the next use makes new ones).
    static void ReleasePools();
    static void RegisterClass(Runtime::ClassBuilder<WorldCellMgr>& builder);

private:
    void EnsurePools();

    System::Collections::Generic::Dictionary<uint16_t, WorldCellMesh*>* cells = nullptr;
    SceneAssetSet* worldSet = nullptr;
    uint16_t currentCell = 0;
    uint16_t previousCell = 0;
    bool cellsReady = false;
    System::ArrayOf<WorldCellMesh*>* extras = nullptr;
    // The set the copies were built from.
    SceneAssetSet* extrasSet = nullptr;
    System::Collections::Generic::List<NuvraEngine::GameObject*>* decorations = nullptr;
    // The decoration loads started since the last ClearAll (their routines, ended there).
    System::Collections::Generic::List<System::Object*>* decorationLoads = nullptr;
    SceneAssetSet* backdropSet = nullptr;
};

// Registers the asset set's and data assets' classes in the game's assembly; later calls do
// nothing.
void RegisterWorldCellClasses();
