// Window 60's first tab: the selected stage entry's details, countdown and stage buttons.
#include "game/features/eventchains/views/Window60.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/eventchains/Window60StageMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cstdio>
#include <string>

// An index without an entry is stored as -1, the value for no selection. Only the count, the open
// byte and the countdown line follow here; the texts and stage rows are filled by
// ShowStageDetails.
void Window60::SelectStageEntry(int32_t index)
{
    const Window60StageEntry* entry = Window60StageMgr::GetEntry(index);
    selectedStage = entry != nullptr ? index : -1;
    // Holds the number of tries left, not just a flag. No entry, or one without a daily limit,
    // gives 0, which makes UpdateCountdown leave the line empty.
    counting = entry != nullptr && entry->dailyLimit != 0 ? Window60StageMgr::GetRemainingCount(*entry) : 0;
    // Cleared first because UpdateCountdown does not touch it when counting is 0 or no entry is
    // selected; the previous entry's 1 would otherwise remain.
    open = 0;
    UpdateCountdown();
}

// Uses the minutes and seconds components, not totals: 1 hour, 5 minutes and 9 seconds left gives
// "05:09". The clock string is then inserted into text 21405.
System::String* Window60::FormatCountdown(System::TimeSpan left)
{
    char clock[16];
    std::snprintf(clock, sizeof(clock), "%02d:%02d", left.GetMinutes(), left.GetSeconds());
    return System::StringFormatter::Format(TextUtil::GetText(kCountdownText), {System::String::NewUtf8(clock)});
}

// The line starts as the empty text and is written on every path, so an old countdown disappears
// as soon as the entry opens, runs out of tries or is deselected.
void Window60::UpdateCountdown()
{
    const Window60StageEntry* entry = Window60StageMgr::GetEntry(selectedStage);
    System::String* line = TextUtil::GetEmptyText();
    if (counting != 0 && entry != nullptr)
    {
        const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
        // The comparison is strict, so at exactly the opening time the entry already counts as
        // open and the line is empty.
        if (now < entry->openingTime)
        {
            open = 0;
            line = FormatCountdown(entry->openingTime.Subtract(now));
        }
        else
            open = 1;
    }
    if (NuvraEngine::Object::op_Implicit(countdownLine))
        countdownLine->set_text(line);
}

void Window60::SetStagePanel(bool shown)
{
    if (NuvraEngine::Object::op_Implicit(stagePanel))
        stagePanel->SetActive(shown);
}

// The checks run in order and the first that fails ends the call, so a click is answered by one
// check at most. Nothing is sent from here; the callers send only when they get a stage back.
const Window60Stage* Window60::PassStageChecks(int32_t k, bool solo)
{
    const Window60StageEntry* entry = Window60StageMgr::GetEntry(selectedStage);
    const Window60Stage* stage = entry != nullptr ? Window60StageMgr::GetStage(*entry, k) : nullptr;
    // Without an entry the stage is null too, so this one test covers both pointers used below.
    if (stage == nullptr)
    {
        NuvraEngine::Debug::Log(System::String::NewUtf8(("Window 60: no stage " + std::to_string(k)).c_str()));
        return nullptr;
    }
    if (entry->kind == Window60StageMgr::kBagCheckedKind && !Window48::PassesBagCheck())
        return nullptr;
    // The limit is tested first because a daily limit of 0 means unlimited; a remaining count of 0
    // must not block such an entry.
    if (entry->dailyLimit != 0 && Window60StageMgr::GetRemainingCount(*entry) == 0)
    {
        PromptMgr::get_Instance()->ShowSimpleDialog(TextUtil::GetText(kNoTriesTitle), TextUtil::GetText(kNoTriesText));
        return nullptr;
    }
    // Applies to solo entry only. With a required level of 30, level 30 passes and level 29 gets
    // the tip.
    if (solo && PlayerDataMgr::get_Instance()->GetLevel() < stage->requiredLevel)
    {
        NuvraEngine::Debug::Log(System::String::NewUtf8("Window 60: below the stage's level"));
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kLowLevelText));
        return nullptr;
    }
    if (!Window60StageMgr::CheckStagePrerequisite(*entry, k))
        return nullptr;
    return stage;
}

// The argument is the row's number from 1, while the message carries the stage's own id. The id
// has to be written before Send, which takes only the group and subtype.
void Window60::OnStageSolo(int32_t k)
{
    const Window60Stage* stage = PassStageChecks(k, true);
    if (stage == nullptr)
        return;
    PacketCodec::WriteUInt32(stage->id);
    NetClient::Send(kGroup, kSoloSubtype, true);
}

void Window60::OnStageTeam(int32_t k)
{
    const Window60Stage* stage = PassStageChecks(k, false);
    if (stage == nullptr)
        return;
    PacketCodec::WriteUInt32(stage->id);
    NetClient::Send(kGroup, kTeamSubtype, true);
    // Reached only after a request was sent; a failed check returns earlier and leaves the panel
    // as it was.
    SetStagePanel(false);
}

