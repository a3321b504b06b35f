/*
 * Finds the widgets of the rows in a guild window's lists, passes text and pictures through to
 * them, and turns clicks on a row into calls to GuildMgr, to the prompts or to a stored callback.
 * Awake leads to FindWidgets and from there to the widget record's Find; after that the record's
 * Get and Set methods work on what was found. The row's id, kind, shortcut or callback is set from
 * outside and read again when a click comes. The RegisterClass functions describe these types to
 * the runtime, and RegisterMemberGroupRowClasses runs them as one batch.
 */
#include "game/features/guild/views/MemberGroupRows.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/TabGroup.h"
#include "game/ui/views/CardViews.h"
#include "game/ui/views/ViewClasses.h"
#include "game/ui/views/ViewWidgets.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

using Names = MemberGroupRowNames;
using ViewWidgets::FindIfUnset;
using ViewWidgets::GetText;
using ViewWidgets::IsLive;
using ViewWidgets::SetText;

// Each lookup starts at the same root and none uses another's result, so their order is free. Run
// this before the Get and Set methods below, which work on whatever the fields hold at that
// moment.
void RequestRowWidgets::Find(NuvraEngine::GameObject* root)
{
    FindIfUnset(show, root, Names::kShowButton);
    FindIfUnset(name, root, Names::kName);
    FindIfUnset(level, root, Names::kLevel);
    FindIfUnset(job, root, Names::kJob);
    FindIfUnset(note, root, Names::kNote);
    FindIfUnset(accept, root, Names::kAccept);
    FindIfUnset(refuse, root, Names::kRefuse);
}

// These pairs hand the record's pointer to ViewWidgets. The setters can be const because they
// change the widget pointed to and not the record.
System::String* RequestRowWidgets::GetNameText() const { return GetText(name); }
void RequestRowWidgets::SetNameText(System::String* text) const { SetText(name, text); }
System::String* RequestRowWidgets::GetLevelText() const { return GetText(level); }
void RequestRowWidgets::SetLevelText(System::String* text) const { SetText(level, text); }
System::String* RequestRowWidgets::GetJobText() const { return GetText(job); }
void RequestRowWidgets::SetJobText(System::String* text) const { SetText(job, text); }
System::String* RequestRowWidgets::GetNoteText() const { return GetText(note); }
void RequestRowWidgets::SetNoteText(System::String* text) const { SetText(note, text); }

// The quoted names are what the runtime knows the fields by. Renaming a C++ member leaves its
// registered name as it was until the string is changed too.
void RequestRowWidgets::RegisterClass(Runtime::ClassBuilder<RequestRowWidgets>& builder)
{
    builder.Field("show", &RequestRowWidgets::show, Runtime::kFieldPublic);
    builder.Field("name", &RequestRowWidgets::name, Runtime::kFieldPublic);
    builder.Field("level", &RequestRowWidgets::level, Runtime::kFieldPublic);
    builder.Field("job", &RequestRowWidgets::job, Runtime::kFieldPublic);
    builder.Field("note", &RequestRowWidgets::note, Runtime::kFieldPublic);
    builder.Field("accept", &RequestRowWidgets::accept, Runtime::kFieldPublic);
    builder.Field("refuse", &RequestRowWidgets::refuse, Runtime::kFieldPublic);
}

// The show button, name, level and job use the same child names as the request row. A change to
// one of those constants in MemberGroupRowNames therefore needs both prefabs to follow.
void MemberDetailRowWidgets::Find(NuvraEngine::GameObject* root)
{
    FindIfUnset(show, root, Names::kShowButton);
    FindIfUnset(name, root, Names::kName);
    FindIfUnset(level, root, Names::kLevel);
    FindIfUnset(job, root, Names::kJob);
    FindIfUnset(post, root, Names::kPost);
    FindIfUnset(value, root, Names::kValue);
    FindIfUnset(prefixedValue, root, Names::kPrefixedValue);
    FindIfUnset(age, root, Names::kAge);
}

