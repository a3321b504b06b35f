/*
 * Stores a few offline units for the player once the start-up tables are ready, then reports what
 * the recycle window shows. A single watcher component does both from its Update: the filling
 * happens one time, and after it the selection count and the two total labels are put into one
 * line on each frame the window shows a page. That line is logged when it differs from the last
 * one logged. The start hook makes the watcher only when the window is asked for.
 */
#include "tools/demo/windows/DemoRecycle.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/ui/UIMgr.h"
#include "game/world/startup/StartupTableLoad.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/windows/DemoWindows.h"

namespace
{
// The loop includes its upper bound because unit 0 is the main unit: with three demo units it
// stores rows 0 to 3 with the values 30, 6, 7 and 8, and the count set afterwards is 4.
void FillDemoUnits(uint16_t type)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t unit = 0; unit <= kDemoRecycleUnits; ++unit)
    {
        PlayerRow row{};
        row.dataId = type;
        row.valueA = static_cast<uint32_t>(unit == 0 ? 30 : 5 + unit);
        row.status = 1;
        player->StoreUnit(unit, row);
    }
    player->SetUnitCount(static_cast<uint16_t>(kDemoRecycleUnits + 1));
}

// A missing text gives an empty string, so the line can be built without its label.
std::string Shown(NuvraEngine::UI::Text* text)
{
    return NuvraEngine::Object::op_Implicit(text) ? System::String::ToUtf8(text->get_text()) : std::string();
}
} // namespace

namespace Demo
{
void RecycleTotalsWatch::Update()
{
    if (!filled)
    {
        auto* types = DataMgr::get_Instance()->GetCharacterTable();
        // The count check matters for the line below it, which takes the first key and needs at
        // least one row. Until then each frame tries again.
        if (!IsStartupTableLoadSettled() || types == nullptr || types->GetCount() == 0)
            return;
        FillDemoUnits(types->GetKeys()->At(0));
        filled = true;
    }
    RecycleWindow* window = nullptr;
    // The order of the tests counts: the manager must exist before it is asked, and the window
    // pointer is set before its page is read.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(RecycleWindow::kWindowId) ||
        !UIMgr::get_Instance()->TryGetWindow(RecycleWindow::kWindowId, window) || window->GetCurrentPage() == nullptr)
        return;
    const std::string line = "Demo windows: window 18 selected " +
                             std::to_string(PickMgr::get_Instance()->GetSelectedCount()) + ", totals " +
                             Shown(window->totalAText) + " " + Shown(window->totalBText);
    // Comparing the whole line catches a change in the count or in either total. A null last line
    // means nothing was logged yet, so the first line goes out in any case.
    if (lastLine != nullptr && System::String::ToUtf8(lastLine) == line)
        return;
    lastLine = System::String::NewUtf8(line.c_str());
    NuvraEngine::Debug::Log(lastLine);
}

void RecycleTotalsWatch::RegisterClass(Runtime::ClassBuilder<RecycleTotalsWatch>& builder)
{
    builder.Field("filled", &RecycleTotalsWatch::filled);
    builder.Field("lastLine", &RecycleTotalsWatch::lastLine);
    builder.Method<&RecycleTotalsWatch::Update>("Update");
}
} // namespace Demo

void RegisterDemoRecycleScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::RecycleTotalsWatch, NuvraEngine::MonoBehaviour>(game, "Demo", "RecycleTotalsWatch");
}

bool StartDemoRecycle(std::string&)
{
    static bool s_Started = false;
    // The flag is set only when the window was asked for, so a later call can still start the
    // demo, but no second watcher is made.
    if (s_Started || !DemoAsksForWindow(RecycleWindow::kWindowId))
        return true;
    s_Started = true;
    Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Recycle"))->AddComponent<Demo::RecycleTotalsWatch>();
    return true;
}
