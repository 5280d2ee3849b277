// CMainWindowSettings: the feedback comments given to eBay in turn.
#include "mainwindow/MainWindowSettings.h"
#include "platform/Utf8.h"

namespace {
constexpr size_t kCommentChars = 79;
}

CString CMainWindowSettings::NextFeedbackComment() {
    int& next = m_nShippingNextRemoteComment;
    if (!m_bShippingRemoteCommentEnabled || next < 0 || next >= kShippingCommentCount) return CString();
    auto take = [this, &next] { return CString(Utf8Left(m_strShippingComments[next].str(), kCommentChars).c_str()); };
    // On past empty comments; with none filled the index comes back where it was.
    auto advance = [this, &next] {
        for (int n = 0; n < kShippingCommentCount; ++n) {
            next = (next + 1) % kShippingCommentCount;
            if (!m_strShippingComments[next].IsEmpty()) return;
        }
    };
    CString result = take();
    advance();
    if (result.IsEmpty()) {
        result = take();
        advance();
    }
    return result;
}
