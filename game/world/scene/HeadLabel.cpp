/*
 * Keeps the label over an actor's head: name, title, speech bubble, HP bar and icon. The setters
 * only change stored state; ShowWidgets copies that state to the widgets, and Relayout does the
 * same and then stacks the visible parts from the name upward. Update runs the two things that
 * take time, the HP fill and the speech countdown. HeadLabelMgr hands labels out, either on an
 * element of the overlay window or from its own pool, and in both cases calls Clear before Bind so
 * that nothing of the last owner remains.
 */
#include "game/world/scene/HeadLabel.h"

#include "game/framework/TextUtil.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/imgui/RectOffset.h"
#include "game/framework/ColorTable.h"
#include "game/data/DataMgr.h"
#include "game/data/records/TitleRow.h"
#include "game/data/tables/TitleRules.h"
#include "game/features/account/AccountStore.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/ui/ActorBarElement.h"
#include "game/ui/UIMgr.h"
#include "game/features/overlay/views/ActorBarSpawner.h"
#include "game/features/overlay/views/OverlayWindow.h"
#include "platform/runtime/System/Number.h"
#include "engine/ui/Text.h"
#include "game/data/records/ActorInfo.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/Follower.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneTrigger.h"
#include "game/ui/gameutil/NameBadge.h"
#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Stack.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::Vector3;

namespace
{
// The overlay window's bars while the UI manager holds window 8: the spawner, which fetches the
// window anew when the one it held was replaced; null without the window.
ActorBarSpawner* OverlayBars()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    OverlayWindow* overlay = nullptr;
    if (!UIMgr::get_Instance()->TryGetWindow(OverlayWindow::kWindowId, overlay))
        return nullptr;
    ActorBarSpawner* bars = ActorBarSpawner::get_Instance();
    if (bars->GetWindow() != overlay)
        bars->OnInit();
    return bars;
}

// A result tells that the label sits on an element of the overlay window; null, that it comes from
// the manager's own pool. MoveToLayer and Release choose their path by this. A destroyed component
// is turned into a plain null, so callers can compare with nullptr.
ActorBarElement* BarElementOf(HeadLabel* label)
{
    ActorBarElement* element = label->get_CachedGameObject()->GetComponent<ActorBarElement>();
    return NuvraEngine::Object::op_Implicit(element) ? element : nullptr;
}

NuvraEngine::Transform* ChildNamed(NuvraEngine::Transform* parent, const char* name)
{
    if (!NuvraEngine::Object::op_Implicit(parent))
        return nullptr;
    NuvraEngine::Transform* child = parent->Find(System::String::NewUtf8(name));
    return NuvraEngine::Object::op_Implicit(child) ? child : nullptr;
}
} // namespace

// The name is refreshed without a layout and the title with one, so the parts are stacked once,
// after both texts are known.
void HeadLabel::Bind(ActorBody* value, uint8_t labelKind)
{
    owner = value;
    kind = labelKind;
    nameVisible = true;
    MeasureSpeechWidth();
    RefreshName(false);
    RefreshTitle(true);
}

// Used for a label just added to an overlay element. It looks up the name and HP bar children
// only; a widget that stays null is skipped by the helpers that show and place things, so the
// label works with the parts it has.
void HeadLabel::FindWidgets()
{
    if (NuvraEngine::Transform* name = ChildNamed(get_CachedTransform(), kNameChild))
    {
        nameGroup = name->get_gameObject();
        nameText = nameGroup->GetComponent<NuvraEngine::UI::Text>();
    }
    if (NuvraEngine::Transform* bar = ChildNamed(get_CachedTransform(), kHpBarChild))
    {
        hpBarGroup = bar->get_gameObject();
        if (NuvraEngine::Transform* fill = ChildNamed(bar, kHpFillChild))
            hpFill = fill->get_gameObject()->GetComponent<NuvraEngine::UI::Image>();
    }
    MeasureSpeechWidth();
    Relayout();
}

// Does nothing for a pooled label, which has no bar element and stays under the manager's root.
void HeadLabel::MoveToLayer(int32_t layer)
{
    ActorBarElement* element = BarElementOf(this);
    if (element == nullptr)
        return;
    if (ActorBarSpawner* bars = OverlayBars())
        bars->AttachToAnchor(element, layer);
}

// With an inactive label, a lost owner or an inactive anchor the label keeps its last place and
// rotation. Update does not call this, so the label moves only when its caller asks.
void HeadLabel::FollowOwner()
{
    if (!get_CachedGameObject()->get_activeSelf() || !NuvraEngine::Object::op_Implicit(owner))
        return;
    NuvraEngine::GameObject* anchor = owner->GetHeadAnchor();
    if (!NuvraEngine::Object::op_Implicit(anchor) || !anchor->get_activeInHierarchy())
        return;
    // Local: the label sits under its layer root, which stays at the origin unturned, so the
    // anchor's world position and the camera's rotation (its Euler angles, without the round
    // trip through the angles) are written as they are.
    NuvraEngine::Transform* transform = get_CachedTransform();
    transform->set_localPosition(anchor->get_transform()->get_position());
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    if (NuvraEngine::Object::op_Implicit(camera))
        transform->set_localRotation(camera->get_transform()->get_rotation());
}

