// IPayChannel: a payment channel as the channel manager drives it. Main thread.
#pragma once

#include <cstdint>
#include <string>

class IPayChannel
{
public:
    virtual ~IPayChannel() = default;
    virtual bool IsReady() = 0;
    virtual void Pay(int32_t purchase) = 0;
    virtual void Reset() = 0;
    // Empty: the channel has no configuration yet.
    virtual std::string GetAppText() = 0;
};
