// HeadLabel: the label over an actor body's head: its name and title lines (from the owner's
// info), the title id it shows, a mark mode, and a speech bubble that hides once its seconds ran
// out (counted in Update). Bind ties it to an owner with a kind; FollowOwner, while the label and
// the owner's head anchor are active, puts it at the anchor facing as the main camera does. The
// drawing of the lines and the bubble comes with the label's UI. A label taken from the pool
// starts empty; one given back forgets its owner.
//
// The icon (a quest or kind icon): SetIcon shows the icon group for an id other than 0 and 255
// unless hidden; SetIconSprite keeps the id shown (0 and 255 clear it to 0 and hide the icon;
// hidden hides the group and keeps the id; a changed id drops the kind icon's sprite). Speech: a text longer than kShortSpeech characters
// is laid out at the label's fixed speech width, a shorter one at its own width; a style other
// than 0 that differs from the last one becomes the bubble's style (the last one is kept
// otherwise). The hit-point bar: shown while bound and wanted (SetHpBarWanted) or while its
// fill moves; SetHpFill moves the fill to a value over kFillSeconds (the same value: nothing
// but showing the bar); AnimateHpFill over seconds x kFillSeconds, hiding the bar at its end.
//
// The widgets (set by the label's prefab; a label without them keeps the same state, drawn by
// nothing): the name group and text, the title group and text, the bubble and its text, the
// hit-point bar group and its fill image (fill amount = the fill), the icon group; the bubble's
// sizer takes the fixed speech width for a long speech (enabled) and 0 for a short one
// (disabled); a new speech style sets the bubble's sprite (kBubbleSprite with the style), and for
// style 196 pale grey text in the middle, margins 50, 50, 15, 10 and the shadow on, for style 126
// brown text at the top, margins 20 and the shadow off. Each change
// shows or hides its widget and writes its text or fill; Relayout stacks them upwards from y 0:
// the name at 0 (its height counted while shown), the bubble and the title at the next height
// (the title's height counted when the bubble shows, or when the title does), the bar group half
// the fill's height higher (its height counted while shown), the extra marker (while shown)
// centred half its height higher, then the icon group. The name group shows while bound, the
// name may show (SetNameVisible) and the name is not empty; the extra marker while asked for.
//
// A label of the overlay window (window 8, its pool's element: the window's bar template carries
// its name and hit-point bar as the children kNameChild, kHpBarChild and kHpFillChild, which
// FindWidgets takes) sits under the window's anchor of its kind; while a timed speech shows it
// moves to the speaking anchor (kSpeakingLayer, drawn above the others) and goes back to its
// kind's when the speech ends or hides.
//
// HeadLabelMgr: the labels of the actors. While the UI manager holds window 8 with its bars, Spawn
// (owner, visible, kind) takes one of the window's elements through ActorBarSpawner (the owner's
// PrepareBar, local position zero, local scale 0.02, active as asked, under the window's anchor of
// the kind), made a label the first time (its widgets found by name), and binds it to the owner;
// Release gives such a label back to the window's pool. Otherwise (no window 8, a window without
// bars, an empty pool, no owner) the labels come from the manager's own pool, kept inactive under
// the manager's root (which survives scene loads): Spawn takes the last one given back, or makes
// one (a copy of the label prefab when one is installed, else a bare label) placed and bound the
// same way; Release gives it back (null: nothing; beyond 16 kept it is destroyed at the end of the
// frame). Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/framework/CachedBehaviour.h"

#include <cstdint>

class ActorBody;
class FxHandle;

namespace System
{
class Object;
class String;
template <class T>
class ArrayOf;
} // namespace System
namespace NuvraEngine
{
class Behaviour;
class GameObject;
namespace UI
{
class Image;
class LayoutElement;
class LayoutGroup;
class Text;
} // namespace UI
} // namespace NuvraEngine

// The widgets a label's prefab gives it (any may be null).
struct HeadLabelWidgets
{
    NuvraEngine::GameObject* nameGroup = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::GameObject* titleGroup = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Image* titleIconLeft = nullptr;
    NuvraEngine::UI::Image* titleIconRight = nullptr;
    NuvraEngine::UI::Image* badgeIcon = nullptr;
    NuvraEngine::UI::Image* speechBg = nullptr;
    NuvraEngine::UI::Text* speechText = nullptr;
    NuvraEngine::UI::LayoutElement* speechSizer = nullptr;
    NuvraEngine::UI::LayoutGroup* speechPadding = nullptr;
    NuvraEngine::Behaviour* speechShadow = nullptr;
    NuvraEngine::GameObject* hpBarGroup = nullptr;
    NuvraEngine::UI::Image* hpFill = nullptr;
    NuvraEngine::GameObject* iconGroup = nullptr;
    NuvraEngine::UI::Image* iconImage = nullptr;
    NuvraEngine::GameObject* extraObject = nullptr;
};

