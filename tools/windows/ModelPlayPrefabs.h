// The prefab of window 110 (the model play, "UI110", ModelPlayWindow) for fixtures and the
// demo, with every widget the window binds. Placed from the screen's centre in canvas units (the
// window's root stretches over the screen):
//
// - the back picture over the screen and the dark "Frame" the start and result panels show;
// - the model's place on the right (kModelCentre): the "ModelButton" plate (a tap calls
//   OnModelClicked) holding the "StagePicture", the "ModelParent" the model loads under over it
//   and the action markers "MarkerA" and "MarkerB" beside it;
// - "StartPanel" on the left: the "Title" and "Subtitle" (labels 0 and 1), the six rule lines
//   "Rule5".."Rule10" (labels 5 to 10), the two lines of the play's rules ("RuleText1", "RuleText2"),
//   the rules picture, the reward mark and the "StartButton" (OnStart) with its "Label" (label 13);
// - "IntroPanel": the "IntroHint" (label 12) over the pulsing plate and the moving arrow;
// - "PlayPanel": the "Countdown" (label 11), the counts "FirstCount" and "SecondCount" (labels 2
//   and 3), the "Goal" (label 4), the progress bar "Progress" (a horizontal fill of kBarSprite,
//   kBarSize at kBarCentre) over its "Track", the tap hint, the wave label and the three stage banners;
// - "ResultPanel": the "Result" text, the lines "Result14" and "Result15" (labels 14 and 15) and
//   the "CloseButton" (OnClose) with its "Label" (label 16);
// - the option toggle at the bottom left (hidden until the server's flag shows it).
//
// Texts are stored without a font (the reader's default). The classes are registered by
// RegisterModelPlayPrefabClasses before the prefab is made or loaded. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UIPrefabSpec;
struct UISpriteSpec;

struct ModelPlayPrefabLayout
{
    // The window's name and its prefab's (its first five characters).
    static constexpr const char* kWindowName = "UI110ModelPlay";
    static constexpr const char* kPrefabName = "UI110";
    static constexpr NuvraEngine::Vector2 kModelCentre{250.0f, -10.0f};
    static constexpr NuvraEngine::Vector2 kModelSize{260.0f, 320.0f};
    static constexpr NuvraEngine::Vector2 kBarCentre{-200.0f, -150.0f};
    static constexpr NuvraEngine::Vector2 kBarSize{360.0f, 28.0f};
    // The bar's sprite (white, tinted kBar): a filled image draws its fill only over a sprite.
    static constexpr const char* kBarSprite = "model_play_bar";
    // RGB.
    static constexpr uint8_t kFrame[3] = {28, 30, 46};
    static constexpr uint8_t kModelPlate[3] = {64, 78, 112};
    static constexpr uint8_t kTrack[3] = {40, 44, 60};
    static constexpr uint8_t kBar[3] = {90, 200, 120};
    static constexpr uint8_t kButton[3] = {70, 120, 90};
    static constexpr uint8_t kMarker[3] = {240, 160, 40};
    static constexpr uint8_t kBanner[3] = {150, 90, 200};
    static constexpr uint8_t kText[3] = {255, 255, 255};
    static constexpr uint8_t kTitle[3] = {255, 220, 90};
};

void RegisterModelPlayPrefabClasses();

// The text rows window 110 shows: its fixed labels, the countdown, goal and count formats and the
// result texts.
std::vector<std::pair<uint32_t, std::u16string>> ModelPlayTextRows();

// The sprites the prefab uses (the bundle it is written in must hold them).
std::vector<UISpriteSpec> ModelPlaySpriteSpecs();
UIPrefabSpec ModelPlayWindowPrefab();
