#pragma once

class SPCollectionView;
class SPCollectionViewCell;

namespace engine {
class Sprite;
}

// The touch feedback of the touchable sprites inside a collection's cells (the buttons of a
// card): the collection claims every touch itself and tells this delegate which sprite a
// touch rests on, leaves or selects, so a press never fights the scrolling.
class SPInteligentSpritesDelegate {
public:
    virtual ~SPInteligentSpritesDelegate() = default;
    // Whether the sprite of this cell takes the touch.
    virtual bool inteligentSpriteEnableTouch(SPCollectionView*, engine::Sprite*,
                                             SPCollectionViewCell*) {
        return true;
    }
    virtual void inteligentSpriteStateOnFocus(SPCollectionView*, engine::Sprite*,
                                              SPCollectionViewCell*) {}
    virtual void inteligentSpriteStateLooseFocus(SPCollectionView*, engine::Sprite*,
                                                 SPCollectionViewCell*) {}
    virtual void inteligentSpriteStateOnDidSelect(SPCollectionView*, engine::Sprite*,
                                                  SPCollectionViewCell*) {}
};
