// The pieces both sides of the order filter benchmark share: the rows' checksum, the order recordset, the view
// with its inline filters and the stored dates of days before today.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "database/ViewField.h"
#include "platform/odbc/Recordset.h"

constexpr int kRows = 100000;
constexpr int kRuns = 7;

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "orderfilter: %s\n", what);
    std::exit(1);
}

inline double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The stored date of a day some days before today.
inline std::string DayText(int daysBack, int hour, int minute) {
    std::time_t now = std::time(nullptr);
    std::tm day = *std::localtime(&now);
    day.tm_mday -= daysBack;
    day.tm_hour = hour;
    day.tm_min = minute;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    std::mktime(&day);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M", &day);
    return buf;
}

// The ids in order and a hash of every column.
struct Rows {
    std::vector<long> ids;
    std::uint64_t sum = 1469598103934665603ULL;
    void Add(long id, const char* orderId, const char* service, const char* date, double total) {
        ids.push_back(id);
        auto mix = [this](const char* s) {
            for (; s && *s; ++s) sum = (sum ^ static_cast<unsigned char>(*s)) * 1099511628211ULL;
            sum = (sum ^ 0xFF) * 1099511628211ULL;
        };
        sum = (sum ^ static_cast<std::uint64_t>(id)) * 1099511628211ULL;
        mix(orderId);
        mix(service);
        mix(date);
        sum = (sum ^ static_cast<std::uint64_t>(std::llround(total * 100))) * 1099511628211ULL;
    }
    bool operator==(const Rows& o) const { return ids == o.ids && sum == o.sum; }
};

class OrderSet : public CRecordset {
public:
    explicit OrderSet(CDatabase* db) : CRecordset(db) { m_nFields = 5; }
    CString GetDefaultSQL() override { return "[TOrder]"; }
    void DoFieldExchange(CFieldExchange* fx) override {
        fx->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(fx, "[nOrderSeq]", m_nOrderSeq);
        RFX_Text(fx, "[sOrderID]", m_sOrderID);
        RFX_Text(fx, "[sPostalService]", m_sPostalService);
        RFX_Text(fx, "[sOrderDate]", m_sOrderDate);
        RFX_Double(fx, "[dGrandTotal]", m_dGrandTotal);
    }
    long m_nOrderSeq = 0;
    CString m_sOrderID, m_sPostalService, m_sOrderDate;
    double m_dGrandTotal = 0;
};

// The view: three columns, each with its inline filter on.
struct View {
    CViewField service{1, "Service", 1, 80, "TOrder.sPostalService", 1, TRUE, 1, 1, FALSE, FALSE, 80, FALSE, FALSE, 0};
    CViewField date{2, "Order Date", 2, 80, "TOrder.sOrderDate", 2, TRUE, 1, 2, FALSE, FALSE, 80, FALSE, FALSE, 0};
    CViewField total{3, "Total", 4, 80, "TOrder.dGrandTotal", 3, TRUE, 1, 3, FALSE, FALSE, 80, FALSE, FALSE, 0};
    CArray<CViewField*, CViewField*> fields;
    View() {
        service.m_nInlineFilterType[0] = 0;
        service.m_sInlineFilterValue[0] = "mail";
        date.m_nInlineFilterType[0] = 29;
        total.m_nInlineFilterType[0] = 19;
        total.m_sInlineFilterValue[0] = "100";
        total.m_sInlineFilterValue2[0] = "500";
        for (CViewField* f : {&service, &date, &total}) {
            f->m_bInlineFilterOn[0] = 1;
            fields.Add(f);
        }
    }
};

// The row values of order i: the last 90 days, a third of them by post, totals from 0.5 to 999.5, every
// fiftieth deleted.
inline const char* ServiceOf(int i) {
    static const char* const kServices[] = {"Royal Mail 1st Class", "Courier", "Collect in store"};
    return kServices[i % 3];
}
inline double TotalOf(int i) { return i % 1000 + 0.5; }
inline int StateOf(int i) { return i % 50 == 0 ? 1 : 0; }

// The hand-written condition both baselines run, and the layer's order selection read into rows.
inline std::string HandWrittenWhere() {
    return "nState = 0 AND sPostalService LIKE '%mail%' AND sOrderDate >= '" + DayText(29, 0, 0) +
           "' AND sOrderDate <= '" + DayText(0, 23, 59) + "' AND dGrandTotal >= 100 AND dGrandTotal <= 500";
}
double ThroughTheLayer(View& view, const char* connect, Rows& rows);

// The MariaDB side, when the test server's settings are in the environment: the ratio against raw ODBC.
void RunMariaDb(View& view);
