// The prefab of window 12 (the entry progress window, "UI012", EntryProgressWindow) for fixtures,
// with every widget the window gathers by name. Placed from the screen's centre in canvas units
// (the root stretches over the screen):
//
// - the dark panel over the screen, the "Title" text at its top, the frame buttons "Next" and
//   "Close" at its top right;
// - the views' backdrops over the panel, under everything else (hidden until the window shows
//   one): "ProgressBackdrop" and "SlotBackdrop", raw images in kProgressBackdrop and
//   kSlotBackdrop that the window's pictures load into;
// - "IntroHidden" (stretched over the window; hidden while the intro shows) holding the progress
//   list "ProgressList" on the left: a recycling list of kPoolRows rows (kRowHeight
//   stacked from its top, cloned from its "Row" template: a Window12LineA over the entry's "Frame",
//   "Icon" and "Selected" bar, then a ProgressItemView with its button and "Time" text), the
//   "Caption" text above it;
// - "ProgressContent" (the progress detail: "Type", the gauge: its back plate "Gauge" with the
//   horizontally filled "GaugeFill" and the "GaugeLabel" over them, the "GaugeButton" with its
//   "Label");
// - "Detail" over it, shown by both views: "Name", "Description", "Countdown", the
//   "DetailButton" and the empty "Preview" the selected entry's model loads under;
// - "MaterialArea" under them with the kMaterials slots "Material1".. (LongPressButtons, kSlotStep
//   apart: a plate with the "Icon", the "Count" text and the "Name" text);
// - "SlotPanel", the slot view's root (hidden, stretched over the window): the slot list
//   "SlotList" where the progress list is (kSlotPoolRows rows of kSlotRowHeight from its "Row"
//   template, a Window12LineB over the character's "Border", "Icon", grade badge "Frame", lock
//   corner "Mark" and "Selected" bar, then a SlotItemView with its "Icon", "Lock", "Empty" and
//   "Selected" marks), the
//   "SlotDescription" text, the figures "FigureA" and "FigureB" with "FigureIconA" and
//   "FigureIconB", and the buttons "ActionA", "ActionB" (its "Grey" cover) and "SlotMainButton"
//   on the material area's row;
// - the currency bar "CurrencyA" and "CurrencyB" on the title's row (hidden; each an "Icon" and an
//   "Amount");
// - the "Intro" panel over the detail (hidden until the window shows it), its texts "IntroTextA"
//   and "IntroTextB" and its two pictures "IntroPictureA" and "IntroPictureB" (raw images in
//   kIntroPicture, side by side above the texts, kIntroPictureSize at kIntroPictureCentre and its
//   mirror).
// Its text rows: the frame buttons' captions, the progress view's title and the intro's texts.
//
// The gauge's fill draws the white kFillSprite, tinted; a slot line's "Border" draws kBorderSprite
// (until a character's grade border replaces it), its lock mark "Lock" kLockSprite and its empty
// mark "Empty" kEmptySprite.
//
// Texts are stored without a font (the reader's default). The classes are registered by
// RegisterEntryProgressPrefabClasses before the prefab is made or loaded. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

struct UIPrefabSpec;
struct UISpriteSpec;

