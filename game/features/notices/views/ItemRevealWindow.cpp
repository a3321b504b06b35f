/*
 * Presents one item with its model, in two steps separated by the model's loading. OnShow clears
 * the last showing and starts the load; the world's routine later calls OnModelReady, which fills
 * the widgets, starts the effect, animation and sound, and marks the window presented. Between the
 * steps the fields carry the record's values, so they must be written before the routine starts.
 * Close passes control back to the window queue, and only once the window counts as presented.
 */
#include "game/features/notices/views/ItemRevealWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
// One set of hooks serves every instance. The pointers are null until SetStageHooks runs, so each
// use tests its own pointer first.
ItemRevealWindow::StageHooks s_RevealHooks;

System::String* Utf8(const char* text) { return System::String::NewUtf8(text); }

void SetActive(GameObject* object, bool active)
{
    // The engine's own conversion to bool decides whether the object can be used, so callers may
    // pass a widget that was not found.
    if (Object::op_Implicit(object))
        object->SetActive(active);
}

void SetText(NuvraEngine::UI::Text* label, System::String* text)
{
    if (Object::op_Implicit(label))
        label->set_text(text);
}

void SetBadge(GameObject* badge, NuvraEngine::Sprite* sprite)
{
    if (!Object::op_Implicit(badge))
        return;
    // A badge without an Image is still shown; only its sprite is left as it was.
    badge->SetActive(true);
    if (auto* image = badge->GetComponent<NuvraEngine::UI::Image>())
        image->set_overrideSprite(sprite);
}
} // namespace

void ItemRevealWindow::SetStageHooks(const StageHooks& hooks)
{
    // The whole set is replaced by a copy: a pointer left null in the argument turns that step
    // off, even if an earlier call had set it.
    s_RevealHooks = hooks;
}

System::String* ItemRevealWindow::GetWindowName() { return Utf8("UI086ItemReveal"); }

void ItemRevealWindow::InitWidgets()
{
    // The lookups run once and later calls work on the kept pointers, so this has to come before
    // OnShow. The two transforms are handed to the hooks as found, without a check here.
    GameObject* self = get_gameObject();
    panel = FindNamedChild(self, Utf8(kPanelName));
    modelParent = FindChildComponent<NuvraEngine::Transform>(self, Utf8(kModelParentName));
    effectAnchor = FindChildComponent<NuvraEngine::Transform>(self, Utf8(kEffectAnchorName));
    titleText = FindChildComponent<NuvraEngine::UI::Text>(self, Utf8(kTitleName));
    nameText = FindChildComponent<NuvraEngine::UI::Text>(self, Utf8(kItemName));
    notQueuedMark = FindNamedChild(self, Utf8(kNotQueuedMarkName));
    valueBadge = FindNamedChild(self, Utf8(kValueBadgeName));
    rowBadge = FindNamedChild(self, Utf8(kRowBadgeName));
}

void ItemRevealWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // Without an id nothing is touched, so an item already on show stays as it is.
    if (args == nullptr || args->GetLength() < 1)
        return;
    // Has to come before ShowItem, which writes the value and item id that Reset zeroes.
    Reset();
    // The queue always gives both; a lone id is taken as value 0.
    ShowItem(args->At(0), args->GetLength() > 1 ? args->At(1) : 0, 0);
}

void ItemRevealWindow::Reset()
{
    // From here Close is ignored until the new item is presented or found to have no record.
    presented = false;
    value = 0;
    itemId = 0;
    SetActive(panel, false);
    SetText(nameText, TextUtil::GetEmptyText());
    SetActive(valueBadge, false);
    SetActive(rowBadge, false);
    // The handle is dropped after the stop, so a second Reset does not stop the same effect again.
    if (effect != nullptr && s_RevealHooks.stopEffect != nullptr)
        s_RevealHooks.stopEffect(effect);
    effect = nullptr;
    if (s_RevealHooks.release != nullptr)
        s_RevealHooks.release(kModelSlot);
}

