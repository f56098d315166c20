/*
 * Draws the outline of a starting board by setting cells to 1; real colours come later. make()
 * creates the board and passes it to the drawing method for the kind asked for. Those methods
 * share the depth, which is the lowest row they may fill, and the random source, so adding or
 * reordering a draw changes the shapes made from a seed. Most of them give fillWhere a test for a
 * single cell, and some add or clear cells afterwards. Parts may be left hanging free, because
 * LevelBuilder runs SupportBuilder::hangFromTop on the result.
 */
#include "tools/levelgen/ShapeMaker.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
using Cell = HexBoard::Cell;

constexpr double HALF_SPAN = 7.0;  // half steps from the middle to the outer columns
constexpr double PI = 3.14159265358979323846;
constexpr double ISLAND_SUPPORT_SPREAD = 2.0;  // half steps from an island's middle

// Across the board from -1 (left wall column) to +1 (right wall column).
double across(Cell cell) {
    return (HexBoard::halfX(cell) - HexBoard::MIDDLE) / HALF_SPAN;
}

// The cell of a row closest to a horizontal position given in half steps.
Cell nearestCell(double halfX, int row) {
    // Cells of a row lie two half steps apart, starting at 1 in a long row and at 2 in a short
    // one. Position 8 gives column 3 in a short row, while in a long row 3.5 rounds up to column
    // 4. The clamp below puts a position beyond a wall, such as -0.5, on the outermost cell.
    const double offset = HexBoard::isLongRow(row) ? 1.0 : 2.0;
    const int column = static_cast<int>(std::round((halfX - offset) / 2.0));
    return {std::clamp(column, 0, HexBoard::rowLength(row) - 1), row};
}

template <typename Inside>
void fillWhere(HexBoard& board, int lowestRow, Inside inside) {
    // Cells are only added, so shapes can be laid over each other. A test that reads the board
    // also sees the cells set earlier in the same pass.
    for (const Cell& cell : board.allCells()) {
        if (cell.row <= lowestRow && inside(cell)) {
            board.set(cell, 1);
        }
    }
}

using Glyph = std::array<const char*, 7>;

// The letters of "MARBLE COVE", five columns by seven rows.
const std::array<Glyph, 9> GLYPHS = {{
    {"10001", "11011", "10101", "10101", "10001", "10001", "10001"},  // M
    {"01110", "10001", "10001", "11111", "10001", "10001", "10001"},  // A
    {"11110", "10001", "10001", "11110", "10100", "10010", "10001"},  // R
    {"11110", "10001", "10001", "11110", "10001", "10001", "11110"},  // B
    {"10000", "10000", "10000", "10000", "10000", "10000", "11111"},  // L
    {"11111", "10000", "10000", "11110", "10000", "10000", "11111"},  // E
    {"01111", "10000", "10000", "10000", "10000", "10000", "01111"},  // C
    {"01110", "10001", "10001", "10001", "10001", "10001", "01110"},  // O
    {"10001", "10001", "10001", "10001", "10001", "01010", "00100"},  // V
}};
// Five glyph columns of three half steps cover positions 1 to 15, from one wall column to the
// other.
constexpr int GLYPH_COLUMNS = 5;
constexpr int GLYPH_ROWS = 7;
constexpr int HALF_STEPS_PER_GLYPH_COLUMN = 3;
}  // namespace

// A depth of at least 1 keeps the divisions by depth in the shapes valid, and the upper bound
// keeps depth + 2, the size make() asks for, within ROW_NUM.
ShapeMaker::ShapeMaker(reef::Random& random, int lowestRow)
    : random(random), depth(std::clamp(lowestRow, 1, HexBoard::ROW_NUM - 2)) {}

