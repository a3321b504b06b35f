#include "game/ui/TaskRowView.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
GameObject* RowPart(GameObject* row, const char* name)
{
    GameObject* part = UIUtil::FindChildByName(row, System::String::NewUtf8(name));
    return Object::op_Implicit(part) ? part : nullptr;
}

template <class T>
T* RowPartComponent(GameObject* row, const char* name)
{
    GameObject* part = RowPart(row, name);
    return part == nullptr ? nullptr : part->GetComponent<T>();
}

void ShowObject(GameObject* object, bool shown)
{
    if (Object::op_Implicit(object))
        object->SetActive(shown);
}
} // namespace

void TaskRowView::Bind()
{
    if (bound)
        return;
    bound = true;
    GameObject* row = get_gameObject();
    description = RowPartComponent<NuvraEngine::UI::Text>(row, "Description");
    progress = RowPartComponent<NuvraEngine::UI::Text>(row, "Progress");
    claimButton = RowPartComponent<NuvraEngine::UI::Button>(row, "Claim");
    claimable = RowPart(row, "Claimable");
    claimed = RowPart(row, "Claimed");
    rewardSlots = System::ArrayOf<GameObject*>::New(kMaxRewards);
    rewardIcons = System::ArrayOf<NuvraEngine::UI::Image*>::New(kMaxRewards);
    rewardCounts = System::ArrayOf<NuvraEngine::UI::Text*>::New(kMaxRewards);
    for (int32_t k = 0; k < kMaxRewards; ++k)
    {
        GameObject* slot = RowPart(row, ("Reward" + std::to_string(k + 1)).c_str());
        rewardSlots->At(k) = slot;
        if (slot == nullptr)
            continue;
        rewardIcons->At(k) = RowPartComponent<NuvraEngine::UI::Image>(slot, "Icon");
        rewardCounts->At(k) = RowPartComponent<NuvraEngine::UI::Text>(slot, "Count");
    }
    if (Object::op_Implicit(claimButton))
    {
        claimButton->get_onClick()->RemoveAllListeners();
        claimButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&TaskRowView::OnClaimPressed>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(),
                                                               this)));
    }
}

void TaskRowView::Fill(int32_t index)
{
    if (fillHandler != nullptr)
        fillHandler(index, get_gameObject());
}

void TaskRowView::Press(int32_t buttonIndex)
{
    if (callback != nullptr)
        callback(taskId * 10 + buttonIndex);
}

void TaskRowView::SetState(int32_t value)
{
    Bind();
    state = value;
    const bool known = value == 0 || value == 1 || value == 2;
    if (Object::op_Implicit(progress))
        progress->get_gameObject()->SetActive(known && value != 2);
    ShowObject(claimable, value == 1);
    ShowObject(claimed, value == 2);
}

void TaskRowView::RegisterClass(Runtime::ClassBuilder<TaskRowView>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("taskId", &TaskRowView::taskId);
    builder.Field("description", &TaskRowView::description);
    builder.Field("progress", &TaskRowView::progress);
    builder.Field("rewardSlots", &TaskRowView::rewardSlots);
    builder.Field("rewardIcons", &TaskRowView::rewardIcons);
    builder.Field("rewardCounts", &TaskRowView::rewardCounts);
    builder.Field("claimButton", &TaskRowView::claimButton);
    builder.Field("claimable", &TaskRowView::claimable);
    builder.Field("claimed", &TaskRowView::claimed);
    builder.Field("state", &TaskRowView::state);
    builder.Method<&TaskRowView::OnClaimPressed>("OnClaimPressed");
}

void RegisterTaskRowViewClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TaskRowView, NuvraEngine::MonoBehaviour>(game, "", "TaskRowView");
}
