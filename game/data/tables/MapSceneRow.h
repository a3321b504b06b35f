// MapSceneRow: the scene settings that maps share, keyed by id. sceneFlags holds 32 scene
// switches: switch n is position n of the word's four little-endian bytes under ConvertUtil's
// flag test. unlockFlag names a progress flag of the player that opens the maps (0: always
// open). A plain value; a zero row has every field 0.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct MapSceneRow
{
    uint32_t id;
    uint16_t value2;
    uint16_t unlockFlag;
    uint8_t value4;
    uint32_t sceneFlags;
    uint8_t value6;
    uint8_t value7;
    uint8_t value8;
    uint16_t value9;
    uint16_t value10;
    uint8_t value11;

    static void RegisterClass(Runtime::ClassBuilder<MapSceneRow>& builder)
    {
        builder.Field("id", &MapSceneRow::id, Runtime::kFieldPublic);
        builder.Field("value2", &MapSceneRow::value2, Runtime::kFieldPublic);
        builder.Field("unlockFlag", &MapSceneRow::unlockFlag, Runtime::kFieldPublic);
        builder.Field("value4", &MapSceneRow::value4, Runtime::kFieldPublic);
        builder.Field("sceneFlags", &MapSceneRow::sceneFlags, Runtime::kFieldPublic);
        builder.Field("value6", &MapSceneRow::value6, Runtime::kFieldPublic);
        builder.Field("value7", &MapSceneRow::value7, Runtime::kFieldPublic);
        builder.Field("value8", &MapSceneRow::value8, Runtime::kFieldPublic);
        builder.Field("value9", &MapSceneRow::value9, Runtime::kFieldPublic);
        builder.Field("value10", &MapSceneRow::value10, Runtime::kFieldPublic);
        builder.Field("value11", &MapSceneRow::value11, Runtime::kFieldPublic);
    }
};
