// The rows of the member-group window's (137's) directory, request, all-member and tab-entry
// lists. Each finds its widgets by child name under its own object when it wakes (only those
// still unset, so widgets set in the prefab stay and the step may run again) and keeps them in a
// widget record the window writes through; a row keeps no data beyond the few values below.
// - RequestRow: the key of the request shown (0 none) and the row's own tab group, whose tabs
//   the window makes interactable with the post's permission 3. OnButton (n, bound in the prefab
//   per button): 0 shows the requester (nothing for the player's own id), any other n answers the
//   request (10/6 for 1, 10/4 otherwise, the key as uint32).
// - MemberDetailRow: the id of the member shown; SetFlag makes tab 0 of its own tab group
//   interactable exactly when the member's flag is set; ShowMember shows the member.
// - DirectoryRow: a click binding made when it wakes; SetCallback ignores a missing callback and
//   otherwise sets the callback and its value; OnClick reports (row, value) to the callback.
// - TabEntryRow: the kind and packed shortcut of the entry shown. SetShortcut shows the action
//   button exactly for a shortcut not 0. OnClick: kind 35 refuses (tip 210405) while the player's
//   post is not 0, kind 34 refuses (tip 210540) while the group's 10/30 list holds no entry;
//   otherwise the shortcut runs (GuildMgr::RunEntryShortcut). Item slot i is the button child
//   named by i in decimal, its root that button's object, its icon the "Icon" image under it.
// Main thread. Block 3 of the game's features.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <string>

class IndexedClickBinding;
class TabGroup;
class ViewClickCallback;

namespace NuvraEngine
{
class GameObject;
class RectTransform;
class Sprite;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
}

// The child names the rows' widgets are found by.
struct MemberGroupRowNames
{
    static constexpr const char* kShowButton = "Button";
    static constexpr const char* kName = "Name";
    static constexpr const char* kLevel = "Level";
    static constexpr const char* kJob = "Job";
    static constexpr const char* kNote = "Note";
    static constexpr const char* kAccept = "Accept";
    static constexpr const char* kRefuse = "Refuse";
    static constexpr const char* kPost = "Post";
    static constexpr const char* kValue = "Value";
    static constexpr const char* kPrefixedValue = "PrefixedValue";
    static constexpr const char* kAge = "Age";
    static constexpr const char* kGroupId = "GroupId";
    static constexpr const char* kCategory = "Category";
    static constexpr const char* kCount = "Count";
    static constexpr const char* kSecondName = "SecondName";
    static constexpr const char* kLevelRule = "LevelRule";
    static constexpr const char* kMarker = "Marker";
    static constexpr const char* kApply = "Apply";
    static constexpr const char* kJoinRule = "JoinRule";
    static constexpr const char* kTitle = "Title";
    static constexpr const char* kPicture = "Picture";
    static constexpr const char* kLabel = "Label";
    static constexpr const char* kStatus = "Status";
    static constexpr const char* kSubtitle = "Subtitle";
    static constexpr const char* kRewardArea = "Rewards";
    static constexpr const char* kAction = "Action";
    static constexpr const char* kActionCaption = "Caption";
    static constexpr const char* kSlotIcon = "Icon";

    // The child name of item slot i: i in decimal.
    static std::string SlotName(int32_t slot) { return std::to_string(slot); }
};

struct RequestRowWidgets
{
    NuvraEngine::UI::Button* show = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* level = nullptr;
    NuvraEngine::UI::Text* job = nullptr;
    NuvraEngine::UI::Text* note = nullptr;
    NuvraEngine::UI::Button* accept = nullptr;
    NuvraEngine::UI::Button* refuse = nullptr;

    void Find(NuvraEngine::GameObject* root);
    System::String* GetNameText() const;
    void SetNameText(System::String* text) const;
    System::String* GetLevelText() const;
    void SetLevelText(System::String* text) const;
    System::String* GetJobText() const;
    void SetJobText(System::String* text) const;
    System::String* GetNoteText() const;
    void SetNoteText(System::String* text) const;

