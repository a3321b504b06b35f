/*
 * Loads a scene's upgrade entries, asks whether the paid action can be used, and turns the
 * player's choices into dialogs, a message or a tip. Load sets up the lists and starts the action
 * request, whose answer reaches OnActionLoaded, which sets actionReady and runs the waiting
 * callbacks. Unready starts the other path: a new request whose answer opens the price dialog,
 * followed by ConfirmUpgrade and OnUpgraded. Server results and refusals decided locally meet in
 * ShowResult. Window 59 and the scene objects are redrawn through the hooks in s_UpgradeView.
 */
#include "game/features/upgrade/SceneUpgradeMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/UpgradeEntryTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/script/GoToDestinationCall.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using UpgradeList = System::Collections::Generic::List<UpgradeEntryRow>;

namespace
{
// Both hooks are null until InstallView runs, so the code here tests a hook before calling it.
SceneUpgradeView s_UpgradeView;
// The callback CheckMaxedOrLoad hands to Load.
SceneUpgradeMgr::Callback s_CheckCallback = nullptr;

// Load passes false when the action request fails and also when the scene has no entries; neither
// case redraws the objects.
void RefreshSceneObjectsWhenOk(bool ok)
{
    if (ok && s_UpgradeView.refreshSceneObjects != nullptr)
        s_UpgradeView.refreshSceneObjects(SceneUpgradeMgr::kSceneObjectKind);
}

bool IsDone(const UpgradeEntryRow& row)
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(row.doneFlag);
}

// Holding 4 of 5 required items is short; holding exactly 5 is enough.
bool IsShort(const UpgradeEntryRow& row)
{
    return BagMgr::get_Instance()->CountOfId(row.requiredItemId) < row.requiredCount;
}

// Negative puts a first. An open entry with enough items and sort key 9 comes before a short one
// with key 2, since the key decides only when the earlier tests tie.
int32_t CompareEntries(const UpgradeEntryRow& a, const UpgradeEntryRow& b)
{
    const bool doneA = IsDone(a);
    const bool doneB = IsDone(b);
    if (doneA != doneB)
        return doneA ? 1 : -1;
    // Items matter only while both entries are open; two done entries go straight to the sort key.
    if (!doneA)
    {
        const bool shortA = IsShort(a);
        const bool shortB = IsShort(b);
        if (shortA != shortB)
            return shortA ? 1 : -1;
    }
    return a.sortKey < b.sortKey ? -1 : (b.sortKey < a.sortKey ? 1 : 0);
}

System::ArrayOf<System::Object*>* OneArgument(uint32_t value)
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    // The text formatter takes its arguments as objects, so the number has to be boxed.
    args->At(0) = Runtime::Box(value);
    return args;
}

void ShowTip(System::String* text)
{
    TextUtil::ShowTip(SceneUpgradeMgr::kMessageStyle, text);
}

void HandleUpgradeSelect(Packet& packet)
{
    SceneUpgradeMgr::get_Instance()->OnSelectReply(packet);
}

} // namespace

// Starting with empty lists lets GetLevel and ConfirmUpgrade ask for the count before the first
// Load, as neither tests sceneList for null.
SceneUpgradeMgr::SceneUpgradeMgr()
{
    sceneList = Runtime::New<UpgradeList>();
    commonList = Runtime::New<UpgradeList>();
}

// Dropping hasSceneList makes the next Load look its key up again. The lists and the selector keep
// their values.
void SceneUpgradeMgr::Clear()
{
    hasSceneList = false;
    actionReady = false;
    readyCallback = nullptr;
    pendingCallback = nullptr;
}

void SceneUpgradeMgr::Sort(UpgradeList* list)
{
    list->Sort(&CompareEntries);
}

void SceneUpgradeMgr::Load(uint16_t sceneKey, Callback callback)
{
    // The key is not compared here: once a scene's list is held, it is kept whatever key is
    // passed, so Clear must run before another scene can be loaded.
    if (hasSceneList)
    {
        // Flags and item counts may have changed since the last sort, so the order is worked out
        // again.
        if (sceneList->GetCount() > 0)
            Sort(sceneList);
        // The action's answer is still due. There is one waiting place, so a later caller replaces
        // an earlier one.
        if (!actionReady)
            pendingCallback = callback;
        else if (callback != nullptr)
            callback(true);
        return;
    }
    hasSceneList = false;
    readyCallback = callback;
    UpgradeEntryLists* lists = UpgradeEntryTable::get_Instance()->GetUpgradeEntryLists();
    UpgradeList* common = nullptr;
    // Key 0 may have no entries; a new empty list then stands in, so the common list is not left
    // over from an earlier load.
    commonList = lists->TryGetValue(0, common) ? common : Runtime::New<UpgradeList>();
    UpgradeList* scene = nullptr;
    hasSceneList = lists->TryGetValue(sceneKey, scene);
    if (hasSceneList)
    {
        sceneList = scene;
        Sort(sceneList);
    }
    // Comes last because OnActionLoaded reads readyCallback and hasSceneList, which must be set by
    // the time the answer arrives.
    RequestAction(true);
}

