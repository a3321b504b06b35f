// The window layout of the story's dialogue window for the window bench. Window 46
// ("UI046StoryDialogue", StoryDialogueWindow): the two name plates with their names, the line
// (a text driven by its typewriter) over the text panel, and the skip button with its label; its
// text rows: the elder's line and the guard's reply, their names and the two skip labels. Main thread; the window's
// classes must be registered (RegisterStoryDialogueWindowClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace System
{
template <class T>
class ArrayOf;
}
struct DialogueRow;

struct StoryDialogueLayout
{
    static constexpr int32_t kWindowId = 46;
    static constexpr const char* kWindowName = "UI046StoryDialogue";
    static constexpr NuvraEngine::Vector2 kLeftNameCentre{-330.0f, -130.0f};
    static constexpr NuvraEngine::Vector2 kRightNameCentre{330.0f, -130.0f};
    static constexpr NuvraEngine::Vector2 kNameSize{300.0f, 60.0f};
    // The plates are bars under the names (they take the names' colour).
    static constexpr NuvraEngine::Vector2 kLeftPlateCentre{-330.0f, -170.0f};
    static constexpr NuvraEngine::Vector2 kRightPlateCentre{330.0f, -170.0f};
    static constexpr NuvraEngine::Vector2 kPlateSize{300.0f, 10.0f};
    static constexpr NuvraEngine::Vector2 kLineCentre{0.0f, -205.0f};
    static constexpr NuvraEngine::Vector2 kLineSize{900.0f, 100.0f};
    static constexpr NuvraEngine::Vector2 kPanelSize{940.0f, 140.0f};
    static constexpr NuvraEngine::Vector2 kSkipCentre{360.0f, 200.0f};
    static constexpr NuvraEngine::Vector2 kSkipSize{160.0f, 56.0f};
    static constexpr int32_t kFontSize = 34;
    static constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};
    // Dark on the light button.
    static constexpr ColorRGBA32 kSkipColour{40, 40, 70, 255};
    static constexpr ColorRGBA32 kSkipTint{222, 226, 240, 255};
    static constexpr uint32_t kLineText = 601;
    static constexpr uint32_t kElderText = 801;
    static constexpr uint32_t kReplyText = 602;
    static constexpr uint32_t kGuardText = 802;
};

WindowLayout StoryDialogueWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> StoryDialogueTextRows();
// The elder's dialogue (its id kElderDialogue): his line (line kind 3) on the left plate, with the
// guard's reply (kind 4) on the right one when asked, then the end; for the data manager's
// dialogue rows.
constexpr uint32_t kElderDialogue = 702;
System::ArrayOf<DialogueRow>* StoryDialogueDemoRows(bool reply);
// A story step's arguments for the elder's dialogue: no choice target (255), the play mode, the
// elder's and the guard's names for line kinds 3 and 4, skip shown.
std::vector<int32_t> StoryDialogueDemoArguments(int32_t playMode);

// Window 52 ("UI052CinematicBars", CinematicBarsWindow): the two bars at their home places near
// the top and the bottom (they slide to the mirror places) and the skip control with its label.
struct CinematicBarsLayout
{
    static constexpr int32_t kWindowId = 52;
    static constexpr const char* kWindowName = "UI052CinematicBars";
    static constexpr NuvraEngine::Vector2 kBarAHome{0.0f, 220.0f};
    static constexpr NuvraEngine::Vector2 kBarBHome{0.0f, -220.0f};
    static constexpr NuvraEngine::Vector2 kBarSize{960.0f, 60.0f};
    static constexpr NuvraEngine::Vector2 kSkipCentre{380.0f, 150.0f};
    static constexpr NuvraEngine::Vector2 kSkipSize{160.0f, 50.0f};
};

WindowLayout CinematicBarsWindowLayout();
