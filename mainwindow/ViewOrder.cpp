// The order of the views.
#include "mainwindow/ViewOrder.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "database/ViewField.h"
#include "mainwindow/OrderViews.h"

namespace {

// The permuted copy of one setting, swapped in only once every copy is made.
template <typename T, long kDefault>
void AddPermuted(CPerViewSetting<T, kDefault>& values, const std::vector<int>& order,
                 std::vector<std::function<void()>>& commits) {
    // The copy is shared because std::function needs a callable that can be copied; it lives on in
    // the commit until that is run.
    auto copy = std::make_shared<CPerViewSetting<T, kDefault>>();
    const CPerViewSetting<T, kDefault>& source = values;
    // With the order 2, 0, 1 the first place takes the value of old view 2, the second that of old
    // view 0.
    for (size_t n = 0; n < order.size(); ++n) (*copy)[n] = source[order[n]];
    // The setting is captured by reference, so the fields must stay in place until the commits
    // have run.
    commits.push_back([&values, copy] { values.swap(*copy); });
}

}  // namespace

bool ReorderViews(COrderViews& views, const std::vector<int>& order, int& current) {
    const int count = views.GetViewCount();
    if (static_cast<int>(order.size()) != count) return false;
    // Sorted, a permutation reads 0, 1, 2 and so on; 0, 0, 2 fails at place 1. This also rules out
    // numbers out of range before they serve as indexes below.
    std::vector<int> sorted(order);
    std::sort(sorted.begin(), sorted.end());
    for (int n = 0; n < count; ++n)
        if (sorted[static_cast<size_t>(n)] != n) return false;
    // Everything is built on copies first, so a failure part-way leaves the views as they were.
    std::vector<CViewListEntry> list;
    list.reserve(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n) list.push_back(views.m_list.m_views[static_cast<size_t>(order[n])]);
    std::vector<std::function<void()>> commits;
    for (int i = 0; i < views.m_arrFields.GetSize(); ++i) {
        CViewField& f = *views.m_arrFields[i];
        // A per-view setting missing from this list would stay at its old place and end up with
        // another view.
        AddPermuted(f.m_sCaption, order, commits);
        AddPermuted(f.m_sInlineFilterValue, order, commits);
        AddPermuted(f.m_sInlineFilterValue2, order, commits);
        AddPermuted(f.m_nInlineFilterType, order, commits);
        AddPermuted(f.m_bInlineFilterOn, order, commits);
        AddPermuted(f.m_sLookupSQL, order, commits);
        AddPermuted(f.m_nViewNumber1, order, commits);
        AddPermuted(f.m_nOrder, order, commits);
        AddPermuted(f.m_nViewNumber2, order, commits);
        AddPermuted(f.m_sTemplate, order, commits);
        AddPermuted(f.m_sViewText1, order, commits);
        AddPermuted(f.m_sViewText2, order, commits);
        AddPermuted(f.m_sViewText3, order, commits);
        AddPermuted(f.m_sViewText4, order, commits);
        AddPermuted(f.m_nViewNumber3, order, commits);
    }
    // From here on the prepared copies are swapped in, the records first and then the fields'
    // settings.
    views.m_list.m_views.swap(list);
    for (auto& commit : commits) commit();
    // With the order 2, 0, 1 a current view of 0 becomes 1. A number that is not in the order,
    // such as -1, stays as it is.
    const auto at = std::find(order.begin(), order.end(), current);
    if (at != order.end()) current = static_cast<int>(at - order.begin());
    views.m_bViewsChanged = true;
    return true;
}
