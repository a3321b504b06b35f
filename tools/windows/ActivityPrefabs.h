// The prefab of window 88 (the activity hub, "UI088", ActivityWindow) for fixtures, with every
// widget the window gathers by name. Placed from the screen's centre in canvas units (the root
// stretches over the screen):
//
// - the dark panel over the screen;
// - kTexts labels "Text1".. down the panel's right side (the first is the heading);
// - kImages plates "Image1".. in a row above the slots;
// - kButtons buttons "Button1".. under the slots, each a plate with its "Label" text;
// - kSlots item slots "Slot1".. in a row (kSlotCentre, kSlotStep apart): a plate under its button
//   with the "Frame" strip along its bottom, the "Icon", the "Count" text and the kind "Mark" at
//   its top right;
// - the two list areas, "RewardArea" left and "OptionArea" under it, each holding its recycling
//   list "LoopList" (kPoolRows rows of kRowHeight stacked from its top, cloned from its "Row"
//   template) with the "Detail" object below the list; a reward row (ActivityRowView) holds four
//   slots of kRowSlotSize from its left (kRowSlotStep apart), texts A to C beside them, the
//   "Collect" button at kCollectCentre with the "State" text over it and the "Collected" mark
//   above it, and the "Reached" strip along its right edge; an option row (ActivityOptionView) is
//   a button with its "Label";
// - the tab area "TabArea" under the buttons with its recycling list "TabList" (ActivityWindow's
//   kVisibleTabs rows of kTabRowHeight, ActivityTabView: a button with its "Label", its plate
//   drawn with the light kTabSprite that the tab view tints);
// - the model slot "Model1" (an empty placement, kModelCentre, kModelSize: the pages' models stand
//   under it);
// - the "Marker" and the busy overlay "Busy" (hidden), over the whole panel.
//
// Texts are stored without a font (the reader's default). The classes are registered by
// RegisterActivityPrefabClasses before the prefab is made or loaded. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

struct UIPrefabSpec;
struct UISpriteSpec;

struct ActivityPrefabLayout
{
    static constexpr const char* kWindowName = "UI088";
    static constexpr int32_t kTexts = 4;
    static constexpr int32_t kImages = 3;
    static constexpr int32_t kButtons = 2;
    static constexpr int32_t kSlots = 4;
    static constexpr int32_t kPoolRows = 4;
    static constexpr float kRowHeight = 60.0f;
    static constexpr float kRowSpacing = 10.0f;
    static constexpr NuvraEngine::Vector2 kSlotCentre{80.0f, 40.0f};
    static constexpr float kSlotStep = 100.0f;
    static constexpr float kSlotSize = 84.0f;
    static constexpr NuvraEngine::Vector2 kRewardArea{-230.0f, 70.0f};
    static constexpr NuvraEngine::Vector2 kRewardSize{380.0f, 300.0f};
    static constexpr NuvraEngine::Vector2 kOptionArea{-230.0f, -165.0f};
    static constexpr NuvraEngine::Vector2 kOptionSize{380.0f, 140.0f};
    static constexpr NuvraEngine::Vector2 kImageCentre{80.0f, 160.0f};
    static constexpr NuvraEngine::Vector2 kButtonCentre{80.0f, -90.0f};
    static constexpr float kRowSlotSize = 40.0f;
    static constexpr float kRowSlotStep = 46.0f;
    // From the reward row's centre.
    static constexpr NuvraEngine::Vector2 kCollectCentre{140.0f, -6.0f};
    static constexpr NuvraEngine::Vector2 kTabArea{250.0f, -180.0f};
    static constexpr NuvraEngine::Vector2 kTabSize{300.0f, 110.0f};
    static constexpr NuvraEngine::Vector2 kModelCentre{250.0f, -20.0f};
    static constexpr NuvraEngine::Vector2 kModelSize{160.0f, 180.0f};
    static constexpr float kTabRowHeight = 14.0f;
    static constexpr float kTabRowSpacing = 4.0f;
    // RGB.
    static constexpr uint8_t kPanel[3] = {28, 34, 52};
    static constexpr uint8_t kArea[3] = {44, 56, 84};
    static constexpr uint8_t kRow[3] = {90, 104, 140};
    static constexpr uint8_t kSlotPlate[3] = {64, 74, 100};
    static constexpr uint8_t kSlotIcon[3] = {214, 170, 72};
    static constexpr uint8_t kGradeStrip[3] = {150, 150, 160};
    static constexpr uint8_t kImage[3] = {120, 60, 70};
    static constexpr uint8_t kButton[3] = {70, 120, 90};
    static constexpr uint8_t kBusy[3] = {10, 10, 14};
    static constexpr uint8_t kReached[3] = {96, 200, 110};
    static constexpr uint8_t kCollected[3] = {230, 200, 60};
    // The tabs' plate: a light sliced box (the current tab shows it white, the others tinted grey).
    static constexpr const char* kTabSprite = "activity_tab";
    static constexpr uint8_t kTabFill[3] = {244, 242, 236};
    static constexpr uint8_t kTabRim[3] = {150, 146, 134};
};