System::String* MemberDetailRowWidgets::GetNameText() const { return GetText(name); }
void MemberDetailRowWidgets::SetNameText(System::String* text) const { SetText(name, text); }
System::String* MemberDetailRowWidgets::GetLevelText() const { return GetText(level); }
void MemberDetailRowWidgets::SetLevelText(System::String* text) const { SetText(level, text); }
System::String* MemberDetailRowWidgets::GetJobText() const { return GetText(job); }
void MemberDetailRowWidgets::SetJobText(System::String* text) const { SetText(job, text); }
System::String* MemberDetailRowWidgets::GetPostText() const { return GetText(post); }
void MemberDetailRowWidgets::SetPostText(System::String* text) const { SetText(post, text); }
System::String* MemberDetailRowWidgets::GetValueText() const { return GetText(value); }
void MemberDetailRowWidgets::SetValueText(System::String* text) const { SetText(value, text); }
System::String* MemberDetailRowWidgets::GetPrefixedValueText() const { return GetText(prefixedValue); }
// The text is written as given. No prefix is added here, so the caller passes the complete string.
void MemberDetailRowWidgets::SetPrefixedValueText(System::String* text) const { SetText(prefixedValue, text); }
System::String* MemberDetailRowWidgets::GetAgeText() const { return GetText(age); }
void MemberDetailRowWidgets::SetAgeText(System::String* text) const { SetText(age, text); }

void MemberDetailRowWidgets::RegisterClass(Runtime::ClassBuilder<MemberDetailRowWidgets>& builder)
{
    builder.Field("show", &MemberDetailRowWidgets::show, Runtime::kFieldPublic);
    builder.Field("name", &MemberDetailRowWidgets::name, Runtime::kFieldPublic);
    builder.Field("level", &MemberDetailRowWidgets::level, Runtime::kFieldPublic);
    builder.Field("job", &MemberDetailRowWidgets::job, Runtime::kFieldPublic);
    builder.Field("post", &MemberDetailRowWidgets::post, Runtime::kFieldPublic);
    builder.Field("value", &MemberDetailRowWidgets::value, Runtime::kFieldPublic);
    builder.Field("prefixedValue", &MemberDetailRowWidgets::prefixedValue, Runtime::kFieldPublic);
    builder.Field("age", &MemberDetailRowWidgets::age, Runtime::kFieldPublic);
}

// Name and level share their child names with the request and member rows; the other widgets have
// names of their own.
void DirectoryRowWidgets::Find(NuvraEngine::GameObject* root)
{
    FindIfUnset(groupId, root, Names::kGroupId);
    FindIfUnset(name, root, Names::kName);
    FindIfUnset(level, root, Names::kLevel);
    FindIfUnset(category, root, Names::kCategory);
    FindIfUnset(count, root, Names::kCount);
    FindIfUnset(secondName, root, Names::kSecondName);
    FindIfUnset(levelRule, root, Names::kLevelRule);
    FindIfUnset(marker, root, Names::kMarker);
    FindIfUnset(apply, root, Names::kApply);
    FindIfUnset(joinRule, root, Names::kJoinRule);
}

// The apply widget is a button and has no text pair here; its accessors in the header hand out the
// pointer itself.
System::String* DirectoryRowWidgets::GetGroupIdText() const { return GetText(groupId); }
void DirectoryRowWidgets::SetGroupIdText(System::String* text) const { SetText(groupId, text); }
System::String* DirectoryRowWidgets::GetNameText() const { return GetText(name); }
void DirectoryRowWidgets::SetNameText(System::String* text) const { SetText(name, text); }
System::String* DirectoryRowWidgets::GetLevelText() const { return GetText(level); }
void DirectoryRowWidgets::SetLevelText(System::String* text) const { SetText(level, text); }
System::String* DirectoryRowWidgets::GetCategoryText() const { return GetText(category); }
void DirectoryRowWidgets::SetCategoryText(System::String* text) const { SetText(category, text); }
System::String* DirectoryRowWidgets::GetCountText() const { return GetText(count); }
void DirectoryRowWidgets::SetCountText(System::String* text) const { SetText(count, text); }
System::String* DirectoryRowWidgets::GetSecondNameText() const { return GetText(secondName); }
void DirectoryRowWidgets::SetSecondNameText(System::String* text) const { SetText(secondName, text); }
System::String* DirectoryRowWidgets::GetLevelRuleText() const { return GetText(levelRule); }
void DirectoryRowWidgets::SetLevelRuleText(System::String* text) const { SetText(levelRule, text); }
System::String* DirectoryRowWidgets::GetMarkerText() const { return GetText(marker); }
void DirectoryRowWidgets::SetMarkerText(System::String* text) const { SetText(marker, text); }
System::String* DirectoryRowWidgets::GetJoinRuleText() const { return GetText(joinRule); }
void DirectoryRowWidgets::SetJoinRuleText(System::String* text) const { SetText(joinRule, text); }

