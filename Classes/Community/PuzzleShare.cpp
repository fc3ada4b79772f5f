/*
 * Turns the solved screen into a picture and hands it to the platform for sharing. start() locks
 * input and plays a flash, takePicture() swaps nodes, renders and saves, the save callback opens
 * the share sheet, and end() lifts the lock. sharing_ is set from start() to end() and keeps a
 * second share out. Once start() has locked the input, either end() or the destructor has to run
 * to give it back.
 */
#include "Community/PuzzleShare.h"

#include "Community/LevelCompleteLayer.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Community/PuzzleAuthorView.h"
#include "Core/GameConstants.h"
#include "Shell/LumButton.h"
#include "Shell/PlatformManager.h"
#include "Shell/SoundDirector.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <vector>

using namespace engine;

namespace {

constexpr const char* HASHTAG = "#LumoraLoop";
constexpr const char* MESSAGE = "Play this Lumora Loop puzzle with me! #LumoraLoop";

void playSound(gSound sound) {
    SoundDirector::getInstance()->playSound(sound);
}

} // namespace

// The platform's callback captures this object, so it is cleared before the object goes, and the
// input locked by start() is given back.
PuzzleShare::~PuzzleShare() {
    if (sharing_) {
        PlatformManager::setShareDidFinishCallBack({});
        Director::getInstance().setTouchEnabled(true);
    }
}

Label* PuzzleShare::getSiteLabel() {
    if (siteLabel_ == nullptr) {
        Size screen = Director::getInstance().getVisibleSize();
        float fontSize = SpaceDirector::getInstance()->getScaledFontSize(48);
        siteLabel_ = Label::create(HASHTAG, lumora::DISPLAY_FONT, fontSize, Size::ZERO,
                                   TextAlignment::Center);
        screen_.addChild(siteLabel_, LevelCreatorPlayLevel::AUTHOR_Z);
        siteLabel_->setPosition(0.5f * screen.width, 0.15f * screen.height);
        // Stays hidden except while takePicture() renders.
        siteLabel_->setVisible(false);
    }
    return siteLabel_;
}

void PuzzleShare::start() {
    if (screen_.getCompleteLayer() == nullptr || sharing_) {
        return;
    }
    Director::getInstance().setTouchEnabled(false);
    sharing_ = true;
    // Set before the flash begins, so it is in place by the time the sheet can open.
    PlatformManager::setShareDidFinishCallBack([this](bool) { end(); });
    playSound(SOUND_MENU_BUTTON);
    Size screen = Director::getInstance().getVisibleSize();
    Sprite* flash = Sprite::create();
    flash->setTextureRect(Rect(0, 0, screen.width, screen.height));
    flash->setAnchorPoint(Vec2::ZERO);
    flash->setOpacity(0);
    screen_.addChild(flash, LevelCreatorPlayLevel::AUTHOR_Z + 1);
    flash->runAction(Sequence::create({CallFunction::create([] { playSound(SOUND_SHARE); }),
                                       FadeIn::create(0.02f), Delay::create(0.1f),
                                       FadeOut::create(0.4f), CallFunction::create([this, flash] {
                                           // Reached about half a second in (0.02 + 0.1 + 0.4 s).
                                           // The flash is removed first, so it is not part of the
                                           // picture.
                                           flash->removeFromParent();
                                           takePicture();
                                       })}));
}

void PuzzleShare::takePicture() {
    LevelCompleteLayer* overlay = screen_.getCompleteLayer();
    Scene* scene = screen_.getScene();
    // The overlay may have gone during the flash; end() then unlocks the input.
    if (overlay == nullptr || scene == nullptr) {
        end();
        return;
    }
    std::vector<LumButton*> buttons = overlay->existingButtons();
    // Remembered so that the swap back does not reveal an author who was hidden, and setShown()
    // does not make a photo where there was none.
    bool authorShown = author_.isPhotoShown();
    getSiteLabel()->setVisible(true);
    for (LumButton* button : buttons) {
        button->setVisible(false);
    }
    overlay->getLogo()->setVisible(true);
    if (authorShown) {
        author_.setShown(false);
    }
    const Size& size = scene->getContentSize();
    RenderTexture* picture =
        RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (picture != nullptr) {
        // Has to stand between the two swaps, as the lines after it put the normal screen back at
        // once.
        picture->render(scene);
    }
    getSiteLabel()->setVisible(false);
    for (LumButton* button : buttons) {
        button->setVisible(true);
    }
    overlay->getLogo()->setVisible(false);
    if (authorShown) {
        author_.setShown(true);
    }
    bool saved =
        picture != nullptr && picture->saveToFile(LevelCreatorPlayLevel::SNAPSHOT_FILE, true,
                                                  [](RenderTexture*, const std::string& path) {
                                                      PlatformManager::share(path.c_str(), MESSAGE);
                                                  });
    // Without a file no share sheet opens and no finish callback comes, so the input has to be
    // unlocked here.
    if (!saved) {
        log("LevelCreatorPlayLevel: the share picture could not be made");
        end();
    }
}

void PuzzleShare::end() {
    sharing_ = false;
    PlatformManager::setShareDidFinishCallBack({});
    Director::getInstance().setTouchEnabled(true);
    // The overlay may be gone by now, and then there are no buttons to bring back.
    if (LevelCompleteLayer* overlay = screen_.getCompleteLayer()) {
        for (LumButton* button : overlay->existingButtons()) {
            button->setVisible(true);
            button->setActive(true);
        }
    }
}
