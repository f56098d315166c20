/*
 * Runs a launcher session from one counter, drawnFrames. Polling hands over the script's events
 * for the frame about to be drawn, rendering advances the counter and takes the pictures due, and
 * waiting may advance it by the frames slept through. framesBeforeDue() bounds such a wait so that
 * the counter cannot jump over an event, a numbered picture or the last frame. nextEvent only
 * moves forward, so an event is delivered once. finish() belongs after the loop, because it
 * settles whatever pendingShots still holds.
 */
#include "app/ScriptedBackend.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/Director.h"

using reef::InputEvent;
using reef::KeyCode;
using reef::Vec2;

namespace {

// The one pad of a script.
constexpr int SCRIPTED_PAD = 0;

void addScripted(const InputScript::Event& event, std::vector<InputEvent>& out) {
    const Vec2 at(event.x, event.y);
    switch (event.kind) {
        case InputScript::Kinds::TOUCH_DOWN:
            out.push_back(InputEvent::touch(InputEvent::Type::TOUCH_BEGAN, event.touchId, at));
            break;
        case InputScript::Kinds::TOUCH_MOVE:
            out.push_back(InputEvent::touch(InputEvent::Type::TOUCH_MOVED, event.touchId, at));
            break;
        case InputScript::Kinds::TOUCH_UP:
            out.push_back(InputEvent::touch(InputEvent::Type::TOUCH_ENDED, event.touchId, at));
            break;
        case InputScript::Kinds::TOUCH_CANCEL:
            out.push_back(InputEvent::touch(InputEvent::Type::TOUCH_CANCELLED, event.touchId, at));
            break;
        case InputScript::Kinds::BACK:
            // One script event stands for a whole tap: press and release arrive in the same poll,
            // so the script needs no second event to let go of the key.
            out.push_back(InputEvent::keyEvent(InputEvent::Type::KEY_PRESSED, KeyCode::KEY_BACK));
            out.push_back(InputEvent::keyEvent(InputEvent::Type::KEY_RELEASED, KeyCode::KEY_BACK));
            break;
        case InputScript::Kinds::QUIT:
            out.push_back(InputEvent::keyEvent(InputEvent::Type::QUIT, KeyCode::KEY_NONE));
            break;
        case InputScript::Kinds::KEY_DOWN:
        case InputScript::Kinds::KEY_UP:
            out.push_back(InputEvent::keyEvent(event.kind == InputScript::Kinds::KEY_DOWN
                                                   ? InputEvent::Type::KEY_PRESSED
                                                   : InputEvent::Type::KEY_RELEASED,
                                               event.key, event.modifiers));
            break;
        case InputScript::Kinds::PAD_DOWN:
        case InputScript::Kinds::PAD_UP:
            out.push_back(InputEvent::padButton(event.kind == InputScript::Kinds::PAD_DOWN
                                                    ? InputEvent::Type::PAD_BUTTON_PRESSED
                                                    : InputEvent::Type::PAD_BUTTON_RELEASED,
                                                SCRIPTED_PAD, event.button));
            break;
        case InputScript::Kinds::STICK:
            out.push_back(
                InputEvent::padAxis(SCRIPTED_PAD, reef::ControllerAxes::LEFT_X, event.stick));
            break;
        case InputScript::Kinds::FOCUS_LOST:
            out.push_back(InputEvent::plain(InputEvent::Type::FOCUS_LOST));
            break;
        case InputScript::Kinds::FOCUS_GAINED:
            out.push_back(InputEvent::plain(InputEvent::Type::FOCUS_GAINED));
            break;
    }
}

}  // namespace

ScriptedBackend::ScriptedBackend(reef::ScreenshotBackend& inner, InputScript script, int lastFrame,
                                 std::vector<LauncherOptions::Screenshot> screenshots)
    : inner(inner),
      script(std::move(script)),
      lastFrame(lastFrame),
      pendingShots(std::move(screenshots)) {}

