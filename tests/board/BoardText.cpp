/*
 * Turns letter rows into boards of bubbles and boards back into letters, so that tests can state
 * positions and results as text. makeBoard reads each letter through typeOf and places what
 * makeBubble returns; toText goes the other way through letterOf. Both directions share one letter
 * table.
 */
#include "tests/board/BoardText.h"

#include "engine/core/Sprite.h"
#include "game/board/Layout.h"

namespace {

// The index of a letter is its BubbleTypes value: '.' is 0, 'a' is 1, 'W' is 12. Letters and enum
// values must stay in the same order.
constexpr const char* LETTERS = ".abcdefghkBLW";

std::string cellName(const Bubble* b) {
    return std::to_string(b->getColumn()) + "," + std::to_string(b->getRow());
}

}  // namespace

void BoardText::useDesignMetrics() {
    Layout::initForPlatform(640, 1136, 0);
}

BubbleTypes BoardText::typeOf(char letter) {
    for (int t = 0; LETTERS[t] != '\0'; ++t) {
        if (LETTERS[t] == letter) {
            return static_cast<BubbleTypes>(t);
        }
    }
    // An unknown letter reads as an empty cell, so a typing slip in a board leaves a gap and
    // raises no error.
    return BUBBLE_NONE;
}

char BoardText::letterOf(BubbleTypes type) {
    return type >= BUBBLE_NONE && type <= BUBBLE_COLOR ? LETTERS[type] : '?';
}

Bubble* BoardText::makeBubble(BubbleTypes type, int column, int row, GridModes mode) {
    reef::Sprite* sprite = reef::Sprite::create();
    const reef::Vec2 centre = Bubble::gridCenter(column, row, mode);
    sprite->setPosition(centre);
    Bubble* bubble = Bubble::createBySprite(sprite, type);
    bubble->setCell(column, row);
    return bubble;
}

BubbleGrid* BoardText::makeBoard(const std::vector<std::string>& rows, GridModes mode) {
    BubbleGrid* board = BubbleGrid::create();
    board->setGridMode(mode);
    for (size_t r = 0; r < rows.size(); ++r) {
        int c = 0;
        for (char letter : rows[r]) {
            // Skipped before c advances, so a space takes up no column.
            if (letter == ' ') {
                continue;
            }
            const BubbleTypes type = typeOf(letter);
            if (type != BUBBLE_NONE) {
                board->add(makeBubble(type, c, static_cast<int>(r), mode));
            }
            ++c;
        }
    }
    return board;
}

std::vector<std::string> BoardText::toText(const BubbleGrid* board) {
    std::vector<std::string> rows;
    const Bubble* lowest = board->getLowestBubble();
    // Without bubbles the result has no rows at all; empty rows below the lowest bubble are
    // dropped too.
    if (lowest == nullptr) {
        return rows;
    }
    for (int r = 0; r <= lowest->getRow(); ++r) {
        const bool longRow = Bubble::isLongRow(r, board->getGridMode());
        const int count = longRow ? Layout::LONG_COL_NUM : Layout::SHORT_COL_NUM;
        std::string line;
        for (int c = 0; c < count; ++c) {
            const Bubble* b = board->get(Bubble::gridIndex(c, r));
            line += b != nullptr ? letterOf(b->getType()) : '.';
        }
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> BoardText::cellsOf(const BubbleSet& set) {
    std::vector<std::string> cells;
    for (const auto& b : set) {
        cells.push_back(cellName(b.get()));
    }
    return cells;
}

std::vector<std::string> BoardText::cellsOf(const BubbleList& list) {
    std::vector<std::string> cells;
    for (const auto& b : list) {
        cells.push_back(cellName(b.get()));
    }
    return cells;
}