class HeadLabel final : public CachedBehaviour
{
public:
    static constexpr float kScale = 0.02f;
    static constexpr int32_t kShortSpeech = 10;
    static constexpr float kFillSeconds = 0.8f;
    static constexpr uint8_t kNoIcon = 255;
    static constexpr int32_t kShadowedStyle = 196;
    static constexpr int32_t kPlainStyle = 126;
    // The bubble sprite's name, with the style number.
    static constexpr char kBubbleSprite[] = "speech_bubble_";
    // The title frame icons' sprite name, with the title's picture number.
    static constexpr char kTitleFrameSprite[] = "title_frame_";
    static constexpr int32_t kShowTitlesFlag = 10;
    static constexpr int32_t kTitleEffectKind = 3;
    static constexpr int32_t kTitleEffectLayer = 12;
    static constexpr float kBadgeHeight = 3.4f;
    // The name colours: colour table entries.
    static constexpr int32_t kWhiteEntry = 0;
    static constexpr int32_t kRedEntry = 15;
    static constexpr int32_t kYellowEntry = 19;
    static constexpr int32_t kCyanEntry = 31;

    // The overlay window's anchor a speaking label moves to.
    static constexpr int32_t kSpeakingLayer = 3;
    // The children of the overlay window's bar template a label's widgets are.
    static constexpr char kNameChild[] = "Name";
    static constexpr char kHpBarChild[] = "HpBar";
    static constexpr char kHpFillChild[] = "HpFill";

    HeadLabel() {}

    void Bind(ActorBody* value, uint8_t labelKind);
    // The name group and its text, the hit-point bar group and its fill image from the label's
    // children of those names (kHpFillChild under kHpBarChild); a child that is missing leaves
    // its widget unset.
    void FindWidgets();
    ActorBody* GetOwner() const { return owner; }
    uint8_t GetKind() const { return kind; }

    void FollowOwner();
    // The owner's name, coloured by its relation: the relation source is the ModelHost beside
    // the owner's body (its description's mark, 0-2), hostile as the installed hostility test
    // answers (test kind 1 when the host's object's tag contains SceneTrigger::kPlayerTag, else
    // 2, for the owner's relation owner: a following body's Follower::GetRelationOwner, else the
    // owner's body; no test: not hostile, a log line the first time). Red when hostile, else
    // yellow for mark 2, cyan for mark 1 and white for mark 0 (another mark keeps the colour); a
    // mark other than 0 shows the badge (NameBadge::BadgeSprite) left of the name at height
    // kBadgeHeight, mark 0 hides it. Unbound or without a host: mark 0, not hostile.
    void RefreshName(bool relayout);
    using HostilityTest = bool (*)(int32_t testKind, System::Object* relationOwner);
    static void SetHostilityTest(HostilityTest test) { s_HostilityTest = test; }
    NuvraEngine::Color GetNameColour() const { return nameColour; }
    bool IsBadgeShown() const { return badgeShown; }
    void RefreshTitle(bool relayout);
    // The title of a title id: nothing but the title line hidden while the show-titles setting
    // (account flag kShowTitlesFlag) is off; else the title's effect stopped, and for id 0 or an
    // id without a title row (none before the title table is stored) the empty title; else the
    // title's name (TitleRules::DisplayName, coloured by its colour code), both frame icons
    // showing the frame sprite of its picture number (kTitleFrameSprite and the number; none and
    // hidden for 0) and, for an effect id, the effect (kind 3, layer 12, looping) under the
    // title group, kept until the next title.
    void ShowTitleId(int32_t id, bool relayout);
    uint8_t GetTitleFrame() const { return titleFrame; }
    FxHandle* GetTitleEffect() const { return titleEffect; }
    void SetMarkMode(uint8_t mode, bool hidden);
    void ShowSpeech(int32_t speechKind, System::String* text, float seconds);
    // The bubble hidden and its text emptied.
    void HideSpeech();
    void Update();

    // The name line's text set (the group shows while bound, the name may show and the text is
    // not empty, and then the label relayouts); ColorizeName wraps the name in a colour tag.
    void SetName(System::String* text);
    void ColorizeName(NuvraEngine::Color colour);
    // The title line's text set, shown when not empty.
    void SetTitle(System::String* text, bool relayout);

