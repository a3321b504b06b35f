/*
 * Drives the menu table's load as a two-step enumerator. The first MoveNext yields the asset's
 * load, the second passes the loaded bytes through Load to the table's reader and ends the
 * routine. The outcome stays in counted, since MoveNext returns false whether or not the rows were
 * taken.
 */
#include "game/data/tables/FeatureMenuTableLoad.h"

#include "game/data/tables/FeatureMenuTable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

FeatureMenuTableLoad::FeatureMenuTableLoad()
    : TableLoadRoutine(nullptr, System::String::NewUtf8(FeatureMenuTable::kTableName))
{
}

bool FeatureMenuTableLoad::MoveNext()
{
    const int32_t step = BeginStep();
    if (step == 0)
        return YieldAssetLoad();
    // Any step but 1 ends the routine, as does a load that left no asset.
    if (step != 1 || GetLoadedAsset() == nullptr)
        return false;
    // A runtime exception from taking the bytes or from reading them is logged here and does not
    // reach whoever steps the enumerator.
    try
    {
        Load(TakeTextBytes());
    }
    catch (System::Exception* error)
    {
        LogTableFailure(name, error);
    }
    return false;
}

bool FeatureMenuTableLoad::Load(System::ArrayOf<uint8_t>* assetBytes)
{
    // Without bytes counted is not written and the table is not called.
    if (assetBytes == nullptr)
        return false;
    counted = FeatureMenuTable::ReadFile(0, assetBytes->Data(), static_cast<size_t>(assetBytes->GetLength()));
    return counted;
}

void FeatureMenuTableLoad::RegisterClass(Runtime::ClassBuilder<FeatureMenuTableLoad>& builder)
{
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&FeatureMenuTableLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&FeatureMenuTableLoad::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void RegisterFeatureMenuTableLoadClass(Runtime::Image* image)
{
    RegisterFeatureMenuTableClasses();
    Runtime::RegisterClass<FeatureMenuTableLoad, TableLoadRoutine>(image, "", "FeatureMenuTableLoad",
                                                                   Runtime::kClassPublic | Runtime::kClassSealed);
}
