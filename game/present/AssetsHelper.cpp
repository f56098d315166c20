/*
 * Maps short sheet names to files in the image folder and puts their frames into the sprite-frame
 * cache. Each screen's loader hands its list to loadSheets, which has the pictures decoded ahead
 * and then adds every sheet by the webp or the png route. init must run before the loaders,
 * because the sheet and font names are empty until it fills them. The worlds sheet is chosen at
 * each call from the current game mode.
 */
#include "game/present/AssetsHelper.h"

#include "engine/core/Application.h"
#include "engine/core/BMFont.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "game/persist/GameConfig.h"

void AssetsHelper::init() {
    Language = static_cast<int>(reef::Application::getInstance().getCurrentLanguage());
    // Sheet names carry neither folder nor extension, since the file helpers add both: "menu"
    // becomes images/menu.plist for the list and images/menu.webp or images/menu.png for the
    // picture.
    MENU_PLIST = "menu";
    MENU_BG_PLIST = "menu_bg";
    MENU_COMMON_PLIST = "menu_common";
    WORLDS_PLIST = "worlds";
    WORLDS_CLASSICAL_PLIST = "worlds_classical";
    LEVEL_COMMON_PLIST = "level_common";
    LEVEL_COMMON_IMAGE = "level_common";
    PUZZLE_BG_PLIST = "puzzle_bg";
    BUBBLES_PLIST = "bubbles";
    BUBBLES_IMAGE = "bubbles";
    GAME_COMMON_PLIST = "game_common";
    ACHIVEMENT_PLIST = "achivement";
    // Font names are whole paths, because they go to BMFont::load as they stand. Some names share
    // a file, so changing one file changes every label that uses it.
    FONT_TOP_SCORE = "fonts/top_score.fnt";
    FONT_SCORE = "fonts/score.fnt";
    FONT_COMB = "fonts/comb.fnt";
    FONT_COMB_CN = "fonts/comb_cn.fnt";
    FONT_PROMPT = "fonts/comb.fnt";
    FONT_PAUSE_FONT = "fonts/default.fnt";
    FONT_DEFAULT = "fonts/default.fnt";
    FONT_DEFAULT_SMALL = "fonts/default_small.fnt";
    FONT_DEFAULT_SMALL_CN = "fonts/default_small_cn.fnt";
}

std::string AssetsHelper::plistFile(const std::string& name) {
    return IMAGE_FOLDER + name + ".plist";
}

std::string AssetsHelper::webpFile(const std::string& name) {
    return IMAGE_FOLDER + name + ".webp";
}

std::string AssetsHelper::pngFile(const std::string& name) {
    return IMAGE_FOLDER + name + ".png";
}

std::string AssetsHelper::getImageFileName(const std::string& name) {
    const std::string webp = webpFile(name);
    return reef::FileUtils::getInstance().isFileExist(webp) ? webp : pngFile(name);
}

// Makes the same webp test as getImageFileName, so the picture prefetched for a sheet is the one
// the webp route then asks for.
void AssetsHelper::addImage(const std::string& name) {
    if (reef::FileUtils::getInstance().isFileExist(webpFile(name))) {
        addImageWebp(name);
    } else {
        addImagePng(name);
    }
}

// The frame list names its own texture; here the webp picture beside it is used instead, so
// the frames are made from the list's rectangles on that texture.
void AssetsHelper::addImageWebp(const std::string& name) {
    const std::string plist = plistFile(name);
    const reef::ValueMap sheet = reef::FileUtils::getInstance().getValueMapFromFile(plist);
    reef::Texture2D* texture = reef::TextureCache::getInstance().addImage(webpFile(name));
    auto frames = sheet.find("frames");
    // Without a texture or a "frames" entry the whole sheet is skipped with a warning, and loading
    // goes on with the next one.
    if (texture == nullptr || frames == sheet.end()) {
        reef::logWarning("[AssetsHelper] cannot load sheet %s", name.c_str());
        return;
    }
    for (const auto& [frameName, value] : frames->second.asValueMap()) {
        const reef::ValueMap& frame = value.asValueMap();
        // A key missing from a frame's entry counts as 0 instead of stopping the sheet.
        auto number = [&frame](const char* key) {
            auto it = frame.find(key);
            return it != frame.end() ? it->second.asFloat() : 0.0f;
        };
        const reef::Rect rect(number("x"), number("y"), number("w"), number("h"));
        // "w" and "h" measure the rectangle cut from the texture, while "width" and "height" are
        // separate keys passed on as the frame's size. The two pairs must not be swapped or
        // merged.
        const reef::Size size(number("width"), number("height"));
        // The key in the list becomes the cache name, so it must match the names AnimationFactory
        // prints, such as explode_001.png.
        reef::SpriteFrameCache::getInstance().addSpriteFrame(
            reef::SpriteFrame::create(texture, rect, size), frameName);
    }
}

