// The views and the printing work table that the mailing lists read.
#pragma once

class CDatabaseConnection;

// Drops and creates every VN_ML_ view and the printing work table, in the
// order one builds on another; false when one of them could not be made.
bool CreateMailingListObjects(CDatabaseConnection& conn);