// Answers true while the action is not ready, as if the level were at its highest. The callback
// redraws the scene objects once the load succeeds, and a later call then gets the real answer.
bool SceneUpgradeMgr::CheckMaxedOrLoad()
{
    if (actionReady)
        return IsMaxed();
    s_CheckCallback = &RefreshSceneObjectsWhenOk;
    Load(SceneMgr::get_Instance()->GetSceneValue(), s_CheckCallback);
    return true;
}

void SceneUpgradeMgr::Unready()
{
    // Must come before the request, because RequestAction returns at once while actionReady is
    // set.
    actionReady = false;
    RequestAction(false);
}

// The flag picks who hears the answer: OnActionLoaded completes a Load, OnActionForDialog opens
// the price dialog.
void SceneUpgradeMgr::RequestAction(bool afterLoad)
{
    if (actionReady)
        return;
    auto* callback = afterLoad ? static_cast<IdsCallback*>(System::Delegate::Of<&SceneUpgradeMgr::OnActionLoaded>(
                                     Runtime::ClassOf<IdsCallback>(), this))
                               : static_cast<IdsCallback*>(System::Delegate::Of<&SceneUpgradeMgr::OnActionForDialog>(
                                     Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(kAction, callback, true, 0);
}

void SceneUpgradeMgr::OnActionLoaded(bool ok, System::ArrayOf<int32_t>*)
{
    // Clear empties this callback, so an answer that arrives after it leaves actionReady false.
    if (readyCallback == nullptr)
        return;
    actionReady = ok;
    // The loader learns whether there is also a scene list to show; the caller that waited learns
    // only whether the action is ready.
    readyCallback(ok && hasSceneList);
    if (pendingCallback != nullptr)
        pendingCallback(actionReady);
}

void SceneUpgradeMgr::OnActionForDialog(bool ok, System::ArrayOf<int32_t>*)
{
    actionReady = ok;
    if (!ok)
        return;
    // The price is read when the answer arrives, just before it is put into the dialog's text.
    const int32_t cost = PaidActionMgr::get_Instance()->GetCostAmount(kAction);
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&SceneUpgradeMgr::ConfirmUpgrade>(Runtime::ClassOf<DialogCallback>(), this));
    System::String* empty = TextUtil::GetEmptyText();
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kUpgradeTitleText),
                                                     TextUtil::GetText(kUpgradeText, OneArgument(static_cast<uint32_t>(cost))),
                                                     nullptr, 0, nullptr, 0, empty, confirm, 0, empty, kDialogStyle);
}

void SceneUpgradeMgr::ConfirmUpgrade(System::Object*, int32_t)
{
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&SceneUpgradeMgr::OnUpgraded>(Runtime::ClassOf<ActionCallback>(), this));
    // The first row stands for the whole scene when the level slot is chosen; an empty list gives
    // slot 0.
    const uint16_t slot = sceneList->GetCount() > 0 ? (*sceneList)[0].levelSlot : 0;
    PaidActionMgr::get_Instance()->Perform(kAction, done, slot);
}

void SceneUpgradeMgr::OnUpgraded(bool ok, int32_t)
{
    if (ok)
        ShowResult(1);
}

System::String* SceneUpgradeMgr::GetListTitle(bool useCommonList) const
{
    UpgradeList* list = useCommonList ? commonList : sceneList;
    if (list == nullptr || list->GetCount() == 0)
        return TextUtil::GetEmptyText();
    return TextUtil::GetText((*list)[0].titleTextId);
}

int32_t SceneUpgradeMgr::GetCount() const
{
    // Selector 0 means the scene's list, any other value the common one. GetAt makes the same
    // choice, so count and index refer to the same list.
    UpgradeList* list = listSelector == 0 ? sceneList : commonList;
    return list == nullptr ? 0 : list->GetCount();
}

UpgradeEntryRow SceneUpgradeMgr::GetAt(int32_t index) const
{
    UpgradeList* list = listSelector == 0 ? sceneList : commonList;
    if (list == nullptr || index < 0 || index >= list->GetCount())
        return UpgradeEntryRow{};
    return (*list)[index];
}

