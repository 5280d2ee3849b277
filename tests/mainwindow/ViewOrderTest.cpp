// Tests of the view order: records and every field's per-view values follow their views; a bad order changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "database/ViewField.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ViewOrder.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

namespace {

using ViewOrderTest = ProgramStateTest;

// Reorders three views and checks that the view records, the current index and the fields'
// per-view values move together. A two-field catalogue and a user file are written and loaded, and
// each view then gets values built from its own name, so a value left behind shows. Two bad orders
// are tried before the valid one.
TEST_F(ViewOrderTest, RecordsAndPerViewValuesMoveWithTheirViews) {
    WriteWholeFile(GetProgramFilePath(TVLO_ORDER_FIELDS_FILE),
                   "[Field1]\r\nID=1\r\nFieldSQL=TOrder.sSalesNum\r\nName=Order No\r\n"
                   "[Field2]\r\nID=2\r\nFieldSQL=Invoice.sName\r\nName=Name\r\n");
    DeleteFile(GetProgramFilePath(TVLO_USER_FIELDS_DEFAULT));
    WriteWholeFile(GetProgramFilePath(TVLO_USER_FIELDS_FILE),
                   "[Views]\r\nNumViews=3\r\nViewName1=A\r\nViewName2=Zoë\r\nViewName3=C\r\n"
                   "[Field1]\r\nOrder0=1\r\nOrder1=1\r\nOrder2=1\r\n[Field2]\r\nOrder0=2\r\nOrder2=2\r\n");
    int current = 0;
    COrderViews views;
    ASSERT_EQ(views.LoadViews(current), 2);
    CViewField& name = *views.m_arrFields[1];
    for (int v = 0; v < 3; ++v) {
        name.m_sCaption[v] = views.m_list.m_views[v].strName + " caption";
        name.m_sInlineFilterValue[v] = views.m_list.m_views[v].strName + " value";
        // On for the middle view only, so a flag that did not move would be found at index 1 and
        // not at 0.
        name.m_bInlineFilterOn[v] = v == 1;
    }
    // A bad order changes nothing.
    EXPECT_FALSE(ReorderViews(views, {0, 0, 1}, current));
    // Too short for three views; the list above repeats view 0 and leaves out view 2.
    EXPECT_FALSE(ReorderViews(views, {0, 1}, current));
    EXPECT_FALSE(views.m_bViewsChanged);
    // A, Zoë, C becomes Zoë, C, A; the current view A is now the last.
    ASSERT_TRUE(ReorderViews(views, {1, 2, 0}, current));
    EXPECT_EQ(current, 2);
    EXPECT_TRUE(views.m_bViewsChanged);
    const char* names[] = {"Zoë", "C", "A"};
    for (int v = 0; v < 3; ++v) {
        EXPECT_STREQ(views.m_list.m_views[v].strName, names[v]);
        EXPECT_STREQ(name.m_sCaption[v], CString(names[v]) + " caption");
        EXPECT_STREQ(name.m_sInlineFilterValue[v], CString(names[v]) + " value");
    }
    EXPECT_TRUE(name.m_bInlineFilterOn[0]);
    // The positions loaded for A, Zoë, C were 2, 0, 2, as field 2 has no Order1; taken in the
    // order 1, 2, 0 they become 0, 2, 2.
    EXPECT_EQ(name.m_nOrder[0], 0) << "Zoë does not show the name";
    EXPECT_EQ(name.m_nOrder[1], 2);
    EXPECT_EQ(name.m_nOrder[2], 2);
}

}  // namespace
