// Window 108, the player card, on the window bench at 1136 x 640 from a layout of its own: another
// player's brief (name, level, number) shown in the card's labels over the game's UI root, drawn
// through the OpenGL ES device, the labels' text found by its colour inside their rectangles and
// the frame written as "window-108.png"; the card's buttons are cloned from their template.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/records/PlayerSummary.h"
#include "game/ui/UIMgr.h"
#include "game/features/playercard/PlayerCardMgr.h"
#include "game/features/playercard/PlayerCardWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tests/support/BundleLoadingHost.h"
#include "tools/windows/WindowLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// The three labels share this size. Their centres lie 70 units apart and each is 56 high, so their
// rectangles keep 14 units between them (Level spans 62 to 118, Name starts at 132) and text found
// in one can't belong to its neighbour.
constexpr NuvraEngine::Vector2 kLabelSize{420.0f, 56.0f};
constexpr ColorRGBA32 kNameColour{255, 220, 90, 255};
constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};

WindowLayout PlayerCardLayout()
{
    // Builds a text row at the shared size, then sets the font size and colour on it; the row's
    // other members keep their defaults.
    const auto text = [](const char* field, const char* child, NuvraEngine::Vector2 centre, ColorRGBA32 colour) {
        LayoutField row{field, LayoutWidget::Text, child, centre, kLabelSize};
        row.fontSize = 34;
        row.colour = colour;
        return row;
    };
    const NuvraEngine::Vector2 none{0.0f, 0.0f};
    // Each row pairs a field of the window with the name of its child object. The test finds the
    // labels by the child names "Name", "Level" and "Number", so a rename here has to be made
    // there too.
    return WindowLayout{
        "UI108PlayerCard",
        Runtime::ClassOf<PlayerCardWindow>(),
        {LayoutField{"buttonTemplate", LayoutWidget::Node, "ButtonTemplate", NuvraEngine::Vector2{0.0f, -200.0f},
                     NuvraEngine::Vector2{100.0f, 60.0f}},
         LayoutField{"rowTemplate", LayoutWidget::Node, "RowTemplate", NuvraEngine::Vector2{0.0f, -120.0f},
                     NuvraEngine::Vector2{300.0f, 40.0f}},
         LayoutField{"cardRoot", LayoutWidget::Rect, "Card", none, NuvraEngine::Vector2{600.0f, 500.0f}},
         LayoutField{"rankRoot", LayoutWidget::Node, "Rank", none, NuvraEngine::Vector2{200.0f, 200.0f}},
         LayoutField{"headIcon", LayoutWidget::Image, "Head", NuvraEngine::Vector2{-220.0f, 150.0f},
                     NuvraEngine::Vector2{96.0f, 96.0f}},
         text("nameText", "Name", NuvraEngine::Vector2{60.0f, 160.0f}, kNameColour),
         text("levelText", "Level", NuvraEngine::Vector2{60.0f, 90.0f}, kLabelColour),
         text("numberText", "Number", NuvraEngine::Vector2{60.0f, 20.0f}, kLabelColour),
         LayoutField{"placeholder", LayoutWidget::Node, "Placeholder", none, NuvraEngine::Vector2{10.0f, 10.0f}}}};
}

class PlayerCardFrameGLESTest : public UIRootFrameFixture
{
protected:
    PlayerCardFrameGLESTest() : UIRootFrameFixture(WindowBench::kWidth, WindowBench::kHeight)
    {
        WindowBenchHost host;
        // The pump runs ahead of the frame, so a load it completes is there for that same frame.
        host.frame = [this] {
            BundleLoadingHost::PumpLoads();
            Frame();
        };
        host.ship = [this](const std::vector<uint8_t>& bundle, const char* tag) { ShipBundle(bundle, tag); };
        host.drawWith = [this](UIMgr* ui) {
            AddBackdrop();
            DrawWithUICamera(ui);
        };
        // The pixels are copied out even when the render fails, so the returned flag decides
        // whether they count.
        host.render = [this](std::vector<uint8_t>& rgba) {
            const bool drawn = RenderFrame();
            rgba = pixels;
            return drawn;
        };
        // Made on the first request and kept, so later requests get the same font.
        host.font = [this] {
            if (font == nullptr)
                font = OSFontWithMaterial();
            return font;
        };
        bench = std::make_unique<WindowBench>(host);
    }
    ~PlayerCardFrameGLESTest() override
    {
        // The bench goes first: its callbacks capture this fixture and draw through it, so it must
        // not outlive the fixture's members or base.
        bench.reset();
        DestroyUI(PlayerCardWindow::kWindowId);
        PlayerCardMgr::DestroyInstance();
    }

    std::unique_ptr<WindowBench> bench;
    NuvraEngine::Font* font = nullptr;
};
} // namespace

TEST_F(PlayerCardFrameGLESTest, AnotherPlayersCardShowsTheBriefInItsLabels)
{
    RegisterPlayerCardClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(PlayerCardLayout());
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    PlayerSummary brief;
    // Clear comes before the assignments, so the members not set below hold its values instead of
    // leftovers.
    brief.Clear();
    brief.id = 4242;
    brief.name = System::String::NewUtf8("Brin");
    brief.value1 = 37;
    brief.value4 = 98765;
    // Set before the window opens, so the first show already has the brief; its id 4242 is what
    // GetTargetId must return below.
    PlayerCardMgr::get_Instance()->SetPlayer(brief);

    // These are assertions because the lines after them dereference the card; a failure ends the
    // test here.
    ASSERT_TRUE(bench->Open(PlayerCardWindow::kWindowId, {1, 0}));
    PlayerCardWindow* card = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(PlayerCardWindow::kWindowId, card));
    ASSERT_TRUE(card->IsShown());
    EXPECT_EQ(PlayerCardMgr::get_Instance()->GetTargetId(), 4242u);
    ASSERT_NE(card->FindButton(PlayerCardWindow::kRelation), nullptr) << "the buttons are cloned on the first show";
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    // The pixel count in the failure message helps tell a label with too little text from one that
    // isn't found, which gives -1.
    for (const char* label : {"Name", "Level", "Number"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    const std::string png = (std::filesystem::current_path() / "window-108.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    // The card is destroyed while the bench and the UI still exist. A failed assertion above
    // returns before this line, and the teardown is then left to the fixture's destructor.
    NuvraEngine::Object::DestroyImmediate(card->get_gameObject());
}
