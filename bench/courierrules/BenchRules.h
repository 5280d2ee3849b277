// The courier rules benchmark's orders and rules, and the hand-written run of
// the same rules that each engine's raw side drives.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

inline constexpr int kOrders = 5000;
inline constexpr int kRules = 10;
inline constexpr int kRuns = 5;

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "courierrules: %s\n", what);
    std::exit(1);
}

inline double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The order's delivery country, postcode area and grand total.
const char* CountryOf(int order);
std::string PostcodeOf(int order);
double TotalOf(int order);

// The rules file text (rules of a text, a number and a list condition).
std::string RulesFileText();

// The three field queries of the rules (delivery country, grand total, delivery postcode), as a raw side runs them
// with the order bound as its one parameter.
const char* FieldQuery(int field);

// What a raw side runs; each gives false when the statement failed.
struct RawStatements {
    // nOrderSeq, sSalesNum of the listed orders.
    std::function<void(const std::string& idList, std::vector<std::pair<long, std::string>>& rows)> salesNumbers;
    std::function<std::string(int field, long order)> fieldValue;
    // The courier UPDATE (rows changed), and a count of the order's rows without a shipment.
    std::function<long(long order, long courier, long service, const std::string& courierName,
                       const std::string& serviceName)>
        setCourier;
    std::function<long(long order)> unsentRows;
    std::function<std::string(long order)> notes;
    std::function<void(long order, const std::string& notes, bool wasEmpty, const std::string& old)> setNotes;
};

// The rules run by hand: the same field queries, tests, UPDATE and note as the courier rules make.
void RunRawRules(const RawStatements& raw, const std::string& idList);