// Reads the name anew from the owner's info, so a text given by SetName or coloured by
// ColorizeName is replaced here. Mark and hostility need a ModelHost on the owner's object;
// without one the name is drawn as unmarked and not hostile.
void HeadLabel::RefreshName(bool relayout)
{
    ActorInfo* info = NuvraEngine::Object::op_Implicit(owner) ? owner->GetInfo() : nullptr;
    nameValue = info != nullptr ? info->Name : nullptr;
    int32_t mark = 0;
    bool hostile = false;
    ModelHost* source = IsBound() ? owner->get_CachedGameObject()->GetComponent<ModelHost>() : nullptr;
    if (NuvraEngine::Object::op_Implicit(source))
    {
        mark = source->GetDescription() != nullptr ? source->GetDescription()->mark : 0;
        const std::string tag = System::String::ToUtf8(source->get_CachedGameObject()->get_tag());
        // The tag only has to contain the player tag, not equal it.
        const bool player = tag.find(SceneTrigger::kPlayerTag) != std::string::npos;
        if (s_HostilityTest != nullptr)
        {
            // A body with a Follower is judged by its relation owner: the body itself for value
            // -1, otherwise the owner data. A body without one is judged as itself.
            Follower* follower = owner->get_CachedGameObject()->GetComponent<Follower>();
            System::Object* relationOwner = NuvraEngine::Object::op_Implicit(follower) ? follower->GetRelationOwner() : owner;
            hostile = s_HostilityTest(player ? 1 : 2, relationOwner);
        }
        else if (!s_HostilityWarned)
        {
            // Set before logging so that the message comes once and not at each refresh.
            s_HostilityWarned = true;
            NuvraEngine::Debug::Log(
                System::String::NewUtf8("Head label: no hostility test is installed; names show as not hostile"));
        }
    }
    ColourName(mark, hostile);
    if (relayout)
        Relayout();
    else
        ShowWidgets();
}

// Hostility wins over the mark for the colour, but not for the badge, which any non-zero mark
// shows. A mark other than 0, 1 or 2 on a name that is not hostile leaves the colour as it was.
void HeadLabel::ColourName(int32_t mark, bool hostile)
{
    if (hostile)
        nameColour = ColorTable::Entry(kRedEntry);
    else if (mark == 2)
        nameColour = ColorTable::Entry(kYellowEntry);
    else if (mark == 1)
        nameColour = ColorTable::Entry(kCyanEntry);
    else if (mark == 0)
        nameColour = ColorTable::Entry(kWhiteEntry);
    if (NuvraEngine::Object::op_Implicit(nameText))
        nameText->set_color(nameColour);
    badgeShown = mark != 0;
    if (!NuvraEngine::Object::op_Implicit(badgeIcon))
        return;
    if (badgeShown)
    {
        badgeIcon->set_sprite(NameBadge::BadgeSprite(mark));
        // Half the text width plus half the badge width, to the left: a text 100 wide and a badge
        // 20 wide give x = -(50 + 10) = -60, so with both centred the badge ends where the text
        // begins.
        const float nameWidth = NuvraEngine::Object::op_Implicit(nameText) ? nameText->get_preferredWidth() : 0.0f;
        auto* rect = dynamic_cast<NuvraEngine::RectTransform*>(badgeIcon->get_transform());
        if (rect != nullptr)
            rect->set_anchoredPosition(
                NuvraEngine::Vector2{-(nameWidth * 0.5f + rect->get_rect().width * 0.5f), kBadgeHeight});
    }
    badgeIcon->get_gameObject()->SetActive(badgeShown);
}

// Takes the title text from the owner's info, while ShowTitleId takes it from the title table.
// Both write titleValue, so the later call decides what is shown.
void HeadLabel::RefreshTitle(bool relayout)
{
    ActorInfo* info = NuvraEngine::Object::op_Implicit(owner) ? owner->GetInfo() : nullptr;
    titleValue = info != nullptr ? info->Title : nullptr;
    titleShown = titleValue != nullptr && titleValue->GetLength() > 0;
    if (relayout)
        Relayout();
    else
        ShowWidgets();
}

