/*
 * Paints the occupied cells of a board with palette colours in the chosen pattern, then repairs
 * the colour counts. The repair order matters: useWholePalette first brings in missing colours,
 * perhaps with only one or two bubbles, and growSmallColours then enlarges such colours or has
 * relocate move them. The random generator is held by reference, so it must outlive the painter.
 */
#include "tools/levelgen/ColourPainter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
using Cell = HexBoard::Cell;

// Average bubbles per patch at fragmentation 0 and, below, at 1; paintPatches interpolates between
// them, so 0.5 gives 6.
constexpr double LARGEST_GROUP = 9.0;
constexpr double SMALLEST_GROUP = 3.0;
constexpr int MIN_COLOUR_BUBBLES = 3;
// Wide stripes and big blocks belong to the first lessons only.
constexpr double COARSE_BELOW = 0.15;

double pixelX(Cell cell) {
    return HexBoard::halfX(cell) * HexBoard::HALF_STEP_PX;
}
double pixelY(Cell cell) {
    return cell.row * HexBoard::ROW_GAP_PX;
}
}  // namespace

ColourPainter::ColourPainter(reef::Random& random, std::vector<int> palette, double fragmentation)
    : random(random),
      palette(std::move(palette)),
      fragmentation(std::clamp(fragmentation, 0.0, 1.0)) {
    // The parameters hide the members of the same name, and the palette parameter has already been
    // moved from; without this-> the shuffle would work on what is left of it.
    this->random.shuffle(this->palette);
}

// Wraps any band number into the palette, which must not be empty. The remainder of a negative
// number is negative in C++, hence the second step: band -1 with 5 colours gives -1, then 4.
int ColourPainter::stripeColour(int band) const {
    const int size = static_cast<int>(palette.size());
    return palette[static_cast<std::size_t>(((band % size) + size) % size)];
}

void ColourPainter::paint(HexBoard& board, ColourPattern pattern) {
    const bool coarse = fragmentation < COARSE_BELOW;
    const int lowest = std::max(1, board.lowestRow());
    for (const Cell& cell : board.occupiedCells()) {
        const int x = HexBoard::halfX(cell);
        switch (pattern) {
            case ColourPattern::ROWS:
                board.set(cell, stripeColour(cell.row / (coarse ? 2 : 1)));
                break;
            case ColourPattern::COLUMNS:
                // Integer division makes the stripes: x of 1 to 4 is band 0 when coarse, while
                // otherwise 1 and 2 are band 0 and 3 and 4 are band 1.
                board.set(cell, stripeColour((x - 1) / (coarse ? 4 : 2)));
                break;
            case ColourPattern::DIAGONAL:
                // One row down counts as two half steps sideways, which slants the stripes: x 6 in
                // row 0 and x 4 in row 1 both give 6, so they share a band.
                board.set(cell, stripeColour((x + 2 * cell.row) / (coarse ? 4 : 3)));
                break;
            case ColourPattern::CHECKER:
                // Adding the column band to the row band moves the colour on by one for each block
                // sideways or down.
                board.set(cell,
                          stripeColour((x - 1) / (coarse ? 4 : 2) + cell.row / (coarse ? 2 : 1)));
                break;
            case ColourPattern::RINGS: {
                // Rings are measured in pixels from the middle of the bubbles' height: a distance
                // of 150 falls in band 2, or in band 1 when coarse.
                const double dx = (x - HexBoard::MIDDLE) * HexBoard::HALF_STEP_PX;
                const double dy = (cell.row - lowest / 2.0) * HexBoard::ROW_GAP_PX;
                const double band = coarse ? 110.0 : 70.0;
                board.set(cell,
                          stripeColour(static_cast<int>(std::sqrt(dx * dx + dy * dy) / band)));
                break;
            }
            // These patterns need the whole board at once, so they are painted after the loop.
            case ColourPattern::PATCHES:
            case ColourPattern::MIRRORED:
            case ColourPattern::SCATTER:
                break;
        }
    }
    if (pattern == ColourPattern::PATCHES || pattern == ColourPattern::MIRRORED) {
        paintPatches(board, pattern == ColourPattern::MIRRORED);
    } else if (pattern == ColourPattern::SCATTER) {
        paintScatter(board);
    }
    useWholePalette(board);
    growSmallColours(board);
}