// Here the cache reads the list itself, so the texture is the one the list names.
void AssetsHelper::addImagePng(const std::string& name) {
    reef::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plistFile(name));
}

// The loading picture's name is a constant, not one of the names filled by init.
reef::Sprite* AssetsHelper::getLoadingSprite() {
    return reef::Sprite::create(getImageFileName(LOADING_IMAGE));
}

// Resolves to the same file that loadSheets prefetches for the bubbles sheet, because
// BUBBLES_IMAGE and BUBBLES_PLIST hold the same name.
reef::SpriteBatchNode* AssetsHelper::getSBN() {
    return reef::SpriteBatchNode::create(getImageFileName(BUBBLES_IMAGE));
}

// Every mode other than MODE_PUZZLE gets the classical sheet.
const std::string& AssetsHelper::worldsOfCurrentMode() {
    return GameConfig::getCurrentGameMode() == MODE_PUZZLE ? WORLDS_PLIST : WORLDS_CLASSICAL_PLIST;
}

// Decoding the pictures is most of what a screen's loading costs: they are decoded side by side
// in the background first, then added in order as each is ready.
void AssetsHelper::loadSheets(const std::vector<std::string>& sheets,
                              const std::vector<std::string>& fontFiles) {
    std::vector<std::string> pictures;
    for (const std::string& sheet : sheets) pictures.push_back(getImageFileName(sheet));
    for (const std::string& fntFile : fontFiles) {
        // A font that cannot be loaded adds no picture here, and addFontPicture skips it again
        // below.
        if (const reef::BMFont* font = reef::BMFont::load(fntFile)) {
            pictures.push_back(font->getPagePath());
        }
    }
    reef::TextureCache::getInstance().prefetch(pictures);
    // Adding must follow the prefetch: the other way round, each picture would be decoded in turn
    // and the prefetch would gain nothing.
    for (const std::string& sheet : sheets) addImage(sheet);
    for (const std::string& fntFile : fontFiles) addFontPicture(fntFile);
}

// The one list behind both loadMenuScene and menuScenePictures, so what is decoded ahead stays in
// step with what the menu loads. A mode change between the two calls swaps the worlds sheet.
std::vector<std::string> AssetsHelper::menuSceneSheets() {
    return {MENU_PLIST, MENU_BG_PLIST, MENU_COMMON_PLIST, worldsOfCurrentMode()};
}

std::vector<std::string> AssetsHelper::menuScenePictures() {
    std::vector<std::string> pictures;
    for (const std::string& sheet : menuSceneSheets()) pictures.push_back(getImageFileName(sheet));
    return pictures;
}

void AssetsHelper::loadMenuScene() {
    loadSheets(menuSceneSheets());
}

void AssetsHelper::loadWorldSelectScene() {
    loadSheets({MENU_BG_PLIST, worldsOfCurrentMode(), LEVEL_COMMON_PLIST});
}

void AssetsHelper::loadLevelScene() {
    loadSheets({LEVEL_COMMON_PLIST});
}

// Five pictures go through one prefetch: three sheets, the score font's page and the combo font's
// page.
void AssetsHelper::loadGameScene() {
    // The first score and combo labels of a game would otherwise read and decode their font's
    // picture in the middle of a resolution frame.
    loadSheets({PUZZLE_BG_PLIST, BUBBLES_PLIST, GAME_COMMON_PLIST},
               {FONT_SCORE, isChinese() ? FONT_COMB_CN : FONT_COMB});
}

void AssetsHelper::addFontPicture(const std::string& fntFile) {
    if (const reef::BMFont* font = reef::BMFont::load(fntFile)) {
        reef::TextureCache::getInstance().addImage(font->getPagePath());
    }
}

void AssetsHelper::loadAchivementScene() {
    loadSheets({ACHIVEMENT_PLIST});
}
