#include "engine/modules/terrain/TreeDatabase.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainTransfer.h"

#include <algorithm>

namespace Nuvra
{
void TreeDatabase::Transfer(::Transfer& transfer)
{
    if (!transfer.IsRemapping())
        TerrainTransfer::StructArray(transfer, "m_TreeInstances", m_Instances, 0, [&](TreeInstance& tree) {
            TerrainTransfer::Struct(transfer, kTransferElementName, "TreeInstance", 0, [&] {
                TransferVector3f(transfer, "position", tree.position);
                TransferField(transfer, "widthScale", tree.widthScale);
                TransferField(transfer, "heightScale", tree.heightScale);
                TransferField(transfer, "rotation", tree.rotation);
                TerrainTransfer::ColorRGBA32Field(transfer, "color", tree.color);
                TerrainTransfer::ColorRGBA32Field(transfer, "lightmapColor", tree.lightmapColor);
                TransferField(transfer, "index", tree.index);
            });
        });
    TerrainTransfer::StructArray(transfer, "m_TreePrototypes", m_Prototypes, 0, [&](TreePrototype& prototype) {
        TerrainTransfer::Struct(transfer, kTransferElementName, "TreePrototype", 0, [&] {
            TransferPPtr(transfer, "prefab", "PPtr<GameObject>", prototype.prefab);
            if (!transfer.IsRemapping())
                TransferField(transfer, "bendFactor", prototype.bendFactor);
        });
    });
}

void TreeDatabase::ValidateTrees()
{
    const int32_t count = int32_t(m_Prototypes.size());
    size_t kept = 0;
    for (size_t i = 0; i < m_Instances.size(); ++i)
    {
        TreeInstance tree = m_Instances[i];
        if (tree.index < 0 || tree.index >= count)
        {
            NUVRA_ERROR_OBJ(Format("Tree removed: invalid prototype %d", tree.index).c_str(),
                            m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
            continue;
        }
        auto clamp01 = [](float v) { return v == v ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
        tree.position = Vector3f(clamp01(tree.position.x), clamp01(tree.position.y), clamp01(tree.position.z));
        m_Instances[kept++] = tree;
    }
    m_Instances.resize(kept);
}
} // namespace Nuvra