void DirectoryRowWidgets::RegisterClass(Runtime::ClassBuilder<DirectoryRowWidgets>& builder)
{
    builder.Field("groupId", &DirectoryRowWidgets::groupId, Runtime::kFieldPublic);
    builder.Field("name", &DirectoryRowWidgets::name, Runtime::kFieldPublic);
    builder.Field("level", &DirectoryRowWidgets::level, Runtime::kFieldPublic);
    builder.Field("category", &DirectoryRowWidgets::category, Runtime::kFieldPublic);
    builder.Field("count", &DirectoryRowWidgets::count, Runtime::kFieldPublic);
    builder.Field("secondName", &DirectoryRowWidgets::secondName, Runtime::kFieldPublic);
    builder.Field("levelRule", &DirectoryRowWidgets::levelRule, Runtime::kFieldPublic);
    builder.Field("marker", &DirectoryRowWidgets::marker, Runtime::kFieldPublic);
    builder.Field("apply", &DirectoryRowWidgets::apply, Runtime::kFieldPublic);
    builder.Field("joinRule", &DirectoryRowWidgets::joinRule, Runtime::kFieldPublic);
}

// A slot has no Find of its own; TabEntryRowWidgets::Find fills its three fields.
void TabEntrySlot::RegisterClass(Runtime::ClassBuilder<TabEntrySlot>& builder)
{
    builder.Field("button", &TabEntrySlot::button, Runtime::kFieldPublic);
    builder.Field("root", &TabEntrySlot::root, Runtime::kFieldPublic);
    builder.Field("icon", &TabEntrySlot::icon, Runtime::kFieldPublic);
}

// The badge is not looked up by name here, so a prefab that leaves it unset keeps it null. The
// slots array is not created here either; only its elements are filled.
void TabEntryRowWidgets::Find(NuvraEngine::GameObject* root)
{
    FindIfUnset(title, root, Names::kTitle);
    FindIfUnset(picture, root, Names::kPicture);
    FindIfUnset(label, root, Names::kLabel);
    FindIfUnset(status, root, Names::kStatus);
    FindIfUnset(subtitle, root, Names::kSubtitle);
    FindIfUnset(rewardArea, root, Names::kRewardArea);
    FindIfUnset(action, root, Names::kAction);
    // The caption is searched under the action button and not under the row, so the action has to
    // be looked up first.
    FindIfUnset(actionCaption, ViewWidgets::ObjectOf(action), Names::kActionCaption);
    // This return skips whatever follows it, so a lookup that does not depend on the slots belongs
    // above this line.
    if (slots == nullptr)
        return;
    for (int32_t i = 0; i < slots->GetLength(); ++i)
    {
        // This has to be a reference: the lookups below write into the array's own element, and
        // with a copy the found widgets would be lost at the end of the pass.
        TabEntrySlot& slot = slots->At(i);
        // With three slots the children searched are "0", "1" and "2". The temporary string lives
        // until the call ends, which keeps the c_str pointer valid for the lookup.
        FindIfUnset(slot.button, root, Names::SlotName(i).c_str());
        // A root that is already set and live stays, even when it is not the button's own object.
        // Otherwise the button's object is taken, so the button lookup must come before this.
        if (!IsLive(slot.root))
            slot.root = ViewWidgets::ObjectOf(slot.button);
        // Every slot's icon has the same child name, so the search starts at the slot's root; from
        // the row's root it could not tell one slot's icon from another's. That is why the root is
        // settled first.
        FindIfUnset(slot.icon, slot.root, Names::kSlotIcon);
    }
}

