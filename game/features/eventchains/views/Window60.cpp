/*
 * Draws window 60 and handles its clicks, with one list serving two tabs: stage entries on tab 0
 * and event chains on tab 1. ShowTab sets the tab and makes sure something is selected, then fills
 * the details and the list; the rows come back through FillRow or FillItem to FillRowParts, which
 * reads that same state. A click returns the row's value to OnRowClick, which moves the selection
 * and redraws. The enter button leads to the stage panel or, for a chain, to starting or claiming
 * its current step. While listening to the chains' change event, the window redraws through
 * Refresh.
 */
#include "game/features/eventchains/views/Window60.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/ListRowWidgets.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/eventchains/EventChainMgr.h"
#include "game/features/eventchains/Window60StageMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
// Asks the engine's own object-to-bool conversion instead of comparing the pointer; the conversion
// takes a non-const pointer, hence the cast.
template <class T>
bool Live60(const T* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<T*>(object));
}

void SetText60(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Live60(text))
        text->set_text(value);
}

void Show60(NuvraEngine::GameObject* object, bool shown)
{
    if (Live60(object))
        object->SetActive(shown);
}

// Null without a UI manager, without a loaded window 60, or when its object is no longer live. A
// loaded window may still be hidden, so callers that care about that check visibility themselves,
// as RefreshIfShown does.
Window60* LoadedWindow60()
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    Window60* window = nullptr;
    if (ui == nullptr || !ui->TryGetWindow<Window60>(Window60::kWindowId, window) || !Live60(window))
        return nullptr;
    return window;
}
} // namespace

// The click of a generic row: the chain key it shows.
static void ClickRow60(int32_t value)
{
    // On tab 0 the value is a stage entry's index instead; OnRowClick tells the two apart by the
    // current tab.
    if (Window60* window = LoadedWindow60())
        window->OnRowClick(value);
}

// Finds the row's parts by child name, once per row. A part that isn't found stays null, and the
// helpers that fill the row skip it.
void Window60ListItem::Gather()
{
    if (gathered)
        return;
    // Set before the lookups, so a row with a missing part doesn't search again on every fill.
    gathered = true;
    NuvraEngine::Transform* self = get_transform();
    if (NuvraEngine::Transform* found = self->Find(System::String::NewUtf8(kMarkName)))
        mark = found->get_gameObject();
    if (NuvraEngine::Transform* found = self->Find(System::String::NewUtf8(kNameName)))
        nameText = found->GetComponent<NuvraEngine::UI::Text>();
    if (NuvraEngine::Transform* found = self->Find(System::String::NewUtf8(kLockName)))
        lock = found->get_gameObject();
    button = GetComponent<NuvraEngine::UI::Button>();
}

// The row holds no data of its own: it gathers its parts, then lets the window fill them, because
// the meaning of a line depends on the window's tab.
void Window60ListItem::Fill(int32_t line)
{
    Gather();
    if (Window60* window = LoadedWindow60())
        window->FillRow(line, this);
}

// Sends the value that BindRow60 last stored, so a reused row reports what it shows now.
void Window60ListItem::OnClick()
{
    if (Window60* window = LoadedWindow60())
        window->OnRowClick(value);
}

void Window60ListItem::RegisterClass(Runtime::ClassBuilder<Window60ListItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("mark", &Window60ListItem::mark, Runtime::kFieldPublic);
    builder.Field("nameText", &Window60ListItem::nameText, Runtime::kFieldPublic);
    builder.Field("lock", &Window60ListItem::lock, Runtime::kFieldPublic);
    builder.Field("button", &Window60ListItem::button, Runtime::kFieldPublic);
    builder.Field("value", &Window60ListItem::value, Runtime::kFieldPublic);
    builder.Field("gathered", &Window60ListItem::gathered);
    builder.Method<&Window60ListItem::OnClick>("OnClick");
}

System::String* Window60::GetWindowName()
{
    return System::String::NewUtf8(kPrefabName);
}

