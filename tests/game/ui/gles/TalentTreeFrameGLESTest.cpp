// Window 33 on the window bench at 1136 x 640 through the OpenGL ES device, with the demo's three
// tabs of talents (StoreTalentTreeDemoRows, rows through the table writer): opening sends 4/60 and
// the reset's price query; taps on the second tab and back and on the learn button send 4/36 with
// the entry's id, read back by
// the record codec; the tab titles and the detail's name drawn in their labels; the grid's cells
// (the selected one's highlight, a hidden cell, a dimmed icon), a lit and a dimmed connector and
// the learn button at key pixels within 2. Written as "window-033.png".
#include "engine/scripting/api/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/talents/SkillTreeMgr.h"
#include "game/features/talents/views/TalentTreeWindow.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/TalentTreeLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Tree = TalentTreeLayout;

// The body of a learn request as the record codec reads it.
struct TalentLearnBody
{
    uint16_t entryId;

    static void RegisterClass(Runtime::ClassBuilder<TalentLearnBody>& builder)
    {
        builder.Field("entryId", &TalentLearnBody::entryId, Runtime::kFieldPublic);
    }
};

void RegisterTalentLearnBody()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::RegisterValueType<TalentLearnBody>(Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"), "",
                                                "TalentLearnBody");
}

class TalentTreeFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    TalentTreeFrameGLESTest() : WindowBenchFrameFixture(Tree::kWindowId) {}
    ~TalentTreeFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(Tree::kWindowId);
        for (void (*destroy)() : {&PlayerDataMgr::DestroyInstance, &EntryRuleTables::DestroyInstance,
                                  &LineupTables::DestroyInstance, &PaidActionMgr::DestroyInstance})
            destroy();
    }

    // The frame's scale and origin from the detail name's label, whose centre and width are known.
    void MeasureFrame()
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(bench->LabelRect("EntryName", x0, y0, x1, y1));
        scale = static_cast<float>(x1 - x0) / Tree::kNameSize.x;
        originX = (x0 + x1) / 2.0f - Tree::kNameCentre.x * scale;
        originY = (y0 + y1) / 2.0f - Tree::kNameCentre.y * scale;
    }
    // A frame pixel at a window point (origin at the centre, y up) and an offset from it.
    bool NearAt(NuvraEngine::Vector2 point, float dx, float dy, const ColorRGBA32& colour)
    {
        const uint8_t rgb[3] = {colour.r, colour.g, colour.b};
        const int x = static_cast<int>(originX + (point.x + dx) * scale);
        const int y = static_cast<int>(originY + (point.y + dy) * scale);
        return bench->Near(x, y, rgb);
    }
    // A tap at a window point (touches count rows from the top).
    void TapAt(NuvraEngine::Vector2 point)
    {
        bench->Tap(originX + point.x * scale, WindowBench::kHeight - (originY + point.y * scale));
        bench->Frames(2);
    }
    NuvraEngine::Vector2 TabCentre(int32_t i) const
    {
        return NuvraEngine::Vector2{Tree::kTabFirstX + Tree::kTabSpacing * static_cast<float>(i), Tree::kTabY};
    }

    float scale = 1.0f;
    float originX = 0.0f;
    float originY = 0.0f;
};
} // namespace

