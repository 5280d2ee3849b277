// The remote target text of an export view.
#include "connectors/shopfiles/ExportRemoteTarget.h"

#include <cstdlib>

#include "core/RemoteTransfer.h"
#include "core/TextHelpers.h"

bool IsRemoteTargetText(const CString& fileText) { return fileText.Left(1) == "#"; }

bool ReadRemoteTarget(const CString& fileText, CExportRemoteTarget& target) {
    if (!IsRemoteTargetText(fileText)) return false;
    int position = 1;
    auto next = [&]() { return GetNestedBracketedText(fileText, position); };
    target.server = next();
    target.passive = std::atol(next()) != 0;
    target.encrypt = std::atol(next()) != 0;
    target.port = std::atol(next());
    target.removeAfter = std::atol(next()) != 0;
    target.timeout = std::atol(next());
    target.userName = next();
    target.scrambledPassword = next();
    target.fileName = next();
    return true;
}

CString FormatRemoteTarget(const CExportRemoteTarget& target) {
    CString text;
    text.Format("#[%s][%ld][%ld][%ld][%ld][%ld][%s][%s][%s]", target.server.GetString(), target.passive ? 1L : 0L,
                target.encrypt ? 1L : 0L, target.port, target.removeAfter ? 1L : 0L, target.timeout,
                target.userName.GetString(), target.scrambledPassword.GetString(), target.fileName.GetString());
    return text;
}

CString RemoteTargetNamePart(const CString& fileName) {
    if (IsSftpPath(fileName)) return ReadSftpFields(fileName).remotePath;
    return fileName;
}
