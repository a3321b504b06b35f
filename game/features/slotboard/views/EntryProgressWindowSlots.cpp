// Window 12's slot view (mode 2) over the character slots.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "game/framework/CoroutineMgr.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/framework/cache/PictureCache.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/shop/CountedPurchaseMgr.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/features/slotboard/views/Window12LineAdapters.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

namespace
{
System::String* SlotNumberText(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

EntryProgressWindow::PreviewHooks s_PreviewHooks;

// The character of a slot's entry id; the zero row for id 0 or before the table is loaded.
CharacterRow SlotCharacter(uint16_t id)
{
    DataMgr* data = DataMgr::get_Instance();
    if (id == 0 || data->GetCharacterTable() == nullptr)
        return CharacterRow{};
    return data->GetCharacter(id);
}

// The player's own name for ids up to 10, else the character's name.
System::String* SlotEntryName(uint16_t id)
{
    if (id <= EntryProgressWindow::kOwnNameLimit)
        return PlayerDataMgr::get_Instance()->GetName();
    return TextUtil::GetText(SlotCharacter(id).nameText);
}

template <auto Method, class Delegate>
Delegate* SlotViewCallback(EntryProgressWindow* window)
{
    return static_cast<Delegate*>(System::Delegate::Of<Method>(Runtime::ClassOf<Delegate>(), window));
}

bool IsAnswerFor(bool ok, System::ArrayOf<int32_t>* ids, int32_t actionId)
{
    return ok && ids != nullptr && ids->GetLength() != 0 && ids->At(0) == actionId;
}

// Without room for another character: the two-button dialog whose button opens window 18.
bool PassesRoomCheck()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (player->CountOccupiedUnits() < player->GetUnitCapacity())
        return true;
    auto* toWindow18 = static_cast<DialogCallback*>(
        System::Delegate::Of<&EntryProgressWindow::OnNoRoomChoice>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(EntryProgressWindow::kNoRoomTitle),
                                                   TextUtil::GetText(EntryProgressWindow::kNoRoomText), nullptr, 0,
                                                   toWindow18, 0, TextUtil::GetText(EntryProgressWindow::kNoRoomLabel),
                                                   EntryProgressWindow::kDialogStyle);
    return false;
}

bool IsShortOf(uint8_t resource, int32_t actionId)
{
    return static_cast<int64_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(resource)) <
           PaidActionMgr::get_Instance()->GetCostAmount(actionId);
}
} // namespace

bool EntryProgressWindow::ShowCharacterSlots(bool reopen)
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    if (ui == nullptr)
        return false;
    EntryProgressWindow* window = Find();
    if (window == nullptr)
    {
        if (NuvraEngine::Object::op_Implicit(ui->GetWindow(kWindowId)))
            return false;
        if (reopen)
        {
            auto* args = System::ArrayOf<int32_t>::New(2);
            args->At(0) = 2;
            args->At(1) = kAnyKind;
            ui->OpenWindow(kWindowId, args);
        }
        return true;
    }
    if (!window->get_gameObject()->get_activeSelf())
        window->get_gameObject()->SetActive(true);
    window->titleText = kSlotTitle;
    window->slotBackdropShown = true;
    window->widgetsDirty = true;
    window->RefreshSlotList();
    window->RefreshCurrencies();
    return true;
}

void EntryProgressWindow::RefreshSlotList()
{
    mode = 2;
    widgetsDirty = true;
    slotPanelShown = true;
    progressContentShown = false;
    CharacterSlotMgr* slots = CharacterSlotMgr::get_Instance();
    const int32_t index = slots->FirstFilledIndex();
    CharacterSlotMgr::SetSelectedIndex(index);
    // The count first, without a redraw: the selection below redraws the rows once.
    if (NuvraEngine::Object::op_Implicit(slotList))
        slotList->SetLineCount(kSlotLines, false);
    SelectSlotEntry(index, slots->GetSlot(index));
}

