// A concrete transfer for tests: writes fields into a byte stream (host order, 4-byte alignment
// on `Align`), reads them back, builds a flat type-tree log, or remaps persistent pointers; every
// mode keeps a readable log of the visit ("begin m_Name string 1", "int32 -12", "end" ...).
#pragma once

#include "engine/core/Objects/Transfer.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Every value goes through Raw, which moves bytes in write and read mode and does nothing in the
// other two; there the log shows what the object itself holds. To read data back, copy the
// writer's bytes into a reader built with the same flags and visit the fields in the same order,
// since the stream carries no names or types.
class RecordingTransfer : public Transfer
{
public:
    enum Mode
    {
        kWrite,
        kRead,
        kTypeTree,
        kRemap,
    };

    RecordingTransfer(Mode mode, uint32_t flags) : Transfer(flags), m_Mode(mode) {}

    bool IsReading() const override { return m_Mode == kRead; }
    bool IsWriting() const override { return m_Mode == kWrite; }
    bool IsRemapping() const override { return m_Mode == kRemap; }
    bool IsBuildingTypeTree() const override { return m_Mode == kTypeTree; }

    bool BeginField(const char* name, const char* typeName, uint32_t metaFlags) override
    {
        // A refused field consumes no bytes, so the cursor still stands at its data and the next
        // field visited reads them. A test can use this to present a value under an older name.
        if (m_Mode == kRead && absent.count(name) != 0)
        {
            log.push_back(std::string("absent ") + name);
            return false;
        }
        log.push_back(std::string("begin ") + name + " " + typeName + " " + std::to_string(metaFlags));
        return true;
    }
    void EndField() override { log.push_back("end"); }
    bool BeginArray(int32_t& size, uint32_t metaFlags) override
    {
        // A type tree needs one element to describe the element type even if the array is empty,
        // so the caller's count is set to 1. When reading, the count comes from the stream; when
        // remapping it stays as passed in.
        if (m_Mode == kTypeTree)
            size = 1;
        else
            Raw(&size, sizeof(size));
        log.push_back("array " + std::to_string(size));
        return true;
    }
    void EndArray() override { log.push_back("endarray"); }
    void Align() override
    {
        // Rounds up to a multiple of four, so 5 becomes 8 and 8 stays 8. Writer and reader have to
        // align at the same points or all later reads are shifted.
        if (m_Mode == kWrite)
            bytes.resize((bytes.size() + 3) & ~size_t(3), 0);
        else if (m_Mode == kRead)
            cursor = (cursor + 3) & ~size_t(3);
        log.push_back("align");
    }
    void SetVersion(int32_t version) override { log.push_back("version " + std::to_string(version)); }

    void ValueBool(bool& v) override { Leaf("bool", v); }
    void ValueInt8(int8_t& v) override { Leaf("int8", v); }
    void ValueUInt8(uint8_t& v) override { Leaf("uint8", v); }
    void ValueInt16(int16_t& v) override { Leaf("int16", v); }
    void ValueUInt16(uint16_t& v) override { Leaf("uint16", v); }
    void ValueInt32(int32_t& v) override { Leaf("int32", v); }
    void ValueUInt32(uint32_t& v) override { Leaf("uint32", v); }
    void ValueInt64(int64_t& v) override { Leaf("int64", v); }
    void ValueUInt64(uint64_t& v) override { Leaf("uint64", v); }
    void ValueFloat(float& v) override { Leaf("float", v); }
    void ValueDouble(double& v) override { Leaf("double", v); }
    void ValueString(EngineString& value) override
    {
        // Strings are stored as a 32-bit length and the characters without a terminator, so "abc"
        // takes 7 bytes before any alignment. If the stream has run out, Raw sets the length to 0
        // and the string comes back empty.
        int32_t length = int32_t(value.size());
        Raw(&length, sizeof(length));
        if (m_Mode == kRead)
        {
            value.assign(reinterpret_cast<const char*>(bytes.data() + cursor), size_t(length));
            cursor += size_t(length);
        }
        else if (m_Mode == kWrite)
        {
            bytes.insert(bytes.end(), value.begin(), value.end());
        }
        log.push_back("string \"" + std::string(value.c_str()) + "\"");
    }
    void ValueBytes(void* data, size_t byteCount) override
    {
        // No count is stored with the block, so the reading side must ask for the same number of
        // bytes.
        Raw(data, byteCount);
        log.push_back("bytes " + std::to_string(byteCount));
    }

    int32_t RemapInstanceID(int32_t instanceID, uint32_t metaFlags) override
    {
        // The log shows the ID before it is remapped. Without a callback the ID is returned
        // unchanged.
        log.push_back("remap " + std::to_string(instanceID) + " " + std::to_string(metaFlags));
        return remap ? remap(instanceID, metaFlags) : instanceID;
    }
    bool WritesRemapResults() const override { return writeBack; }

    std::vector<std::string> log;
    std::vector<uint8_t> bytes;
    size_t cursor = 0;
    // Read mode: names of fields the stored data lacks.
    std::set<std::string> absent;
    std::function<int32_t(int32_t, uint32_t)> remap;
    bool writeBack = false;

private:
    void Raw(void* data, size_t size)
    {
        if (m_Mode == kWrite)
        {
            const uint8_t* p = static_cast<const uint8_t*>(data);
            bytes.insert(bytes.end(), p, p + size);
        }
        else if (m_Mode == kRead)
        {
            // A read past the end yields zeros and parks the cursor at the end, so with 2 bytes
            // left an int32 reads as 0 and the values after it do too.
            if (cursor + size > bytes.size())
            {
                memset(data, 0, size);
                cursor = bytes.size();
                return;
            }
            memcpy(data, bytes.data() + cursor, size);
            cursor += size;
        }
    }
    template <class T>
    void Leaf(const char* kind, T& value)
    {
        Raw(&value, sizeof(value));
        // Logged after Raw, so in read mode the line shows the value just loaded. std::to_string
        // prints floats with six decimals, as in "float 1.000000".
        log.push_back(std::string(kind) + " " + std::to_string(value));
    }

    Mode m_Mode;
};