void ColourPainter::growSmallColours(HexBoard& board) {
    // The shooter deals every colour on the board equally often, so a colour with one or two
    // bubbles would waste shots: it grows over its neighbours until it forms a cluster.
    std::map<int, int> counts;
    for (const Cell& cell : board.occupiedCells()) {
        ++counts[board.get(cell)];
    }
    for (int colour : palette) {
        // Each round recolours one neighbour and then scans again, so a colour with one bubble
        // needs two rounds. A colour with none is left alone.
        for (bool grown = true;
             grown && counts[colour] > 0 && counts[colour] < MIN_COLOUR_BUBBLES;) {
            grown = false;
            for (const Cell& cell : board.occupiedCells()) {
                if (board.get(cell) != colour) {
                    continue;
                }
                for (const Cell& next : board.neighbours(cell)) {
                    const int other = board.get(next);
                    // The giver must have at least four bubbles, so it keeps three and does not
                    // become a small colour itself. Zero is an empty cell.
                    if (other != 0 && other != colour && counts[other] > MIN_COLOUR_BUBBLES) {
                        board.set(next, colour);
                        --counts[other];
                        ++counts[colour];
                        grown = true;
                        break;
                    }
                }
                if (grown) {
                    break;
                }
            }
        }
        if (counts[colour] > 0 && counts[colour] < MIN_COLOUR_BUBBLES) {
            relocate(board, colour, counts);
        }
    }
}

void ColourPainter::relocate(HexBoard& board, int colour, std::map<int, int>& counts) {
    // Hemmed in by colours that cannot spare a bubble, the colour moves: its bubbles take a
    // neighbour's colour and it settles on three touching bubbles elsewhere.
    const HexBoard before = board;
    const std::map<int, int> countsBefore = counts;
    for (const Cell& cell : board.occupiedCells()) {
        if (board.get(cell) != colour) {
            continue;
        }
        for (const Cell& next : board.neighbours(cell)) {
            const int other = board.get(next);
            if (other != 0 && other != colour) {
                board.set(cell, other);
                ++counts[other];
                --counts[colour];
                break;
            }
        }
    }
    for (const Cell& cell : board.occupiedCells()) {
        // The cell and its first two occupied neighbours; both touch the cell, though not
        // necessarily each other.
        std::vector<Cell> triple = {cell};
        for (const Cell& next : board.neighbours(cell)) {
            if (board.occupied(next) && triple.size() < MIN_COLOUR_BUBBLES) {
                triple.push_back(next);
            }
        }
        std::map<int, int> taken;
        for (const Cell& member : triple) {
            ++taken[board.get(member)];
        }
        // Every colour in the triple must keep three bubbles: one with 5 may give 2, one with 4
        // may not.
        const bool spare = triple.size() == MIN_COLOUR_BUBBLES &&
                           std::all_of(taken.begin(), taken.end(), [&](const auto& entry) {
                               return entry.first != colour &&
                                      counts[entry.first] - entry.second >= MIN_COLOUR_BUBBLES;
                           });
        // A bubble that found no other colour beside it kept its own, so the count is not zero;
        // every triple is then refused and the old board returns.
        if (spare && counts[colour] == 0) {
            for (const Cell& member : triple) {
                // The count is lowered first, while the cell still holds its old colour.
                --counts[board.get(member)];
                board.set(member, colour);
            }
            counts[colour] = MIN_COLOUR_BUBBLES;
            return;
        }
    }
    board = before;
    counts = countsBefore;
}

