// Window 999 ("UI999DevPanel", DebugPanelWindow) for the window bench and the demo's window bundle:
// the switch indicators, the three typed inputs and the text id input, the two output labels,
// the command buttons 2 to 11 in two rows of five (each "Button<n>" with its caption
// "Caption<n>"), the flip button with its caption and the sliding panel. The captions are
// text-id markers ("@<id>@") that the window's load resolves from the text table; their rows are
// DevPanelTextRows (ids kCaptionTextBase + button number, the flip button's kFlipText, the
// title's kTitleText). The switches are two toggles ("SwitchAToggle", "SwitchBToggle") whose
// changes call ToggleSwitchA and ToggleSwitchB, their indicators the bars above them; the preview
// image is a raw image at the top right (the preview camera's texture shows in it); the sliding
// panel holds the step inputs "StepInput1" to "StepInput14" in two rows of seven, the step
// toggles "StepToggle1" to "StepToggle5" stand under it and the step set's id input under the
// flip button. The step list ("StepList", a plate the window turns into its scrolling list) fills
// the area "StepListArea" below button 11, the step line template "StepItem" (a button with its
// caption "StepCaption") stands inactive beside it; each added step shows a copy of the template
// as the list's next line. Main thread; the window's class must be registered
// (RegisterDebugPanelWindowClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UIPrefabSpec;

struct DevPanelLayout
{
    static constexpr int32_t kWindowId = 999;
    static constexpr const char* kWindowName = "UI999DevPanel";
    static constexpr uint32_t kTitleText = 999100;
    static constexpr uint32_t kFlipText = 999101;
    static constexpr uint32_t kCaptionTextBase = 999100;
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kCaptionPrefix = "Caption";
    static constexpr const char* kFlipName = "FlipButton";
    static constexpr const char* kFlipCaptionName = "FlipCaption";
    static constexpr const char* kSlidePanelName = "SlidePanel";
    // Centred points of the 960-unit-wide reference canvas.
    static constexpr NuvraEngine::Vector2 kTitleCentre{0.0f, 235.0f};
    static constexpr NuvraEngine::Vector2 kTitleSize{520.0f, 50.0f};
    static constexpr float kInputRow = 165.0f;
    static constexpr NuvraEngine::Vector2 kInputSize{170.0f, 44.0f};
    static constexpr NuvraEngine::Vector2 kIndicatorSize{40.0f, 10.0f};
    // The switches' toggles on the input row, their indicators above them.
    static constexpr const char* kSwitchToggleNames[2] = {"SwitchAToggle", "SwitchBToggle"};
    static constexpr float kSwitchX[2] = {-440.0f, -390.0f};
    static constexpr float kIndicatorRow = 195.0f;
    static constexpr NuvraEngine::Vector2 kToggleSize{40.0f, 40.0f};
    static constexpr const char* kPreviewName = "PreviewImage";
    static constexpr NuvraEngine::Vector2 kPreviewCentre{436.0f, 150.0f};
    static constexpr NuvraEngine::Vector2 kPreviewSize{84.0f, 84.0f};
    // The step inputs in the sliding panel (from its centre): seven a row.
    static constexpr float kStepInputRows[2] = {27.0f, -27.0f};
    static constexpr float kStepInputStep = 79.0f;
    static constexpr NuvraEngine::Vector2 kStepInputSize{73.0f, 40.0f};
    static constexpr float kStepToggleRow = -246.0f;
    static constexpr float kStepToggleX = -190.0f;
    static constexpr float kStepToggleStep = 48.0f;
    static constexpr NuvraEngine::Vector2 kStepToggleSize{32.0f, 32.0f};
    static constexpr NuvraEngine::Vector2 kSetIdCentre{-360.0f, -215.0f};
    static constexpr NuvraEngine::Vector2 kSetIdSize{168.0f, 40.0f};
    static constexpr float kLabelRow = 110.0f;
    static constexpr NuvraEngine::Vector2 kLabelSize{380.0f, 40.0f};
    // Buttons 2 to 6 on the upper row, 7 to 11 on the lower.
    static constexpr float kButtonRows[2] = {60.0f, -20.0f};
    static constexpr float kButtonSpacing = 180.0f;
    static constexpr NuvraEngine::Vector2 kButtonSize{168.0f, 60.0f};
    static constexpr NuvraEngine::Vector2 kFlipCentre{-360.0f, -150.0f};
    static constexpr NuvraEngine::Vector2 kSlideCentre{7.0f, -170.0f};
    static constexpr NuvraEngine::Vector2 kSlideSize{556.0f, 110.0f};
    // The step list's area (the list's view: 190 x 220 from its top left corner) right of the
    // sliding panel, under button 11; its lines 190 x 50 from the top.
    static constexpr const char* kStepAreaName = "StepListArea";
    static constexpr const char* kStepListName = "StepList";
    static constexpr const char* kStepItemName = "StepItem";
    static constexpr const char* kStepCaptionName = "StepCaption";
    static constexpr NuvraEngine::Vector2 kStepAreaCentre{385.0f, -160.0f};
    // Below the button rows and inside the screen (from -50 down to the screen's -270).
    static constexpr NuvraEngine::Vector2 kStepAreaSize{190.0f, 220.0f};
    static constexpr NuvraEngine::Vector2 kStepItemSize{190.0f, 50.0f};
    static constexpr uint32_t kStepText = 999112;
    // The switches' and the step toggles' captions (their letters and numbers): demo text rows.
    static constexpr uint32_t kSwitchTexts[2] = {999113, 999114};
    static constexpr uint32_t kStepToggleTextBase = 999120;
    static constexpr ColorRGBA32 kStepListTint{30, 34, 60, 255};
    static constexpr ColorRGBA32 kStepItemTint{150, 200, 240, 255};
    static constexpr int32_t kTitleFontSize = 32;
    static constexpr int32_t kFontSize = 24;
    static constexpr int32_t kToggleFontSize = 18;
    static constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    // Dark on the white buttons.
    static constexpr ColorRGBA32 kCaptionColour{40, 40, 70, 255};
    static constexpr ColorRGBA32 kSlideTint{60, 70, 110, 255};
    static constexpr ColorRGBA32 kToggleTint{90, 100, 140, 255};
    // The buttons' and the input fields' plates: light, each of its own hue (a plain white plate
    // reads as a sprite that failed to load).
    static constexpr ColorRGBA32 kButtonTint{200, 214, 236, 255};
    static constexpr ColorRGBA32 kInputTint{238, 236, 222, 255};
    static constexpr ColorRGBA32 kCheckColour{120, 220, 120, 255};
};

