#include "app/SettingsDocument.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kLineBreaks = "\r\n";
constexpr std::string_view kCrLf = "\r\n";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// One line: CR LF, LF and CR each end a line, so a file from any system splits the same way.
struct Line {
    std::size_t ContentEnd = 0;
    std::size_t Next = 0; // where the next line starts
};

Line LineFrom(std::string_view text, std::size_t pos) {
    Line line;
    line.ContentEnd = std::min(text.find_first_of(kLineBreaks, pos), text.size());
    line.Next = line.ContentEnd;
    if (line.Next < text.size())
        line.Next += text.substr(line.Next).starts_with(kCrLf) ? kCrLf.size() : 1;
    return line;
}

// Where a key is, or where it would go.
struct Place {
    bool KeyFound = false;
    std::size_t ValueBegin = 0, ValueEnd = 0; // the value's bytes when found
    bool SectionFound = false;
    std::size_t SectionEnd = 0; // just after the last non-blank line of the section
    bool SectionEndHasLineBreak = true;
};

Place Locate(std::string_view text, std::string_view section, std::string_view key) {
    Place place;
    bool inSection = false; // inside a section of the wanted name
    bool inFirst = false;   // inside the first of them, where a new key goes
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Line at = LineFrom(text, pos);
        std::string_view line = text.substr(pos, at.ContentEnd - pos);
        std::string_view trimmed = Trim(line);

        if (!trimmed.empty() && trimmed.front() == '[') {
            std::size_t close = trimmed.find(']');
            // A header that never closes opens a section no name matches.
            inSection = close != std::string_view::npos &&
                        SameName(Trim(trimmed.substr(1, close - 1)), section);
            inFirst = inSection && !place.SectionFound;
        } else if (inSection && !trimmed.empty() && trimmed.front() != ';') {
            std::size_t eq = line.find('=');
            if (eq != std::string_view::npos && SameName(Trim(line.substr(0, eq)), key)) {
                std::string_view value = Trim(line.substr(eq + 1));
                place.KeyFound = true;
                place.ValueBegin = value.empty()
                                       ? at.ContentEnd
                                       : static_cast<std::size_t>(value.data() - text.data());
                place.ValueEnd = place.ValueBegin + value.size();
                return place;
            }
        }
        if (inFirst && !trimmed.empty()) {
            place.SectionFound = true;
            place.SectionEnd = at.Next;
            place.SectionEndHasLineBreak = at.ContentEnd < text.size();
        }
        pos = at.Next;
    }
    return place;
}

bool EndsWithLineBreak(std::string_view text) {
    return !text.empty() && kLineBreaks.find(text.back()) != std::string_view::npos;
}

// The last line of a text that ends with a line break.
std::string_view LastLine(std::string_view text) {
    text.remove_suffix(text.ends_with(kCrLf) ? kCrLf.size() : 1);
    std::size_t lastBreak = text.find_last_of(kLineBreaks);
    return lastBreak == std::string_view::npos ? text : text.substr(lastBreak + 1);
}

TextEncoding WithMark(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return TextEncoding::Utf8WithMark;
    case TextEncoding::Utf16Le:
    case TextEncoding::Latin1:
        return TextEncoding::Utf16LeWithMark;
    default:
        return encoding;
    }
}

} // namespace

SettingsDocument SettingsDocument::FromBytes(std::string_view bytes) {
    SettingsDocument doc;
    doc.file_ = DecodeText(bytes);
    return doc;
}

std::optional<std::string_view> SettingsDocument::Find(std::string_view section,
                                                       std::string_view key) const {
    Place place = Locate(file_.Text, section, key);
    if (!place.KeyFound)
        return std::nullopt;
    return std::string_view(file_.Text).substr(place.ValueBegin, place.ValueEnd - place.ValueBegin);
}

std::string_view SettingsDocument::NewLine() const {
    const std::string_view text = file_.Text;
    std::size_t first = text.find_first_of(kLineBreaks);
    if (first == std::string_view::npos)
        return kCrLf;
    if (text[first] == '\n')
        return "\n";
    return text.substr(first).starts_with(kCrLf) ? kCrLf : "\r";
}

void SettingsDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::string kept;
    for (char c : value)
        if (c != '\r' && c != '\n' && c != '\0')
            kept += c;
    // Stray bytes would make a UTF-8 file read as 8-bit next time, and garble its other values.
    const std::string clean = CleanUtf8(kept);
    const std::string nl(NewLine());
    std::string& text = file_.Text;

    Place place = Locate(text, section, key);
    if (place.KeyFound) {
        text.replace(place.ValueBegin, place.ValueEnd - place.ValueBegin, clean);
        return;
    }
    std::string line = std::string(key) + "=" + clean + nl;
    if (place.SectionFound) {
        if (!place.SectionEndHasLineBreak)
            line = nl + line;
        text.insert(place.SectionEnd, line);
        return;
    }
    if (!text.empty()) {
        if (!EndsWithLineBreak(text))
            text += nl;
        // Separate the new section from the text before it by an empty line, as Windows does.
        if (!Trim(LastLine(text)).empty())
            text += nl;
    }
    text += "[" + std::string(section) + "]" + nl + line;
}

std::string SettingsDocument::ToBytes() const {
    std::string bytes;
    if (EncodeText(file_, bytes)) {
        const DecodedText again = DecodeText(bytes);
        if (again.Text == file_.Text && again.OddByte == file_.OddByte)
            return bytes;
    }
    DecodedText marked = file_;
    marked.Encoding = WithMark(file_.Encoding);
    EncodeText(marked, bytes);
    return bytes;
}