HexBoard ShapeMaker::make(ShapeKind kind) {
    // Two spare rows below the shape, so that the open space under it can be measured.
    HexBoard board(depth + 2);
    switch (kind) {
        case ShapeKind::BLOCK:
            block(board);
            break;
        case ShapeKind::PYRAMID:
            pyramid(board);
            break;
        case ShapeKind::TOWER:
            tower(board);
            break;
        case ShapeKind::DIAMOND:
            diamond(board);
            break;
        case ShapeKind::CURTAINS:
            curtains(board);
            break;
        case ShapeKind::BANDS:
            bands(board);
            break;
        case ShapeKind::LETTER:
            letter(board);
            break;
        case ShapeKind::RING:
            ring(board);
            break;
        case ShapeKind::LATTICE:
            lattice(board);
            break;
        case ShapeKind::ISLANDS:
            islands(board);
            break;
        case ShapeKind::MIRRORED:
            mirrored(board);
            break;
        case ShapeKind::WAVE:
            wave(board);
            break;
        case ShapeKind::POCKETS:
            pockets(board);
            break;
        case ShapeKind::BRIDGE:
            bridge(board);
            break;
        case ShapeKind::CROSS:
            cross(board);
            break;
    }
    return board;
}

void ShapeMaker::fillRow(HexBoard& board, int row) {
    for (int column = 0; column < HexBoard::rowLength(row); ++column) {
        board.set({column, row}, 1);
    }
}

// The centre is given in half steps and rows but the radius in pixels, so both distances are
// turned into pixels before they are compared. Whatever would reach below the depth is cut off.
void ShapeMaker::blob(HexBoard& board, double centreX, double centreY, double radius) {
    fillWhere(board, depth, [&](Cell cell) {
        const double dx = (HexBoard::halfX(cell) - centreX) * HexBoard::HALF_STEP_PX;
        const double dy = (cell.row - centreY) * HexBoard::ROW_GAP_PX;
        return dx * dx + dy * dy <= radius * radius;
    });
}

void ShapeMaker::block(HexBoard& board) {
    // The last row is sometimes only partly filled, so even the first boards differ.
    const int ragged = random.range(0, 2);
    fillWhere(board, depth, [&](Cell cell) {
        if (cell.row < depth || ragged == 0) {
            return true;
        }
        // 1 keeps the middle of the last row, the cells less than 4.2 half steps from the centre;
        // 2 keeps both sides, the cells more than 2.1 away.
        return ragged == 1 ? std::abs(across(cell)) < 0.6 : std::abs(across(cell)) > 0.3;
    });
}

void ShapeMaker::pyramid(HexBoard& board) {
    const double tip = random.range(0, 1) == 0 ? 0.1 : 0.3;
    fillWhere(board, depth, [&](Cell cell) {
        // The half width shrinks evenly from 1 at row 0 to the tip at the last row: with a tip of
        // 0.1 and depth 6, row 3 gets 0.55. The 0.01 added below keeps rounding from dropping a
        // cell that lies exactly on the edge, such as the wall columns in row 0.
        const double width = 1.0 - (1.0 - tip) * cell.row / depth;
        return std::abs(across(cell)) <= width + 0.01;
    });
}

void ShapeMaker::tower(HexBoard& board) {
    const double top = random.range(0, 1) == 0 ? 0.15 : 0.3;
    fillWhere(board, depth, [&](Cell cell) {
        // The reverse of the pyramid: the narrow width is at row 0 and the last row is full. Even
        // the smaller top, 0.15, takes in the two middle cells of a long row, which lie 1/7 from
        // the centre.
        const double width = top + (1.0 - top) * cell.row / depth;
        return std::abs(across(cell)) <= width + 0.01;
    });
}

void ShapeMaker::diamond(HexBoard& board) {
    // The depth is tested first, so a shallow board takes no draw here and has a single diamond.
    const bool twin = depth >= 5 && random.chance(0.5);
    const double middle = depth / 2.0;
    // The extra half row keeps the height above zero at both tips: at depth 5, row 0 gets 1 - 2.5
    // / 3, about 0.17.
    const double halfHeight = depth / 2.0 + 0.5;
    const std::vector<double> centres =
        twin ? std::vector<double>{4.5, 11.5} : std::vector<double>{HexBoard::MIDDLE};
    const double halfWidth = twin ? 3.6 : HALF_SPAN + 0.6;
    fillWhere(board, depth, [&](Cell cell) {
        const double height = 1.0 - std::abs(cell.row - middle) / halfHeight;
        return std::any_of(centres.begin(), centres.end(), [&](double centre) {
            // The half width never falls below 1. Cells are two half steps apart, so each diamond
            // has a cell in every row, down to its tips.
            return std::abs(HexBoard::halfX(cell) - centre) <= std::max(1.0, halfWidth * height);
        });
    });
}