void Window60::OnInit()
{
    if (Live60(entryList))
        entryList->EnsureInit();
    Show60(tabOneButtons, false);
    // Bounded by the label array as well as by the text table, so a layout with fewer labels fills
    // just those it has.
    for (int32_t i = 0; staticLabels != nullptr && i < staticLabels->GetLength() && i < kStaticLabelCount; ++i)
        SetText60(staticLabels->At(i), TextUtil::GetText(kStaticLabels[i]));
    if (staticLabels != nullptr && staticLabels->GetLength() > 0 && Live60(staticLabels->At(0)))
        staticLabels->At(0)->set_color(ColorTable::Entry(kFirstLabelColour));
}

void Window60::OnVisible(bool visible)
{
    // Showing needs the manager, but hiding asks HasInstance first, so a window hidden after the
    // manager is gone skips the removal.
    if (visible)
        EventChainMgr::get_Instance()->Changes().AddListener(this);
    else if (EventChainMgr::HasInstance())
        EventChainMgr::get_Instance()->Changes().RemoveListener(this);
    Show60(stagePanel, false);
    // Opened without arguments: the stage entries' tab.
    if (visible)
        ShowTab(0);
}

void Window60::OnShow(System::ArrayOf<int32_t>* args)
{
    EventChainMgr::get_Instance()->Changes().AddListener(this);
    Show60(stagePanel, false);
    // The first argument picks the tab; null or empty arguments give tab 0.
    ShowTab(args != nullptr && args->GetLength() > 0 ? args->At(0) : 0);
}

// Key 0 means that no chain has been picked yet; ShowTab turns it into 1 when the chain tab is
// first shown.
EventChain* Window60::SelectedChain() const
{
    return selectedKey == 0 ? nullptr : EventChainMgr::get_Instance()->GetChain(selectedKey);
}

EventChainStep* Window60::SelectedStep() const
{
    EventChain* chain = SelectedChain();
    return chain != nullptr ? chain->GetCurrentStep() : nullptr;
}

// Both numbers must match, since step numbers repeat from chain to chain: step 2 of chain 1 is not
// step 2 of chain 3. A null step is never started.
bool Window60::IsStarted(const EventChainStep* step)
{
    const EventChainMgr* chains = EventChainMgr::get_Instance();
    return step != nullptr && chains->GetCurrentChainNo() == step->chainNo && chains->GetCurrentStepNo() == step->stepNo;
}

void Window60::SetLineCount(int32_t count)
{
    if (!Live60(entryList))
        return;
    entryList->SetLineCount(count);
    entryList->RefreshItems();
}

// Switches the tab and redraws everything on it. The tab and the selection are settled before
// SetLineCount refreshes the rows, because FillRowParts reads both to choose the data and the
// mark.
void Window60::ShowTab(int32_t value)
{
    // Any value other than 1 falls back to the stage tab.
    tab = value == 1 ? 1 : 0;
    Show60(stagePanel, false);
    if (tab == 1)
    {
        if (selectedKey == 0)
            selectedKey = 1;
        SetText60(headerLabel, TextUtil::GetText(kChainHeader));
        ShowChainDetails();
        SetLineCount(EventChainMgr::get_Instance()->GetChains()->GetCount());
        Show60(tabOneButtons, true);
        return;
    }
    // Moves to the first entry when the remembered index no longer has one, for example index 4
    // after a table of 3 entries was stored. With no entries at all the selection stays as it was.
    if (Window60StageMgr::GetEntry(selectedStage) == nullptr && Window60StageMgr::GetCount() > 0)
        SelectStageEntry(0);
    SetText60(headerLabel, TextUtil::GetText(kStageHeader));
    SetText60(stateLabel, TextUtil::GetText(kNotStartedText));
    ShowStageDetails();
    SetLineCount(Window60StageMgr::GetCount());
    Show60(tabOneButtons, false);
}

