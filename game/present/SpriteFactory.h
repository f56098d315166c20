#pragma once

#include <string>

#include "game/board/BubbleContainers.h"
#include "game/board/GameEnums.h"

namespace reef {
class Sprite;
}

class Animal;
class Bubble;

// Turns bubble kinds, props, creatures, praise words and level stars into sprites made from
// the frames in the engine's sprite-frame cache. Every bubble of the game is made here.
class SpriteFactory {
public:
    static constexpr int PRAISE_MIN_COUNT = 4;

    // The frame names of the tables; "" where the kind has no frame.
    static std::string bubbleFrameName(BubbleTypes type);
    static std::string propsFrameName(PropsTypes props);
    static std::string animalFrameName(AnimalTypes type);
    static std::string praiseWordFrameName(int count, bool chinese);

    // A new bubble (autoreleased) at (x, y); null for an unknown type or a missing frame.
    static Bubble* product(BubbleTypes type, float x, float y);
    static void addProps(Bubble* bubble, PropsTypes props);
    // The praise word for a removal of count bubbles, in the player's language.
    static reef::Sprite* productPraiseWord(int count);
    static reef::Sprite* productPraiseWord(int count, bool chinese);
    static reef::Sprite* productLevelStar(int stars);
    // The creature's sprite at its place, running its frame animation; null for an unknown kind.
    static reef::Sprite* productAnimal(Animal* animal);

    // A plain bubble of a colour drawn uniformly from the set; null when the set is empty.
    static Bubble* randomBubble(float x, float y, const BubbleTypeSet& colors);
    // The skilled draw: a prop on a plain bubble, or a special bubble.
    static Bubble* randomBubble(BubbleSkills skill, float x, float y, const BubbleTypeSet& colors,
                                const BubbleTypeSet& excludes);

private:
    static PropsTypes skillProps(BubbleSkills skill);
};
