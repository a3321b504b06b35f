/*
 * Builds the prefab of the model play window in two stages. The layout stage adds nodes through
 * Builder, panel by panel, and keeps their indices in a Nodes record, because no object exists
 * yet. The second stage is Bind, stored as the setup of the root's ModelPlayWindow component: it
 * turns the indices into the objects and components the window's fields hold, hides what has to
 * wait and stores the clicks. The root has to be the first node added, since the panel builders
 * name parent 0.
 */
#include "tools/windows/ModelPlayPrefabs.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageMeshBuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/features/modelplay/views/ModelPlayWindow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/PrefabParts.h"

#include <array>
#include <string>

namespace
{
// Named inside: the writer's sources are compiled together.
namespace model_play_prefab
{
using Layout = ModelPlayPrefabLayout;
namespace UI = NuvraEngine::UI;

// Each helper returns the index of the node it adds; callers keep it in Nodes or pass it back as
// the parent of later nodes.
struct Builder : prefabparts::NodeTable
{
    int Label(const std::string& name, int parent, float x, float y, float width, int32_t size,
              const uint8_t* rgb = Layout::kText)
    {
        // The box is 14 units taller than the font so that a line fits: size 34 gives a height of
        // 48, size 18 one of 32.
        return At(name, parent, x, y, width, size + 14.0f, {prefabparts::Caption(size, rgb)});
    }
    // A plate button with its caption "Label"; answers the button's node.
    int Button(const std::string& name, int parent, float x, float y, int& label)
    {
        const int button = At(name, parent, x, y, 200.0f, 52.0f, prefabparts::PlateButton<UI::Button>(Layout::kButton));
        label = AddRect("Label", button, UIStretch(), {prefabparts::Caption(24, Layout::kText)});
        return button;
    }
    int Picture(const std::string& name, int parent, float x, float y, float width, float height)
    {
        // With raycasts off the picture never takes a tap, so one laid over a button leaves the
        // button working.
        return At(name, parent, x, y, width, height, {UIComponent<UI::RawImage>([](UI::RawImage& image, const UIPrefabParts&) {
                      image.set_raycastTarget(false);
                  })});
    }
};

// Indices into the prefab's node list, not pointers. The default 0 is also the root's index, so a
// node member left unfilled would bind to the root instead of failing.
struct Nodes
{
    // The position is the window's own label number, whichever panel holds the label. The panels
    // together write 0 to 16, so kLabelCount has to be at least 17, and Bind reads every entry.
    std::array<int, ModelPlayWindow::kLabelCount> labels{};
    std::array<int, 2> rules{};
    std::array<int, 3> pictures{};
    int modelParent = 0, start = 0, intro = 0, play = 0, result = 0, frame = 0, bar = 0, option = 0, pulse = 0;
    int wave = 0, banner3 = 0, banner1 = 0, banner2 = 0, tapHint = 0, reward = 0, resultText = 0, markerA = 0;
    int markerB = 0, arrow = 0, startButton = 0, closeButton = 0, modelButton = 0;
};

void AddStartPanel(Builder& b, Nodes& n)
{
    n.start = b.AddRect("StartPanel", 0, UIStretch());
    n.pictures[2] = b.Picture("RulesPicture", n.start, -200.0f, 0.0f, 420.0f, 300.0f);
    n.labels[0] = b.Label("Title", n.start, -200.0f, 215.0f, 460.0f, 34, Layout::kTitle);
    n.labels[1] = b.Label("Subtitle", n.start, -200.0f, 170.0f, 460.0f, 20);
    // The rules stand 34 apart from y 128 down: Rule5 at 128, Rule6 at 94, Rule10 at -42. The two
    // lines after them start at -80, which keeps them clear.
    for (int32_t i = 5; i <= 10; ++i)
        n.labels[i] = b.Label("Rule" + std::to_string(i), n.start, -180.0f, 128.0f - 34.0f * (i - 5), 560.0f, 22);
    for (int32_t i = 0; i < 2; ++i)
        n.rules[i] = b.Label("RuleText" + std::to_string(i + 1), n.start, -180.0f, -80.0f - 30.0f * i, 560.0f, 18);
    n.reward = b.At("RewardMark", n.start, -400.0f, 215.0f, 36.0f, 36.0f, {prefabparts::Plate(Layout::kMarker)});
    n.startButton = b.Button("StartButton", n.start, -200.0f, -190.0f, n.labels[13]);
}

void AddIntroPanel(Builder& b, Nodes& n)
{
    n.intro = b.AddRect("IntroPanel", 0, UIStretch());
    n.pulse = b.At("Pulse", n.intro, -200.0f, 40.0f, 300.0f, 60.0f, {prefabparts::Plate(Layout::kModelPlate)});
    n.labels[12] = b.Label("IntroHint", n.intro, -200.0f, 40.0f, 420.0f, 24);
    n.arrow = b.At("Arrow", n.intro, 60.0f, -40.0f, 40.0f, 40.0f, {prefabparts::Plate(Layout::kMarker)});
}

void AddPlayPanel(Builder& b, Nodes& n)
{
    n.play = b.AddRect("PlayPanel", 0, UIStretch());
    n.labels[11] = b.Label("Countdown", n.play, -200.0f, 200.0f, 420.0f, 40);
    n.labels[2] = b.Label("FirstCount", n.play, -200.0f, 120.0f, 420.0f, 22);
    n.labels[3] = b.Label("SecondCount", n.play, -200.0f, 80.0f, 420.0f, 22);
    n.labels[4] = b.Label("Goal", n.play, -200.0f, 40.0f, 420.0f, 22);
    // Track and fill share one rectangle, and the track comes first so that the fill covers it as
    // it grows.
    b.Add("Track", n.play, Layout::kBarCentre, Layout::kBarSize, {prefabparts::Plate(Layout::kTrack)});
    n.bar = b.Add("Progress", n.play, Layout::kBarCentre, Layout::kBarSize,
                  {UIComponent<UI::Image>([](UI::Image& bar, const UIPrefabParts& parts) {
                      bar.set_sprite(parts.Sprite(Layout::kBarSprite));
                      bar.set_color(prefabparts::Colour(Layout::kBar));
                      bar.set_raycastTarget(false);
                      bar.set_type(UI::ImageType::Filled);
                      bar.set_fillMethod(UI::FillMethod::Horizontal);
                      bar.set_fillAmount(0.0f);
                  })});
    // The hint's centre is at y -10 - 190 = -200. The model's area ends at -170, 160 below its
    // centre, and the hint's top is at -185, so the two stay 15 apart.
    n.tapHint = b.At("TapHint", n.play, Layout::kModelCentre.x, Layout::kModelCentre.y - 190.0f, 120.0f, 30.0f,
                     {prefabparts::Plate(Layout::kMarker)});
    // The window gets this parent node, not the text in it, so switching the node shows or hides
    // the text with it.
    n.wave = b.At("WaveLabel", n.play, -200.0f, -40.0f, 420.0f, 40.0f);
    b.AddRect("Text", n.wave, UIStretch(), {prefabparts::Caption(24, Layout::kText)});
    // The pointers let one loop fill three separate members in stage order. The x values are -340,
    // -200 and -60, which leaves 20 units between plates 120 wide.
    int* banners[3] = {&n.banner1, &n.banner2, &n.banner3};
    for (int32_t i = 0; i < 3; ++i)
        *banners[i] = b.At("Stage" + std::to_string(i + 1), n.play, -340.0f + 140.0f * i, -220.0f, 120.0f, 36.0f,
                           {prefabparts::Plate(Layout::kBanner)});
}

void AddResultPanel(Builder& b, Nodes& n)
{
    n.result = b.AddRect("ResultPanel", 0, UIStretch());
    n.resultText = b.Label("Result", n.result, -200.0f, 150.0f, 460.0f, 30, Layout::kTitle);
    n.labels[14] = b.Label("Result14", n.result, -200.0f, 90.0f, 460.0f, 20);
    n.labels[15] = b.Label("Result15", n.result, -200.0f, 50.0f, 460.0f, 20);
    n.closeButton = b.Button("CloseButton", n.result, -200.0f, -190.0f, n.labels[16]);
}

template <class T>
T* Part(const UIPrefabParts& parts, int node)
{
    return parts.Get<T>(static_cast<size_t>(node));
}

// Runs as the setup of the window's component, when the nodes have become objects. The indices in
// n are valid for the prefab they were recorded from and for no other.
void Bind(ModelPlayWindow& window, const Nodes& n, const UIPrefabParts& parts)
{
    const auto node = [&parts](int index) { return parts.Node(static_cast<size_t>(index)); };
    window.modelParent = node(n.modelParent)->get_transform();
    window.startPanel = node(n.start);
    window.introPanel = node(n.intro);
    window.playPanel = node(n.play);
    window.resultPanel = node(n.result);
    window.frame = node(n.frame);
    window.progressBar = Part<UI::Image>(parts, n.bar);
    window.optionToggle = Part<UI::Toggle>(parts, n.option);
    window.pulseTarget = node(n.pulse);
    window.waveLabel = node(n.wave);
    window.stageMarker3 = node(n.banner3);
    window.stageMarker1 = node(n.banner1);
    window.stageMarker2 = node(n.banner2);
    window.tapHint = node(n.tapHint);
    window.rewardMark = node(n.reward);
    window.ruleTexts = System::ArrayOf<UI::Text*>::New(static_cast<int32_t>(n.rules.size()));
    for (size_t i = 0; i < n.rules.size(); ++i)
        window.ruleTexts->At(static_cast<int32_t>(i)) = Part<UI::Text>(parts, n.rules[i]);
    window.resultText = Part<UI::Text>(parts, n.resultText);
    window.markerA = node(n.markerA);
    window.markerB = node(n.markerB);
    window.labels = System::ArrayOf<UI::Text*>::New(ModelPlayWindow::kLabelCount);
    for (int32_t i = 0; i < ModelPlayWindow::kLabelCount; ++i)
        window.labels->At(i) = Part<UI::Text>(parts, n.labels[static_cast<size_t>(i)]);
    window.arrowTarget = node(n.arrow);
    window.pictures = System::ArrayOf<UI::RawImage*>::New(static_cast<int32_t>(n.pictures.size()));
    for (size_t i = 0; i < n.pictures.size(); ++i)
        window.pictures->At(static_cast<int32_t>(i)) = Part<UI::RawImage>(parts, n.pictures[i]);
    // The panels after the first wait hidden, as the window leaves them.
    for (int hidden : {n.intro, n.play, n.result, n.wave, n.banner1, n.banner2, n.banner3, n.reward, n.markerA, n.markerB, n.option})
        node(hidden)->SetActive(false);
    // Clicks are stored by method name, so a renamed method of the window needs the same change
    // here; the compiler can't notice a mismatch.
    prefabparts::BindStoredClick(Part<UI::Button>(parts, n.startButton), &window, "OnStart");
    prefabparts::BindStoredClick(Part<UI::Button>(parts, n.closeButton), &window, "OnClose");
    prefabparts::BindStoredClick(Part<UI::Button>(parts, n.modelButton), &window, "OnModelClicked");
}
} // namespace model_play_prefab
} // namespace

