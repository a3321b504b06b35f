/*
 * Runs window 48, a list of timed events with a detail pane for the selected one, in two modes
 * that differ in where the list's ids come from. OnShow, SelectCategory and SelectEntry copy an
 * event row into the shared selection, and FillDetail then redraws the pane from that copy;
 * Refresh redraws just the parts that progress can change. List items hand their line to the
 * loaded window to be drawn, and a click comes back to it as SelectEntry. Activating, collecting
 * and using test the selection's flags, level, counter and the bag before a request with the
 * event's id goes out. Models and effects run through hooks set from outside.
 */
#include "game/features/activities/views/Window48.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/framework/cache/PictureCache.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>

namespace
{
// Call sites test the pointer they need for null first, so the window also works with hooks left
// unset, just without models or effects.
Window48::Hooks s_Window48Hooks{};

// Asks the engine's own conversion to bool instead of comparing the pointer, so the engine decides
// whether the object still counts as present. The const_cast only fits the parameter type.
template <class T>
bool Live48(const T* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<T*>(object));
}

// A text that is not live is skipped, so call sites can pass optional widgets without a check of
// their own.
void SetText48(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Live48(text))
        text->set_text(value);
}

void Show48(NuvraEngine::GameObject* object, bool shown)
{
    if (Live48(object))
        object->SetActive(shown);
}

System::String* Text48(uint32_t id)
{
    return TextUtil::GetText(id);
}

// Gives null for a null array or an index outside 0..length-1, so callers can use fixed positions:
// with two sprites, index 2 yields null and the test that follows skips the widget.
template <class T>
T* At48(System::ArrayOf<T*>* items, int32_t index)
{
    return items != nullptr && index >= 0 && index < items->GetLength() ? items->At(index) : nullptr;
}

// The reward list's entries (none without the list).
System::ArrayOf<QuestRewardEntry>* RewardEntries(uint16_t listId)
{
    RewardRecord reward{};
    // List id 0 is taken as no list and is not looked up. A failed lookup gives null too, so
    // callers read null as zero entries.
    if (listId == 0 || !DataMgr::get_Instance()->GetRewardRecord(listId, reward))
        return nullptr;
    return reward.entries;
}

// The event's done flag is set (an event without a done flag is never done).
bool Done48(const TimedEventRecord& row)
{
    return row.doneFlag != 0 && PlayerDataMgr::get_Instance()->IsFlagSet(row.doneFlag);
}

// Has DialogCallback's signature but needs neither argument; the page travels as the window's
// single open argument.
void OpenBagPage(System::Object*, int32_t)
{
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = Window48::kBagWindowPage;
    UIMgr::get_Instance()->OpenWindow(Window48::kBagWindowId, args);
}

// Null without a UI manager, without this window in it, or when its object is not live. The result
// says nothing about visibility; RefreshIfShown adds that test.
Window48* LoadedWindow48()
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    Window48* window = nullptr;
    if (ui == nullptr || !ui->TryGetWindow<Window48>(Window48::kWindowId, window) || !Live48(window))
        return nullptr;
    return window;
}

// The lit flag picks only the shadow and label colours; the caller chooses the sprite, because the
// two buttons have different lit sprites and share the dim one. A null sprite keeps the image's
// present one. Each widget is guarded alone, so a missing shadow does not stop the label.
void LookButton(NuvraEngine::UI::Image* image, NuvraEngine::UI::Text* label, NuvraEngine::UI::Shadow* shadow,
                NuvraEngine::Sprite* sprite, bool lit, System::String* text)
{
    if (Live48(image) && sprite != nullptr)
        image->set_sprite(sprite);
    if (Live48(shadow))
        shadow->set_effectColor(ColorTable::Entry(lit ? Window48::kLitShadow : Window48::kDimShadow));
    if (Live48(label))
    {
        label->set_color(ColorTable::Entry(lit ? Window48::kLitLabel : Window48::kDimLabel));
        label->set_text(text);
    }
}
} // namespace