// Shows the title of a table row with its side icons and effect. The id is stored even when the
// account flag turns titles off; an id without a row ends with an empty title and no icons.
void HeadLabel::ShowTitleId(int32_t id, bool relayout)
{
    titleId = id;
    if (!AccountStore::get_Instance()->GetFlag(kShowTitlesFlag))
    {
        titleShown = false;
        ShowWidgets();
        return;
    }
    // The old effect is stopped before its handle is dropped, and the handle is cleared at once
    // because the paths below may start no new one.
    SceneFx::StopEffect(titleEffect);
    titleEffect = nullptr;
    DataMgr* data = DataMgr::get_Instance();
    // Before the title table is stored no id has a row.
    const bool known = id > 0 && id <= 0xFFFF && data->GetTitleTable() != nullptr;
    // The range test guards the cast to 16 bits: 70000 would otherwise become 4464 and could fetch
    // another title's row. An id that is refused gives a default row, whose id 0 is handled like a
    // row that was not found.
    const TitleRow row = known ? data->GetTitle(static_cast<uint16_t>(id)) : TitleRow{};
    if (row.id == 0)
    {
        titleFrame = 0;
        SetTitle(System::String::GetEmpty(), relayout);
        return;
    }
    // Doubles as a switch and a sprite number: 0 makes ShowWidgets hide both side icons, while 3
    // loads the sprite whose name is kTitleFrameSprite followed by "3". It is set before SetTitle,
    // which ends in ShowWidgets.
    titleFrame = row.value3;
    if (titleFrame != 0)
    {
        NuvraEngine::Sprite* frame =
            UIMgr::GetCachedAsset(System::String::Concat(System::String::NewUtf8(kTitleFrameSprite),
                                                         System::Number::ToString(static_cast<int32_t>(titleFrame))));
        for (NuvraEngine::UI::Image* icon : {titleIconLeft, titleIconRight})
            if (NuvraEngine::Object::op_Implicit(icon))
                icon->set_sprite(frame);
    }
    if (TitleRules::HasEffect(row))
    {
        // Under the title group the effect moves with the title when Relayout shifts it; without a
        // group it hangs on the label itself.
        NuvraEngine::Transform* parent =
            NuvraEngine::Object::op_Implicit(titleGroup) ? titleGroup->get_transform() : get_CachedTransform();
        const NuvraEngine::Vector3 zero{};
        titleEffect = SceneFx::PlayEffectFull(kTitleEffectKind, row.value9, kTitleEffectLayer, true, parent, false,
                                              false, zero, zero, zero, 1.0f, 0.0f, nullptr);
    }
    SetTitle(TitleRules::DisplayName(*data, row.id), relayout);
}

void HeadLabel::SetMarkMode(uint8_t mode, bool hidden)
{
    markMode = mode;
    markHidden = hidden;
}

// Zero or negative seconds mean a speech without a time limit: speechLeft stays 0, Update does not
// count it, and it remains until it is replaced, hidden or cleared.
void HeadLabel::ShowSpeech(int32_t kindOfSpeech, System::String* text, float seconds)
{
    speechKind = kindOfSpeech;
    // No text: the bubble only hides, with no time left to count.
    if (text == nullptr)
    {
        HideSpeech();
        return;
    }
    speech = text;
    speechLeft = seconds > 0.0f ? seconds : 0.0f;
    // A timed speech draws above the other labels until it ends.
    if (speechLeft > 0.0f)
        MoveToLayer(kSpeakingLayer);
    // A long text gets the fixed width from MeasureSpeechWidth and so wraps; one of at most
    // kShortSpeech characters keeps its own width.
    speechWide = text->GetLength() > kShortSpeech;
    SizeSpeech(speechWide);
    // Style 0 keeps the bubble's present look, and a style already applied is not loaded again.
    if (kindOfSpeech != 0 && kindOfSpeech != speechStyle)
    {
        speechStyle = kindOfSpeech;
        ApplySpeechStyle(kindOfSpeech);
    }
    ShowWidgets();
    // The whole label goes last among its siblings, so the bubble is drawn over the other labels
    // of the same layer.
    if (NuvraEngine::Object::op_Implicit(speechBg))
        get_CachedTransform()->SetAsLastSibling();
    Relayout();
}

// The layer test must come before speechLeft is zeroed: a positive value is the sign that
// ShowSpeech lifted the label, and kind is the layer it goes back to.
void HeadLabel::HideSpeech()
{
    if (speechLeft > 0.0f)
        MoveToLayer(kind);
    speech = nullptr;
    speechLeft = 0.0f;
    ShowWidgets();
}

// Replaces the text only until the next RefreshName, which reads the owner's info again. A layout
// is run only for a name that will be seen; otherwise the parts are just shown or hidden.
void HeadLabel::SetName(System::String* text)
{
    nameValue = text;
    if (IsBound() && nameVisible && text != nullptr && text->GetLength() > 0)
        Relayout();
    else
        ShowWidgets();
}

// Changes the stored text rather than the widget's colour, so the colouring lasts until nameValue
// is next set, for instance by RefreshName.
void HeadLabel::ColorizeName(NuvraEngine::Color colour)
{
    nameValue = TextUtil::Colorize(nameValue, colour.r, colour.g, colour.b, colour.a);
    ShowWidgets();
}

void HeadLabel::SetTitle(System::String* text, bool relayout)
{
    titleValue = text;
    titleShown = text != nullptr && text->GetLength() > 0;
    if (relayout)
        Relayout();
    else
        ShowWidgets();
}

// The layout element overrides the text's own width only while it is enabled, so a short speech
// switches it off instead of merely setting a width of 0.
void HeadLabel::SizeSpeech(bool wide)
{
    if (!NuvraEngine::Object::op_Implicit(speechSizer))
        return;
    speechSizer->set_enabled(wide);
    speechSizer->set_preferredWidth(wide ? speechWidth : 0.0f);
}

// Ten times the font size: size 24 gives a bubble text 240 wide. It depends on the speech widget
// and so is measured again when the widgets change; without the widget it is 0.
void HeadLabel::MeasureSpeechWidth()
{
    speechWidth = NuvraEngine::Object::op_Implicit(speechText) ? static_cast<float>(speechText->get_fontSize()) * 10.0f
                                                                : 0.0f;
}

