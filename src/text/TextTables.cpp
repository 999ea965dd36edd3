/*
 * Returns, for language numbers 1 to 7, the name and byte span of that language's translated
 * message table; any other number gets an empty name and span.
 */
#include "text/TextTables.h"

namespace tables {
extern const unsigned char cMsg[], gbMsg[], deMsg[], FrMsg[], spMsg[], jpMsg[], koMsg[];
extern const std::size_t cMsgBytes, gbMsgBytes, deMsgBytes, FrMsgBytes, spMsgBytes, jpMsgBytes,
    koMsgBytes;
} // namespace tables

TextTable TranslatedTable(int language) {
    using namespace tables;
    switch (language) {
    case 1:
        return {"cMsg", {cMsg, cMsgBytes}};
    case 2:
        return {"gbMsg", {gbMsg, gbMsgBytes}};
    case 3:
        return {"deMsg", {deMsg, deMsgBytes}};
    case 4:
        return {"FrMsg", {FrMsg, FrMsgBytes}};
    case 5:
        return {"spMsg", {spMsg, spMsgBytes}};
    case 6:
        return {"jpMsg", {jpMsg, jpMsgBytes}};
    case 7:
        return {"koMsg", {koMsg, koMsgBytes}};
    default:
        // An empty span has size zero, so TableEntries built from it holds no entries.
        return {"", {}};
    }
}
