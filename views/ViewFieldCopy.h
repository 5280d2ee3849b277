// Copies of view fields: a field's settings whole, and one view's settings moved to another view number.
#pragma once

class CViewField;

// A new field with every setting of field.
CViewField* CloneViewField(const CViewField& field);
// Every setting of from into to (the same field of another list).
void CopyViewFieldSettings(const CViewField& from, CViewField& to);
// The per-view settings of view from into view to: position, column name, value expression, inline filter and
// the view's other texts and numbers.
void CopyViewSettings(CViewField& field, int from, int to);
// The per-view settings of a view that holds nothing: not shown, no filter.
void ClearViewSettings(CViewField& field, int view);
