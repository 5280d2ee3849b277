// The definition text of an order source whose file comes from an FTP or SFTP
// server: "#[remove][server][passive][user][password][timeout][port][remote file]".
#pragma once

#include "platform/CString.h"

struct CRemoteFileDefinition {
    bool bRemoveAfterDownload = false;
    CString strServer;
    bool bPassive = false;
    CString strUserName;
    CString strPassword;  // plain in memory, scrambled in the text
    int nTimeout = 30;
    int nPort = 21;
    CString strRemoteFile;

    // Reads a "#" text; a time-out below 1 becomes 1 and a port of 0 becomes 21.
    void Read(const CString& definition);
    CString Write() const;
};

// A remote-file definition is told by its fields (eight, the seventh a port), not by its first one.
bool IsRemoteFileDefinition(const CString& text);
