/*
 * Builds skill ranges as autoreleased objects, so a caller that wants to keep one must hold a
 * reference to it.
 */
#include "game/board/SkillProbability.h"

SkillProbability* SkillProbability::make(BubbleSkills skill, int start, int end) {
    auto* range = new SkillProbability();
    range->initWithParams(skill, start, end);
    return reef::autoreleased(range);
}

bool SkillProbability::initWithParams(BubbleSkills s, int first, int last) {
    skill = s;
    start = first;
    end = last;
    return true;
}

// A range whose start lies above its end matches nothing; one with equal ends matches a single
// value.
bool SkillProbability::isInRange(int v) const {
    return start <= v && v <= end;
}
