/*
 * Sorts a copy of the samples and picks by rounded-down rank: of 10, p 0.5 takes the fifth.
 */
#pragma once
// Order statistics of benchmark samples.
#include <algorithm>
#include <vector>

inline double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1))];
}
inline double Median(std::vector<double> v) { return Percentile(std::move(v), 0.5); }
