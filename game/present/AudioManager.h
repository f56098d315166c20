#pragma once

#include <string>

// The game's only way to make sound: one operation per game event. Every effect plays once,
// and only while the sound switch is on; the switch is read at each call, so muting in a
// menu silences the very next effect.
class AudioManager {
public:
    static void init();
    static void end();
    static void playSound(const std::string& file, bool loop);

    // Firing and the double-score prop have files but stay silent.
    static void playShoot() {}
    static void playDouble() {}
    static void playFixBubble();
    static void playBomb();
    static void playLaser();
    static void playLighting();
    static void playPushUp();
    static void playPullDown();
    static void playRecoil();
    static void playPressure();
    static void playWin();
    static void playLose();
    static void playStar();
    static void playSwitchBubble();
    static void playClearBubbles();
    // A tap on a locked level or season.
    static void playLocked();
    // The game has no background music.
    static void playMusic() {}
    static void stopMusic() {}

    static constexpr const char* SHOOT = "sounds/shoot.ogg";
    static constexpr const char* FIX_BUBBLE = "sounds/fix_bubble.ogg";
    static constexpr const char* BOMB = "sounds/bomb.ogg";
    static constexpr const char* LASER = "sounds/laser.ogg";
    static constexpr const char* DOUBLE = "sounds/double.ogg";
    static constexpr const char* LIGHTING = "sounds/lighting.ogg";
    static constexpr const char* PUSH_UP = "sounds/push_up.ogg";
    static constexpr const char* PULL_DOWN = "sounds/pull_down.ogg";
    static constexpr const char* RECOIL = "sounds/recoil.ogg";
    static constexpr const char* PRESSURE = "sounds/pressure.ogg";
    static constexpr const char* WIN = "sounds/win.ogg";
    static constexpr const char* LOSE = "sounds/lose.ogg";
    static constexpr const char* STAR = "sounds/star.ogg";
    static constexpr const char* SWITCH_BUBBLE = "sounds/switch_bubble.ogg";
    static constexpr const char* CLEAR_BUBBLES = "sounds/clear_bubbles.ogg";
    // Loaded when first played: the selection screens need it, the game does not.
    static constexpr const char* LOCKED = "sounds/locked.ogg";
    static constexpr int EFFECT_COUNT = 15;
    // Preload order: shoot first, clear bubbles last.
    static constexpr const char* PRELOADS[EFFECT_COUNT] = {
        SHOOT,  FIX_BUBBLE, BOMB, LASER, DOUBLE, LIGHTING,      PUSH_UP,      PULL_DOWN,
        RECOIL, PRESSURE,   WIN,  LOSE,  STAR,   SWITCH_BUBBLE, CLEAR_BUBBLES};
};