struct EntryProgressPrefabLayout
{
    static constexpr const char* kWindowName = "UI012";
    // A white box: the gauge's fill cuts it.
    static constexpr const char* kFillSprite = "gauge_fill";
    // A slot line's marks: a locked slot's padlock plate and an open slot's empty socket.
    static constexpr const char* kLockSprite = "slot_line_lock";
    static constexpr const char* kEmptySprite = "slot_line_empty";
    // The plain border round a slot line's icon.
    static constexpr const char* kBorderSprite = "slot_line_border";
    static constexpr float kTopRow = 242.0f;
    // The next and close buttons' captions (our own rows of the text table).
    static constexpr uint32_t kNextText = 9341;
    static constexpr uint32_t kCloseText = 9342;
    // The detail button's and the slot view's action buttons' captions (our own rows): action A
    // pays in gems, action B in gold, the main button exchanges the slot's character.
    static constexpr uint32_t kDetailText = 9343;
    static constexpr uint32_t kActionAText = 9344;
    static constexpr uint32_t kActionBText = 9345;
    static constexpr uint32_t kExchangeText = 9346;
    static constexpr int32_t kMaterials = 5;
    static constexpr int32_t kPoolRows = 4;
    static constexpr float kRowHeight = 80.0f;
    static constexpr float kRowSpacing = 10.0f;
    static constexpr NuvraEngine::Vector2 kListCentre{-300.0f, -20.0f};
    static constexpr NuvraEngine::Vector2 kListSize{260.0f, 400.0f};
    static constexpr NuvraEngine::Vector2 kContentCentre{120.0f, 55.0f};
    static constexpr NuvraEngine::Vector2 kContentSize{560.0f, 300.0f};
    // The gauge, from the content's centre.
    static constexpr NuvraEngine::Vector2 kGaugeCentre{0.0f, -50.0f};
    static constexpr NuvraEngine::Vector2 kGaugeSize{440.0f, 28.0f};
    static constexpr NuvraEngine::Vector2 kAreaCentre{120.0f, -170.0f};
    static constexpr NuvraEngine::Vector2 kAreaSize{560.0f, 130.0f};
    // The first material slot, from the area's centre.
    static constexpr float kSlotX = -220.0f;
    static constexpr float kSlotStep = 110.0f;
    static constexpr float kSlotSize = 96.0f;
    // RGB.
    static constexpr uint8_t kPanel[3] = {26, 30, 46};
    static constexpr uint8_t kList[3] = {40, 52, 78};
    static constexpr uint8_t kRow[3] = {88, 100, 136};
    static constexpr uint8_t kContent[3] = {48, 58, 88};
    static constexpr uint8_t kGaugeBack[3] = {20, 20, 26};
    static constexpr uint8_t kGaugeFill[3] = {90, 200, 110};
    static constexpr uint8_t kArea[3] = {36, 44, 66};
    static constexpr uint8_t kSlotPlate[3] = {70, 78, 104};
    static constexpr uint8_t kButton[3] = {70, 120, 90};
    static constexpr uint8_t kIntro[3] = {110, 70, 60};
    // The slot view: its list's rows, the action buttons and the currency bar (from the screen's
    // centre, on the title's row).
    static constexpr int32_t kSlotPoolRows = 5;
    static constexpr float kSlotRowHeight = 60.0f;
    static constexpr NuvraEngine::Vector2 kActionSize{150.0f, 48.0f};
    static constexpr float kCurrencyAX = -380.0f;
    static constexpr float kCurrencyStep = 170.0f;
    static constexpr NuvraEngine::Vector2 kCurrencySize{150.0f, 36.0f};
    static constexpr uint8_t kSlotIcon[3] = {220, 190, 90};
    static constexpr uint8_t kSlotLock[3] = {150, 60, 60};
    static constexpr uint8_t kSlotEmpty[3] = {60, 66, 84};
    static constexpr uint8_t kSlotSelected[3] = {250, 240, 120};
    // The lines' entry widgets (from the row's centre): a progress line's frame and icon, a slot
    // line's grade badge and lock mark, and their plates.
    static constexpr NuvraEngine::Vector2 kEntryIconCentre{80.0f, 12.0f};
    static constexpr NuvraEngine::Vector2 kSlotFrameCentre{-62.0f, 16.0f};
    static constexpr NuvraEngine::Vector2 kSlotMarkCentre{45.0f, 16.0f};
    static constexpr uint8_t kEntryFrame[3] = {150, 110, 220};
    static constexpr uint8_t kSlotBorder[3] = {120, 100, 60};
    static constexpr uint8_t kFigureIcon[3] = {200, 170, 80};
    static constexpr uint8_t kCurrencyPlate[3] = {34, 40, 60};
    // Over a greyed action button.
    static constexpr uint8_t kGrey[3] = {96, 96, 96};
    // The backdrops and the intro's pictures (from the intro's centre, the second at -x).
    static constexpr uint8_t kProgressBackdrop[3] = {34, 44, 40};
    static constexpr uint8_t kSlotBackdrop[3] = {46, 34, 52};
    static constexpr uint8_t kIntroPicture[3] = {170, 140, 100};
    static constexpr NuvraEngine::Vector2 kIntroPictureCentre{-140.0f, 80.0f};
    static constexpr NuvraEngine::Vector2 kIntroPictureSize{200.0f, 120.0f};
};

void RegisterEntryProgressPrefabClasses();

UIPrefabSpec EntryProgressWindowPrefab();
// The rows of the text table the prefab's captions show.
std::vector<std::pair<uint32_t, std::u16string>> EntryProgressTextRows();
// The sprites the prefab draws: the gauge's fill and the slot lines' border and two marks.
std::vector<UISpriteSpec> EntryProgressSpriteSpecs();
// The bundle of window 12's prefab and its sprites (the UI writer's, LZMA); empty with error when it
// cannot be made. Needs the classes registered and a script manager.
std::vector<uint8_t> BuildEntryProgressPrefabBundle(const std::string& bundleName, std::string& error);
