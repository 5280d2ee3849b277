// CCrystalEventSink: receives the report's "Format" event for each record and
// puts the record's product picture into the pictures of its section at the
// picture's natural size.
#pragma once

#include "platform/CString.h"

class CCrystalReportHolder;

// The report's section event interface, the one the sink is connected to.
#define kSectionEventInterface "{0BAC59A4-44C9-11D1-ABEC-00A0C9274B91}"
// The field object whose value names a record's picture.
#define kProductImageField "{VN_ProductImage.ImageFilename}"

class CCrystalEventSink {
public:
    // Ends the connection to the section events: true for that interface, false (nothing done) for another.
    bool Disconnect(const char* interfaceId);
    // The "Format" event of one record.
    void OnFormat();

    CCrystalReportHolder* m_pHolder = nullptr;
    CString m_strPictureFolder;
    CString m_strDefaultPicture;
    bool m_bConnected = false;
    // Pixels per inch used to size the pictures; 0: the screen's.
    int m_nPixelsPerInchX = 0, m_nPixelsPerInchY = 0;
};

// A record's picture file: the name trimmed, else the default picture; a name that does not start with "/" or a
// drive ("D:") is put under the folder.
CString ResolveReportPicture(const CString& name, const CString& folder, const CString& defaultPicture);