uint8_t SceneUpgradeMgr::GetLevel() const
{
    return PlayerDataMgr::get_Instance()->ReadSmallTableNibble(sceneList->GetCount() > 0 ? (*sceneList)[0].levelSlot : 0);
}

int32_t SceneUpgradeMgr::GetMaxLevel()
{
    return PaidActionMgr::get_Instance()->GetValueA(kAction);
}

// Reaching the highest level is enough: with a highest level of 3, levels 3 and up count as maxed.
bool SceneUpgradeMgr::IsMaxed() const
{
    return GetLevel() >= GetMaxLevel();
}

// Both refusals are decided from local data, so no message goes out for a done or short entry.
// Done is tested first, so an entry that is both gets the done tip.
void SceneUpgradeMgr::Select(int32_t index)
{
    const UpgradeEntryRow entry = GetAt(index);
    if (IsDone(entry))
    {
        ShowResult(3);
        return;
    }
    if (IsShort(entry))
    {
        ShowResult(4);
        return;
    }
    PacketCodec::WriteInt16(entry.entryId);
    NetClient::Send(kGroup, kSelectSubtype, false);
}

void SceneUpgradeMgr::GoTo(int32_t index) const
{
    GoToDestinationCall::New(static_cast<uint16_t>(GetAt(index).destinationId))->Invoke();
}

void SceneUpgradeMgr::ConfirmSelect(int32_t index)
{
    const UpgradeEntryRow entry = GetAt(index);
    // OpenWindow83 is static, so its delegate carries no target object.
    auto* open = static_cast<DialogCallback*>(
        System::Delegate::Of<&SceneUpgradeMgr::OpenWindow83>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kSelectTitleText),
                                                   TextUtil::GetText(kSelectText, OneArgument(entry.dialogValue)),
                                                   nullptr, 1, open, 0, TextUtil::GetText(kSelectLabelText), kDialogStyle);
}

// Only the dialog value 0 opens the window, with an empty argument list; other values do nothing.
void SceneUpgradeMgr::OpenWindow83(System::Object*, int32_t value)
{
    if (value == 0)
        UIMgr::get_Instance()->OpenWindow(kWindow83, System::ArrayOf<int32_t>::New(0));
}

// Codes come from the server's reply and from this class: OnUpgraded passes 1, Select passes 3 or
// 4. Code 1 redraws instead of showing a tip, and unknown codes are ignored.
void SceneUpgradeMgr::ShowResult(int32_t code)
{
    switch (code)
    {
    case 1:
        RefreshWindow59();
        if (s_UpgradeView.refreshSceneObjects != nullptr)
            s_UpgradeView.refreshSceneObjects(kSceneObjectKind);
        break;
    case 2:
        ShowTip(System::String::NewUtf8(kUnavailableTip));
        break;
    case 3:
        ShowTip(System::String::NewUtf8(kDoneTip));
        break;
    case 4:
        ShowTip(TextUtil::GetText(kShortText));
        break;
    case 5:
        ShowTip(TextUtil::GetText(kResult5Text));
        break;
    default:
        break;
    }
}

void SceneUpgradeMgr::RefreshWindow59()
{
    if (s_UpgradeView.refreshWindow59 != nullptr)
        s_UpgradeView.refreshWindow59();
}

void SceneUpgradeMgr::OnSelectReply(Packet& packet)
{
    // A reply with an empty body is dropped before the read, which needs one byte.
    if (packet.body.Remaining() >= 1)
        ShowResult(PacketCodec::ReadByte(packet.body));
}

void SceneUpgradeMgr::InstallView(const SceneUpgradeView& view) { s_UpgradeView = view; }
SceneUpgradeView SceneUpgradeMgr::GetView() { return s_UpgradeView; }

void SceneUpgradeMgr::RegisterHandlers()
{
    RegisterSceneUpgradeClasses();
    NetClient::RegisterHandler(kGroup, kSelectSubtype, &HandleUpgradeSelect);
}

void SceneUpgradeMgr::RegisterClass(Runtime::ClassBuilder<SceneUpgradeMgr>& builder)
{
    builder.Field("hasSceneList", &SceneUpgradeMgr::hasSceneList);
    builder.Field("actionReady", &SceneUpgradeMgr::actionReady);
    builder.Field("listSelector", &SceneUpgradeMgr::listSelector);
    builder.Field("sceneList", &SceneUpgradeMgr::sceneList);
    builder.Field("commonList", &SceneUpgradeMgr::commonList);
}

void RegisterSceneUpgradeClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a call made from within the registrations would return at once.
    s_Registered = true;
    RegisterUpgradeEntryTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SceneUpgradeMgr, System::Object>(game, "", "SceneUpgradeMgr");
}
