// LevelNoticeWindow: window 10, the notices NoticeQueueMgr queues when the player's level rises:
// first the level-up screen (level, three lines, effect 23 and sound 1011); on Continue each
// grant of the notice in turn (the item the notice grants for the player's class, then the
// features of its pairs): the icon shows, waits 0.5 s, flies 1 s to its place (target 0..3 by the
// feature's main-screen area, 4 for items), the feature's main-screen button is highlighted
// (effect 34; area 3 first expands a collapsed bar, area 2 opens the sub-panel) and the pair's
// guide group, when not 0, starts (GuideMgr, mode 2); the next pair follows only when its guide
// group is not 0. Without a visible main screen the notice is put back and the window closes.
// Built so far: the feature records, the class grant's item, the effects and the refresh after
// the last feature are reached through LevelNoticeSources (no feature record or item: that grant
// is skipped; no effect player: the flow goes on at once, as after a loaded effect). The level-up
// effect loops until the grant screen replaces it or the window hides. Owned by the UI manager's
// registry; main thread.
// Block 5 of the game's features.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Graphic;
class Image;
class Text;
} // namespace NuvraEngine::UI

namespace DG::Tweening
{
class Tweener;
}

struct LevelFeatureRecord
{
    uint16_t featureId = 0;
    uint32_t nameTextId = 0;
    uint16_t iconNumber = 0;
    uint8_t area = 0; // low two bits: the main-screen area
    uint16_t level = 0;
};

struct LevelGrantItem
{
    uint16_t id = 0; // 0: not found
    uint32_t descriptionTextId = 0;
    uint16_t iconNumber = 0;
};

struct LevelNoticeSources
{
    bool (*featureRecord)(uint16_t featureId, LevelFeatureRecord& record) = nullptr;
    // The item a grant id gives the player's class.
    bool (*grantItem)(uint16_t grantId, LevelGrantItem& item) = nullptr;
    // The effect's handle (null: none to stop later).
    System::Object* (*playEffect)(int32_t effectId, bool loop, NuvraEngine::Transform* parent) = nullptr;
    void (*stopEffect)(System::Object* effect) = nullptr;
    void (*playSound)(int32_t soundId) = nullptr;
    // After the last feature, once nothing is queued and window 10 is hidden.
    void (*allShown)() = nullptr;
};

class LevelNoticeWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 10;
    static constexpr uint32_t kLevelText = 20008;
    static constexpr uint32_t kFeatureGrantText = 21472;
    static constexpr uint32_t kItemGrantText = 21530;
    static constexpr uint32_t kItemGrantDetailText = 21531;
    static constexpr int32_t kLevelUpEffect = 23;
    static constexpr int32_t kGrantEffect = 32;
    static constexpr int32_t kHighlightEffect = 34;
    static constexpr int32_t kLevelUpSound = 1011;
    static constexpr int32_t kFlyTargetCount = 5;
    static constexpr int32_t kGuideMode = 2;
    static constexpr const char* kFeatureIconFormat = "feature_icon_";

    LevelNoticeWindow() {}

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;

    void ShowLevelUp();
    void Continue();
    bool ShowGrant();
    void Finish();
    static void ShowNextFeature();

    bool IsBusy() const { return busy; }
    bool IsFeaturePass() const { return featurePass; }
    bool IsFlying() const { return flying; }
    DG::Tweening::Tweener* GetFlyTween() const { return flyTween; }

    static void SetSources(const LevelNoticeSources& sources);

    float flyDelay = 0.5f;
    float flyMove = 1.0f;
    NuvraEngine::Vector3 iconStart{};
    NuvraEngine::GameObject* levelGroup = nullptr;
    NuvraEngine::GameObject* unlockGroup = nullptr;
    NuvraEngine::GameObject* unlockExtra = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* line1Text = nullptr;
    NuvraEngine::UI::Text* line2Text = nullptr;
    NuvraEngine::UI::Text* line3Text = nullptr;
    NuvraEngine::UI::Graphic* backdrop = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* iconLabel = nullptr;
    NuvraEngine::UI::Text* grantText = nullptr;
    System::ArrayOf<NuvraEngine::Transform*>* flyTargets = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<LevelNoticeWindow>& builder);

private:
    void Fly();
    void FlyFrame(float time);
    void Arrived();
    void HighlightFeature();
    // Area 3 expands a collapsed main-screen bar, area 2 opens its sub-panel.
    void AdjustMainScreen();
    void GuideDone();
    bool LoadFeature(uint16_t featureId);
    void StopRunningEffect();

    bool flying = false;
    bool featurePass = false;
    bool busy = false;
    float flyElapsed = 0.0f;
    NuvraEngine::Vector3 flyFrom{};
    NuvraEngine::Vector3 flyTo{};
    DG::Tweening::Tweener* flyTween = nullptr;
    System::Object* effect = nullptr;
    LevelFeatureRecord featureRecord{};
    LevelGrantItem itemRecord{};

    friend void LevelNoticeFlyFrame(System::Object* target, const float* values);
    friend void LevelNoticeFlyRead(System::Object* target, float* values);
};

void RegisterLevelNoticeClasses();
