#include "game/module/GameSession.h"

#include "engine/core/Director.h"
#include "game/module/GameModule.h"

GameSession::GameSession(reef::Backend& backend, const std::string& settingsFile)
    : engine(backend, settingsFile) {}

GameSession::~GameSession() {
    GameModule::end();
    // The screen showing leaves before the game's services go, as it would for the next screen.
    reef::Director::getInstance().reset();
    GameModule::forgetEverything();
}

void GameSession::start() {
    GameModule::initLoad();
}
