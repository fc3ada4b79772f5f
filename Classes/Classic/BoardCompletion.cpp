/*
 * Turns a solved board into its finished look in one call; the overlay is created first because
 * the board takes its solved area from it.
 */
#include "Classic/BoardCompletion.h"

#include "Board/BoardLayer.h"
#include "Board/LumLayer.h"
#include "Classic/LCompleteLayer.h"
#include "Shell/SoundDirector.h"
#include "Space/SpaceDirector.h"

void BoardCompletion::present(LumLayer* screen, BoardLayer* board, LUM_COLOR color,
                              int overlayTag) {
    auto metrics = SpaceDirector::getInstance();
    metrics->setCompletedLevelsInSession(metrics->getCompletedLevelsInSession() + 1);
    SoundDirector::getInstance()->playSound(SOUND_COMPLETE_LOOP);

    LCompleteLayer* overlay = LCompleteLayer::create();
    overlay->setBackgroundColor(LumLayer::getLevelCompletedBgColorFor(color));
    screen->addChild(overlay, OVERLAY_Z, overlayTag);
    overlay->hideButtons();
    overlay->startPresentation();

    // A mend: a tall board at the solved scale would run under the logo.
    board->setSolvedArea(overlay->getBoardArea());
    // Comes after the solved area is set, and at 1020 the board stands above the overlay at 1010.
    board->showAsCompleted(BOARD_Z);
}