void ShapeMaker::curtains(HexBoard& board) {
    const bool symmetric = random.chance(0.6);
    const int drapeWidth = random.range(3, 4);
    std::vector<int> bottoms;
    // A slot is one drape and a gap of two half steps, and each slot gets its own bottom row. The
    // gap takes one cell out of a row, since a row uses every second half step. With drapes 3
    // wide, positions 1 to 3 are drape, 4 and 5 are gap, and 6 starts the next slot.
    for (int start = 1; start <= HexBoard::HALF_STEPS; start += drapeWidth + 2) {
        bottoms.push_back(random.range(std::max(1, depth / 2), depth));
    }
    bottoms[static_cast<std::size_t>(random.range(0, static_cast<int>(bottoms.size()) - 1))] =
        depth;
    fillWhere(board, depth, [&](Cell cell) {
        int x = HexBoard::halfX(cell);
        // Folding the right half onto the left makes both halves read the same slots and bottoms.
        if (symmetric && x > HexBoard::MIDDLE) {
            x = HexBoard::HALF_STEPS - x;
        }
        const int slot = (x - 1) / (drapeWidth + 2);
        const bool inDrape = (x - 1) % (drapeWidth + 2) < drapeWidth;
        return cell.row == 0 || (inDrape && cell.row <= bottoms[static_cast<std::size_t>(slot)]);
    });
    if (symmetric) {
        fillWhere(board, depth, [&](Cell cell) { return board.occupied(HexBoard::mirror(cell)); });
    }
}

void ShapeMaker::bands(HexBoard& board) {
    const int thickness = random.range(2, 3);
    const int period = thickness + 1;
    for (int row = 0; row <= depth; ++row) {
        // With a thickness of 2 the period is 3: rows 0 and 1 are full, row 2 is a gap, row 3
        // starts the next band. The last row is filled even where a gap would fall, as at depth 5,
        // so that no bridges dangle below the lowest band.
        if (row % period < thickness || row == depth) {
            fillRow(board, row);
            continue;
        }
        // A gap row between two bands: a few bridges keep the lower band up.
        const int bridges = random.range(1, 3);
        // Each draw sets a cell and its mirror image, so a gap row gets at most six bridge cells,
        // and fewer when draws coincide.
        for (int i = 0; i < bridges; ++i) {
            const Cell bridgeCell{random.range(0, HexBoard::rowLength(row) - 1), row};
            board.set(bridgeCell, 1);
            board.set(HexBoard::mirror(bridgeCell), 1);
        }
    }
}

void ShapeMaker::letter(HexBoard& board) {
    const Glyph& glyph = GLYPHS[static_cast<std::size_t>(random.range(0, GLYPHS.size() - 1))];
    fillWhere(board, depth, [&](Cell cell) {
        // The depth + 1 rows of the board are spread over the seven glyph rows: at depth 10, row 5
        // reads glyph row 3 and row 10 reads glyph row 6. A board of fewer than seven rows skips
        // some glyph rows.
        const int glyphRow = std::min(GLYPH_ROWS - 1, cell.row * GLYPH_ROWS / (depth + 1));
        const int glyphColumn =
            std::min(GLYPH_COLUMNS - 1, (HexBoard::halfX(cell) - 1) / HALF_STEPS_PER_GLYPH_COLUMN);
        return glyph[static_cast<std::size_t>(glyphRow)][glyphColumn] == '1';
    });
}

