/*
 * Reads text in pieces of at most maxChars characters, each ending after its line feed, with CR LF
 * read as a single line feed; WithoutLineEnd strips a piece's trailing line-end characters.
 */
#include "watch/TextLineReader.h"

bool TextLineReader::Next(std::string& piece, bool& reachedEnd) {
    piece.clear();
    reachedEnd = false;
    while (piece.size() < maxChars_) {
        int c = in_.get();
        if (c == std::char_traits<char>::eof()) {
            reachedEnd = true;
            break;
        }
        // A CR without a following LF stays in the piece as an ordinary character.
        if (c == '\r' && in_.peek() == '\n')
            c = in_.get();
        if (in_.eof())
            reachedEnd = true;
        piece.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
    }
    return !piece.empty();
}

std::string WithoutLineEnd(std::string piece) {
    while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r'))
        piece.pop_back();
    return piece;
}