WindowLayout DevPanelWindowLayout();
// The layout's prefab with the captions' text-id markers.
UIPrefabSpec DevPanelWindowPrefab();
std::vector<std::pair<uint32_t, std::u16string>> DevPanelTextRows();

// Window 113's layout: the names its class finds its parts by, its texts (rows of
// DevPanelTextRows, with the game's texts the window writes) and its colours.
struct TwoPageInfoLayout
{
    // The layout's own rows: the sub-tabs' labels, the close caption, the contents, the pages' and
    // the panels' texts.
    static constexpr uint32_t kSubTabTexts[2] = {999140, 999141};
    static constexpr uint32_t kCloseText = 999142;
    static constexpr uint32_t kContentTexts[2] = {999143, 999144};
    static constexpr uint32_t kPageTexts[4] = {999145, 999146, 999147, 999148};
    static constexpr uint32_t kPanelTexts[3] = {999149, 999150, 999151};
    static constexpr NuvraEngine::Vector2 kFrameSize{960.0f, 540.0f};
    static constexpr float kSubTabRow = 215.0f;
    static constexpr float kSubTabX[2] = {-330.0f, -90.0f};
    static constexpr NuvraEngine::Vector2 kSubTabSize{220.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kCloseCentre{380.0f, 215.0f};
    static constexpr NuvraEngine::Vector2 kCloseSize{150.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kPictureSize{380.0f, 210.0f};
    static constexpr ColorRGBA32 kFrameTint{46, 52, 80, 255};
    static constexpr ColorRGBA32 kSubTabTint{30, 34, 60, 255};
    static constexpr ColorRGBA32 kMarkerTint{240, 196, 80, 255};
    static constexpr ColorRGBA32 kPanelTint{62, 70, 104, 255};
    static constexpr ColorRGBA32 kHeadingColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kBodyColour{235, 235, 235, 255};
};

// Window 87's layout: its own caption rows (the back and info buttons, the badges' values), the
// grid's cells and its colours; the window's texts are rows of DevPanelTextRows too.
struct ProgressGridLayout
{
    static constexpr uint32_t kBackText = 999160;
    static constexpr uint32_t kInfoText = 999161;
    static constexpr uint32_t kBadgeTexts[7] = {999162, 999163, 999164, 999165, 999166, 999167, 999168};
    static constexpr int32_t kCellCount = 28;
    static constexpr float kCellStep = 82.0f;
    static constexpr float kCellSize = 72.0f;
    static constexpr NuvraEngine::Vector2 kGridCentre{-150.0f, 30.0f};
    static constexpr NuvraEngine::Vector2 kFrameSize{960.0f, 540.0f};
    static constexpr ColorRGBA32 kFrameTint{46, 52, 80, 255};
    static constexpr ColorRGBA32 kButtonTint{30, 34, 60, 255};
    static constexpr ColorRGBA32 kCellTint{84, 96, 140, 255};
    static constexpr ColorRGBA32 kBarTint{240, 196, 80, 255};
    static constexpr ColorRGBA32 kHeadingColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{210, 214, 228, 255};
    static constexpr ColorRGBA32 kValueColour{255, 255, 255, 255};
    // A signed day's veil, the bar of the day to sign and that of the day to make up (a blue deep
    // enough for the day's white count over it).
    static constexpr ColorRGBA32 kSignedVeil{16, 20, 36, 150};
    static constexpr ColorRGBA32 kSignTint{240, 196, 80, 255};
    static constexpr ColorRGBA32 kMakeUpTint{24, 96, 210, 255};
};

// The two windows button 11 opens: window 87 ("UI087ProgressGrid", ProgressGridWindow, the monthly
// sign-in's grid): its frame, heading, buttons, grid of day cells, detail cell, labels, values,
// progress bar and badges
// (ProgressGridLayout), and window 113 ("UI113TwoPageInfo", Window113): its frame, sub-tabs, close
// button, pages, pictures and panels (TwoPageInfoLayout). Their classes must be registered
// (RegisterProgressGridClasses, RegisterHudBadgeClasses, RegisterWindow113Classes).
std::vector<WindowLayout> DevPanelOpenedWindowLayouts();
