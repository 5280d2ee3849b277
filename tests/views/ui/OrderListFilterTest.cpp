// The Order List Filter Dialog offscreen on a real site: for each filter type its criteria and value controls,
// pictured, driven through its controls and OK, the stored values reopened, Cancel and the recent values.
#include <gtest/gtest.h>

#include <memory>

#include "SiteEngines.h"
#include "TestCourierLists.h"
#include "UiTestMain.h"
#include "database/CourierLists.h"
#include "database/FieldValueTexts.h"
#include "database/PaymentMethodNames.h"
#include "database/ViewField.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/OrderListFilterChoices.h"
#include "views/ui/OrderListFilter.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {
// Opens COrderListFilter modally and works it from inside a hook. Each test fills m_fields through
// AddField, builds the dialog with an index into that array, the list number 3 and a mask of date
// criteria, then installs the hook and calls DoModal. The hook must be in place before DoModal,
// and it ends by clicking OK or Cancel so that DoModal can return. What the dialog stored is then
// read back from index 3 of the field's filter arrays, which matches the list number passed in.
CComboBox* Combo(CWnd& d, int id) { return static_cast<CComboBox*>(d.GetDlgItem(id)); }
bool Shown(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }
int FindItem(CWnd& d, int id, const char* text) { return Combo(d, id)->FindStringExact(-1, text); }
// Joins the entries in list order with a bar between them, so one string comparison checks their
// wording, order and number together. An empty list gives an empty string.
CString Texts(CWnd& d, int id) {
    CString all;
    for (int i = 0; i < Combo(d, id)->GetCount(); ++i) {
        CString t;
        Combo(d, id)->GetLBText(i, t);
        all += (i ? "|" : "") + t;
    }
    return all;
}
// The text must match a whole entry, since FindStringExact gives -1 otherwise. ASSERT_GE then
// leaves just this helper with a recorded failure; the calling lambda carries on with the
// selection unchanged.
void Choose(CWnd& d, int id, const char* text) {
    const int at = FindItem(d, id, text);
    ASSERT_GE(at, 0) << text;
    SelectListItem(&d, id, at);
}
// Gives a picker a full date and time although it edits one half. Callers pass a filler for the
// other half, such as 2000-01-01 for a time picker, and it must not show up in the stored text.
void SetPicker(CWnd& d, int id, int year, int month, int day, int hour, int minute) {
    static_cast<CDateTimeCtrl*>(d.GetDlgItem(id))->SetTime(COleDateTime(year, month, day, hour, minute, 0));
}

class OrderListFilterTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        OpenSite();
    }
    // Builds a field and appends it to m_fields. The id is one more than the number of fields made
    // so far in the test, so it keeps rising after m_fields is emptied: the second pass of the
    // loop below gets 3 and 4. The returned reference stays good when m_owned grows, because the
    // vector moves pointers and not the fields.
    CViewField& AddField(long filterType, const char* caption) {
        auto* f = new CViewField(static_cast<long>(m_owned.size()) + 1, caption, 1, 100, "col", filterType, TRUE, 1, 1,
                                 FALSE, FALSE, 100, TRUE, TRUE, 0);
        // The caption is also set for list 3, the list that each dialog here is opened for.
        f->m_sCaption[3] = caption;
        m_owned.emplace_back(f);
        m_fields.Add(f);
        return *f;
    }
    // Owns the fields until the fixture goes. m_fields holds plain pointers to the same objects,
    // so emptying it frees nothing, and being declared later it is destroyed first.
    std::vector<std::unique_ptr<CViewField>> m_owned;
    CArray<CViewField*, CViewField*> m_fields;
};

