/*
 * Finds asset names by scanning C++ source text, without a real parser. collect walks a source
 * tree, literalsOf cuts each text into its string literals, and two patterns sort those into frame
 * names and file paths. gameNames keeps the result for the game's own tree, and withGameStems
 * merges it into a list the caller already has.
 */
#include "tests/assetgen/SourceNames.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

namespace sourcenames {

namespace {

namespace fs = std::filesystem;

const std::regex FRAME_NAME("[A-Za-z0-9_%]+\\.png");
const std::regex FILE_NAME("(images|fonts|effects|sounds)/[A-Za-z0-9_%]+\\.(png|plist|fnt|ogg)");

// A file that cannot be opened reads as empty text and so adds no names.
std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool isSource(const fs::path& file) {
    return file.extension() == ".cpp" || file.extension() == ".h";
}

// Index just past the literal that opens at `at`, its text appended to `out`.
size_t readLiteral(const std::string& source, size_t at, std::string& out) {
    size_t i = at + 1;
    while (i < source.size() && source[i] != '"' && source[i] != '\n') {
        // An escape loses its backslash and keeps the next character, so an escaped quote does not
        // end the literal.
        if (source[i] == '\\' && i + 1 < source.size()) {
            ++i;
        }
        out += source[i++];
    }
    // Without a closing quote this can lie past the end of the text; the loop in literalsOf stops
    // on that.
    return i + 1;
}

size_t skipCharLiteral(const std::string& source, size_t at) {
    size_t i = at + 1;
    while (i < source.size() && source[i] != '\'' && source[i] != '\n') {
        // An escape is stepped over as two characters, so an escaped quote does not close the
        // literal early. Skipping these literals matters because a double quote inside one would
        // otherwise open a string.
        i += source[i] == '\\' ? 2 : 1;
    }
    return i + 1;
}

size_t skipComment(const std::string& source, size_t at) {
    if (source.compare(at, 2, "//") == 0) {
        // The text at `at` must start a comment. A line comment ends on its newline, a block
        // comment after its closing mark, and an unclosed one at the end of the text.
        const size_t end = source.find('\n', at);
        return end == std::string::npos ? source.size() : end;
    }
    const size_t end = source.find("*/", at + 2);
    return end == std::string::npos ? source.size() : end + 2;
}

}  // namespace

std::vector<std::string> literalsOf(const std::string& source) {
    std::vector<std::string> literals;
    size_t i = 0;
    while (i < source.size()) {
        // Literals are consumed whole by the branches below, so two slashes inside a string are
        // never taken for a comment.
        if (source.compare(i, 2, "//") == 0 || source.compare(i, 2, "/*") == 0) {
            i = skipComment(source, i);
        } else if (source[i] == '"') {
            literals.emplace_back();
            i = readLiteral(source, i, literals.back());
        } else if (source[i] == '\'') {
            i = skipCharLiteral(source, i);
        } else {
            ++i;
        }
    }
    return literals;
}

Names collect(const fs::path& sourceRoot) {
    Names names;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        if (entry.is_regular_file() && isSource(entry.path())) {
            files.push_back(entry.path());
        }
    }
    for (const auto& file : files) {
        const std::string where = fs::relative(file, sourceRoot).string();
        for (const auto& literal : literalsOf(textOf(file))) {
            // A literal has to match from end to end. Frame names allow no slash, so
            // "images/a.png" is a file and "a.png" a frame, never both.
            if (std::regex_match(literal, FILE_NAME)) {
                names.files.emplace(literal, where);
            } else if (std::regex_match(literal, FRAME_NAME)) {
                names.frames.emplace(literal, where);
            }
        }
    }
    return names;
}

const Names& gameNames() {
    static const Names names = collect(fs::path(MC_SOURCE_DIR) / "game");
    return names;
}

std::vector<std::string> withGameStems(std::vector<std::string> known, const std::string& folder,
                                       const std::string& extension) {
    const std::string prefix = folder + "/";
    for (const auto& [file, where] : gameNames().files) {
        // The length is tested first: it demands a stem of at least one character and keeps the
        // unsigned subtractions from wrapping around.
        const bool matches =
            file.size() > prefix.size() + extension.size() &&
            file.compare(0, prefix.size(), prefix) == 0 &&
            file.compare(file.size() - extension.size(), extension.size(), extension) == 0;
        if (!matches) {
            continue;
        }
        // For "sounds/bomb.ogg" this takes 15 - 7 - 4 = 4 characters from position 7, "bomb".
        const std::string stem =
            file.substr(prefix.size(), file.size() - prefix.size() - extension.size());
        // The same file can appear once per source that writes it, so the search also drops those
        // repeats.
        if (std::find(known.begin(), known.end(), stem) == known.end()) {
            known.push_back(stem);
        }
    }
    return known;
}

}  // namespace sourcenames