// The bubble sprite follows any style number, but text colour, alignment, padding and shadow are
// known for two styles only. Another style changes the sprite and leaves the rest as it was.
void HeadLabel::ApplySpeechStyle(int32_t style)
{
    if (NuvraEngine::Object::op_Implicit(speechBg))
    {
        System::String* name = System::String::Concat(System::String::NewUtf8(kBubbleSprite), System::Number::ToString(style));
        speechBg->set_sprite(UIMgr::GetCachedAsset(name));
    }
    struct Look
    {
        int32_t colour;
        int32_t alignment;
        // Kept in the order of RectOffset's constructor: left, right, top, bottom.
        int32_t left, right, top, bottom;
        bool shadow;
    };
    // Colours 1 (pale grey) and 77 (brown); alignments middle centre (4) and upper centre (1).
    Look look{};
    if (style == kShadowedStyle)
        look = Look{1, 4, 50, 50, 15, 10, true};
    else if (style == kPlainStyle)
        look = Look{77, 1, 20, 20, 20, 20, false};
    else
        return;
    if (NuvraEngine::Object::op_Implicit(speechText))
    {
        speechText->set_color(ColorTable::Entry(look.colour));
        speechText->set_alignment(look.alignment);
    }
    if (NuvraEngine::Object::op_Implicit(speechPadding))
        speechPadding->set_padding(
            Runtime::New<NuvraEngine::RectOffset>(look.left, look.right, look.top, look.bottom));
    if (NuvraEngine::Object::op_Implicit(speechShadow))
        speechShadow->set_enabled(look.shadow);
}

// Also false once the owner is destroyed, even though the pointer is still set, so a label can
// become unbound without a call to Clear.
bool HeadLabel::IsBound() const
{
    return NuvraEngine::Object::op_Implicit(owner);
}

// Decides visibility here because SetIconSprite leaves iconShown alone when the id has not
// changed; asking again for an icon that was hidden therefore shows it. The layout may run first,
// since Relayout places the icon group whether it is shown or not.
void HeadLabel::SetIcon(bool relayout, bool hidden, uint8_t id)
{
    iconShown = id != 0 && id != kNoIcon && !hidden;
    if (relayout)
        Relayout();
    SetIconSprite(id, hidden);
}

void HeadLabel::SetIconSprite(uint8_t id, bool hidden)
{
    if (!IsBound())
        return;
    if (hidden)
        iconShown = false;
    else if (id != iconId)
    {
        // Both ways of saying "no icon", 0 and kNoIcon, are stored as 0.
        iconId = id == kNoIcon ? 0 : id;
        iconShown = iconId != 0;
        // A kind icon's sprite never stands for a quest icon, and a cleared icon has none.
        if (NuvraEngine::Object::op_Implicit(iconImage))
            iconImage->set_sprite(nullptr);
    }
    ShowWidgets();
}

namespace
{
// The kind icons' names, held by a GC handle while installed.
System::ArrayOf<System::String*>* s_KindIconNames = nullptr;
uint32_t s_KindIconHandle = 0;
} // namespace

// Gives the empty string when no names are installed, the kind is out of range or its entry is
// null. The array's length is tested besides kKindCount because the installed array may be
// shorter.
System::String* HeadLabel::KindIconName(int32_t unitKind)
{
    System::ArrayOf<System::String*>* names = s_KindIconNames;
    if (names == nullptr || unitKind < 0 || unitKind >= kKindCount || unitKind >= names->GetLength() ||
        names->At(unitKind) == nullptr)
        return System::String::GetEmpty();
    return names->At(unitKind);
}

// The static pointer alone would not keep the array alive; the handle does. The previous handle is
// freed first, so one array is held at a time, and null uninstalls the names.
void HeadLabel::SetKindIconNames(System::ArrayOf<System::String*>* names)
{
    if (s_KindIconHandle != 0)
        Runtime::GCHandle::Free(s_KindIconHandle);
    s_KindIconHandle = names != nullptr ? Runtime::GCHandle::New(names) : 0;
    s_KindIconNames = names;
}

// Shares the icon widget with the icons set by id and does not touch iconId. A kind without a name
// returns early and leaves the present icon as it is.
void HeadLabel::SetKindIcon(int32_t unitKind, bool hidden)
{
    System::String* name = KindIconName(unitKind);
    if (System::String::IsNullOrEmpty(name))
        return;
    if (NuvraEngine::Object::op_Implicit(iconImage))
        iconImage->set_sprite(UIMgr::GetCachedAsset(name));
    iconShown = !hidden;
    ShowWidgets();
}

// Goes through RefreshName, so a change of visibility also reads name, mark and hostility again.
void HeadLabel::SetNameVisible(bool value)
{
    if (value == nameVisible)
        return;
    nameVisible = value;
    RefreshName(false);
}

// A layout is needed in both directions, because the extra object's height moves the icon above
// it.
void HeadLabel::SetExtraVisible(bool value)
{
    extraVisible = value;
    Relayout();
}

// Tells whether the name is allowed to show, not whether there is one: with an empty text this can
// be true while ShowWidgets hides the group.
bool HeadLabel::IsNameShown() const
{
    return IsBound() && nameVisible;
}

