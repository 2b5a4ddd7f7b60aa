#include "search/sortorder.h"

#include "search/sortkeys.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <utility>

namespace co2 {

namespace {

// Dense ranks of the keys, 0 for the least: equal keys share a rank, so the passes below see the
// same ties as on the keys, and each key takes part in O(log n) comparisons only. Items are what
// the sort moves, each standing for one key.
template <typename Item, typename Less, typename KeyIndex>
std::vector<int> ranksOf(std::vector<Item> byKey, Less less, KeyIndex keyIndex)
{
    std::sort(byKey.begin(), byKey.end(), less);
    std::vector<int> ranks(byKey.size());
    for (size_t i = 1; i < byKey.size(); ++i) {
        const bool greater = less(byKey[i - 1], byKey[i]);
        ranks[keyIndex(byKey[i])] = ranks[keyIndex(byKey[i - 1])] + (greater ? 1 : 0);
    }
    return ranks;
}

// A text key with its first eight bytes as one number, so that most comparisons need no look at
// the key's own bytes, and where those bytes are, so that the others go there directly.
struct TextItem
{
    quint64 head;
    const char* bytes;
    int length;
    int index;
};

TextItem textItem(const QByteArray& key, int index)
{
    quint64 head = 0;
    for (qsizetype p = 0; p < 8; ++p)
        head = (head << 8) | (p < key.size() ? static_cast<unsigned char>(key.at(p)) : 0u);
    return {head, key.constData(), static_cast<int>(std::min<qsizetype>(key.size(), INT_MAX)),
            index};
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
        // Above a node that keeps its value, nothing changes.
        for (node /= 2; node > 0; node /= 2) {
            const std::int64_t best = std::max(m_best[2 * node], m_best[2 * node + 1]);
            if (m_best[node] == best)
                break;
            m_best[node] = best;
        }
    }

    std::vector<int> m_rankAt;
    std::vector<int> m_rowAt;
    std::vector<std::int64_t> m_best;
    int m_leaves;
};

} // namespace

std::vector<int> selectionSortOrder(const std::vector<long double>& dateKeys)
{
    std::vector<int> byKey(dateKeys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    const auto less = [&](int a, int b) { return dateKeys[a] < dateKeys[b]; };
    return SelectionSortPlay(ranksOf(std::move(byKey), less, [](int index) { return index; }))
        .play();
}

// A text key is the greater when its text comes first. Equal heads decide by the lengths when
// both keys end within them (a prefix, padded with zeros, first), by the bytes otherwise.
std::vector<int> selectionSortOrder(const std::vector<QByteArray>& textKeys)
{
    // Each distinct key is sorted once: a folder's passports repeat their owners, and sorting
    // equal keys would compare them to their last byte again and again.
    QHash<QByteArrayView, int> distinct;
    distinct.reserve(static_cast<qsizetype>(textKeys.size()));
    std::vector<int> keyOfRow(textKeys.size());
    std::vector<TextItem> byKey;
    for (size_t row = 0; row < textKeys.size(); ++row) {
        const auto next = static_cast<int>(byKey.size());
        const auto found = distinct.constFind(textKeys[row]);
        if (found != distinct.constEnd()) {
            keyOfRow[row] = *found;
            continue;
        }
        distinct.insert(textKeys[row], next);
        byKey.push_back(textItem(textKeys[row], next));
        keyOfRow[row] = next;
    }
    const auto less = [&](const TextItem& a, const TextItem& b) {
        if (a.head != b.head)
            return a.head > b.head;
        if (a.length <= 8 && b.length <= 8)
            return a.length > b.length;
        return compareTextKeys({a.bytes, a.length}, {b.bytes, b.length}) > 0;
    };
    const std::vector<int> keyRanks =
        ranksOf(std::move(byKey), less, [](const TextItem& item) { return item.index; });
    std::vector<int> ranks(textKeys.size());
    for (size_t row = 0; row < textKeys.size(); ++row)
        ranks[row] = keyRanks[static_cast<size_t>(keyOfRow[row])];
    return SelectionSortPlay(std::move(ranks)).play();
}

} // namespace co2