    static void RegisterClass(Runtime::ClassBuilder<RequestRowWidgets>& builder);
};

struct MemberDetailRowWidgets
{
    NuvraEngine::UI::Button* show = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* level = nullptr;
    NuvraEngine::UI::Text* job = nullptr;
    NuvraEngine::UI::Text* post = nullptr;
    NuvraEngine::UI::Text* value = nullptr;
    NuvraEngine::UI::Text* prefixedValue = nullptr;
    NuvraEngine::UI::Text* age = nullptr;

    void Find(NuvraEngine::GameObject* root);
    System::String* GetNameText() const;
    void SetNameText(System::String* text) const;
    System::String* GetLevelText() const;
    void SetLevelText(System::String* text) const;
    System::String* GetJobText() const;
    void SetJobText(System::String* text) const;
    System::String* GetPostText() const;
    void SetPostText(System::String* text) const;
    System::String* GetValueText() const;
    void SetValueText(System::String* text) const;
    System::String* GetPrefixedValueText() const;
    void SetPrefixedValueText(System::String* text) const;
    System::String* GetAgeText() const;
    void SetAgeText(System::String* text) const;

    static void RegisterClass(Runtime::ClassBuilder<MemberDetailRowWidgets>& builder);
};

struct DirectoryRowWidgets
{
    NuvraEngine::UI::Text* groupId = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* level = nullptr;
    NuvraEngine::UI::Text* category = nullptr;
    NuvraEngine::UI::Text* count = nullptr;
    NuvraEngine::UI::Text* secondName = nullptr;
    NuvraEngine::UI::Text* levelRule = nullptr;
    NuvraEngine::UI::Text* marker = nullptr;
    NuvraEngine::UI::Button* apply = nullptr;
    NuvraEngine::UI::Text* joinRule = nullptr;

    void Find(NuvraEngine::GameObject* root);
    System::String* GetGroupIdText() const;
    void SetGroupIdText(System::String* text) const;
    System::String* GetNameText() const;
    void SetNameText(System::String* text) const;
    System::String* GetLevelText() const;
    void SetLevelText(System::String* text) const;
    System::String* GetCategoryText() const;
    void SetCategoryText(System::String* text) const;
    System::String* GetCountText() const;
    void SetCountText(System::String* text) const;
    System::String* GetSecondNameText() const;
    void SetSecondNameText(System::String* text) const;
    System::String* GetLevelRuleText() const;
    void SetLevelRuleText(System::String* text) const;
    System::String* GetMarkerText() const;
    void SetMarkerText(System::String* text) const;
    System::String* GetJoinRuleText() const;
    void SetJoinRuleText(System::String* text) const;
    NuvraEngine::UI::Button* GetApplyButton() const { return apply; }
    void SetApplyButton(NuvraEngine::UI::Button* button) { apply = button; }

    static void RegisterClass(Runtime::ClassBuilder<DirectoryRowWidgets>& builder);
};

// One item slot of a tab entry row: its button, root object and icon.
struct TabEntrySlot
{
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TabEntrySlot>& builder);
};

struct TabEntryRowWidgets
{
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Image* picture = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Text* status = nullptr;
    NuvraEngine::UI::Text* subtitle = nullptr;
    NuvraEngine::RectTransform* rewardArea = nullptr;
    NuvraEngine::UI::Button* action = nullptr;
    NuvraEngine::UI::Text* actionCaption = nullptr;
    // Set in the prefab.
    NuvraEngine::GameObject* badge = nullptr;
    // Set in the prefab; its length is the number of slots.
    System::ArrayOf<TabEntrySlot>* slots = nullptr;

