// The bodies of the three table load routines, for TableLoaderInstances.cpp only (each
// instance is made there once).
#pragma once

#include "engine/scripting/api/web/WWW.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/JsonTableDownload.h"
#include "game/data/loading/JsonTableLoad.h"
#include "game/data/loading/TableLoader.h"
#include "game/data/loading/TableStoreInvoke.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/update/ResPath.h"
#include "game/lib/json/JsonCodec.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

template <class Routine>
void RegisterTableLoadInstance(Runtime::ClassBuilder<Routine>& builder, TableLoadKind kind, Runtime::Class* rowClass)
{
    builder.InstanceOf(GetTableLoadDefinition(kind), {rowClass});
    builder.template Implements<System::Collections::IEnumerator>();
    builder.template Method<&Routine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.template Method<&Routine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

template <class T>
TableLoader<T>::TableLoader(DataMgr* owner, const char* assetName, bool compressed, Parser parser, Store store)
    : TableLoader(owner, System::String::NewUtf8(assetName), compressed, parser, TableStore<T>(owner, store))
{
}

template <class T>
bool TableLoader<T>::MoveNext()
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
    if (GetLoadedAsset() == nullptr)
    {
        m_Rows = System::ArrayOf<T>::New(0);
        m_Store.Invoke(m_Rows);
        return false;
    }
    if (m_Parser == nullptr)
        return false;
    System::ArrayOf<uint8_t>* bytes;
    try
    {
        bytes = TakeTextBytes();
    }
    catch (System::Exception* error)
    {
        LogTableFailure(name, error);
        return false;
    }
    if (bytes == nullptr)
        return false;
    Load(bytes);
    return false;
}

template <class T>
bool TableLoader<T>::Load(System::ArrayOf<uint8_t>* assetBytes)
{
    if (assetBytes == nullptr)
    {
        m_Store.Invoke(System::ArrayOf<T>::New(0));
        return false;
    }
    if (m_Parser == nullptr)
        return false;
    try
    {
        System::ArrayOf<uint8_t>* bytes = m_Compressed ? Inflate(assetBytes) : assetBytes;
        AddParsedBytes(bytes->GetLength());
        System::ArrayOf<T>* rows = m_Parser(bytes);
        m_Store.Invoke(rows);
    }
    catch (System::Exception* error)
    {
        LogTableFailure(name, error);
        return false;
    }
    CountTable();
    return true;
}

template <class T>
void TableLoader<T>::RegisterGenericInstance(Runtime::ClassBuilder<TableLoader>& builder)
{
    RegisterTableLoadInstance(builder, TableLoadKind::Binary, Runtime::ClassOf<T>());
}

template <class T>
bool JsonTableLoad<T>::MoveNext()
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
    if (GetLoadedAsset() == nullptr)
        return false;
    System::ArrayOf<uint8_t>* bytes;
    try
    {
        bytes = TakeTextBytes();
    }
    catch (System::Exception* error)
    {
        LogTableFailure(name, error);
        return false;
    }
    Load(bytes);
    return false;
}

template <class T>
bool JsonTableLoad<T>::Load(System::ArrayOf<uint8_t>* assetBytes)
{
    try
    {
        System::String* text = ReadUtf8(Inflate(assetBytes));
        m_Rows = Json::JsonCodec::Deserialize<System::ArrayOf<T>*>(text);
        CountTable();
        if (!m_Store.IsNull() && m_Rows != nullptr)
            m_Store.Invoke(m_Rows);
    }
    catch (System::Exception* error)
    {
        LogTableFailure(name, error);
    }
    return IsCounted();
}

template <class T>
void JsonTableLoad<T>::RegisterGenericInstance(Runtime::ClassBuilder<JsonTableLoad>& builder)
{
    RegisterTableLoadInstance(builder, TableLoadKind::JsonAsset, Runtime::ClassOf<T>());
}

template <class T>
bool JsonTableDownload<T>::MoveNext()
{
    switch (BeginStep())
    {
    case 0:
    {
        SetName(System::String::Concat(System::String::NewUtf8(kDownloadFolder), name));
        // No content server (a run without a content host): nothing is asked of the network,
        // and the table ends as a failed download does, uncounted.
        if (ContentSettings::serverHost.empty())
            return false;
        System::String* path = System::String::Concat(name, System::String::NewUtf8(kDownloadSuffix));
        m_Download = Runtime::New<NuvraEngine::WWW>(ResPath::DataUrl(path));
        return Yield(m_Download, 1);
    }
    case 1:
        break;
    default:
        DisposeDownload();
        return false;
    }
    m_Rows = nullptr;
    System::String* failure = m_Download->get_error();
    if (failure != nullptr && failure->GetLength() != 0)
    {
        DisposeDownload();
        return false;
    }
    try
    {
        System::String* text = ReadUtf8(m_Download->get_bytes());
        m_Rows = Json::JsonCodec::Deserialize<System::ArrayOf<T>*>(text);
        CountTable();
    }
    catch (System::Exception* error)
    {
        ReportTableFileFailure(ResPath::DataUrl(System::String::Concat(name, System::String::NewUtf8(kDownloadSuffix))),
                               error);
        DisposeDownload();
        throw;
    }
    catch (...)
    {
        DisposeDownload();
        throw;
    }
    DisposeDownload();
    if (!m_Store.IsNull() && m_Rows != nullptr)
        m_Store.Invoke(m_Rows);
    return false;
}

template <class T>
bool JsonTableDownload<T>::Load(System::ArrayOf<uint8_t>* assetBytes)
{
    try
    {
        m_Rows = Json::JsonCodec::Deserialize<System::ArrayOf<T>*>(ReadUtf8(assetBytes));
        CountTable();
        if (!m_Store.IsNull() && m_Rows != nullptr)
            m_Store.Invoke(m_Rows);
    }
    catch (System::Exception* error)
    {
        LogTableFailure(name, error);
    }
    return IsCounted();
}

template <class T>
void JsonTableDownload<T>::Dispose()
{
    TableLoadRoutine::Dispose();
    DisposeDownload();
}

template <class T>
void JsonTableDownload<T>::DisposeDownload()
{
    if (m_Download == nullptr)
        return;
    NuvraEngine::WWW* download = m_Download;
    m_Download = nullptr;
    download->Dispose();
}

template <class T>
void JsonTableDownload<T>::RegisterGenericInstance(Runtime::ClassBuilder<JsonTableDownload>& builder)
{
    RegisterTableLoadInstance(builder, TableLoadKind::JsonDownload, Runtime::ClassOf<T>());
}
