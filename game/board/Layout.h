/*
 * Holds the game's measurements as writable static members that the whole program shares. Start-up
 * code calls init, or initForPlatform with an explicit platform code, and afterwards the screens
 * and the board read the members directly. Nothing guards an early read: a static initialiser
 * elsewhere that copies a metric runs before start-up code and keeps 0 for good. Read metrics when
 * they are needed instead of caching them in such places.
 */
#pragma once

// Every screen and board measurement of the game, in pixels of the design area.
// All members are 0 until Layout::init computes them once at start-up.
class Layout {
public:
    // The four families of screens the metrics were tuned for.
    enum class ScreenCase { NARROW, TABLET, MEDIUM, GENERAL };

    // The engine's platform code of the iPad, the only tablet the metrics know.
    static constexpr int PLATFORM_IPAD = 5;
    // The constants of this block are fixed at compile time and, unlike the metrics below, can be
    // used before init.
    static constexpr int NARROW_WIDTH = 320;
    static constexpr int MEDIUM_WIDTH = 480;
    static constexpr int BOARD_WIDTH = 512;
    // The design size is float so that a division by it keeps its fraction: 480 / 640.0f is 0.75,
    // where two ints would give 0.
    static constexpr float DESIGN_WIDTH = 640.0f;
    static constexpr float DESIGN_HEIGHT = 1136.0f;

    // Asks the engine for the platform and computes every metric.
    static void init(float width, float height);
    // The same with the platform given, so every case can be computed on any machine.
    static void initForPlatform(float width, float height, int platformCode);
    // Takes a whole number of pixels, so a float width loses its fraction on the way in: 480.5
    // arrives as 480.
    static ScreenCase chooseCase(int width, int platformCode);

    // The converters return float, while most metrics are int. Storing a result in an int metric
    // cuts it toward zero, so 7.9 becomes 7.
    static float toLocalXPix(float v);
    static float toLocalPix(float v);
    static float toLocalYPix(float v);

    // Board and flight metrics.
    static inline float ANIMATION_INTERVAL_MIN = 0;
    static inline float BUBBLE_VELOCITY = 0;
    static inline float FONT_LEVEL_GRADE_SCALE = 0;
    static inline float FONT_PAUSE_SCALE = 0;
    // The only double among the metrics; a float distance compared with it is widened first and
    // loses nothing.
    static inline double COLLIDE_MINIMUM_DISTANCE = 0;
    // From here on the metrics are int. Dividing one by another drops the remainder, so convert to
    // float first where the fraction matters, as BubbleUtils::strikeVector does with its distance.
    static inline int WIDTH = 0;
    static inline int HEIGHT = 0;
    static inline int HALF_WIDTH = 0;
    static inline int HALF_HEIGHT = 0;
    static inline int BUBBLE_R = 0;
    static inline int BUBBLE_D = 0;
    // The stride of the BubbleGrid cell index, for short rows too: with 8 columns, column 3 of row
    // 2 is cell 3 + 2 x 8 = 19. While it is still 0, the same column of every row falls on one
    // index.
    static inline int LONG_COL_NUM = 0;
    static inline int SHORT_COL_NUM = 0;
    static inline int COL_MAX_POS = 0;
    // BubbleGrid stores its cells in an array of fixed size, 80 x 8 = 640. ROW_NUM x LONG_COL_NUM
    // must not exceed that, and as both are set at run time the compiler cannot check it. Raising
    // either means checking CELL_ROWS and CELL_COLUMNS as well.
    static inline int ROW_NUM = 0;
    static inline int ROW_MAX_POS = 0;
    static inline int ROW_GAP = 0;
    static inline int BOUND_X_MIN = 0;
    static inline int BOUND_X_MAX = 0;
    static inline int COL_ODD_MIN_X = 0;
    static inline int COL_EVEN_MIN_X = 0;
    static inline int TOP_BAR = 0;
    static inline int BOUND_Y_MAX = 0;
    static inline int ROW_MAX_Y = 0;
    static inline int MIN_SHOOTER_LINE_Y = 0;
    static inline int BOUND_Y_MIN = 0;
    // The sway distance BubbleUtils::strikeBubble uses, applied to each axis of the nudge.
    static inline int MOVE_DELTA = 0;
    // The sway distance of BubbleUtils::strikeSecondBubble, kept apart from MOVE_DELTA so that the
    // two sways can be tuned separately.
    static inline int SECOND_LEVEL_MOVE_DELTA = 0;
    static inline int SHOOTER_DEFAULT_X = 0;
    static inline int COMPRESSOR_X = 0;
    static inline int COMPRESSOR_BOTTOM_Y = 0;

