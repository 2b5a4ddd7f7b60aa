#include "search/sortorder.h"

#include "search/sortkeys.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

namespace co2 {

namespace {

// Dense ranks of the keys, 0 for the least: equal keys share a rank, so the passes below see the
// same ties as on the keys, and each key takes part in O(log n) comparisons only.
template <typename Key, typename Less>
std::vector<int> ranksOf(const std::vector<Key>& keys, Less less)
{
    std::vector<int> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return less(keys[a], keys[b]); });
    std::vector<int> ranks(keys.size());
    for (size_t i = 1; i < byKey.size(); ++i) {
        const bool greater = less(keys[byKey[i - 1]], keys[byKey[i]]);
        ranks[byKey[i]] = ranks[byKey[i - 1]] + (greater ? 1 : 0);
    }
    return ranks;
}

// Plays the selection sort's passes. A segment tree over the positions holds, for each range of
// still unsorted positions, the greatest (rank, position) there: the last position of the
// greatest rank, the row a pass takes. Each pass finds it at the root and repairs the tree after
// the exchange in O(log n).
class SelectionSortPlay
{
public:
    explicit SelectionSortPlay(std::vector<int> ranks)
        : m_rankAt(std::move(ranks)), m_rowAt(m_rankAt.size()), m_leaves(1)
    {
        const int count = static_cast<int>(m_rankAt.size());
        while (m_leaves < count)
            m_leaves *= 2;
        m_best.assign(2 * static_cast<size_t>(m_leaves), none);
        for (int p = 0; p < count; ++p) {
            m_rowAt[p] = p;
            m_best[m_leaves + p] = entry(p);
        }
        for (int node = m_leaves - 1; node > 0; --node)
            m_best[node] = std::max(m_best[2 * node], m_best[2 * node + 1]);
    }

    // The last position is no pass of its own: it keeps what the others leave.
    std::vector<int> play()
    {
        const int count = static_cast<int>(m_rankAt.size());
        for (int j = 0; j + 1 < count; ++j) {
            const int n = static_cast<int>(m_best[1] & positionMask);
            std::swap(m_rowAt[j], m_rowAt[n]);
            std::swap(m_rankAt[j], m_rankAt[n]);
            setLeaf(j, none);
            if (n != j)
                setLeaf(n, entry(n));
        }
        return m_rowAt;
    }

private:
    static constexpr std::int64_t none = -1;
    static constexpr std::int64_t positionMask = 0xFFFFFFFF;

    std::int64_t entry(int position) const
    {
        return (static_cast<std::int64_t>(m_rankAt[position]) << 32) | position;
    }

    void setLeaf(int position, std::int64_t value)
    {
        int node = m_leaves + position;
        m_best[node] = value;
        for (node /= 2; node > 0; node /= 2)
            m_best[node] = std::max(m_best[2 * node], m_best[2 * node + 1]);
    }

    std::vector<int> m_rankAt;
    std::vector<int> m_rowAt;
    std::vector<std::int64_t> m_best;
    int m_leaves;
};

} // namespace

std::vector<int> selectionSortOrder(const std::vector<long double>& dateKeys)
{
    return SelectionSortPlay(ranksOf(dateKeys, [](long double a, long double b) { return a < b; }))
        .play();
}

std::vector<int> selectionSortOrder(const std::vector<QByteArray>& textKeys)
{
    // A text key is the greater when its text comes first.
    return SelectionSortPlay(
               ranksOf(textKeys, [](const QByteArray& a,
                                    const QByteArray& b) { return compareTextKeys(a, b) > 0; }))
        .play();
}

} // namespace co2