void ShapeMaker::ring(HexBoard& board) {
    // An ellipse as wide as the board and as tall as the level is deep.
    const double centreY = depth / 2.0;
    const double radiusX = (HALF_SPAN + 0.5) * HexBoard::HALF_STEP_PX;
    // The extra half row puts rows 0 and depth just inside the ellipse, so the ring's top and
    // bottom are drawn.
    const double radiusY = (centreY + 0.5) * HexBoard::ROW_GAP_PX;
    // The band is 90 to 130 pixels, expressed as a share of the smaller radius; on a shallow board
    // this can pass 1, which fills the whole ellipse.
    const double thickness = random.range(90, 130) / std::min(radiusX, radiusY);
    // A core is drawn only where it stands apart from the ring: below a thickness of 0.6 the hole
    // reaches out to more than 0.4, and the core ends at 0.2.
    const bool core = thickness < 0.6 && random.chance(0.5);
    fillWhere(board, depth, [&](Cell cell) {
        const double dx =
            (HexBoard::halfX(cell) - HexBoard::MIDDLE) * HexBoard::HALF_STEP_PX / radiusX;
        const double dy = (cell.row - centreY) * HexBoard::ROW_GAP_PX / radiusY;
        const double distance = std::sqrt(dx * dx + dy * dy);
        return (distance <= 1.0 && distance >= 1.0 - thickness) || (core && distance < 0.2) ||
               cell.row == 0;
    });
}

void ShapeMaker::lattice(HexBoard& board) {
    const int pattern = random.range(0, 2);
    fillWhere(board, depth, [&](Cell cell) {
        if (cell.row == 0) {
            return true;
        }
        switch (pattern) {
            case 0:
                // Only short rows are pierced, at columns 1, 4 and so on; long rows stay whole.
                return HexBoard::isLongRow(cell.row) || cell.column % 3 != 1;
            case 1:
                return (HexBoard::halfX(cell) + 3 * cell.row) % 6 != 0;
            default:
                // Rows 2, 5, 8 and so on keep just their even columns, and the rows between them
                // are full.
                return (cell.row % 3 != 2) || cell.column % 2 == 0;
        }
    });
}

void ShapeMaker::islands(HexBoard& board) {
    fillRow(board, 0);
    const int count = depth >= 6 ? random.range(2, 3) : 2;
    const double radius = depth >= 8 ? 100.0 : 75.0;
    const double radiusRows = radius / HexBoard::ROW_GAP_PX;
    for (int i = 0; i < count; ++i) {
        // Two islands are centred on 2.5 and 13.5, three on 2.5, 8 and 13.5, each moved by up to
        // one half step.
        const double centreX = 2.5 + (11.0 * i) / std::max(1, count - 1) + random.range(-1, 1);
        const double lowest = depth - radiusRows;
        // At this height an island's upper edge is at row 2, clear of the rail. On a shallow board
        // the lowest centre is already higher, and min keeps the range below from turning
        // negative.
        const double highest = std::min(lowest, 2.0 + radiusRows);
        // The first island rests on the last row, so the shape uses its full depth; the others
        // float anywhere between the two limits.
        const double centreY = i == 0 ? lowest : highest + random.unit() * (lowest - highest);
        blob(board, centreX, centreY, radius);
        // Each island hangs on two thin supports, so cutting one does not drop it whole.
        for (const double side : {-ISLAND_SUPPORT_SPREAD, ISLAND_SUPPORT_SPREAD}) {
            for (int row = 1; row < centreY; ++row) {
                board.set(nearestCell(centreX + side, row), 1);
            }
        }
    }
}

void ShapeMaker::mirrored(HexBoard& board) {
    // Grow downwards from the top row on the left half, then copy it onto the right half.
    fillWhere(board, 0, [](Cell cell) { return HexBoard::halfX(cell) <= HexBoard::MIDDLE; });
    const double keep = 0.55 + 0.1 * random.unit();
    // Rows have to be grown from the top down, because each cell looks at the row above it.
    for (int row = 1; row <= depth; ++row) {
        for (int column = 0; column < HexBoard::rowLength(row); ++column) {
            const Cell cell{column, row};
            if (HexBoard::halfX(cell) > HexBoard::MIDDLE) {
                continue;
            }
            const std::vector<Cell> near = board.neighbours(cell);
            const auto above = std::count_if(
                near.begin(), near.end(), [&](Cell n) { return n.row < row && board.occupied(n); });
            // A cell grows only under an occupied one. One cell above gives a chance of 0.55 to
            // 0.65, two give 0.8 to 0.9, so gaps tend to widen downwards and solid parts stay
            // solid.
            if (above > 0 && random.chance(above == 2 ? keep + 0.25 : keep)) {
                board.set(cell, 1);
            }
        }
    }
    // One spine always reaches the bottom row, so the pattern keeps the level's depth.
    const double spine = random.range(1, 8);
    for (int row = 0; row <= depth; ++row) {
        board.set(nearestCell(spine, row), 1);
    }
    // A cell set in this pass already has its mirror image set, so the order of the walk does not
    // matter. Nothing is removed, and a spine cell just right of the middle is copied to the left
    // as well.
    fillWhere(board, depth, [&](Cell cell) { return board.occupied(HexBoard::mirror(cell)); });
}

