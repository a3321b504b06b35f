// `ReferenceRemapTransfer`: visits an object's fields only to hand every persistent pointer to a
// `GenerateIDFunctor` with the meta flags in force at that field: the union of the flags of the
// field and of every field and array enclosing it. With the write-back switch set, the answer of
// the functor replaces the pointer's instance ID; otherwise fields are left untouched. Values
// other than persistent pointers are never touched.
//
// Usage: `ReferenceRemapTransfer t(flags, writeBack); t.SetFunctor(&functor);
// object.TransferFields(t);`. The functor is the caller's and must outlive the visit. One object
// per transfer object; one thread.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Transfer.h"

#include <cstddef>
#include <cstdint>

class GenerateIDFunctor;

class ReferenceRemapTransfer : public Transfer
{
public:
    ReferenceRemapTransfer(uint32_t flags, bool writeBack);

    void SetFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }
    GenerateIDFunctor* GetFunctor() const { return m_Functor; }

    // Pushes (top | flags); pops back to the enclosing flags.
    void PushMetaFlags(uint32_t flags);
    void PopMetaFlags();
    uint32_t GetCurrentMetaFlags() const { return m_CurrentMetaFlags; }

    bool IsReading() const override { return false; }
    bool IsWriting() const override { return false; }
    bool IsRemapping() const override { return true; }

    bool BeginField(const char* name, const char* typeName, uint32_t metaFlags) override;
    void EndField() override;
    bool BeginArray(int32_t& size, uint32_t metaFlags) override;
    void EndArray() override;
    void Align() override {}
    void SetVersion(int32_t) override {}

    void ValueBool(bool&) override {}
    void ValueInt8(int8_t&) override {}
    void ValueUInt8(uint8_t&) override {}
    void ValueInt16(int16_t&) override {}
    void ValueUInt16(uint16_t&) override {}
    void ValueInt32(int32_t&) override {}
    void ValueUInt32(uint32_t&) override {}
    void ValueInt64(int64_t&) override {}
    void ValueUInt64(uint64_t&) override {}
    void ValueFloat(float&) override {}
    void ValueDouble(double&) override {}
    void ValueString(EngineString&) override {}
    void ValueBytes(void*, size_t) override {}

    // The functor's answer for the pointer (the ID itself without a functor).
    int32_t RemapInstanceID(int32_t instanceID, uint32_t metaFlags) override;
    bool WritesRemapResults() const override { return m_WriteBack; }

private:
    GenerateIDFunctor* m_Functor;
    DynamicArray<uint32_t> m_MetaFlagStack;
    uint32_t m_CurrentMetaFlags;
    bool m_WriteBack;
};
