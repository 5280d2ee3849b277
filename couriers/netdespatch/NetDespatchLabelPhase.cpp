// The label phase of a NetDespatch booking: the job's archive downloaded,
// extracted into the site's "CRIMG" folder and its PNG prepared as the label,
// with up to ten attempts.
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "couriers/netdespatch/NetDespatchCourier.h"
#include "platform/File.h"
#include "platform/Time.h"

namespace {

const int kLabelAttempts = 10;

std::function<void(int)>& WaitFunction() {
    static std::function<void(int)> wait;
    return wait;
}

void WaitBeforeRetry() {
    const int pause = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_SECTION, "LabelRetryPauseMs", 2000);
    if (pause <= 0) return;
    if (WaitFunction()) WaitFunction()(pause);
    else Sleep(static_cast<DWORD>(pause));
}

}  // namespace

void SetNetDespatchWaitFunction(std::function<void(int milliseconds)> wait) { WaitFunction() = std::move(wait); }

void CNetDespatchCourier::FetchAndPrepareLabel(const NetDespatchJobResult& job, CString& labelImage,
                                               CString& errorText) {
    const CString archive = NetDespatchArchivePath(job.uniqueReference.c_str());
    const CString url = CString(job.labelUrl.c_str()) + "&amp;labelFormat=png&amp;dpi=600";
    NetDespatchLabelOrder order;
    order.style = m_kind.labelStyle;
    order.customerNotes = m_options.sCustomerNotes.c_str();
    order.testMode = m_account.bTestMode;
    order.labelOption = m_nLabelOption;
    order.countryCode = m_details.deliveryAddress.countryCode.c_str();
    const LabelTextDrawer addText = [this](const CString& image, const CString& text, int x, int y, int textHeight,
                                           int lineLength, int maxLineWidth) {
        return AddLabelText(image, text, x, y, textHeight, lineLength, maxLineWidth);
    };
    bool done = false;
    for (int attempt = 1; attempt <= kLabelAttempts && !done; ++attempt) {
        CString path = archive;
        const int code = FetchLabel(url, path);
        if (code != NETDESPATCH_OK) {
            errorText = ReportNetworkError(code);
        } else {
            CStringArray files;
            const int unzipped = UnzipFile(archive, NetDespatchLabelFolder(), &files, false, true, nullptr, nullptr);
            if (unzipped != 0) {
                CString line;
                line.Format("Problem extracting label image (%ld)", static_cast<long>(unzipped));
                theLog.AppendLogLine(line, false, true);
                errorText += line;
            } else {
                CString firstLabel;
                for (int i = 0; i < files.GetSize(); ++i) {
                    const CString file = files[i];
                    if (file.Left(3) == "** ") continue;
                    CString upper = file;
                    upper.MakeUpper();
                    if (upper.GetLength() <= 3) continue;
                    if (upper.Right(3) == "TXT") {
                        DeleteFile(file);
                    } else if (upper.Right(3) == "PNG") {
                        labelImage = PrepareNetDespatchLabel(file, order, firstLabel, addText);
                        if (m_kind.labelStyle == NetDespatchLabelStyle::RoyalMailInternational) firstLabel = labelImage;
                        done = true;
                    }
                }
                DeleteFile(archive);
                if (done) {
                    labelImage = GetFileNameFromPath(labelImage);
                    IncrementLabelCount();
                }
            }
        }
        if (!done && attempt < kLabelAttempts) {
            WaitBeforeRetry();
            theLog.AppendLogLine("Re-trying...", false, true);
        }
    }
    if (!done) labelImage.Empty();
}
