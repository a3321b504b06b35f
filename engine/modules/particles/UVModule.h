// `UVModule` (texture sheet animation): a sheet position in [0, 1) per particle that runs over
// tilesX x tilesY frames in reading order, over the whole sheet or along one row. Render step.
#pragma once

#include "engine/modules/particles/MinMaxCurve.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;

class UVModule : public ParticleSystemModule
{
public:
    UVModule()
        : ParticleSystemModule(false), tilesX(1), tilesY(1), animationType(0), rowIndex(0), cycles(1.0f),
          randomRow(true)
    {
    }

    void Update(const ParticleBuffer& buffer, float* sheet, size_t from, size_t to) const;
    void GetNumTiles(int& x, int& y) const
    {
        x = tilesX;
        y = tilesY;
    }
    // animationType to [0, 1]; tiles below 2 become 1; cycles truncated, below 2 becoming 1;
    // rowIndex to [0, tilesY - 1]; frameOverTime's scalar to [0, 1].
    void Validate();
    void TransferFields(Transfer& transfer);

    MinMaxCurve frameOverTime;
    int32_t tilesX;
    int32_t tilesY;
    int32_t animationType;
    int32_t rowIndex;
    float cycles;
    bool randomRow;
};
