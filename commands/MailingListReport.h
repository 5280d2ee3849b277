// The mailing-list report (kind 11) of the mailing-list print dialog, produced by ProduceReport.
#pragma once

#include "platform/CString.h"

// Produces the report for " TOrder.nOrderSeq IN (...)" from the template; a printer text prints on the printer
// stored for the template (else the first one), none opens the output. A condition of another form is refused.
void ProduceMailingListReportFor(const CString& condition, const CString& templatePath, const CString& printerText);
// Installs the function above as the mailing-list print dialog's report producer.
void InstallMailingListReport();