System::String* TabEntryRowWidgets::GetTitleText() const { return GetText(title); }
void TabEntryRowWidgets::SetTitleText(System::String* text) const { SetText(title, text); }
NuvraEngine::Sprite* TabEntryRowWidgets::GetPictureSprite() const { return ViewWidgets::GetSprite(picture); }
void TabEntryRowWidgets::SetPictureSprite(NuvraEngine::Sprite* sprite) const { ViewWidgets::SetSprite(picture, sprite); }
System::String* TabEntryRowWidgets::GetLabelText() const { return GetText(label); }
void TabEntryRowWidgets::SetLabelText(System::String* text) const { SetText(label, text); }
System::String* TabEntryRowWidgets::GetStatusText() const { return GetText(status); }
void TabEntryRowWidgets::SetStatusText(System::String* text) const { SetText(status, text); }
System::String* TabEntryRowWidgets::GetSubtitleText() const { return GetText(subtitle); }
void TabEntryRowWidgets::SetSubtitleText(System::String* text) const { SetText(subtitle, text); }
System::String* TabEntryRowWidgets::GetActionCaptionText() const { return GetText(actionCaption); }
void TabEntryRowWidgets::SetActionCaptionText(System::String* text) const { SetText(actionCaption, text); }
// The reward area is held as a RectTransform, so its object is fetched before it is shown or
// tested. The badge below is already an object and is passed directly.
bool TabEntryRowWidgets::GetRewardAreaShown() const { return ViewWidgets::IsShown(ViewWidgets::ObjectOf(rewardArea)); }
void TabEntryRowWidgets::SetRewardAreaShown(bool shown) const { ViewWidgets::Show(ViewWidgets::ObjectOf(rewardArea), shown); }
bool TabEntryRowWidgets::GetBadgeShown() const { return ViewWidgets::IsShown(badge); }
void TabEntryRowWidgets::SetBadgeShown(bool shown) const { ViewWidgets::Show(badge, shown); }

void TabEntryRowWidgets::RegisterClass(Runtime::ClassBuilder<TabEntryRowWidgets>& builder)
{
    builder.Field("title", &TabEntryRowWidgets::title, Runtime::kFieldPublic);
    builder.Field("picture", &TabEntryRowWidgets::picture, Runtime::kFieldPublic);
    builder.Field("label", &TabEntryRowWidgets::label, Runtime::kFieldPublic);
    builder.Field("status", &TabEntryRowWidgets::status, Runtime::kFieldPublic);
    builder.Field("subtitle", &TabEntryRowWidgets::subtitle, Runtime::kFieldPublic);
    builder.Field("rewardArea", &TabEntryRowWidgets::rewardArea, Runtime::kFieldPublic);
    builder.Field("action", &TabEntryRowWidgets::action, Runtime::kFieldPublic);
    builder.Field("actionCaption", &TabEntryRowWidgets::actionCaption, Runtime::kFieldPublic);
    builder.Field("badge", &TabEntryRowWidgets::badge, Runtime::kFieldPublic);
    builder.Field("slots", &TabEntryRowWidgets::slots, Runtime::kFieldPublic);
}

// The key is reset after the lookups, so a key set before Awake runs is lost. Call SetMemberId
// after the row has woken.
void RequestRow::Awake()
{
    FindWidgets();
    memberId = 0;
}

// The tab group is taken from the row's own object, not from a child. It may still be missing
// afterwards, which is why SetControlsInteractable tests it again.
void RequestRow::FindWidgets()
{
    if (!IsLive(tabBar))
        tabBar = GetComponent<TabGroup>();
    widgets.Find(get_gameObject());
}

// This is the name of the row's object, not the name of the player shown; that one comes from the
// widgets' GetNameText.
System::String* RequestRow::GetName()
{
    return get_gameObject()->get_name();
}

