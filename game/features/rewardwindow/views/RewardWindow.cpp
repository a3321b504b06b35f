/*
 * Reveals the manager's reward entries one cell at a time. OnVisible fills the cells at scale 0
 * and queues their objects in the manager's pending views; PopNext then grows the front one and
 * OnPopDone removes it, moves on to the next entry or pauses for a showcase that resumes at
 * PopNext. The queue and the revealing flag live in RewardListMgr, while the window keeps the
 * running tween and the index of the entry being revealed. Close reads that flag to choose between
 * cutting the reveal short and really closing.
 */
#include "game/features/rewardwindow/views/RewardWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/ui/UIMgr.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::GameObject;
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

namespace
{
// Shared by all instances of the window. Its pointers are null until SetSources runs, so each is
// tested before it is called.
RewardWindowSources g_RewardSources;

// Asks the engine's own object test instead of comparing pointers, so that a destroyed object
// counts as absent even though the pointer is not null.
bool Present(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

void ShowObject(GameObject* object, bool shown)
{
    if (Present(object))
        object->SetActive(shown);
}

// Moves a transform to local y, keeping x and z.
void PlaceAtY(Transform* transform, float y)
{
    if (!Present(transform))
        return;
    Vector3 position = transform->get_localPosition();
    position.y = y;
    transform->set_localPosition(position);
}

Transform* ParentOf(NuvraEngine::Component* component)
{
    return Present(component) ? component->get_transform()->get_parent() : nullptr;
}

void ReadScale(System::Object* target, float* values)
{
    // One axis is enough, because WriteScale gives all three axes the same value.
    values[0] = static_cast<Transform*>(target)->get_localScale().x;
}

void WriteScale(System::Object* target, const float* values)
{
    static_cast<Transform*>(target)->set_localScale(Vector3{values[0], values[0], values[0]});
}

DG::Tweening::Tweener* ScaleToOne(Transform* transform, float seconds)
{
    const float end = 1.0f;
    // The tween drives a single float, hence the 1, and starts from the scale the transform has
    // now. A cell caught halfway therefore grows on from there.
    return DG::Tweening::DOTween::To(transform, &ReadScale, &WriteScale, &end, 1, seconds);
}

Transform* ViewTransform(System::Object* view)
{
    // The cast is unchecked, so the pending views may hold nothing but GameObjects. FillCells
    // keeps to this by adding the cells' root objects.
    auto* object = static_cast<GameObject*>(view);
    return Present(object) ? object->get_transform() : nullptr;
}
} // namespace

void RewardWindow::SetSources(const RewardWindowSources& sources)
{
    g_RewardSources = sources;
}

System::String* RewardWindow::GetWindowName()
{
    return System::String::NewUtf8("UI006Reward");
}

void RewardWindow::OnInit()
{
    if (cells == nullptr)
        cells = System::ArrayOf<ItemCellView*>::New(0);
}

void RewardWindow::SetTitle(System::String* text)
{
    if (Present(title))
        title->set_text(text);
}

void RewardWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    SetTitle(rewards->GetTitle());
    effectId = rewards->GetEffectId();
    const int32_t count = rewards->GetEntryCount();
    // Reset before the first pop, because OnPopDone uses it as the index of the entry to look up.
    revealed = 0;
    FillCells(count);
    // Exactly 10 entries still get the few-items background and subtitle; 11 is the first count
    // that gets the other pair.
    ShowObject(manyBack, count > 10);
    ShowObject(fewBack, count <= 10);
    System::String* line = rewards->HasCustomSubtitle() ? rewards->GetSubtitle()
                                                        : TextUtil::GetText(count > 10 ? kManySubtitle : kFewSubtitle);
    if (Present(subtitle))
        subtitle->set_text(line);
    Layout(count);
    if (effectId != 0 && g_RewardSources.playEffect != nullptr)
        effect = g_RewardSources.playEffect(effectId, effectParent);
    // Comes last, since it starts on the queue that FillCells has just built.
    PopNext();
}

