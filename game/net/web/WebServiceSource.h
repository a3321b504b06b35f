// WebServiceSource: where the web service takes its settings from (WebService::FillFrom): the
// channel and session texts, the two limits, the entry index and the version text.
// WebServiceSourceEx is the extended form: a further version text that replaces the first, the
// base address, the extended flag and the extra text. Implemented by the platform side that
// knows the account; the service keeps nothing of the source. Main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

class WebServiceSource
{
public:
    virtual System::String* get_Channel() = 0;
    virtual System::String* get_Session() = 0;
    virtual int32_t get_FirstLimit() = 0;
    virtual int32_t get_SecondLimit() = 0;
    virtual int32_t get_EntryIndex() = 0;
    virtual System::String* get_Version() = 0;

protected:
    ~WebServiceSource() = default;
};

class WebServiceSourceEx : public WebServiceSource
{
public:
    virtual System::String* get_ExtendedVersion() = 0;
    virtual System::String* get_BaseUrl() = 0;
    virtual bool get_Extended() = 0;
    virtual System::String* get_Extra() = 0;

protected:
    ~WebServiceSourceEx() = default;
};