void RequestRow::SetControlsInteractable(bool on)
{
    if (!IsLive(tabBar))
        return;
    // The tab count is read once, before the first pass. With three tabs, indexes 0, 1 and 2 are
    // set to the same state.
    for (int32_t i = 0, count = tabBar->GetTabCount(); i < count; ++i)
        tabBar->SetTabInteractable(i, on);
}

void RequestRow::OnButton(int32_t button)
{
    GuildMgr* group = GuildMgr::get_Instance();
    // The key is kept signed but passed on as uint32. The cast keeps the bits, so a large id
    // stored as a negative number comes out right: -1 becomes 4294967295.
    if (button == 0)
        group->ViewMember(static_cast<uint32_t>(memberId));
    else
        group->AnswerApplication(static_cast<uint32_t>(memberId), button);
}

// The key is registered without the public flag that the tab group and the widgets carry. Awake
// and OnButton are the methods registered by name; the others are plain C++ calls.
void RequestRow::RegisterClass(Runtime::ClassBuilder<RequestRow>& builder)
{
    builder.Field("memberId", &RequestRow::memberId);
    builder.Field("tabBar", &RequestRow::tabBar, Runtime::kFieldPublic);
    builder.Field("widgets", &RequestRow::widgets, Runtime::kFieldPublic);
    builder.Method<&RequestRow::Awake>("Awake");
    builder.Method<&RequestRow::OnButton>("OnButton");
}

// As in RequestRow, waking clears the id, so it has to be set afterwards.
void MemberDetailRow::Awake()
{
    FindWidgets();
    memberId = 0;
}

void MemberDetailRow::FindWidgets()
{
    if (!IsLive(tabBar))
        tabBar = GetComponent<TabGroup>();
    widgets.Find(get_gameObject());
}

System::String* MemberDetailRow::GetName()
{
    return get_gameObject()->get_name();
}

// Any value other than 0 counts as set, so 2 enables the tab just as 1 does. Other tabs of the
// group keep their state, and without a live group nothing happens.
void MemberDetailRow::SetFlag(int32_t flag)
{
    if (IsLive(tabBar))
        tabBar->SetTabInteractable(0, flag != 0);
}

// This takes the same path as button 0 of a request row, with the same cast of the id.
void MemberDetailRow::ShowMember()
{
    GuildMgr::get_Instance()->ViewMember(static_cast<uint32_t>(memberId));
}

void MemberDetailRow::RegisterClass(Runtime::ClassBuilder<MemberDetailRow>& builder)
{
    builder.Field("memberId", &MemberDetailRow::memberId);
    builder.Field("tabBar", &MemberDetailRow::tabBar, Runtime::kFieldPublic);
    builder.Field("widgets", &MemberDetailRow::widgets, Runtime::kFieldPublic);
    builder.Method<&MemberDetailRow::Awake>("Awake");
    builder.Method<&MemberDetailRow::ShowMember>("ShowMember");
}

void DirectoryRow::Awake()
{
    FindWidgets();
    // A binding that SetCallback made before the row woke is kept, together with its callback and
    // value.
    if (binding == nullptr)
        binding = Runtime::New<IndexedClickBinding>();
}

System::String* DirectoryRow::GetName()
{
    return get_gameObject()->get_name();
}

// A null callback returns before the binding is touched, so an earlier callback and its value stay
// in force together.
void DirectoryRow::SetCallback(ViewClickCallback* callback, int32_t value)
{
    if (callback == nullptr)
        return;
    // This covers a call that comes before Awake, when the row has no binding yet.
    if (binding == nullptr)
        binding = Runtime::New<IndexedClickBinding>();
    // The same binding object is reused and both fields are overwritten, so a later click reports
    // the last pair set.
    binding->index = value;
    binding->callback = callback;
}

// Awake creates the binding before any callback is given, so a binding being present does not mean
// that a callback is set.
void DirectoryRow::OnClick()
{
    if (binding != nullptr)
        binding->Invoke(get_gameObject());
}

int32_t DirectoryRow::GetValue() const
{
    // Once Awake has run, the result is the binding's own index, even if SetCallback was never
    // called.
    return binding == nullptr ? -1 : binding->index;
}

