// The window bench's list window (window 199, "UI199BenchList", prefab "UI199"): a title and a
// vertical recycling list of kLineCount text lines (ids kLineTextBase + line) at kLineHeight a
// line over an 800 x 432 area. Shown without arguments the list has kLineCount lines; shown with
// arguments the first is the line count (a negative one is ignored). RegisterBenchWindowClasses
// registers the window and its line (with the UI framework's and the list's classes); the demo's
// script assembly registers them too, so the player can open the window. Main thread.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class LoopScrollList;
namespace NuvraEngine::UI
{
class Text;
}

struct BenchListLayout
{
    static constexpr int32_t kWindowId = 199;
    static constexpr const char* kWindowName = "UI199BenchList";
    static constexpr int32_t kLineCount = 200;
    static constexpr uint32_t kTitleText = 99000;
    static constexpr uint32_t kLineTextBase = 99001;
    static constexpr float kLineHeight = 48.0f;
    static constexpr int32_t kTitleFontSize = 36;
    static constexpr int32_t kLineFontSize = 28;
    static constexpr int32_t kPoolSize = 14;
    // Centred canvas points of the 960-unit-wide reference canvas.
    static constexpr NuvraEngine::Vector2 kTitleCentre{0.0f, 230.0f};
    static constexpr NuvraEngine::Vector2 kTitleSize{600.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kListCentre{0.0f, -30.0f};
    static constexpr NuvraEngine::Vector2 kListSize{800.0f, 432.0f};
    static constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kPanelFill{40, 44, 60, 255};
    static constexpr const char* kPanelSprite = "bench_panel";
};

// A line of the bench's list: its text shows the line's text.
class BenchListLine : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    int32_t GetShownLine() const { return shown; }
    static void RegisterClass(Runtime::ClassBuilder<BenchListLine>& builder);

private:
    int32_t shown = -1;
};

class BenchListWindow : public WindowBase
{
public:
    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    NuvraEngine::UI::Text* GetTitle() const { return title; }
    LoopScrollList* GetList() const { return list; }

    static void RegisterClass(Runtime::ClassBuilder<BenchListWindow>& builder);

private:
    void Refresh(int32_t lines);

    NuvraEngine::UI::Text* title = nullptr;
    LoopScrollList* list = nullptr;
};

void RegisterBenchWindowClasses();
