#pragma once
// A fixed table numbered from 1, as the program's tables are (items, data
// files, error-queue entries). Indexing outside 1..N throws instead of
// silently reading a neighbour.
#include <array>
#include <stdexcept>
#include <string>

template <typename T, int N>
class OneBasedTable
{
public:
    static constexpr int size() { return N; }

    T &operator[](int i) { return data_[check(i)]; }
    const T &operator[](int i) const { return data_[check(i)]; }

    void fill(const T &value) { data_.fill(value); }
    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    static std::size_t check(int i)
    {
        if (i < 1 || i > N)
            throw std::out_of_range("table index " + std::to_string(i) + " outside 1.." + std::to_string(N));
        return static_cast<std::size_t>(i - 1);
    }
    std::array<T, N> data_{};
};
