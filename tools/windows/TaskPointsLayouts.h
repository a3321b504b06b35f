// The layout of window 109 ("UI109TaskPoints", TaskPointsWindow) for the window bench and the
// demo's window bundle, with its text rows (the game's text ids where the window names them, our
// own captions otherwise): the three tabs over the task list (each line its task's description,
// its progress or its done mark), the points with their bar, the four
// reward slots (each a button with its icon, glow, required points and ready mark), the six
// labels, the help and close buttons. The window finds every widget by its name. Main thread;
// the window's classes must be registered (RegisterTaskPointsWindowClasses).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UIPrefabSpec;
struct UISpriteSpec;

struct TaskPointsLayout
{
    // Our own captions' rows of the text table.
    static constexpr uint32_t kTabTexts[3] = {917421, 917422, 917423};
    static constexpr uint32_t kHelpText = 917424;
    static constexpr uint32_t kCloseText = 917425;
    static constexpr uint32_t kReadyText = 917426;
    // A done task line's mark.
    static constexpr uint32_t kDoneText = 917427;
    // The points bar's sprite (white, tinted by the layout), which its fill cuts.
    static constexpr const char* kBarSprite = "task_points_bar";
};

UIPrefabSpec TaskPointsWindowPrefab();
std::vector<UISpriteSpec> TaskPointsSpriteSpecs();
std::vector<std::pair<uint32_t, std::u16string>> TaskPointsTextRows();
