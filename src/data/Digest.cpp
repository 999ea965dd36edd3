/*
 * Computes SHA-256 digests as lower-case hex. Chosen picks one block function per call: the
 * portable Compress, run block by block, or, on x86-64 builds with GCC or Clang whose processor
 * reports SHA, SSE4.1 and SSSE3 through CPUID, the SHA-instruction version. DigestOf passes every
 * whole 64-byte block to that function, pads the rest into one or two more blocks, and prints the
 * eight state words. Both functions read and leave the state in the same eight-word order, so they
 * give the same digest.
 */
#include "data/Digest.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
// Defined only for x86-64 under GCC or Clang; everywhere else the fast rounds and the CPUID check
// are not compiled, and Chosen always returns CompressPortable.
#define WALKABOUT_SHA_EXTENSIONS 1
#endif

namespace {

constexpr std::array<std::uint32_t, 64> kRound{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Rotates right; n must lie in 1..31, since n = 0 would shift by 32, which C++ leaves undefined.
// Every call here passes 2 to 25.
constexpr std::uint32_t Rotate(std::uint32_t x, int n) {
    return x >> n | x << (32 - n);
}

void Compress(std::array<std::uint32_t, 8>& h, const unsigned char* block) {
    std::array<std::uint32_t, 64> w; // every word is set below
    // The first 16 schedule words are the block read big-endian: bytes 01 02 03 04 give
    // 0x01020304.
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
               std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
    // Each later word mixes four earlier ones, so the whole schedule depends on every input byte.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // Copies the state into the eight working variables; h itself changes only in the final
    // addition.
    auto [a, b, c, d, e, f, g, k] = h;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = k + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) +
                                 ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 =
            (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> add{a, b, c, d, e, f, g, k};
    for (int i = 0; i < 8; ++i)
        h[i] += add[i];
}

// count may be 0, which leaves h unchanged; DigestOf does this for input shorter than 64 bytes.
void CompressPortable(std::array<std::uint32_t, 8>& h, const unsigned char* blocks,
                      std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        Compress(h, blocks + 64 * i);
}

#ifdef WALKABOUT_SHA_EXTENSIONS
// The processor's SHA instructions do the same rounds several times faster; a backlog of day
// files and months is mostly hashing without them.
__attribute__((target("sha,sse4.1"))) void
CompressWithShaInstructions(std::array<std::uint32_t, 8>& h, const unsigned char* blocks,
                            std::size_t count) {
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // The instructions keep the state as two registers, one holding a, b, e, f and the other c, d,
    // g, h. The shuffles below rebuild that layout from the array order a..h.
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[0]));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[4]));
    dcba = _mm_shuffle_epi32(dcba, 0xB1);             // c d a b
    hgfe = _mm_shuffle_epi32(hgfe, 0x1B);             // e f g h
    __m128i abef = _mm_alignr_epi8(dcba, hgfe, 8);    // a b e f
    __m128i cdgh = _mm_blend_epi16(hgfe, dcba, 0xF0); // c d g h
    for (std::size_t block = 0; block < count; ++block, blocks += 64) {
        // Saved so that each block's result is added to the state it started from, as in Compress.
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        __m128i words[4];
#pragma GCC unroll 16
        // Each pass does four rounds. words is a ring of four groups of four words; from the fifth
        // pass on, words[g & 3] is overwritten with the next four schedule words, built from the
        // four groups before it.
        for (int g = 0; g < 16; ++g) {
            __m128i& w = words[g & 3];
            if (g < 4) {
                w = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * g)), byteOrder);
            } else {
                // w[t-16] + s0(w[t-15]) + w[t-7], then s1(w[t-2]) added by msg2.
                __m128i next = _mm_sha256msg1_epu32(w, words[(g + 1) & 3]);
                next =
                    _mm_add_epi32(next, _mm_alignr_epi8(words[(g + 3) & 3], words[(g + 2) & 3], 4));
                w = _mm_sha256msg2_epu32(next, words[(g + 3) & 3]);
            }
            __m128i sum =
                _mm_add_epi32(w, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRound[4 * g])));
            // Each rnds2 call does two rounds using the low two words of sum. The shuffle then
            // moves the upper two words down for the next two rounds, with the roles of the two
            // registers swapped.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, sum);
            sum = _mm_shuffle_epi32(sum, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, sum);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    // Undoes the layout set up on entry, so h is back in a..h order.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[4]), _mm_alignr_epi8(dchg, feba, 8));
}

bool HasShaInstructions() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid_count fails when leaf 7 is not supported; SHA is reported there, while SSE4.1
    // and SSSE3 are reported in leaf 1.
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) || !(ebx & bit_SHA))
        return false;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & bit_SSE4_1) && (ecx & bit_SSSE3);
}
#endif

using CompressBlocks = void (*)(std::array<std::uint32_t, 8>&, const unsigned char*, std::size_t);

CompressBlocks Chosen(DigestRounds rounds) {
#ifdef WALKABOUT_SHA_EXTENSIONS
    // Static, so CPUID is asked once per process.
    static const bool sha = HasShaInstructions();
    if (rounds != DigestRounds::Portable && sha)
        return CompressWithShaInstructions;
#endif
    (void)rounds;
    return CompressPortable;
}

} // namespace

bool DigestHasFastRounds() {
    // True only when the build has the SHA path and this processor passed the check.
    return Chosen(DigestRounds::Fastest) != CompressPortable;
}

std::string DigestOf(std::string_view bytes) {
    return DigestOf(bytes, DigestRounds::Fastest);
}

std::string DigestOf(std::string_view bytes, DigestRounds rounds) {
    const CompressBlocks compress = Chosen(rounds);
    std::array<std::uint32_t, 8> h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // For 130 bytes: whole is 128, so two blocks are compressed here and 2 bytes are left for the
    // tail.
    const std::size_t whole = bytes.size() / 64 * 64;
    compress(h, data, whole / 64);

    // The tail, a 1 bit, zeros, and the length in bits: one or two more blocks.
    std::array<unsigned char, 128> tail{};
    const std::size_t rest = bytes.size() - whole;
    if (rest)
        std::memcpy(tail.data(), data + whole, rest);
    tail[rest] = 0x80;
    // The 8-byte length needs room after the 0x80 byte. With rest 55, 0x80 goes at 55 and the
    // length at 56..63, one block. With rest 56, nothing fits, so the length goes at 120..127 in a
    // second block.
    const std::size_t tailBytes = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    // The bit length is written big-endian in the last eight bytes of the tail.
    for (int i = 0; i < 8; ++i)
        tail[tailBytes - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    compress(h, tail.data(), tailBytes / 64);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    // Each word gives eight digits, high nibble first, so the result is always 64 characters.
    for (std::uint32_t word : h)
        for (int shift = 28; shift >= 0; shift -= 4)
            text += kHex[(word >> shift) & 0xF];
    return text;
}
