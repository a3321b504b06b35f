#include "engine/scripting/api/graphics/CullingGroup.h"

#include "engine/scripting/api/core/InternalCall.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(CullingGroup*)> s_CullingGroupDispose{"NuvraEngine.CullingGroup::Dispose()"};
InternalCall<void(CullingGroup*)> s_CullingGroupFinalizerFailure{"NuvraEngine.CullingGroup::FinalizerFailure()"};
} // namespace

void CullingGroup::Dispose()
{
    s_CullingGroupDispose(this);
}

void CullingGroup::Finalize()
{
    if (m_Ptr != nullptr)
    {
        try
        {
            s_CullingGroupFinalizerFailure(this);
        }
        catch (...)
        {
            System::Object::Finalize();
            throw;
        }
    }
    System::Object::Finalize();
}
} // namespace NuvraEngine
