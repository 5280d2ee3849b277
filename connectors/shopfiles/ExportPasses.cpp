// The passes of an order export.
#include "connectors/shopfiles/ExportPasses.h"

#include <algorithm>
#include <memory>
#include <random>
#include <set>

#include "connectors/shopfiles/ExportRemoteTarget.h"
#include "connectors/shopfiles/ExportTokens.h"
#include "connectors/shopfiles/ExportWriter.h"
#include "connectors/shopfiles/ExportXml.h"
#include "core/FileHelpers.h"
#include "core/MutexLock.h"
#include "core/RegistryKey.h"
#include "core/RemoteTransfer.h"
#include "core/Scrambler.h"
#include "core/SpreadSheetBackup.h"
#include "core/WaitWindow.h"
#include "core/ZipArchive.h"
#include "platform/File.h"
#include "platform/Types.h"
#include "resources/tvlo/ViewsResource.h"

namespace {

// A registry counter read with default 1 and advanced at once, so a later
// failure still consumes it; under one lock, so two programs exporting at
// once never take the same number.
long TakeCounter(const char* name) {
    CMutexScopeLock lock("TVLOExportCounter", 0, 10000);
    CRegistryKey reg;
    const int value = reg.ReadInt(REG_PRODUCT_TVLO, "", name, 1);
    reg.WriteInt(REG_PRODUCT_TVLO, "", name, value + 1);
    return value;
}

void Tell(const CExportCallbacks& calls, bool noConfirmation, const CString& text) {
    if (noConfirmation) {
        if (calls.log) calls.log(text);
    } else if (calls.message) {
        calls.message(text);
    }
}

// The first taken row's order.
long FirstOrderSeq(const CExportRows& rows, bool tickedOnly) {
    for (int row = 0; row < rows.GetRowCount(); ++row)
        if (!tickedOnly || rows.GetCheck(row)) return rows.GetOrderSeq(row);
    return 0;
}

// "_oreXXXXXX" in the program folder.
CString ZipCopyName() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    CString name = "_ore";
    for (int i = 0; i < 6; ++i) name += kChars[random() % (sizeof(kChars) - 1)];
    return GetProgramFilePath(name);
}

// Zips (with encrypt details) and sends the written file; the local file goes
// once the upload succeeded and is kept, and said, otherwise.
void SendExport(const CExportRemoteTarget& target, const CString& remoteFile, const CString& path,
                const CExportRunOptions& options, const CExportCallbacks& calls, CString& collected) {
    if (target.encrypt) {
        const CString copy = ZipCopyName();
        long code = -14;
        if (CopyFile(path, copy, FALSE)) {
            CString source = copy;  // ZipFile turns it into the archive's path
            code = ZipFile(source, path, false, true, ProtectedImportEntryName(), false, false,
                           GetImportArchivePassword());
        }
        DeleteFile(copy);
        if (code != 0) {
            CString text;
            text.Format("Error Encrypting file (%ld); the export is kept at %s", code, path.GetString());
            Tell(calls, options.noConfirmation, text);
            return;
        }
    }
    CString password;
    UnscrambleTextReversed(target.scrambledPassword, password);
    const DWORD oldType = SetFtpTransferType(FTP_TRANSFER_TYPE_BINARY);
    const int result = SendFileToRemote(target.server, target.userName, password, path, remoteFile, target.passive,
                                        static_cast<int>(target.port));
    SetFtpTransferType(oldType);
    if (result != 0) {
        Tell(calls, options.noConfirmation, "The export file was not uploaded and is kept at " + path);
        return;
    }
    DeleteFile(path);
    CString folder = RemoteTargetNamePart(remoteFile);
    const int slash = std::max(folder.ReverseFind('/'), folder.ReverseFind('\\'));
    folder = slash >= 0 ? folder.Left(slash + 1) : CString();
    collected = "File " + folder + GetFileNameFromPath(path) + " has successfully been uploaded";
}