// Window 88 laid out from the page layout table ("UI088", ActivityWindow with its page pools), on
// the dark panel in canvas units from the screen's centre: the page title "PageTitle" at
// kTitleCentre, the tab list "TabList" over the "TabArea" plate (kTabListCentre, kTabListSize:
// ActivityWindow's kVisibleTabs rows of kPageTabHeight stacked from its top, kPageTabSpacing apart,
// each an ActivityTabView button with its "Label"),
// the content root "PageContent" (kContentCentre, kContentSize: a page's placements are from its
// centre), the hidden pool root "PagePool" and the pools' templates (a text; an image; an item
// slot, its own image the frame, with the "Icon", "Count", "Badge" and "Mark" children; an image
// button; an extra image; a labelled button with its "Label"), and the reward rows' list area
// "RewardArea" (kRewardAreaCentre, kRewardAreaSize, no plate of its own: rows of kRewardRowHeight
// laid out for the rows' display modes) below the page's lines, with the "Marker"; no options
// list.
struct PageLayoutPrefabLayout
{
    static constexpr NuvraEngine::Vector2 kTitleCentre{100.0f, 215.0f};
    static constexpr NuvraEngine::Vector2 kTitleSize{500.0f, 36.0f};
    static constexpr NuvraEngine::Vector2 kTabListCentre{-360.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kTabListSize{200.0f, 300.0f};
    static constexpr float kPageTabHeight = 40.0f;
    static constexpr float kPageTabSpacing = 8.0f;
    static constexpr NuvraEngine::Vector2 kContentCentre{100.0f, -20.0f};
    static constexpr NuvraEngine::Vector2 kContentSize{720.0f, 460.0f};
    static constexpr NuvraEngine::Vector2 kSlotIconSize{60.0f, 60.0f};
    // The reward rows' area and its rows (the first slot's icon kRowIconX0 from a row's left
    // edge, the next ones kRowIconStep apart, as display mode 3 places them).
    // Right of the tab list; its rows' first texts (460 wide, 214 right of a row's middle) end
    // inside the screen.
    static constexpr NuvraEngine::Vector2 kRewardAreaCentre{20.0f, -100.0f};
    static constexpr NuvraEngine::Vector2 kRewardAreaSize{560.0f, 300.0f};
    static constexpr float kRewardRowHeight = 80.0f;
    static constexpr float kRowIconX0 = 52.0f;
    static constexpr float kRowIconStep = 60.0f;
    static constexpr float kRowIconSize = 62.0f;
};

void RegisterActivityPrefabClasses();

UIPrefabSpec ActivityWindowPrefab();
UIPrefabSpec PageLayoutWindowPrefab();
// The sprites the prefabs draw: the tabs' plate.
std::vector<UISpriteSpec> ActivitySpriteSpecs();
// The bundle of window 88's prefab and its sprites (the UI writer's, LZMA); empty with error when it
// cannot be made. Needs the classes registered and a script manager.
std::vector<uint8_t> BuildActivityPrefabBundle(const std::string& bundleName, std::string& error);
