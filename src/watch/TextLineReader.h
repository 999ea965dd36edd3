#pragma once

#include <cstddef>
#include <istream>
#include <string>

// Reads a text file the way the watch's settings files have always been read: pieces of at
// most `maxChars` characters, each ending after a line feed or when the limit is reached, with
// CR LF taken as one line feed (text mode), so a file with either line end reads the same.
class TextLineReader {
public:
    TextLineReader(std::istream& in, std::size_t maxChars) : in_(in), maxChars_(maxChars) {}

    // The next piece, line feed included when it has one; false when nothing was left.
    // `reachedEnd` tells whether the end of the file cut this piece short.
    bool Next(std::string& piece, bool& reachedEnd);

private:
    std::istream& in_;
    std::size_t maxChars_;
};

// The piece without its trailing line feed (and a carriage return left before it).
std::string WithoutLineEnd(std::string piece);