// Replaces the whole set at once: a hook left null in the argument turns that part off.
void Window48::SetHooks(const Hooks& hooks)
{
    s_Window48Hooks = hooks;
}

void Window48ListItem::Gather()
{
    if (gathered)
        return;
    // Set before the search, so children that are not found are not searched for again on every
    // fill; their users skip them through Live48.
    gathered = true;
    NuvraEngine::Transform* self = get_transform();
    auto part = [self](const char* name) -> NuvraEngine::Transform* {
        return self->Find(System::String::NewUtf8(name));
    };
    if (NuvraEngine::Transform* found = part(kBadgeName))
        badge = found->get_gameObject();
    if (NuvraEngine::Transform* found = part(kSelectedName))
        selectedMarker = found->get_gameObject();
    if (NuvraEngine::Transform* found = part(kNameName))
        nameText = found->GetComponent<NuvraEngine::UI::Text>();
    // The button sits on the item itself, not on a named child.
    button = GetComponent<NuvraEngine::UI::Button>();
}

void Window48ListItem::Fill(int32_t line)
{
    // Must come before FillListItem, which draws into the parts gathered here.
    Gather();
    if (Window48* window = LoadedWindow48())
        window->FillListItem(line, this);
}

// Passes the index FillListItem last stored on this item. SelectEntry checks it against the
// current ids, so an index past the end of a shortened list selects nothing.
void Window48ListItem::OnClick()
{
    if (Window48* window = LoadedWindow48())
        window->SelectEntry(index);
}

void Window48ListItem::RegisterClass(Runtime::ClassBuilder<Window48ListItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("badge", &Window48ListItem::badge, Runtime::kFieldPublic);
    builder.Field("selectedMarker", &Window48ListItem::selectedMarker, Runtime::kFieldPublic);
    builder.Field("nameText", &Window48ListItem::nameText, Runtime::kFieldPublic);
    builder.Field("button", &Window48ListItem::button, Runtime::kFieldPublic);
    builder.Field("index", &Window48ListItem::index, Runtime::kFieldPublic);
    builder.Field("gathered", &Window48ListItem::gathered);
    builder.Method<&Window48ListItem::OnClick>("OnClick");
}

// A routine of two steps: the first starts the load and yields what the loader returned, the
// second plays the model's state and ends. The state goes 0, 1, -1, and at -1 another call just
// returns false.
bool Window48::ModelRoutine::MoveNext()
{
    // Cleared on each step so that a step without a result does not offer the previous step's
    // object again.
    current = nullptr;
    switch (state)
    {
    case 0:
        state = 1;
        // A result that is null or no System::Object leaves current null; the routine still yields
        // once before it plays.
        if (s_Window48Hooks.loadModel != nullptr)
            current = dynamic_cast<System::Object*>(s_Window48Hooks.loadModel(kModelSlot, modelParent, modelId));
        return true;
    case 1:
        if (s_Window48Hooks.playModel != nullptr)
            s_Window48Hooks.playModel(kModelSlot, kModelState);
        break;
    default: break;
    }
    state = -1;
    return false;
}

// A routine runs once; StartModel makes a new one for each selection instead of rewinding.
void Window48::ModelRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

// Puts the routine in its ended state, so a later MoveNext does nothing, and lets go of the
// yielded object.
void Window48::ModelRoutine::Dispose()
{
    state = -1;
    current = nullptr;
}

