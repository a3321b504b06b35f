/*
 * Turns age into a looping position on the sheet, then, in row mode, squeezes it into the span of
 * one row.
 */
#include "engine/modules/particles/UVModule.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleRandom.h"

#include <algorithm>
#include <cmath>

void UVModule::Update(const ParticleBuffer& buffer, float* sheet, size_t from, size_t to) const
{
    // Equals 1 / tilesY: a 4 x 2 sheet gives 1 / 8 * 4 = 0.5.
    const float rowSize = 1.0f / (float(tilesX) * float(tilesY)) * float(tilesX);
    for (size_t i = from; i < to; ++i)
    {
        const float r = ParticleRandom(buffer.randomSeed[i], ParticleSalt::kFrameOverTime);
        const float v = frameOverTime.Evaluate(buffer.age[i] / 100.0f, r);
        // The fraction restarts the animation each cycle: 3 cycles at v = 0.5 give 1.5, so 0.5.
        const float u = cycles * v - std::floor(cycles * v);
        if (animationType == 0)
        {
            sheet[i] = u;
            continue;
        }
        float rowStart;
        if (!randomRow)
            rowStart = rowSize * std::floor(float(tilesY) * rowSize * float(rowIndex));
        else
            rowStart = rowSize * std::floor(float(tilesY) * ParticleRandom(buffer.randomSeed[i], ParticleSalt::kRandomRow));
        sheet[i] = (1.0f - u) * rowStart + u * (rowStart + rowSize);
    }
}

void UVModule::Validate()
{
    animationType = std::clamp(animationType, 0, 1);
    tilesX = tilesX < 2 ? 1 : tilesX;
    tilesY = tilesY < 2 ? 1 : tilesY;
    cycles = std::trunc(cycles);
    // The negated test also turns NaN into 1.
    if (!(cycles >= 2.0f))
        cycles = 1.0f;
    // Must follow the `tilesY` correction, which sets the upper limit.
    rowIndex = std::clamp(rowIndex, 0, tilesY < 2 ? 0 : tilesY - 1);
    frameOverTime.SetScalar(std::clamp(frameOverTime.GetScalar(), 0.0f, 1.0f));
}

void UVModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "UVModule"))
        return;
    frameOverTime.TransferFields(transfer, "frameOverTime");
    TransferField(transfer, "tilesX", tilesX);
    TransferField(transfer, "tilesY", tilesY);
    TransferField(transfer, "animationType", animationType);
    TransferField(transfer, "rowIndex", rowIndex);
    TransferField(transfer, "cycles", cycles);
    TransferField(transfer, "randomRow", randomRow);
    transfer.Align();
    EndModule(transfer);
}