// One pass: the message, or empty when nothing was written.
CString RunPass(CExportView& values, const std::vector<CExportColumn>& columns, CExportRows& rows,
                const CExportRunOptions& options, const CExportCallbacks& calls, bool tickedOnly, CString& path) {
    CExportTokenValues tokens;
    tokens.now = options.now;
    tokens.site = options.site;
    tokens.numExported = CountExportRows(rows, tickedOnly);
    if (values.ExportFile.Find("[%ORD_NUM%]") >= 0 && calls.orderNumber) {
        tokens.orderNumber = calls.orderNumber(FirstOrderSeq(rows, tickedOnly));
        tokens.hasOrderNumber = true;
    }
    if (calls.log) calls.log(">>>>" + tokens.orderNumber + "<<<<");
    if (values.ExportFile.Find("[%BATCH_NUMBER%]") >= 0) {
        tokens.batchNumber = TakeCounter("ExportBatchOrderNumber");
        tokens.hasBatchNumber = true;
    }
    CExportRemoteTarget target;
    const bool remote = ReadRemoteTarget(values.ExportFile, target);
    CString remoteFile;
    if (remote) {
        remoteFile = target.fileName;
        if (tokens.hasOrderNumber) remoteFile.Replace("[%ORD_NUM%]", SafeNamePart(tokens.orderNumber));
        remoteFile.Replace("[%SINGLE_ORDER%]", "");
        if (tokens.hasBatchNumber) {
            CString number;
            number.Format("%ld", tokens.batchNumber);
            remoteFile.Replace("[%BATCH_NUMBER%]", number);
        }
        path = GetProgramFilePath(
            GetFileNameFromPath(ReplaceExportNameTokens(RemoteTargetNamePart(target.fileName), tokens)));
        DeleteFile(path);
    } else {
        path = ReplaceExportNameTokens(values.ExportFile, tokens);
    }
    path.Replace('\\', '/');
    tokens.fileName = path;
    if (!options.append && PathFileExists(path)) {
        const int answer =
            options.noConfirmation || !calls.ask ? IDYES : calls.ask("Do you want to overwrite the export file?");
        if (answer != IDYES) return CString();
    }

    CExportPassSettings settings;
    settings.view = values;
    settings.tickedOnly = tickedOnly;
    settings.now = options.now;
    settings.decimals = options.decimals;
    settings.headerText = ReplaceExportTextTokens(values.HeaderTxt, tokens);
    settings.footerText = ReplaceExportTextTokens(values.FooterTxt, tokens);
    if (calls.text) {
        settings.headerText = calls.text(settings.headerText);
        settings.footerText = calls.text(settings.footerText);
    }
    if (values.SpecialFormat == 1) settings.despatchBatch = TakeCounter("DespatchExpressBatch");

    std::string text;
    CExportPassResult result;
    long lineCounter = 0;
    CString sheetError;
    std::unique_ptr<CWaitWindow> wait =
        std::make_unique<CWaitWindow>(options.parent, IDD_MESSAGE_WINDOW_PROGRESS,
                                      "Please wait while the orders are exported", FALSE, "Tarvello Order Processing");
    wait->SetProgressRange(static_cast<int>(CountExportRows(rows, tickedOnly)), IDC_MESSAGE_WINDOW_PROGRESS);
    settings.progress = [&wait](long processed) {
        wait->SetProgressPos(static_cast<int>(processed), IDC_MESSAGE_WINDOW_PROGRESS);
    };
    if (values.OutputFormat == 1) {
        CExportSheet sheet;
        BuildSheetExport(settings, columns, rows, sheet, result);
        CreateFolderPath(path, true);
        if (!WriteExportSheet(path, sheet, options.append, sheetError)) {
            Tell(calls, options.noConfirmation, sheetError);
            path.Empty();
            return CString();
        }
    } else if (values.OutputFormat == 2) {
        BuildXmlExport(settings, columns, rows, text, result, lineCounter);
    } else {
        BuildDelimitedExport(settings, columns, rows, text, result);
    }
    values.InvoiceValue = result.invoiceValue;
    CreateFolderPath(path, true);
    if (values.OutputFormat != 1 && !WriteExportText(path, text, values.UTF8, options.append)) {
        Tell(calls, options.noConfirmation, "Unable to open " + path);
        path.Empty();
        return CString();
    }
    if (values.IncMemo && calls.note) {
        const CString memo = ReplaceExportTextTokens(values.ExportMemo, tokens);
        // One note per order, however many of its lines were exported.
        std::set<long> noted;
        for (long seq : result.rowOrderSeqs)
            if (noted.insert(seq).second) calls.note(seq, memo);
    }
    CString message;
    message.Format("%ld order(s) were processed, %ld line(s) were exported to %s", result.rows, result.lines,
                   path.GetString());
    wait.reset();
    if (remote) {
        message.Empty();
        CWaitWindow uploading(options.parent, IDD_MESSAGE_WINDOW_PROGRESS, "Please wait while the orders are uploaded",
                              FALSE, "Tarvello Order Processing");
        SendExport(target, remoteFile, path, options, calls, message);
    }
    return message;
}

}  // namespace

