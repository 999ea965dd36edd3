#include "text/MessageCatalog.h"

#include "text/EnglishMessages.h"
#include "text/TextTables.h"

#include <algorithm>

bool IsTableQuote(char16_t c) {
    return c == u'"';
}

namespace {

// Each pair is replaced in place by two characters, so a text keeps its length; a pair that
// the 255-character cut splits stays a backslash.
void ExpandEscapes(char16_t* text, int n) {
    for (int k = 0; k + 1 < n; ++k) {
        if (text[k] != u'\\')
            continue;
        if (text[k + 1] == u'n') {
            text[k] = u'\r';
            text[++k] = u'\n';
        } else if (text[k + 1] == u't') {
            text[k] = u' ';
            text[++k] = u'\t';
        }
    }
}

} // namespace

bool ReadTableEntry(std::span<const unsigned char> table, int index, char16_t* out) {
    std::fill_n(out, MessageCatalog::kResultChars, u'\0');
    const std::size_t length = table.size() / 2;
    auto at = [&](std::size_t i) {
        return static_cast<char16_t>(table[2 * i] | table[2 * i + 1] << 8);
    };
    if (index < 0)
        return false;
    const long long opening = 2LL * index + 1;
    long long quotes = 0;
    std::size_t i = 0;
    while (i < length && quotes < opening) {
        if (IsTableQuote(at(i)))
            ++quotes;
        ++i;
    }
    if (quotes < opening)
        return false;

    int n = 0;
    while (i < length && n < kTableEntryMaxChars && !IsTableQuote(at(i)))
        out[n++] = at(i++);
    ExpandEscapes(out, n);
    return true;
}

TableEntries::TableEntries(std::span<const unsigned char> table) {
    const std::size_t length = table.size() / 2;
    auto at = [&](std::size_t i) {
        return static_cast<char16_t>(table[2 * i] | table[2 * i + 1] << 8);
    };
    // A text and its zero take no more characters than its quote and text in the table.
    texts_.reserve(length);
    std::size_t i = 0;
    for (;;) {
        while (i < length && !IsTableQuote(at(i)))
            ++i;
        if (i == length)
            break;
        const std::size_t start = ++i;
        while (i < length && !IsTableQuote(at(i)))
            ++i;
        // The cut leaves the closing quote where it is: the next entry opens after it.
        const std::size_t kept = std::min<std::size_t>(i - start, kTableEntryMaxChars);
        starts_.push_back(texts_.size());
        for (std::size_t k = 0; k < kept; ++k)
            texts_.push_back(at(start + k));
        ExpandEscapes(texts_.data() + starts_.back(), static_cast<int>(kept));
        texts_.push_back(u'\0');
        if (i == length)
            break; // an unclosed last text ends at the table's end
        ++i;
    }
    texts_.shrink_to_fit();
}

std::u16string_view TableEntries::View(int index) const {
    if (static_cast<unsigned>(index) >= starts_.size())
        return {};
    const std::size_t end =
        static_cast<std::size_t>(index) + 1 < starts_.size() ? starts_[index + 1] : texts_.size();
    return {texts_.data() + starts_[index], end - starts_[index] - 1};
}

const char16_t* MessageCatalog::GetMsg(int language, int index) {
    if (language >= 1 && language <= 7) {
        std::optional<TableEntries>& entries = translated_[language - 1];
        if (!entries)
            entries.emplace(TranslatedTable(language).Bytes);
        const char16_t* text = entries->Text(index);
        return text ? text : u"";
    }
    if (index >= 0 && index < kEnglishMessageCount)
        return kEnglishMessages[index];
    return u"";
}

char* MessageCatalog::NarrowCopy(const char16_t* source, char* destination) {
    char* out = destination ? destination : narrow_.data();
    std::fill_n(out, kNarrowBytes, '\0');
    narrow_.fill('\0'); // cleared on every call, as callers of the shared buffer expect
    for (int i = 0; source && i < kNarrowBytes - 1 && source[i] != u'\0'; ++i)
        out[i] = static_cast<char>(source[i] & 0xFF);
    return out;
}
