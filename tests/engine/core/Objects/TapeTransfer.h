// Test helper: a `Transfer` that records every call on a tape of events and plays a tape back.
//
// - kWrite records the structure and the values it is given.
// - kRead plays a tape back: a field is looked up by name among the remaining fields of its level
//   (a missing one answers false, as a safe reader does), arrays take the stored count, values
//   are taken from the tape (byte-reversed when the flags say the data is swapped), and fields
//   the caller does not visit are skipped. `storedVersion` answers `IsStoredVersionAtMost` when
//   `safeRead` is set. Anything that does not match the tape sets `mismatch`.
// - kTypeTree and kRemap only record the structure.
// Every mode keeps the calls it saw in `events`; `Outline` renders them as indented lines.
#pragma once

#include "engine/core/Objects/Transfer.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

struct TapeEvent
{
    enum Kind
    {
        kBeginField,
        kEndField,
        kBeginArray,
        kEndArray,
        kAlign,
        kVersion,
        kValue,
    };
    TapeEvent(Kind inKind, std::string inName = {}, std::string inType = {}, uint32_t inMeta = 0,
              uint64_t inBits = 0, std::string inText = {})
        : kind(inKind), name(std::move(inName)), type(std::move(inType)), meta(inMeta), bits(inBits),
          text(std::move(inText))
    {
    }

    Kind kind;
    std::string name; // field name, or the value's kind for a value
    std::string type;
    uint32_t meta;
    uint64_t bits;    // value bits, array size or version
    std::string text; // string values

    bool operator==(const TapeEvent&) const = default;
};
using Tape = std::vector<TapeEvent>;

class TapeTransfer : public Transfer
{
public:
    enum Mode
    {
        kWrite,
        kRead,
        kTypeTree,
        kRemap,
    };

    explicit TapeTransfer(Mode mode, uint32_t flags = 0, const Tape* source = nullptr)
        : Transfer(flags), m_Mode(mode), m_Source(source)
    {
    }

    bool IsReading() const override { return m_Mode == kRead; }
    bool IsWriting() const override { return m_Mode == kWrite; }
    bool IsRemapping() const override { return m_Mode == kRemap; }
    bool IsBuildingTypeTree() const override { return m_Mode == kTypeTree; }

    bool BeginField(const char* name, const char* typeName, uint32_t metaFlags) override
    {
        events.push_back({TapeEvent::kBeginField, name, typeName, metaFlags});
        if (m_Mode != kRead)
            return true;
        // Search the remaining fields of this level.
        for (size_t at = m_Cursor; at < m_Source->size();)
        {
            const TapeEvent& e = (*m_Source)[at];
            if (e.kind == TapeEvent::kEndField || e.kind == TapeEvent::kEndArray)
                break;
            if (e.kind == TapeEvent::kBeginField && e.name == name)
            {
                m_Cursor = at + 1;
                return true;
            }
            at = e.kind == TapeEvent::kBeginField || e.kind == TapeEvent::kBeginArray ? SkipNode(at + 1) : at + 1;
        }
        events.pop_back();
        events.push_back({TapeEvent::kBeginField, name, typeName, metaFlags, 0, "absent"});
        return false;
    }
    void EndField() override
    {
        events.push_back({TapeEvent::kEndField});
        if (m_Mode == kRead)
            m_Cursor = SkipNode(m_Cursor);
    }
    bool BeginArray(int32_t& size, uint32_t metaFlags) override
    {
        events.push_back({TapeEvent::kBeginArray, "Array", "", metaFlags, uint64_t(uint32_t(size))});
        if (m_Mode != kRead)
            return true;
        const TapeEvent* e = Next(TapeEvent::kBeginArray);
        if (e == nullptr)
            return false;
        size = int32_t(uint32_t(e->bits));
        return true;
    }
    void EndArray() override
    {
        events.push_back({TapeEvent::kEndArray});
        if (m_Mode == kRead)
            m_Cursor = SkipNode(m_Cursor);
    }
    void Align() override
    {
        events.push_back({TapeEvent::kAlign});
        if (m_Mode == kRead && m_Cursor < m_Source->size() && (*m_Source)[m_Cursor].kind == TapeEvent::kAlign)
            ++m_Cursor;
    }
    void SetVersion(int32_t version) override
    {
        events.push_back({TapeEvent::kVersion, "", "", 0, uint64_t(version)});
        if (m_Mode == kRead && m_Cursor < m_Source->size() && (*m_Source)[m_Cursor].kind == TapeEvent::kVersion)
            ++m_Cursor;
    }
    bool IsStoredVersionAtMost(int32_t version) const override
    {
        return m_Mode == kRead && safeRead && storedVersion <= version;
    }