void Window48::ModelRoutine::RegisterClass(Runtime::ClassBuilder<ModelRoutine>& builder)
{
    builder.template Implements<System::Collections::IEnumerator>();
    builder.template Implements<System::IDisposable>();
    builder.Field("current", &ModelRoutine::current);
    builder.Field("state", &ModelRoutine::state);
    builder.Field("modelParent", &ModelRoutine::modelParent);
    builder.Field("modelId", &ModelRoutine::modelId);
    builder.Method<&ModelRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ModelRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ModelRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ModelRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

System::String* Window48::GetWindowName()
{
    return System::String::NewUtf8(kPrefabName);
}

void Window48::OnInit()
{
    if (Live48(entryList))
    {
        entryList->EnsureInit();
        // A first count taken from the whole event table, 0 if it has no rows. OnShow and
        // SelectCategory replace it with the count of the ids they list.
        entryList->SetLineCount(TimedEventTable::get_Instance()->GetRows() != nullptr
                                    ? TimedEventTable::get_Instance()->GetRows()->GetLength()
                                    : 0);
    }
    for (int32_t i = 0; i < 4; ++i)
        SetText48(At48(captions, i), Text48(kCaptionTexts[i]));
}

// StartModel starts its routines with this window as their context, which is how this stop finds
// them. Showing needs nothing here, since OnShow starts the model through FillDetail.
void Window48::OnVisible(bool shown)
{
    // A model still loading would show and play after the close.
    if (!shown)
        CoroutineMgr::StopByContext(this);
}

// The first argument picks the mode: 1 lists a category, any other value becomes 0, the party
// list. Null or empty arguments leave mode, selection and drawing as they were. The order counts:
// ids are gathered for the mode before CurrentIds is read, and the selection is set before
// FillDetail draws it.
void Window48::OnShow(System::ArrayOf<int32_t>* args)
{
    if (args == nullptr || args->GetLength() < 1)
        return;
    mode = args->At(0) == 1 ? 1 : 0;
    if (entryIds == nullptr)
        entryIds = Runtime::New<IdList>();
    // The category outlives a show, so opening in mode 1 again lists the one last chosen, though
    // the selection returns to its first event.
    if (mode == 1)
        TimedActivityMgr::get_Instance()->GetCategoryTwoIdsOfKind(category, entryIds);
    IdList* ids = CurrentIds();
    // An empty list looks up id 0. The rest of the class reads a selection with id 0 as none, and
    // the actions that send an id then return at once.
    selected = TimedEventTable::get_Instance()->GetRecord(ids->GetCount() > 0 ? ids->Get(0) : 0);
    SetText48(title, Text48(mode == 1 ? kCategoryTitle : kPartyTitle));
    for (int32_t i = 0; extraPanels != nullptr && i < extraPanels->GetLength(); ++i)
        Show48(extraPanels->At(i), false);
    Show48(tabGroup, mode == 1);
    if (Live48(activateImage))
        activateImage->get_gameObject()->SetActive(mode == 1);
    FillDetail();
    if (Live48(entryList))
    {
        entryList->SetLineCount(ids->GetCount());
        entryList->RefreshItems();
    }
}

// Mode 1 reads the window's own list, which OnShow and SelectCategory fill; mode 0 reads the
// manager's. Before the own list exists, mode 1 falls back on the manager's too. Callers here only
// read the result.
Window48::IdList* Window48::CurrentIds() const
{
    if (mode == 1 && entryIds != nullptr)
        return entryIds;
    return TimedActivityMgr::get_Instance()->GetCategoryOneIds();
}

// Flag 0 means no requirement and so holds, the reverse of Done48, where 0 gives false.
bool Window48::FlagHolds(uint16_t flag)
{
    return flag == 0 || PlayerDataMgr::get_Instance()->IsFlagSet(flag);
}

// The numbering is shared with the labels and markers in FillDetail; reordering one side alone
// would pair a marker with the wrong text. An unknown number gives flag 0, which counts as met.
uint16_t Window48::ConditionFlag(const TimedEventRecord& row, int32_t condition)
{
    switch (condition)
    {
    case 0: return row.requiredFlagA;
    case 1: return row.chainDoneFlag;
    case 2: return row.requiredFlagB;
    default: return 0;
    }
}

// Every condition has to hold, and those without a flag hold by themselves: with flags 0, 57 and
// 0, flag 57 alone decides. It takes any row, so the list's badges and the selection share one
// rule.
bool Window48::RowConditionsMet(const TimedEventRecord& row)
{
    for (int32_t i = 0; i < kConditionCount; ++i)
        if (!FlagHolds(ConditionFlag(row, i)))
            return false;
    return true;
}

bool Window48::ConditionsMet() const
{
    return RowConditionsMet(selected);
}

bool Window48::LevelMet() const
{
    return PlayerDataMgr::get_Instance()->GetLevel() >= selected.minLevel;
}

// The count must be strictly below the limit: with a limit of 3, counts 0 to 2 leave an entry and
// 3 does not. A limit of 0 with a count of 0 leaves none.
bool Window48::EntriesLeft() const
{
    return PlayerProgress::get_Instance()->GetEventCounter(selected.counterKey, 1) < selected.dailyLimit;
}

void Window48::StartModel()
{
    if (s_Window48Hooks.loadModel == nullptr)
        return;
    // The last selection's routine may still wait for its model: it would show and play it under
    // this selection's detail (or under none).
    CoroutineMgr::StopByContext(this);
    // The context passed last is what StopByContext matches on, here and in OnVisible; without it
    // an old routine could not be stopped. An empty selection starts none.
    if (selected.id != 0)
        CoroutineMgr::StartRoutine(Runtime::New<ModelRoutine>(modelParent, selected.value8), nullptr, this);
}

void Window48::ShowBackgrounds()
{
    // The bundled pictures; an image already showing its picture stays shown while it loads again.
    NuvraEngine::UI::RawImage* images[2] = {firstBackground, secondBackground};
    for (int32_t i = 0; i < 2; ++i)
        if (Live48(images[i]))
            PictureCache::ShowInImageKeepCurrent(System::String::NewUtf8(kBackgroundNames[i]), images[i], true);
}

// Draws from the selection, so callers set that first. The list is not touched here; callers
// refresh it afterwards so that the selected marker moves.
void Window48::FillDetail()
{
    StartModel();
    SetText48(nameText, Text48(selected.titleTextId));
    SetText48(descriptionText, Text48(selected.descTextId));

    // Parallel to ConditionFlag's numbering: the first label is a fixed text, the other two come
    // from the event row.
    const uint32_t labels[kConditionCount] = {kFirstConditionText, selected.hintTextId, selected.value27};
    for (int32_t i = 0; i < kConditionCount; ++i)
    {
        SetText48(At48(conditionLabels, i), Text48(labels[i]));
        // A condition without a flag gets the met colour, since FlagHolds accepts 0.
        NuvraEngine::UI::Graphic* marker = At48(conditionMarkers, i);
        if (Live48(marker))
            marker->set_color(ColorTable::Entry(FlagHolds(ConditionFlag(selected, i)) ? kMetColour : kUnmetColour));
    }
    ShowCounter();
    SetText48(levelText, System::StringFormatter::Format(Text48(kLevelText), {Runtime::Box<int32_t>(selected.minLevel)}));
    ShowRewards();
    ShowBackgrounds();
    ShowEffect();
    ShowButtons();
}

// Both numbers are widened to signed 32 bits before the subtraction, so the clamp sees a true
// negative: limit 3 and count 1 show 2, while limit 3 and count 5 give -2 and show 0.
void Window48::ShowCounter()
{
    // A counter past the daily limit (or the empty record's, whose limit is 0) leaves none, never
    // a negative count.
    const int32_t left = std::max(0, static_cast<int32_t>(selected.dailyLimit) -
                                         static_cast<int32_t>(PlayerProgress::get_Instance()->GetEventCounter(selected.counterKey, 1)));
    SetText48(counterText, System::StringFormatter::Format(Text48(kEntriesLeftText), {Runtime::Box<int32_t>(left)}));
}

// Draws the event's two reward lists and also notes what they hold in sourceItems and
// sourceCharacter. Slot 0 belongs to the second list's first entry, slots 1 to 3 to the first
// list's entries 0 to 2. OnCollect and OnFigureSource later rely on sourceCharacter.
void Window48::ShowRewards()
{
    System::ArrayOf<QuestRewardEntry>* first = RewardEntries(static_cast<uint16_t>(selected.rewardId));
    const int32_t firstCount = first != nullptr ? first->GetLength() : 0;
    for (int32_t i = 0; rewardIcons != nullptr && i < rewardIcons->GetLength(); ++i)
    {
        ItemCellView* view = rewardIcons->At(i);
        if (view == nullptr)
            continue;
        // Icons past the last entry are cleared, or they would keep the previous event's reward:
        // with 2 entries and 4 icons, icons 2 and 3 are emptied. Entries beyond the icons are not
        // drawn.
        if (i < firstCount)
            ItemCellUtil::FillById(view, first->At(i).wordA, static_cast<int32_t>(first->At(i).value), false);
        else
            ItemCellUtil::Clear(view);
    }
    // Shifted by one against the list: a single entry with item 500 gives slot 1 the value 500 and
    // slots 2 and 3 kNoItem. A character entry is stored as kNoItem as well, because its wordA
    // marks the kind and is no item id.
    for (int32_t i = 1; i < 4; ++i)
    {
        const int32_t entry = i - 1;
        const uint16_t id = entry < firstCount ? first->At(entry).wordA : kNoItem;
        sourceItems[i] = id == kCharacterKind ? kNoItem : id;
    }

    System::ArrayOf<QuestRewardEntry>* second = RewardEntries(selected.value9);
    // Reset before the second list is read, so an event without one does not keep the last event's
    // character; -1 stands for no character.
    sourceItems[0] = kNoItem;
    sourceCharacter = -1;
    if (second != nullptr && second->GetLength() > 0)
    {
        const QuestRewardEntry& lead = second->At(0);
        if (secondRewardIcon != nullptr)
            ItemCellUtil::FillById(secondRewardIcon, lead.wordA, static_cast<int32_t>(lead.value), false);
        // For a character, value carries the id that window 17 is opened with; for other entries
        // wordA is the item id itself.
        if (lead.wordA == kCharacterKind)
            sourceCharacter = static_cast<int32_t>(lead.value);
        else
            sourceItems[0] = lead.wordA;
    }
    else if (secondRewardIcon != nullptr)
        ItemCellUtil::Clear(secondRewardIcon);
}

// The running effect is stopped before a new one is considered, so repeated calls from Refresh do
// not pile effects up. One plays only for a selected event whose conditions hold and which is not
// done, the case in which OnCollect can send.
void Window48::ShowEffect()
{
    const bool done = selected.id != 0 && Done48(selected);
    Show48(doneMarker, done);
    if (effect != nullptr && s_Window48Hooks.stopEffect != nullptr)
        s_Window48Hooks.stopEffect(effect);
    // Cleared even if nothing new starts, so a handle already stopped is not handed to stopEffect
    // a second time.
    effect = nullptr;
    if (selected.id != 0 && ConditionsMet() && !done && s_Window48Hooks.playEffect != nullptr)
        effect = s_Window48Hooks.playEffect(kEffectId, effectAnchor);
}

void Window48::ShowButtons()
{
    // Sprite 0 is the lit activate button, 2 the lit use button, and 1 the dim look of both.
    NuvraEngine::Sprite* sprites[3] = {At48(buttonSprites, 0), At48(buttonSprites, 1), At48(buttonSprites, 2)};
    const bool activateLit = ConditionsMet() && LevelMet();
    LookButton(activateImage, activateLabel, activateShadow, activateLit ? sprites[0] : sprites[1], activateLit,
               Text48(kActivateLabel));
    // The event's open flag is no column of the event row: every event counts as open.
    const bool useLit = LevelMet() && EntriesLeft();
    LookButton(useImage, useLabel, useShadow, useLit ? sprites[2] : sprites[1], useLit,
               Text48(mode == 1 ? kUseLabelCategory : kUseLabelParty));
}

// Leaves the model, texts, rewards and backgrounds alone, so a server update does not load the
// model again.
void Window48::Refresh()
{
    ++refreshes;
    ShowCounter();
    ShowEffect();
    ShowButtons();
    if (Live48(entryList))
        entryList->RefreshItems();
}

void Window48::FillListItem(int32_t index, Window48ListItem* item)
{
    if (item == nullptr)
        return;
    IdList* ids = CurrentIds();
    // An index outside the ids looks up id 0 and so takes the path for an empty row below.
    const uint32_t id = index >= 0 && index < ids->GetCount() ? ids->Get(index) : 0;
    const TimedEventRecord row = TimedEventTable::get_Instance()->GetRecord(id);
    SetText48(item->nameText, Text48(mode == 1 ? row.chainTextId : row.titleTextId));
    if (row.id == 0)
        return;
    Show48(item->selectedMarker, row.id == selected.id);
    // The badge follows this row and not the selection: conditions met and not yet done, the same
    // flags OnCollect asks for. Level and entries left play no part.
    Show48(item->badge, RowConditionsMet(row) && !Done48(row));
    item->index = index;
    if (!Live48(item->button))
        return;
    // The same item is filled many times; without the removal each fill would add a listener and
    // one click would select several times over.
    item->button->get_onClick()->RemoveAllListeners();
    item->button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&Window48ListItem::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), item)));
}

