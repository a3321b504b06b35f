/*
 * Runs one table's load as a two-step routine: the first step yields the asset load, the next
 * hands the loaded bytes to Load, which passes them to the LineupTables singleton. The outcome is
 * kept in counted; MoveNext answers false at the end whether the table was read or refused.
 */
#include "game/data/tables/LineupTableLoad.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

LineupTableLoad::LineupTableLoad(LineupTable which)
    : TableLoadRoutine(nullptr, System::String::NewUtf8(LineupTables::TableName(which))), table(which)
{
}

bool LineupTableLoad::MoveNext()
{
    switch (BeginStep())
    {
    case 0:
        return YieldAssetLoad();
    case 1:
        break;
    default:
        return false;
    }
    // Without an asset the routine ends here, before Load can change the table or counted.
    if (GetLoadedAsset() == nullptr)
        return false;
    // A managed exception from taking or loading the bytes becomes a log line and does not reach
    // the code stepping the routine.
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

bool LineupTableLoad::Load(System::ArrayOf<uint8_t>* assetBytes)
{
    if (assetBytes == nullptr)
        return false;
    counted = LineupTables::get_Instance()->LoadTable(table, assetBytes->Data(),
                                                      static_cast<size_t>(assetBytes->GetLength()));
    return counted;
}

void LineupTableLoad::RegisterClass(Runtime::ClassBuilder<LineupTableLoad>& builder)
{
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&LineupTableLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&LineupTableLoad::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

std::vector<LineupTableLoad*> LineupTableLoads()
{
    std::vector<LineupTableLoad*> loads;
    // The cast relies on LineupTable's values running from 0 to kTableCount - 1 without gaps.
    for (int32_t table = 0; table < LineupTables::kTableCount; ++table)
        loads.push_back(Runtime::New<LineupTableLoad>(static_cast<LineupTable>(table)));
    return loads;
}

void RegisterLineupTableLoadClass(Runtime::Image* image)
{
    RegisterLineupTableClasses();
    Runtime::RegisterClass<LineupTableLoad, TableLoadRoutine>(image, "", "LineupTableLoad",
                                                              Runtime::kClassPublic | Runtime::kClassSealed);
}
