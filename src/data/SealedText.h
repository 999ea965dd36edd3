#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The form of the small text files the program relies on to store steps exactly once (the
// collection's journal, the record of what a capture stored): lines of fields separated by
// blanks, sealed by a last line "sum <SHA-256 of every byte before it>", so that a file that is
// not exactly what was written is refused rather than acted on.

// A field as written: a blank, a line break, a percent sign or a byte outside printable ASCII
// becomes %XX.
std::string EscapeField(std::string_view text);
std::optional<std::string> UnescapeField(std::string_view text);
// The fields of a line (empty ones included).
std::vector<std::string_view> FieldsOf(std::string_view line);

// The text with its sum line.
std::string Seal(std::string text);
// The lines before the sum line; none when the sum does not match or the file ends elsewhere.
std::optional<std::string_view> Unseal(std::string_view bytes);