void DirectoryRow::RegisterClass(Runtime::ClassBuilder<DirectoryRow>& builder)
{
    builder.Field("binding", &DirectoryRow::binding);
    builder.Field("widgets", &DirectoryRow::widgets, Runtime::kFieldPublic);
    builder.Method<&DirectoryRow::Awake>("Awake");
    builder.Method<&DirectoryRow::OnClick>("OnClick");
}

// This row has no tab group, so the widget record is all there is to find.
void TabEntryRow::FindWidgets()
{
    widgets.Find(get_gameObject());
}

System::String* TabEntryRow::GetName()
{
    return get_gameObject()->get_name();
}

// Find the widgets first: the visibility is applied to the action button held at this moment. The
// kind is not touched here and is set separately through its public field.
void TabEntryRow::SetShortcut(int32_t value)
{
    shortcut = value;
    ViewWidgets::Show(ViewWidgets::ObjectOf(widgets.action), value != 0);
}

void TabEntryRow::OnClick()
{
    // The two tests are exclusive by kind. Kind 35 with post 0 falls out of this branch, skips the
    // achievement test and reaches the shortcut below, as any kind without a condition does.
    if (kind == kPostOnlyKind)
    {
        const int32_t playerId = PlayerDataMgr::get_Instance()->GetPlayerId();
        // The player's post is looked up at each click, so a change of post counts without
        // refilling the row. For example, role 2 shows the tip and returns, while role 0 goes on.
        if (GuildMgr::get_Instance()->FindMember(static_cast<uint32_t>(playerId)).role != 0)
        {
            PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kNotLeaderText));
            return;
        }
    }
    else if (kind == kAchievementKind && !LegionRankingMgr::get_Instance()->GetHasEntries())
    {
        // The test reads what LegionRankingMgr holds at the time of the click; no list is
        // requested from here.
        PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kNoAchievementText));
        return;
    }
    // The shortcut is passed on as stored. A value of 0 is not filtered here; SetShortcut hides
    // the action button for it.
    GuildMgr::RunEntryShortcut(shortcut);
}

void TabEntryRow::RegisterClass(Runtime::ClassBuilder<TabEntryRow>& builder)
{
    builder.Field("widgets", &TabEntryRow::widgets, Runtime::kFieldPublic);
    builder.Field("kind", &TabEntryRow::kind);
    builder.Field("shortcut", &TabEntryRow::shortcut);
    builder.Method<&TabEntryRow::Awake>("Awake");
    builder.Method<&TabEntryRow::OnClick>("OnClick");
}

void RegisterMemberGroupRowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // The flag is set before the work starts, so a call made during the registrations returns at
    // once. It is a plain bool without a lock and relies on the main thread.
    s_Registered = true;
    RegisterGameViewClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The widget records are value types because the rows hold them by value, so Find on a row's
    // record changes the row itself. They are registered ahead of the row classes that have them
    // as fields, and TabEntrySlot ahead of the record whose array holds it.
    Runtime::RegisterValueType<RequestRowWidgets>(game, "", "RequestRowWidgets");
    Runtime::RegisterValueType<MemberDetailRowWidgets>(game, "", "MemberDetailRowWidgets");
    Runtime::RegisterValueType<DirectoryRowWidgets>(game, "", "DirectoryRowWidgets");
    Runtime::RegisterValueType<TabEntrySlot>(game, "", "TabEntrySlot");
    Runtime::RegisterValueType<TabEntryRowWidgets>(game, "", "TabEntryRowWidgets");
    // A new row type needs its line here as well as its own RegisterClass function, with
    // MonoBehaviour named as the base.
    Runtime::RegisterClass<RequestRow, NuvraEngine::MonoBehaviour>(game, "", "RequestRow");
    Runtime::RegisterClass<MemberDetailRow, NuvraEngine::MonoBehaviour>(game, "", "MemberDetailRow");
    Runtime::RegisterClass<DirectoryRow, NuvraEngine::MonoBehaviour>(game, "", "DirectoryRow");
    Runtime::RegisterClass<TabEntryRow, NuvraEngine::MonoBehaviour>(game, "", "TabEntryRow");
}
