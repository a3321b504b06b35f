// LoadingWindow: window 4, the loading screen of the start-up, the downloads, the table and UI
// loads and the scene and battle changes. It shows a random loading picture with its caption, a
// random hint line and a progress bar whose value follows the loading phase (the static
// LoadPhase the loading code sets): the bar climbs at most 0.01 a frame toward the phase's value
// and never moves back, except that a drop of the download progress (the next file) resets it
// to 0. Shown with the argument {1} it is in effect mode (picture and bar hidden). FadeOut turns
// the cover black in 1 s, hides the picture and the bar, clears the cover in 1 s and then hides
// the window (a FadeOut during a fade restarts it from the cover's colour, the window stays up).
// The pictures are the loading-screen rows of the tables (DataMgr::GetLoadingScreens), each
// linked to a character whose name and description, joined by " - ", are the caption (none: the
// fallback caption). Built so far: the picture loader (the game's is LoadPicture over the
// picture cache), the second download progress, the battle's progress and the scene effect of
// effect mode are reached through LoadingSources (absent: none); hiding the window stops the
// effect and runs the installed hidden listener (the main screen takes the minimap then). Owned
// by the UI manager's registry; main thread.
// Block 5 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Graphic;
class RawImage;
class Slider;
class Text;
} // namespace NuvraEngine::UI

namespace DG::Tweening
{
class Tweener;
}

class LoadingWindow;

struct LoadingSources
{
    // Loads the named picture into the image and calls owner->ClearBusy() when it is there.
    void (*loadPicture)(NuvraEngine::UI::RawImage* image, System::String* name, LoadingWindow* owner) = nullptr;
    float (*secondProgress)() = nullptr;
    System::String* (*secondText)() = nullptr;
    float (*battleProgress)() = nullptr;
    // Runs each time the window is hidden.
    void (*hidden)() = nullptr;
    // The scene effect of effect mode under the window's transform, and its stop (a null effect
    // is never stopped).
    System::Object* (*playEffect)(NuvraEngine::Transform* parent) = nullptr;
    void (*stopEffect)(System::Object* effect) = nullptr;
};

class LoadingWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 4;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kBarStep = 0.01f;
    static constexpr float kDownloadLabelSeconds = 0.5f;
    static constexpr uint16_t kDefaultPictureRecord = 105;
    static constexpr int32_t kHintFirstId = 20011;
    static constexpr int32_t kHintEndId = 20040;
    static constexpr const char* kPicturePrefix = "loading_";
    static constexpr const char* kDefaultPicture = "loading_default";

    // The loading phase: 3 download, 4 second download, 5 tables, 6 UI assets, 7 UI preload,
    // 9 scene, 10 battle; other values leave the bar where it is.
    static int8_t LoadPhase;

    LoadingWindow() {}

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void Update();
    // One frame of the bar with the frame's time (Update passes the engine's).
    void Step(float deltaTime);

    void Fill();
    void FadeOut();
    bool IsBusy() const { return busy; }
    void ClearBusy() { busy = false; }
    uint16_t GetPictureRecordId() const { return pictureRecordId; }
    void SetPictureRecordId(uint16_t value) { pictureRecordId = value; }
    float GetShownValue() const { return shownValue; }
    float GetTargetValue() const { return targetValue; }
    // The bar's value (the slider's, or the value last written without one).
    float GetBarValue() const;
    DG::Tweening::Tweener* GetFade() const { return fade; }
    // The window 4 of the UI manager when it is a LoadingWindow, else null.
    static LoadingWindow* Get();

    static void SetSources(const LoadingSources& sources);
    // The picture's name: the prefix and the number in at least three digits.
    static System::String* PictureName(uint8_t number);
    // The game's picture loader: while the owner is not busy (the default picture before the
    // tables) the image is hidden until the texture is there; a chosen picture keeps the image
    // visible only while it already shows a texture of that name, and its end clears busy.
    static void LoadPicture(NuvraEngine::UI::RawImage* image, System::String* name, LoadingWindow* owner);
    System::Object* GetEffect() const { return effect; }

    NuvraEngine::GameObject* pictureGroup = nullptr;
    NuvraEngine::GameObject* barGroup = nullptr;
    NuvraEngine::UI::RawImage* picture = nullptr;
    NuvraEngine::UI::Text* caption = nullptr;
    NuvraEngine::UI::Text* hintText = nullptr;
    NuvraEngine::UI::Slider* progressBar = nullptr;
    NuvraEngine::UI::Text* progressLabel = nullptr;
    NuvraEngine::UI::Graphic* cover = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<LoadingWindow>& builder);

private:
    // The phase's progress and the value the bar moves toward; false for a phase without one.
    bool ReadPhase(float& progress, float& target);
    void SetBar(float value);
    void OnFadeMiddle();
    void OnFadeDone();
    void KillFade();
    void StopEffect();

    bool busy = false;
    bool effectMode = false;
    uint16_t pictureRecordId = kDefaultPictureRecord;
    int32_t updateStopped = 0;
    float rawProgress = 0.0f;
    float lastProgress = 0.0f;
    float targetValue = 0.0f;
    float shownValue = 0.0f;
    float barValue = 0.0f;
    // What the bar shows (kept here too, for a layout without a slider).
    float writtenValue = 0.0f;
    float downloadLabelTimer = 0.0f;
    System::String* phaseLabel = nullptr;
    DG::Tweening::Tweener* fade = nullptr;
    System::Object* effect = nullptr;
};
