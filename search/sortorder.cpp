#include "search/sortorder.h"

#include "search/sortkeys.h"

#include <utility>

namespace co2 {

namespace {

// Plays the selection sort's passes. A segment tree over the positions holds, for each range of
// still unsorted positions, the last position of the greatest key there, so each pass finds its
// row in O(1) and repairs the tree after the exchange in O(log n).
template <typename Key, typename AtLeast> class SelectionSortPlay
{
public:
    SelectionSortPlay(const std::vector<Key>& keys, AtLeast atLeast)
        : m_keys(keys), m_atLeast(atLeast), m_rowAt(keys.size()), m_leaves(1)
    {
        const int count = static_cast<int>(keys.size());
        while (m_leaves < count)
            m_leaves *= 2;
        m_best.assign(2 * static_cast<size_t>(m_leaves), none);
        for (int p = 0; p < count; ++p) {
            m_rowAt[p] = p;
            m_best[m_leaves + p] = p;
        }
        for (int node = m_leaves - 1; node > 0; --node)
            m_best[node] = better(m_best[2 * node], m_best[2 * node + 1]);
    }

    std::vector<int> play()
    {
        const int count = static_cast<int>(m_keys.size());
        for (int j = 0; j + 1 < count; ++j) {
            const int n = m_best[1];
            std::swap(m_rowAt[j], m_rowAt[n]);
            setLeaf(j, none);
            setLeaf(n, n == j ? none : n);
        }
        return m_rowAt;
    }

private:
    static constexpr int none = -1;

    // Of two positions, left before right, the one the pass takes: right unless its key is less.
    int better(int left, int right) const
    {
        if (left == none)
            return right;
        if (right == none)
            return left;
        return m_atLeast(m_keys[m_rowAt[right]], m_keys[m_rowAt[left]]) ? right : left;
    }

    void setLeaf(int position, int value)
    {
        int node = m_leaves + position;
        m_best[node] = value;
        for (node /= 2; node > 0; node /= 2)
            m_best[node] = better(m_best[2 * node], m_best[2 * node + 1]);
    }

    const std::vector<Key>& m_keys;
    AtLeast m_atLeast;
    std::vector<int> m_rowAt;
    std::vector<int> m_best;
    int m_leaves;
};

template <typename Key, typename AtLeast>
std::vector<int> playSelectionSort(const std::vector<Key>& keys, AtLeast atLeast)
{
    return SelectionSortPlay<Key, AtLeast>(keys, atLeast).play();
}

} // namespace

std::vector<int> selectionSortOrder(const std::vector<long double>& dateKeys)
{
    return playSelectionSort(dateKeys, [](long double a, long double b) { return a >= b; });
}

std::vector<int> selectionSortOrder(const std::vector<QByteArray>& textKeys)
{
    return playSelectionSort(textKeys, [](const QByteArray& a, const QByteArray& b) {
        return compareTextKeys(a, b) <= 0;
    });
}

} // namespace co2