// Draws the selected chain's current step. Without a chain or a step the texts are blank, the
// reward pictures are hidden and the state reads as not started.
void Window60::ShowChainDetails()
{
    EventChainStep* step = SelectedStep();
    SetText60(nameText, step != nullptr ? step->GetTitle() : System::String::GetEmpty());
    SetText60(descriptionText, step != nullptr ? step->GetDescription() : System::String::GetEmpty());
    if (Live60(countControl))
        countControl->get_gameObject()->SetActive(false);
    ShowTeamStrip(nullptr, step);
    // Chains show no countdown here, so whatever the stage tab left in the line is cleared.
    SetText60(countdownLine, System::String::GetEmpty());
    System::ArrayOf<NuvraEngine::Sprite*>* icons = step != nullptr ? step->GetRewardIcons() : nullptr;
    for (int32_t i = 0; spriteStrip != nullptr && i < spriteStrip->GetLength(); ++i)
    {
        NuvraEngine::UI::Image* picture = spriteStrip->At(i);
        if (!Live60(picture))
            continue;
        // With 3 icons and 5 pictures, pictures 0 to 2 are shown and 3 and 4 hidden; icons beyond
        // the last picture are left out.
        const bool shown = icons != nullptr && i < icons->GetLength();
        if (shown)
            picture->set_sprite(icons->At(i));
        picture->get_gameObject()->SetActive(shown);
    }
    SetText60(stateLabel, TextUtil::GetText(IsStarted(step) ? kStartedText : kNotStartedText));
}

// Redraws after a chain change, which may have moved the current step or a row's lock. The line
// count is kept, and the stage tab, which shows no chain data, is left alone.
void Window60::Refresh()
{
    if (tab != 1)
        return;
    ShowChainDetails();
    if (Live60(entryList))
        entryList->RefreshItems();
}

void Window60::FillRow(int32_t index, Window60ListItem* item)
{
    if (item != nullptr)
        FillRowParts(index, item->mark, item->nameText, item->lock, item->button, item);
}

// Fills a generic row, which has no Window60ListItem: its first, second and third widgets serve as
// mark, name and lock. The button is looked for on the name's parent, and the null item makes
// BindRow60 give the click a listener of its own.
void Window60::FillItem(int32_t index, const ListRowWidgets& row)
{
    auto objectOf = [](NuvraEngine::Component* widget) -> NuvraEngine::GameObject* {
        return Live60(widget) ? widget->get_gameObject() : nullptr;
    };
    // Null when the second widget isn't a text; the row then has no name and no button to bind.
    auto* name = dynamic_cast<NuvraEngine::UI::Text*>(row.second);
    NuvraEngine::UI::Button* button = nullptr;
    if (Live60(name))
        if (NuvraEngine::Transform* holder = name->get_transform()->get_parent())
            button = holder->GetComponent<NuvraEngine::UI::Button>();
    FillRowParts(index, objectOf(row.first), name, objectOf(row.third), button, nullptr);
}

namespace
{
// The row's click carries the value: through the pooled row when there is one, else a listener of
// its own.
void BindRow60(NuvraEngine::UI::Button* button, Window60ListItem* item, int32_t value)
{
    // Stored even when the button is missing, and before the listener is set, because OnClick
    // reads it at click time.
    if (item != nullptr)
        item->value = value;
    if (!Live60(button))
        return;
    if (item == nullptr)
    {
        using KeyAction = NuvraEngine::Events::EngineAction1<int32_t>;
        GameUtil::BindClickInt(
            button, static_cast<KeyAction*>(System::Delegate::Of<&ClickRow60>(Runtime::ClassOf<KeyAction>(), nullptr)), value);
        return;
    }
    // The same row is filled again and again, so its old listeners go first; otherwise one click
    // would run OnClick once per earlier fill.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&Window60ListItem::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), item)));
}
} // namespace

// Fills one row for either tab. An index without an entry or a chain returns early and leaves the
// row's parts as they were.
void Window60::FillRowParts(int32_t index, NuvraEngine::GameObject* mark, NuvraEngine::UI::Text* name,
                            NuvraEngine::GameObject* lock, NuvraEngine::UI::Button* button, Window60ListItem* item)
{
    if (tab == 0)
    {
        const Window60StageEntry* entry = Window60StageMgr::GetEntry(index);
        if (entry == nullptr)
            return;
        Show60(mark, index == selectedStage);
        SetText60(name, TextUtil::GetText(entry->nameText));
        // On this tab the lock marks an entry without a daily limit; it doesn't stop the click, as
        // OnRowClick still selects such an entry.
        Show60(lock, entry->dailyLimit == 0);
        BindRow60(button, item, index);
        return;
    }
    // Row 0 shows chain 1, because key 0 stands for no selection. The index is tested below since
    // a negative one would wrap in the cast: -2 becomes 65535.
    const uint16_t key = static_cast<uint16_t>(index + 1);
    EventChain* chain = index >= 0 ? EventChainMgr::get_Instance()->GetChain(key) : nullptr;
    if (chain == nullptr)
        return;
    Show60(mark, key == selectedKey);
    SetText60(name, chain->GetFirstChainText());
    // The same test that OnRowClick makes, so a row drawn with a lock also refuses the click.
    Show60(lock, !chain->IsFirstFlagBMet());
    BindRow60(button, item, key);
}

