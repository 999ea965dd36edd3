#pragma once

#include <string>
#include <string_view>

// The SHA-256 digest of some bytes as 64 lower-case hexadecimal digits: how the collection's
// journal recognises a file it wrote or a day file it has stored.
std::string DigestOf(std::string_view bytes);

// The rounds may run on the processor's SHA instructions where it has them; the portable
// rounds give the same digest everywhere and are kept for comparison.
enum class DigestRounds { Fastest, Portable };
std::string DigestOf(std::string_view bytes, DigestRounds rounds);
// Whether Fastest uses other rounds than Portable on this processor.
bool DigestHasFastRounds();