// Scatters coloured seeds and gives each bubble the colour of its nearest seed. The board must
// hold at least one bubble, since seeds are placed on occupied cells.
void ColourPainter::paintPatches(HexBoard& board, bool mirrored) {
    const std::vector<Cell> cells = board.occupiedCells();
    const double groupSize = LARGEST_GROUP - (LARGEST_GROUP - SMALLEST_GROUP) * fragmentation;
    // 60 bubbles at a group size of 6 make 10 seeds, but there are never fewer seeds than colours.
    const int seeds = std::max(static_cast<int>(palette.size()),
                               static_cast<int>(std::lround(cells.size() / groupSize)));
    struct Seed {
        double x;
        double y;
        int colour;
    };
    std::vector<Seed> placed;
    for (int i = 0; i < seeds; ++i) {
        const Cell& at =
            cells[static_cast<std::size_t>(random.range(0, static_cast<int>(cells.size()) - 1))];
        double x = pixelX(at);
        if (mirrored) {
            // Folds the right half onto the left: with the middle at 200, 260 becomes 140. Bubbles
            // are folded the same way below, so mirrored positions find the same seed.
            x = HexBoard::MIDDLE * HexBoard::HALF_STEP_PX -
                std::abs(x - HexBoard::MIDDLE * HexBoard::HALF_STEP_PX);
        }
        placed.push_back({x, pixelY(at), stripeColour(i)});
    }
    for (const Cell& cell : cells) {
        double x = pixelX(cell);
        if (mirrored) {
            x = HexBoard::MIDDLE * HexBoard::HALF_STEP_PX -
                std::abs(x - HexBoard::MIDDLE * HexBoard::HALF_STEP_PX);
        }
        const Seed* nearest = &placed.front();
        double best = 1e18;
        for (const Seed& seed : placed) {
            const double d =
                (seed.x - x) * (seed.x - x) + (seed.y - pixelY(cell)) * (seed.y - pixelY(cell));
            // On a tie the seed placed first wins, so a later seed on the same spot colours
            // nothing.
            if (d < best) {
                best = d;
                nearest = &seed;
            }
        }
        board.set(cell, nearest->colour);
    }
}

void ColourPainter::paintScatter(HexBoard& board) {
    // Each bubble mostly repeats a colour already painted beside or above it, so runs form.
    const double stick = 0.7 - 0.35 * fragmentation;
    // The outline's cells are already occupied, so a separate board records which ones have
    // received their colour in this pass.
    HexBoard painted(board.rows());
    for (const Cell& cell : board.occupiedCells()) {
        std::vector<int> near;
        for (const Cell& next : board.neighbours(cell)) {
            if (painted.occupied(next)) {
                near.push_back(painted.get(next));
            }
        }
        // The chance to repeat runs from 0.7 at fragmentation 0 to 0.35 at 1. A colour found on
        // two neighbours is listed twice. With no painted neighbour the palette decides.
        const int colour = !near.empty() && random.chance(stick)
                               ? random.pick(near)
                               : palette[static_cast<std::size_t>(
                                     random.range(0, static_cast<int>(palette.size()) - 1))];
        painted.set(cell, colour);
        board.set(cell, colour);
    }
}

void ColourPainter::useWholePalette(HexBoard& board) {
    std::map<int, int> counts;
    for (const Cell& cell : board.occupiedCells()) {
        ++counts[board.get(cell)];
    }
    std::vector<Cell> cells = board.occupiedCells();
    // Shuffled so that the bubbles taken over are not always the first ones in board order.
    random.shuffle(cells);
    for (int colour : palette) {
        if (counts[colour] > 0) {
            continue;
        }
        // A missing colour takes over a pair of bubbles of a colour that has plenty to spare,
        // so it appears as a group that one shot can clear.
        for (const Cell& cell : cells) {
            const int old = board.get(cell);
            // A giver with 4 bubbles is left with 3. If no colour has 4, the missing colour stays
            // off the board.
            if (old == colour || counts[old] < 4) {
                continue;
            }
            board.set(cell, colour);
            --counts[old];
            ++counts[colour];
            for (const Cell& next : board.neighbours(cell)) {
                // The second bubble needs a giver that still has 4, so one that started with 4
                // gives a single bubble, and growSmallColours tries to enlarge it later.
                if (board.get(next) == old && counts[old] >= 4) {
                    board.set(next, colour);
                    --counts[old];
                    ++counts[colour];
                    break;
                }
            }
            break;
        }
    }
}
