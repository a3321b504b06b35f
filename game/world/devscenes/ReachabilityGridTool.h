// ReachabilityGridTool: a developer scene behaviour over the pathfinding kit. BuildGrid loads the
// serialized graph bytes into the active pathfinding instance (the tool's own one when the scene
// has none), reads the first grid graph's width and depth and lays one clone of the template on
// every cell, at (x + 0.5, 0, z + 0.5) under the marker parent, then loads the result file.
// StartWalk moves the probe to each cell in turn (row by row, x fastest) and asks the kit for a
// path from the probe to the template; on each answer the cell's marker is shown exactly when the
// target cannot be reached: no points, or a last point more than 2 units from the template over
// x and z. Save writes the result file whole (making its folder when missing), Load reads it back.
//
// Result file, little-endian, at the application's data path + "/Reachability/" + "grid.bytes":
// int32 width, int32 depth, int32 0, int32 0, then one byte per cell (index z * width + x):
// 1 when its marker is shown, 0 otherwise. Loading takes the layout from the graph, not from the
// header; a missing file changes nothing and a file shorter than the grid raises
// ArgumentException without changing a marker.
//
// Its immediate-mode GUI (OnGUI) draws three 100 x 100 buttons in a column at the screen's left
// edge: at y 0 "Build grid" (BuildGrid), at y 100 "Test all" (Restart) and at y 200 "Save" (Save).
// Restart starts the walk over again from cell (0, 0). The graph bytes are given as a byte array
// (a scene assigns its graph asset's bytes). A script component over the cached component base;
// main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine

namespace Pathfinding
{
class Path;
class Seeker;
} // namespace Pathfinding

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

class ReachabilityGridTool final : public CachedBehaviour
{
public:
    static constexpr char kFolderText[] = "/Reachability/";
    static constexpr char kFileName[] = "grid.bytes";
    static constexpr int32_t kHeaderSize = 16;
    static constexpr float kReachRange = 2.0f;
    static constexpr char kBuildCaption[] = "Build grid";
    static constexpr char kTestCaption[] = "Test all";
    static constexpr char kSaveCaption[] = "Save";

    ReachabilityGridTool() {}

    void Start();
    void BuildGrid();
    void StartWalk();
    // The walk from cell (0, 0) again (the "Test all" button).
    void Restart() { StartWalk(); }
    void OnGUI();
    void Save();
    void Load();
    void OnPathComplete(Pathfinding::Path* path);

    void SetGraphData(System::ArrayOf<uint8_t>* bytes) { graphData = bytes; }
    void SetProbe(NuvraEngine::GameObject* value) { probe = value; }
    void SetTemplate(NuvraEngine::GameObject* value) { markerTemplate = value; }
    void SetMarkerParent(NuvraEngine::Transform* value) { markerParent = value; }
    int32_t GetWidth() const { return width; }
    int32_t GetDepth() const { return depth; }
    bool IsWalking() const { return walking; }
    // Null outside the grid or before BuildGrid.
    NuvraEngine::GameObject* GetMarker(int32_t x, int32_t z) const;
    System::String* GetFilePath() const;

    static void RegisterClass(Runtime::ClassBuilder<ReachabilityGridTool>& builder);

private:
    void Probe();

    int32_t width = 0;
    int32_t depth = 0;
    int32_t cursorX = 0;
    int32_t cursorZ = 0;
    Pathfinding::Seeker* seeker = nullptr;
    System::ArrayOf<uint8_t>* graphData = nullptr;
    NuvraEngine::GameObject* probe = nullptr;
    NuvraEngine::GameObject* markerTemplate = nullptr;
    NuvraEngine::Transform* markerParent = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* markers = nullptr;
    bool walking = false;
};

// Registers the world's developer tools in the game's assembly; later calls do nothing.
void RegisterWorldToolClasses();
