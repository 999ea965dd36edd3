#pragma once

#include <string>
#include <string_view>

// The forms a settings file may have been saved in by the program or by a user's editor. The
// program works on its text as UTF-8 and writes it back in the form it came in.
enum class TextEncoding {
    Utf8,            // also plain ASCII
    Utf8WithMark,    // EF BB BF
    Utf16LeWithMark, // FF FE
    Utf16BeWithMark, // FE FF
    Utf16Le,         // no mark: recognised by its zero high bytes
    Latin1,          // bytes that are not UTF-8, each byte the character of its code
};

struct DecodedText {
    TextEncoding Encoding = TextEncoding::Utf8;
    std::string Text;    // UTF-8, except a marked UTF-8 file's own bytes
    std::string OddByte; // a UTF-16 file of odd length keeps its last byte
};

TextEncoding DetectEncoding(std::string_view bytes);
DecodedText DecodeText(std::string_view bytes);
// The text in the given form; false when the form cannot hold it (8-bit and a character above
// U+00FF).
bool EncodeText(const DecodedText& text, std::string& bytes);
// The text with every byte that is not part of a UTF-8 character replaced by U+FFFD, in the one
// form that DecodeText gives back unchanged.
std::string CleanUtf8(std::string_view text);