void EntryProgressWindow::RefreshCurrencies()
{
    widgetsDirty = true;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    currencyA = SlotNumberText(player->GetResourceAmount(kActionAResource));
    currencyB = SlotNumberText(player->GetResourceAmount(kActionBResource));
}

void EntryProgressWindow::FillSlotItem(int32_t index)
{
    if (mode != 2 || index >= kSlotLines)
        return;
    currentSlot = CharacterSlotMgr::get_Instance()->GetSlot(index);
    SlotLineState& item = slotItems[index < 0 ? 0 : index];
    item = SlotLineState{};
    item.slot = currentSlot;
    item.shown = true;
    switch (currentSlot.State)
    {
    case 0: item.emptyMark = true; break;
    case 1: item.lockMark = true; break;
    case 2: item.iconShown = currentSlot.CharacterId != 0; break;
    default: item.shown = false; break;
    }
    item.iconId = currentSlot.CharacterId;
    item.selected = currentSlot.State == 2 && currentSlot.CharacterId != 0 && index == CharacterSlotMgr::GetSelectedIndex();
    PrepareUnlockButton(index);
}

void EntryProgressWindow::FillSecondLine(int32_t index, Window12LineViewB* view)
{
    if (mode != 2 || view == nullptr || index < 0 || index >= kSlotLines)
        return;
    FillSlotItem(index);
    const SlotLineState& item = slotItems[index];
    view->SetMarkVisible(item.lockMark);
    view->ShowSelection(index);
    view->ShowEntry(item.iconShown ? item.iconId : 0);
}

void EntryProgressWindow::OnSlotItemClick(int32_t index)
{
    if (index < 0 || index >= kSlotLines)
        return;
    if (slotItems[index].unlockBound)
        ShowUnlockPrice();
    else
        SelectSlotEntry(index, slotItems[index].slot);
}

void EntryProgressWindow::SelectSlotEntry(int32_t index, const CharacterSlot& entry)
{
    if (entry.State == 0 || (entry.State == 2 && entry.CharacterId == 0))
        return;
    widgetsDirty = true;
    CharacterSlotMgr::SetSelectedIndex(index);
    if (entry.CharacterId != 0)
    {
        const CharacterRow record = SlotCharacter(entry.CharacterId);
        nameText = TextUtil::GetText(record.nameText);
        nameGrade = record.grade + 1;
        LoadEntryModel(entry.CharacterId);
        figureA = System::String::Concat(TextUtil::GetText(kFigureAText), SlotNumberText(CharacterSlotMgr::GetFirstCost(record.grade)));
        figureB = System::String::Concat(TextUtil::GetText(kFigureBText), SlotNumberText(CharacterSlotMgr::GetSecondCost(record.grade)));
        captionText = kSlotCaption;
        descriptionText = TextUtil::GetEmptyText();
        slotDescription = TextUtil::GetText(record.descriptionText);
        countdownText = System::String::Concat(SlotNumberText(CharacterSlotMgr::GetTierValue(record.grade)),
                                               System::String::NewUtf8(kGradeSuffix));
        figureIconsShown = true;
        detailTarget = record.id;
        detailShown = true;
        mainButtonSlot = index;
        PrepareSlotActionA(entry, index);
        PrepareSlotActionB(entry, index);
    }
    actionAEnabled = true;
    actionBEnabled = true;
    actionBGreyed = false;
    actionASprite = kNormalButtonSprite;
    actionBSprite = kThirdButtonSprite;
    figureBCentred = false;
    if (entry.Claimed != 0)
    {
        actionBEnabled = false;
        actionBGreyed = true;
        actionBSprite = kGreyButtonSprite;
        figureB = TextUtil::GetText(kLockedFigureText);
        figureBCentred = true;
    }
    if (CharacterSlotMgr::GetSelectedIndex() < 0)
    {
        actionAEnabled = false;
        actionBEnabled = false;
        actionBGreyed = true;
        actionASprite = kGreyButtonSprite;
        actionBSprite = kGreyButtonSprite;
    }
    if (slotPanelShown)
    {
        for (int32_t i = 0; i < kSlotLines; ++i)
            FillSlotItem(i);
        // The list's rows show their lines again (each row's fill is the window's of its line).
        if (NuvraEngine::Object::op_Implicit(slotList) && slotList->GetLineCount() != 0)
            slotList->RefreshItems();
    }
}

