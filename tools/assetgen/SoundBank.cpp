/*
 * Holds a recipe for each sound effect and turns it into an Ogg file. A recipe layers tones and
 * noises on a SoundSynth; sounds() lists the recipes with a file name and a loudness level, and
 * write() runs one, levels it and saves it. Recipes are plain functions without shared state, so
 * they can run in any order. In each of them, start plus length of every part stays below the
 * number given to the constructor.
 */
#include "tools/assetgen/SoundBank.h"

namespace assetgen {

namespace {
using Wave = SoundSynth::Wave;
// Base loudness, multiplied by a sound's level in write(): 1.15 gives 0.161 and 0.7 gives 0.098.
constexpr double TARGET_RMS = 0.14;
constexpr double MAX_PEAK = 0.85;

SoundSynth shoot() {
    SoundSynth s(0.2);
    s.noise(0, 0.18, 0.5, 2500, 0.02, 0.05, 11);
    s.tone(0, 0.15, 500, 900, 0.2, Wave::SINE, 0.01, 0.06);
    return s;
}

SoundSynth fixBubble() {
    // A soft knock of glass on stone.
    SoundSynth s(0.16);
    s.tone(0, 0.14, 260, 150, 0.8, Wave::SINE, 0.002, 0.035);
    s.tone(0, 0.05, 1200, 900, 0.15, Wave::TRIANGLE, 0.001, 0.01);
    s.noise(0, 0.03, 0.25, 3000, 0.001, 0.006, 12);
    return s;
}

SoundSynth bomb() {
    SoundSynth s(1.1);
    s.noise(0, 1.05, 0.9, 500, 0.004, 0.28, 13);
    s.tone(0, 0.9, 90, 32, 0.9, Wave::SINE, 0.003, 0.25);
    s.noise(0, 0.08, 0.5, 6000, 0.001, 0.02, 14);
    return s;
}

SoundSynth laser() {
    SoundSynth s(0.32);
    s.tone(0, 0.3, 2000, 260, 0.35, Wave::SQUARE, 0.003, 0.12);
    s.tone(0, 0.3, 2600, 500, 0.3, Wave::SINE, 0.003, 0.1);
    return s;
}

SoundSynth doubleScore() {
    SoundSynth s(0.4);
    s.tone(0, 0.2, 988, 988, 0.5, Wave::SINE, 0.003, 0.07);
    // Starts at 0.09 while the first note still runs until 0.2, so the two overlap.
    s.tone(0.09, 0.3, 1319, 1319, 0.5, Wave::SINE, 0.003, 0.1);
    return s;
}

SoundSynth lighting() {
    // The crack, then the roll of thunder under it.
    SoundSynth s(1.4);
    s.noise(0, 0.06, 1.0, 9000, 0.0005, 0.015, 15);
    s.noise(0.02, 0.12, 0.7, 4000, 0.001, 0.03, 16);
    s.noise(0.05, 1.3, 0.8, 300, 0.05, 0.4, 17);
    s.noise(0.3, 0.6, 0.4, 700, 0.02, 0.2, 18);
    return s;
}

SoundSynth pushUp() {
    SoundSynth s(0.55);
    s.tone(0, 0.5, 220, 880, 0.5, Wave::TRIANGLE, 0.02, 0.3);
    s.tone(0, 0.5, 440, 1760, 0.15, Wave::SINE, 0.02, 0.25);
    s.noise(0, 0.5, 0.12, 3000, 0.2, 0.2, 19);
    return s;
}

SoundSynth pullDown() {
    SoundSynth s(0.55);
    // The pitches of pushUp with start and end swapped, so the two sounds mirror each other.
    s.tone(0, 0.5, 880, 220, 0.5, Wave::TRIANGLE, 0.02, 0.3);
    s.tone(0, 0.5, 1760, 440, 0.15, Wave::SINE, 0.02, 0.25);
    s.noise(0, 0.5, 0.12, 1500, 0.05, 0.2, 20);
    return s;
}

SoundSynth recoil() {
    // The whole board grinds one row down.
    SoundSynth s(0.7);
    s.noise(0, 0.65, 0.8, 220, 0.03, 0.25, 21);
    s.tone(0, 0.4, 70, 45, 0.7, Wave::SINE, 0.005, 0.12);
    s.noise(0.05, 0.3, 0.25, 1200, 0.01, 0.08, 22);
    return s;
}

SoundSynth pressure() {
    SoundSynth s(0.5);
    // Two equal beeps: the first ends at 0.16, leaving a gap of 0.06 before the second.
    for (double at : {0.0, 0.22}) {
        s.tone(at, 0.16, 520, 500, 0.5, Wave::TRIANGLE, 0.005, 0.08);
        s.tone(at, 0.16, 1040, 1000, 0.12, Wave::SINE, 0.005, 0.06);
    }
    return s;
}

SoundSynth win() {
    SoundSynth s(1.2);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.12 apart and last 0.2, so they run into each other; the last one is held
        // for 0.7 and ends at 1.06.
        double length = i == 3 ? 0.7 : 0.2;
        s.tone(i * 0.12, length, notes[i], notes[i], 0.4, Wave::TRIANGLE, 0.005,
               i == 3 ? 0.35 : 0.1);
        // A quieter tone one octave higher brightens each note.
        s.tone(i * 0.12, length, notes[i] * 2, notes[i] * 2, 0.12, Wave::SINE, 0.005, 0.08);
    }
    return s;
}

SoundSynth lose() {
    SoundSynth s(1.3);
    const double notes[] = {392.0, 349.23, 293.66, 246.94};
    for (int i = 0; i < 4; ++i) {
        double length = i == 3 ? 0.6 : 0.24;
        // Only the last note slides, from 246.94 down to about 210, to give a sinking end.
        double end = i == 3 ? notes[i] * 0.85 : notes[i];
        s.tone(i * 0.22, length, notes[i], end, 0.45, Wave::TRIANGLE, 0.01, i == 3 ? 0.3 : 0.12);
    }
    return s;
}

SoundSynth star() {
    SoundSynth s(0.9);
    s.tone(0, 0.85, 1568, 1568, 0.4, Wave::SINE, 0.002, 0.3);
    s.tone(0, 0.85, 2349, 2349, 0.25, Wave::SINE, 0.002, 0.22);
    s.tone(0.06, 0.8, 3136, 3140, 0.2, Wave::SINE, 0.002, 0.18);
    return s;
}

SoundSynth switchBubble() {
    SoundSynth s(0.1);
    s.noise(0, 0.02, 0.4, 5000, 0.0005, 0.004, 23);
    s.tone(0, 0.06, 1300, 800, 0.4, Wave::SINE, 0.001, 0.015);
    s.tone(0.035, 0.05, 900, 1400, 0.3, Wave::SINE, 0.001, 0.012);
    return s;
}

SoundSynth locked() {
    // Two dull knocks on a closed door.
    SoundSynth s(0.3);
    for (double at : {0.0, 0.11}) {
        s.tone(at, 0.09, 190, 150, 0.6, Wave::TRIANGLE, 0.002, 0.05);
        // The two knocks get different last numbers, as do all the noise calls in these recipes.
        s.noise(at, 0.03, 0.25, 900, 0.001, 0.01, at > 0.0 ? 41 : 40);
    }
    return s;
}

SoundSynth clearBubbles() {
    // A cascade of pops, each a little higher than the last.
    SoundSynth s(0.5);
    for (int i = 0; i < 6; ++i) {
        double at = i * 0.055;
        // The start pitch climbs from 600 to 1050 over the six pops, and each pop sweeps up to 2.2
        // times its own start. The last begins at 0.275 and ends at 0.335.
        double pitch = 600 + i * 90;
        s.tone(at, 0.06, pitch, pitch * 2.2, 0.45, Wave::SINE, 0.001, 0.015);
        s.noise(at, 0.02, 0.2, 4000, 0.0005, 0.005, 30 + i);
    }
    return s;
}
}  // namespace

