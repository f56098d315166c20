#pragma once

// The game's start-up and shutdown around the engine's frames.
class GameModule {
public:
    // The start-up of a process: metrics, assets and language, random seed, host, sounds,
    // stored progress and texts, then the main menu as the first scene (the launcher calls
    // only this before its frames).
    static void initLoad();
    // The shutdown: lets go of the saved run, the records and the audio engine. It runs at
    // most once after a start-up, whether the exit dialog or the closed window asks first.
    static void end();
    // After end(): every game service that lives for the process (records, saved run, texts,
    // platform) is dropped, so that the next start-up reads everything from the files again.
    // GameSession calls it between the game's shutdown and the engine's.
    static void forgetEverything();

private:
    static void initSystems();
    // The game scenes sit above the screens: the loading screen learns how to make them, and
    // they leave through the loading screen.
    static void connectScenes();
    static void logLanguage();

    static inline bool started = false;
};
