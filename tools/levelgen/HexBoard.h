#pragma once

#include <vector>

// The starting board of a level in the cell layout the level files use: row 0 is a long row
// of 8 cells, row 1 a short row of 7 shifted half a bubble to the right, and so on
// alternately. A cell holds 0 (empty) or a bubble type.
class HexBoard {
public:
    static constexpr int LONG_COL_NUM = 8;
    static constexpr int SHORT_COL_NUM = 7;
    static constexpr int ROW_NUM = 80;
    // Horizontal positions are counted in half bubbles: column c of a long row sits at 2c + 1,
    // of a short row at 2c + 2, so the board spans the half steps 1 to 15.
    static constexpr int HALF_STEPS = 16;
    // The half step of the board's vertical middle line.
    static constexpr double MIDDLE = 8.0;
    // Design pixels per half step and between row centres.
    static constexpr double HALF_STEP_PX = 32.0;
    static constexpr double ROW_GAP_PX = 54.0;

    struct Cell {
        int column;
        int row;
        bool operator==(const Cell&) const = default;
    };

    explicit HexBoard(int rows);

    int rows() const { return rowCount; }
    static bool isLongRow(int row) { return row % 2 == 0; }
    static int rowLength(int row) { return isLongRow(row) ? LONG_COL_NUM : SHORT_COL_NUM; }
    static int cellIndex(Cell cell) { return cell.column + cell.row * LONG_COL_NUM; }
    static int halfX(Cell cell) { return 2 * cell.column + (isLongRow(cell.row) ? 1 : 2); }
    // The cell at the same height on the other side of the board's middle.
    static Cell mirror(Cell cell) { return {rowLength(cell.row) - 1 - cell.column, cell.row}; }

    bool contains(Cell cell) const;
    int get(Cell cell) const;
    void set(Cell cell, int type);
    bool occupied(Cell cell) const { return contains(cell) && get(cell) != 0; }

    // The up to six touching cells that lie on the board, occupied or not.
    std::vector<Cell> neighbours(Cell cell) const;
    std::vector<Cell> allCells() const;
    std::vector<Cell> occupiedCells() const;
    int count() const;
    // The lowest row holding a bubble, -1 for an empty board.
    int lowestRow() const;
    // Bubbles that no chain of touching bubbles links to row 0.
    std::vector<Cell> floatingCells() const;
    // Empty cells that a shot from below can reach through other empty cells.
    std::vector<Cell> openCells() const;
    // The "bubbles" array of the level file: row by row, trailing empty cells left out.
    std::vector<int> bubbleArray() const;

private:
    std::vector<bool> reachable(const std::vector<Cell>& roots, bool throughOccupied) const;
    int slot(Cell cell) const { return cellIndex(cell); }

    int rowCount;
    std::vector<int> cells;
};