void ShapeMaker::wave(HexBoard& board) {
    // This puts half a wave, one wave or one and a half across the board.
    const double frequency = (1 + random.range(0, 2)) * PI / HexBoard::HALF_STEPS;
    const double phase = random.unit() * 2 * PI;
    const double amplitude = 0.35 + 0.15 * random.unit();
    fillWhere(board, depth, [&](Cell cell) {
        const double level =
            1.0 - amplitude * (1.0 + std::sin(phase + frequency * HexBoard::halfX(cell))) / 2.0;
        // The edge moves between 1 - amplitude and the full depth: with amplitude 0.4 and depth
        // 10, between rows 6 and 10. The lower limit of 1 keeps rows 0 and 1 full.
        return cell.row <= std::max(1.0, std::round(level * depth));
    });
    // The wave may not touch the last row anywhere, so one or two middle cells are set there to
    // hold the depth.
    fillWhere(board, depth,
              [&](Cell cell) { return cell.row == depth && std::abs(across(cell)) < 0.2; });
}

void ShapeMaker::pockets(HexBoard& board) {
    fillWhere(board, depth, [](Cell) { return true; });
    const int slots = random.range(2, 3);
    const int height = std::max(1, depth / 2 + random.range(-1, 1));
    for (int i = 0; i < slots; ++i) {
        const int centre = 2 + (12 * i) / std::max(1, slots - 1) + random.range(0, 1);
        // At depth 8 and height 4 this clears rows 8 to 5. Row 0 is never cut, so the block keeps
        // its top row.
        for (int row = depth; row > depth - height && row > 0; --row) {
            for (int column = 0; column < HexBoard::rowLength(row); ++column) {
                const Cell cell{column, row};
                // One cell is cleared where the centre falls on a cell, two where it falls between
                // cells, so a slot is alternately one and two cells wide.
                if (std::abs(HexBoard::halfX(cell) - centre) <= 1) {
                    board.set(cell, 0);
                }
            }
        }
    }
}

void ShapeMaker::bridge(HexBoard& board) {
    fillRow(board, 0);
    const int pillars = random.range(2, 3);
    // The deck is the last row or the last two; max keeps it below row 0 when the depth is 1.
    const int deck = std::max(1, depth - random.range(0, 1));
    fillWhere(board, depth, [&](Cell cell) {
        if (cell.row >= deck) {
            return true;
        }
        for (int i = 0; i < pillars; ++i) {
            // At least two pillars are drawn, so the divisor is never 0; the centres are 2 and 14,
            // or 2, 8 and 14.
            const double centre = 2.0 + (12.0 * i) / (pillars - 1);
            if (std::abs(HexBoard::halfX(cell) - centre) <= 1.5) {
                return true;
            }
        }
        return false;
    });
}

void ShapeMaker::cross(HexBoard& board) {
    fillRow(board, 0);
    const double beam = 0.2 + 0.08 * random.unit();
    fillWhere(board, depth, [&](Cell cell) {
        const double down = static_cast<double>(cell.row) / depth;
        // One beam runs from -0.95 at the top to 0.95 at the bottom and the other is its mirror
        // image; they meet halfway down, where this is 0. The smallest beam, 0.2, reaches 1.4 half
        // steps to each side, enough to catch a cell in every row.
        const double first = -0.95 + 1.9 * down;
        return std::abs(across(cell) - first) <= beam || std::abs(across(cell) + first) <= beam;
    });
}