void Window60::OnRowClick(int32_t value)
{
    if (tab == 0)
    {
        if (Window60StageMgr::GetEntry(value) == nullptr)
            return;
        SelectStageEntry(value);
        ShowStageDetails();
        if (Live60(entryList))
            entryList->RefreshItems();
        return;
    }
    // The range is checked before narrowing to 16 bits; 65537 would otherwise become 1 and select
    // the first chain.
    EventChain* chain = value > 0 && value <= 0xFFFF ? EventChainMgr::get_Instance()->GetChain(static_cast<uint16_t>(value))
                                                     : nullptr;
    // A missing chain and a locked one both show the tip and keep the current selection.
    if (chain == nullptr || !chain->IsFirstFlagBMet())
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kLockedText));
        return;
    }
    selectedKey = static_cast<uint16_t>(value);
    ShowChainDetails();
    if (Live60(entryList))
        entryList->RefreshItems();
}

void Window60::OnEnterButton()
{
    if (tab == 1)
        OnEntryAction();
    else if (counting != 0 && open != 0)
        SetStagePanel(true);
    else
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kNotOpenText));
}

// Starts or claims the selected chain's current step. The checks run in a fixed order and the
// first to fail ends the action, so the player sees at most one reason; without a chain or step
// nothing happens.
void Window60::OnEntryAction()
{
    EventChain* chain = SelectedChain();
    EventChainStep* step = SelectedStep();
    if (chain == nullptr || step == nullptr)
        return;
    // Comes before the level check, so a step missing a flag shows its own hint even when the
    // level is too low as well.
    if (!step->IsFlagAMet() || !step->IsFlagBMet())
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, step->GetHint());
        return;
    }
    if (PlayerDataMgr::get_Instance()->GetLevel() < step->minLevel)
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, System::StringFormatter::Format(TextUtil::GetText(kLevelText),
                                                                               {Runtime::Box<int32_t>(step->minLevel)}));
        return;
    }
    if (!Window48::PassesBagCheck())
        return;
    // A finished chain still has a current step, its last one, so the null check above doesn't
    // catch it; without this test that step could be started or claimed again.
    if (chain->IsFinished())
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kFinishedText));
        return;
    }
    // A started step is claimed. One not yet started begins at once when a team member meets its
    // condition; otherwise the player is asked first, and StartSelected goes on from the dialog. A
    // condition of type 0 is never met, so those steps always ask.
    if (IsStarted(step))
        EventChainMgr::Claim(step->id);
    else if (step->MembersMeetCondition())
        EventChainMgr::get_Instance()->StartStep(step);
    else
        PromptMgr::get_Instance()->ShowThreeButtonDialog(
            TextUtil::GetText(kConfirmTitle), TextUtil::GetText(kConfirmText), nullptr, 0, nullptr, 0,
            TextUtil::GetText(kCancelLabel),
            static_cast<DialogCallback*>(
                System::Delegate::Of<&Window60::StartSelected>(Runtime::ClassOf<DialogCallback>(), this)),
            0, TextUtil::GetText(kNotStartedText), kDialogStyle);
}

// Looks the step up anew when the dialog answers, as the chain may have moved on while it was
// open; with no current step it does nothing.
void Window60::StartSelected(System::Object*, int32_t)
{
    if (EventChainStep* step = SelectedStep())
        EventChainMgr::get_Instance()->StartStep(step);
}

void Window60::OnOpenWindow71()
{
    BagMgr::OpenWindow71ForKind(Window71Mode::Features);
}

