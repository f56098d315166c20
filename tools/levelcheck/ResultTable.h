#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/levelcheck/GameResult.h"

// The bot's results as CSV: one header line, then one line per game.
class ResultTable {
public:
    static const char* const HEADER;

    static void write(std::ostream& out, const std::vector<GameResult>& results);
    static std::string line(const GameResult& result);
    // Reads lines written by `write` (several files' lines may follow each other; headers are
    // skipped). False, with `error` saying where, at the first line that is not a result.
    static bool read(std::istream& in, std::vector<GameResult>& results, std::string& error);

private:
    static bool parse(const std::string& text, GameResult& result);
};
