/*
 * Holds what the reward list window shows and opens that window. SetItems and ShowWindow are
 * separate steps, so the items should be set before the window is shown.
 */
#include "game/windows/rewards/RewardListMgr.h"

#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RewardItem::RegisterClass(Runtime::ClassBuilder<RewardItem>& builder)
{
    builder.Field("first", &RewardItem::first, Runtime::kFieldPublic);
    builder.Field("second", &RewardItem::second, Runtime::kFieldPublic);
    builder.Field("amount", &RewardItem::amount, Runtime::kFieldPublic);
}

void RewardListMgr::SetItems(System::ArrayOf<RewardItem>* list, int32_t mergeFlag, int32_t markFlag)
{
    // The array itself is kept, not a copy, so changes the caller makes to it later show up in
    // GetItems.
    items = list;
    merge = mergeFlag;
    mark = markFlag;
}

void RewardListMgr::ShowWindow(System::String* titleText, int32_t mode, int32_t windowValue)
{
    // Stored before the window opens, so that it can read them while opening; they stay stored
    // even when there is no UI manager.
    title = titleText;
    value = windowValue;
    if (!UIMgr::HasInstance())
        return;
    if (mode == 0)
        UIMgr::get_Instance()->OpenWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
    else
        UIMgr::get_Instance()->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

void RewardListMgr::RegisterClass(Runtime::ClassBuilder<RewardListMgr>& builder)
{
    builder.Field("items", &RewardListMgr::items);
    builder.Field("merge", &RewardListMgr::merge);
    builder.Field("mark", &RewardListMgr::mark);
    builder.Field("title", &RewardListMgr::title);
    builder.Field("value", &RewardListMgr::value);
}

void RegisterRewardListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    // The element type of the manager's items array, registered ahead of the manager itself.
    Runtime::RegisterValueType<RewardItem>(game, "", "RewardItem");
    Runtime::RegisterClass<RewardListMgr, System::Object>(game, "", "RewardListMgr");
}
