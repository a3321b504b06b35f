// Seeker, Path and OnPathDelegate: the pathfinding kit's path requests as scripts see them.
// `Seeker::StartPath`(start, end, callback) queues a request between two world points; the kit's
// update (`AstarPath::UpdatePaths`) answers it on a later frame: the `Path` then holds its error
// flag and its points, the centres of the cells walked (at their ground height), from the
// walkable cell nearest the start to the walkable cell nearest the end, and the callback runs
// with it. A start or end outside the graph, no active instance or no graph, or an end that cannot
// be reached answers with the error flag and no points. A request cancelled before its answer
// (`Seeker::CancelCurrentPathRequest`) never calls back. A failure raised by a callback is caught
// and logged as a kit error. Managed objects; main thread.
#pragma once

#include "platform/kits/pathfinding/GridGraph.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

namespace Pathfinding
{
class Path;
class Seeker;

// void (Path path)
class OnPathDelegate : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<OnPathDelegate>&) {}
};

class Path final : public System::Object
{
public:
    Path() {}

    static constexpr int32_t kQueued = 0;
    static constexpr int32_t kAnswered = 1;
    static constexpr int32_t kCancelled = 2;

    bool get_error() const { return error; }
    int32_t GetState() const { return state; }
    int32_t GetPointCount() const;
    GridPoint GetPoint(int32_t index) const;
    GridPoint GetStartPoint() const { return start; }
    GridPoint GetEndPoint() const { return end; }
    Seeker* GetSeeker() const { return seeker; }

    static void RegisterClass(Runtime::ClassBuilder<Path>& builder);

private:
    friend class Seeker;
    friend struct PathAnswering;

    Seeker* seeker = nullptr;
    OnPathDelegate* callback = nullptr;
    GridPoint start;
    GridPoint end;
    bool error = false;
    int32_t state = kQueued;
    // Three floats a point.
    System::ArrayOf<float>* points = nullptr;
};

class Seeker final : public System::Object
{
public:
    Seeker() {}

    Path* StartPath(GridPoint start, GridPoint end, OnPathDelegate* callback);
    // The seeker's last request, until it is answered or cancelled; null when none.
    Path* GetCurrentPath() const { return current; }
    void CancelCurrentPathRequest();
    bool IsDone() const { return current == nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<Seeker>& builder);

private:
    friend struct PathAnswering;
    Path* current = nullptr;
};

// Registers the kit's script classes ("Pathfinding.dll"); later calls do nothing.
void RegisterPathfindingClasses();
} // namespace Pathfinding
