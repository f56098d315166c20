/*
 * Maps game kinds to frame names and builds sprites from them, with repeating animations for ink
 * bubbles and most creatures. The name functions return an empty string for a kind without a
 * frame, and the builders check for that before they ask for a sprite. The skilled randomBubble
 * sits on top: it draws a plain bubble and may hang a prop on it, or goes straight to product for
 * a special one. Callers have to handle null, which stands for an unknown kind, a missing frame or
 * an empty colour set.
 */
#include "game/present/SpriteFactory.h"

#include <array>
#include <cstdio>
#include <iterator>

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Animal.h"
#include "game/board/Bubble.h"
#include "game/board/GameUtils.h"
#include "game/present/AnimationFactory.h"
#include "game/present/AssetsHelper.h"

namespace {

// Praise words by the smallest count that earns them, highest first.
struct PraiseWord {
    int minCount;
    const char* frame;
    const char* chineseFrame;
};
// praiseWordFrameName takes the first row whose minimum is reached, so the rows must stay in
// descending order. A row with a smaller minimum placed higher would hide those below it.
constexpr PraiseWord PRAISE_WORDS[] = {
    {20, "amazing.png", "amazing.png"},
    {15, "awesome.png", "awesome_cn.png"},
    {12, "wonderful.png", "wonderful_cn.png"},
    {10, "excellent.png", "excellent_cn.png"},
    {8, "great.png", "great_cn.png"},
    {6, "good.png", "good_cn.png"},
    {SpriteFactory::PRAISE_MIN_COUNT, "cool.png", "cool_cn.png"},
};

// A frame animation repeated forever, or null when none of its frames exist: an animation
// without frames would never take any time.
reef::Action* forever(reef::Animation* animation) {
    // Null passes through here, so callers can hand over the result of animalAnimation unchecked.
    if (animation == nullptr || animation->getFrameCount() == 0) {
        return nullptr;
    }
    return reef::RepeatForever::create(reef::Animate::create(animation));
}

reef::Animation* animalAnimation(AnimalTypes type) {
    switch (type) {
        case ANIMAL_TORTOISE:
            return AnimationFactory::createTortoise();
        case ANIMAL_SLEEP_TORTOISE:
            return AnimationFactory::createSleepTortoise();
        case ANIMAL_2004:
            return AnimationFactory::create2004Ani();
        case ANIMAL_2008:
            return AnimationFactory::create2008Ani();
        case ANIMAL_2010:
            return AnimationFactory::create2010Ani();
        case ANIMAL_2020:
            return AnimationFactory::create2020Ani();
        // ANIMAL_TORTOISE_EGG ends up here: it has a frame name but no animation, so productAnimal
        // returns it as a still sprite.
        default:
            return nullptr;
    }
}

void runForever(reef::Sprite* sprite, reef::Animation* animation) {
    if (reef::Action* action = forever(animation)) {
        sprite->runAction(action);
    }
}

}  // namespace

std::string SpriteFactory::bubbleFrameName(BubbleTypes type) {
    switch (type) {
        case COLOR_A:
        case COLOR_B:
        case COLOR_C:
        case COLOR_D:
        case COLOR_E:
        case COLOR_F:
        case COLOR_G:
        case COLOR_H:
            // The letter comes from the distance to COLOR_A, so COLOR_C gives "c.png". This needs
            // the eight colour values to be consecutive and in this order in the enum.
            return std::string(1, static_cast<char>('a' + (type - COLOR_A))) + ".png";
        case BUBBLE_INK:
            return "ink_001.png";
        case BUBBLE_BOMB:
            return "bomb.png";
        case BUBBLE_LASER:
            return "laser.png";
        case BUBBLE_COLOR:
            return "color.png";
        default:
            return "";
    }
}

std::string SpriteFactory::propsFrameName(PropsTypes props) {
    switch (props) {
        case PROPS_STAR:
            return "star.png";
        case PROPS_THUNDER:
            return "thunder.png";
        case PROPS_PUSH_UP:
            return "push_up.png";
        case PROPS_DOUBLE_SCORE:
            return "double_score.png";
        case PROPS_PULL_DOWN:
            return "pull_down.png";
        default:
            return "";
    }
}

std::string SpriteFactory::animalFrameName(AnimalTypes type) {
    switch (type) {
        case ANIMAL_TORTOISE:
            return "tortoise_001.png";
        case ANIMAL_SLEEP_TORTOISE:
            return "sleep_tortoise_001.png";
        case ANIMAL_TORTOISE_EGG:
            return "tortoise_egg_001.png";
        case ANIMAL_2004:
            return "200004_moveright_001.png";
        case ANIMAL_2008:
            return "200008_moveright_001.png";
        case ANIMAL_2010:
            return "200010_moveright_001.png";
        case ANIMAL_2020:
            return "200020_moveright_001.png";
        default:
            return "";
    }
}