// An index out of range keeps the present selection. The list is refreshed last, because
// FillListItem compares each row with the new selection's id.
void Window48::SelectEntry(int32_t index)
{
    IdList* ids = CurrentIds();
    if (index < 0 || index >= ids->GetCount())
        return;
    selected = TimedEventTable::get_Instance()->GetRecord(ids->Get(index));
    FillDetail();
    if (Live48(entryList))
        entryList->RefreshItems();
}

// Categories run from 0 to 3 and anything else becomes 0, so -1 and 4 both list category 0. The
// selection moves to the first event of the list shown. In mode 0 the gathered ids are kept, but
// CurrentIds still returns the manager's list.
void Window48::SelectCategory(int32_t value)
{
    category = value >= 0 && value <= 3 ? value : 0;
    if (entryIds == nullptr)
        entryIds = Runtime::New<IdList>();
    TimedActivityMgr::get_Instance()->GetCategoryTwoIdsOfKind(category, entryIds);
    IdList* ids = CurrentIds();
    selected = TimedEventTable::get_Instance()->GetRecord(ids->GetCount() > 0 ? ids->Get(0) : 0);
    FillDetail();
    if (Live48(entryList))
    {
        entryList->SetLineCount(ids->GetCount());
        entryList->RefreshItems();
    }
}