TEST_P(OrderListFilterTest, EachFilterTypeOffersItsCriteriaAndValueControlsAndStoresTheFilterOnOk) {
    const struct {
        long filterType;
        const char* criteria;  // the criteria list
        int valueControl;      // the value control shown at opening
        std::function<void(CDialog&)> act;
        // The criterion code expected in the field. The same word has a code per type: Equals is 3
        // for text, 13 for type 4, 14 for type 5 and 45 for type 16.
        int code;
        // The expected stored texts. Types picked from a list mostly store a code in place of the
        // words, Paid as 10 and Shipped as 'S' with its quotes, while type 11 stores the word No
        // itself. value2 stays empty unless the criterion takes two values.
        const char *value, *value2;
    } cases[] = {
        {1, "Containing|Starting with|Ending with|Equals|Not Equal to|Is one of|Is not one of|Does not contain",
         IDC_FILTER_VALUE,
         [](CDialog& d) {
             // The apostrophe must reach the field as typed, neither doubled nor removed.
             Choose(d, IDC_FILTER_CRITERIA, "Equals");
             TypeDlgItemText(&d, IDC_FILTER_VALUE, "O'Neil");
         },
         3, "O'Neil", ""},
        {2,
         "Today|Yesterday|On or before|On or after|On or between|Equals|This Week|Last Week|This Month|Last "
         "Month|This Year|Last Year",
         0,
         [](CDialog& d) {
             // This criterion needs two moments, so the second time picker and the From label must
             // be on view and the plain value label must not.
             Choose(d, IDC_FILTER_CRITERIA, "On or between");
             EXPECT_TRUE(Shown(d, IDC_FILTER_TO_TIME));
             EXPECT_TRUE(Shown(d, IDC_FILTER_FROM_LABEL));
             EXPECT_FALSE(Shown(d, IDC_FILTER_VALUE_LABEL));
             // Each moment is put together from two pickers: the day 2024-05-01 from the first and
             // 10:30 from the second give "2024/05/01 10:30".
             SetPicker(d, IDC_FILTER_FROM_DATE, 2024, 5, 1, 0, 0);
             SetPicker(d, IDC_FILTER_FROM_TIME, 2000, 1, 1, 10, 30);
             SetPicker(d, IDC_FILTER_TO_DATE, 2024, 5, 2, 0, 0);
             SetPicker(d, IDC_FILTER_TO_TIME, 2000, 1, 1, 23, 59);
         },
         6, "2024/05/01 10:30", "2024/05/02 23:59"},
        {3, "Equals|Less than|Greater than|Greater than or equal to|Less than or equal to|Between", IDC_FILTER_NUMBER1,
         [](CDialog& d) {
             Choose(d, IDC_FILTER_CRITERIA, "Between");
             EXPECT_TRUE(Shown(d, IDC_FILTER_NUMBER2));
             // The two numbers come back in different forms: the first as typed, "5", the second
             // with six decimals, "12.500000".
             TypeDlgItemText(&d, IDC_FILTER_NUMBER1, "5");
             TypeDlgItemText(&d, IDC_FILTER_NUMBER2, "12.5");
         },
         19, "5", "12.500000"},
        {4, "Equals", IDC_FILTER_VALUE, [](CDialog& d) { Choose(d, IDC_FILTER_VALUE, "Paid"); }, 13, "10", ""},
        {5, "Equals", IDC_FILTER_VALUE, [](CDialog& d) { Choose(d, IDC_FILTER_VALUE, "Shipped"); }, 14, "'S'", ""},
        {8, "Equals", IDC_FILTER_VALUE, [](CDialog& d) { Choose(d, IDC_FILTER_VALUE, "Printed"); }, 15, "1", ""},
        {11, "Equals", IDC_FILTER_VALUE, [](CDialog& d) { Choose(d, IDC_FILTER_VALUE, "No"); }, 10, "No", ""},
        {16, "Equals", IDC_FILTER_VALUE, [](CDialog& d) { Choose(d, IDC_FILTER_VALUE, "Amazon"); }, 45, "2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filterType);
        m_fields.RemoveAll();
        // Puts another field at index 0, so a dialog that ignored its index would show "Other" and
        // fail the caption check.
        AddField(1, "Other");
        CViewField& field = AddField(c.filterType, "Buyer's field");
        COrderListFilter dialog(m_fields, 1, 3, kDefaultDateCriteria);
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_STREQ(d.GetDlgItem(IDC_FILTER_FIELD)->GetWindowTextString(), "Buyer's field");
            EXPECT_STREQ(Texts(d, IDC_FILTER_CRITERIA), c.criteria);
            // Zero marks the date row, which names no single value control.
            if (c.valueControl) {
                EXPECT_TRUE(Shown(d, c.valueControl));
            }
            // Checks both directions: the value combo is visible for the rows that name it and
            // hidden for the number and date rows.
            EXPECT_EQ(Shown(d, IDC_FILTER_VALUE), c.valueControl == IDC_FILTER_VALUE);
            CString png;
            png.Format("%s/dialog-334-type-%ld.png", TVLO_TEST_OUTPUT_DIR, c.filterType);
            EXPECT_TRUE(SaveWindowImage(&d, png));
            ExpectSoundLayout(d, "dialog 334", "opened");
            c.act(d);
            // The layout is checked a second time because a criterion can bring up further
            // controls, as Between does with the second number.
            ExpectSoundLayout(d, "dialog 334", "criterion chosen");
            png.Format("%s/dialog-334-type-%ld-chosen.png", TVLO_TEST_OUTPUT_DIR, c.filterType);
            EXPECT_TRUE(SaveWindowImage(&d, png));
            ClickDlgButton(&d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The code is not the position in the list: On or between is the fifth date entry but
        // stores 6, and Between, the sixth number entry, stores 19.
        EXPECT_EQ(field.m_nInlineFilterType[3], c.code);
        EXPECT_STREQ(field.m_sInlineFilterValue[3], c.value);
        EXPECT_STREQ(field.m_sInlineFilterValue2[3], c.value2);
        EXPECT_EQ(field.m_bInlineFilterOn[3], 1);
        // The filter is switched on for list 3 alone; list 0 of the same field must stay off.
        EXPECT_EQ(field.m_bInlineFilterOn[0], 0);
    }
}

TEST_P(OrderListFilterTest, PaymentStatusLeavesOutTheCodeWithoutTextAndDateCriteriaFollowTheirBits) {
    CViewField& status = AddField(4, "Payment");
    COrderListFilter dialog(m_fields, 0, 3, kDefaultDateCriteria);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(Combo(d, IDC_FILTER_VALUE)->GetCount(), 11);
        // The search returns -1 when no entry reads exactly "7", so a negative result is the pass.
        EXPECT_LT(FindItem(d, IDC_FILTER_VALUE, "7"), 0);
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // A field that had no filter still holds the "no criterion" value after Cancel, not the code
    // of the entry that was on show.
    EXPECT_EQ(status.m_nInlineFilterType[3], kNoInlineFilterCriterion);

    m_fields.RemoveAll();
    AddField(2, "Ordered");
    // The mask decides which date criteria are offered. With just bits 14 and 23 set, the list
    // must shrink from the twelve default entries to two.
    COrderListFilter dates(m_fields, 0, 3, (1L << 14) | (1L << 23));
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_STREQ(Texts(d, IDC_FILTER_CRITERIA), "Last 30 days|This month last year");
        // Only the criteria list for a range of its own.
        EXPECT_FALSE(Shown(d, IDC_FILTER_FROM_DATE));
        EXPECT_FALSE(Shown(d, IDC_FILTER_VALUE));
        ClickDlgButton(&d, IDCANCEL);
    });
    dates.DoModal();
}

