/*
 * Runs the slot item windows without a server from a component whose Update is a chain of one-time
 * steps. Each step has a flag that goes from false to true once: the item row, the answers to the
 * training window, the picker's opening and the picker's contents. Later steps wait for earlier
 * ones, so the log lines come out in a fixed order. Registration comes before the start hook,
 * which adds the registered component to a new object.
 */
#include "tools/demo/windows/DemoSlotItems.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotItemPickWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/ui/UIMgr.h"
#include "game/world/startup/StartupTableLoad.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/windows/DemoWindows.h"

namespace
{
// A missing text component gives an empty string, so a log line keeps its separators and its
// number of parts.
std::string SlotText(NuvraEngine::UI::Text* text)
{
    return NuvraEngine::Object::op_Implicit(text) ? System::String::ToUtf8(text->get_text()) : std::string();
}
} // namespace

namespace Demo
{
void SlotItemsWatch::Update()
{
    if (!filled)
    {
        // Returning here holds back the window steps too: no window is answered or logged before
        // the item row is in place.
        if (!IsStartupTableLoadSettled())
            return;
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = kDemoSlotItem;
        row.byteA = 1;
        PlayerDataMgr::get_Instance()->SetItemRow(0, row);
        filled = true;
    }
    if (!UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    SlotItemTrainingWindow* window = nullptr;
    // The flag is set only when the window is both visible and found, so a failed lookup is tried
    // again in the next frame.
    if (!slotsShown && ui->IsWindowVisible(SlotItemTrainingWindow::kWindowId) &&
        ui->TryGetWindow(SlotItemTrainingWindow::kWindowId, window))
    {
        slotsShown = true;
        // No game server answers: both slots answer empty, with no end time (timer keys 5 and 6).
        for (uint8_t key : SlotItemTrainingWindow::kTimerKeys)
            PlayerVarMgr::get_Instance()->SetDoubleVar(key, 0.0);
        // The slot number only counts answers and isn't passed on. The loop ends early once
        // GetQueryAll returns 0, and the slot count bounds it if that never happens.
        for (int32_t slot = 0; slot < SlotItemTrainingWindow::kSlotCount && window->GetQueryAll() != 0; ++slot)
            window->OnSlotStatus(SlotItemTrainingWindow::kNoOwner, LineupMgr::kNoItemId, 0, 0, 0);
        // Read after the answers, so the line shows the texts as the empty slots leave them.
        const TrainingSlotView& view = window->GetView(0);
        NuvraEngine::Debug::Log(System::String::NewUtf8(("Demo windows: window 28 slot 0 " + SlotText(view.ownerName) + " | " +
                                                         SlotText(view.itemName) + " | " + SlotText(view.experience))
                                                            .c_str()));
    }
    // Loading counts as opening, so the line is logged before the picker shows; the visible test
    // catches a picker that finished loading between two updates.
    if (slotsShown && !pickerLogged &&
        (ui->IsLoadingWindow(SlotItemTrainingWindow::kPickWindow) || ui->IsWindowVisible(SlotItemTrainingWindow::kPickWindow)))
    {
        pickerLogged = true;
        NuvraEngine::Debug::Log(System::String::NewUtf8("Demo windows: window 28 opens window 29"));
    }
    SlotItemPickWindow* picker = nullptr;
    // Waiting for pickerLogged keeps the "opens" line ahead of this one. Both can be logged in one
    // update, because the flag is set just above.
    if (pickerLogged && !pickerShown && ui->IsWindowVisible(SlotItemTrainingWindow::kPickWindow) &&
        ui->TryGetWindow(SlotItemTrainingWindow::kPickWindow, picker))
    {
        pickerShown = true;
        const LineupMgr* lineups = LineupMgr::get_Instance();
        const int32_t selected = picker->GetSelectedIndex();
        NuvraEngine::Debug::Log(System::String::NewUtf8(
            ("Demo windows: window 29 items " + std::to_string(lineups->CandidateCount()) + ", selected item " +
             std::to_string(lineups->GetCandidate(selected).item.id) + " | " + SlotText(picker->GetNameText()))
                .c_str()));
    }
}

void SlotItemsWatch::RegisterClass(Runtime::ClassBuilder<SlotItemsWatch>& builder)
{
    builder.Field("filled", &SlotItemsWatch::filled);
    builder.Field("slotsShown", &SlotItemsWatch::slotsShown);
    builder.Field("pickerLogged", &SlotItemsWatch::pickerLogged);
    builder.Field("pickerShown", &SlotItemsWatch::pickerShown);
    builder.Method<&SlotItemsWatch::Update>("Update");
}
} // namespace Demo

void RegisterDemoSlotItemScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterSlotItemTrainingClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::SlotItemsWatch, NuvraEngine::MonoBehaviour>(game, "Demo", "SlotItemsWatch");
}

bool StartDemoSlotItems(std::string&)
{
    static bool s_Started = false;
    // A run that doesn't ask for this window is no error, so it returns true as well. The flag
    // stays false then, and a later call checks the request again.
    if (s_Started || !DemoAsksForWindow(SlotItemTrainingWindow::kWindowId))
        return true;
    s_Started = true;
    Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Slot Items"))->AddComponent<Demo::SlotItemsWatch>();
    return true;
}
