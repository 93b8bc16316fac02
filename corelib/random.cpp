/*
 * Seeds, draws and copies the state of the 624-word generator. Seed fills the words from a linear
 * congruential sequence and sets the index to 624, so the first Next regenerates every word before
 * tempering and returning one. SaveState and LoadState write and read the index and then the
 * words, each as four little-endian bytes, whatever the host byte order.
 */
#include "corelib/random.h"

namespace {

void PutLE(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

std::uint32_t GetLE(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

}  // namespace

void CMtRand::Seed(std::uint32_t seed) {
    std::uint32_t x = seed;
    for (int i = 0; i < N; ++i) {
        // Each word takes its high 16 bits from the current sequence value and its low 16 bits
        // from the high half of the next one. The sequence then advances once more, so every word
        // uses two steps.
        std::uint32_t hi = x & 0xFFFF0000u;
        x = 69069u * x + 1u;
        mt[i] = hi | (x >> 16);
        x = 69069u * x + 1u;
    }
    index = N;
}

std::uint32_t CMtRand::Next() {
    if (index >= N) {
        // All words are regenerated in one pass; the modulo wraps i + 1 and i + 397, so the late
        // words mix with early words already regenerated in this pass.
        for (int i = 0; i < N; ++i) {
            std::uint32_t y = (mt[i] & 0x80000000u) | (mt[(i + 1) % N] & 0x7FFFFFFFu);
            mt[i] = mt[(i + 397) % N] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        }
        index = 0;
    }
    std::uint32_t y = mt[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

std::size_t CMtRand::SaveState(void* buffer) const {
    if (buffer) {
        auto* p = static_cast<unsigned char*>(buffer);
        PutLE(p, static_cast<std::uint32_t>(index));
        for (int i = 0; i < N; ++i) PutLE(p + 4 + 4 * i, mt[i]);
    }
    return kStateSize;
}

std::size_t CMtRand::LoadState(const void* buffer) {
    if (buffer) {
        const auto* p = static_cast<const unsigned char*>(buffer);
        // Read as signed, so a stored value such as 0xFFFFFFFF becomes negative and is caught by
        // the range check below.
        std::int32_t idx = static_cast<std::int32_t>(GetLE(p));
        // Next() indexes mt with it: a damaged block must not reach past the words.
        index = (idx < 0 || idx > N) ? N : idx;
        for (int i = 0; i < N; ++i) mt[i] = GetLE(p + 4 + 4 * i);
    }
    return kStateSize;
}
