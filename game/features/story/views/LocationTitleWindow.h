// LocationTitleWindow: window 61, the banner that names the location when the player arrives in
// a scene (shown with an empty argument array). Each showing gives every text and decoration its
// start colour (its laid-out colour at the hidden alpha, stored once at init) and plays one
// sequence: a hold of holdTime seconds, the name fading to shownAlpha over fadeInTime with its
// decorations (and banner A's tag line), then to hiddenAlpha over fadeOutTime; the window hides
// itself with notice when the sequence ends (hold + fade-in + fade-out), so a second showing
// during a banner plays a second sequence that hides it again. Scenes with scene property 10 use
// banner B (name and decorations); the others banner A, whose tag line shows text 100487 with
// the scene's tag when the scene has one. The ease numbers are the tween kit's (another number
// is the default ease). The scene facts come through LocationTitleSources; none installed: banner
// A, an empty name, no tag line. InstallSceneSources installs the game's: property n is the
// scene's map rule n, the name the text of the map row of the player's map; the scene tag has no
// source yet (no tag line). ShowOnArrival, run by the scene actors once the player's figure
// exists in a scene other than the opening one, shows the window with an empty argument array.
// Owned by the UI manager's registry; main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

namespace NuvraEngine::UI
{
class Graphic;
class Text;
} // namespace NuvraEngine::UI

namespace DG::Tweening
{
class Sequence;
}

struct LocationTitleSources
{
    bool (*hasSceneProperty)(int32_t property) = nullptr;
    System::String* (*locationName)() = nullptr;
    bool (*hasTag)() = nullptr;
    System::String* (*tagText)() = nullptr;
};

class LocationTitleWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 61;
    static constexpr int32_t kBannerBProperty = 10;
    static constexpr uint32_t kTagFormatText = 100487;
    static constexpr char kPrefabName[] = "UI061LocationTitle";

    LocationTitleWindow() {}

    static void SetSources(const LocationTitleSources& sources);
    static void InstallSceneSources();
    static void ShowOnArrival();

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;

    void Play(bool bannerBChosen, System::String* name);
    static void Hide();
    DG::Tweening::Sequence* GetSequence() const { return sequence; }

    float holdTime = 1.0f;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;
    float shownAlpha = 1.0f;
    float hiddenAlpha = 0.0f;
    int32_t fadeInEase = 0;
    int32_t fadeOutEase = 0;
    NuvraEngine::GameObject* bannerA = nullptr;
    NuvraEngine::GameObject* bannerB = nullptr;
    NuvraEngine::GameObject* tagLineGroup = nullptr;
    System::ArrayOf<NuvraEngine::Color32>* coloursA = nullptr;
    System::ArrayOf<NuvraEngine::Color32>* coloursB = nullptr;
    System::ArrayOf<NuvraEngine::UI::Graphic*>* decorationsA = nullptr;
    System::ArrayOf<NuvraEngine::UI::Graphic*>* decorationsB = nullptr;
    NuvraEngine::UI::Text* nameA = nullptr;
    NuvraEngine::UI::Text* nameB = nullptr;
    NuvraEngine::UI::Text* tagLine = nullptr;
    NuvraEngine::Color32 nameAColour{};
    NuvraEngine::Color32 nameBColour{};
    NuvraEngine::Color32 tagLineColour{};

    static void RegisterClass(Runtime::ClassBuilder<LocationTitleWindow>& builder);

private:
    NuvraEngine::Color32 StartColourOf(NuvraEngine::UI::Graphic* graphic) const;
    System::ArrayOf<NuvraEngine::Color32>* StartColoursOf(System::ArrayOf<NuvraEngine::UI::Graphic*>* graphics) const;
    static void Apply(System::ArrayOf<NuvraEngine::UI::Graphic*>* graphics, System::ArrayOf<NuvraEngine::Color32>* colours);
    void AppendFade(NuvraEngine::UI::Text* name, NuvraEngine::UI::Text* tag,
                    System::ArrayOf<NuvraEngine::UI::Graphic*>* decorations, float alpha, float seconds, int32_t ease);

    DG::Tweening::Sequence* sequence = nullptr;
};

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterLocationTitleWindowClasses();
