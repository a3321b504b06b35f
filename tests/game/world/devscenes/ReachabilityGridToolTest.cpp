// The reachability grid tool: one marker per grid cell at the cell's centre, the walk that shows
// the markers of cells from which the target cannot be reached (1.9 and 2 units short of it count
// as reached, 2.1 not, no path not; heights are not read), walked again by Restart, and the
// result file byte for byte, loaded back and refused when short.
#include "game/world/devscenes/ReachabilityGridTool.h"

#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/runtime/System/ArgumentException.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tools/pathfinding/MazeGraph.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

// Each test runs the tool on a small text maze inside a scratch folder of its own. MakeTool wires
// a tool to its graph, probe, template and marker parent, BuildGrid then lays out the markers, and
// Walk pumps the shared path system until the tool reports that it is done. Shown and FileBytes
// read the outcome back from the markers and from disk. The member parent belongs to the latest
// MakeTool call, so TrackMarkers has to run after that tool's BuildGrid and before another
// MakeTool.
class ReachabilityGridToolTest : public SceneTest
{
protected:
    ReachabilityGridToolTest()
    {
        RefreshClassTables();
        // mkdtemp writes the unique suffix into the buffer it is given, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/nuvra-reachability-XXXXXX";
        m_Folder = mkdtemp(pattern);
        SetApplicationContentsFolder(m_Folder);
        AstarPath::set_active(&m_Path);
    }
    ~ReachabilityGridToolTest() override
    {
        // One last path update runs while the path system is still active and the scene objects
        // exist; the active pointer is cleared before m_Path itself is destroyed, which happens
        // after this body.
        AstarPath::UpdatePaths();
        AstarPath::set_active(nullptr);
        DestroyTestObjects();
        SetApplicationContentsFolder("");
        std::filesystem::remove_all(m_Folder);
    }

    ReachabilityGridTool* MakeTool(const std::string& maze, Vector3 target)
    {
        NuvraEngine::GameObject* owner = NewObject("Tool");
        auto* tool = owner->AddComponent<ReachabilityGridTool>();
        const std::vector<uint8_t> bytes = MazeGraph::BytesFromText(maze);
        auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), array->Data());
        tool->SetGraphData(array);
        tool->SetProbe(NewObject("Probe"));
        NuvraEngine::GameObject* marker = NewObject("Marker");
        // The target has no setter of its own: it reaches the tool as the position of the template
        // marker.
        marker->get_transform()->set_position(target);
        tool->SetTemplate(marker);
        parent = NewObject("Markers");
        tool->SetMarkerParent(parent->get_transform());
        return tool;
    }
    // The cap of 1000 updates turns a walk that never ends into a failure instead of a hang. The
    // ASSERT leaves only this helper, so the calling test still carries on after it fails.
    void Walk(ReachabilityGridTool* tool)
    {
        tool->StartWalk();
        for (int i = 0; i < 1000 && tool->IsWalking(); ++i)
            AstarPath::UpdatePaths();
        ASSERT_FALSE(tool->IsWalking());
    }
    // Lists the markers row by row with x running fastest, so cell (x, z) is at index z * width +
    // x.
    std::vector<int> Shown(ReachabilityGridTool* tool)
    {
        std::vector<int> shown;
        for (int32_t z = 0; z < tool->GetDepth(); ++z)
            for (int32_t x = 0; x < tool->GetWidth(); ++x)
                shown.push_back(tool->GetMarker(x, z)->get_activeSelf() ? 1 : 0);
        return shown;
    }
    std::vector<uint8_t> FileBytes()
    {
        std::ifstream in(m_Folder + "/Data/Reachability/grid.bytes", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void TrackMarkers()
    {
        // The markers come from BuildGrid and not from NewObject, so they are handed to Track one
        // by one.
        for (int32_t i = 0; i < parent->get_transform()->get_childCount(); ++i)
            Track(parent->get_transform()->GetChild(i)->get_gameObject());
    }

    NuvraEngine::GameObject* parent = nullptr;
    std::string m_Folder;

private:
    AstarPath m_Path;
};
} // namespace

TEST_F(ReachabilityGridToolTest, MarkersOnEveryCellAndTheFileByteForByte)
{
    ReachabilityGridTool* tool = MakeTool("...\n...\n", Vector3{1.5f, 0, 1.5f});
    tool->BuildGrid();
    TrackMarkers();
    ASSERT_EQ(tool->GetWidth(), 3);
    ASSERT_EQ(tool->GetDepth(), 2);
    const Vector3 expected[] = {{0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, {2.5f, 0, 0.5f},
                                {0.5f, 0, 1.5f}, {1.5f, 0, 1.5f}, {2.5f, 0, 1.5f}};
    for (int32_t i = 0; i < 6; ++i)
    {
        // Turns the flat index into a cell: i = 5 gives x = 2, z = 1, whose centre is (2.5, 0,
        // 1.5).
        NuvraEngine::Transform* marker = tool->GetMarker(i % 3, i / 3)->get_transform();
        EXPECT_EQ(marker->get_position(), expected[i]) << i;
        EXPECT_EQ(marker->get_parent(), parent->get_transform());
    }
    // The first x past the width of 3 gives null, not a marker of the next row.
    EXPECT_EQ(tool->GetMarker(3, 0), nullptr);

    Walk(tool);
    EXPECT_EQ(Shown(tool), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "every cell reaches the target";
    // Switched on by hand after the walk has hidden all six, so that the saved cells differ: (2,
    // 1) is index 1 * 3 + 2 = 5, the last byte of the file.
    tool->GetMarker(2, 1)->SetActive(true);
    tool->Save();
    const std::vector<uint8_t> bytes = FileBytes();
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));

    // A second tool on the same graph finds the file as it builds.
    ReachabilityGridTool* again = MakeTool("...\n...\n", Vector3{1.5f, 0, 1.5f});
    again->BuildGrid();
    TrackMarkers();
    // The template is active, so the five hidden markers can only come from the loaded file.
    EXPECT_EQ(Shown(again), (std::vector<int>{0, 0, 0, 0, 0, 1}));
}

TEST_F(ReachabilityGridToolTest, ShownExactlyWhereThePathEndsOverTwoUnitsShort)
{
    // Only cell 0 is free: every path ends at (0.5, 0.5).
    struct Case
    {
        const char* what;
        Vector3 target;
        int shown;
    };
    // The distances are along x from 0.5: 2.5 - 0.5 is exactly 2 in floats, which pins the limit
    // as inclusive. With heights counted, the raised target would be about 5.3 away and its
    // markers would show.
    const Case cases[] = {
        {"1.9 short", {2.4f, 0, 0.5f}, 0},
        {"exactly 2 short: still reached", {2.5f, 0, 0.5f}, 0},
        {"1.9 short, 5 units above", {2.4f, 5.0f, 0.5f}, 0},
        {"2.1 short", {2.6f, 0, 0.5f}, 1},
        {"outside the graph: no path", {9.0f, 0, 0.5f}, 1},
    };
    for (const Case& each : cases)
    {
        ReachabilityGridTool* tool = MakeTool(".####\n", each.target);
        tool->BuildGrid();
        TrackMarkers();
        Walk(tool);
        EXPECT_EQ(Shown(tool), std::vector<int>(5, each.shown)) << each.what;
        // Restart walks every cell again from the first.
        for (int32_t x = 0; x < 5; ++x)
            tool->GetMarker(x, 0)->SetActive(each.shown == 0);
        // The markers were just set to the opposite of the expected state, so a restart that
        // skipped a cell would leave a wrong one behind. Restart begins the walk without a
        // StartWalk call.
        tool->Restart();
        for (int i = 0; i < 1000 && tool->IsWalking(); ++i)
            AstarPath::UpdatePaths();
        EXPECT_EQ(Shown(tool), std::vector<int>(5, each.shown)) << each.what << " (restarted)";
    }
}

TEST_F(ReachabilityGridToolTest, AShortFileIsRefusedAndNoFileChangesNothing)
{
    ReachabilityGridTool* tool = MakeTool("..\n..\n", Vector3{0.5f, 0, 0.5f});
    tool->BuildGrid();
    TrackMarkers();
    EXPECT_EQ(Shown(tool), (std::vector<int>{1, 1, 1, 1})) << "no file: the template's state";
    std::filesystem::create_directories(m_Folder + "/Data/Reachability");
    {
        // The inner scope closes the stream, so the bytes are on disk before Load opens the file.
        std::ofstream out(m_Folder + "/Data/Reachability/grid.bytes", std::ios::binary);
        // The elements not listed are zero, so the cell bytes present would hide markers if they
        // were applied.
        const char bytes[19] = {2, 0, 0, 0, 2, 0, 0, 0};
        out.write(bytes, sizeof(bytes));
    }
    // The exception is thrown as a pointer to a managed object, hence the pointer type.
    EXPECT_THROW(tool->Load(), System::ArgumentException*);
    // All markers still show, so the refusal has to come before any marker is changed.
    EXPECT_EQ(Shown(tool), (std::vector<int>{1, 1, 1, 1}));
}
