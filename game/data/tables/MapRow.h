// MapRow: one row of the map table: the map's id (the key), the text id of its name and the
// key of its scene settings (sceneId, a MapSceneRow id) among values the client passes on.
// values9 holds the map's four service entries. A plain value; a zero row has every field 0.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct MapRow
{
    uint16_t id;
    uint32_t nameText;
    uint8_t value3;
    uint8_t value4;
    uint8_t value5;
    uint16_t value6;
    uint16_t value7;
    uint8_t value8;
    System::ArrayOf<uint32_t>* values9;
    uint16_t value10;
    uint16_t value11;
    uint16_t sceneId;
    uint16_t value13;
    uint16_t value14;

    static void RegisterClass(Runtime::ClassBuilder<MapRow>& builder)
    {
        builder.Field("id", &MapRow::id, Runtime::kFieldPublic);
        builder.Field("nameText", &MapRow::nameText, Runtime::kFieldPublic);
        builder.Field("value3", &MapRow::value3, Runtime::kFieldPublic);
        builder.Field("value4", &MapRow::value4, Runtime::kFieldPublic);
        builder.Field("value5", &MapRow::value5, Runtime::kFieldPublic);
        builder.Field("value6", &MapRow::value6, Runtime::kFieldPublic);
        builder.Field("value7", &MapRow::value7, Runtime::kFieldPublic);
        builder.Field("value8", &MapRow::value8, Runtime::kFieldPublic);
        builder.Field("values9", &MapRow::values9, Runtime::kFieldPublic);
        builder.Field("value10", &MapRow::value10, Runtime::kFieldPublic);
        builder.Field("value11", &MapRow::value11, Runtime::kFieldPublic);
        builder.Field("sceneId", &MapRow::sceneId, Runtime::kFieldPublic);
        builder.Field("value13", &MapRow::value13, Runtime::kFieldPublic);
        builder.Field("value14", &MapRow::value14, Runtime::kFieldPublic);
    }
};
