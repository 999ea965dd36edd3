/*
 * Encodes and seals the program's small text files. EscapeField and UnescapeField turn a field
 * into a blank-free token and back, FieldsOf splits a line on single blanks, and Seal appends a
 * "sum " line carrying DigestOf the body. Unseal takes the whole file, checks the sum line's place
 * and digest, and returns the body as a view into the caller's bytes, so those bytes must outlive
 * it.
 */
#include "data/SealedText.h"

#include "data/Digest.h"

namespace {

constexpr std::string_view kSum = "sum ";
constexpr std::size_t kDigestChars = 64;

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string EscapeField(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '%')
            out += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        else
            out += c;
    }
    return out;
}

std::optional<std::string> UnescapeField(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A % with fewer than two characters after it, or followed by a non-hex character, makes
        // the whole field invalid rather than being kept literally.
        if (text.size() - i < 3 || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0)
            return std::nullopt;
        out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
        i += 2;
    }
    return out;
}

std::vector<std::string_view> FieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t blank = line.find(' ', pos);
        // With no blank left, blank is npos and substr takes the rest: "a  b" gives "a", "" and
        // "b".
        fields.push_back(line.substr(pos, blank - pos));
        if (blank == std::string_view::npos)
            return fields;
        pos = blank + 1;
    }
}

std::string Seal(std::string text) {
    const std::string digest = DigestOf(text);
    return text.append(kSum).append(digest).append("\n");
}

std::optional<std::string_view> Unseal(std::string_view bytes) {
    // The sum line is 4 + 64 + 1 = 69 bytes, and the body is everything before those last 69.
    const std::size_t sumLength = kSum.size() + kDigestChars + 1;
    if (bytes.size() < sumLength || bytes.back() != '\n')
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - sumLength);
    const std::string_view sum = bytes.substr(body.size(), sumLength - 1);
    if (!sum.starts_with(kSum) || sum.substr(kSum.size()) != DigestOf(body))
        return std::nullopt;
    // Every line of the body ends with its line feed.
    if (!body.empty() && body.back() != '\n')
        return std::nullopt;
    return body;
}
