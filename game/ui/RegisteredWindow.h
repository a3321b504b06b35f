// RegisteredWindow<T>(id): the window of class T the kept UI manager holds under the id while its
// engine object is alive; null without a kept UI manager (none is made or looked up in the
// scene), for a window of another class and for a destroyed one. What a window that hears its
// model's changes from when it is made asks to know whether it is the one the game shows. Main
// thread.
#pragma once

#include "game/ui/UIMgr.h"

#include <cstdint>

template <class T>
T* RegisteredWindow(int32_t id)
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    T* window = nullptr;
    return NuvraEngine::Object::op_Implicit(ui) && ui->TryGetWindow(id, window) ? window : nullptr;
}