void EntryProgressWindow::PrepareSlotActionA(const CharacterSlot& entry, int32_t index)
{
    currentSlotEntryId = entry.CharacterId;
    pendingActionA = kFirstActionA + index;
    boundActionA = 0;
    PaidActionMgr::get_Instance()->RequestOne(
        pendingActionA, SlotViewCallback<&EntryProgressWindow::OnActionAPriceKnown, IdsCallback>(this), false, 0);
}

void EntryProgressWindow::PrepareSlotActionB(const CharacterSlot& entry, int32_t index)
{
    currentSlotEntryId = entry.CharacterId;
    pendingActionB = kFirstActionB + index;
    boundActionB = 0;
    PaidActionMgr::get_Instance()->RequestOne(
        pendingActionB, SlotViewCallback<&EntryProgressWindow::OnActionBPriceKnown, IdsCallback>(this), false, 0);
}

void EntryProgressWindow::OnActionAPriceKnown(bool ok, System::ArrayOf<int32_t>*)
{
    if (ok)
        boundActionA = pendingActionA;
}

void EntryProgressWindow::OnActionBPriceKnown(bool ok, System::ArrayOf<int32_t>*)
{
    if (ok)
        boundActionB = pendingActionB;
}

void EntryProgressWindow::OnSlotActionAClick()
{
    if (boundActionA != 0 && actionAEnabled && PassesRoomCheck())
        ConfirmSlotActionA(boundActionA - kFirstActionA);
}

void EntryProgressWindow::OnSlotActionBClick()
{
    if (boundActionB != 0 && actionBEnabled && PassesRoomCheck())
        ConfirmSlotActionB(boundActionB - kFirstActionB);
}

void EntryProgressWindow::OnNoRoomChoice(System::Object*, int32_t)
{
    GoToWindow18();
}

void EntryProgressWindow::ShowPriceDialog(uint32_t title, System::String* text, const char* icon, int32_t cost,
                                          int32_t actionId, DialogCallback* confirm)
{
    priceText = text;
    priceIcon = icon;
    PromptMgr::get_Instance()->ShowRichDialog(TextUtil::GetText(title), text, TextUtil::GetText(kPriceFooter),
                                              UIMgr::GetCachedAsset(System::String::NewUtf8(icon)),
                                              SlotNumberText(cost), nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0,
                                              nullptr, confirm, actionId, TextUtil::GetText(kPriceLabel));
}

void EntryProgressWindow::ConfirmSlotActionA(int32_t index)
{
    const int32_t id = kFirstActionA + index;
    const int32_t cost = PaidActionMgr::get_Instance()->GetCostAmount(id);
    if (cost == 0)
        return;
    ShowPriceDialog(kActionATitle, System::String::Concat(TextUtil::GetText(kActionAText), SlotEntryName(currentSlotEntryId)),
                    kPriceIconA, cost, id, SlotViewCallback<&EntryProgressWindow::RequestSlotActionA, DialogCallback>(this));
}

void EntryProgressWindow::ConfirmSlotActionB(int32_t index)
{
    const int32_t id = kFirstActionB + index;
    const int32_t cost = PaidActionMgr::get_Instance()->GetCostAmount(id);
    if (cost == 0)
        return;
    ShowPriceDialog(kActionBTitle, System::String::Concat(TextUtil::GetText(kActionBText), SlotEntryName(currentSlotEntryId)),
                    kPriceIconB, cost, id, SlotViewCallback<&EntryProgressWindow::RequestSlotActionB, DialogCallback>(this));
}

