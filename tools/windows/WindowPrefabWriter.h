// The window-prefab writer. A fixture window is a window base whose name is a stored field
// ("m_WindowName"), so that prefabs of any window id can be written without a window class per
// id. A window prefab is named by the first five characters of its window name (two fixed
// characters, the id in three digits, then more); its root stretches over its parent and holds
// the fixture window, a sliced frame image and a title text holding the text-id marker of the
// id ("@<id>@"). The window names of the game's start-up windows, resource windows and a few
// test windows come from the UI manager's own tables. The showcase window draws one of each of the
// game's UI pieces, from sprites of its own (below). Main thread; the fixture window's class is
// registered by RegisterFixtureWindowClasses before any prefab is made or loaded.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"

#include <cstdint>
#include <string>
#include <vector>

struct UIPrefabSpec;
struct UISpriteSpec;

class FixtureWindow : public WindowBase
{
public:
    System::String* GetWindowName() override { return m_WindowName; }
    void SetWindowName(System::String* name) { m_WindowName = name; }
    // The arguments of the last show with arguments (null before any), and the shows seen.
    System::ArrayOf<int32_t>* GetLastArgs() const { return m_LastArgs; }
    int32_t GetShowCount() const { return m_ShowCount; }
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;

    static void RegisterClass(Runtime::ClassBuilder<FixtureWindow>& builder);

private:
    System::String* m_WindowName = nullptr;
    System::ArrayOf<int32_t>* m_LastArgs = nullptr;
    int32_t m_ShowCount = 0;
};

void RegisterFixtureWindowClasses();

// The 13 start-up windows, then the 3 resource windows.
std::vector<std::string> StartupWindowNames();
std::vector<std::string> ResourceWindowNames();
// Test windows of the ids given ("UI" and the id in three digits, then "Test").
std::vector<std::string> TestWindowNames(const std::vector<int32_t>& ids);
// The prefab name of a window name (its first five characters).
std::string WindowPrefabName(const std::string& windowName);

UIPrefabSpec WindowPrefabSpec(const std::string& windowName);
// The bundle of the windows' prefabs (UI writer, LZMA); empty with error when it cannot be made.
std::vector<uint8_t> BuildWindowPrefabBundle(const std::string& bundleName, const std::vector<std::string>& windowNames,
                                             std::string& error);
// Writes the bundle `make` builds to the file at path; while no script manager is set, one of its
// own stands in during the build. False with error when the bundle cannot be made or written.
bool WritePrefabBundleFile(const std::string& path, std::vector<uint8_t> (*make)(std::string& error), std::string& error);

// The showcase window ("UI150Showcase", prefab "UI150"): on its stretched root, a sliced frame
// centred on the window, and on the frame (positions of element centres from the frame's centre,
// in canvas units): a title text whose text is a colour-markup tag (expanded when the window is
// loaded), a button (an image of its own sprite as the target graphic), a text with an inline
// picture of the cached sprite "showcase_gem", and a white sprite-less image under a gradient
// colour effect (both directions). Texts are stored without a font (the reader's default). Its
// components' classes are registered by RegisterGameUIMarkupClasses and RegisterGameUIEffectClasses.
struct ShowcaseLayout
{
    static constexpr int32_t kWindowId = 150;
    static constexpr const char* kWindowName = "UI150Showcase";
    static constexpr const char* kFrameSprite = "showcase_frame";
    static constexpr const char* kButtonSprite = "showcase_button";
    static constexpr const char* kGemSprite = "showcase_gem";
    // The frame sprite: kFrameSpriteSize pixels square, kFrameBorder-pixel bands on every side.
    static constexpr int kFrameSpriteSize = 48;
    static constexpr float kFrameBorder = 12.0f;
    static constexpr int kGemSize = 24;
    static constexpr float kGemOffset = 6.0f;
    static constexpr int32_t kTitleColorIndex = 9;
    static constexpr int32_t kTitleFontSize = 40;
    static constexpr int32_t kGemsFontSize = 28;
    static constexpr const char* kTitleText = "{text=Showcase,color=9/}";
    static constexpr const char* kGemsText = "Gems <quad name=showcase_gem size=1 offset=6 />";

    static constexpr NuvraEngine::Vector2 kFrameSize{640.0f, 420.0f};
    static constexpr NuvraEngine::Vector2 kTitleCentre{0.0f, 150.0f};
    static constexpr NuvraEngine::Vector2 kTitleSize{560.0f, 64.0f};
    static constexpr NuvraEngine::Vector2 kGemsCentre{0.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kGemsSize{400.0f, 48.0f};
    static constexpr NuvraEngine::Vector2 kButtonCentre{-150.0f, -100.0f};
    static constexpr NuvraEngine::Vector2 kButtonSize{200.0f, 64.0f};
    static constexpr NuvraEngine::Vector2 kGradientCentre{150.0f, -100.0f};
    static constexpr NuvraEngine::Vector2 kGradientSize{200.0f, 120.0f};

    static constexpr ColorRGBA32 kFrameFill{30, 50, 80, 255};
    static constexpr ColorRGBA32 kFrameEdge{210, 170, 60, 255};
    static constexpr ColorRGBA32 kButtonFill{90, 150, 220, 255};
    static constexpr ColorRGBA32 kGemFill{230, 40, 200, 255};
    // The gradient's colours (top, bottom, left, right), red, green, blue in [0, 1].
    static constexpr float kGradientTop[3] = {1.0f, 1.0f, 1.0f};
    static constexpr float kGradientBottom[3] = {0.25f, 0.25f, 0.25f};
    static constexpr float kGradientLeft[3] = {1.0f, 0.5f, 0.0f};
    static constexpr float kGradientRight[3] = {0.0f, 0.5f, 1.0f};
};

// The frame, button and gem sprites.
std::vector<UISpriteSpec> ShowcaseSpriteSpecs();
UIPrefabSpec ShowcaseWindowPrefabSpec();
// The bundle of the showcase prefab with its sprites (each sprite also in the container under its
// name, so that the gem can be loaded into the sprite cache); empty with error on failure.
std::vector<uint8_t> BuildShowcaseWindowBundle(const std::string& bundleName, std::string& error);
