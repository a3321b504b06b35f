// `Nuvra::SubstanceArchive` (class 184 "SubstanceArchive", base NamedObject 130): a stored
// procedural package. Its content besides the name is a counted reference to the package's shared
// data (`SubstanceArchiveData`), which the materials generated from it hold too.
//
// Record: "m_Name", then "m_PackageData" ("vector" of "UInt8"), aligned. The bytes are outside
// data: they are checked by the kit when a material links, never here.
// Main thread only (the shared data's reference count is atomic).
#pragma once

#include "engine/core/Objects/NamedObject.h"

namespace Nuvra
{
class SubstanceArchiveData;

class SubstanceArchive : public NamedObject
{
public:
    static constexpr int32_t kClassID = 184;

    SubstanceArchive(MemLabel label, ObjectCreationMode mode);
    ~SubstanceArchive() override;

    void OnAfterLoad(int mode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    SubstanceArchiveData* GetData() const { return m_Data; }

    static void RegisterClassRecord();

private:
    SubstanceArchiveData* m_Data;
};
} // namespace Nuvra