long TakeExportCounter(const char* name) { return TakeCounter(name); }

bool WriteExportSheet(const CString& path, const CExportSheet& sheet, bool append, CString& error) {
    // A new workbook is made beside the file and replaces it once complete;
    // appending adds the rows to the file's own "Orders" worksheet.
    const CString work = append ? path : path.Left(path.GetLength() - 4) + ".new" + path.Right(4);
    if (!append) DeleteFile(work);
    CSpreadSheetBackup book(work, "Orders", true);
    book.BeginTransaction();
    CStringArray cells;
    auto take = [&](const std::vector<CString>& values) {
        cells.RemoveAll();
        for (const CString& v : values) cells.Add(v);
        return cells;
    };
    bool ok = (append && book.SheetExists()) || book.AddHeaders(take(sheet.header), false);
    for (size_t i = 0; ok && i < sheet.rows.size(); ++i) ok = book.AddRow(take(sheet.rows[i]));
    ok = ok && book.Commit();
    if (!ok) {
        error = book.GetLastErrorText();
        if (!append) DeleteFile(work);
        return false;
    }
    if (!append && !MoveFileEx(work, path, MOVEFILE_REPLACE_EXISTING)) {
        error = "XLS Export:Error writing file";
        DeleteFile(work);
        return false;
    }
    return true;
}

bool IsOneFilePerOrder(const CString& fileText) {
    return fileText.Find("[%SINGLE_ORDER%]") >= 0 &&
           (fileText.Find("[%BATCH_NUMBER%]") >= 0 || fileText.Find("[%ORD_NUM%]") >= 0);
}

bool WriteExportText(const CString& path, const std::string& text, int encoding, bool append) {
    const CString whole(text.data(), static_cast<int>(text.size()));
    if (append) return text.empty() || AppendTextToFile(path, whole, 1, "");
    return WriteFileText(path, encoding == 2 ? CString("\xEF\xBB\xBF") + whole : whole);
}

CString RunExportPasses(CExportView& values, const std::vector<CExportColumn>& columns, CExportRows& rows,
                        const CExportRunOptions& options, const CExportCallbacks& calls) {
    if (!IsOneFilePerOrder(values.ExportFile)) {
        CString path;
        const CString message = RunPass(values, columns, rows, options, calls, options.tickedOnly, path);
        if (message.IsEmpty()) return CString();
        Tell(calls, options.noConfirmation, message);
        return path;
    }
    // One pass per ticked order; the ticks are put back afterwards.
    std::vector<int> ticked;
    std::vector<long> orders;
    for (int row = 0; row < rows.GetRowCount(); ++row) {
        if (!rows.GetCheck(row)) continue;
        ticked.push_back(row);
        const long seq = rows.GetOrderSeq(row);
        if (std::find(orders.begin(), orders.end(), seq) == orders.end()) orders.push_back(seq);
    }
    CString collected;
    for (long seq : orders) {
        for (int row = 0; row < rows.GetRowCount(); ++row) rows.SetCheck(row, rows.GetOrderSeq(row) == seq);
        CString path;
        const CString message = RunPass(values, columns, rows, options, calls, true, path);
        if (!message.IsEmpty()) collected += message + "\r\n";
    }
    for (int row = 0; row < rows.GetRowCount(); ++row) rows.SetCheck(row, false);
    for (int row : ticked) rows.SetCheck(row, true);
    if (!collected.IsEmpty()) Tell(calls, options.noConfirmation, collected);
    return CString();
}
