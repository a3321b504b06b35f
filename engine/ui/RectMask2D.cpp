#include "engine/ui/RectMask2D.h"

#include "engine/ui/IndexedElementSet.h"
#include "engine/ui/MaskableGraphic.h"

#include "platform/runtime/New.h"

namespace NuvraEngine::UI
{
RectMask2D::RectMask2D() : m_Targets(Runtime::New<System::Collections::Generic::List<System::Object*>>())
{
}

void RectMask2D::AddTarget(IRectClipTarget* target)
{
    if (target == nullptr)
        return;
    System::Object* object = internal::AsManagedObject(target);
    if (!m_Targets->Contains(object))
        m_Targets->Add(object);
    target->ApplyClipRect(m_AppliedClipRect, m_AppliedClipRectValid);
    target->UpdateCulling(m_AppliedClipRect, m_AppliedClipRectValid);
}

void RectMask2D::RemoveTarget(IRectClipTarget* target)
{
    if (target == nullptr)
        return;
    target->ApplyClipRect(Rect{}, false);
    m_Targets->Remove(internal::AsManagedObject(target));
}
} // namespace NuvraEngine::UI