    // Game screens: shooter and heads-up display.
    static inline int SHOOTER_BASE_V_OFFSET = 0;
    static inline int SHOOTER_NEXT_V_OFFSET = 0;
    static inline int SHOOTER_GUN_V_OFFSET = 0;
    static inline int TOP_SCORE_X = 0;
    static inline int TOP_SCORE_Y = 0;
    static inline int TOP_LEVEL_X = 0;
    static inline int TOP_LEVEL_Y = 0;
    static inline int PUZZLE_STAR_ONE_X = 0;
    static inline int PUZZLE_STAR_ONE_Y = 0;
    static inline int PUZZLE_STAR_TWO_X = 0;
    static inline int PUZZLE_STAR_TWO_Y = 0;
    static inline int PUZZLE_STAR_THREE_X = 0;
    static inline int PUZZLE_STAR_THREE_Y = 0;
    static inline int LEVEL_MAX_Y = 0;
    static inline int MENU_PAUSE_X = 0;
    static inline int MENU_PAUSE_Y = 0;
    static inline int SHAKE_MIN = 0;
    static inline int SHAKE_MAX = 0;

    // Pause and result overlays.
    static inline int LAYER_PAUSE_WORD_GAP = 0;
    static inline int PAUSE_ARCADE_HIGHSCORE_GAP = 0;
    static inline int PAUSE_ARCADE_MENU_GAP = 0;
    static inline int PAUSE_CLASSIC_LEVEL_GAP = 0;
    static inline int PAUSE_CLASSIC_MENU_GAP = 0;
    static inline int PAUSE_PUZZLE_LEVEL_GAP = 0;
    static inline int PAUSE_PUZZLE_MENU_GAP = 0;
    static inline int LEVEL_LAYER_BG_X = 0;
    static inline int LEVEL_LAYER_BG_Y = 0;
    static inline int LEVEL_LAYER_TOP_GAP = 0;
    static inline int LEVEL_LAYER_BOTTOM_GAP = 0;
    static inline int LEVEL_LAYER_LEFT_GAP = 0;
    static inline int LEVEL_LAYER_RIGHT_GAP = 0;
    static inline int LEVEL_LAYER_ITEM_GAP = 0;
    static inline int LEVEL_CLEARD_MID_STAR_X = 0;
    static inline int LEVEL_CLEARD_MID_STAR_Y = 0;
    static inline int LEVEL_CLEARD_STAR_GAP = 0;
    static inline int LEVEL_CLEARD_STAR_OFFSET = 0;

    // Main menu.
    static inline int MENU_LOGO_X = 0;
    static inline int MENU_LOGO_Y = 0;
    static inline int MENU_BUTTON_TOP_X = 0;
    static inline int MENU_BUTTON_TOP_Y = 0;
    static inline int MENU_SOUND_X = 0;
    static inline int MENU_SOUND_Y = 0;
    static inline int MENU_RANK_X = 0;
    static inline int MENU_RANK_Y = 0;
    static inline int EXIT_LAYER_TOP_GAP = 0;
    static inline int EXIT_LAYER_RIGHT_GAP = 0;
    static inline int EXIT_LAYER_BOTTOM_GAP = 0;
    static inline int EXIT_LAYER_LEFT_GAP = 0;

    // Season and level selection.
    static inline int WORLD_PIC_WIDTH = 0;
    static inline int WORLD_STAR_GAP = 0;
    static inline int WORLD_GESTURE_LENGTH = 0;
    static inline int WORLD_CLICK_MOVE_LENGTH = 0;
    static inline int PAGE_DOT_Y = 0;
    static inline int PAGE_DOT_GAP = 0;
    static inline int BACK_LEVEL_X = 0;
    static inline int BACK_LEVEL_Y = 0;
    static inline int TOTAL_STAR_X = 0;
    static inline int TOTAL_STAR_Y = 0;
    static inline int TOTAL_STAR_GAP = 0;
    static inline int LEVEL_BLOCK_SIZE = 0;
    static inline int LEVEL_MAX_COL = 0;
    static inline int LEVEL_MAX_ROW_POS = 0;
    static inline int LEVEL_MIN_X = 0;

    // Records screen.
    static inline int ACHIVEMENT_LAYER_TOP_GAP = 0;
    static inline int ACHIVEMENT_LAYER_LEFT_GAP = 0;
    static inline int ACHIVEMENT_LAYER_RIGHT_GAP = 0;
    static inline int ACHIVEMENT_LAYER_ITEM_GAP = 0;
    static inline int ACHIVEMENT_LAYER_MENUITEM_BOTTOM_GAP = 0;
    static inline int ACHIVEMENT_LAYER_MENUITEM_LEFT_GAP = 0;
    static inline int ACHIVEMENT_LAYER_MENUITEM_RIGHT_GAP = 0;
    static inline int BACK_GRADE_X = 0;
    static inline int BACK_GRADE_Y = 0;

private:
    // Only this step receives the screen size. The others take no arguments, so whatever they need
    // of the size or of earlier results must already be in static state when they run; keep that
    // in mind before changing their order.
    static void initCommon(float width, float height);
    static void initNarrow();
    static void initTablet();
    static void initMedium();
    static void initGeneral();
    static void initAfterCase();
};
