// The couriers' weight and size prompt answered with set values while one of
// these lives, each question recorded.
#pragma once

#include <vector>

#include "couriers/framework/CourierPrompts.h"

struct AskedWeight {
    long order;  // -1: once for the run
    bool weight, size;
};

class WeightPromptRecorder {
public:
    explicit WeightPromptRecorder(const OrderWeightAnswer& answer) : m_answer(answer) {
        CourierPrompts prompts;
        prompts.askOrderWeight = [this](long order, bool weight, bool size, OrderWeightAnswer& given) {
            asked.push_back({order, weight, size});
            given = m_answer;
            return confirm;
        };
        SetCourierPrompts(prompts);
    }
    ~WeightPromptRecorder() { SetCourierPrompts(CourierPrompts()); }
    WeightPromptRecorder(const WeightPromptRecorder&) = delete;
    WeightPromptRecorder& operator=(const WeightPromptRecorder&) = delete;

    // The orders asked, as positions from first (1, 2, ...) and -1 for the run.
    std::vector<long> AskedOrders(long first) const {
        std::vector<long> orders;
        for (const AskedWeight& a : asked) orders.push_back(a.order < 0 ? -1 : a.order - first + 1);
        return orders;
    }
    bool AskedSize() const {
        for (const AskedWeight& a : asked)
            if (a.size) return true;
        return false;
    }

    std::vector<AskedWeight> asked;
    bool confirm = true;  // the answer OK

private:
    OrderWeightAnswer m_answer;
};
