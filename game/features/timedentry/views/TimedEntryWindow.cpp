/*
 * Draws the entries of TimedEffectMgr's display list into cells and keeps their countdowns moving.
 * FillCell is where a cell gets drawn, reached through Refresh for the window's own cells and
 * through Window7LineCell for list lines. The first fill of a real entry starts the ticking, after
 * which Update drives Step, Step drives Tick, and Tick leads back to Refresh. A click travels from
 * the cell's stored index through SelectByListIndex to the manager's removal request.
 */
#include "game/features/timedentry/views/TimedEntryWindow.h"
#include "game/features/timedentry/views/Window7LineCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::GameObject;

namespace
{
// Shared by all cells and null until SetActionTest is called; FillCell reads null as "no action".
bool (*g_ActionTest)(const StatusEffectRow& row) = nullptr;

// Uses the engine's own conversion to bool instead of a comparison with null. The const_cast is
// there because that operator is handed a non-const pointer.
bool Here(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

void SetLabel(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Here(text))
        text->set_text(value);
}

// A missing display list counts as 0 entries, so Refresh then hides every cell.
int32_t ShownCount()
{
    auto* shown = TimedEffectMgr::get_Instance()->GetDisplayList();
    return shown != nullptr ? shown->GetCount() : 0;
}
} // namespace

void TimedEntryCell::OnClick()
{
    // The index is the one FillCell wrote last, so a click acts on the list position the cell
    // shows now, not on the one it had when the listener was added.
    TimedEntryWindow::SelectByListIndex(index);
}

System::String* TimedEntryWindow::GetWindowName()
{
    return System::String::NewUtf8("UI007TimedEntry");
}

void TimedEntryWindow::SetActionTest(bool (*test)(const StatusEffectRow& row))
{
    g_ActionTest = test;
}

void TimedEntryWindow::OnInit()
{
    SetLabel(title, TextUtil::GetText(kTitleText));
}

void TimedEntryWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    if (Here(content))
        content->SetActive(true);
    // Checks at once on showing, because a tick asks for this check only when the countdown filled
    // last has run out.
    TimedEffectMgr::get_Instance()->CheckExpiry();
}

void TimedEntryWindow::SetContentVisible(bool visible)
{
    if (Here(list) && Here(content))
        content->SetActive(visible);
}

void TimedEntryWindow::FillCell(int32_t index, TimedEntryCell* cell)
{
    auto* shown = TimedEffectMgr::get_Instance()->GetDisplayList();
    if (cell == nullptr || shown == nullptr || index < 0 || index >= shown->GetCount())
        return;
    const TimedEffectSlot entry = shown->Get(index);
    // Set both ways, so that a cell hidden earlier, by Refresh or by an entry with id 0, comes
    // back when a real entry lands in it.
    if (Here(cell->root))
        cell->root->SetActive(entry.record.id != 0);
    if (entry.record.id == 0)
        return;
    SetLabel(cell->nameText, TextUtil::GetText(entry.record.nameText));
    SetLabel(cell->infoText, TextUtil::GetText(entry.record.descriptionText));
    // The end time is an OLE Automation date: days since 30 December 1899, with the time of day as
    // the fraction, so 2.5 is noon on 1 January 1900. Each fill overwrites lastEndTime; after a
    // Refresh it belongs to the last cell that had a real entry.
    lastEndTime = System::DateTime::FromOADate(entry.endTime);
    System::String* remaining = GameUtil::FormatRemaining(DataMgr::get_Instance()->GetServerNow(), lastEndTime);
    // The end is recognised by its text, here and in Tick, so both rely on FormatRemaining
    // returning exactly TimeUpText when the time is over.
    if (System::String::Equals(remaining, GameConst::TimeUpText()))
        remaining = System::String::NewUtf8(kEndedText);
    SetLabel(cell->countdownText, remaining);
    if (Here(cell->icon))
        cell->icon->set_overrideSprite(GameUtil::GetStatusEffectIconSprite(entry.record.id));
    const bool action = g_ActionTest != nullptr && g_ActionTest(entry.record);
    if (Here(cell->actionButton))
    {
        cell->actionButton->SetActive(action);
        cell->index = index;
        auto* button = cell->actionButton->GetComponent<NuvraEngine::UI::Button>();
        // The listener is added once per cell. Without the bound flag each refresh would add
        // another one, and a single click would send several removals. A cell whose first entry
        // allows no action is bound at a later fill that does.
        if (action && !cell->bound && Here(button))
        {
            button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&TimedEntryCell::OnClick>(
                Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), cell)));
            cell->bound = true;
        }
    }
    // The flag must be set before Tick runs: Tick can call Refresh, which calls FillCell again,
    // and only the flag stops that from recursing.
    if (!ticking)
    {
        // The first call at once, then every second.
        ticking = true;
        tickTimer = kTickSeconds;
        Tick();
    }
}