// True while the bag has room. Otherwise a dialog offers to open the bag and the caller drops its
// action; nothing resumes it afterwards, so the player has to press again.
bool Window48::PassesBagCheck()
{
    if (!BagMgr::get_Instance()->IsFull())
        return true;
    auto* openBag = static_cast<DialogCallback*>(
        System::Delegate::Of<&OpenBagPage>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(Text48(kBagFullTitle), Text48(kBagFullText), nullptr, 0, openBag, 0,
                                                   Text48(kBagFullLabel), 4);
    return false;
}

// The id has to be written before Send, which is given no body of its own.
void Window48::SendWithId(uint8_t subtype, uint32_t id)
{
    PacketCodec::WriteUInt32(id);
    NetClient::Send(kGroup, subtype, true);
}

// The bag is checked last, so its dialog appears only for a request that every other test allows.
void Window48::OnActivate()
{
    if (selected.id == 0)
        return;
    if (!(ConditionsMet() && LevelMet() && EntriesLeft()))
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, Text48(kNotReadyText));
        return;
    }
    if (PassesBagCheck())
        SendWithId(kActivateSubtype, selected.id);
}

void Window48::OnCollect()
{
    if (selected.id == 0 || !PassesBagCheck())
        return;
    if (ConditionsMet())
    {
        // A done event is not requested again, and the press ends without a tip.
        if (!Done48(selected))
            SendWithId(kCollectSubtype, selected.id);
        return;
    }
    // The item's own information has no window yet; a character opens window 17.
    if (sourceCharacter != -1)
        EntryListMgr::get_Instance()->OpenWindow17WithTarget(static_cast<uint16_t>(sourceCharacter), nullptr);
    TextUtil::ShowTip(TextUtil::kTipStyle, Text48(kCollectHintText));
}

