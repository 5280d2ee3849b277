// The remote target text of an export view: "#" and nine bracketed fields
// naming the server, the transfer options, the log-on and the remote file.
#pragma once

#include "platform/CString.h"

struct CExportRemoteTarget {
    CString server;
    bool passive = false;
    bool encrypt = false;  // zip the file with the export password first
    long port = 21;
    bool removeAfter = false;
    long timeout = 0;
    CString userName;
    CString scrambledPassword;  // as stored; unscrambled only for the transfer
    CString fileName;
};

bool IsRemoteTargetText(const CString& fileText);
// False when the text is no remote target text.
bool ReadRemoteTarget(const CString& fileText, CExportRemoteTarget& target);
CString FormatRemoteTarget(const CExportRemoteTarget& target);
// The remote file's name part: the file itself or, in the SFTP form, its remote path.
CString RemoteTargetNamePart(const CString& fileName);
