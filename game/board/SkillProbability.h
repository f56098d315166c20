/*
 * Ties a skill to an interval of draw values, so that a drawn number can be turned into a skill by
 * asking ranges whether they contain it. The width sets the chance: 1 to 50 covers 50 of 1000
 * draws, or 5 percent.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/board/GameEnums.h"

// One skill's range of draw values in a draw over 1 to 1000, both ends included.
class SkillProbability : public reef::Ref {
public:
    static SkillProbability* make(BubbleSkills skill, int start, int end);
    SkillProbability() = default;

    bool initWithParams(BubbleSkills skill, int start, int end);
    bool isInRange(int v) const;

    virtual int getStart() const { return start; }
    virtual void setStart(int v) { start = v; }
    virtual int getEnd() const { return end; }
    virtual void setEnd(int v) { end = v; }
    virtual BubbleSkills getSkill() const { return skill; }
    virtual void setSkill(BubbleSkills s) { skill = s; }

private:
    // The default range 0 to 0 contains only 0, which a draw from 1 upwards does not hit.
    int start = 0;
    int end = 0;
    BubbleSkills skill = SKILL_NONE;
};
