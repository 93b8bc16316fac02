// Seedable random generators. CMtRand is MT19937 with the seeding of its 1998
// reference implementation (Knuth's 69069 generator); its whole state can be
// copied to a 2500-byte block and back, so that a saved run continues with
// exactly the stream it would have drawn.
#pragma once

#include <cstddef>
#include <cstdint>

class CRandomGenerator {
public:
    virtual ~CRandomGenerator() = default;
    virtual void Seed(std::uint32_t seed) = 0;
    virtual std::uint32_t Next() = 0;
    // The largest value Next can return.
    virtual std::uint32_t Max() { return 0xFFFFFFFFu; }
};

class CMtRand : public CRandomGenerator {
public:
    static constexpr int N = 624;
    // Bytes of the state block: the index, then the 624 words, each 4 bytes
    // little-endian.
    static constexpr std::size_t kStateSize = 4 + 4 * N;

    CMtRand() = default;
    explicit CMtRand(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed) override;
    std::uint32_t Next() override;

    // Writes the state block to buffer (when not null); returns kStateSize.
    std::size_t SaveState(void* buffer) const;
    // Replaces the state by the block in buffer (when not null); returns
    // kStateSize. An index outside 0..624 is taken as 624 (regenerate first).
    std::size_t LoadState(const void* buffer);

    std::uint32_t Word(int i) const { return mt[i]; }
    int Index() const { return index; }

private:
    std::uint32_t mt[N] = {};
    std::int32_t index = N;
};

// A value in 0..n-1 (Next() mod n, with the remainder's slight bias); 0
// without drawing when n is 0.
inline std::uint32_t Uniform(CRandomGenerator& g, std::uint32_t n) {
    return n == 0 ? 0 : g.Next() % n;
}
