// SettingsWindow: window 53, the settings page. Its toggles show the device-local option flags of
// the account store (AccountStore, saved in the player's preferences at every change): toggle i
// is option i, each naming one flag (1 music, 2 sound effects, 3 shadows, 4-9 the flags 6, 10,
// 11, 13, 12, 14; 0 and anything past 9 none). Music and shadows act at once (the scene's music
// played or stopped; the shadow mode stored and the scene light's shadows switched). Every
// successful change inverts the option's change flag, so an option switched twice counts as
// unchanged; back asks for confirmation while any is set. The menu entries log out, open windows
// 58 and 57, open the service contact link (a mail link with the device model, the system
// version, the server, the player and the local time, every part URL-escaped), open window 93,
// ask for the line list, start the social login or flip the two shadow flags together.
// Layout 0 (no arguments, the main screen's button) is the wide one; layout 1 (arguments [1]) the
// narrow one, every toggle 118 units to the right of where the layout put it. Objects of the
// restricted array stay hidden while the step chain's alternative mode is on. Owned by the UI
// manager's registry; main thread.
// Block 8 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Toggle;
}

enum class SettingsOption : uint8_t
{
    None = 0,
    Music = 1,
    SoundEffects = 2,
    Shadows = 3,
    Flag6 = 4,
    Flag10 = 5,
    Flag11 = 6,
    Flag13 = 7,
    Flag12 = 8,
    Flag14 = 9,
};

enum class SettingsEntry : int32_t
{
    None = 0,
    Logout = 1,
    HelpTopics = 2,
    TopicBook = 3,
    ContactLink = 4,
    Window93 = 5,
    LineList = 6,
    SocialLogin = 7,
    ShadowSwitch = 99,
};

class SettingsWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 53;
    static constexpr int32_t kHelpWindowId = 58;
    static constexpr int32_t kTopicBookWindowId = 57;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr uint32_t kUnavailableText = 20541;
    static constexpr uint32_t kBackTitleText = 20395;
    static constexpr uint32_t kBackText = 21527;
    static constexpr uint32_t kBagFullText = 230675;
    static constexpr uint32_t kContactReportText = 230676;
    static constexpr uint32_t kContactTitleText = 230677;
    static constexpr int32_t kWindow93Kind = 4;
    static constexpr int32_t kOptionCount = 10;
    static constexpr int32_t kMusicFlag = 3;
    static constexpr int32_t kSoundFlag = 4;
    static constexpr int32_t kShadowFlag = 5;
    static constexpr int32_t kShadowPairFlag = 6;
    static constexpr int32_t kShadowModeOn = 2;
    static constexpr int32_t kShadowModeOff = 0;
    static constexpr float kNarrowShift = 118.0f;
    static constexpr const char* kContactTimeFormat = "yyyy-MM-dd HH:mm:ss";
    // The escaped report's spaces ("+") become "%20": mail programs show a "+" as written.
    static constexpr const char* kEscapedSpace = "+";
    static constexpr const char* kMailSpace = "%20";
    static constexpr const char* kMailPrefix = "mailto:";
    static constexpr const char* kSubjectPart = "?subject=";
    static constexpr const char* kBodyPart = "&body=";
    // The longest link handed to the system; a longer one loses the end of its report.
    static constexpr size_t kMaxLinkBytes = 2000;

    SettingsWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void Close();
    void OnBack();
    void OnMenuEntry(int32_t entry);
    void OnOptionToggled(int32_t index);
    bool GetOption(int32_t option);
    bool SetOption(uint8_t option, bool on);
    void ApplyLayout(int32_t value);
    // Scans the change flags, clears them and yields whether any was set.
    bool AnyOptionChanged();
    // The service contact link as it is handed to the system: every value escaped, at most
    // kMaxLinkBytes long.
    static System::String* BuildContactLink();
    // The length of the longest start of an escaped text, at most limit bytes, that ends between
    // two whole characters: never inside a "%XX" escape nor between the escapes of one
    // multi-byte character.
    static size_t EscapedCutLength(const std::string& escaped, size_t limit);
    // The clock the link's time is read from, as local ticks (null: the system's local time);
    // gives the one installed before.
    using ContactClock = int64_t (*)();
    static ContactClock SetContactClock(ContactClock clock);

    // The flag an option names (0: none).
    static int32_t FlagOf(SettingsOption option);

    int32_t GetLayout() const { return layout; }

    NuvraEngine::GameObject* wideGroupA = nullptr;
    NuvraEngine::GameObject* wideGroupB = nullptr;
    NuvraEngine::GameObject* wideGroupC = nullptr;
    NuvraEngine::GameObject* narrowGroup = nullptr;
    NuvraEngine::RectTransform* panel = nullptr;
    NuvraEngine::RectTransform* leftAnchor = nullptr;
    NuvraEngine::RectTransform* rightAnchor = nullptr;
    System::ArrayOf<NuvraEngine::UI::Toggle*>* toggles = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* restrictedObjects = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SettingsWindow>& builder);

private:
    // The shadow mode and the scene light's shadows follow the shadow flag.
    static void ApplyShadows();
    static void OpenContactLink();

    bool updating = false;
    System::ArrayOf<bool>* changed = nullptr;
    System::ArrayOf<NuvraEngine::Vector3>* homePositions = nullptr;
    int32_t layout = 0;
};

void RegisterSettingsClasses();
