#pragma once

#include <QByteArray>
#include <vector>

namespace co2 {

// The order in which the grid's selection sort leaves its rows, greatest key first: pass j takes
// the last row of the greatest key among positions j and on and exchanges it with the row at j,
// for every position but the last. Equal keys therefore come out rotated (A, B, C give C, A, B).
// The result lists, for each final position p, the original index of the row that ends there.
// Runs in O(n log n) comparisons; each key is given once.

// Date keys (DateFunctional): the greater key first.
std::vector<int> selectionSortOrder(const std::vector<long double>& dateKeys);

// Text keys (Functional): the key that comes first by compareTextKeys first.
std::vector<int> selectionSortOrder(const std::vector<QByteArray>& textKeys);

} // namespace co2
