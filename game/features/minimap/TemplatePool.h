// TemplatePool: copies of one template object for a window's repeated widgets. Get hands out a
// released copy (shown again) or a new copy of the template; Release hides a copy and puts it
// back under the pool's return parent, keeping at most the pool's limit of released copies
// (later ones are destroyed). Owned by its window; main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
} // namespace NuvraEngine
namespace System::Collections::Generic
{
template <class T>
class List;
}

class TemplatePool final : public System::Object
{
public:
    static constexpr int32_t kDefaultLimit = 40;

    TemplatePool() {}
    TemplatePool(NuvraEngine::GameObject* source, NuvraEngine::Transform* parent, int32_t limit = kDefaultLimit)
        : prototype(source), returnParent(parent), releasedLimit(limit)
    {
    }

    // Null when the pool has no template.
    NuvraEngine::GameObject* Get();
    void Release(NuvraEngine::GameObject* object);
    int32_t GetReleasedCount() const;
    int32_t GetMadeCount() const { return made; }

    static void RegisterClass(Runtime::ClassBuilder<TemplatePool>& builder);

private:
    NuvraEngine::GameObject* prototype = nullptr;
    NuvraEngine::Transform* returnParent = nullptr;
    int32_t releasedLimit = kDefaultLimit;
    System::Collections::Generic::List<NuvraEngine::GameObject*>* released = nullptr;
    int32_t made = 0;
};