// The id is stored first because the request that follows takes no argument. OnUse has already
// ruled out an empty selection.
void Window48::Enter()
{
    TimedActivityMgr* events = TimedActivityMgr::get_Instance();
    events->SetReenterId(static_cast<int32_t>(selected.id));
    events->RequestReenter();
    UIMgr::get_Instance()->BackToMain();
}

// The order of the tests decides what a press does. Too low a level gives a tip; then a spent
// counter, such as 3 of 3, turns the press into a purchase request without a bag check; only then
// does the bag matter. Mode 1 enters directly, while the party mode lets only the leader enter.
void Window48::OnUse()
{
    if (selected.id == 0)
        return;
    if (!LevelMet())
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, Text48(kLevelTooLowText));
        return;
    }
    if (!EntriesLeft())
    {
        SendWithId(kPurchaseSubtype, selected.id);
        return;
    }
    if (!PassesBagCheck())
        return;
    if (mode == 1)
    {
        Enter();
        return;
    }
    // Leader id 0 means no party. The player's id is cast to the leader's unsigned type so that
    // the two compare alike.
    const uint32_t leader = ActivityMgr::GetPartyLeaderId();
    if (leader == 0)
        TextUtil::ShowTip(TextUtil::kTipStyle, Text48(kNoPartyText));
    else if (leader != static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetPlayerId()))
        TextUtil::ShowTip(TextUtil::kTipStyle, Text48(kNotFirstMemberText));
    else
        Enter();
}

