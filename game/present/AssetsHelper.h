#pragma once

#include <string>
#include <vector>

namespace reef {
class Sprite;
class SpriteBatchNode;
}  // namespace reef

// Names the sprite sheets and fonts, loads the sheets each screen needs when it is created,
// and records the device language.
class AssetsHelper {
public:
    static void init();

    // "images/NAME.webp" when that file exists, else "images/NAME.png" (not checked).
    static std::string getImageFileName(const std::string& name);
    static void addImage(const std::string& name);
    static void addImageWebp(const std::string& name);
    static void addImagePng(const std::string& name);

    static reef::Sprite* getLoadingSprite();
    // The batch the board layers draw their bubbles in (a batch has no fixed capacity here).
    static reef::SpriteBatchNode* getSBN();
    static const std::string& getPauseFont() { return FONT_PAUSE_FONT; }
    static const std::string& getFontDefault() { return FONT_DEFAULT; }
    static const std::string& getFontDefaultSmall() { return FONT_DEFAULT_SMALL; }
    // The Chinese assets exist but are never chosen, whatever the device language.
    static bool isChinese() { return false; }

    static void loadMenuScene();
    // The pictures of the main menu's sheets, which the launcher decodes ahead.
    static std::vector<std::string> menuScenePictures();
    static void loadWorldSelectScene();
    static void loadLevelScene();
    static void loadGameScene();
    static void addFontPicture(const std::string& fntFile);
    static void loadAchivementScene();

    static inline std::string MENU_PLIST;
    static inline std::string MENU_BG_PLIST;
    static inline std::string MENU_COMMON_PLIST;
    static inline std::string WORLDS_PLIST;
    static inline std::string WORLDS_CLASSICAL_PLIST;
    static inline std::string LEVEL_COMMON_PLIST;
    static inline std::string LEVEL_COMMON_IMAGE;
    static inline std::string PUZZLE_BG_PLIST;
    static inline std::string BUBBLES_PLIST;
    static inline std::string BUBBLES_IMAGE;
    static inline std::string GAME_COMMON_PLIST;
    static inline std::string ACHIVEMENT_PLIST;
    static inline std::string FONT_TOP_SCORE;
    static inline std::string FONT_SCORE;
    static inline std::string FONT_COMB;
    static inline std::string FONT_COMB_CN;
    static inline std::string FONT_PROMPT;
    static inline std::string FONT_PAUSE_FONT;
    static inline std::string FONT_DEFAULT;
    static inline std::string FONT_DEFAULT_SMALL;
    static inline std::string FONT_DEFAULT_SMALL_CN;
    // 0 English, 1 Chinese, other values other languages.
    static inline int Language = 0;

    static constexpr const char* IMAGE_FOLDER = "images/";
    static constexpr const char* LOADING_IMAGE = "loading";

private:
    static std::string plistFile(const std::string& name);
    static std::string webpFile(const std::string& name);
    static std::string pngFile(const std::string& name);
    static const std::string& worldsOfCurrentMode();
    static std::vector<std::string> menuSceneSheets();
    static void loadSheets(const std::vector<std::string>& sheets,
                           const std::vector<std::string>& fontFiles = {});
};
