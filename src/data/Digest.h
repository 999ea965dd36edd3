#pragma once

#include <string>
#include <string_view>

// The SHA-256 digest of some bytes as 64 lower-case hexadecimal digits: how the collection's
// journal recognises a file it wrote or a day file it has stored.
std::string DigestOf(std::string_view bytes);
