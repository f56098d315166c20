/*
 * Builds the two preset players and looks one up by name. Both table readers go through byName, so
 * a row that names a third model is refused there.
 */
#include "tools/levelcheck/PlayerModel.h"

PlayerModel PlayerModel::expert() {
    return PlayerModel{.name = "expert",
                       .aimCount = 161,
                       .aimErrorDegrees = 0.7,
                       .aimFrames = 60,
                       .plansFollowUp = true,
                       .foreseesCreatures = true,
                       .seesUnderInk = true,
                       .swapMargin = 0};
}

PlayerModel PlayerModel::casual() {
    return PlayerModel{.name = "casual",
                       .aimCount = 41,
                       .aimErrorDegrees = 1.5,
                       .aimFrames = 150,
                       .plansFollowUp = false,
                       .foreseesCreatures = false,
                       .seesUnderInk = false,
                       .swapMargin = 4.0};
}

bool PlayerModel::byName(const std::string& name, PlayerModel& model) {
    // Both presets are built afresh on each call. The match is copied whole, and an unknown name
    // leaves `model` as the caller had it.
    for (const PlayerModel& known : {expert(), casual()}) {
        if (known.name == name) {
            model = known;
            return true;
        }
    }
    return false;
}