void Window48::OnQuery()
{
    if (selected.id != 0)
        SendWithId(kQuerySubtype, selected.id);
}

void Window48::OnRewardPreview()
{
    if (selected.id == 0)
        return;
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    // In the list's own order.
    rewards->SetItems(RewardListMgr::GetRewardRowItems(static_cast<uint16_t>(selected.rewardId)), true, false);
    rewards->ShowRewards(Text48(kRewardPreviewTitle), 0, 0);
}

void Window48::OnOpenWindow71()
{
    BagMgr::OpenWindow71ForKind(Window71Mode::Features);
}

// ShowRewards sets the character anew for each selection; if the second list does not begin with
// one, the press does nothing.
void Window48::OnFigureSource()
{
    if (sourceCharacter != -1)
        EntryListMgr::get_Instance()->OpenWindow17WithTarget(static_cast<uint16_t>(sourceCharacter), nullptr);
}

void Window48::OnOpenWindow78()
{
    StepChainMgr::get_Instance()->SetWindow78Shown(0);
}

void Window48::OnBackToMain()
{
    UIMgr::get_Instance()->BackToMain();
}

// Also redraws a window that is loaded but hidden, unlike RefreshIfShown.
void Window48::RefreshIfLoaded()
{
    if (Window48* window = LoadedWindow48())
        window->Refresh();
}

void Window48::OnListResult(Packet& packet)
{
    // The result byte must be there: an empty body throws instead of being read past its end. Only
    // result 1 redraws the window; other values are ignored.
    if (packet.body.length - packet.body.position < 1)
        Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>());
    if (PacketCodec::ReadByte(packet.body) == 1)
        RefreshIfLoaded();
}

void Window48::RefreshIfShown()
{
    Window48* window = LoadedWindow48();
    if (window != nullptr && UIMgr::get_Instance()->IsWindowVisible(kWindowId))
        window->Refresh();
}

