// OpeningSkipWindow: window 62, the skip control over a new player's opening sequence (shown by
// the opening set-up of the scene with an empty argument array, on layer 8). OnSkip asks with the
// three-button dialog (title 160107, text 160119; the second button 21521 keeps watching, the
// third 21520 skips; style 4). Keep watching changes nothing. Skipping (SkipOpening) ends the
// guide step under way (GuideMgr::EndGuide, neither quiet nor done), skips the story dialogue
// when window 46 is open, hides window 52 with notice, resets the battle manager and sends
// request 1/68 (empty body, with the wait indicator); the window stays until the 1/68 reply hides
// it with window 46. Built so far: the dialog keeps its close control (the dialog window has none
// to hide yet); the player data's pending array that skipping also clears has no store yet.
// Owned by the UI manager's registry; main thread.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class OpeningSkipWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 62;
    static constexpr uint32_t kTitleText = 160107;
    static constexpr uint32_t kQuestionText = 160119;
    static constexpr uint32_t kKeepWatchingText = 21521;
    static constexpr uint32_t kSkipText = 21520;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr uint8_t kSkipGroup = 1;
    static constexpr uint8_t kSkipSubtype = 68;
    static constexpr char kPrefabName[] = "UI062OpeningSkip";

    OpeningSkipWindow() {}

    System::String* GetWindowName() override;

    void OnSkip();
    static void KeepWatching(System::Object* dialog, int32_t value);
    static void ConfirmSkip(System::Object* dialog, int32_t value);
    static void SkipOpening();

    static void RegisterClass(Runtime::ClassBuilder<OpeningSkipWindow>& builder);
};

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterOpeningSkipWindowClasses();
