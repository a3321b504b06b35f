/*
 * Runs one download for two purposes: the plain form picks a content folder, the recheck form only
 * compares the list with the folder already picked. The first MoveNext call starts the request and
 * yields it; the second hands the finished request to Select or Recheck, disposes it and ends the
 * routine. Both helpers read the shared request field, so neither may run before the download is
 * done.
 */
#include "game/framework/update/ServerListRoutine.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/web/WWW.h"
#include "game/framework/BuildConfig.h"
#include "game/framework/ChannelConfig.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

bool ServerListRoutine::MoveNext()
{
    current = nullptr;
    if (step == 0)
    {
        step = 1;
        // The recheck form leaves the fail state and the selected folder alone, since Recheck
        // compares the fetched entries with that folder.
        if (!recheck)
        {
            ResUpdateMgr::SetFailState(0);
            ResPath::ClearContentFolderPath();
        }
        request = Runtime::New<NuvraEngine::WWW>(ResPath::ServerListUrl());
        current = request;
        return true;
    }
    if (step == 1)
    {
        // Set before the result is handled: step 2 matches neither branch, so a further call
        // returns false instead of reading a disposed request.
        step = 2;
        if (recheck)
        {
            Recheck();
            request->Dispose();
            request = nullptr;
            return false;
        }
        // Parsing a text that is no server list throws; catching it here lets control reach the
        // Dispose below on that path too.
        try
        {
            Select();
        }
        catch (System::Exception* exception)
        {
            ResUpdateMgr::ReportFetchFailure(
                ResPath::ServerListUrl(),
                System::String::Concat(System::String::NewUtf8("not readable: "), exception->GetMessage()));
            ResUpdateMgr::ShowServerListFailedDialog();
        }
        request->Dispose();
        request = nullptr;
    }
    return false;
}

void ServerListRoutine::Select()
{
    System::String* error = request->get_error();
    if (error != nullptr && error->GetLength() > 0)
    {
        ResUpdateMgr::ReportFetchFailure(ResPath::ServerListUrl(), error);
        ResUpdateMgr::ShowServerListFailedDialog();
        return;
    }
    System::ArrayOf<ResServerEntry>* entries = ResServerList::FromJson(request->get_text());
    System::String* key = BuildConfig::GetCurrent()->get_ServerListKey();
    // The first entry of a key wins.
    for (int32_t i = 0; i < entries->GetLength(); ++i)
    {
        const ResServerEntry& entry = entries->At(i);
        // An entry lacking its key or folder is passed over, so a later one can still match: with
        // key K and no folder at index 0, and K with folder f at index 1, f is selected.
        if (entry.key != nullptr && entry.folder != nullptr && System::String::Equals(entry.key, key))
        {
            ResPath::SelectContentFolder(entry.folder);
            return;
        }
    }
    ResUpdateMgr::ShowClientOutdatedDialog();
}

void ServerListRoutine::Recheck()
{
    // Starts false, so a failed request or a parse exception falls through to the account reset
    // without a branch of its own.
    bool same = false;
    System::String* error = request->get_error();
    if (error == nullptr || error->GetLength() == 0)
    {
        try
        {
            System::ArrayOf<ResServerEntry>* entries = ResServerList::FromJson(request->get_text());
            System::String* key = BuildConfig::GetCurrent()->get_ServerListKey();
            System::String* folder = ResPath::GetContentFolder();
            for (int32_t i = 0; i < entries->GetLength() && !same; ++i)
            {
                const ResServerEntry& entry = entries->At(i);
                // Looks past the first entry of the key: with K listed for folders a and b, and b
                // selected, this turns true at the second entry, although Select would take a.
                same = entry.key != nullptr && entry.folder != nullptr && System::String::Equals(entry.key, key) &&
                       System::String::Equals(entry.folder, folder);
            }
        }
        catch (System::Exception* exception)
        {
            NuvraEngine::Debug::LogError(
                System::String::Concat(System::String::NewUtf8("Server list not readable: "), exception->GetMessage()));
        }
    }
    if (same)
    {
        // Invoked outside the try block, so an exception from the callback is not logged as an
        // unreadable list.
        if (onSame != nullptr)
            onSame->Invoke();
        return;
    }
    ResUpdateMgr::ResetAccount();
    ResUpdateMgr::ShowContentChangedDialog();
}

void ServerListRoutine::RegisterClass(Runtime::ClassBuilder<ServerListRoutine>& builder)
{
    builder.Field("onSame", &ServerListRoutine::onSame);
    builder.Field("current", &ServerListRoutine::current);
    builder.Field("request", &ServerListRoutine::request);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&ServerListRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ServerListRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