// The names are plain strings, so renaming a member in C++ does not change them, and anything that
// finds a field or method by name depends on these. The fields without the public flag are the
// window's own running state.
void Window48::RegisterClass(Runtime::ClassBuilder<Window48>& builder)
{
    builder.Field("mode", &Window48::mode, Runtime::kFieldPublic);
    builder.Field("category", &Window48::category, Runtime::kFieldPublic);
    builder.Field("selected", &Window48::selected, Runtime::kFieldPublic);
    builder.Field("title", &Window48::title, Runtime::kFieldPublic);
    builder.Field("nameText", &Window48::nameText, Runtime::kFieldPublic);
    builder.Field("descriptionText", &Window48::descriptionText, Runtime::kFieldPublic);
    builder.Field("conditionMarkers", &Window48::conditionMarkers, Runtime::kFieldPublic);
    builder.Field("conditionLabels", &Window48::conditionLabels, Runtime::kFieldPublic);
    builder.Field("counterText", &Window48::counterText, Runtime::kFieldPublic);
    builder.Field("levelText", &Window48::levelText, Runtime::kFieldPublic);
    builder.Field("firstBackground", &Window48::firstBackground, Runtime::kFieldPublic);
    builder.Field("secondBackground", &Window48::secondBackground, Runtime::kFieldPublic);
    builder.Field("captions", &Window48::captions, Runtime::kFieldPublic);
    builder.Field("rewardIcons", &Window48::rewardIcons, Runtime::kFieldPublic);
    builder.Field("secondRewardIcon", &Window48::secondRewardIcon, Runtime::kFieldPublic);
    builder.Field("tabGroup", &Window48::tabGroup, Runtime::kFieldPublic);
    builder.Field("doneMarker", &Window48::doneMarker, Runtime::kFieldPublic);
    builder.Field("effectAnchor", &Window48::effectAnchor, Runtime::kFieldPublic);
    builder.Field("modelParent", &Window48::modelParent, Runtime::kFieldPublic);
    builder.Field("activateImage", &Window48::activateImage, Runtime::kFieldPublic);
    builder.Field("activateLabel", &Window48::activateLabel, Runtime::kFieldPublic);
    builder.Field("activateShadow", &Window48::activateShadow, Runtime::kFieldPublic);
    builder.Field("useImage", &Window48::useImage, Runtime::kFieldPublic);
    builder.Field("useLabel", &Window48::useLabel, Runtime::kFieldPublic);
    builder.Field("useShadow", &Window48::useShadow, Runtime::kFieldPublic);
    builder.Field("buttonSprites", &Window48::buttonSprites, Runtime::kFieldPublic);
    builder.Field("extraPanels", &Window48::extraPanels, Runtime::kFieldPublic);
    builder.Field("entryList", &Window48::entryList, Runtime::kFieldPublic);
    builder.Field("effect", &Window48::effect);
    builder.Field("entryIds", &Window48::entryIds);
    builder.Field("sourceCharacter", &Window48::sourceCharacter);
    builder.Field("refreshes", &Window48::refreshes);
    builder.Method<&Window48::SelectEntry>("SelectEntry");
    builder.Method<&Window48::SelectCategory>("SelectCategory");
    builder.Method<&Window48::OnActivate>("OnActivate");
    builder.Method<&Window48::OnCollect>("OnCollect");
    builder.Method<&Window48::OnUse>("OnUse");
    builder.Method<&Window48::OnQuery>("OnQuery");
    builder.Method<&Window48::OnRewardPreview>("OnRewardPreview");
    builder.Method<&Window48::OnOpenWindow71>("OnOpenWindow71");
    builder.Method<&Window48::OnFigureSource>("OnFigureSource");
    builder.Method<&Window48::OnOpenWindow78>("OnOpenWindow78");
    builder.Method<&Window48::OnBackToMain>("OnBackToMain");
}

void RegisterWindow48Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a second or nested call returns without registering the classes
    // twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window48ListItem, NuvraEngine::MonoBehaviour>(game, "", "Window48ListItem");
    // The slash marks a type nested in Window48.
    Runtime::RegisterClass<Window48::ModelRoutine, System::Object>(game, "", "Window48/ModelRoutine");
    Runtime::RegisterClass<Window48, WindowBase>(game, "", "Window48");
}
