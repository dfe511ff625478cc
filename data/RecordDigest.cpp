/*
 * Computes an MD5 digest in one pass over the input. of() feeds each whole 64-byte block to
 * processBlock, then builds one or two padded final blocks in a local buffer, then prints the four
 * state words as 32 hex digits. processBlock reads its block as sixteen little-endian words and
 * runs four rounds of sixteen steps on copies of the state words before adding them back. No state
 * outlives a call, so calls do not affect one another.
 */
#include "data/RecordDigest.h"

#include <array>
#include <cstring>

namespace data
{
namespace
{
constexpr std::array<juce::uint32, 64> sineTable {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Four rotation amounts per round, each set repeated for the round's sixteen steps.
constexpr std::array<int, 64> shifts {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

// Called only with amounts from shifts (4 to 23), so neither shift is by 32.
juce::uint32 rotateLeft(juce::uint32 x, int n) { return (x << n) | (x >> (32 - n)); }

void processBlock(std::array<juce::uint32, 4>& state, const juce::uint8* block)
{
    juce::uint32 m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = juce::uint32(block[i * 4]) | (juce::uint32(block[i * 4 + 1]) << 8)
             | (juce::uint32(block[i * 4 + 2]) << 16) | (juce::uint32(block[i * 4 + 3]) << 24);

    auto a = state[0], b = state[1], c = state[2], d = state[3];
    // One loop per round, so that the round's function and word order need no test per step:
    // every library load digests each of its records.
    const auto step = [&](int i, juce::uint32 f, int g) {
        // The sum is rotated and added to b, then the four words change roles so the new value
        // lands in b.
        const auto next = b + rotateLeft(a + f + sineTable[(size_t) i] + m[g], shifts[(size_t) i]);
        a = d;
        d = c;
        c = b;
        b = next;
    };
    for (int i = 0; i < 16; ++i)
        step(i, (b & c) | (~b & d), i);
    for (int i = 16; i < 32; ++i)
        step(i, (d & b) | (~d & c), (5 * i + 1) & 15);
    for (int i = 32; i < 48; ++i)
        step(i, b ^ c ^ d, (3 * i + 5) & 15);
    for (int i = 48; i < 64; ++i)
        step(i, c ^ (b | ~d), (7 * i) & 15);
    // Adding the working words back chains this block onto those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}
} // namespace

juce::String RecordDigest::of(const void* bytes, size_t size)
{
    std::array<juce::uint32, 4> state { 0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476 };
    const auto* input = static_cast<const juce::uint8*>(bytes);

    size_t offset = 0;
    for (; offset + 64 <= size; offset += 64)
        processBlock(state, input + offset);

    // The tail, the 0x80 marker, zero padding and the bit length fill one or two final blocks.
    juce::uint8 tail[128] = {};
    // remaining is 0 to 63. With 55 or fewer bytes, the marker and the 8-byte length fit in one
    // block, while a 60-byte tail needs two. A 448-byte program binary is exactly seven blocks, so
    // its tail is empty and one padding block follows.
    const auto remaining = size - offset;
    if (remaining > 0)
        std::memcpy(tail, input + offset, remaining);
    tail[remaining] = 0x80;
    const size_t tailLength = remaining < 56 ? 64 : 128;
    // The length in bits goes low byte first into the last 8 bytes of the final block.
    const auto bitLength = static_cast<juce::uint64>(size) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailLength - 8 + (size_t) i] = static_cast<juce::uint8>(bitLength >> (8 * i));
    for (size_t block = 0; block < tailLength; block += 64)
        processBlock(state, tail + block);

    static const char* hexDigits = "0123456789abcdef";
    char text[33];
    for (size_t i = 0; i < 16; ++i)
    {
        // Bytes come out low byte first from state[0] through state[3].
        const auto byte = static_cast<juce::uint8>(state[i / 4] >> (8 * (i % 4)));
        text[i * 2] = hexDigits[byte >> 4];
        text[i * 2 + 1] = hexDigits[byte & 15];
    }
    text[32] = 0;
    return juce::String(text);
}
} // namespace data
