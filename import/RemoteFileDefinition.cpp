// The definition text of an order source whose file comes from an FTP or SFTP server.
#include "import/RemoteFileDefinition.h"

#include <cstdlib>
#include <vector>

#include "core/DefinitionFields.h"
#include "core/Scrambler.h"

namespace {
// Converts the bracketed text of a remote file source to a structure and back, and recognises such
// a text by its field count and numeric port.
bool IsWholeNumber(const CString& text) {
    if (text.IsEmpty()) return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}
}  // namespace

void CRemoteFileDefinition::Read(const CString& definition) {
    std::vector<CString> f = GetAllFields(definition);
    // A shorter text is filled up with empty fields, so every index below exists; an empty
    // time-out then ends as 1 and an empty port as 21.
    f.resize(8);
    bRemoveAfterDownload = atol(f[0]) != 0;
    strServer = f[1];
    bPassive = atol(f[2]) != 0;
    strUserName = f[3];
    UnscrambleTextReversed(f[4], strPassword);
    nTimeout = atoi(f[5]);
    nPort = atoi(f[6]);
    strRemoteFile = f[7];
    if (nTimeout < 1) nTimeout = 1;
    if (nPort == 0) nPort = 21;
}

CString CRemoteFileDefinition::Write() const {
    CString scrambled, numbers;
    ScrambleTextReversed(strPassword, scrambled);
    numbers.Format("[%ld][%ld]", static_cast<long>(nTimeout), static_cast<long>(nPort));
    // Field order must match Read, which takes fields by position, and the password must be
    // scrambled by the counterpart of the call used there.
    return "#" + EncloseField(bRemoveAfterDownload ? "1" : "0") + EncloseField(strServer) +
           EncloseField(bPassive ? "1" : "0") + EncloseField(strUserName) + EncloseField(scrambled) + numbers +
           EncloseField(strRemoteFile);
}

bool IsRemoteFileDefinition(const CString& text) {
    if (text.IsEmpty() || text[0] != '#') return false;
    std::vector<CString> f = GetAllFields(text);
    return f.size() == 8 && IsWholeNumber(f[6]);
}
