/*
 * Lays one marker per cell of a loaded grid graph and tests the cells one after another with path
 * requests. The walk is a chain: Probe asks the seeker for a path, and the answer in
 * OnPathComplete sets the current marker, steps the cursor and calls Probe again until the rows
 * run out. BuildGrid has to come first, because it sets the size and the marker array that the
 * walk, Save and Load share.
 */
#include "game/world/devscenes/ReachabilityGridTool.h"


#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/imgui/GUI.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/SceneUtil.h"
#include "game/world/devscenes/ViewerCamera.h"
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/kits/pathfinding/Seeker.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/IO/FileMode.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/IO/FileSystemEntries.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cstring>
#include <string>

using NuvraEngine::Vector3;

namespace
{
// The tool's own pathfinding instance, for scenes that have none.
AstarPath& OwnPathfinding()
{
    // Built at the first call and alive until the program ends, so the address Start hands to
    // set_active outlives the tool object.
    static AstarPath path;
    return path;
}
} // namespace

// Fills in just what is missing, so it can run repeatedly; BuildGrid and Probe call it themselves
// and do not depend on the engine having done so.
void ReachabilityGridTool::Start()
{
    if (AstarPath::get_active() == nullptr)
        AstarPath::set_active(&OwnPathfinding());
    if (seeker == nullptr)
        seeker = Runtime::New<Pathfinding::Seeker>();
}

System::String* ReachabilityGridTool::GetFilePath() const
{
    const std::string path = System::String::ToUtf8(NuvraEngine::Application::get_dataPath()) + kFolderText + kFileName;
    return System::String::NewUtf8(path.c_str());
}

NuvraEngine::GameObject* ReachabilityGridTool::GetMarker(int32_t x, int32_t z) const
{
    // Both coordinates are checked on their own: in a grid 3 wide, x = 3 in row 0 would otherwise
    // give index 3, which is cell (0, 1).
    if (markers == nullptr || x < 0 || z < 0 || x >= width || z >= depth)
        return nullptr;
    return markers->At(z * width + x);
}

void ReachabilityGridTool::BuildGrid()
{
    if (graphData == nullptr)
        return;
    Start();
    AstarData& data = AstarPath::get_active()->get_data();
    data.DeserializeGraphs(graphData->Data(), graphData->GetLength());
    const Pathfinding::GridGraph* graph = data.GetGridGraph(0);
    if (graph == nullptr)
        Runtime::ThrowNullReference("no grid graph");
    width = graph->width;
    depth = graph->depth;
    markers = System::ArrayOf<NuvraEngine::GameObject*>::New(width * depth);
    for (int32_t z = 0; z < depth; ++z)
        for (int32_t x = 0; x < width; ++x)
        {
            auto* marker = Runtime::As<NuvraEngine::GameObject>(NuvraEngine::Object::Instantiate(markerTemplate));
            NuvraEngine::Transform* transform = marker->get_transform();
            // The half unit centres the marker in a 1 x 1 cell: cell (2, 1) stands at (2.5, 0,
            // 1.5). Probe uses the same formula, so the two have to change together.
            transform->set_position(Vector3{static_cast<float>(x) + 0.5f, 0.0f, static_cast<float>(z) + 0.5f});
            transform->SetParent(markerParent);
            markers->At(z * width + x) = marker;
        }
    // Comes last because Load needs the marker array filled and the size set.
    Load();
}

void ReachabilityGridTool::StartWalk()
{
    cursorX = 0;
    cursorZ = 0;
    if (width <= 0 || depth <= 0)
        return;
    // Set before Probe, because OnPathComplete drops answers while the flag is false.
    walking = true;
    Probe();
}

void ReachabilityGridTool::Probe()
{
    Start();
    probe->get_transform()->set_position(
        Vector3{static_cast<float>(cursorX) + 0.5f, 0.0f, static_cast<float>(cursorZ) + 0.5f});
    const Vector3 from = probe->get_transform()->get_position();
    // The template serves twice: BuildGrid clones it, and its position is the target of the walk,
    // so moving it changes what is measured.
    const Vector3 to = markerTemplate->get_transform()->get_position();
    auto* answer = static_cast<Pathfinding::OnPathDelegate*>(System::Delegate::Of<&ReachabilityGridTool::OnPathComplete>(
        Runtime::ClassOf<Pathfinding::OnPathDelegate>(), this));
    seeker->StartPath({from.x, from.y, from.z}, {to.x, to.y, to.z}, answer);
}

void ReachabilityGridTool::OnPathComplete(Pathfinding::Path* path)
{
    // An answer that comes after the tool is gone or the walk has ended is dropped before a marker
    // or the cursor changes.
    if (!NuvraEngine::Object::op_Implicit(this) || !walking)
        return;
    bool unreachable = true;
    if (path != nullptr && path->GetPointCount() > 0)
    {
        // The last point decides, since a path may stop short: with the template at x 10, z 10, an
        // end at (9, 10) is 1 unit off and hides the marker, an end at (7, 10) is 3 off and shows
        // it.
        const Pathfinding::GridPoint last = path->GetPoint(path->GetPointCount() - 1);
        const Vector3 target = markerTemplate->get_transform()->get_position();
        unreachable = !SceneUtil::IsWithinPlanarRange(target, Vector3{last.x, last.y, last.z}, kReachRange);
    }
    if (NuvraEngine::GameObject* marker = GetMarker(cursorX, cursorZ))
        marker->SetActive(unreachable);
    // In a 3 x 2 grid, cell (2, 0) takes cursorX to 3, which wraps to 0 with cursorZ 1; after cell
    // (2, 1) cursorZ is 2 and the walk ends.
    if (++cursorX >= width)
    {
        cursorX = 0;
        ++cursorZ;
    }
    if (cursorZ >= depth)
    {
        walking = false;
        return;
    }
    Probe();
}