void EntryProgressWindow::RequestSlotActionA(System::Object*, int32_t actionId)
{
    requestedAction = actionId;
    PaidActionMgr::get_Instance()->RequestOne(
        actionId, SlotViewCallback<&EntryProgressWindow::OnActionAPriceChecked, IdsCallback>(this), false, 0);
}

void EntryProgressWindow::RequestSlotActionB(System::Object*, int32_t actionId)
{
    requestedAction = actionId;
    PaidActionMgr::get_Instance()->RequestOne(
        actionId, SlotViewCallback<&EntryProgressWindow::OnActionBPriceChecked, IdsCallback>(this), false, 0);
}

void EntryProgressWindow::ShowShortageDialog()
{
    PromptMgr::get_Instance()->ShowThreeButtonDialog(
        TextUtil::GetText(kShortTitle), TextUtil::GetText(kShortText), nullptr, 0, nullptr, 0, TextUtil::GetEmptyText(),
        SlotViewCallback<&EntryProgressWindow::OnShortageChoice, DialogCallback>(this), 0, TextUtil::GetText(kShortLabel),
        kDialogStyle);
}

bool EntryProgressWindow::PerformPaidWithResourceA(bool ok, System::ArrayOf<int32_t>* ids)
{
    if (!IsAnswerFor(ok, ids, requestedAction))
        return false;
    if (IsShortOf(kActionAResource, requestedAction))
    {
        ShowShortageDialog();
        return false;
    }
    PaidActionMgr::get_Instance()->Perform(
        requestedAction, SlotViewCallback<&EntryProgressWindow::OnSlotActionDone, ActionCallback>(this), 0);
    return true;
}

void EntryProgressWindow::OnActionAPriceChecked(bool ok, System::ArrayOf<int32_t>* ids)
{
    PerformPaidWithResourceA(ok, ids);
}

void EntryProgressWindow::OnActionBPriceChecked(bool ok, System::ArrayOf<int32_t>* ids)
{
    if (!IsAnswerFor(ok, ids, requestedAction))
        return;
    if (IsShortOf(kActionBResource, requestedAction))
    {
        CountedPurchaseMgr::get_Instance()->RequestActionEntries();
        return;
    }
    PaidActionMgr::get_Instance()->Perform(
        requestedAction, SlotViewCallback<&EntryProgressWindow::OnSlotActionDone, ActionCallback>(this), 0);
}

void EntryProgressWindow::OnSlotMainButton()
{
    if (mainButtonSlot >= 0)
        CharacterSlotMgr::get_Instance()->ConfirmExchange(mainButtonSlot);
}

void EntryProgressWindow::OnSlotDetailButton()
{
    if (detailShown)
        EntryListMgr::get_Instance()->OpenWindow17WithTargetFlagged(detailTarget, nullptr);
}

void EntryProgressWindow::OnDetailButton()
{
    if (FeedBusy || !detailShown)
        return;
    if (mode == 2)
        OnSlotDetailButton();
    else if (mode == 1)
        EntryListMgr::get_Instance()->OpenWindow17WithTarget(detailTarget, nullptr);
}

void EntryProgressWindow::PrepareUnlockButton(int32_t index)
{
    if (currentSlot.State != 1)
        return;
    if (UnlockPriceShown)
    {
        BindUnlockButton(index, kUnlockAction);
        return;
    }
    pendingUnlockSlot = index;
    PaidActionMgr::get_Instance()->RequestOne(
        kUnlockAction, SlotViewCallback<&EntryProgressWindow::OnUnlockPriceKnown, IdsCallback>(this), false, 0);
}

void EntryProgressWindow::OnUnlockPriceKnown(bool ok, System::ArrayOf<int32_t>*)
{
    if (ok && pendingUnlockSlot >= 0)
        BindUnlockButton(pendingUnlockSlot, kUnlockAction);
}

