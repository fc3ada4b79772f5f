/*
 * Declares a touch-driven level editor that keeps two boards, a selected shape and a current and
 * next colour as its working state. The two Level objects are owned here through unique_ptr, while
 * the boards, buttons, sprites and store are plain pointers that start out null. Touches enter
 * through onTouchBegan and have separate private handlers for the drawing and the palette. The
 * flags all start false, so a new editor has no question open and no save under way.
 */
#pragma once

#include "Creator/LevelCreateLayer.h"

#include "Core/LoopTypes.h"

#include <memory>

class BoardLayer;
class Level;
class LevelsMyDataModel;
class LoopTile;
namespace engine {
class Label;
class Scene;
} // namespace engine

// The editor: an empty board above a palette of shapes. The player picks a shape and taps
// cells to place it, taps a placed shape to turn it, erases, clears, and changes the
// colour; once every line is closed the next button comes alive and stores the drawing.
class LevelCreateComposer : public LevelCreateLayer {
public:
    static constexpr int NOTHING_SELECTED = -1;
    static constexpr const char* COLOR_KEY = "last_composer_color";
    static constexpr const char* FIRST_LEVEL_KEY = "analytics_log_first_level_created";

    static LevelCreateComposer* create();
    static engine::Scene* createScene();
    // Has to be defined where Level is a complete type, because the unique_ptr members delete
    // their Level objects from it and this header only forward-declares the class.
    ~LevelCreateComposer() override;
    bool init() override;

    BoardLayer* getBoardTop();
    BoardLayer* getBoardBottom();
    LumButton* getNextButton();
    LumButton* getClearAllButton();
    LumButton* getEraserButton();
    LumButton* getColorButton();
    engine::Sprite* getOverlay();
    engine::Label* getQuestionLabel();

    static float getRotationByTileType(int type);
    int getSelectedShape() const { return selectedShape_; }
    // The current colour has no field of its own: it is the theme colour of the base layer, so
    // changing the theme changes this answer too. Only the next colour is stored here.
    LUM_COLOR getCurrentColor() const { return getThemeColor(); }
    LUM_COLOR getNextColor() const { return nextColor_; }
    bool getSaveState() const { return saveState_; }
    bool getLeaveQuestion() const { return leaveQuestion_; }
    // Returns the field as it stands, so the result is null until the ring has been made.
    engine::Sprite* getNextRing() const { return nextRing_; }
    // Not owned; set by the opener before the push.
    void setLevelsStore(LevelsMyDataModel* store) { store_ = store; }
    LevelsMyDataModel* getLevelsStore() const { return store_; }

    void setNextColor(bool animated);
    void onColorChangeButtonPress();
    void onClearAllButtonPress();
    void didSelectClearPuzzleYes();
    void didSelectClearPuzzleNo();
    void onClearOneElementButtonPress();
    void setSaveButtonState(bool on);
    void runNextButotnAnimation();
    void stopNextButtonAnimation();
    void onNextButtonPress();
    void onBackButtonPress() override;
    void resetTileBoudingBoxDraw(LoopTile* tile);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    LevelCreateComposer() = default;

private:
    void buildBoards();
    void buildButtons();
    bool touchEditingBoard(engine::Vec2 location);
    bool touchPalette(engine::Vec2 location);
    void turnTile(LoopTile* tile);
    void checkDrawing();
    bool allEmpty() const;
    void selectNothing();
    void setEraserMark(bool on);
    void showOverlay(const char* question);
    void hideOverlay();
    void leave();
    static bool carpetContains(BoardLayer* board, engine::Vec2 location);

    BoardLayer* boardTop_ = nullptr;
    BoardLayer* boardBottom_ = nullptr;
    std::unique_ptr<Level> emptyLevel_;
    std::unique_ptr<Level> paletteLevel_;
    int selectedShape_ = LOOP_TILE_EMPTY;
    LUM_COLOR nextColor_ = 2;
    // Stays null unless an opener sets it, and must outlive this screen's use of it, since nothing
    // here holds a reference.
    LevelsMyDataModel* store_ = nullptr;
    bool leaveQuestion_ = false;
    bool saveState_ = false;
    bool saving_ = false;
    LumButton* nextButton_ = nullptr;
    LumButton* clearAllButton_ = nullptr;
    LumButton* eraserButton_ = nullptr;
    LumButton* colorButton_ = nullptr;
    engine::Sprite* nextRing_ = nullptr;
    engine::Sprite* eraserDisc_ = nullptr;
    engine::Sprite* overlay_ = nullptr;
    engine::Label* questionLabel_ = nullptr;
};