void Window60::OnBack()
{
    UIMgr::get_Instance()->GoBack();
}

void Window60::OnHome()
{
    UIMgr::get_Instance()->BackToMain();
}

void Window60::OnGameEvent(EventChainChange) { Refresh(); }

// Covers a window destroyed without being hidden first, which would otherwise leave the channel
// with a listener that no longer exists.
void Window60::OnDestroy()
{
    if (EventChainMgr::HasInstance())
        EventChainMgr::get_Instance()->Changes().RemoveListener(this);
}

// Static and without arguments, so other managers can keep it as a plain callback. It does nothing
// unless the window is both loaded and visible, and Refresh then limits it to the chain tab.
void Window60::RefreshIfShown()
{
    Window60* window = LoadedWindow60();
    if (window != nullptr && UIMgr::get_Instance()->IsWindowVisible(kWindowId))
        window->Refresh();
}

void Window60::RegisterClass(Runtime::ClassBuilder<Window60>& builder)
{
    builder.Implements<ItemListWindow>();
    builder.Method<&Window60::OnDestroy>("OnDestroy");
    // The registered names are separate strings, so renaming a member in C++ doesn't change the
    // name it is registered under.
    builder.Field("tab", &Window60::tab, Runtime::kFieldPublic);
    builder.Field("selectedKey", &Window60::selectedKey, Runtime::kFieldPublic);
    builder.Field("stagePanel", &Window60::stagePanel, Runtime::kFieldPublic);
    builder.Field("headerLabel", &Window60::headerLabel, Runtime::kFieldPublic);
    builder.Field("nameText", &Window60::nameText, Runtime::kFieldPublic);
    builder.Field("descriptionText", &Window60::descriptionText, Runtime::kFieldPublic);
    builder.Field("countControl", &Window60::countControl, Runtime::kFieldPublic);
    builder.Field("countLine", &Window60::countLine, Runtime::kFieldPublic);
    builder.Field("countdownLine", &Window60::countdownLine, Runtime::kFieldPublic);
    builder.Field("stateLabel", &Window60::stateLabel, Runtime::kFieldPublic);
    builder.Field("spriteStrip", &Window60::spriteStrip, Runtime::kFieldPublic);
    builder.Field("teamStrip", &Window60::teamStrip, Runtime::kFieldPublic);
    builder.Field("modelMark", &Window60::modelMark, Runtime::kFieldPublic);
    builder.Field("tabOneButtons", &Window60::tabOneButtons, Runtime::kFieldPublic);
    builder.Field("staticLabels", &Window60::staticLabels, Runtime::kFieldPublic);
    builder.Field("entryList", &Window60::entryList, Runtime::kFieldPublic);
    builder.Field("selectedStage", &Window60::selectedStage);
    builder.Field("counting", &Window60::counting);
    builder.Field("open", &Window60::open);
    builder.Method<&Window60::ShowTab>("ShowTab");
    builder.Method<&Window60::OnRowClick>("OnRowClick");
    builder.Method<&Window60::OnEnterButton>("OnEnterButton");
    builder.Method<&Window60::OnEntryAction>("OnEntryAction");
    builder.Method<&Window60::StartSelected>("StartSelected");
    builder.Method<&Window60::OnOpenWindow71>("OnOpenWindow71");
    builder.Method<&Window60::OnBack>("OnBack");
    builder.Method<&Window60::OnHome>("OnHome");
    // Registered as Update rather than under its C++ name, so a lookup by name has to use Update.
    builder.Method<&Window60::UpdateCountdown>("Update");
    builder.Method<&Window60::OnStageSolo>("OnStageSolo");
    builder.Method<&Window60::OnStageTeam>("OnStageTeam");
}

void RegisterWindow60Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registration itself, so a repeated call returns at once and no class is
    // registered twice. The flag has no lock and relies on calls from one thread.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<Window60TeamSlot>(game, "", "Window60TeamSlot");
    Runtime::RegisterClass<Window60ListItem, NuvraEngine::MonoBehaviour>(game, "", "Window60ListItem");
    Runtime::RegisterClass<Window60, WindowBase>(game, "", "Window60");
}
