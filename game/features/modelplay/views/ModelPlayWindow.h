// ModelPlayWindow: window 110, the timed play with a character model. The start panel shows
// first; the start button asks to use entry 19 (15/3 once the entry is cached and available); its
// answer shows the intro panel with the model; a tap on the model starts the play (the play panel,
// the progress at 0, ModelPlayMgr's game with its 30-second countdown); taps during the play step
// the game (the model acts, ModelPlayMgr) and hide the tap hint, unless the option is on (then
// taps do nothing, the tap hint stays hidden and the wave label shows); the result (15/4) shows
// the result panel with the happy reaction (and text 110045 with the value) or, for 0, the sad one
// (text 110046). The countdown number is yellow (247, 242, 83) above 10 seconds and red from 10
// on. Each time the window shows, a model is chosen at random among the five; hidden, it goes
// back to the start panel with the model hidden and its model slot emptied, and the scene's music
// plays again. Widgets are the prefab's; a missing one is skipped. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/features/modelplay/ModelPlayMgr.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class Image;
class RawImage;
class Text;
class Toggle;
} // namespace UI
} // namespace NuvraEngine
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}
class IdleHint;
class ModelPreview;
struct PairVarEntry;

class ModelPlayWindow final : public WindowBase, public IGameEventListener<ModelPlayChange>
{
public:
    static constexpr int32_t kWindowId = 110;
    static constexpr uint16_t kEntryId = 19;
    static constexpr int32_t kMusic = 14;
    static constexpr int32_t kResultSound = 1019;
    static constexpr int32_t kLabelCount = 17;
    static constexpr int32_t kCountdownLabel = 11;
    static constexpr uint32_t kCountdownText = 110055;
    static constexpr uint32_t kResultText = 110045;
    static constexpr uint32_t kNoResultText = 110046;
    static constexpr uint32_t kGoalText = 110047;
    static constexpr uint32_t kFirstCountText = 110048;
    static constexpr uint32_t kSecondCountText = 110175;
    static constexpr uint8_t kOptionVar = 116;
    static constexpr int32_t kOptionFlag = 12;
    // The pictures of the local folder the window shows.
    static constexpr const char* kPictureNames[3] = {"model_play_back.png", "model_play_stage.png",
                                                     "model_play_rules.png"};

    ModelPlayWindow();
    // A change of the model play, acted on while the window is the one the UI manager holds under
    // its id.
    void OnGameEvent(ModelPlayChange change) override;
    // Leaves the model play's changes (joined when the window is made).
    void OnDestroy();

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;

    ModelPreview* GetPreview() const { return preview; }
    void Refresh();
    void ShowStart();
    void ShowIntro();
    void ShowPlay();
    void ShowResultPanel();
    void HidePanels();
    void CreatePreview();
    void SetProgress(int32_t taps);
    void SetCountdown(int32_t seconds);
    void ShowResult(uint8_t value);
    void ShowStage(int32_t stage);
    void SetActionMarker(int32_t kind, bool active);
    void OnStartAnswered();
    void LoadImages();
    void OnClose();
    void OnStart();
    void OnOptionChanged();
    void OnModelClicked();
    // The answer of 4/106 for id 116: when it came, the option shows only with flag 12 of the
    // tier table's mask.
    void OnEntryAnswer(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* entries);

    System::String* GetCountdownText() const { return countdownText; }
    IdleHint* GetHint() const { return hint; }
    // The fraction and maximum the progress bar last got.
    float GetProgressFraction() const { return progressFraction; }
    int32_t GetProgressMax() const { return progressMax; }

    NuvraEngine::Transform* modelParent = nullptr;
    NuvraEngine::GameObject* startPanel = nullptr;
    NuvraEngine::GameObject* introPanel = nullptr;
    NuvraEngine::GameObject* playPanel = nullptr;
    NuvraEngine::GameObject* resultPanel = nullptr;
    NuvraEngine::GameObject* frame = nullptr;
    NuvraEngine::UI::Image* progressBar = nullptr;
    NuvraEngine::UI::Toggle* optionToggle = nullptr;
    NuvraEngine::GameObject* pulseTarget = nullptr;
    NuvraEngine::GameObject* waveLabel = nullptr;
    NuvraEngine::GameObject* stageMarker3 = nullptr;
    NuvraEngine::GameObject* stageMarker1 = nullptr;
    NuvraEngine::GameObject* stageMarker2 = nullptr;
    NuvraEngine::GameObject* tapHint = nullptr;
    NuvraEngine::GameObject* rewardMark = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* ruleTexts = nullptr;
    NuvraEngine::UI::Text* resultText = nullptr;
    NuvraEngine::GameObject* markerA = nullptr;
    NuvraEngine::GameObject* markerB = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* labels = nullptr;
    NuvraEngine::GameObject* arrowTarget = nullptr;
    System::ArrayOf<NuvraEngine::UI::RawImage*>* pictures = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ModelPlayWindow>& builder);

private:
    void SetLabel(int32_t index, System::String* text);

    ModelPreview* preview = nullptr;
    IdleHint* hint = nullptr;
    System::String* countdownText = nullptr;
    float progressFraction = 0.0f;
    int32_t progressMax = 0;
};

// Registers the window's classes (and the model play's) in the game's assembly and tells the tap
// game's view to the window; later calls do nothing.
void RegisterModelPlayWindowClasses();
