// reef-demo: the launcher around the engine's demo scene instead of the game, with the same
// options as marble-cove. It shows the engine and its backends at work.
#include <cstdio>
#include <string>

#include "app/Launcher.h"
#include "app/LauncherOptions.h"
#include "app/demo/DemoScene.h"
#include "engine/core/Director.h"

int main(int argc, char** argv) {
    LauncherOptions options;
    if (const auto done = LauncherOptions::read(
            argc, argv, "reef-demo",
            "Shows the reef engine's demo scene with the launcher of Marble Cove.", options)) {
        return *done;
    }
    Launcher launcher(options);
    std::string error;
    if (const int status = launcher.start(error); status != Launcher::EXIT_OK) {
        std::fprintf(stderr, "reef-demo: %s\n", error.c_str());
        return status;
    }
    reef::Director::getInstance().runWithScene(DemoScene::create());
    launcher.run();
    const int status = launcher.finish();
    for (const std::string& problem : launcher.problems()) {
        std::fprintf(stderr, "reef-demo: %s\n", problem.c_str());
    }
    return status;
}
