// Window102 (RoleCreationWindow): window 102, the role creation. The player names the role, picks
// one of two genders (toggle A: 0, else 1) and one of three classes (toggles of classes 0, 2 and
// 1 in that order; none on: 255), sees the chosen model on the creation stage and creates the
// role (the session sends 1/72 with the name, gender and class, then 1/86).
// - Opening empties the name, shows the account panel, resets the toggles (gender A, class 0),
//   shows the class (stage action 9, 10 or 11 and texts 20539, 20538, 20540 for classes 0, 1, 2),
//   configures and starts the stage, plays sound 4001 and keeps the random-action button disabled
//   for 4.5 s; a press of that button plays one of the actions 9 to 11 at random and, unless the
//   button is still cooling down, one random voice cue and a cooldown of 0.9 s.
// - Create: no class shows kNoClassText and sends nothing; a name refused by the name check
//   (which shows its own tip) empties the field.
// - ShowAccountPanel (show): the panel with the current account and its password in plain text
//   (the panel exists to show them: the player keeps them, and the session keeps a picture of the
//   card); hidden without show. The texts are never logged.
// - The issued-account part follows the flag it is given (SetIssuedAccountFlag).
// The stage's and the audio's calls are installed by the stage (SetStageCalls); none installed,
// the window works without a stage and plays nothing. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/events/HubChannel.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}
namespace NuvraEngine::UI
{
class Button;
class InputField;
class Text;
class Toggle;
} // namespace NuvraEngine::UI

class Window102 final : public WindowBase, public IGameEventListener<CreationChange>
{
public:
    static constexpr int32_t kWindowId = LoginSceneMgr::kCreationWindow;
    static constexpr const char* kName = "UI102RoleCreation";
    static constexpr uint8_t kNoClass = 255;
    static constexpr uint8_t kNoPendingGender = 255;
    static constexpr int32_t kOpenSound = 4001;
    static constexpr double kOpenHoldSeconds = 4.5;
    static constexpr double kActionHoldSeconds = 0.9;
    static constexpr int32_t kFirstAction = 9;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kAccountText = 20296;
    static constexpr uint32_t kPasswordText = 20298;
    static constexpr uint32_t kKeepHintText = 21396;
    static constexpr const char* kNoClassText = "Choose a class first.";
    static constexpr const char16_t* kSeparator = u": ";
    static constexpr const char16_t* kLineBreak = u"\n";
    // Stage settings: the two ease types, the two positions, the move and callback times.
    static constexpr int32_t kStageEaseOut = 1;
    static constexpr int32_t kStageEaseIn = 1;
    static constexpr float kStagePositionA[3] = {-0.44f, 0.0f, -0.25f};
    static constexpr float kStagePositionB[3] = {-0.44f, -5.0f, -0.25f};
    static constexpr float kStageSeconds = 0.5f;
    static constexpr float kStageCallbackSeconds = 0.75f;

    // The creation stage's side (installed by the stage).
    struct StageCalls
    {
        bool (*isLoading)();
        void (*setPendingGender)(uint8_t gender);
        void (*setGender)(uint8_t gender);
        void (*playAction)(int32_t action);
        // Stops the start stage's preview, configures the creation stage with the settings above
        // and starts it.
        void (*configureAndStart)();
        // The game's audio: a sound once at volume 1, one of the random voice cues.
        void (*playSound)(int32_t id);
        void (*playVoiceCue)();
    };
    static void SetStageCalls(const StageCalls& calls) { s_Stage = calls; }

    Window102() {}

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    // The issued-account flag changed (heard from being shown until the object is destroyed):
    // SetIssuedAccountFlag, when this is the registered, visible window 102.
    void OnGameEvent(CreationChange change) override;
    // Leaves the login scene's events.
    void OnDestroy();
    void Update();

    uint8_t GetGender() const;
    uint8_t GetClass() const;
    void OnGenderChanged();
    void OnClassChanged();
    void OnRandomName();
    static void OnRandomAction();
    void OnCreate();
    void OnReset();
    void ShowAccountPanel(bool show);

    bool IsBusy() const { return busy; }
    System::DateTime GetBusyUntil() const { return busyUntil; }

    void SetIssuedAccountFlag(uint8_t flag);
    uint8_t GetIssuedAccountFlag() const { return issuedAccountFlag; }

    NuvraEngine::UI::InputField* nameField = nullptr;
    NuvraEngine::UI::Toggle* genderToggleA = nullptr;
    NuvraEngine::UI::Toggle* genderToggleB = nullptr;
    NuvraEngine::UI::Toggle* classToggle0 = nullptr;
    NuvraEngine::UI::Toggle* classToggle2 = nullptr;
    NuvraEngine::UI::Toggle* classToggle1 = nullptr;
    NuvraEngine::UI::Button* randomActionButton = nullptr;
    NuvraEngine::UI::Text* classText = nullptr;
    NuvraEngine::GameObject* accountPanel = nullptr;
    NuvraEngine::UI::Text* accountPanelText = nullptr;
    NuvraEngine::GameObject* issuedAccountPart = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window102>& builder);

private:
    void ResetToggles();
    void ShowClass();
    void HoldActions(double seconds);

    uint8_t issuedAccountFlag = 0;
    bool busy = false;
    System::DateTime busyUntil{};

    static inline StageCalls s_Stage{};
};

using RoleCreationWindow = Window102;

// Registers window 102's classes in the game's assembly; later calls do nothing.
void RegisterWindow102Classes();
