// DataMgr's load routine factories of one table. Include where a load is set up.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/loading/TableLoaderInstances.h"
#include "platform/runtime/New.h"

// Hands this over as the owner that the finished load reports to; nothing is requested until the
// routine is stepped.
template <class T>
JsonTableDownload<T>* DataMgr::DownloadJsonTable(System::String* name, TableStore<T> store)
{
    return Runtime::New<JsonTableDownload<T>>(this, name, store);
}

template <class T>
JsonTableLoad<T>* DataMgr::LoadJsonTable(System::String* name, TableStore<T> store)
{
    return Runtime::New<JsonTableLoad<T>>(this, name, store);
}

// parser is a plain function pointer from a byte array to a row array, so a lambda passed here
// must not capture anything.
template <class T>
TableLoader<T>* DataMgr::LoadTable(System::String* name, bool compressed,
                                   System::ArrayOf<T>* (*parser)(System::ArrayOf<uint8_t>*), TableStore<T> store)
{
    return Runtime::New<TableLoader<T>>(this, name, compressed, parser, store);
}
