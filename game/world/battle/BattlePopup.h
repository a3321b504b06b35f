// BattlePopup: the pooled overlay of the battle screen that shows a number or a word over a unit
// (damage, healing, misses and the like) and rises and fades away. ShowEntry takes the texts,
// colour and icon of its kind (kinds 0 to 17, larger kinds as 1's colour with their texts),
// places itself 25 units above the given point plus the running offset and plays its one
// sequence: with a main text a scale to 1.5 over time factor x 0.15 s (out-quint) beside a move
// of half the rise over time factor x 0.3 s, then a move of 1.5 x the rise over time factor x
// 0.6 s beside the fades (out-expo); the rise is a fifth of the screen height. It answers the
// height it took (22.5 for kinds 0 to 2, 45 for the others, 0 when both texts are empty and
// nothing shows). ShowEntries is the routine that shows a list of entries 0.15 s apart, each
// above the one before. When the sequence ends or is killed the popup hides and goes back to
// its pool (the release hook; InstallBattlePopupPool makes it the battle window's). Given back to
// the pool while it shows, it stops its sequence without running its end. A component on the
// popup prefab; main thread.
// BattlePopupQueue is the routine of a unit's list of entries on the battle screen: one popup
// from the window's pool an entry, shown over the unit's model at the running offset, 0.15 s
// apart; a popup that shows nothing (no model, no text) goes back at once.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "game/lib/generic/GameObjectPool.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

struct BattlePopupEntry;

namespace NuvraEngine
{
struct Color;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine
namespace DG::Tweening
{
class Sequence;
}
namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class BattlePopup final : public CachedBehaviour, public ISpawnable
{
public:
    static constexpr float kLowStep = 22.5f;
    static constexpr float kHighStep = 45.0f;
    static constexpr float kEntrySeconds = 0.15f;
    static constexpr const char* kPercentSuffix = "%";
    using ReleaseHook = void (*)(BattlePopup* popup);

    BattlePopup() {}

    static void SetReleaseHook(ReleaseHook hook) { s_ReleaseHook = hook; }
    void SetParts(NuvraEngine::GameObject* scale, NuvraEngine::UI::Text* main, NuvraEngine::UI::Text* value,
                  NuvraEngine::UI::Image* image);

    // Over the unit's model (its canvas position): the entry at the running offset; answers its
    // height. Follow keeps the popup over the unit while it lives.
    float ShowAt(NuvraEngine::GameObject* unitModel, const BattlePopupEntry& entry, float offset);
    void Follow();
    float ShowEntry(int32_t kind, System::String* mainText, System::String* valueText, float x, float y, float z,
                    float offset);
    System::Collections::IEnumerator* ShowEntries(System::Collections::Generic::List<BattlePopupEntry>* entries,
                                                 float x, float y, float z);
    // The two banners that slide across the screen: A a sweeping announcement (in from the right
    // to (0, 200), held a second, out to the left), B a caption with its plate (in to
    // (73, -247) with the window's effect 35, the text to (237, -195), held 1.55 s, faded out);
    // all times scaled by the time factor. The banner sprites are the prefab's own.
    void ShowBannerA(System::String* text);
    void ShowBannerB(System::String* text);
    void PlayWindowEffect();
    // A banner from the battle window's pool: A with a text (the window's banner), B with the text
    // of a text id (a skill's name). Nothing without the window.
    static void ShowWindowBanner(System::String* text);
    static void ShowWindowSkillName(uint32_t textId);
    void Release();
    void ClearSequence() { sequence = nullptr; }
    void Reset();
    void OnSpawn() override {}
    void OnDespawn() override;
    DG::Tweening::Sequence* GetSequence() const { return sequence; }
    NuvraEngine::UI::Text* GetMainText() const { return mainText; }
    NuvraEngine::UI::Text* GetValueText() const { return valueText; }
    NuvraEngine::UI::Image* GetIcon() const { return icon; }

    // The kind's colour (RGB out of 255, alpha 255).
    static NuvraEngine::Color KindColor(int32_t kind);

    static void RegisterClass(Runtime::ClassBuilder<BattlePopup>& builder);

private:
    NuvraEngine::GameObject* scaleTarget = nullptr;
    NuvraEngine::UI::Text* mainText = nullptr;
    NuvraEngine::UI::Text* valueText = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::GameObject* followUnit = nullptr;
    DG::Tweening::Sequence* sequence = nullptr;
    // A banner moved and scaled the text and the icon: they go back when the popup does.
    bool showedBanner = false;

    static inline ReleaseHook s_ReleaseHook = nullptr;
};

// Registers the popup's classes (the presentation's registration calls it).
void RegisterBattlePopupClasses();
// The views' popup lists go to the battle window's popup pool (BattlePopupQueue under the routine
// manager), and a popup whose show ended goes back to it; the window's skill names over units
// (BattleWindow::ShowUnitSkill) are one popup each of kind 12 over the unit's view.
void InstallBattlePopupPool();

class BattleUnitView;
class BattleWindow;

class BattlePopupQueue final : public System::Object, public System::Collections::IEnumerator
{
public:
    BattlePopupQueue() {}
    BattlePopupQueue(BattleWindow* window, BattleUnitView* view,
                     System::Collections::Generic::List<BattlePopupEntry>* entries)
        : window(window), view(view), entries(entries)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}
    float GetOffset() const { return offset; }

    static void RegisterClass(Runtime::ClassBuilder<BattlePopupQueue>& builder);

private:
    BattleWindow* window = nullptr;
    BattleUnitView* view = nullptr;
    System::Collections::Generic::List<BattlePopupEntry>* entries = nullptr;
    int32_t index = 0;
    float offset = 0.0f;
    System::Object* current = nullptr;
};

// The routine of BattlePopup::ShowEntries: one entry a step, then a wait of 0.15 s.
class BattlePopupRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    BattlePopupRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}
    float GetOffset() const { return offset; }

    static void RegisterClass(Runtime::ClassBuilder<BattlePopupRoutine>& builder);

private:
    friend class BattlePopup;

    BattlePopup* popup = nullptr;
    System::Collections::Generic::List<BattlePopupEntry>* entries = nullptr;
    int32_t index = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float offset = 0.0f;
    System::Object* current = nullptr;
};