const std::vector<SoundBank::Sound>& SoundBank::sounds() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The table stores the recipe functions themselves; no sound is computed until write()
    // calls one.
    static const std::vector<Sound> all = {
        {"shoot", shoot, 0.7},
        {"fix_bubble", fixBubble, 0.75},
        {"bomb", bomb, 1.15},
        {"laser", laser, 0.85},
        {"double", doubleScore, 0.85},
        {"lighting", lighting, 1.15},
        {"push_up", pushUp, 1.0},
        {"pull_down", pullDown, 1.0},
        {"recoil", recoil, 1.1},
        {"pressure", pressure, 0.9},
        {"win", win, 1.0},
        {"lose", lose, 1.0},
        {"star", star, 0.8},
        {"switch_bubble", switchBubble, 0.7},
        {"clear_bubbles", clearBubbles, 0.85},
        {"locked", locked, 0.8},
    };
    return all;
}

bool SoundBank::write(const Sound& sound, int serial, const std::filesystem::path& soundsDir) {
    SoundSynth synth = sound.make();
    // Levelling comes after the whole recipe and before saving. The volumes inside a recipe
    // therefore set the balance between its parts, while level sets the sound against the others.
    synth.normalise(TARGET_RMS * sound.level, MAX_PEAK);
    // The directory and the serial are used just as the caller gives them, and the result of the
    // save is returned.
    return synth.writeOgg(soundsDir / (sound.name + ".ogg"), serial);
}

}  // namespace assetgen