void ScriptedBackend::pollEvents(std::vector<InputEvent>& out) {
    // After the last frame nothing is waited for: not the next frame's time, nor its input.
    if (reachedLastFrame()) {
        // Every later poll answers QUIT again, without asking the inner backend.
        out.push_back(InputEvent::keyEvent(InputEvent::Type::QUIT, KeyCode::KEY_NONE));
        return;
    }
    inner.pollEvents(out);
    // The window loop may run no step, or several, between two drawn frames: a frame's events
    // go to the first step after the previous frame was drawn.
    const int upcoming = drawnFrames + 1;
    const std::vector<InputScript::Event>& events = script.events();
    // Events must be in frame order, since the walk stops at the first later one. With 4 frames
    // drawn, upcoming is 5: events of frame 5 or earlier go out and one of frame 6 stays. A second
    // step before the next draw finds nextEvent already past them and adds nothing.
    while (nextEvent < events.size() && events[nextEvent].frame <= upcoming) {
        addScripted(events[nextEvent++], out);
    }
}

void ScriptedBackend::render(const reef::DrawList& drawList) {
    // Draw, count, then take pictures: the first render is frame 1, and a picture asked for frame
    // 1 has to be saved after it.
    inner.render(drawList);
    ++drawnFrames;
    takeScreenshots(drawnFrames);
}

double ScriptedBackend::waitForInput(double seconds) {
    const int free = framesBeforeDue();
    // Something is due in the upcoming frame, so it must be drawn without any sleep.
    if (free <= 0) return 0.0;
    const double frame = reef::Director::getInstance().getAnimationInterval();
    // With 10 frames drawn and the next event at frame 15, free is 4, so the wait lasts at most
    // four frame periods.
    const double waited = inner.waitForInput(std::min(seconds, free * frame));
    // The frame after a wait is drawn at once, in the last period waited through.
    const int waitedThrough = static_cast<int>(std::lround(waited / frame)) - 1;
    // A wait of six periods counts five here, and the render that follows counts the sixth. The
    // lower clamp covers a wait cut short at once, which gives -1; the upper one keeps an overlong
    // sleep from moving the upcoming frame past the one that is due.
    drawnFrames += std::clamp(waitedThrough, 0, free);
    return waited;
}

// Answers the smallest distance from the upcoming frame to anything due. Zero or less means that
// the upcoming frame is itself due, and INT_MAX that nothing limits the wait.
int ScriptedBackend::framesBeforeDue() const {
    const int upcoming = drawnFrames + 1;
    int free = INT_MAX;
    if (lastFrame > 0) free = lastFrame - upcoming;
    const std::vector<InputScript::Event>& events = script.events();
    if (nextEvent < events.size()) free = std::min(free, events[nextEvent].frame - upcoming);
    for (const LauncherOptions::Screenshot& shot : pendingShots) {
        // A LAST_FRAME picture holds frame 0, which would give a negative distance and prevent
        // every wait; lastFrame above already stands for it.
        if (shot.frame != LauncherOptions::LAST_FRAME) free = std::min(free, shot.frame - upcoming);
    }
    return free;
}

void ScriptedBackend::takeScreenshots(int frame) {
    std::vector<LauncherOptions::Screenshot> owed;
    for (const LauncherOptions::Screenshot& shot : pendingShots) {
        // Frames count from 1, so with lastFrame 0 the second test never holds and a LAST_FRAME
        // picture stays owed until finish().
        const bool due = shot.frame == frame ||
                         (shot.frame == LauncherOptions::LAST_FRAME && frame == lastFrame);
        if (!due) {
            owed.push_back(shot);
        } else if (!inner.saveScreenshot(shot.path)) {
            // A failed picture is reported and dropped, not tried again on a later frame, which
            // would show something else.
            failures.push_back("cannot write the screenshot " + shot.path);
        }
    }
    pendingShots = std::move(owed);
}

std::vector<std::string> ScriptedBackend::finish() {
    for (const LauncherOptions::Screenshot& shot : pendingShots) {
        // A numbered picture still owed cannot be made up for now: the frame on show is not the
        // one it asked for.
        if (shot.frame != LauncherOptions::LAST_FRAME) {
            failures.push_back(
                "the screenshot " + shot.path + " of frame " + std::to_string(shot.frame) +
                " was never drawn: the run ended at frame " + std::to_string(drawnFrames));
        } else if (drawnFrames == 0) {
            failures.push_back("the screenshot " + shot.path + " was never drawn: no frame ran");
        } else if (!inner.saveScreenshot(shot.path)) {
            failures.push_back("cannot write the screenshot " + shot.path);
        }
    }
    pendingShots.clear();
    // The exchange empties failures as well, so a second call reports nothing twice.
    return std::exchange(failures, {});
}