// Pairs cell i with entry i. With 20 cells and 7 entries, cells 0 to 6 are filled and queued and
// cells 7 to 19 are hidden. Clearing the queue first drops whatever an earlier showing left in it.
void RewardWindow::FillCells(int32_t count)
{
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    auto* pending = rewards->get_PendingViews();
    pending->Clear();
    const int32_t cellCount = cells != nullptr ? cells->GetLength() : 0;
    for (int32_t i = 0; i < cellCount; ++i)
    {
        ItemCellView* view = cells->At(i);
        if (view == nullptr || !Present(view->root))
            continue;
        if (i >= count)
        {
            view->root->SetActive(false);
            continue;
        }
        ItemCellUtil::FillFromDisplayItem(view, rewards->GetEntry(i), false, false);
        // Scaled to nothing instead of deactivated, so the pop only has to animate the scale.
        view->root->get_transform()->set_localScale(Vector3{0.0f, 0.0f, 0.0f});
        pending->Add(view->root);
    }
    // With nothing queued the flag is false, and the first Close closes the window straight away.
    rewards->SetRevealing(pending->GetCount() > 0);
}

void RewardWindow::Layout(int32_t count)
{
    // Six entries are the first that need a second line of five: 5 entries give a panel 240 high,
    // 6 give one 400 high.
    const bool large = count >= 6;
    if (Present(panel))
        panel->set_sizeDelta(NuvraEngine::Vector2{800.0f, large ? 400.0f : 240.0f});
    // The list and the title are moved through their parents, the subtitle by its own transform.
    PlaceAtY(Present(list) ? list->get_transform()->get_parent() : nullptr, large ? 0.0f : -80.0f);
    PlaceAtY(ParentOf(title), large ? 208.0f : 126.0f);
    PlaceAtY(Present(subtitle) ? subtitle->get_transform() : nullptr, large ? -175.0f : -90.0f);
}