// hpBarWanted is the caller's wish and hpBarShown the actual state. They can differ: SetHpFill and
// AnimateHpFill show the bar without it being wanted.
void HeadLabel::SetHpBarWanted(bool value)
{
    if (value == hpBarWanted)
        return;
    hpBarWanted = value;
    hpBarShown = IsBound() && hpBarWanted;
    if (hpBarShown)
        Relayout();
    else
        ShowWidgets();
}

// Shows the bar and lets it slide to the new value in kFillSeconds; a value equal to the present
// fill starts no slide.
void HeadLabel::SetHpFill(bool relayout, float value)
{
    hpBarShown = true;
    if (fillAmount == value)
    {
        ShowWidgets();
        return;
    }
    if (relayout)
        Relayout();
    else
        ShowWidgets();
    // Starts from the fill as drawn now, not from the last target, so a new value in the middle of
    // a slide causes no jump.
    hpFrom = fillAmount;
    hpTo = value;
    hpSeconds = kFillSeconds;
    hpElapsed = 0.0f;
    // Cancels the hiding that an earlier AnimateHpFill may still have pending.
    hpHideAtEnd = false;
}

// Shows the bar for the length of one change and hides it at the end. An unchanged value does
// nothing at all, so the bar does not appear.
void HeadLabel::AnimateHpFill(float value, float seconds)
{
    if (fillAmount == value)
        return;
    // Set before Relayout, which counts the bar's height only when the bar is shown.
    hpBarShown = true;
    Relayout();
    hpFrom = fillAmount;
    hpTo = value;
    // The argument is a factor on kFillSeconds, not a time: 2 makes the slide twice as long as
    // SetHpFill's.
    hpSeconds = seconds * kFillSeconds;
    hpElapsed = 0.0f;
    hpHideAtEnd = true;
}

// Idle only when the target is reached and the time is used up, which is also the state Clear
// leaves behind.
void HeadLabel::StepHpFill(float deltaTime)
{
    if (fillAmount == hpTo && hpElapsed >= hpSeconds)
        return;
    hpElapsed += deltaTime;
    // The second test makes a slide without length jump to its end at once and keeps the division
    // below from dividing by zero.
    if (hpElapsed >= hpSeconds || hpSeconds <= 0.0f)
    {
        // Assigned rather than computed, so that the exact comparison at the top holds from the
        // next frame on.
        fillAmount = hpTo;
        hpElapsed = hpSeconds;
        if (hpHideAtEnd)
            hpBarShown = false;
        hpHideAtEnd = false;
        ShowWidgets();
        return;
    }
    // Linear: from 1.0 to 0.4 with 0.25 of 0.5 seconds gone gives 1.0 - 0.6 * 0.5 = 0.7. Only the
    // fill image is written during the slide; the other widgets have not changed.
    fillAmount = hpFrom + (hpTo - hpFrom) * (hpElapsed / hpSeconds);
    if (NuvraEngine::Object::op_Implicit(hpFill))
        hpFill->set_fillAmount(fillAmount);
}

void HeadLabel::Update()
{
    // Must come first, because the speech part returns early when nothing is being counted.
    StepHpFill(NuvraEngine::Time::get_deltaTime());
    if (speechLeft <= 0.0f)
        return;
    speechLeft -= NuvraEngine::Time::get_deltaTime();
    if (speechLeft <= 0.0f)
    {
        speechLeft = 0.0f;
        speech = nullptr;
        // The layer is restored here and not through HideSpeech, which moves the label only while
        // speechLeft is still positive.
        MoveToLayer(kind);
        ShowWidgets();
    }
}

// Brings the label back to its unbound state, both when it is released and before it is bound
// again. The widgets themselves are kept. ShowWidgets comes last so that it hides what the cleared
// fields no longer allow.
void HeadLabel::Clear()
{
    owner = nullptr;
    kind = 0;
    nameValue = nullptr;
    titleValue = nullptr;
    titleShown = false;
    titleId = 0;
    titleFrame = 0;
    SceneFx::StopEffect(titleEffect);
    titleEffect = nullptr;
    ColourName(0, false);
    markMode = 0;
    markHidden = false;
    speech = nullptr;
    speechKind = 0;
    speechLeft = 0.0f;
    iconId = 0;
    iconShown = false;
    speechWide = false;
    // The bubble still has the last owner's look; with 0 stored, the next speech with a non-zero
    // style differs from it and is applied in full.
    speechStyle = 0;
    hpBarWanted = false;
    hpBarShown = false;
    // Fill and target are equal and both times are 0, so StepHpFill has nothing to do until a new
    // value is set.
    fillAmount = hpFrom = hpTo = 1.0f;
    hpSeconds = hpElapsed = 0.0f;
    hpHideAtEnd = false;
    nameVisible = true;
    extraVisible = false;
    MeasureSpeechWidth();
    ShowWidgets();
}

