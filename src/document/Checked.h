#pragma once
// Fixed arrays whose every access is checked: an index outside the bounds is
// a programming error and throws std::out_of_range instead of wrapping.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace gly {

template <typename T, std::size_t N>
struct Checked {
  std::array<T, N> items{};

  T& operator[](long long i) { return items.at(Index(i)); }
  const T& operator[](long long i) const { return items.at(Index(i)); }
  static constexpr std::size_t size() { return N; }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  void fill(const T& v) { items.fill(v); }

 private:
  static std::size_t Index(long long i) {
    if (i < 0 || static_cast<std::size_t>(i) >= N)
      throw std::out_of_range("index " + std::to_string(i) + " outside 0.." + std::to_string(N - 1));
    return static_cast<std::size_t>(i);
  }
};

}  // namespace gly