void RegisterModelPlayPrefabClasses()
{
    RegisterModelPlayWindowClasses();
}

std::vector<UISpriteSpec> ModelPlaySpriteSpecs()
{
    UISpriteSpec bar;
    bar.name = ModelPlayPrefabLayout::kBarSprite;
    bar.width = 16;
    bar.height = 16;
    return {bar};
}

std::vector<std::pair<uint32_t, std::u16string>> ModelPlayTextRows()
{
    // Each row pairs a text id with its text. Those with {0} are formats whose place is filled
    // with a value at run time; the rest are shown as they stand.
    return {{220022, u"Model Play"},
            {220023, u"Tap the model before the time runs out"},
            {110049, u"Each tap makes the model act"},
            {110050, u"A double step counts two"},
            {110051, u"Past halfway, taps draw effects"},
            {110052, u"One effect takes three off"},
            {110053, u"The play lasts thirty seconds"},
            {110054, u"Reach the goal for the reward"},
            {110059, u"Tap the model to begin"},
            {110041, u"Start"},
            {110056, u"The reward comes by mail"},
            {110057, u"Come back tomorrow"},
            {110058, u"Close"},
            {ModelPlayWindow::kCountdownText, u"Time left {0}"},
            {ModelPlayWindow::kResultText, u"You won {0}"},
            {ModelPlayWindow::kNoResultText, u"No reward this time"},
            {ModelPlayWindow::kGoalText, u"Goal {0}"},
            {ModelPlayWindow::kFirstCountText, u"Plays today {0}"},
            {ModelPlayWindow::kSecondCountText, u"Plays left {0}"}};
}