    System::String* GetName() const { return nameValue; }
    System::String* GetTitle() const { return titleValue; }
    bool IsTitleShown() const { return titleShown; }
    int32_t GetTitleId() const { return titleId; }
    uint8_t GetMarkMode() const { return markMode; }
    bool IsSpeaking() const { return speechLeft > 0.0f; }
    System::String* GetSpeech() const { return speech; }
    int32_t GetSpeechKind() const { return speechKind; }
    void SetIcon(bool relayout, bool hidden, uint8_t id);
    void SetIconSprite(uint8_t id, bool hidden);
    uint8_t GetIconId() const { return iconId; }
    bool IsIconShown() const { return iconShown; }
    // The kind icon of a unit kind: KindIconName's sprite (the UI's cached sprite of that name) in
    // the icon image, and the icon group shown unless hidden; a kind without a name changes
    // nothing. The quest icon's id is kept.
    void SetKindIcon(int32_t unitKind, bool hidden);
    // The sprite name of a unit kind's icon (kinds 0 to kKindCount - 1), from the table the game's
    // data installs (SetKindIconNames: one name a kind, in kind order; an empty name: no icon);
    // the empty text for a kind outside the table or without a name.
    static constexpr int32_t kKindCount = 20;
    static System::String* KindIconName(int32_t unitKind);
    static void SetKindIconNames(System::ArrayOf<System::String*>* names);
    // Whether the last speech is laid out at the fixed speech width (the speech text's font size
    // x 10, measured when the label binds or clears).
    bool UsesSpeechWidth() const { return speechWide; }
    float GetSpeechWidth() const { return speechWidth; }
    int32_t GetSpeechStyle() const { return speechStyle; }
    // The name may show (on at binding); unchanged: nothing.
    void SetNameVisible(bool value);
    bool GetNameVisible() const { return nameVisible; }
    // Bound and the name may show.
    bool IsNameShown() const;
    // The extra marker shows (off at binding), then the label relayouts.
    void SetExtraVisible(bool value);
    bool GetExtraVisible() const { return extraVisible; }
    void SetHpBarWanted(bool value);
    bool GetHpBarWanted() const { return hpBarWanted; }
    bool IsHpBarShown() const { return hpBarShown; }
    void SetHpFill(bool relayout, float value);
    void AnimateHpFill(float value, float seconds);
    float GetHpFill() const { return fillAmount; }

    // Relayouts asked so far.
    int32_t GetLayoutCount() const { return layouts; }
    void SetWidgets(const HeadLabelWidgets& widgets);
    HeadLabelWidgets GetWidgets() const;
    // Stacks the shown widgets (above) and counts the relayout.
    void Relayout();

    // Forgets the owner and every line (a label going to or coming from the pool).
    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<HeadLabel>& builder);

private:
    ActorBody* owner = nullptr;
    uint8_t kind = 0;
    System::String* nameValue = nullptr;
    System::String* titleValue = nullptr;
    bool titleShown = false;
    int32_t titleId = 0;
    uint8_t titleFrame = 0;
    FxHandle* titleEffect = nullptr;
    NuvraEngine::Color nameColour{1.0f, 1.0f, 1.0f, 1.0f};
    bool badgeShown = false;
    uint8_t markMode = 0;
    bool markHidden = false;
    System::String* speech = nullptr;
    int32_t speechKind = 0;
    float speechLeft = 0.0f;
    int32_t layouts = 0;
    uint8_t iconId = 0;
    bool iconShown = false;
    bool speechWide = false;
    int32_t speechStyle = 0;
    bool hpBarWanted = false;
    bool hpBarShown = false;
    float fillAmount = 1.0f;
    float hpFrom = 1.0f;
    float hpTo = 1.0f;
    float hpSeconds = 0.0f;
    float hpElapsed = 0.0f;
    bool hpHideAtEnd = false;
    NuvraEngine::GameObject* nameGroup = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::GameObject* titleGroup = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Image* titleIconLeft = nullptr;
    NuvraEngine::UI::Image* titleIconRight = nullptr;
    NuvraEngine::UI::Image* badgeIcon = nullptr;
    NuvraEngine::UI::Image* speechBg = nullptr;
    NuvraEngine::UI::Text* speechText = nullptr;
    NuvraEngine::UI::LayoutElement* speechSizer = nullptr;
    NuvraEngine::UI::LayoutGroup* speechPadding = nullptr;
    NuvraEngine::Behaviour* speechShadow = nullptr;
    NuvraEngine::GameObject* hpBarGroup = nullptr;
    NuvraEngine::UI::Image* hpFill = nullptr;
    NuvraEngine::GameObject* iconGroup = nullptr;
    NuvraEngine::UI::Image* iconImage = nullptr;
    NuvraEngine::GameObject* extraObject = nullptr;
    float speechWidth = 0.0f;
    bool nameVisible = true;
    bool extraVisible = false;

    void StepHpFill(float deltaTime);
    // An overlay window's label goes under the window's anchor of that index (nothing for
    // another label, or without the window).
    void MoveToLayer(int32_t layer);
    // The widgets shown as the state says, with their texts and fill.
    void ShowWidgets();
    // The bubble's sprite, text colour, alignment, margins and shadow of a speech style.
    void ApplySpeechStyle(int32_t style);
    void SizeSpeech(bool wide);
    void MeasureSpeechWidth();
    bool IsBound() const;
    void ColourName(int32_t mark, bool hostile);

    static inline HostilityTest s_HostilityTest = nullptr;
    static inline bool s_HostilityWarned = false;
};

class HeadLabelMgr
{
public:
    static constexpr int32_t kKeptLabels = 16;
    static constexpr char kRootName[] = "HeadLabels";
    static constexpr char kLabelName[] = "HeadLabel";

    static HeadLabel* Spawn(ActorBody* owner, bool visible, uint8_t kind);
    // The object new labels are copied from (its HeadLabel with its widgets); null: bare labels.
    static void SetPrefab(NuvraEngine::GameObject* prefab);
    static void Release(HeadLabel* label);
    // Labels kept in the pool.
    static int32_t GetKeptCount();
};
