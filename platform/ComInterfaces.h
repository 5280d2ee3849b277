// The COM interfaces the code calls: reference counting and the connection
// point of an event sink (the report viewer advises one).
#pragma once

#include "platform/Types.h"

typedef LONG HRESULT;
#define S_OK 0L

struct IUnknown {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IConnectionPoint : IUnknown {
    virtual HRESULT Unadvise(DWORD cookie) = 0;

protected:
    ~IConnectionPoint() = default;
};
