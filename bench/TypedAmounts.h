#pragma once
// Claim amounts as people type them, shared by the duty benchmarks: mostly
// roubles with or without kopecks, from hundreds to hundreds of millions,
// spread evenly over the magnitudes. Always the same 4096 amounts.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

struct TTypedAmount {
    std::int64_t Roubles;
    int Kopecks; // -1: typed without kopecks
};

inline const std::vector<TTypedAmount> &TypedAmounts()
{
    static const std::vector<TTypedAmount> amounts = [] {
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> magnitude(2, 8.5);
        std::vector<TTypedAmount> v;
        for (int i = 0; i < 4096; ++i) {
            const auto roubles = std::int64_t(std::floor(std::pow(10.0, magnitude(rng))));
            v.push_back({roubles, i % 3 == 0 ? -1 : int(rng() % 100)});
        }
        return v;
    }();
    return amounts;
}