// Replaces the whole set, so a field left null drops that widget. To change one, take the set from
// GetWidgets, alter it and pass it back.
void HeadLabel::SetWidgets(const HeadLabelWidgets& widgets)
{
    nameGroup = widgets.nameGroup;
    nameText = widgets.nameText;
    titleGroup = widgets.titleGroup;
    titleText = widgets.titleText;
    titleIconLeft = widgets.titleIconLeft;
    titleIconRight = widgets.titleIconRight;
    badgeIcon = widgets.badgeIcon;
    speechBg = widgets.speechBg;
    speechText = widgets.speechText;
    speechSizer = widgets.speechSizer;
    speechPadding = widgets.speechPadding;
    speechShadow = widgets.speechShadow;
    hpBarGroup = widgets.hpBarGroup;
    hpFill = widgets.hpFill;
    iconGroup = widgets.iconGroup;
    iconImage = widgets.iconImage;
    extraObject = widgets.extraObject;
    MeasureSpeechWidth();
    Relayout();
}

// Returns a copy: changing it has no effect on the label until it is given to SetWidgets.
HeadLabelWidgets HeadLabel::GetWidgets() const
{
    HeadLabelWidgets widgets;
    widgets.nameGroup = nameGroup;
    widgets.nameText = nameText;
    widgets.titleGroup = titleGroup;
    widgets.titleText = titleText;
    widgets.titleIconLeft = titleIconLeft;
    widgets.titleIconRight = titleIconRight;
    widgets.badgeIcon = badgeIcon;
    widgets.speechBg = speechBg;
    widgets.speechText = speechText;
    widgets.speechSizer = speechSizer;
    widgets.speechPadding = speechPadding;
    widgets.speechShadow = speechShadow;
    widgets.hpBarGroup = hpBarGroup;
    widgets.hpFill = hpFill;
    widgets.iconGroup = iconGroup;
    widgets.iconImage = iconImage;
    widgets.extraObject = extraObject;
    return widgets;
}

