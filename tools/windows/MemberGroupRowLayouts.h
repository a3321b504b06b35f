// The window bench's member-group rows window (window 198, "UI198MemberRows", prefab "UI198", a
// fixture window): one row of each kind the member-group window's lists carry, as their line
// prefabs lay them out, in canvas units from the screen's centre over a dark panel.
// - "RequestRow" (kRequestCentre, kRowSize): its RequestRow and tab group; the child "Info" holds
//   the show button "Button" and the texts "Name", "Level", "Job" and "Note"; the tabs "Accept"
//   and "Refuse" are buttons over their plates with a "Label" each. The stored clicks call
//   OnButton with 0 (show), 1 (accept) and 2 (refuse). The two tabs grey to kDisabledTint times
//   their plate at once when not interactable (no fade).
// - "MemberRow" (kMemberCentre): its MemberDetailRow and tab group, the flag tab "Flag" first,
//   then "Info" with the show button (stored click ShowMember) and the seven texts.
// - "DirectoryRow" (kDirectoryCentre): its DirectoryRow, a button over the row's plate whose stored
//   click calls OnClick, the apply button "Apply" and the ten texts.
// - "TabEntryRow" (kEntryCentre): its TabEntryRow with the texts "Title", "Label", "Subtitle" and
//   "Status", the picture "Picture", the reward area "Rewards" holding the kEntrySlots slot
//   buttons "0", "1" ... each over its plate with an "Icon" image, the action button "Action"
//   with its "Caption" (stored click OnClick) and the badge "Badge"; the badge and the slot array
//   (kEntrySlots empty slots, found when the row wakes) are set in the prefab.
// Texts are stored without a font. MemberGroupRowTextRows: the texts the bench fills them with.
// Main thread, while a prefab is made; RegisterMemberGroupRowClasses registers the rows.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UIPrefabSpec;

struct MemberGroupRowsLayout
{
    static constexpr int32_t kWindowId = 198;
    static constexpr const char* kWindowName = "UI198MemberRows";
    static constexpr NuvraEngine::Vector2 kRowSize{860.0f, 100.0f};
    static constexpr NuvraEngine::Vector2 kRequestCentre{0.0f, 180.0f};
    static constexpr NuvraEngine::Vector2 kMemberCentre{0.0f, 62.0f};
    static constexpr NuvraEngine::Vector2 kDirectoryCentre{0.0f, -56.0f};
    static constexpr NuvraEngine::Vector2 kEntryCentre{0.0f, -174.0f};
    // In the tab entry row: the reward area with its slots, the slot size and step.
    static constexpr int32_t kEntrySlots = 4;
    static constexpr NuvraEngine::Vector2 kRewardCentre{120.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kRewardSize{230.0f, 64.0f};
    static constexpr float kSlotSize = 48.0f;
    static constexpr float kSlotStep = 54.0f;
    // In the request row, from its centre.
    static constexpr NuvraEngine::Vector2 kShowCentre{-385.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kShowSize{60.0f, 60.0f};
    static constexpr NuvraEngine::Vector2 kAcceptCentre{235.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kRefuseCentre{360.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kAnswerSize{110.0f, 60.0f};
    static constexpr NuvraEngine::Vector2 kTextSize{200.0f, 34.0f};
    static constexpr int32_t kFontSize = 24;
    // RGB.
    static constexpr uint8_t kPanel[3] = {28, 32, 46};
    static constexpr uint8_t kRowFill[3] = {52, 60, 84};
    static constexpr uint8_t kShowFill[3] = {90, 110, 170};
    static constexpr uint8_t kAcceptFill[3] = {60, 150, 80};
    static constexpr uint8_t kRefuseFill[3] = {170, 60, 60};
    static constexpr uint8_t kDisabledTint[3] = {110, 110, 110};
    static constexpr uint8_t kRewardFill[3] = {40, 46, 66};
    static constexpr uint8_t kSlotFill[3] = {120, 96, 60};
    static constexpr uint8_t kIconFill[3] = {230, 200, 90};
    static constexpr uint8_t kText[3] = {235, 235, 235};
    static constexpr uint8_t kNoteText[3] = {250, 215, 120};
    // The bench's texts.
    static constexpr uint32_t kNameText = 961101;
    static constexpr uint32_t kLevelText = 961102;
    static constexpr uint32_t kJobText = 961103;
    static constexpr uint32_t kNoteTextId = 961104;
    static constexpr uint32_t kAcceptText = 961105;
    static constexpr uint32_t kRefuseText = 961106;
    static constexpr uint32_t kGroupText = 961107;
    static constexpr uint32_t kEntryTitle = 961108;
    static constexpr uint32_t kEntryCaption = 961109;
};

UIPrefabSpec MemberGroupRowsPrefab();
std::vector<std::pair<uint32_t, std::u16string>> MemberGroupRowTextRows();
