// Tests of a field's per-view settings: what an unset view reads, views set far
// apart, and copies of fields onto fields that held other views.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "database/ViewField.h"
#include "views/ViewFieldCopy.h"

namespace {

std::unique_ptr<CViewField> NewField(long order0) {
    return std::make_unique<CViewField>(7, "Order Number", 0, 80, "TOrder.sSalesNum", 1, TRUE, 0, order0, FALSE, FALSE,
                                        80, FALSE, FALSE, 0);
}

TEST(ViewFieldSettings, UnsetViewsReadTheirDefaultsAndSetViewsKeepTheirValues) {
    auto f = NewField(3);
    const CViewField& read = *f;
    for (int v : {0, 1, 8, 150, kMaxFieldViews - 1}) {
        EXPECT_EQ(read.m_nInlineFilterType[v], kNoInlineFilterCriterion) << v;
        EXPECT_EQ(read.m_nOrder[v], v == 0 ? 3 : 0) << v;
        EXPECT_EQ(read.m_bInlineFilterOn[v], 0) << v;
        EXPECT_TRUE(read.m_sCaption[v].IsEmpty()) << v;
    }
    // A view's text held by reference stays put while views far from it are set.
    CString& first = f->m_sCaption[0];
    first = "No.";
    for (int v = 1; v < kMaxFieldViews; ++v) f->m_sCaption[v].Format("View %d", v);
    f->m_nInlineFilterType[199] = 3;
    EXPECT_EQ(first, "No.");
    EXPECT_EQ(read.m_sCaption[0], "No.");
    EXPECT_EQ(read.m_sCaption[100], "View 100");
    EXPECT_EQ(read.m_nInlineFilterType[199], 3);
    EXPECT_EQ(read.m_nInlineFilterType[198], kNoInlineFilterCriterion);
    // Outside the views nothing is kept and the defaults are read.
    f->m_nOrder[kMaxFieldViews] = 9;
    f->m_nOrder[-1] = 9;
    EXPECT_EQ(read.m_nOrder[kMaxFieldViews], 0);
    EXPECT_EQ(read.m_nOrder[-1], 0);
    EXPECT_EQ(f->m_nOrder[kMaxFieldViews], 0);
}

TEST(ViewFieldSettings, CopiesCarryEveryViewAndResetTheViewsTheSourceNeverSet) {
    auto from = NewField(1);
    from->m_sCaption[0] = "Date";
    from->m_sTemplate[42] = "[%12%] \\ ; ]";
    from->m_nInlineFilterType[42] = 5;
    std::unique_ptr<CViewField> clone(CloneViewField(*from));
    EXPECT_EQ(clone->m_sCaption[0], "Date");
    EXPECT_EQ(clone->m_sTemplate[42], "[%12%] \\ ; ]");
    EXPECT_EQ(clone->m_nInlineFilterType[42], 5);
    EXPECT_EQ(clone->m_nOrder[0], 1);

    auto to = NewField(0);
    to->m_sCaption[120] = "Old";
    to->m_nOrder[120] = 4;
    to->m_nInlineFilterType[42] = 8;
    CopyViewFieldSettings(*from, *to);
    EXPECT_TRUE(std::as_const(*to).m_sCaption[120].IsEmpty());
    EXPECT_EQ(to->m_nOrder[120], 0);
    EXPECT_EQ(to->m_nInlineFilterType[42], 5);
    EXPECT_EQ(to->m_nInlineFilterType[120], kNoInlineFilterCriterion);
    EXPECT_EQ(to->m_nOrder[0], 1);

    // One view's settings onto another of the same field, that view not set before.
    CopyViewSettings(*to, 42, 190);
    EXPECT_EQ(to->m_sTemplate[190], "[%12%] \\ ; ]");
    EXPECT_EQ(to->m_nInlineFilterType[190], 5);
    EXPECT_EQ(to->m_sTemplate[42], "[%12%] \\ ; ]");
}

}  // namespace