namespace
{
bool Live(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// Writes only on a change, which lets ShowWidgets be called freely.
void ShowObject(NuvraEngine::GameObject* object, bool shown)
{
    if (Live(object) && object->get_activeSelf() != shown)
        object->SetActive(shown);
}

// Compares references, not characters: the same string object is skipped, while an equal text in
// another object is written again. Null is written as the empty string.
void ShowText(NuvraEngine::UI::Text* widget, System::String* text)
{
    if (Live(widget) && widget->get_text() != text)
        widget->set_text(text != nullptr ? text : System::String::GetEmpty());
}

bool IsShown(NuvraEngine::GameObject* object)
{
    return Live(object) && object->get_activeSelf();
}

// The rect's own height, without the scale of the transform; 0 for a missing widget or one without
// a RectTransform, so such a part takes no room in the stack.
float HeightOf(NuvraEngine::Component* widget)
{
    if (!Live(widget))
        return 0.0f;
    auto* rect = dynamic_cast<NuvraEngine::RectTransform*>(widget->get_transform());
    return rect != nullptr ? rect->get_rect().height : 0.0f;
}

float HeightOf(NuvraEngine::GameObject* object)
{
    return Live(object) ? HeightOf(object->get_transform()) : 0.0f;
}

// Changes y only, so x and z stay as the prefab or the badge placement set them, and writes
// nothing when y already fits.
void PlaceAt(NuvraEngine::Component* widget, float y)
{
    if (!Live(widget))
        return;
    NuvraEngine::Transform* transform = widget->get_transform();
    Vector3 position = transform->get_localPosition();
    if (position.y == y)
        return;
    position.y = y;
    transform->set_localPosition(position);
}

void PlaceAt(NuvraEngine::GameObject* object, float y)
{
    if (Live(object))
        PlaceAt(object->get_transform(), y);
}
} // namespace

// The one place where the stored state reaches the widgets; it moves nothing. The name also needs
// a live owner, while the other parts go by their own flags, which is why Clear has to reset
// those.
void HeadLabel::ShowWidgets()
{
    const bool bound = IsBound();
    ShowText(nameText, nameValue);
    ShowObject(nameGroup, bound && nameVisible && nameValue != nullptr && nameValue->GetLength() > 0);
    ShowText(titleText, titleValue);
    ShowObject(titleGroup, titleShown);
    for (NuvraEngine::UI::Image* icon : {titleIconLeft, titleIconRight})
        if (Live(icon))
            ShowObject(icon->get_gameObject(), titleFrame != 0);
    ShowText(speechText, speech);
    if (Live(speechBg))
        ShowObject(speechBg->get_gameObject(), speech != nullptr);
    ShowObject(hpBarGroup, hpBarShown);
    if (Live(hpFill))
        hpFill->set_fillAmount(fillAmount);
    ShowObject(iconGroup, iconShown);
    ShowObject(extraObject, extraVisible);
}

// Stacks the parts upward from y = 0. With a name 30 high, title 20, fill 10 and extra 40: name at
// 0, title at 30, bar at 50 + 5 = 55, extra at 60 + 20 = 80, icon at 100.
void HeadLabel::Relayout()
{
    ++layouts;
    // First, since the tests below ask the objects whether they are active, and hidden parts must
    // take no height.
    ShowWidgets();
    float y = 0.0f;
    PlaceAt(nameText, 0.0f);
    if (IsShown(nameGroup))
        y = HeightOf(nameText);
    const bool bubble = Live(speechBg) && speechBg->get_gameObject()->get_activeSelf();
    const bool title = IsShown(titleGroup);
    if (bubble)
        PlaceAt(speechBg, y);
    if (title)
        PlaceAt(titleGroup, y);
    // Bubble and title start at the same height, so together they raise the rest once, by the
    // title group's height.
    if (bubble || title)
        y += HeightOf(titleGroup);
    // Bar and extra object are placed by their middle, hence half the height before and half
    // after; the name and title are placed at the running height itself. The bar is placed even
    // while hidden but adds height only when shown.
    const float halfFill = HeightOf(hpFill) * 0.5f;
    PlaceAt(hpBarGroup, y + halfFill);
    if (IsShown(hpBarGroup))
        y += halfFill * 2.0f;
    if (IsShown(extraObject))
    {
        const float halfExtra = HeightOf(extraObject) * 0.5f;
        y += halfExtra;
        PlaceAt(extraObject, y);
        y += halfExtra;
    }
    PlaceAt(iconGroup, y);
}

// A new widget needs an entry here as well as in SetWidgets and GetWidgets, with the stored
// attribute if the prefab is to fill it.
void HeadLabel::RegisterClass(Runtime::ClassBuilder<HeadLabel>& builder)
{
    builder.Field("owner", &HeadLabel::owner);
    builder.Field("kind", &HeadLabel::kind);
    builder.Field("nameValue", &HeadLabel::nameValue);
    builder.Field("titleValue", &HeadLabel::titleValue);
    builder.Field("titleShown", &HeadLabel::titleShown);
    builder.Field("titleId", &HeadLabel::titleId);
    builder.Field("titleFrame", &HeadLabel::titleFrame);
    builder.Field("titleEffect", &HeadLabel::titleEffect);
    builder.Field("markMode", &HeadLabel::markMode);
    builder.Field("markHidden", &HeadLabel::markHidden);
    builder.Field("speech", &HeadLabel::speech);
    builder.Field("speechKind", &HeadLabel::speechKind);
    builder.Field("speechLeft", &HeadLabel::speechLeft);
    builder.Field("layouts", &HeadLabel::layouts);
    builder.Field("iconId", &HeadLabel::iconId);
    builder.Field("iconShown", &HeadLabel::iconShown);
    builder.Field("speechWide", &HeadLabel::speechWide);
    builder.Field("speechStyle", &HeadLabel::speechStyle);
    builder.Field("hpBarWanted", &HeadLabel::hpBarWanted);
    builder.Field("hpBarShown", &HeadLabel::hpBarShown);
    builder.Field("fillAmount", &HeadLabel::fillAmount);
    builder.Field("hpFrom", &HeadLabel::hpFrom);
    builder.Field("hpTo", &HeadLabel::hpTo);
    builder.Field("hpSeconds", &HeadLabel::hpSeconds);
    builder.Field("hpElapsed", &HeadLabel::hpElapsed);
    builder.Field("hpHideAtEnd", &HeadLabel::hpHideAtEnd);
    // The widgets are stored with the label's prefab.
    auto stored = [] { return Runtime::New<NuvraEngine::SerializeField>(); };
    builder.Field("nameGroup", &HeadLabel::nameGroup).Attribute(stored());
    builder.Field("nameText", &HeadLabel::nameText).Attribute(stored());
    builder.Field("titleGroup", &HeadLabel::titleGroup).Attribute(stored());
    builder.Field("titleText", &HeadLabel::titleText).Attribute(stored());
    builder.Field("titleIconLeft", &HeadLabel::titleIconLeft).Attribute(stored());
    builder.Field("titleIconRight", &HeadLabel::titleIconRight).Attribute(stored());
    builder.Field("badgeIcon", &HeadLabel::badgeIcon).Attribute(stored());
    builder.Field("speechBg", &HeadLabel::speechBg).Attribute(stored());
    builder.Field("speechText", &HeadLabel::speechText).Attribute(stored());
    builder.Field("speechSizer", &HeadLabel::speechSizer).Attribute(stored());
    builder.Field("speechPadding", &HeadLabel::speechPadding).Attribute(stored());
    builder.Field("speechShadow", &HeadLabel::speechShadow).Attribute(stored());
    builder.Field("hpBarGroup", &HeadLabel::hpBarGroup).Attribute(stored());
    builder.Field("hpFill", &HeadLabel::hpFill).Attribute(stored());
    builder.Field("iconGroup", &HeadLabel::iconGroup).Attribute(stored());
    builder.Field("iconImage", &HeadLabel::iconImage).Attribute(stored());
    builder.Field("extraObject", &HeadLabel::extraObject).Attribute(stored());
    builder.Field("speechWidth", &HeadLabel::speechWidth);
    builder.Field("nameVisible", &HeadLabel::nameVisible);
    builder.Field("extraVisible", &HeadLabel::extraVisible);
    // Registered by name so that the engine can call it each frame.
    builder.Method<&HeadLabel::Update>("Update");
}

namespace
{
// The kept labels live under the root; a destroyed root (a test's end) starts the pool anew.
NuvraEngine::GameObject* s_Root = nullptr;
System::Collections::Generic::Stack<HeadLabel*>* s_Kept = nullptr;
NuvraEngine::GameObject* s_Prefab = nullptr;
// One handle each for the root, the stack of kept labels and the prefab, in that order; the raw
// pointers above do not keep their objects alive.
uint32_t s_Handles[3] = {0, 0, 0};

// Swaps what a slot holds: the old handle is freed before a new one is taken, so repeated calls
// leak none, and null just empties the slot.
void Hold(uint32_t& handle, System::Object* target)
{
    if (handle != 0)
        Runtime::GCHandle::Free(handle);
    handle = target != nullptr ? Runtime::GCHandle::New(target) : 0;
}

// Call this before touching s_Kept, which is null until the root is first made. The two are made
// together because labels parented to a destroyed root are destroyed with it, and a stack that
// outlived it would hold dead entries.
NuvraEngine::Transform* Root()
{
    if (!NuvraEngine::Object::op_Implicit(s_Root))
    {
        s_Root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(HeadLabelMgr::kRootName));
        // Lets the pool survive a scene change.
        NuvraEngine::Object::DontDestroyOnLoad(s_Root);
        s_Kept = Runtime::New<System::Collections::Generic::Stack<HeadLabel*>>();
        Hold(s_Handles[0], s_Root);
        Hold(s_Handles[1], s_Kept);
    }
    return s_Root->get_transform();
}
} // namespace

