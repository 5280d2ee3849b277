// The order of the views.
#include "mainwindow/ViewOrder.h"

#include <algorithm>
#include <utility>

#include "database/ViewField.h"
#include "mainwindow/OrderViews.h"

namespace {

template <typename T, long kDefault>
void Permute(CPerViewSetting<T, kDefault>& values, const std::vector<int>& order) {
    std::vector<T> old;
    for (size_t n = 0; n < order.size(); ++n) old.push_back(std::as_const(values)[n]);
    for (size_t n = 0; n < order.size(); ++n) values[n] = old[static_cast<size_t>(order[n])];
}

}  // namespace

bool ReorderViews(COrderViews& views, const std::vector<int>& order, int& current) {
    const int count = views.GetViewCount();
    if (static_cast<int>(order.size()) != count) return false;
    std::vector<int> sorted(order);
    std::sort(sorted.begin(), sorted.end());
    for (int n = 0; n < count; ++n)
        if (sorted[static_cast<size_t>(n)] != n) return false;
    std::vector<CViewListEntry> old = views.m_list.m_views;
    for (int n = 0; n < count; ++n) views.m_list.m_views[static_cast<size_t>(n)] = old[static_cast<size_t>(order[n])];
    for (int i = 0; i < views.m_arrFields.GetSize(); ++i) {
        CViewField& f = *views.m_arrFields[i];
        Permute(f.m_sCaption, order);
        Permute(f.m_sInlineFilterValue, order);
        Permute(f.m_sInlineFilterValue2, order);
        Permute(f.m_nInlineFilterType, order);
        Permute(f.m_bInlineFilterOn, order);
        Permute(f.m_sLookupSQL, order);
        Permute(f.m_nViewNumber1, order);
        Permute(f.m_nOrder, order);
        Permute(f.m_nViewNumber2, order);
        Permute(f.m_sTemplate, order);
        Permute(f.m_sViewText1, order);
        Permute(f.m_sViewText2, order);
        Permute(f.m_sViewText3, order);
        Permute(f.m_sViewText4, order);
        Permute(f.m_nViewNumber3, order);
    }
    const auto at = std::find(order.begin(), order.end(), current);
    if (at != order.end()) current = static_cast<int>(at - order.begin());
    views.m_bViewsChanged = true;
    return true;
}