TEST_P(OrderListFilterTest, StoredValuesReopenAndCancelLeavesTheFieldAsItWas) {
    CViewField& date = AddField(2, "Ordered");
    // Code 6 is On or between, which reads both stored texts. The checks below take the time from
    // the first and the day from the second, so each text and each kind of picker is covered.
    date.m_nInlineFilterType[3] = 6;
    date.m_sInlineFilterValue[3] = "2023/02/28 07:05";
    date.m_sInlineFilterValue2[3] = "2023/03/01 18:40";
    COrderListFilter dialog(m_fields, 0, 3, kDefaultDateCriteria);
    SetModalDialogHook([&](CDialog& d) {
        COleDateTime t;
        static_cast<CDateTimeCtrl*>(d.GetDlgItem(IDC_FILTER_FROM_TIME))->GetTime(t);
        EXPECT_EQ(t.GetHour(), 7);
        EXPECT_EQ(t.GetMinute(), 5);
        static_cast<CDateTimeCtrl*>(d.GetDlgItem(IDC_FILTER_TO_DATE))->GetTime(t);
        EXPECT_EQ(t.GetDay(), 1);
        EXPECT_EQ(t.GetMonth(), 3);
        EXPECT_STREQ(Texts(d, IDC_FILTER_CRITERIA).Left(5), "Today");
        CComboBox* criteria = Combo(d, IDC_FILTER_CRITERIA);
        CString chosen;
        criteria->GetLBText(criteria->GetCurSel(), chosen);
        EXPECT_STREQ(chosen, "On or between");
        // A criterion chosen and then cancelled is not stored.
        Choose(d, IDC_FILTER_CRITERIA, "Today");
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(date.m_nInlineFilterType[3], 6);
    // Opening a dialog on stored values must not switch the filter on by itself; that takes OK.
    EXPECT_EQ(date.m_bInlineFilterOn[3], 0);

    // Another length: the current day in the pickers.
    date.m_sInlineFilterValue[3] = "2023/02/28";
    COrderListFilter again(m_fields, 0, 3, kDefaultDateCriteria);
    SetModalDialogHook([&](CDialog& d) {
        COleDateTime t;
        static_cast<CDateTimeCtrl*>(d.GetDlgItem(IDC_FILTER_FROM_DATE))->GetTime(t);
        // The stored year is 2023, so the current year shows that the short text was not used.
        // Comparing just the year keeps the check steady when midnight passes during the run.
        EXPECT_EQ(t.GetYear(), COleDateTime::GetCurrentTime().GetYear());
        Choose(d, IDC_FILTER_CRITERIA, "Equals");
        EXPECT_FALSE(Shown(d, IDC_FILTER_FROM_TIME));
        // The 13:45 is there to be ignored: Equals on a date means the whole day, stored as the
        // range 00:00 to 23:59 of 2024-05-01.
        SetPicker(d, IDC_FILTER_FROM_DATE, 2024, 5, 1, 13, 45);
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(date.m_nInlineFilterType[3], 9);
    EXPECT_STREQ(date.m_sInlineFilterValue[3], "2024/05/01 00:00");
    EXPECT_STREQ(date.m_sInlineFilterValue2[3], "2024/05/01 23:59");

    // An older platform filter stored the platform's name; OK stores its number.
    CViewField& platform = AddField(16, "Platform");
    platform.m_nInlineFilterType[3] = 45;
    platform.m_sInlineFilterValue[3] = GetSellingPlatformText("1");
    COrderListFilter old(m_fields, 1, 3, kDefaultDateCriteria);
    SetModalDialogHook([&](CDialog& d) {
        // The combo shows the platform's name although the field holds that name and not its
        // number, so the dialog has to accept both forms when it opens.
        EXPECT_STREQ(Combo(d, IDC_FILTER_VALUE)->GetWindowTextString(), GetSellingPlatformText("1"));
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(old.DoModal(), IDOK);
    EXPECT_STREQ(platform.m_sInlineFilterValue[3], "1");
}

TEST_P(OrderListFilterTest, WithoutCriteriaOkTurnsNoFilterOnAndTypedValuesJoinTheRecentOnes) {
    CViewField& none = AddField(7, "Notes");
    none.m_arrValues.Add("kept");
    COrderListFilter dialog(m_fields, 0, 3, kDefaultDateCriteria);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(Combo(d, IDC_FILTER_CRITERIA)->GetCount(), 0);
        EXPECT_STREQ(Texts(d, IDC_FILTER_VALUE), "kept");
        ClickDlgButton(&d, IDOK);
    });
    // OK was clicked, yet the result is IDCANCEL: with an empty criteria list there is nothing to
    // store, and the caller is told that nothing changed.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(none.m_bInlineFilterOn[3], 0);

    CViewField& text = AddField(1, "Name");
    // Fills the recent values to their limit of 25, so the next one has to push out the oldest.
    for (int i = 1; i <= 25; ++i) text.m_arrValues.Add(CString("value ") + CString(std::to_string(i).c_str()));
    COrderListFilter typed(m_fields, 1, 3, kDefaultDateCriteria);
    SetModalDialogHook([&](CDialog& d) {
        // The box needs the focus first, because the value is taken in when the focus leaves it.
        FocusDlgItem(&d, IDC_FILTER_VALUE);
        TypeDlgItemText(&d, IDC_FILTER_VALUE, "Zoë");
        // Leaving the box takes the value in at once.
        FocusDlgItem(&d, IDC_FILTER_CRITERIA);
        EXPECT_STREQ(text.m_arrValues[text.m_arrValues.GetSize() - 1], "Zoë");
        EXPECT_EQ(Combo(d, IDC_FILTER_VALUE)->GetCount(), 25);
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(typed.DoModal(), IDOK);
    ASSERT_EQ(text.m_arrValues.GetSize(), 25);
    // "value 1" was dropped from the front and the new text went to the end, so the array runs
    // from "value 2" at 0 to the typed one at 24.
    EXPECT_STREQ(text.m_arrValues[0], "value 2");
    EXPECT_STREQ(text.m_arrValues[24], "Zoë");
    EXPECT_STREQ(text.m_sInlineFilterValue[3], "Zoë");
    // No criterion was chosen in the hook, so the first one, Containing with code 0, applies.
    EXPECT_EQ(text.m_nInlineFilterType[3], 0);

    // A value typed and left stays among the recent values when the dialog is cancelled.
    COrderListFilter cancelled(m_fields, 1, 3, kDefaultDateCriteria);
    SetModalDialogHook([&](CDialog& d) {
        FocusDlgItem(&d, IDC_FILTER_VALUE);
        TypeDlgItemText(&d, IDC_FILTER_VALUE, "Müller");
        FocusDlgItem(&d, IDC_FILTER_CRITERIA);
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_STREQ(text.m_arrValues[24], "Müller");
    // Cancel keeps the typed text among the recent values but leaves the filter on the value from
    // the earlier OK.
    EXPECT_STREQ(text.m_sInlineFilterValue[3], "Zoë");
}

TEST_P(OrderListFilterTest, ChoiceListsShowAStoredChoiceAsItsTextAndStoreItsNumber) {
    InstallTestCourierLists({{1, "Royal Mail"}, {2, "DPD"}}, {});
    // The built-in payment methods of an older site.
    LoadPaymentMethods(FALSE, nullptr, 4);
    CViewField& courier = AddField(24, "Courier");
    courier.m_nInlineFilterType[3] = 13;
    // The stored number is a position counted from 0, not the number paired with the name above: 1
    // stands for the second courier, DPD, and not for Royal Mail.
    courier.m_sInlineFilterValue[3] = "1";
    CViewField& method = AddField(12, "Payment method");
    CViewField& notes = AddField(6, "Notes");
    // Each row's field is an index into m_fields, used both to open the dialog and to read the
    // result: 0 courier, 1 payment method, 2 notes.
    const struct {
        int field;
        std::function<void(CDialog&)> act;
        const char* value;
    } cases[] = {
        {0, [](CDialog& d) { EXPECT_STREQ(Combo(d, IDC_FILTER_VALUE)->GetWindowTextString(), "DPD"); }, "1"},
        {1, [](CDialog& d) { Choose(d, IDC_FILTER_VALUE, "Invoice With Order"); }, "3"},
        {2,
         [](CDialog& d) {
             EXPECT_STREQ(Texts(d, IDC_FILTER_CRITERIA).Left(10), "Containing");
             TypeDlgItemText(&d, IDC_FILTER_VALUE, "gift");
         },
         "gift"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        COrderListFilter dialog(m_fields, c.field, 3, kDefaultDateCriteria);
        SetModalDialogHook([&](CDialog& d) {
            c.act(d);
            ClickDlgButton(&d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_STREQ(m_fields[c.field]->m_sInlineFilterValue[3], c.value);
    }
    EXPECT_EQ(method.m_nInlineFilterType[3], 13);
    EXPECT_EQ(notes.m_nInlineFilterType[3], 0);
    // The courier lists were installed through a free function and do not belong to the fixture,
    // so the test clears them itself.
    ClearCourierLists();
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderListFilterTest, ::testing::Values(Engine::Sqlite), EngineName);
}  // namespace