// Tries the overlay window first and falls back to the manager's own pool when the window is
// absent, it gives no element or the owner is not alive.
HeadLabel* HeadLabelMgr::Spawn(ActorBody* owner, bool visible, uint8_t kind)
{
    // The overlay window's element, made a label the first time it is handed out.
    ActorBarSpawner* bars = NuvraEngine::Object::op_Implicit(owner) ? OverlayBars() : nullptr;
    if (ActorBarElement* element = bars != nullptr ? bars->Spawn(owner, visible, kind) : nullptr)
    {
        HeadLabel* label = element->GetComponent<HeadLabel>();
        if (!NuvraEngine::Object::op_Implicit(label))
        {
            label = element->get_gameObject()->AddComponent<HeadLabel>();
            label->FindWidgets();
        }
        label->Clear();
        label->Bind(owner, kind);
        return label;
    }
    NuvraEngine::Transform* root = Root();
    HeadLabel* label = nullptr;
    // A kept label can have been destroyed while it waited; such entries are thrown away until a
    // live one turns up or the stack is empty.
    while (label == nullptr && s_Kept->GetCount() > 0)
    {
        HeadLabel* kept = s_Kept->Pop();
        if (NuvraEngine::Object::op_Implicit(kept))
            label = kept;
    }
    if (label == nullptr)
    {
        NuvraEngine::GameObject* object = nullptr;
        if (NuvraEngine::Object::op_Implicit(s_Prefab))
        {
            object = NuvraEngine::Object::Instantiate(s_Prefab);
            object->set_name(System::String::NewUtf8(kLabelName));
            // The copy of an inactive prefab would be inactive too; the visibility asked for is
            // applied further down.
            object->SetActive(true);
        }
        else
            object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kLabelName));
        object->get_transform()->SetParent(root);
        // The prefab may already carry the component with its widgets filled in; a second one
        // would have none. Without a prefab the bare object always gets a new one.
        label = object->GetComponent<HeadLabel>();
        if (!NuvraEngine::Object::op_Implicit(label))
            label = object->AddComponent<HeadLabel>();
    }
    label->Clear();
    NuvraEngine::Transform* transform = label->get_CachedTransform();
    // A reused label still has the place of its last owner, and SetParent may have changed the
    // local values of a new one.
    transform->set_localPosition(Vector3{});
    transform->set_localScale(Vector3{HeadLabel::kScale, HeadLabel::kScale, HeadLabel::kScale});
    label->get_CachedGameObject()->SetActive(visible);
    label->Bind(owner, kind);
    return label;
}

// Gives the label back to where Spawn took it from. Clear comes first on both paths, so that a
// waiting label keeps no owner and no running title effect.
void HeadLabelMgr::Release(HeadLabel* label)
{
    if (!NuvraEngine::Object::op_Implicit(label))
        return;
    if (ActorBarElement* element = BarElementOf(label))
    {
        label->Clear();
        if (ActorBarSpawner* bars = OverlayBars())
            bars->Despawn(element);
        else
            NuvraEngine::Object::Destroy(label->get_CachedGameObject()); // its window is gone
        return;
    }
    NuvraEngine::Transform* root = Root();
    label->Clear();
    label->get_CachedTransform()->SetParent(root);
    label->get_CachedGameObject()->SetActive(false);
    // At the limit the label is destroyed instead of kept, so the stack does not grow past
    // kKeptLabels.
    if (s_Kept->GetCount() >= kKeptLabels)
        NuvraEngine::Object::Destroy(label->get_CachedGameObject());
    else
        s_Kept->Push(label);
}

// Affects labels made from now on; those in use or kept stay as they are. Null returns to bare
// objects without widgets.
void HeadLabelMgr::SetPrefab(NuvraEngine::GameObject* prefab)
{
    s_Prefab = prefab;
    Hold(s_Handles[2], prefab);
}

// Root is called for its effect: it makes the stack, or a new empty one after the root was
// destroyed. The count may include labels destroyed while waiting, since Spawn drops those only
// when it pops them.
int32_t HeadLabelMgr::GetKeptCount()
{
    Root();
    return s_Kept->GetCount();
}
