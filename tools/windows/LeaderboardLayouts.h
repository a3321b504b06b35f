// Window 106 ("UI106Leaderboard", LeaderboardWindow) for the window bench: its menu list of
// group and board lines (LeaderboardMenuRow over its "Label"; the menu's first board is chosen as the
// lines come in; the lines take no taps yet), its entry list of
// ranking rows (each line a RankingRow over its portrait, medal with its label, place, name,
// level, score, second value, two title pictures with the title text and one item cell), the own
// entry's row below it (a RankingRow over the same texts, portrait and medal), the detail panel
// and the empty-ranking object; the window finds each part by name. Its text rows:
// the level format and the score and second-value formats of the demo ranking kind
// (kDemoKindValue, a plain score). Main thread; the leaderboard's classes must be registered
// (RegisterLeaderboardClasses, RegisterLeaderboardWindowClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct LeaderboardLayout
{
    static constexpr int32_t kWindowId = 106;
    static constexpr const char* kWindowName = "UI106Leaderboard";
    static constexpr NuvraEngine::Vector2 kListCentre{95.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kListSize{760.0f, 400.0f};
    static constexpr NuvraEngine::Vector2 kOwnRowCentre{95.0f, -212.0f};
    // The menu of group and board lines, left of the entries.
    static constexpr NuvraEngine::Vector2 kMenuCentre{-385.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kMenuSize{180.0f, 400.0f};
    static constexpr float kMenuLineHeight = 56.0f;
    static constexpr int32_t kMenuPoolSize = 7;
    static constexpr float kLineHeight = 80.0f;
    static constexpr int32_t kPoolSize = 8;
    static constexpr ColorRGBA32 kNameColour{255, 232, 193, 255};
    static constexpr ColorRGBA32 kLevelColour{200, 200, 200, 255};
    static constexpr ColorRGBA32 kScoreColour{120, 220, 255, 255};
    // The demo ranking kind and its formats' text ids.
    static constexpr uint16_t kDemoKindValue = 300;
    static constexpr uint32_t kScoreText = 930106;
    static constexpr uint32_t kValueText = 930107;
};

WindowLayout LeaderboardWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> LeaderboardWindowTextRows();
