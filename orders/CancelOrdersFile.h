// Cancelling and holding orders from a file of sales numbers, one a line, on
// this computer or fetched from a remote server.
#pragma once

#include "platform/CString.h"

// Where the file is and what to do with its orders (the settings the
// "Mark orders as cancelled/on hold settings" dialog edits).
struct CCancelOrdersOptions {
    CString m_strFile;
    CString m_strServer;
    // Plain here; the settings keep it scrambled.
    CString m_strPassword;
    bool m_bPassive = false;
    int m_nPort = 21;
    int m_nTimeout = 30;
    CString m_strUsername;
    CString m_strFolder;
    // 0 cancel, 1 hold.
    int m_nAction = 0;
    bool m_bRemote = false;
};

// The remote name: the folder, "/" and the file name when a folder is given.
CString CancelOrdersRemoteName(const CCancelOrdersOptions& options);
// The local copy: "_CANCELIMPORT_" in the program folder and the remote name's file part.
CString CancelOrdersLocalCopy(const CCancelOrdersOptions& options);

// The path of the file to read: the remote file fetched into its local copy
// (after a failed fetch a path that does not exist), or the local file; empty
// when a local file does not exist. test: the outcome is told to the user
// (quiet: not on success).
CString RetrieveCancelOrdersFile(const CCancelOrdersOptions& options, bool test, bool quiet);
// The order numbers (nOrderSeq) of the file's sales numbers, in file order, joined with ",".
CString FindOrderBySalesNumber(const CString& path);
// Each listed order cancelled (8, when it had no bit but on hold or cancelled)
// or put on hold (4); action 0 cancel, 1 hold.
void SetOrderCancelledOrOnHold(int action, const CString& orders);
