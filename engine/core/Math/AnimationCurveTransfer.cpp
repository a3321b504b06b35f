/*
 * Passes a curve and its keys through one Transfer object, with the same code serving reads,
 * writes and type-tree building. A successful BeginField is closed by its EndField, while a
 * refused one skips that field's body. The curve function runs the keyframe function on the
 * curve's own key array, so it has to drop the curve's caches itself after a read.
 */
#include "engine/core/Math/AnimationCurveTransfer.h"

#include "engine/core/Objects/Transfer.h"

void TransferKeyframe(Transfer& transfer, const char* name, Keyframe& key, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "Keyframe", metaFlags))
        return;
    TransferField(transfer, "time", key.time);
    TransferField(transfer, "value", key.value);
    TransferField(transfer, "inSlope", key.inSlope);
    TransferField(transfer, "outSlope", key.outSlope);
    transfer.EndField();
}

void TransferAnimationCurve(Transfer& transfer, const char* name, AnimationCurve& curve, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "AnimationCurve", metaFlags))
        return;
    transfer.SetVersion(kAnimationCurveTransferVersion);

    DynamicArray<Keyframe>& keys = curve.GetKeys();
    if (transfer.BeginField("m_Curve", "vector", 0))
    {
        int32_t size = int32_t(keys.size());
        if (transfer.BeginArray(size, 0))
        {
            if (transfer.IsBuildingTypeTree())
            {
                // The tree needs the layout of one element, and the curve may have no keys, so a
                // zeroed local key stands for it.
                Keyframe prototype = {};
                TransferKeyframe(transfer, "data", prototype);
            }
            else
            {
                if (transfer.IsReading())
                {
                    keys.Clear();
                    // A negative stored count gives an empty list; cast straight to size_t it
                    // would become a huge size.
                    keys.Resize(size > 0 ? size_t(size) : 0);
                }
                for (size_t i = 0; i < keys.size(); ++i)
                    TransferKeyframe(transfer, "data", keys[i]);
            }
            transfer.EndArray();
        }
        transfer.EndField();
    }

    // The modes travel through locals because the curve exposes them by getter and setter; only a
    // read stores them back.
    int32_t preInfinity = curve.GetPreInfinityInternal();
    int32_t postInfinity = curve.GetPostInfinityInternal();
    TransferField(transfer, "m_PreInfinity", preInfinity);
    TransferField(transfer, "m_PostInfinity", postInfinity);
    if (transfer.IsReading())
    {
        curve.SetPreInfinityInternal(preInfinity);
        curve.SetPostInfinityInternal(postInfinity);
        curve.InvalidateCache();
    }
    transfer.EndField();
}