// BuildGrid and Save do their whole work inside this call, while Restart leaves the rest of the
// walk to the answers in OnPathComplete.
void ReachabilityGridTool::OnGUI()
{
    if (NuvraEngine::GUI::Button(NuvraEngine::Rect{0, 0, 100, 100}, System::String::NewUtf8(kBuildCaption)))
        BuildGrid();
    if (NuvraEngine::GUI::Button(NuvraEngine::Rect{0, 100, 100, 100}, System::String::NewUtf8(kTestCaption)))
        Restart();
    if (NuvraEngine::GUI::Button(NuvraEngine::Rect{0, 200, 100, 100}, System::String::NewUtf8(kSaveCaption)))
        Save();
}

void ReachabilityGridTool::Save()
{
    const int32_t cells = width * depth;
    auto* image = System::ArrayOf<uint8_t>::New(kHeaderSize + cells);
    // Four int32 values fill the 16 bytes of kHeaderSize, so the cells start right behind them; a
    // 3 x 2 grid gives 16 + 6 = 22 bytes.
    const int32_t header[4] = {width, depth, 0, 0};
    std::memcpy(image->Data(), header, sizeof(header));
    for (int32_t i = 0; i < cells; ++i)
        image->At(kHeaderSize + i) = markers != nullptr && markers->At(i)->get_activeSelf() ? 1 : 0;
    const std::string folder = System::String::ToUtf8(NuvraEngine::Application::get_dataPath()) + kFolderText;
    System::String* folderText = System::String::NewUtf8(folder.c_str());
    // The folder has to exist before the stream opens a file in it; FileMode::Create then replaces
    // an earlier file.
    if (!System::IO::Directory::Exists(folderText))
        System::IO::Directory::CreateDirectory(folderText);
    auto* file = Runtime::New<System::IO::FileStream>(GetFilePath(), System::IO::FileMode::Create);
    file->Write(image, 0, image->GetLength());
    file->Close();
}

void ReachabilityGridTool::Load()
{
    System::String* path = GetFilePath();
    if (!System::IO::File::Exists(path) || markers == nullptr)
        return;
    auto* file = Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Open);
    const auto length = static_cast<int32_t>(file->GetLength());
    auto* bytes = System::ArrayOf<uint8_t>::New(length);
    int32_t read = 0;
    // One Read may return fewer bytes than asked for, so the loop goes on from where the last one
    // stopped; a result of 0 ends it early.
    while (read < length)
    {
        const int32_t got = file->Read(bytes, read, length - read);
        if (got <= 0)
            break;
        read += got;
    }
    file->Close();
    const int32_t cells = width * depth;
    // Counts the bytes really read, not the reported length. Extra bytes behind the last cell are
    // accepted and ignored.
    if (read < kHeaderSize + cells)
        Runtime::ThrowArgument("Destination array was not long enough. Check destIndex and length, and the array's lower bounds");
    for (int32_t i = 0; i < cells; ++i)
        markers->At(i)->SetActive(bytes->At(kHeaderSize + i) == 1);
}

// The text names are separate from the C++ names, so renaming a member here does not rename its
// registered field. OnGUI is registered as private although C++ declares it public.
void ReachabilityGridTool::RegisterClass(Runtime::ClassBuilder<ReachabilityGridTool>& builder)
{
    builder.Field("width", &ReachabilityGridTool::width);
    builder.Field("depth", &ReachabilityGridTool::depth);
    builder.Field("cursorX", &ReachabilityGridTool::cursorX);
    builder.Field("cursorZ", &ReachabilityGridTool::cursorZ);
    builder.Field("seeker", &ReachabilityGridTool::seeker);
    builder.Field("graphData", &ReachabilityGridTool::graphData);
    builder.Field("probe", &ReachabilityGridTool::probe);
    builder.Field("markerTemplate", &ReachabilityGridTool::markerTemplate);
    builder.Field("markerParent", &ReachabilityGridTool::markerParent);
    builder.Field("markers", &ReachabilityGridTool::markers);
    builder.Field("walking", &ReachabilityGridTool::walking);
    builder.Method<&ReachabilityGridTool::Start>("Start");
    builder.Method<&ReachabilityGridTool::OnGUI>("OnGUI", Runtime::kMethodPrivate);
}

void RegisterWorldToolClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a nested call returns at once. The framework classes are
    // registered ahead of the tool, whose base is CachedBehaviour.
    s_Registered = true;
    RegisterGameFrameworkClasses();
    Pathfinding::RegisterPathfindingClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ReachabilityGridTool, CachedBehaviour>(game, "", "ReachabilityGridTool");
    RegisterViewerClasses();
}
