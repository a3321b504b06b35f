/*
 * Queues path requests and answers them in batches. StartPath creates a Path and adds it to the
 * shared queue; UpdatePaths empties the queue, and PathAnswering searches each request still
 * waiting, marks it answered and then runs its callback. Cancelling only changes the path's state,
 * so a cancelled path stays in the list until the next update skips it. The queue and the search
 * object are shared by all seekers without locks, so calls must stay on one thread.
 */
#include "platform/kits/pathfinding/Seeker.h"

#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

namespace Pathfinding
{
namespace
{
using PathList = System::Collections::Generic::List<Path*>;

uint32_t s_QueueHandle = 0;

// The queued requests, kept alive through a strong handle (the list is outside the managed
// heap's reach otherwise).
PathList* Queue()
{
    if (s_QueueHandle == 0)
        s_QueueHandle = Runtime::GCHandle::New(Runtime::New<PathList>());
    return static_cast<PathList*>(Runtime::GCHandle::GetTarget(s_QueueHandle));
}

GridSearch& SharedSearch()
{
    // One object serves every request, so its per-cell arrays are reused instead of allocated per
    // path.
    static GridSearch search;
    return search;
}
} // namespace

struct PathAnswering
{
    static void Search(Path* path)
    {
        // Failure is assumed up front, so each early return leaves the error flag set; only a
        // complete result clears it at the end.
        path->error = true;
        AstarPath* active = AstarPath::get_active();
        const GridGraph* graph = active != nullptr ? active->get_data().GetGridGraph(0) : nullptr;
        int32_t startCell = 0;
        int32_t endCell = 0;
        if (graph == nullptr || !graph->CellAt(path->start, startCell) || !graph->CellAt(path->end, endCell))
            return;
        // Endpoints on blocked cells move to the nearest walkable one, so a path may end away from
        // the requested point. Even on walkable cells the first and last points are cell centres.
        startCell = graph->NearestWalkable(startCell);
        endCell = graph->NearestWalkable(endCell);
        std::vector<int32_t> cells;
        if (startCell < 0 || endCell < 0 || !SharedSearch().Find(*graph, startCell, endCell, cells))
            return;
        // Three floats per cell: 5 cells give 15 floats, and GetPointCount divides by 3 again.
        path->points = System::ArrayOf<float>::New(static_cast<int32_t>(cells.size() * 3));
        float* out = path->points->Data();
        for (int32_t cell : cells)
        {
            const GridPoint centre = graph->Centre(cell);
            *out++ = centre.x;
            *out++ = centre.y;
            *out++ = centre.z;
        }
        path->error = false;
    }

    static void Answer(Path* path)
    {
        Search(path);
        path->state = Path::kAnswered;
        // The seeker may have started a newer path since; its current must then stay.
        if (path->seeker != nullptr && path->seeker->current == path)
            path->seeker->current = nullptr;
        // Detached before the call, so the answered path no longer holds the delegate.
        OnPathDelegate* callback = path->callback;
        path->callback = nullptr;
        if (callback == nullptr)
            return;
        // A failing callback is logged here so that the rest of the batch is still answered.
        try
        {
            callback->Invoke(path);
        }
        catch (System::Exception* failure)
        {
            System::String* message = failure->GetMessage();
            AstarPath::LogError("path callback failed: " +
                                (message != nullptr ? System::String::ToUtf8(message) : std::string()));
        }
    }
};

int32_t Path::GetPointCount() const
{
    return points != nullptr ? points->GetLength() / 3 : 0;
}

GridPoint Path::GetPoint(int32_t index) const
{
    // An index out of range gives the point (0, 0, 0). Index 2 reads floats 6 to 8.
    if (index < 0 || index >= GetPointCount())
        return GridPoint{};
    const float* at = points->Data() + index * 3;
    return GridPoint{at[0], at[1], at[2]};
}

Path* Seeker::StartPath(GridPoint start, GridPoint end, OnPathDelegate* callback)
{
    auto* path = Runtime::New<Path>();
    path->seeker = this;
    path->callback = callback;
    path->start = start;
    path->end = end;
    // An earlier request of this seeker is not cancelled: it stays queued and its callback still
    // runs.
    current = path;
    Queue()->Add(path);
    return path;
}

void Seeker::CancelCurrentPathRequest()
{
    if (current == nullptr)
        return;
    current->state = Path::kCancelled;
    current->callback = nullptr;
    current = nullptr;
}

void Path::RegisterClass(Runtime::ClassBuilder<Path>& builder)
{
    builder.Field("seeker", &Path::seeker);
    builder.Field("callback", &Path::callback);
    builder.Field("error", &Path::error);
    builder.Field("state", &Path::state);
    builder.Field("points", &Path::points);
}

void Seeker::RegisterClass(Runtime::ClassBuilder<Seeker>& builder)
{
    builder.Field("current", &Seeker::current);
}

void RegisterPathfindingClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("Pathfinding.dll");
    Runtime::RegisterClass<OnPathDelegate, System::MulticastDelegate>(image, "Pathfinding", "OnPathDelegate");
    Runtime::RegisterClass<Path, System::Object>(image, "Pathfinding", "Path");
    Runtime::RegisterClass<Seeker, System::Object>(image, "Pathfinding", "Seeker");
}
} // namespace Pathfinding

int32_t AstarPath::UpdatePaths()
{
    Pathfinding::PathList* queue = Pathfinding::Queue();
    // Only the requests queued before this update; those a callback makes wait for the next.
    const int32_t count = queue->GetCount();
    if (count == 0)
        return 0;
    // Once the queue is cleared, these strong handles keep the paths alive, and callbacks can add
    // to the queue without disturbing this loop.
    std::vector<uint32_t> handles;
    handles.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        handles.push_back(Runtime::GCHandle::New(queue->Get(i)));
    queue->Clear();
    int32_t answered = 0;
    for (uint32_t handle : handles)
    {
        auto* path = static_cast<Pathfinding::Path*>(Runtime::GCHandle::GetTarget(handle));
        // Read just before answering, so a callback can still cancel a later path of the same
        // batch. Cancelled paths are not counted.
        if (path->GetState() == Pathfinding::Path::kQueued)
        {
            Pathfinding::PathAnswering::Answer(path);
            ++answered;
        }
        Runtime::GCHandle::Free(handle);
    }
    return answered;
}

int32_t AstarPath::GetQueuedCount()
{
    // Cancelled requests count too until the next update clears the list.
    return Pathfinding::Queue()->GetCount();
}
