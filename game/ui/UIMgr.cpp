#include "game/ui/UIMgr.h"

#include "game/framework/GameFrameworkClasses.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

NuvraEngine::Sprite* UIMgr::GetCachedAsset(System::String* name)
{
    return UIAssetCache::GetAsset(name);
}

bool UIMgr::RegisterWindow(int32_t id, WindowBase* window)
{
    if (window == nullptr)
        return false;
    if (windows == nullptr)
        windows = Runtime::New<System::Collections::Generic::Dictionary<int32_t, WindowBase*>>();
    if (windows->ContainsKey(id))
        return false;
    windows->Add(id, window);
    window->SetWindowId(id);
    return true;
}

WindowBase* UIMgr::GetWindow(int32_t id)
{
    WindowBase* window = nullptr;
    if (windows != nullptr)
        windows->TryGetValue(id, window);
    return window;
}

bool UIMgr::IsWindowVisible(int32_t id)
{
    WindowBase* window = GetWindow(id);
    return window != nullptr && window->IsShown();
}

void UIMgr::ShowWindow(int32_t id, System::ArrayOf<int32_t>* args)
{
    WindowBase* window = GetWindow(id);
    if (window == nullptr)
        return;
    if (args != nullptr && args->GetLength() > 0)
        window->Show(args);
    else
        window->SetVisible(true);
}

void UIMgr::HideWindow(int32_t id, bool)
{
    if (WindowBase* window = GetWindow(id))
        window->SetVisible(false);
}

void UIMgr::OpenWindow(int32_t id, System::ArrayOf<int32_t>* args)
{
    if (GetWindow(id) == nullptr)
        return;
    if (navigation == nullptr)
        navigation = Runtime::New<System::Collections::Generic::List<int32_t>>();
    navigation->Remove(id);
    navigation->Add(id);
    ShowWindow(id, args);
}

int32_t UIMgr::GetTopWindowId() const
{
    return navigation == nullptr || navigation->GetCount() == 0 ? 0 : navigation->Get(navigation->GetCount() - 1);
}

void UIMgr::RegisterClass(Runtime::ClassBuilder<UIMgr>& builder)
{
    builder.Field("windows", &UIMgr::windows);
    builder.Field("navigation", &UIMgr::navigation);
}

void RegisterGameUIClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameFrameworkClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<WindowBase, CachedBehaviour>(game, "", "WindowBase");
    Runtime::RegisterClass<UIMgr, CachedBehaviour>(game, "", "UIMgr");
}

System::ArrayOf<System::String*>* UIMgr::GetCachedAssetNames(System::String* prefix)
{
    return UIAssetCache::GetNamesWithPrefix(prefix);
}
