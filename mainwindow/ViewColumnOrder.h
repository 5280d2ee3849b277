// CheckViewColumnOrder: the column order map of a view, with the check of its
// stored positions for gaps and duplicates.
#pragma once

class COrderViews;

// Rebuilds views.m_arrColumnOrder for the view (entry p - 1: the field at
// position p; fields without a position fill the map from the end; slots left
// empty by a fault are left out). A gap or
// a duplicate is reported once and the user is asked whether to restore the
// saved views; true when "QW_TarvelloOrderUsrFields.bak" was copied over the
// user file (the program then ends). Without ask the map is rebuilt and nothing is said or asked (false).
// The view's field id list of the placeholders is rebuilt too.
bool CheckViewColumnOrder(COrderViews& views, int view, bool ask = true);
