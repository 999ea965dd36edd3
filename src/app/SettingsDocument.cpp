#include "app/SettingsDocument.h"

#include "text/Utf.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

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
        std::size_t lineEnd = std::min(text.find('\n', pos), text.size());
        std::size_t next = std::min(lineEnd + 1, text.size());
        std::size_t contentEnd = lineEnd;
        if (contentEnd > pos && text[contentEnd - 1] == '\r')
            --contentEnd;
        std::string_view line = text.substr(pos, contentEnd - pos);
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
                                       ? contentEnd
                                       : static_cast<std::size_t>(value.data() - text.data());
                place.ValueEnd = place.ValueBegin + value.size();
                return place;
            }
        }
        if (inFirst && !trimmed.empty()) {
            place.SectionFound = true;
            place.SectionEnd = next;
            place.SectionEndHasLineBreak = lineEnd < text.size();
        }
        pos = next;
    }
    return place;
}

} // namespace

SettingsDocument SettingsDocument::FromBytes(std::string_view bytes) {
    SettingsDocument doc;
    if (bytes.starts_with(kUtf16Mark)) {
        doc.encoding_ = Encoding::Utf16LeWithMark;
        bytes.remove_prefix(kUtf16Mark.size());
        std::u16string units;
        units.reserve(bytes.size() / 2);
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (bytes.size() % 2)
            doc.oddByte_ = bytes.substr(bytes.size() - 1);
        doc.text_ = ToUtf8(units);
    } else if (bytes.starts_with(kUtf8Mark)) {
        doc.encoding_ = Encoding::Utf8WithMark;
        doc.text_ = bytes.substr(kUtf8Mark.size());
    } else {
        doc.text_ = bytes;
    }
    return doc;
}

std::optional<std::string_view> SettingsDocument::Find(std::string_view section,
                                                       std::string_view key) const {
    Place place = Locate(text_, section, key);
    if (!place.KeyFound)
        return std::nullopt;
    return std::string_view(text_).substr(place.ValueBegin, place.ValueEnd - place.ValueBegin);
}

std::string_view SettingsDocument::NewLine() const {
    std::size_t lf = text_.find('\n');
    if (lf == std::string::npos)
        return "\r\n";
    return lf > 0 && text_[lf - 1] == '\r' ? "\r\n" : "\n";
}

void SettingsDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::string clean;
    for (char c : value)
        if (c != '\r' && c != '\n' && c != '\0')
            clean += c;
    std::string nl(NewLine());

    Place place = Locate(text_, section, key);
    if (place.KeyFound) {
        text_.replace(place.ValueBegin, place.ValueEnd - place.ValueBegin, clean);
        return;
    }
    std::string line = std::string(key) + "=" + clean + nl;
    if (place.SectionFound) {
        if (!place.SectionEndHasLineBreak)
            line = nl + line;
        text_.insert(place.SectionEnd, line);
        return;
    }
    if (!text_.empty()) {
        if (text_.back() != '\n')
            text_ += nl;
        // Separate the new section from the text before it by an empty line, as Windows does.
        std::string_view body(text_);
        body.remove_suffix(1);
        if (!body.empty() && body.back() == '\r')
            body.remove_suffix(1);
        std::size_t lastStart = body.rfind('\n');
        if (!Trim(lastStart == std::string_view::npos ? body : body.substr(lastStart + 1)).empty())
            text_ += nl;
    }
    text_ += "[" + std::string(section) + "]" + nl + line;
}

std::string SettingsDocument::ToBytes() const {
    switch (encoding_) {
    case Encoding::Utf8:
        return text_;
    case Encoding::Utf8WithMark:
        return std::string(kUtf8Mark) + text_;
    case Encoding::Utf16LeWithMark: {
        std::string out(kUtf16Mark);
        for (char16_t u : FromUtf8(text_)) {
            out += static_cast<char>(u & 0xFF);
            out += static_cast<char>(u >> 8);
        }
        return out + oddByte_;
    }
    }
    return text_;
}