void EntryProgressWindow::BindUnlockButton(int32_t index, int32_t)
{
    if (index >= 0 && index < kSlotLines)
        slotItems[index].unlockBound = true;
}

void EntryProgressWindow::ShowUnlockPrice()
{
    const int32_t cost = PaidActionMgr::get_Instance()->GetCostAmount(kUnlockAction);
    if (cost == 0)
        return;
    ShowPriceDialog(kUnlockTitle, System::String::Concat(TextUtil::GetText(kUnlockText), SlotNumberText(cost)), kPriceIconA,
                    cost, kUnlockAction, SlotViewCallback<&EntryProgressWindow::RequestUnlock, DialogCallback>(this));
    UnlockPriceShown = true;
}

void EntryProgressWindow::RequestUnlock(System::Object*, int32_t actionId)
{
    requestedAction = actionId;
    PaidActionMgr::get_Instance()->RequestOne(
        actionId, SlotViewCallback<&EntryProgressWindow::OnUnlockPriceChecked, IdsCallback>(this), false, 0);
}

void EntryProgressWindow::OnUnlockPriceChecked(bool ok, System::ArrayOf<int32_t>* ids)
{
    if (PerformPaidWithResourceA(ok, ids))
        UnlockPriceShown = false;
}

void EntryProgressWindow::OnSlotActionDone(bool, int32_t)
{
    CharacterSlotMgr::get_Instance()->RequestSlots();
}

void EntryProgressWindow::SetPreviewHooks(const PreviewHooks& hooks)
{
    s_PreviewHooks = hooks;
}

const EntryProgressWindow::PreviewHooks& EntryProgressWindow::GetPreviewHooks()
{
    return s_PreviewHooks;
}

void EntryProgressWindow::ShowPicture(const char* name, NuvraEngine::UI::RawImage* image)
{
    // The bundled picture; an image already showing it stays shown while it loads again.
    if (NuvraEngine::Object::op_Implicit(image))
        PictureCache::ShowInImageKeepCurrent(System::String::NewUtf8(name), image, true);
}

void EntryProgressWindow::ShowIntroPictures()
{
    ShowPicture(kIntroPictures[0], introPictureA);
    ShowPicture(kIntroPictures[1], introPictureB);
}

NuvraEngine::Transform* EntryProgressWindow::PreviewContainer()
{
    NuvraEngine::GameObject* container = FindNamedChild(get_gameObject(), System::String::NewUtf8(kPreviewName));
    return NuvraEngine::Object::op_Implicit(container) ? container->get_transform() : nullptr;
}

void EntryProgressWindow::LoadEntryModel(uint16_t entryId)
{
    StartPreview(entryId, s_PreviewHooks.loadEntryModel);
}

void EntryProgressWindow::LoadDisplayModel(uint16_t displayId)
{
    StartPreview(displayId, s_PreviewHooks.loadDisplayModel);
}

void EntryProgressWindow::StartPreview(uint16_t id, PreviewLoad load)
{
    shownModel = id;
    NuvraEngine::Transform* parent = PreviewContainer();
    if (parent != nullptr)
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
            parent->GetChild(i)->get_gameObject()->SetActive(false);
    if (load == nullptr)
        return;
    if (System::Collections::IEnumerator* routine = load(parent, id))
        CoroutineMgr::StartRoutine(routine, nullptr, this);
}

void EntryProgressWindow::ReleasePreview()
{
    // A load still under way would show its model under the closed window once it ends.
    CoroutineMgr::StopByContext(this);
    NuvraEngine::Transform* parent = PreviewContainer();
    if (parent == nullptr || s_PreviewHooks.releaseSlot == nullptr)
        return;
    // Counted first: a released slot leaves the container.
    const int32_t count = parent->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        s_PreviewHooks.releaseSlot(i);
}