TEST_F(TalentTreeFrameGLESTest, ThreeTabsOfTalentsDrawTheirGridAndDetailAndALearnTapSendsItsEntry)
{
    RegisterSkillTreeClasses();
    RegisterTalentTreeWindowClasses();
    RegisterTalentLearnBody();
    ASSERT_NO_FATAL_FAILURE(StartWith(TalentTreeWindowLayout(), TalentTreeTextRows()));
    ASSERT_TRUE(StoreTalentTreeDemoRows());

    ASSERT_TRUE(bench->Open(Tree::kWindowId, {0}));
    TalentTreeWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Tree::kWindowId, window));
    bench->Frames(2);
    std::vector<std::string> sent;
    for (const auto& request : bench->Requests())
        sent.push_back(std::to_string(request.group) + "/" + std::to_string(request.subtype) +
                       (request.body.empty() ? "" : "+"));
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "4/60") << "the point total, no body";
    EXPECT_EQ(sent[1], "3/30+") << "the reset's price";
    ASSERT_EQ(window->GetTabEntryCount(), 3);
    EXPECT_EQ(window->GetSelectedEntry().id, 1);

    ASSERT_TRUE(bench->Draw());
    ASSERT_NO_FATAL_FAILURE(MeasureFrame());
    // Taps: the second tab lists its one entry, the first tab lists its three again.
    TapAt(TabCentre(1));
    EXPECT_EQ(window->GetCurrentTab(), 1);
    EXPECT_EQ(window->GetSelectedEntry().id, 5);
    TapAt(TabCentre(0));
    EXPECT_EQ(window->GetCurrentTab(), 0);
    ASSERT_EQ(window->GetSelectedEntry().id, 1);
    // The learn button asks for entry 1's next level: 4/36 with the id.
    bench->Requests();
    TapAt(Tree::LearnCentre());
    bool learnSent = false;
    for (const auto& request : bench->Requests())
        if (request.group == 4 && request.subtype == 36)
        {
            TalentLearnBody body{};
            EXPECT_TRUE(WindowBench::Decode(request, body));
            EXPECT_EQ(body.entryId, 1);
            learnSent = true;
        }
    EXPECT_TRUE(learnSent);
    EXPECT_TRUE(window->IsLearnPending());

    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    std::string error;
    const std::string png = (std::filesystem::current_path() / "window-033.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    for (const char* label : {"Tb1/Label", "Tb2/Label", "Tb3/Label", "EntryName"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_EQ(System::String::ToUtf8(
                  FindChildComponent<NuvraEngine::UI::Text>(window->get_gameObject(), System::String::NewUtf8("EntryName"))
                      ->get_text()),
              "Keen Edge");

    // The grid: the selected cell's highlight inside its edge, the next cell's plain ground; cell
    // 3 of line 0 hidden (the grid's ground); slot 1's icon white, slot 7's dimmed by its need.
    const ColorRGBA32 white{255, 255, 255, 255};
    const ColorRGBA32 dim{153, 153, 153, 255};
    const float inside = Tree::kHighlightSize.x / 2 - 4.0f;
    const float edge = (Tree::kCellSize.x + Tree::kHighlightSize.x) / 4;
    EXPECT_TRUE(NearAt(Tree::CellCentre(0, 0), -inside, 0.0f, Tree::kHighlightTint));
    EXPECT_TRUE(NearAt(Tree::CellCentre(0, 0), -edge, 0.0f, Tree::kCellTint));
    EXPECT_TRUE(NearAt(Tree::CellCentre(0, 1), -inside, 0.0f, Tree::kCellTint)) << "not selected";
    EXPECT_TRUE(NearAt(Tree::CellCentre(0, 2), 0.0f, 0.0f, Tree::kGridTint)) << "no entry in slot 3";
    EXPECT_TRUE(NearAt(Tree::CellCentre(0, 0), Tree::kIconCentre.x, Tree::kIconCentre.y, white));
    EXPECT_TRUE(NearAt(Tree::CellCentre(1, 2), Tree::kIconCentre.x, Tree::kIconCentre.y, dim));
    // Slot 2's need of slot 1 (met) lit, slot 7's need of slot 2 (not met) dimmed; an unused
    // connector shows the grid's ground.
    EXPECT_TRUE(NearAt(Tree::LinkCentre(0, 4), 0.0f, 0.0f, white));
    EXPECT_TRUE(NearAt(Tree::LinkCentre(1, 9), 0.0f, 0.0f, dim));
    EXPECT_TRUE(NearAt(Tree::LinkCentre(0, 0), 0.0f, 0.0f, Tree::kGridTint));
    // The detail's learn block shows its button, drawn in a button's normal colour (245 of 255).
    const auto normal = [](uint8_t channel) { return static_cast<uint8_t>(channel * 245 / 255); };
    const ColorRGBA32 learn{normal(Tree::kLearnTint.r), normal(Tree::kLearnTint.g), normal(Tree::kLearnTint.b), 255};
    EXPECT_TRUE(NearAt(Tree::LearnCentre(), -Tree::kLearnSize.x / 2 + 6.0f, 0.0f, learn));
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
}
