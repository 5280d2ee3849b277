// The order of the views: the view records and every field's per-view values moved to the views' new places.
#pragma once

#include <vector>

class COrderViews;

// order[n] is the old number of the view that comes to place n (a permutation of 0 .. count - 1); current follows
// its view. False, with nothing changed, when order is not such a permutation.
bool ReorderViews(COrderViews& views, const std::vector<int>& order, int& current);