void ItemRevealWindow::ShowItem(int32_t id, int32_t shownValue, int32_t)
{
    value = static_cast<uint8_t>(shownValue);
    itemId = static_cast<uint16_t>(id);
    const CharacterRow record = DataMgr::get_Instance()->GetCharacter(itemId);
    // An id of 0 marks a missing record. The return comes before the grade, badge number and name
    // are stored, and the panel stays hidden as Reset left it.
    if (record.id == 0)
    {
        // Nothing will arrive to present: the window stays blank but closes, and the queue goes on.
        presented = true;
        return;
    }
    // Kept in fields because the local record is gone by the time OnModelReady needs these values.
    grade = record.grade;
    badgeNumber = record.classKind;
    nameTextId = record.nameText;
    // The window passes itself along so that the routine can report back to it. Without a load
    // hook, or when the hook gives no routine, nothing is started.
    System::Collections::IEnumerator* routine =
        s_RevealHooks.load != nullptr ? s_RevealHooks.load(kModelSlot, modelParent, record.id, this) : nullptr;
    if (routine != nullptr)
        CoroutineMgr::StartRoutine(routine);
}

void ItemRevealWindow::OnModelReady(int32_t, GameObject* model)
{
    const bool rowEvent = value == kRowEventValue;
    // A row event takes its fixed effect whatever the grade. Otherwise grade 3 gives effect 15,
    // grade 1 gives 0 (no effect), and the test against 5 keeps higher grades from reading past
    // the table.
    const uint16_t effectId = rowEvent ? kRowEventEffect : (grade < 5 ? kEffectByGrade[grade] : uint16_t{0});
    if (effectId != 0 && s_RevealHooks.playEffect != nullptr)
        effect = s_RevealHooks.playEffect(effectId, effectAnchor);
    if (Object::op_Implicit(model))
        model->SetActive(true);
    SetActive(panel, true);
    SetText(titleText, TextUtil::GetText(rowEvent ? kRowEventTitle : kTitle));
    // The colour is looked up one above the grade: grade 3 asks for colour 4.
    SetText(nameText, ColorTable::Colorize(TextUtil::GetText(nameTextId), ColorTable::GetGradeColor(grade + 1)));
    const bool badges = !rowEvent && value != kNotQueuedValue;
    // Set both ways because Reset does not touch this mark, so one shown for an earlier item has
    // to be turned off here.
    SetActive(notQueuedMark, value == kNotQueuedValue);
    // SetBadge can only turn a badge on, so both are hidden first and stay hidden for the values
    // 254 and 255.
    SetActive(valueBadge, false);
    SetActive(rowBadge, false);
    if (badges)
    {
        SetBadge(valueBadge, GameUtil::GetNumberedSprite(value));
        SetBadge(rowBadge, GameUtil::GetNumberedSpriteLow(badgeNumber));
    }
    if (s_RevealHooks.play != nullptr)
        s_RevealHooks.play(kModelSlot, kRevealAnimation);
    GameAudioMgr::get_Instance()->PlayItemSound(static_cast<uint16_t>(itemId), 0);
    // Set last, so that a close is accepted only after every step above has run.
    presented = true;
}

void ItemRevealWindow::Close()
{
    // The queue is only told that the window closed; hiding the old content is left to the Reset
    // of the next showing.
    if (presented)
        Window86QueueMgr::get_Instance()->WindowClosed();
}

void ItemRevealWindow::RegisterClass(Runtime::ClassBuilder<ItemRevealWindow>& builder)
{
    // Each line pairs a name with a member; renaming the member does not change the name the
    // runtime is given.
    builder.Field("panel", &ItemRevealWindow::panel);
    builder.Field("modelParent", &ItemRevealWindow::modelParent);
    builder.Field("effectAnchor", &ItemRevealWindow::effectAnchor);
    builder.Field("titleText", &ItemRevealWindow::titleText);
    builder.Field("nameText", &ItemRevealWindow::nameText);
    builder.Field("notQueuedMark", &ItemRevealWindow::notQueuedMark);
    builder.Field("valueBadge", &ItemRevealWindow::valueBadge);
    builder.Field("rowBadge", &ItemRevealWindow::rowBadge);
    builder.Field("presented", &ItemRevealWindow::presented);
    builder.Field("value", &ItemRevealWindow::value);
    builder.Field("itemId", &ItemRevealWindow::itemId);
    builder.Field("grade", &ItemRevealWindow::grade);
    builder.Field("badgeNumber", &ItemRevealWindow::badgeNumber);
    builder.Field("nameTextId", &ItemRevealWindow::nameTextId);
    builder.Field("effect", &ItemRevealWindow::effect);
    builder.Method<&ItemRevealWindow::Close>("Close");
}

void RegisterItemRevealWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registration, so a repeated call returns at once and the class is registered
    // a single time.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemRevealWindow, WindowBase>(game, "", "ItemRevealWindow");
}
