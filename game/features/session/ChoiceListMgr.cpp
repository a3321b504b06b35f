/*
 * Answers one list window from two sources, picked by the mode on each call: the server rows of
 * the data manager or the lines of the current scene. The list asks for the count, then for each
 * index its id, name and labels, and a click comes back through Select with the row's id, not its
 * index. Nothing is cached but the mode, so a change of mode or source shows at the next call.
 */
#include "game/features/session/ChoiceListMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ServerRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/session/SessionMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
System::Collections::Generic::List<ServerRow>* Servers()
{
    return DataMgr::get_Instance()->GetServerList();
}

// Covers a list that isn't there as well as an index out of range; the server branches call it
// before they touch a row.
bool IsServerRow(int32_t index)
{
    auto* rows = Servers();
    return rows != nullptr && index >= 0 && index < rows->GetCount();
}

// Label and marker are tested separately, so a row that has just one of them still gets that one
// filled.
void Fill(NuvraEngine::GameObject* marker, NuvraEngine::UI::Text* label, System::String* text, bool shown)
{
    if (NuvraEngine::Object::op_Implicit(label))
        label->set_text(text);
    if (NuvraEngine::Object::op_Implicit(marker))
        marker->SetActive(shown);
}

// Empties the text as well as hiding the marker, so nothing from an earlier fill stays behind.
void Clear(NuvraEngine::GameObject* marker, NuvraEngine::UI::Text* label)
{
    Fill(marker, label, System::String::GetEmpty(), false);
}
} // namespace

int32_t ChoiceListMgr::GetCount() const
{
    switch (static_cast<ChoiceListMode>(mode))
    {
    case ChoiceListMode::Servers:
        return Servers() != nullptr ? Servers()->GetCount() : 0;
    case ChoiceListMode::SceneLines:
        return SceneMgr::get_Instance()->GetLineCount();
    }
    // The mode is a plain integer that SetMode doesn't check, so values outside the enum end up
    // here.
    return 0;
}

// In server mode the id comes from the row and can differ from the index; in line mode it is the
// index itself, returned without a range check.
int32_t ChoiceListMgr::GetId(int32_t index) const
{
    switch (static_cast<ChoiceListMode>(mode))
    {
    case ChoiceListMode::Servers:
        return IsServerRow(index) ? Servers()->Get(index).id : -1;
    case ChoiceListMode::SceneLines:
        return index;
    }
    return -1;
}

System::String* ChoiceListMgr::GetName(int32_t index) const
{
    switch (static_cast<ChoiceListMode>(mode))
    {
    case ChoiceListMode::Servers:
        // A row without a name gives the empty string, so callers don't get null from this branch.
        return IsServerRow(index) && Servers()->Get(index).name != nullptr ? Servers()->Get(index).name
                                                                             : System::String::GetEmpty();
    case ChoiceListMode::SceneLines:
        // The line's number (the lines' own names come with the scene texts).
        return System::String::NewUtf8(std::to_string(index + 1).c_str());
    }
    return System::String::GetEmpty();
}

void ChoiceListMgr::FillProbeLabel(int32_t index, NuvraEngine::GameObject* marker, NuvraEngine::UI::Text* label) const
{
    switch (static_cast<ChoiceListMode>(mode))
    {
    case ChoiceListMode::Servers:
        // The probe result is looked up by row index, not by server id; 0 counts as no answer yet.
        if (SessionMgr::get_Instance()->GetProbeResult(index) == 0)
            Clear(marker, label);
        else
            Fill(marker, label, TextUtil::GetText(kProbeAnsweredText), true);
        return;
    case ChoiceListMode::SceneLines:
        Clear(marker, label);
        return;
    }
}

void ChoiceListMgr::FillStateLabel(int32_t index, NuvraEngine::GameObject* marker, NuvraEngine::UI::Text* label) const
{
    switch (static_cast<ChoiceListMode>(mode))
    {
    case ChoiceListMode::Servers:
    {
        // An index without a row becomes state -1, which like any state other than 0 and 1 clears
        // the label.
        const int32_t state = IsServerRow(index) ? Servers()->Get(index).state : -1;
        if (state == 1)
            Fill(marker, label, TextUtil::GetText(kServerBusyText), true);
        else if (state == 0)
            Fill(marker, label, TextUtil::GetText(kServerOpenText), true);
        else
            Clear(marker, label);
        return;
    }
    case ChoiceListMode::SceneLines:
        if (SceneMgr::get_Instance()->IsLineFlagged(index))
            Fill(marker, label, TextUtil::GetText(kLineFlaggedText), true);
        else
            Clear(marker, label);
        return;
    }
}

void ChoiceListMgr::Select(int32_t rowId)
{
    UIMgr* ui = UIMgr::get_Instance();
    if (NuvraEngine::Object::op_Implicit(ui))
        ui->HideWindow(kWindowId, true);
    switch (static_cast<ChoiceListMode>(mode))
    {
    case ChoiceListMode::Servers:
        // The choice is stored before the refresh fires, so listeners that read it find the new
        // server. The id is cut to 16 bits.
        PlayerDataMgr::get_Instance()->SetSelectedServer(static_cast<uint16_t>(rowId));
        RefreshLoginWindow();
        return;
    case ChoiceListMode::SceneLines:
        SceneMgr::get_Instance()->SwitchLine(rowId + 1);
        return;
    }
}

void ChoiceListMgr::RefreshLoginWindow()
{
    // Outside server mode, or before the UI manager exists, no change is fired.
    if (mode != static_cast<int32_t>(ChoiceListMode::Servers) || !UIMgr::HasInstance())
        return;
    SessionMgr::get_Instance()->ServerChoices().Fire(ServerChoiceChange{});
}

void ChoiceListMgr::RegisterClass(Runtime::ClassBuilder<ChoiceListMgr>& builder)
{
    builder.Field("mode", &ChoiceListMgr::mode);
}