    void Find(NuvraEngine::GameObject* root);
    System::String* GetTitleText() const;
    void SetTitleText(System::String* text) const;
    NuvraEngine::Sprite* GetPictureSprite() const;
    void SetPictureSprite(NuvraEngine::Sprite* sprite) const;
    System::String* GetLabelText() const;
    void SetLabelText(System::String* text) const;
    System::String* GetStatusText() const;
    void SetStatusText(System::String* text) const;
    System::String* GetSubtitleText() const;
    void SetSubtitleText(System::String* text) const;
    System::String* GetActionCaptionText() const;
    void SetActionCaptionText(System::String* text) const;
    bool GetRewardAreaShown() const;
    void SetRewardAreaShown(bool shown) const;
    bool GetBadgeShown() const;
    void SetBadgeShown(bool shown) const;
    NuvraEngine::UI::Button* GetActionButton() const { return action; }
    void SetActionButton(NuvraEngine::UI::Button* button) { action = button; }

    static void RegisterClass(Runtime::ClassBuilder<TabEntryRowWidgets>& builder);
};

class RequestRow : public NuvraEngine::MonoBehaviour
{
public:
    void Awake();
    void FindWidgets();
    void Clear() { memberId = 0; }
    NuvraEngine::GameObject* GetGameObject() { return get_gameObject(); }
    System::String* GetName();
    int32_t GetMemberId() const { return memberId; }
    void SetMemberId(int32_t id) { memberId = id; }
    // Every tab of the row's tab group interactable or not; nothing without the group.
    void SetControlsInteractable(bool on);
    void OnButton(int32_t button);

    int32_t memberId = 0;
    TabGroup* tabBar = nullptr;
    RequestRowWidgets widgets;

    static void RegisterClass(Runtime::ClassBuilder<RequestRow>& builder);
};

class MemberDetailRow : public NuvraEngine::MonoBehaviour
{
public:
    void Awake();
    void FindWidgets();
    void Clear() { memberId = 0; }
    NuvraEngine::GameObject* GetGameObject() { return get_gameObject(); }
    System::String* GetName();
    int32_t GetMemberId() const { return memberId; }
    void SetMemberId(int32_t id) { memberId = id; }
    void SetFlag(int32_t flag);
    void ShowMember();

    int32_t memberId = 0;
    TabGroup* tabBar = nullptr;
    MemberDetailRowWidgets widgets;

    static void RegisterClass(Runtime::ClassBuilder<MemberDetailRow>& builder);
};

class DirectoryRow : public NuvraEngine::MonoBehaviour
{
public:
    void Awake();
    void FindWidgets() { widgets.Find(get_gameObject()); }
    NuvraEngine::GameObject* GetGameObject() { return get_gameObject(); }
    System::String* GetName();
    void SetCallback(ViewClickCallback* callback, int32_t value);
    void OnClick();
    // The value the binding reports; -1 without a binding.
    int32_t GetValue() const;

    IndexedClickBinding* binding = nullptr;
    DirectoryRowWidgets widgets;

    static void RegisterClass(Runtime::ClassBuilder<DirectoryRow>& builder);
};

class TabEntryRow : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr uint16_t kPostOnlyKind = 35;
    static constexpr uint16_t kAchievementKind = 34;
    static constexpr uint32_t kNotLeaderText = 210405;
    static constexpr uint32_t kNoAchievementText = 210540;
    static constexpr int32_t kTipStyle = 7;

    void Awake() { FindWidgets(); }
    void FindWidgets();
    NuvraEngine::GameObject* GetGameObject() { return get_gameObject(); }
    System::String* GetName();
    int32_t GetShortcut() const { return shortcut; }
    void SetShortcut(int32_t value);
    void OnClick();

    TabEntryRowWidgets widgets;
    uint16_t kind = 0;
    int32_t shortcut = 0;

    static void RegisterClass(Runtime::ClassBuilder<TabEntryRow>& builder);
};

// Registers the rows in the game's assembly; later calls do nothing.
void RegisterMemberGroupRowClasses();
