// Prefabs of the game's prompt windows for fixtures and the prompts demo, with the element names
// the window classes look their elements up by. Every element is placed by anchors (fractions of
// its parent, y from the bottom), so the windows lay out on any screen; the points below are those
// of a 1136 x 640 screen.
//
// - Window 1 ("UI001", DialogWindow) on a stretched root: the message panel "MessagePanel" (a
//   plain colour over x 0.22-0.78, y 0.25-0.75 of the screen) with the title ("TitleArea/Title"),
//   the body ("BodyArea/Body") and the button row "Buttons" (y 0.05-0.35 of the panel) of
//   "LeftButton", "MiddleButton" and "RightButton" (red, green, blue, a quarter of the panel wide
//   from x 0.05, 0.375 and 0.70 of it, y 0.1-0.9 of the row), the middle and right ones with a
//   "LabelArea/Label" text. Button centres: (361, 416), (568, 416), (775, 416) from the top left.
// - Window 3 ("UI003", WaitWindow): the stretched "Backdrop" image and the wait sign
//   "Indicator" (a 64-unit square at the centre, the drawn wait sign "wait_sign" of
//   PromptSpriteSpecs where the bundle holds it), the window's indicator reference.
// - Window 5 ("UI005", TipWindow): the holder "TipHolder" at x 0.5, y 0.84 and the two tip slots
//   "TipSlot<i>" (520 x 60 units) on it, each a "TipBack<i>" (400 x 60, black at 0.6) and a
//   "TipText<i>" text.
// - The drop-down ("Dropdown", DropdownList): a 140 x 36 root at the anchor point (0.1, 0.9) of
//   its parent, its list "List" of three items of keys 5, 1 and 3 ("five", "one", "three", 36
//   high, a sand colour, a dark "Label" text, a button each). Init is the owner's call.
//
// Texts are stored without a font (the reader's default): a test or the demo gives them one.
// The component classes must be registered before a prefab is made or loaded: those of the dialog,
// the tips and the drop-down by RegisterPromptPrefabClasses, the wait window's with the request
// waits (RegisterRequestWaitClasses, which also installs the UI manager's load waits). Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct UIPrefabSpec;
struct UISpriteSpec;

// The file of the prompts demo's bundle, beside the table bundle the application ships.
constexpr const char* kPromptPrefabBundleFile = "prompts.assetbundle";

struct PromptPrefabLayout
{
    static constexpr const char* kButtonNames[3] = {"LeftButton", "MiddleButton", "RightButton"};
    // The left button's caption (the window sets the other two), a row of the demo's text table.
    static constexpr uint32_t kLeftCaptionText = 960011;
    // The panel's colour and the buttons' (red, green, blue).
    static constexpr uint8_t kPanel[3] = {40, 40, 60};
    static constexpr uint8_t kButtons[3][3] = {{200, 60, 50}, {60, 170, 80}, {60, 90, 210}};
    // The panel's screen fractions (left, bottom, right, top), the row's fractions of the panel
    // (bottom, top), each button's left edge and width in fractions of the row, and its bottom
    // and top fractions.
    static constexpr float kPanelRect[4] = {0.22f, 0.25f, 0.78f, 0.75f};
    static constexpr float kRowBottom = 0.05f;
    static constexpr float kRowTop = 0.35f;
    static constexpr float kButtonLefts[3] = {0.05f, 0.375f, 0.70f};
    static constexpr float kButtonWidth = 0.25f;
    static constexpr float kButtonBottom = 0.1f;
    static constexpr float kButtonTop = 0.9f;
    // The texts' font sizes (every text is centred).
    static constexpr int32_t kTitleFontSize = 24;
    static constexpr int32_t kBodyFontSize = 18;
    static constexpr int32_t kLabelFontSize = 16;
    static constexpr int32_t kTipFontSize = 18;
    static constexpr int32_t kTextAlignment = 4;
    static constexpr int32_t kDropdownKeys[3] = {5, 1, 3};
    static constexpr const char* kDropdownLabels[3] = {"five", "one", "three"};
    static constexpr float kDropdownItemHeight = 36.0f;
    static constexpr const char* kWaitSignSprite = "wait_sign";
};

void RegisterPromptPrefabClasses();

UIPrefabSpec DialogWindowPrefab();
UIPrefabSpec WaitWindowPrefab();
UIPrefabSpec TipWindowPrefab();
UIPrefabSpec DropdownPrefab();
// The wait sign: a blue disc with a light rim.
std::vector<UISpriteSpec> PromptSpriteSpecs();
// The bundle of the prefabs (the UI writer's, LZMA, with PromptSpriteSpecs' sprites); empty with error when it cannot be made.
std::vector<uint8_t> BuildPromptPrefabBundle(const std::string& bundleName, const std::vector<UIPrefabSpec>& prefabs,
                                             std::string& error);
// Writes the prompts demo's bundle ("prompts": the dialog, the tips and the drop-down) to the file,
// registering the classes first; a program without a script manager gets one for the writing.
// False with error when it cannot be made or written.
bool WritePromptPrefabBundleFile(const std::string& path, std::string& error);
