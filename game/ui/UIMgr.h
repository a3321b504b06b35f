// UIMgr: the game's UI manager, a component singleton (MonoSingleton<UIMgr>). Built so far: its
// lookups of the UI asset cache and the window registry by window id, with showing and hiding
// of registered windows and the navigation stack of opened windows. Loading windows from their
// prefabs, going back on the stack and the window events come with the rest of the UI manager;
// until then a window is registered by the code that made it. Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
}

namespace NuvraEngine
{
class Sprite;
}

class UIMgr final : public MonoSingleton<UIMgr>
{
public:
    // The cached UI sprite of the name (UIAssetCache::GetAsset), null when unknown.
    static NuvraEngine::Sprite* GetCachedAsset(System::String* name);

    // Adds the window under its id (and gives it that id); false, changing nothing, when the id
    // is registered already or the window is null.
    bool RegisterWindow(int32_t id, WindowBase* window);
    // The registered window of the id, or null.
    WindowBase* GetWindow(int32_t id);
    // True with the window when the registered window of the id is a T; else false and null.
    template <class T>
    bool TryGetWindow(int32_t id, T*& window)
    {
        window = Runtime::As<T>(GetWindow(id));
        return window != nullptr;
    }
    bool IsWindowVisible(int32_t id);
    // A registered window is shown (with the arguments when there are any); an unregistered id
    // does nothing, as the loading of windows is not part of the manager yet.
    void ShowWindow(int32_t id, System::ArrayOf<int32_t>* args);
    void HideWindow(int32_t id, bool notify);
    // Opens a registered window on the navigation stack: it is shown with the arguments and its
    // id becomes the top of the stack (an id already on the stack moves to the top). An
    // unregistered id does nothing.
    void OpenWindow(int32_t id, System::ArrayOf<int32_t>* args);
    // The id on top of the navigation stack; 0 when the stack is empty.
    int32_t GetTopWindowId() const;

    static void RegisterClass(Runtime::ClassBuilder<UIMgr>& builder);

    // The cached UI sprite names that start with the prefix, in the order of their numbers
    // (UIAssetCache::GetNamesWithPrefix).
    static System::ArrayOf<System::String*>* GetCachedAssetNames(System::String* prefix);

private:
    System::Collections::Generic::Dictionary<int32_t, WindowBase*>* windows = nullptr;
    System::Collections::Generic::List<int32_t>* navigation = nullptr;
};

// Registers the UI framework's classes in the game's assembly; later calls do nothing.
void RegisterGameUIClasses();
