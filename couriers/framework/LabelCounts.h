// The label counter file "QW_Shipments.ini" of the site folder: labels made per
// courier since the last reset, and the change counter the main window watches.
#pragma once

#include "platform/CString.h"

#define TVLO_LABEL_COUNTER_FILE "QW_Shipments.ini"

// Counts exist for the couriers 0 to 21; a reset sets exactly these.
constexpr int kLabelCountCouriers = 22;

// The courier's count after adding delta (a new day first resets every count
// when "ResetLabelTotalAtMidnight" is on); never below 0.
long AdjustCourierLabelCount(int courierId, int delta);
// "ParcelCount" of the courier (0 when missing).
long ReadCourierLabelCount(int courierId);
// Sets "ParcelCount" of the courier (the change counter is the caller's).
void WriteCourierLabelCount(int courierId, long count);
// Every count of the couriers 0 to 21 to 0, then the change counter grows.
void ResetCourierLabelCounts();
// "TotalLabelsCreated" of "Main", the change counter, grows by one.
void IncrementTotalLabelsCreated();
long ReadTotalLabelsCreated();
