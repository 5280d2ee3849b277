// The order record a courier renders its setting texts with.
#pragma once

class CDatabaseConnection;
class COrderRecord;

// Fills the record of the order as the couriers read it (the address and
// price settings of the main window, no field table, no template); false when
// the order has no row.
bool LoadCourierOrderRecord(long orderSeq, COrderRecord& record, CDatabaseConnection* connection = nullptr);
