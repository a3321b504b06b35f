/*
 * Refines the SSE estimate with y·(1.5 − 0.5·value·y²), which leaves an exact 1/√value unchanged.
 */
#include "engine/modules/animation/runtime/Float4.h"

#include <xmmintrin.h>

namespace quorvin
{

float ReciprocalSqrt(float value)
{
    // The negated comparison also catches NaN.
    if (!(value > 0.0f) || value == __builtin_inff())
        return 0.0f;
    float y = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(value)));
    const float half = 0.5f * value;
    y = y * (1.5f - half * y * y);
    y = y * (1.5f - half * y * y);
    return y;
}

} // namespace quorvin
