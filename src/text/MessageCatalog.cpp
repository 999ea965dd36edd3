#include "text/MessageCatalog.h"

#include "text/EnglishMessages.h"
#include "text/TextTables.h"

#include <algorithm>

bool IsTableQuote(char16_t c) {
    return c == u'"';
}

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
    for (int k = 0; k + 1 < n; ++k) {
        if (out[k] != u'\\')
            continue;
        if (out[k + 1] == u'n') {
            out[k] = u'\r';
            out[++k] = u'\n';
        } else if (out[k + 1] == u't') {
            out[k] = u' ';
            out[++k] = u'\t';
        }
    }
    return true;
}

const char16_t* MessageCatalog::GetMsg(int language, int index) {
    if (language >= 1 && language <= 7) {
        char16_t* result = results_[nextResult_].data();
        ReadTableEntry(TranslatedTable(language).Bytes, index, result);
        nextResult_ = (nextResult_ + 1) % kResultBuffers;
        return result;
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