    void ValueBool(bool& v) override { Scalar("bool", v); }
    void ValueInt8(int8_t& v) override { Scalar("SInt8", v); }
    void ValueUInt8(uint8_t& v) override { Scalar("UInt8", v); }
    void ValueInt16(int16_t& v) override { Scalar("SInt16", v); }
    void ValueUInt16(uint16_t& v) override { Scalar("UInt16", v); }
    void ValueInt32(int32_t& v) override { Scalar("int", v); }
    void ValueUInt32(uint32_t& v) override { Scalar("unsigned int", v); }
    void ValueInt64(int64_t& v) override { Scalar("SInt64", v); }
    void ValueUInt64(uint64_t& v) override { Scalar("UInt64", v); }
    void ValueFloat(float& v) override { Scalar("float", v); }
    void ValueDouble(double& v) override { Scalar("double", v); }
    void ValueString(EngineString& v) override
    {
        events.push_back({TapeEvent::kValue, "string", "", 0, 0, std::string(v.c_str(), v.size())});
        if (m_Mode != kRead)
            return;
        if (const TapeEvent* e = Next(TapeEvent::kValue))
            v.assign(e->text.data(), e->text.size());
    }
    void ValueBytes(void* data, size_t byteCount) override
    {
        events.push_back({TapeEvent::kValue, "bytes", "", 0, byteCount,
                          std::string(static_cast<const char*>(data), byteCount)});
        if (m_Mode != kRead)
            return;
        if (const TapeEvent* e = Next(TapeEvent::kValue); e != nullptr && e->text.size() == byteCount)
            memcpy(data, e->text.data(), byteCount);
    }

    // One line per opened field ("name type meta", "absent" appended for a field a read did not
    // find), array ("[array]"), alignment ("align") and version ("version n"), indented two spaces
    // per level.
    static std::vector<std::string> Outline(const Tape& tape)
    {
        std::vector<std::string> lines;
        size_t depth = 0;
        for (const TapeEvent& e : tape)
        {
            const std::string indent(depth * 2, ' ');
            switch (e.kind)
            {
            case TapeEvent::kBeginField:
                lines.push_back(indent + e.name + " " + e.type + " " + std::to_string(e.meta) +
                                (e.text == "absent" ? " absent" : ""));
                if (e.text != "absent")
                    ++depth;
                break;
            case TapeEvent::kBeginArray:
                lines.push_back(indent + "[array]");
                ++depth;
                break;
            case TapeEvent::kEndField:
            case TapeEvent::kEndArray:
                --depth;
                break;
            case TapeEvent::kAlign:
                lines.push_back(indent + "align");
                break;
            case TapeEvent::kVersion:
                lines.push_back(indent + "version " + std::to_string(e.bits));
                break;
            case TapeEvent::kValue:
                break;
            }
        }
        return lines;
    }
    std::vector<std::string> Outline() const { return Outline(events); }

    // The value events of a tape, in order.
    static std::vector<TapeEvent> Values(const Tape& tape)
    {
        std::vector<TapeEvent> values;
        for (const TapeEvent& e : tape)
        {
            if (e.kind == TapeEvent::kValue)
                values.push_back(e);
        }
        return values;
    }

    Tape events;
    bool mismatch = false;
    bool safeRead = false;
    int32_t storedVersion = INT_MAX;

private:
    template <class T>
    void Scalar(const char* kind, T& value)
    {
        uint64_t bits = 0;
        memcpy(&bits, &value, sizeof(T));
        events.push_back({TapeEvent::kValue, kind, "", 0, bits});
        if (m_Mode != kRead)
            return;
        const TapeEvent* e = Next(TapeEvent::kValue);
        if (e == nullptr)
            return;
        if (e->name != kind)
            mismatch = true;
        uint64_t stored = e->bits;
        if (NeedsSwapBytes() && sizeof(T) > 1)
        {
            unsigned char bytes[sizeof(T)];
            memcpy(bytes, &stored, sizeof(T));
            for (size_t i = 0; i < sizeof(T) / 2; ++i)
                std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
            memcpy(&stored, bytes, sizeof(T));
        }
        memcpy(&value, &stored, sizeof(T));
    }

    // The next source event when it is of the kind (consumed), else null and a mismatch.
    const TapeEvent* Next(TapeEvent::Kind kind)
    {
        if (m_Cursor >= m_Source->size() || (*m_Source)[m_Cursor].kind != kind)
        {
            mismatch = true;
            return nullptr;
        }
        return &(*m_Source)[m_Cursor++];
    }

    // From inside a node: the position just past the end event that closes it.
    size_t SkipNode(size_t at) const
    {
        int depth = 0;
        for (; at < m_Source->size(); ++at)
        {
            const TapeEvent::Kind kind = (*m_Source)[at].kind;
            if (kind == TapeEvent::kBeginField || kind == TapeEvent::kBeginArray)
                ++depth;
            else if (kind == TapeEvent::kEndField || kind == TapeEvent::kEndArray)
            {
                if (depth == 0)
                    return at + 1;
                --depth;
            }
        }
        return at;
    }

    Mode m_Mode;
    const Tape* m_Source;
    size_t m_Cursor = 0;
};