void TimedEntryWindow::Refresh()
{
    if (!Here(list) || !list->get_activeInHierarchy() || cells == nullptr)
        return;
    const int32_t count = ShownCount();
    for (int32_t i = 0; i < cells->GetLength(); ++i)
    {
        TimedEntryCell* cell = cells->At(i);
        if (cell == nullptr)
            continue;
        // With 3 entries and 5 cells, cells 0 to 2 are filled and cells 3 and 4 hidden. Entries
        // beyond the last cell are not drawn here.
        if (i < count)
            FillCell(i, cell);
        else if (Here(cell->root))
            cell->root->SetActive(false);
    }
}

void TimedEntryWindow::Update()
{
    Step(NuvraEngine::Time::get_deltaTime());
}

void TimedEntryWindow::Step(float deltaTime)
{
    if (!ticking)
        return;
    tickTimer -= deltaTime;
    if (tickTimer > 0.0f)
        return;
    // Adds the interval instead of restarting it, so the overshoot is kept: 0.02 left and a frame
    // of 0.05 gives -0.03, then 0.97. A long frame still ticks once per call, and the following
    // frames catch up.
    tickTimer += kTickSeconds;
    Tick();
}

void TimedEntryWindow::Tick()
{
    // Formatted before Refresh, which overwrites lastEndTime; the check below therefore concerns
    // the entry filled last before this redraw. It also runs while the list is not shown.
    System::String* remaining = GameUtil::FormatRemaining(DataMgr::get_Instance()->GetServerNow(), lastEndTime);
    if (Here(list) && list->get_activeInHierarchy())
        Refresh();
    if (System::String::Equals(remaining, GameConst::TimeUpText()))
        TimedEffectMgr::get_Instance()->CheckExpiry();
}

void TimedEntryWindow::SelectByListIndex(int32_t index)
{
    TimedEffectMgr* entries = TimedEffectMgr::get_Instance();
    auto* shown = entries->GetDisplayList();
    // The list can have changed since the cell was filled, so the index is checked again before it
    // is used.
    if (shown == nullptr || index < 0 || index >= shown->GetCount())
        return;
    const uint16_t id = shown->Get(index).record.id;
    // The slot sent is not the display index: SlotForRemoval works it out from the index and the
    // id, and the request carries it as one byte.
    entries->SendRemove(static_cast<uint8_t>(entries->SlotForRemoval(index, id)), id);
}

void TimedEntryWindow::Close()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void TimedEntryCell::RegisterClass(Runtime::ClassBuilder<TimedEntryCell>& builder)
{
    builder.Field("root", &TimedEntryCell::root, Runtime::kFieldPublic);
    builder.Field("nameText", &TimedEntryCell::nameText, Runtime::kFieldPublic);
    builder.Field("infoText", &TimedEntryCell::infoText, Runtime::kFieldPublic);
    builder.Field("countdownText", &TimedEntryCell::countdownText, Runtime::kFieldPublic);
    builder.Field("actionButton", &TimedEntryCell::actionButton, Runtime::kFieldPublic);
    builder.Field("icon", &TimedEntryCell::icon, Runtime::kFieldPublic);
    builder.Field("index", &TimedEntryCell::index, Runtime::kFieldPublic);
    builder.Field("bound", &TimedEntryCell::bound, Runtime::kFieldPublic);
    builder.Method<&TimedEntryCell::OnClick>("OnClick");
}

void TimedEntryWindow::RegisterClass(Runtime::ClassBuilder<TimedEntryWindow>& builder)
{
    builder.Field("list", &TimedEntryWindow::list, Runtime::kFieldPublic);
    builder.Field("content", &TimedEntryWindow::content, Runtime::kFieldPublic);
    builder.Field("title", &TimedEntryWindow::title, Runtime::kFieldPublic);
    builder.Field("cells", &TimedEntryWindow::cells, Runtime::kFieldPublic);
    builder.Field("lastEndTime", &TimedEntryWindow::lastEndTime);
    builder.Field("ticking", &TimedEntryWindow::ticking);
    builder.Field("tickTimer", &TimedEntryWindow::tickTimer);
    builder.Method<&TimedEntryWindow::Update>("Update");
}

void RegisterTimedEntryClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // A cell's record is stored with the window's prefab (its cells array).
    Runtime::RegisterClass<TimedEntryCell, System::Object>(game, "", "TimedEntryCell", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<TimedEntryWindow, WindowBase>(game, "", "TimedEntryWindow");
    Runtime::RegisterClass<Window7LineCell, NuvraEngine::MonoBehaviour>(game, "", "Window7LineCell");
    // The effects' manager redraws the list through the window registered under 7.
    TimedEffectMgr::SetListRefresher([] {
        // Looked up at each call, so the hook keeps no pointer to a window; while none is
        // registered the redraw is simply dropped.
        TimedEntryWindow* window = nullptr;
        if (UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow(TimedEntryWindow::kWindowId, window))
            window->Refresh();
    });
}