namespace
{
// A row without the named part is left alone, so one missing child does not stop the rest of the
// row from being filled.
void ShowStagePart(NuvraEngine::GameObject* root, const char* name, bool shown)
{
    if (NuvraEngine::GameObject* part = FindNamedChild(root, System::String::NewUtf8(name)))
        part->SetActive(shown);
}

void SetStageText(NuvraEngine::GameObject* root, const char* name, System::String* text)
{
    if (auto* part = FindChildComponent<NuvraEngine::UI::Text>(root, System::String::NewUtf8(name)))
        part->set_text(text);
}
} // namespace

// Without an entry the name and description are emptied and nothing further runs, since all that
// follows reads the entry.
void Window60::ShowStageDetails()
{
    const Window60StageEntry* entry = Window60StageMgr::GetEntry(selectedStage);
    const auto set = [](NuvraEngine::UI::Text* text, System::String* value) {
        if (NuvraEngine::Object::op_Implicit(text))
            text->set_text(value);
    };
    set(nameText, entry != nullptr ? TextUtil::GetText(entry->nameText) : System::String::GetEmpty());
    set(descriptionText, entry != nullptr ? TextUtil::GetText(entry->descriptionText) : System::String::GetEmpty());
    if (entry == nullptr)
        return;
    const bool limited = entry->dailyLimit != 0;
    const uint8_t left = Window60StageMgr::GetRemainingCount(*entry);
    if (NuvraEngine::Object::op_Implicit(countLine))
    {
        // A limited entry with 3 tries left shows text 20627 with 3 in colour 23; an unlimited one
        // shows its own value text in colour 9. The count is boxed because the formatter takes
        // objects.
        countLine->set_text(limited ? System::StringFormatter::Format(TextUtil::GetText(kTriesText),
                                                                      {Runtime::Box<int32_t>(left)})
                                    : TextUtil::GetText(entry->valueText));
        countLine->set_color(ColorTable::Entry(limited ? kTriesColour : kValueColour));
    }
    if (NuvraEngine::Object::op_Implicit(countControl))
    {
        countControl->get_gameObject()->SetActive(true);
        countControl->set_enabled(limited);
    }
    // Same rule as in SelectStageEntry, repeated so that a redraw after the tries have changed
    // also updates what UpdateCountdown tests.
    counting = limited ? left : 0;
    // The null step tells the strip to light members by the entry alone.
    ShowTeamStrip(entry, nullptr);
    if (NuvraEngine::Object::op_Implicit(modelMark))
        modelMark->SetActive(entry->kind == kItemKindA || entry->kind == kItemKindB);
    ShowStageRows(*entry);
}

// Rows are looked up by name from "StageRow1" to "StageRow9" on each call, and the row number
// doubles as the stage number given to Window60StageMgr.
void Window60::ShowStageRows(const Window60StageEntry& entry)
{
    if (!NuvraEngine::Object::op_Implicit(stagePanel))
        return;
    const int32_t level = PlayerDataMgr::get_Instance()->GetLevel();
    for (int32_t k = 1; k <= kStageRowCount; ++k)
    {
        NuvraEngine::GameObject* row =
            FindNamedChild(stagePanel, System::String::NewUtf8((kStageRowPrefix + std::to_string(k)).c_str()));
        // A number missing from the panel is skipped, and the rows after it are still filled.
        if (row == nullptr)
            continue;
        // A row past the entry's stages would still show the last entry's stage (or the prefab's).
        const Window60Stage* stage = Window60StageMgr::GetStage(entry, k);
        row->SetActive(stage != nullptr);
        if (stage == nullptr)
            continue;
        // Name and requirement texts have consecutive ids starting at stage 1, hence the offset
        // from zero: row 3 uses texts 21400 and 230201.
        const uint32_t step = static_cast<uint32_t>(k - 1);
        SetStageText(row, "Name", TextUtil::GetText(kFirstStageNameText + step));
        ShowStagePart(row, "Cleared", Window60StageMgr::IsStageCleared(entry, k));
        // Both buttons depend on this one value and the requirement on its opposite, so a row
        // never shows buttons and requirement together. At level 29 a stage requiring 30 shows the
        // requirement even if it is open.
        const bool enterable = Window60StageMgr::IsStageOpen(entry, k) && level >= stage->requiredLevel;
        ShowStagePart(row, "Solo", enterable);
        ShowStagePart(row, "Team", enterable);
        ShowStagePart(row, "Requirement", !enterable);
        // Written even while the part is hidden, so its text already fits the stage when a later
        // fill shows it.
        SetStageText(row, "Requirement",
                     System::StringFormatter::Format(TextUtil::GetText(kFirstRequirementText + step),
                                                     {Runtime::Box<int32_t>(stage->requiredLevel)}));
        SetStageText(row, "SoloLabel", TextUtil::GetText(kSoloLabelText));
        SetStageText(row, "TeamLabel", TextUtil::GetText(kTeamLabelText));
    }
}
