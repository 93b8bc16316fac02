// The pair key that indexes an ordered key pair in every key-time table:
// first byte | second byte << 8, bytes taken unsigned. A first byte of 0
// stands for "no previous key": the pair (0, k) holds the start time of k.
// Ordering by pair key therefore orders by second key, then first key.
#pragma once

#include <cstdint>

inline constexpr uint32_t PairKey(unsigned char first, unsigned char second) {
    return uint32_t(first) | (uint32_t(second) << 8);
}
inline constexpr unsigned char PairFirst(uint32_t key) { return static_cast<unsigned char>(key); }
inline constexpr unsigned char PairSecond(uint32_t key) {
    return static_cast<unsigned char>(key >> 8);
}
