// Fixtures of the 2D physics module: 2D components and settings as scene records in serialized
// files, written through the serialized-file builder from live objects. A record may be written
// as an older stored version: the root's class version is replaced and fields are stored under
// their older names (the stored bytes keep the current layout, which the older layouts share
// field for field). Also a reader that loads a record back into a fresh object.
//
// For tests, fuzz seeds and demo data only; one thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Nuvra
{
class Object;
}

struct Physics2DRecordOptions
{
    // The stored class version (0: the running class's own).
    int16_t classVersion = 0;
    // Fields stored under another name: (current name, stored name), top-level fields only.
    std::vector<std::pair<std::string, std::string>> renames;
    // A top-level field stored as a bool (one byte, then aligned) in place of a 4-byte value
    // whose first byte is the bool: the stored bytes stay the same.
    std::string storedAsBool;
    // When set, the top-level "m_Suspension" (a wheel joint's) is stored as version 1: its
    // "m_Angle" replaced by "m_LocalAxis", a Vector2f of these two values.
    bool suspensionWithLocalAxis = false;
    float localAxis[2] = {0, 1};
};

// One serialized file holding the object as path ID 1, with its type tree.
std::vector<uint8_t> WritePhysics2DRecord(Nuvra::Object& object, const Physics2DRecordOptions& options = {});
// The streamed bytes of the object (its fields, no container).
std::vector<uint8_t> Physics2DRecordBytes(Nuvra::Object& object);
// Reads path ID 1 of the file into `into`; false when the file does not open.
bool ReadPhysics2DRecord(const std::vector<uint8_t>& file, Nuvra::Object& into);
