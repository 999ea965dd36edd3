/*
 * Maps POSIX locale names to three-letter codes by lookup in a fixed table, and pulls the LANG
 * value out of a shell-style locale configuration text. LanguageCodeForLocale trims the name,
 * drops the modifier and codeset, splits language from territory, and scans the table for an exact
 * language-and-territory row. When no territory matches, the language's first territory-free row
 * is the answer. The helpers normalize case and whitespace, so names and configuration lines
 * compare regardless of letter case and surrounding blanks.
 */
#include "platform/linux/LocaleCodes.h"

#include <algorithm>
#include <cctype>

namespace {

// Language, territory ("" for the language's own default), code.
struct CodeRow {
    std::string_view Language;
    std::string_view Territory;
    std::string_view Code;
};

// clang-format off
constexpr CodeRow kCodes[] = {
    {"zh", "", "CHS"},   {"zh", "CN", "CHS"}, {"zh", "TW", "CHT"}, {"zh", "HK", "ZHH"},
    {"zh", "MO", "ZHM"}, {"zh", "SG", "ZHI"}, {"de", "", "DEU"},   {"de", "DE", "DEU"},
    {"de", "AT", "DEA"}, {"de", "LI", "DEC"}, {"de", "LU", "DEL"}, {"de", "CH", "DES"},
    {"fr", "", "FRA"},   {"fr", "FR", "FRA"}, {"fr", "BE", "FRB"}, {"fr", "CA", "FRC"},
    {"fr", "LU", "FRL"}, {"fr", "MC", "FRM"}, {"fr", "CH", "FRS"}, {"es", "", "ESN"},
    {"es", "ES", "ESN"}, {"es", "MX", "ESM"}, {"es", "GT", "ESG"}, {"es", "CR", "ESC"},
    {"es", "PA", "ESA"}, {"es", "DO", "ESD"}, {"es", "VE", "ESV"}, {"es", "CO", "ESO"},
    {"es", "PE", "ESR"}, {"es", "AR", "ESS"}, {"es", "EC", "ESF"}, {"es", "CL", "ESL"},
    {"es", "UY", "ESY"}, {"es", "PY", "ESZ"}, {"es", "BO", "ESB"}, {"es", "SV", "ESE"},
    {"es", "HN", "ESH"}, {"es", "NI", "ESI"}, {"es", "PR", "ESU"}, {"es", "US", "EST"},
    {"ja", "", "JPN"},   {"ko", "", "KOR"},   {"en", "", "ENU"},   {"en", "US", "ENU"},
    {"en", "GB", "ENG"}, {"en", "AU", "ENA"}, {"en", "CA", "ENC"}, {"en", "NZ", "ENZ"},
    {"en", "IE", "ENI"}, {"en", "ZA", "ENS"}, {"it", "", "ITA"},   {"it", "CH", "ITS"},
    {"nl", "", "NLD"},   {"nl", "BE", "NLB"}, {"pt", "", "PTG"},   {"pt", "BR", "PTB"},
    {"ru", "", "RUS"},   {"pl", "", "PLK"},   {"sv", "", "SVE"},   {"da", "", "DAN"},
    {"nb", "", "NOR"},   {"no", "", "NOR"},   {"fi", "", "FIN"},   {"cs", "", "CSY"},
    {"hu", "", "HUN"},   {"tr", "", "TRK"},   {"el", "", "ELL"},
};
// clang-format on

std::string Lower(std::string_view s) {
    // Each byte goes through unsigned char before std::tolower, because passing a negative char
    // value (a byte above 0x7F where char is signed) is undefined.
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view s) {
    // The territory is compared in uppercase, so "de_ch" finds the same row as "de_CH".
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    // std::isspace counts '\r' as space, so a line from a file with CRLF endings loses its
    // carriage return here as well.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string LanguageCodeForLocale(std::string_view name) {
    name = Trim(name);
    std::string_view modifier;
    // The modifier is split off before the codeset, so in "de_DE.UTF-8@euro" the cut at the dot
    // below cannot take "@euro" with it.
    if (auto at = name.find('@'); at != std::string_view::npos) {
        modifier = name.substr(at + 1);
        name = name.substr(0, at);
    }
    name = name.substr(0, name.find('.'));
    if (name == "C" || name == "POSIX")
        return "ENU";
    // Either '_' or '-' separates the parts, so "en_GB" and "en-GB" split alike. Everything after
    // the first separator counts as the territory, so a name with a further part matches no
    // territory row and falls back to the language's default.
    auto sep = name.find_first_of("_-");
    std::string language = Lower(name.substr(0, sep));
    std::string territory = sep == std::string_view::npos ? "" : Upper(name.substr(sep + 1));
    // The traditional-sort modifier gives a code that is not in the table, and only for Spain or
    // for no territory. "es_ES@Traditional" also matches, because the modifier is lowercased
    // first.
    if (language == "es" && (territory == "ES" || territory.empty()) &&
        Lower(modifier).starts_with("trad"))
        return "ESP";
    const CodeRow* fallback = nullptr;
    // Rows are tried in table order. An exact territory returns at once; otherwise the first
    // empty-territory row of the language is kept. So "pt_AO" gives the code of pt's default row,
    // and an unknown language or an empty name gives an empty string.
    for (const CodeRow& row : kCodes) {
        if (row.Language != language)
            continue;
        if (row.Territory == territory)
            return std::string(row.Code);
        if (row.Territory.empty() && !fallback)
            fallback = &row;
    }
    return fallback ? std::string(fallback->Code) : std::string();
}

std::string LangFromLocaleConfig(std::string_view text) {
    // Every LANG line overwrites the result, so the last assignment in the text wins.
    std::string result;
    while (!text.empty()) {
        auto eol = text.find('\n');
        std::string_view line = Trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        // Only the exact "LANG=" prefix is recognized: "LANG = x" and a commented-out "#LANG=x"
        // are ignored.
        if (line.starts_with("export "))
            line = Trim(line.substr(7));
        if (!line.starts_with("LANG="))
            continue;
        std::string_view value = Trim(line.substr(5));
        // A value wrapped in matching single or double quotes loses them, e.g. LANG="de_DE.UTF-8"
        // gives de_DE.UTF-8; a lone or mismatched quote stays part of the value.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        result = std::string(value);
    }
    return result;
}
