// The schema version of the site database (table VN_PROD_VER) with its
// process-wide cache.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

#define CURRENT_SCHEMA_VERSION 65

class CSchemaVersion {
public:
    CSchemaVersion();
    virtual ~CSchemaVersion();
    CSchemaVersion(const CSchemaVersion&) = delete;
    CSchemaVersion& operator=(const CSchemaVersion&) = delete;

    int GetVersion(const CString& product, int defaultVersion);
    void SetVersion(const CString& product, int version);

private:
    CDatabaseConnection* Connection();
    CDatabaseConnection* m_pConnection = nullptr;
};

// Drops the cached version; called whenever the current site database may
// have changed.
void ResetDatabaseModeFlags();