void RewardWindow::PopNext()
{
    auto* pending = RewardListMgr::get_Instance()->get_PendingViews();
    if (pending->GetCount() == 0)
    {
        Window86QueueMgr::get_Instance()->Reset();
        return;
    }
    // The front view is only looked at here. It stays queued until OnPopDone, which lets Skip
    // finish a cell whose pop was cut off.
    Transform* view = ViewTransform(pending->Get(0));
    // OnPopDone takes the front view off before it calls back here, so a run of such cells
    // shortens the queue each time and the recursion ends.
    if (view == nullptr)
    {
        // A cell destroyed while it waited: nothing to pop, the reveal goes on.
        OnPopDone();
        return;
    }
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    sequence->SetLoops(1);
    // Kept so that Skip can kill the tween; IsPopping also reads it.
    popTween = sequence;
    sequence->Append(ScaleToOne(view, popTime));
    sequence->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&RewardWindow::OnPopDone>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

void RewardWindow::OnPopDone()
{
    popTween = nullptr;
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    // Close clears the flag when it cuts the reveal short, so a pop that still reports its end
    // must not start another.
    if (!rewards->IsRevealing())
        return;
    auto* pending = rewards->get_PendingViews();
    if (pending->GetCount() > 0)
        pending->RemoveAt(0);
    // revealed still points at the entry whose cell has just popped; it moves on only when the
    // reveal does. With three plain entries it reads 0, 1 and 2 in turn and stays at 2 at the end.
    currentItem = rewards->GetEntry(revealed);
    if (currentItem.kind == kLinkedKind)
    {
        uint16_t recordId = 0;
        uint8_t tier = 0;
        linkedRecord = 0;
        if (g_RewardSources.linkedRecord != nullptr && g_RewardSources.linkedRecord(currentItem.itemId, recordId, tier))
            linkedRecord = recordId;
        // linkedRecord stays 0 when there is no source or the source answers false, so such an
        // item goes on like a plain one.
        if (linkedRecord != 0 && tier >= 2)
        {
            // Advanced before the pause, because the showcase resumes at PopNext, which does not
            // touch the index.
            revealed += 1;
            auto* resume = static_cast<LoadDoneCallback*>(
                System::Delegate::Of<&RewardWindow::PopNext>(Runtime::ClassOf<LoadDoneCallback>(), this));
            Window86QueueMgr::get_Instance()->Show(currentItem.itemId, resume);
            return;
        }
    }
    if (pending->GetCount() > 0)
    {
        revealed += 1;
        PopNext();
        return;
    }
    Window86QueueMgr::get_Instance()->Reset();
    rewards->SetRevealing(false);
}

void RewardWindow::Skip()
{
    if (popTween != nullptr)
    {
        DG::Tweening::Tween* running = popTween;
        popTween = nullptr;
        running->Kill();
    }
    auto* pending = RewardListMgr::get_Instance()->get_PendingViews();
    // Includes the cell whose tween was just killed, as it was never taken off the queue. These
    // tweens have no completion callback, so they do not drive the reveal.
    for (int32_t i = 0; i < pending->GetCount(); ++i)
        if (Transform* view = ViewTransform(pending->Get(i)))
            ScaleToOne(view, 0.5f);
    // Emptied so that a PopNext still to come from a showcase finds nothing left to pop.
    pending->Clear();
    Window86QueueMgr::get_Instance()->ShowNext();
}

void RewardWindow::Close()
{
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    if (rewards->IsRevealing())
    {
        // Cleared before Skip, so this call only ends the reveal and the next one takes the
        // closing path below.
        rewards->SetRevealing(false);
        Skip();
        return;
    }
    if (UIMgr::HasInstance())
    {
        if (rewards->IsOverlay())
            UIMgr::get_Instance()->HideWindow(kWindowId, true);
        else
            UIMgr::get_Instance()->Back();
    }
    // Reached only when the window really closes, so the effect plays on through a skipped reveal.
    // Dropping the handle afterwards keeps another Close from stopping it twice.
    if (effect != nullptr && g_RewardSources.stopEffect != nullptr)
        g_RewardSources.stopEffect(effect);
    effect = nullptr;
    effectId = 0;
}

void RewardWindow::RegisterClass(Runtime::ClassBuilder<RewardWindow>& builder)
{
    // The widgets, the cells and the pop time come with the window's prefab (stored with it).
    builder.Field("cells", &RewardWindow::cells, Runtime::kFieldPublic);
    builder.Field("list", &RewardWindow::list, Runtime::kFieldPublic);
    builder.Field("title", &RewardWindow::title, Runtime::kFieldPublic);
    builder.Field("subtitle", &RewardWindow::subtitle, Runtime::kFieldPublic);
    builder.Field("manyBack", &RewardWindow::manyBack, Runtime::kFieldPublic);
    builder.Field("fewBack", &RewardWindow::fewBack, Runtime::kFieldPublic);
    builder.Field("panel", &RewardWindow::panel, Runtime::kFieldPublic);
    builder.Field("popTime", &RewardWindow::popTime, Runtime::kFieldPublic);
    builder.Field("effectParent", &RewardWindow::effectParent, Runtime::kFieldPublic);
    builder.Field("revealed", &RewardWindow::revealed);
    builder.Field("effectId", &RewardWindow::effectId);
    builder.Field("effect", &RewardWindow::effect);
    builder.Field("popTween", &RewardWindow::popTween);
    builder.Field("linkedRecord", &RewardWindow::linkedRecord);
    builder.Field("currentItem", &RewardWindow::currentItem);
}

void RegisterRewardWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set first, so later or nested calls return before registering anything again.
    s_Registered = true;
    RegisterRewardListClasses();
    RegisterItemCellClasses();
    RegisterWindow86QueueClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<RewardWindow, WindowBase>(game, "", "RewardWindow");
}