UIPrefabSpec ModelPlayWindowPrefab()
{
    namespace parts = model_play_prefab;
    using Layout = ModelPlayPrefabLayout;
    UIPrefabSpec prefab;
    prefab.name = Layout::kPrefabName;
    parts::Builder b{prefab};
    parts::Nodes n;
    // Parent -1 marks the root. It must come first to get index 0, which the panel builders use as
    // their parent.
    const int root = b.AddRect(Layout::kWindowName, -1, UIStretch());
    n.pictures[0] = b.AddRect("BackPicture", root, UIStretch(), {UIComponent<NuvraEngine::UI::RawImage>()});
    n.frame = b.AddRect("Frame", root, UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f}), {prefabparts::Plate(Layout::kFrame)});
    // The tap area over the model shows the model's stage (taps pass the picture to the button).
    n.modelButton = b.Add("ModelButton", root, Layout::kModelCentre, Layout::kModelSize,
                          prefabparts::PlateButton<NuvraEngine::UI::Button>(Layout::kModelPlate));
    n.pictures[1] = b.Picture("StagePicture", n.modelButton, 0.0f, 0.0f, Layout::kModelSize.x, Layout::kModelSize.y);
    n.modelParent = b.Add("ModelParent", root, Layout::kModelCentre, {10.0f, 10.0f});
    // The markers' x is 250 + 160 = 410. At 30 wide they begin at 395, 15 beyond the model area's
    // right edge at 380.
    n.markerA = b.At("MarkerA", root, Layout::kModelCentre.x + 160.0f, Layout::kModelCentre.y + 60.0f, 30.0f, 30.0f,
                     {prefabparts::Plate(Layout::kMarker)});
    n.markerB = b.At("MarkerB", root, Layout::kModelCentre.x + 160.0f, Layout::kModelCentre.y, 30.0f, 30.0f,
                     {prefabparts::Plate(Layout::kBanner)});
    parts::AddStartPanel(b, n);
    parts::AddIntroPanel(b, n);
    parts::AddPlayPanel(b, n);
    parts::AddResultPanel(b, n);
    n.option = b.At("Option", root, -420.0f, -240.0f, 36.0f, 36.0f, {prefabparts::Plate(Layout::kTrack, true)});
    const int check = b.At("Checkmark", n.option, 0.0f, 0.0f, 24.0f, 24.0f, {prefabparts::Plate(Layout::kBar)});
    // The toggle is added after its checkmark because the setup needs the checkmark's index. The
    // node is reached through its index, which stays right however many nodes have been added
    // since.
    prefab.nodes[static_cast<size_t>(n.option)].components.push_back(
        UIComponent<NuvraEngine::UI::Toggle>([check](NuvraEngine::UI::Toggle& toggle, const UIPrefabParts& parts) {
            toggle.set_checkGraphic(parts.Get<NuvraEngine::UI::Image>(static_cast<size_t>(check)));
            toggle.set_isOn(false);
        }));
    // Captures n by copy, since the setup runs after this function has returned and its locals are
    // gone.
    prefab.nodes[static_cast<size_t>(root)].components.push_back(
        UIComponent<ModelPlayWindow>([n](ModelPlayWindow& window, const UIPrefabParts& parts) { parts::Bind(window, n, parts); }));
    return prefab;
}
