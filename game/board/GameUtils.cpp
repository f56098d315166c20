#include "game/board/GameUtils.h"

#include <cstdlib>
#include <ctime>

void GameUtils::init() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

int GameUtils::random(int low, int high) {
    // The span is computed wide so that a full int range cannot overflow.
    const long long span = static_cast<long long>(high) - low + 1;
    if (span <= 0) {
        return low;
    }
    return static_cast<int>(low + std::rand() % span);
}
