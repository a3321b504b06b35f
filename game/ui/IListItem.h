// IListItem (also named ILoopScrollItem): a line item of a recycling list (LoopScrollList). Fill
// shows the data line it is given (0-based); GetGameObject answers the object the list places for
// the line. The list calls both on the main thread.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

namespace Runtime
{
template <class T>
class ClassBuilder;
}

class IListItem
{
public:
    virtual ~IListItem() = default;
    virtual void Fill(int32_t index) = 0;
    virtual NuvraEngine::GameObject* GetGameObject() = 0;

    static void RegisterClass(Runtime::ClassBuilder<IListItem>&) {}
};

using ILoopScrollItem = IListItem;