std::string SpriteFactory::praiseWordFrameName(int count, bool chinese) {
    // A count of 13 fails the rows for 20 and 15 and stops at the one for 12, "wonderful.png".
    for (const PraiseWord& word : PRAISE_WORDS) {
        if (count >= word.minCount) {
            return chinese ? word.chineseFrame : word.frame;
        }
    }
    // Counts below the smallest praised one also get the top word.
    return PRAISE_WORDS[0].frame;
}

Bubble* SpriteFactory::product(BubbleTypes type, float x, float y) {
    const std::string frame = bubbleFrameName(type);
    // Kinds without a frame name stop here, before any sprite is requested.
    if (frame.empty()) {
        return nullptr;
    }
    reef::Sprite* sprite = reef::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->setPosition(x, y);
    // Ink is the one bubble kind animated here; the others keep their single frame. The animation
    // is started on the sprite before the bubble is made from it.
    if (type == BUBBLE_INK) {
        runForever(sprite, AnimationFactory::createInkBubble());
    }
    return Bubble::createBySprite(sprite, type);
}

void SpriteFactory::addProps(Bubble* bubble, PropsTypes props) {
    // PROPS_NONE has no frame name, so passing it leaves the bubble as it was, as does a missing
    // frame further down.
    const std::string frame = propsFrameName(props);
    if (bubble == nullptr || frame.empty()) {
        return;
    }
    reef::Sprite* sprite = reef::Sprite::createWithSpriteFrameName(frame);
    if (sprite != nullptr) {
        bubble->setProps(props, sprite);
    }
}

reef::Sprite* SpriteFactory::productPraiseWord(int count) {
    // The language is looked up on each call, so the word follows the current answer of isChinese.
    return productPraiseWord(count, AssetsHelper::isChinese());
}

reef::Sprite* SpriteFactory::productPraiseWord(int count, bool chinese) {
    return reef::Sprite::createWithSpriteFrameName(praiseWordFrameName(count, chinese));
}

reef::Sprite* SpriteFactory::productLevelStar(int stars) {
    char name[32];
    // The number is padded to three digits: 3 stars give "star_003.png".
    std::snprintf(name, sizeof name, "star_%03d.png", stars);
    return reef::Sprite::createWithSpriteFrameName(name);
}

reef::Sprite* SpriteFactory::productAnimal(Animal* animal) {
    if (animal == nullptr) {
        return nullptr;
    }
    const std::string frame = animalFrameName(animal->getType());
    if (frame.empty()) {
        return nullptr;
    }
    reef::Sprite* sprite = reef::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->setPosition(static_cast<float>(animal->getX()), static_cast<float>(animal->getY()));
    // Kinds without an animation give null, which runForever ignores.
    runForever(sprite, animalAnimation(animal->getType()));
    return sprite;
}

Bubble* SpriteFactory::randomBubble(float x, float y, const BubbleTypeSet& colors) {
    // With an empty set the upper bound below would be -1 and there would be no element to step
    // to.
    if (colors.empty()) {
        return nullptr;
    }
    const int i = GameUtils::random(0, static_cast<int>(colors.size()) - 1);
    // The set is stepped through from its first element; an upper bound of size - 1 keeps the step
    // short of end().
    return product(*std::next(colors.begin(), i), x, y);
}

PropsTypes SpriteFactory::skillProps(BubbleSkills skill) {
    switch (skill) {
        case SKILL_THUNDER:
            return PROPS_THUNDER;
        case SKILL_PUSH_UP:
            return PROPS_PUSH_UP;
        case SKILL_DOUBLE_SCORE:
            return PROPS_DOUBLE_SCORE;
        case SKILL_PULL_DOWN:
            return PROPS_PULL_DOWN;
        // Skills that make a special bubble instead of a prop end here, and addProps does nothing
        // with PROPS_NONE.
        default:
            return PROPS_NONE;
    }
}

Bubble* SpriteFactory::randomBubble(BubbleSkills skill, float x, float y,
                                    const BubbleTypeSet& colors, const BubbleTypeSet& excludes) {
    switch (skill) {
        case SKILL_NONE:
            return randomBubble(x, y, colors);
        case SKILL_THUNDER:
        case SKILL_PUSH_UP:
        case SKILL_DOUBLE_SCORE:
        case SKILL_PULL_DOWN: {
            Bubble* bubble = randomBubble(x, y, colors);
            // The colour is drawn first and checked afterwards. If it is in excludes, the bubble
            // is still returned, only without the prop, so excludes lowers the chance of a prop
            // and not that of the colour.
            if (bubble != nullptr && excludes.count(bubble->getType()) == 0) {
                addProps(bubble, skillProps(skill));
            }
            return bubble;
        }
        // The special bubbles use neither colors nor excludes, so they can be made even when the
        // colour set is empty.
        case SKILL_BOMB:
            return product(BUBBLE_BOMB, x, y);
        case SKILL_LASER:
            return product(BUBBLE_LASER, x, y);
        case SKILL_COLOR:
            return product(BUBBLE_COLOR, x, y);
    }
    // Reached only by a skill value that none of the cases lists.
    return nullptr;
}
