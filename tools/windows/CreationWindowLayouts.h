// Window layouts of the login window (101, "UI101Login", Window101) and the role creation (102,
// "UI102RoleCreation", Window102) for the window bench: the login's panels, its server texts,
// the form's title and captions; the creation's name field, two gender toggles and three class
// toggles (classes 0, 2 and 1, left to right; a change calls the window's OnGenderChanged or
// OnClassChanged), the class description, the account panel with its text and the random-name,
// random-action, reset and create buttons (calling OnRandomName, OnRandomAction, OnReset and
// OnCreate). Their text rows: the captions, the form's title, the toggles' and buttons' captions,
// the three class descriptions and the account panel's lines. Main thread; the windows' classes must be registered (RegisterLoginSceneClasses,
// RegisterWindow101Classes).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct CreationLayout
{
    static constexpr int32_t kLoginId = 101;
    static constexpr int32_t kCreationId = 102;
    // Centres in canvas units from the window's centre: the 960-wide reference canvas spans
    // +-480 x +-270 on the 1136 x 640 screen, and every rectangle stays inside it.
    static constexpr NuvraEngine::Vector2 kServerTextCentre{0.0f, -170.0f};
    static constexpr NuvraEngine::Vector2 kServerNameCentre{0.0f, -230.0f};
    static constexpr NuvraEngine::Vector2 kTitleCentre{0.0f, 230.0f};
    static constexpr NuvraEngine::Vector2 kAccountLabelCentre{-250.0f, 100.0f};
    static constexpr NuvraEngine::Vector2 kPasswordLabelCentre{-250.0f, 20.0f};
    static constexpr NuvraEngine::Vector2 kRulesCentre{0.0f, -80.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{420.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kPanelSize{840.0f, 320.0f};
    static constexpr NuvraEngine::Vector2 kClassTextCentre{-250.0f, 200.0f};
    static constexpr NuvraEngine::Vector2 kAccountPanelCentre{150.0f, -120.0f};
    static constexpr NuvraEngine::Vector2 kAccountTextSize{640.0f, 200.0f};
    // The toggles: gender A and B in a row, the classes 0, 2 and 1 in a row above them; their
    // captions (classes in the same order).
    static constexpr NuvraEngine::Vector2 kGenderCentres[2] = {{-350.0f, 40.0f}, {-150.0f, 40.0f}};
    static constexpr NuvraEngine::Vector2 kClassCentres[3] = {{-390.0f, 120.0f}, {-250.0f, 120.0f}, {-110.0f, 120.0f}};
    static constexpr NuvraEngine::Vector2 kGenderToggleSize{180.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kClassToggleSize{130.0f, 50.0f};
    // The name field with its random-name button beside it, the random-action button under them
    // and the reset and create buttons at the foot of the right half (clear of the account
    // panel); the buttons' captions.
    static constexpr NuvraEngine::Vector2 kNameFieldCentre{190.0f, 200.0f};
    static constexpr NuvraEngine::Vector2 kNameFieldSize{280.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kRandomNameCentre{400.0f, 200.0f};
    static constexpr NuvraEngine::Vector2 kRandomActionCentre{260.0f, 115.0f};
    static constexpr NuvraEngine::Vector2 kResetCentre{140.0f, 30.0f};
    static constexpr NuvraEngine::Vector2 kCreateCentre{360.0f, 30.0f};
    static constexpr NuvraEngine::Vector2 kButtonSize{120.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kWideButtonSize{240.0f, 56.0f};
    static constexpr uint32_t kRandomNameText = 10216;
    static constexpr uint32_t kRandomActionText = 10217;
    static constexpr uint32_t kResetText = 10218;
    static constexpr uint32_t kCreateText = 10219;
    static constexpr uint32_t kGenderTexts[2] = {10211, 10212};
    static constexpr uint32_t kClassTexts[3] = {10213, 10214, 10215};
    static constexpr int32_t kToggleFontSize = 24;
    static constexpr ColorRGBA32 kToggleTint{90, 100, 140, 255};
    static constexpr ColorRGBA32 kFieldTint{40, 44, 64, 255};
    static constexpr ColorRGBA32 kCheckColour{255, 220, 90, 255};
    static constexpr int32_t kFontSize = 30;
    static constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kServerColour{150, 230, 255, 255};
};

WindowLayout LoginWindowLayout();
WindowLayout RoleCreationWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> CreationTextRows();
